// Every text the game shows, in every shipped language, drawn by SDL's renderer
// (offscreen) on the narrowest and the widest portrait screen: the walk opens every
// screen and popup with the widest values they show (a six-digit score, a three-digit
// level) and, after each, draws every visible label alone and checks that its ink
// stays inside the label's box, that it is drawn at least 2.4 % of the screen's height
// tall, and that it stands out 4.5 : 1 from what the frame shows behind it; then the
// sponsored screen of the rewarded video and the
// consent scene with each of its panels. It also checks that the walk has shown every text of
// the locale files, so a new key cannot escape the check.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/GameSpeed.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/store/Prefs.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/SourceAssets.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/StartupScenes.hpp"
#include "services/SponsoredScreen.hpp"
#include "support/ScreenPixels.hpp"
#include "support/SceneFixture.hpp"
#include "ui/AttractMode.hpp"
#include "ui/ScreenshotToast.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/SettingsPopup.hpp"
#include "ui/screens/MainScreen.hpp"
#include "ui/screens/StatisticsScreen.hpp"
#include "ui/popups/ContinueGamePopup.hpp"
#include "ui/popups/LevelCompletedPopup.hpp"
#include "ui/popups/LevelFailedPopup.hpp"
#include "ui/popups/PausePopup.hpp"
#include "ui/popups/QuitGamePopup.hpp"
#include "ui/screens/GameScreen.hpp"
#include "ui/screens/TutorialScreen.hpp"

namespace {

const std::vector<std::string> Languages{"en", "de", "es", "fr", "ru", "ja"};

// Texts shown outside the game scene's screens and popups: the combo bonus captions
// (on the HUD's combo button).
// The settings' language row shows each language's own name through Localization::OwnName,
// which reads it from that language's file rather than asking the loaded one.
const std::set<std::string> ShownElsewhere{"game_shakeMagnet", "game_shakeRoses", "game_shakeLife",
                                           "game_shakeBlast", "language_name"};

std::filesystem::path LocaleFolder() {
    const char* env = std::getenv("ROSEFALL_ASSETS");
    return std::filesystem::path(env ? env : ROSEFALL_SOURCE_ASSETS) / "locale";
}

std::set<std::string> KeysOf(const std::string& language) {
    std::ifstream in(LocaleFolder() / (language + ".json"));
    std::set<std::string> keys;
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (const auto& [key, value] : texts.items()) keys.insert(key);
    return keys;
}

// The smallest text the game draws, as a share of the screen's height (46 px at 1920),
// and the least contrast a text keeps against what is behind it.
constexpr float SmallestTextShare = 0.024f;
constexpr double LeastTextContrast = 4.5;
// A text over a busy picture may lose against a few of the pixels beside it; this
// share of its glyphs' edges must keep the contrast.
constexpr double InkShareThatMustContrast = 0.9;
// A full-screen image at least this opaque over a label shades it (a popup's dimmer).
constexpr float ShadeOpacity = 0.3f;

struct Shape {
    const char* name;
    glm::ivec2 size;
};

// Where a label's ink fell, in screen pixels (bottom-left origin), or none.
struct Ink {
    int count = 0;
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

class TextFitTest : public SceneFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        backend = OpenOffscreenBackend(GetParam().size);
        ASSERT_TRUE(backend);
        RegisterGameScene();
        RegisterStartupScenes();
    }
    void TearDown() override {
        scene.reset();
        RenderBackend::SetActive(nullptr);
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Localization::Load(LocaleFolder(), "en", {});
        SceneFixture::TearDown();
    }

    // The game scene afresh, in `language`, on its main screen.
    void OpenGame(const std::string& language) {
        ASSERT_EQ(Localization::Load(LocaleFolder(), language, {}), language);
        scene = std::make_unique<Scene>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        view = ViewManager::Instance();
        manager = GameManager::Instance();
    }

    // Where the label's ink falls alone (kept in `pixels`), in screen pixels with a
    // bottom-left origin.
    Ink Draw(Text& label, float canvasScale) {
        pixels = DrawAlone(label, canvasScale, *backend);
        Ink ink;
        const glm::ivec2 size = backend->OutputSize();
        if (pixels.empty()) return ink;
        for (int row = 0; row < size.y; ++row) {
            for (int x = 0; x < size.x; ++x) {
                if (pixels[static_cast<std::size_t>((row * size.x + x) * 4)] < 32) continue;
                const glm::vec2 cell(static_cast<float>(x), static_cast<float>(size.y - 1 - row));
                ++ink.count;
                ink.min = glm::min(ink.min, cell);
                ink.max = glm::max(ink.max, cell + glm::vec2(1.0f));
            }
        }
        return ink;
    }

