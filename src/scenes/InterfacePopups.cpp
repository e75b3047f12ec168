/*
 * Builds the interface's popups on the canvas, all hidden, and hands each to the view manager,
 * which has no other link to them made here. Every one starts from the same shell, a
 * touch-blocking background with a panel over it, and then gets labels and buttons placed by their
 * distance from the panel's centre. Button clicks are bound straight to the popup's own handlers.
 * Popups that open in play have their texts prepared early, while the quit and settings popups
 * have their pictures made on demand.
 */
#include "scenes/InterfacePopups.hpp"

#include "foundation/StringExtensions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"
#include "scenes/SettingsPanel.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/ContinueGamePopup.hpp"
#include "ui/popups/LevelCompletedPopup.hpp"
#include "ui/popups/LevelFailedPopup.hpp"
#include "ui/popups/PausePopup.hpp"
#include "ui/popups/QuitGamePopup.hpp"
#include "ui/popups/SettingsPopup.hpp"

namespace {

// Room for a title and three stacked buttons: the half height is 484, and a button centred at -360
// with half height 91 ends at -451, 33 units above the panel's edge.
constexpr glm::vec2 PanelSize{860.0f, 968.0f};
constexpr glm::vec2 TextSize{720.0f, 120.0f};
// Titles may take two lines in some languages; the completed popup's leaves the corner
// to the new-high badge.
constexpr glm::vec2 TitleSize{720.0f, 160.0f};
// Reaches 300 units either side of the centre. The badge, 230 wide and centred at 430 - 10 = 420,
// starts at 305 before its tilt; the usual 720 width would reach 360 and run under it.
constexpr glm::vec2 BadgeTitleSize{600.0f, 160.0f};

// The popup's root (hidden, filling the canvas), its dimming background, which also
// keeps touches from the screen below, and its panel.
template <class T>
T& AddPopup(const InterfaceKit& kit, Transform& canvas, const std::string& name, glm::vec2 panelSize = PanelSize,
            const std::string& panelSprite = "sprites/ui/panel.svg") {
    RectTransform& root = kit.Layer(canvas, name);
    root.GetGameObject().SetActive(false);
    auto* popup = root.GetGameObject().AddComponent<T>();
    // The background is made before the body, so it lies beneath the panel. Its picture starts
    // fully clear, and since Picture turns touches off, they have to be turned on again after it.
    popup->Background = kit.Picture(kit.Layer(root.GetTransform(), "Background"), nullptr, Color::Clear());
    popup->Background->SetRaycastTarget(true);
    popup->Body = &kit.Element(root.GetTransform(), "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, panelSize);
    kit.Picture(*popup->Body, panelSprite);
    // Matches the centred position the body was just given.
    popup->FinalY = 0.0f;
    return *popup;
}

// A label with the text of `key`, or one its popup fills in when `key` is empty.
Text* PanelText(const InterfaceKit& kit, Transform& body, const std::string& name, float y, const std::string& key,
                int fontSize = 64, glm::vec2 size = TextSize) {
    RectTransform& rect = kit.Element(body, name, {0.5f, 0.5f}, {0.0f, y}, size);
    // An empty key gives a label without a LocalizedText, so HoldCaptionsAhead passes it by. Its
    // builder has to choose how the text is prepared, with SetHeldAhead or SetDrawnByGlyph.
    return key.empty() ? kit.Label(rect, "", fontSize) : kit.LocalizedLabel(rect, key, fontSize);
}

Text* PanelTitle(const InterfaceKit& kit, Transform& body, const std::string& name, const std::string& key,
                 glm::vec2 size = TitleSize) {
    // Centred at 320 with a height of 160, a title covers 240 to 400, so what stands below it
    // should stay under 240.
    return PanelText(kit, body, name, 320.0f, key, 80, size);
}

// A popup that opens in play has its captions (the labels showing a key's text) made
// with the level's pictures and held, so opening it makes no text texture for them.
void HoldCaptionsAhead(BasePopup& popup) {
    // Run this after the last caption is added, since it finds only those that exist by then. The
    // popup's root is already hidden, so the search must take in inactive objects as well.
    std::vector<LocalizedText*> captions;
    popup.GetGameObject().GetComponentsInChildren(captions, true);
    for (LocalizedText* caption : captions) {
        if (auto* label = caption->GetGameObject().GetComponent<Text>()) label->SetHeldAhead(true);
    }
}

void BuildPausePopup(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    auto& popup = AddPopup<PausePopup>(kit, canvas, "PausePopup");
    Transform& body = popup.Body->GetTransform();
    PanelTitle(kit, body, "Title", "game_pause");
    popup.LevelText = PanelText(kit, body, "LevelText", 170.0f, "");
    // The popup writes this text itself, so HoldCaptionsAhead would not find it.
    popup.LevelText->SetHeldAhead(true);
    // The three buttons stand 190 apart and are 182 high, which leaves 8 units between them.
    kit.TextButton(body, "ResumeButton", {0.0f, 20.0f}, "game_resume")->OnClick().Subscribe(&popup, &PausePopup::OnResumeClicked);
    kit.TextButton(body, "PauseSettingsButton", {0.0f, -170.0f}, "settings_title")
        ->OnClick()
        .Subscribe(&popup, &PausePopup::OnSettingsClicked);
    kit.TextButton(body, "PauseMenuButton", {0.0f, -360.0f}, "game_menu")->OnClick().Subscribe(&popup, &PausePopup::OnMenuClicked);
    HoldCaptionsAhead(popup);
    view.PausePopup = &popup;
}

void BuildLevelCompletedPopup(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    auto& popup = AddPopup<LevelCompletedPopup>(kit, canvas, "LevelCompletedPopup");
    Transform& body = popup.Body->GetTransform();
    // No key: the popup writes the title, so it is held here by hand.
    popup.TitleText = PanelTitle(kit, body, "TitleText", "", BadgeTitleSize);
    popup.TitleText->SetHeldAhead(true);
    // The score and the best are known only as the level ends: drawn from glyphs made
    // with the level's pictures.
    popup.ScoreText = PanelText(kit, body, "ScoreText", 150.0f, "", 72);
    // The rows meet without overlapping: with a height of 120, the score covers 90 to 210 and the
    // best -30 to 90, below the title's lower edge at 240.
    popup.ScoreText->SetDrawnByGlyph(true);
    popup.HighScoreText = PanelText(kit, body, "HighScoreText", 30.0f, "", 60);
    popup.HighScoreText->SetDrawnByGlyph(true);
    // Centred on the panel's top edge, so its upper half stands out above the panel.
    RectTransform& badge = kit.Element(body, "NewHighBadge", {1.0f, 1.0f}, {-10.0f, 0.0f}, {230.0f, 230.0f});
    kit.Picture(badge, "sprites/ui/badge_newhigh.svg");
    badge.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
    // Hidden until the popup shows it through NewHighBadge.
    badge.GetGameObject().SetActive(false);
    popup.NewHighBadge = &badge.GetGameObject();
    // She cheers from the corner opposite the badge: the win is hers.
    RectTransform& portrait = kit.Element(body, "Portrait", {0.0f, 1.0f}, {20.0f, -10.0f}, {180.0f, 252.0f});
    kit.Picture(portrait, "sprites/mirel/mirel_straight_0.svg");
    portrait.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    kit.TextButton(body, "NextButton", {0.0f, -240.0f}, "game_next")->OnClick().Subscribe(&popup, &LevelCompletedPopup::OnNextClicked);
    HoldCaptionsAhead(popup);
    view.LevelCompletedPopup = &popup;
}

void BuildLevelFailedPopup(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    auto& popup = AddPopup<LevelFailedPopup>(kit, canvas, "LevelFailedPopup");
    Transform& body = popup.Body->GetTransform();
    PanelTitle(kit, body, "Title", "levels_failed");
    kit.Picture(kit.Element(body, "Heart", {0.5f, 0.5f}, {0.0f, 150.0f}, {170.0f, 153.0f}), "sprites/hud/life_empty.svg");
    kit.TextButton(body, "ReplayButton", {0.0f, -50.0f}, "game_replay")->OnClick().Subscribe(&popup, &LevelFailedPopup::OnReplayClicked);
    kit.TextButton(body, "FailedMenuButton", {0.0f, -250.0f}, "game_menu")->OnClick().Subscribe(&popup, &LevelFailedPopup::OnMenuClicked);
    HoldCaptionsAhead(popup);
    view.LevelFailedPopup = &popup;
}

void BuildContinueGamePopup(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    auto& popup = AddPopup<ContinueGamePopup>(kit, canvas, "ContinueGamePopup");
    Transform& body = popup.Body->GetTransform();
    PanelTitle(kit, body, "Title", "game_continue");
    kit.Picture(kit.Element(body, "Heart", {0.5f, 0.5f}, {0.0f, 190.0f}, {130.0f, 117.0f}), "sprites/hud/life_full.svg");
    // At 48 the text can shrink by only 2 before the floor of 46, so a long offer needs height
    // instead: 170 in place of the usual 120.
    PanelText(kit, body, "Offer", 40.0f, "game_continueOffer", 48, {720.0f, 170.0f});
    // The video and free buttons share one place, so just one may be shown at a time. The popup
    // gets both objects to switch between them; with both shown, the free one, made later, would
    // cover the other.
    Button* video = kit.TextButton(body, "ContinuePlayButton", {0.0f, -165.0f}, "game_watchVideo");
    video->OnClick().Subscribe(&popup, &ContinueGamePopup::OnPlayClicked);
    popup.VideoButton = &video->GetGameObject();
    Button* free = kit.TextButton(body, "ContinueFreeButton", {0.0f, -165.0f}, "game_continueFree");
    free->OnClick().Subscribe(&popup, &ContinueGamePopup::OnFreeClicked);
    popup.FreeButton = &free->GetGameObject();
    // The video offer is the one shown at first.
    free->GetGameObject().SetActive(false);
    kit.TextButton(body, "ContinueCloseButton", {0.0f, -355.0f}, "game_noThanks")->OnClick().Subscribe(&popup, &ContinueGamePopup::OnCloseClicked);
    // This reaches the hidden free button's caption too, so switching to it in play needs no new
    // text texture.
    HoldCaptionsAhead(popup);
    view.ContinueGamePopup = &popup;
}

void BuildQuitGamePopup(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    // A lower panel, as there is no title and only two buttons: its half height is 380, and the
    // lower button ends at -210 - 91 = -301.
    auto& popup = AddPopup<QuitGamePopup>(kit, canvas, "QuitGamePopup", {860.0f, 760.0f});
    Transform& body = popup.Body->GetTransform();
    PanelText(kit, body, "Question", 200.0f, "game_quitQuestion", 72);
    kit.TextButton(body, "QuitButton", {0.0f, 0.0f}, "game_quit")->OnClick().Subscribe(&popup, &QuitGamePopup::OnQuitClicked);
    kit.TextButton(body, "StayButton", {0.0f, -210.0f}, "game_stay")->OnClick().Subscribe(&popup, &QuitGamePopup::OnStayClicked);
    // Asked only on the main screen, which has its pictures made.
    popup.GetGameObject().AddComponent<PicturesOnDemand>();
    view.QuitGamePopup = &popup;
}

} // namespace

// Call it once for a view: a second call would build another set on the canvas and point the view
// at that one, leaving the first set in place.
void BuildInterfacePopups(const InterfaceKit& kit, Transform& canvas, ViewManager& view) {
    BuildPausePopup(kit, canvas, view);
    BuildLevelCompletedPopup(kit, canvas, view);
    BuildLevelFailedPopup(kit, canvas, view);
    BuildContinueGamePopup(kit, canvas, view);
    BuildQuitGamePopup(kit, canvas, view);
    // Last: it opens over the pause popup.
    auto& settings = AddPopup<SettingsPopup>(kit, canvas, "SettingsPopup", SettingsPanelSize, "sprites/ui/panel_tall.svg");
    BuildSettingsPanel(kit, settings);
    // Reached only from the main screen and the pause popup, which have its pictures made.
    settings.GetGameObject().AddComponent<PicturesOnDemand>();
    view.SettingsPopup = &settings;
}
