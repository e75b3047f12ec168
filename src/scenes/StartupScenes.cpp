/*
 * Builds two startup scenes in code, the loading screen and the consent question, and registers
 * them together with a "consent" section for the report. Both scenes stand on BuildBackdrop's
 * canvas. The consent scene holds three panels on one stretched holder: the notice, shown first,
 * and two answers that start hidden. Their buttons call handlers of the GDPR component, which also
 * receives the panels as fields. ConsentSection reads the stored answers separately, so it needs
 * neither scene to be open.
 */
#include "scenes/StartupScenes.hpp"

#include "foundation/PlayerPrefsKeys.hpp"
#include "foundation/StringExtensions.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Report.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/services/SystemBrowser.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"
#include "services/GDPR.hpp"
#include "services/loading.hpp"
#include "ui/InterfaceAutoplay.hpp"
#include "ui/ViewManager.hpp"
#include "ui/layout/ScaleContainer.hpp"

namespace {

constexpr glm::vec2 NoticePanel{1040.0f, 1800.0f};
constexpr glm::vec2 AnswerPanel{860.0f, 968.0f};
constexpr Color Teal = Color::FromBytes(10, 66, 62);

// Returns the canvas transform so that callers can hang their content on it. The backdrop takes
// touches itself, so a tap beside the panels ends there.
Transform& BuildBackdrop(Scene& scene, const InterfaceKit& kit) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    kit.MenuBackdrop(canvas->GetTransform())->SetRaycastTarget(true);
    return canvas->GetTransform();
}

void BuildLoading(Scene& scene) {
    const InterfaceKit kit(scene);
    // The component goes on the canvas object itself, so it lives and dies with this scene's
    // canvas.
    BuildBackdrop(scene, kit).GetGameObject().AddComponent<loading>();
}

Image* Panel(const InterfaceKit& kit, Transform& canvas, const std::string& name, glm::vec2 size,
             const std::string& sprite) {
    return kit.Picture(kit.Element(canvas, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size), sprite);
}

// A text that acts as a link: a clear hit area under a coloured label.
Button* LinkButton(const InterfaceKit& kit, Transform& parent, const std::string& name, glm::vec2 position,
                   const std::string& captionKey) {
    RectTransform& rect = kit.Element(parent, name, {0.5f, 0.5f}, position, {860.0f, 90.0f});
    Image* hitArea = kit.Picture(rect, nullptr, Color::Clear());
    // A fully transparent picture can still take touches, so the whole 860 by 90 strip reacts and
    // not just the letters of the caption.
    hitArea->SetRaycastTarget(true);
    auto* button = rect.GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(hitArea);
    kit.Label(kit.Layer(rect.GetTransform(), "Caption"), StringExtensions::Localize(captionKey), InterfaceKit::SmallestFontSize, Teal);
    return button;
}

// Positions count from the panel's centre, so its 1800 units run from 900 down to -900. The parts
// are packed tightly: the question ends at 705, where the notice begins, and the notice ends at
// -439, one unit above the privacy link. Making one taller means moving its neighbours.
void BuildQuestion(const InterfaceKit& kit, Transform& canvas, GDPR& consent) {
    consent.mainPanel = Panel(kit, canvas, "MainPanel", NoticePanel, "sprites/ui/panel_tall.svg");
    Transform& body = consent.mainPanel->GetTransform();
    // Left of the close button, which sits in the panel's top-right corner.
    kit.Label(kit.Element(body, "Question", {0.5f, 0.5f}, {-30.0f, 770.0f}, {660.0f, 130.0f}),
              StringExtensions::Localize("gdpr_question"), 54);
    // Created empty and handed over through mainText, so the notice's wording is not decided here.
    consent.mainText = kit.Label(kit.Element(body, "Notice", {0.5f, 0.5f}, {0.0f, 133.0f}, {880.0f, 1144.0f}), "", InterfaceKit::SmallestFontSize,
                                 InterfaceKit::Ink, false);
    LinkButton(kit, body, "PrivacyButton", {0.0f, -485.0f}, "gdpr_privacy")->OnClick().Subscribe(&consent, &GDPR::onPLClick);
    kit.TextButton(body, "AgreeButton", {0.0f, -615.0f}, "gdpr_agree")->OnClick().Subscribe(&consent, &GDPR::onYesClick);
    kit.TextButton(body, "DeclineButton", {0.0f, -800.0f}, "gdpr_decline")->OnClick().Subscribe(&consent, &GDPR::onNoClick);
    kit.IconButton(body, "ConsentCloseButton", {1.0f, 1.0f}, {-95.0f, -95.0f}, 110.0f, "sprites/ads/close.svg")
        ->OnClick()
        .Subscribe(&consent, &GDPR::onCloseClick);
}