    struct DrawnLabel {
        Text* label;
        float canvasScale;
        // Drawn under a full-screen shade (a popup's dimmer): behind what is to be read.
        bool shaded;
        // Drawn over by a later label (a floating score under the screenshot's note):
        // the later one is what is read there.
        bool covered = false;
    };

    static bool Overlap(const Graphic& a, const Graphic& b) {
        glm::vec2 aMin(1e9f), aMax(-1e9f), bMin(1e9f), bMax(-1e9f);
        for (const glm::vec2& c : a.ScreenCorners()) aMin = glm::min(aMin, c), aMax = glm::max(aMax, c);
        for (const glm::vec2& c : b.ScreenCorners()) bMin = glm::min(bMin, c), bMax = glm::max(bMax, c);
        return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
    }

    bool CoversScreen(const Graphic& graphic) const {
        if (!dynamic_cast<const Image*>(&graphic) || graphic.GetColor().a * graphic.GroupAlpha() < ShadeOpacity) return false;
        glm::vec2 min(1e9f), max(-1e9f);
        for (const glm::vec2& c : graphic.ScreenCorners()) {
            min = glm::min(min, c);
            max = glm::max(max, c);
        }
        return min.x <= 0.0f && min.y <= 0.0f && glm::all(glm::greaterThanEqual(max, glm::vec2(backend->OutputSize())));
    }

    // Every label of every canvas, in the order the screen draws them.
    std::vector<DrawnLabel> DrawnLabels() {
        std::vector<Canvas*> canvases = scene->FindObjectsOfType<Canvas>();
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
        std::vector<DrawnLabel> labels;
        for (Canvas* canvas : canvases) {
            canvas->Rebuild();
            for (Graphic* graphic : canvas->Graphics()) {
                if (auto* label = dynamic_cast<Text*>(graphic)) {
                    if (!label->GetText().empty() && label->GetColor().a * label->GroupAlpha() > 0.0f) {
                        for (DrawnLabel& below : labels) below.covered = below.covered || Overlap(*below.label, *label);
                    }
                    labels.push_back({label, canvas->ScaleFactor(), false});
                } else if (CoversScreen(*graphic)) {
                    for (DrawnLabel& below : labels) below.shaded = true;
                }
            }
        }
        return labels;
    }

    // Every visible label, drawn alone: its ink inside its box, its size, and (unless
    // it is shaded, drawn over or mid-fade, on its way out) the contrast of its edges
    // in the frame.
    void CheckVisibleLabels(const std::string& moment) {
        const Pixels frame = RenderFrame(*scene, renderer, *backend);
        const float smallest = SmallestTextShare * static_cast<float>(backend->OutputSize().y);
        for (const DrawnLabel& drawn : DrawnLabels()) {
            Text* label = drawn.label;
            if (label->GetText().empty() || label->GetColor().a <= 0.0f) continue;
            const auto& corners = label->ScreenCorners();
            glm::vec2 boxMin = corners[0], boxMax = corners[0];
            for (const glm::vec2& c : corners) {
                boxMin = glm::min(boxMin, c);
                boxMax = glm::max(boxMax, c);
            }
            // A floating score stays over its world point, which may be leaving the view:
            // only boxes wholly on the screen are checked.
            const glm::vec2 screen(backend->OutputSize());
            if (boxMin.x < 0.0f || boxMin.y < 0.0f || boxMax.x > screen.x || boxMax.y > screen.y) continue;
            const Ink ink = Draw(*label, drawn.canvasScale);
            const std::string what = moment + ": '" + label->GetGameObject().Name() + "' showing \"" +
                                     label->GetText() + "\"";
            ++labelsChecked;
            EXPECT_GT(ink.count, 0) << what << " puts no ink on the screen";
            if (ink.count == 0) continue;
            // A pixel of slack for the edges' anti-aliasing.
            EXPECT_GE(ink.min.x, std::floor(boxMin.x) - 1.0f) << what << " spills out on the left";
            EXPECT_GE(ink.min.y, std::floor(boxMin.y) - 1.0f) << what << " spills out at the bottom";
            EXPECT_LE(ink.max.x, std::ceil(boxMax.x) + 1.0f) << what << " spills out on the right";
            EXPECT_LE(ink.max.y, std::ceil(boxMax.y) + 1.0f) << what << " spills out at the top";
            EXPECT_GE(static_cast<float>(label->DrawnPixelHeight()), std::floor(smallest))
                << what << " is drawn " << label->DrawnPixelHeight() << " px tall, under " << SmallestTextShare * 100
                << " % of the screen's height";
            if (label->Wrap()) ExpectWholeWord(*label, boxMax.x - boxMin.x, what);
            if (drawn.shaded || drawn.covered || label->GetColor().a * label->GroupAlpha() < 1.0f) continue;
            ++contrastsChecked;
            const glm::ivec2 size = backend->OutputSize();
            EXPECT_GE(ShareAtLeast(GlyphEdgeContrasts(frame, pixels, size), LeastTextContrast), InkShareThatMustContrast)
                << what << " does not stand out " << LeastTextContrast << " : 1 from what is behind it";
        }
    }

    // A one-word label wider than its box is cut across lines ("Victor" over "ias").
    // Scripts written without spaces (Japanese) break between any two characters, and a
    // count of ten digits in a narrow column has no legible size that fits it: both are
    // left out.
    void ExpectWholeWord(Text& label, float boxWidth, const std::string& what) {
        const std::string& word = label.GetText();
        const auto isSpace = [](char c) { return c == ' ' || c == '\n'; };
        const auto unspaced = [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0xE3 && byte <= 0xE9;
        };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (std::any_of(word.begin(), word.end(), isSpace) || std::any_of(word.begin(), word.end(), unspaced) ||
            std::all_of(word.begin(), word.end(), digit)) {
            return;
        }
        const int width = backend->MeasureText(word, label.DrawnPixelHeight(), label.Style()).x;
        EXPECT_LE(static_cast<float>(width), std::ceil(boxWidth) + 1.0f)
            << what << " is cut across lines (" << width << " px in a box " << boxWidth << " px wide)";
    }

    void Settle() { Step(25); }  // a popup's or a screen's 0.3 s entry, and some

    template <class Popup>
    void CheckPopup(Popup* popup, const std::string& moment) {
        ASSERT_TRUE(popup) << moment;
        popup->Show();
        Settle();
        CheckVisibleLabels(moment);
        view->HidePopup(popup, true);
    }

    // Every screen and popup, with the widest numbers each shows.
    void WalkEveryScreen(const std::string& language) {
        CheckVisibleLabels(language + " main screen, first play");
        PlayerData::SetTutorialShowed(true);
        PlayerData::SetCurrentLevelNumber(888);
        view->MainScreen->Show();
        CheckVisibleLabels(language + " main screen, level 888");
        // The attract mode's label over a demo level; a key brings the menu back.
        Step(static_cast<int>(AttractMode::IdleSeconds * 60.0f) + 5);
        CheckVisibleLabels(language + " attract mode");
        Input::CountPlayerAction();
        Step();
        CheckStatistics(language);

        view->TutorialScreen->Show();
        Settle();
        CheckVisibleLabels(language + " tutorial, first page");
        view->TutorialScreen->OnScreenClick();
        Settle();
        CheckVisibleLabels(language + " tutorial, second page");

        view->GameScreen->Show();
        Step(90);
        CheckVisibleLabels(language + " level in play");
        CheckPopup(view->PausePopup, language + " pause popup");
        manager->Score = 888888;
        PlayerData::SetHighScore(0);
        CheckPopup(view->LevelCompletedPopup, language + " level completed, new high score");
        manager->Score = 0;
        CheckPopup(view->LevelCompletedPopup, language + " level completed, the high score");
        CheckPopup(view->LevelFailedPopup, language + " level failed");
        CheckPopup(view->ContinueGamePopup, language + " continue offer");
        CheckPopup(view->QuitGamePopup, language + " quit question");
        CheckSettings(language);
        CheckScreenshotToast(language);
        CheckSponsoredScreen(language);
    }

    // The main screen and the statistics at a slower game speed, with no levels played
    // yet and then with the widest numbers in every row.
    void CheckStatistics(const std::string& language) {
        GameSpeed::SetRunPercent(70);
        PlayerData::SetHighScoreAtSpeed(70, 2147483647);
        view->MainScreen->Show();
        CheckVisibleLabels(language + " main screen at 70 %");
        Prefs::Store().DeleteKey("LevelStats");
        view->StatisticsScreen->Show();
        Settle();
        CheckVisibleLabels(language + " statistics, none yet");
        nlohmann::json table = nlohmann::json::object();
        const nlohmann::json widest = {{"plays", 2147483647}, {"wins", 2147483647}, {"roses", 2147483647},
                                       {"best70", 2147483647}};
        for (int level = 999999990; level <= 1000000000; ++level) table[std::to_string(level)] = widest;
        Prefs::Store().SetString("LevelStats", table.dump());
        view->StatisticsScreen->Show();
        CheckVisibleLabels(language + " statistics, the widest numbers");
        GameSpeed::SetRunPercent(std::nullopt);
        view->MainScreen->Show();
    }