Image* BuildAnswer(const InterfaceKit& kit, Transform& canvas, GDPR& consent, const std::string& name,
                   const std::string& textKey, const std::string& picture) {
    Image* panel = Panel(kit, canvas, name, AnswerPanel, "sprites/ui/panel.svg");
    Transform& body = panel->GetTransform();
    kit.Picture(kit.Element(body, "Picture", {0.5f, 0.5f}, {0.0f, 250.0f}, {200.0f, 180.0f}), picture);
    kit.Label(kit.Element(body, "Answer", {0.5f, 0.5f}, {0.0f, 10.0f}, {720.0f, 260.0f}),
              StringExtensions::Localize(textKey), 56);
    // Shares onCloseClick with the notice's close button, so that handler must cope with being
    // called from any of the three panels.
    kit.TextButton(body, "ContinueButton", {0.0f, -270.0f}, "gdpr_close")->OnClick().Subscribe(&consent, &GDPR::onCloseClick);
    // The panel's own flag is off, so it stays hidden even when the holder above it is activated
    // at the end of BuildConsent.
    panel->GetGameObject().SetActive(false);
    return panel;
}

void BuildConsent(Scene& scene) {
    const InterfaceKit kit(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    // The screen geometry the fit container asks for. It belongs to this scene: asked
    // for with none here, the singleton would make one that outlives the scene and
    // stands in for the game scene's own.
    scene.CreateGameObject("Managers")->AddComponent<ViewManager>();
    Transform& canvas = BuildBackdrop(scene, kit);
    GameObject* holder = scene.CreateGameObject("GDPR", &canvas);
    // Fills the canvas so that the panels, anchored to the holder's centre, come out in the centre
    // of the screen.
    RectTransform::Of(*holder).Stretch();
    // The tall notice panel shrinks on wide screens and into the safe area of notched ones.
    auto* fit = holder->AddComponent<ScaleContainer>();
    fit->EnableLS = true;
    fit->EnableNotch = true;
    // The fields are wired before the component wakes, as a scene file would have them.
    holder->SetActive(false);
    auto* consent = holder->AddComponent<GDPR>();
    BuildQuestion(kit, holder->GetTransform(), *consent);
    consent->yesPanel = BuildAnswer(kit, holder->GetTransform(), *consent, "YesPanel", "gdpr_thanksYes",
                                    "sprites/hud/life_full.svg");
    consent->noPanel = BuildAnswer(kit, holder->GetTransform(), *consent, "NoPanel", "gdpr_thanksNo",
                                   "sprites/ui/badge_newhigh.svg");
    // Must come after both answers are built: once active, the component can rely on mainPanel,
    // mainText, yesPanel and noPanel being set.
    holder->SetActive(true);
    if (Application::Options().autoplay) scene.CreateGameObject("Bot")->AddComponent<InterfaceAutoplay>();
}

// Runs when the report asks for the section, since just the function is registered, so it gives
// the values stored at that moment.
nlohmann::json ConsentSection() {
    PrefsStore& store = Prefs::Store();
    // A missing answer is reported as 0, so here it cannot be told from a stored 0.
    nlohmann::json section = {{"result_gdpr", store.GetInt(PlayerPrefsKeys::result_gdpr, 0)},
                              {"privacyPagesOpened", SystemBrowser::Recorded()}};
    // This key keeps the difference: null when nothing was stored, and a number, possibly 0, when
    // something was.
    section["result_gdpr_sdk"] = store.HasKey(PlayerPrefsKeys::result_gdpr_sdk)
                                     ? nlohmann::json(store.GetInt(PlayerPrefsKeys::result_gdpr_sdk, 0))
                                     : nlohmann::json(nullptr);
    return section;
}

} // namespace

void RegisterStartupScenes() {
    SceneManager::Register(loading::SceneName, BuildLoading);
    SceneManager::Register(GDPR::SceneName, BuildConsent);
    Report::AddSection("consent", ConsentSection);
}