    // The settings popup, then a key row listening and each refusal's message.
    void CheckSettings(const std::string& language) {
        CheckPopup(view->SettingsPopup, language + " settings");
        view->SettingsPopup->Show();
        Settle();
        ASSERT_TRUE(Click("SettingsKeyCombo"));
        Step();
        CheckVisibleLabels(language + " settings, listening for a key");
        for (KeyCode key : {KeyCode::RightArrow, KeyCode::F12}) {
            Input::BeginFrame();
            Input::KeyDown(key);
            Step();
            Input::BeginFrame();
            Input::KeyUp(key);
            CheckVisibleLabels(language + " settings, " + std::string(KeyName(key)) + " refused");
        }
        view->HidePopup(view->SettingsPopup, true);
    }

    void CheckScreenshotToast(const std::string& language) {
        auto* toast = scene->FindObjectOfType<ScreenshotToast>();
        ASSERT_TRUE(toast);
        for (bool saved : {true, false}) {
            toast->Show(saved);
            CheckVisibleLabels(language + (saved ? " screenshot saved" : " screenshot not saved"));
        }
    }

    // A video on the sponsored screen, with a three-digit countdown, then at its end.
    void CheckSponsoredScreen(const std::string& language) {
        auto* sponsored = scene->FindObjectOfType<SponsoredScreen>();
        ASSERT_TRUE(sponsored);
        RewardedVideo video;
        video.network = "house";
        video.length = 600.0;
        video.closableAfter = 5.0;
        sponsored->Present(video, {});
        Step();
        CheckVisibleLabels(language + " sponsored video, non-personalised");
        video.length = 1.0;
        sponsored->Present(video, {});
        Step(70);
        CheckVisibleLabels(language + " sponsored video, reward earned");
    }

    // The consent scene afresh: the question, then each answer's panel.
    void WalkConsent(const std::string& language) {
        for (const char* answer : {"AgreeButton", "DeclineButton"}) {
            scene = std::make_unique<Scene>();
            ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "GDPR"));
            Step();
            CheckVisibleLabels(language + " consent question");
            GameObject* button = scene->Find(answer);
            ASSERT_TRUE(button && button->GetComponent<Button>()->Click()) << answer;
            Step();
            CheckVisibleLabels(language + " consent, after " + answer);
        }
    }

    std::unique_ptr<SdlRenderBackend> backend;
    SceneRenderer renderer;
    Pixels pixels;
    ViewManager* view = nullptr;
    GameManager* manager = nullptr;
    int labelsChecked = 0;
    int contrastsChecked = 0;
};

TEST_P(TextFitTest, EveryTextOfEveryLanguageStaysInsideItsBox) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LocaleFolder())) {
        files.insert(entry.path().stem().string());
    }
    EXPECT_EQ(files, std::set<std::string>(Languages.begin(), Languages.end()))
        << "a new language joins this walk here";
    const std::set<std::string> keys = KeysOf("en");
    for (const std::string& language : Languages) {
        SCOPED_TRACE(language);
        OpenGame(language);
        if (HasFatalFailure()) return;
        WalkEveryScreen(language);
        if (HasFatalFailure()) return;
        WalkConsent(language);
        if (HasFatalFailure()) return;
        // Shown by the walk, or by screens outside it: every text of the file.
        std::set<std::string> shown(Localization::KeysAsked().begin(), Localization::KeysAsked().end());
        shown.insert(ShownElsewhere.begin(), ShownElsewhere.end());
        for (const std::string& key : keys) EXPECT_TRUE(shown.contains(key)) << key << " is never shown";
        for (const std::string& key : Localization::KeysAsked()) {
            EXPECT_TRUE(Localization::HasKey(key)) << "the game shows '" << key << "', which " << language << " lacks";
        }
        scene.reset();
    }
    EXPECT_GT(labelsChecked, static_cast<int>(Languages.size()) * 15) << "the walk met the labels";
    EXPECT_GT(contrastsChecked, static_cast<int>(Languages.size()) * 15) << "the walk measured the labels' contrast";
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(Shape{"NarrowPhone540x960", {540, 960}},
                                           Shape{"Tablet768x1024", {768, 1024}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
