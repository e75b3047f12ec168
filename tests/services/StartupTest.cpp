/*
 * Follows the game from its first scene to the main screen: the consent question and where its
 * answer leads, the frame rate overlay, and the events sent at the first start of a level. The
 * consent tests share the preference store, which outlives a scene change, so loading the first
 * scene again acts as the next launch. Button presses write the answer, and tests then read it
 * back from the store, the visible panels, the active scene or the analytics context. The last
 * fixture uses the real game scene and rebuilds it to act out a restart.
 */
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Assets.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/services/SystemBrowser.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/StartupScenes.hpp"
#include "services/AdsController.hpp"
#include "services/BuildSettings.hpp"
#include "services/BuildValues.hpp"
#include "services/ConsentAnswer.hpp"
#include "services/FrameRateCounter.hpp"
#include "services/GDPR.hpp"
#include "support/SceneFixture.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/MainScreen.hpp"

namespace {

// Asks for the current store on each call and keeps no reference between tests.
PrefsStore& Store() { return Prefs::Store(); }

// The start-up scenes, with a stand-in game scene that only notes it was loaded.
class StartupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Localization::Load(Assets::Path("locale"), "en", {});
        RegisterStartupScenes();
        SceneManager::Register("Game", [](Scene& scene) { scene.CreateGameObject("Game Stand-in"); });
    }
    void Load(const std::string& name) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, name));
        // The step lets the loaded scene act. For "Loading" it is what carries the route on, so
        // the active scene afterwards can differ from `name`.
        Step();
    }
    // False if the object is missing, has no Button or refuses the click, so an assertion on it
    // covers all three.
    bool Press(const std::string& name) {
        GameObject* object = scene->Find(name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && button->Click();
    }
    // Works only while the consent scene is loaded, because the search result is dereferenced
    // unchecked. It searches anew each time, as the object changes with the scene.
    GDPR& Consent() { return *scene->FindObjectOfType<GDPR>(); }
};

struct RouteCase {
    const char* name;
    // Empty means the key is left unwritten, which is a different case from a stored 0.
    std::optional<int> resultGdpr;
    const char* scene;
};

// The parameter comes in through the interface class, because StartupTest is already a test
// fixture and TestWithParam would add a second test base.
class LoadingRouteTest : public StartupTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LoadingRouteTest, TheFirstSceneLeadsToConsentUntilItIsAnswered) {
    if (GetParam().resultGdpr) Store().SetInt(PlayerPrefsKeys::result_gdpr, *GetParam().resultGdpr);
    Load("Loading");
    EXPECT_EQ(SceneManager::ActiveSceneName(), GetParam().scene);
}

// The stored 7 shows that the route asks for a nonzero value and not for exactly 1.
INSTANTIATE_TEST_SUITE_P(Stored, LoadingRouteTest,
                         ::testing::Values(RouteCase{"Absent", std::nullopt, "GDPR"}, RouteCase{"Zero", 0, "GDPR"},
                                           RouteCase{"One", 1, "Game"}, RouteCase{"OtherNonzero", 7, "Game"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, TheNoticeIsShownHeadedByTheAppsName) {
    Load("GDPR");
    const std::string notice = Consent().mainText->GetText();
    EXPECT_EQ(notice, GDPR::NoticeText());
    EXPECT_EQ(notice.rfind(BuildValues::Shared().AppName, 0), 0u);
    for (const char* part : {"advertising network", "device identifiers, location data", "more relevant", "Learn more.",
                             "over the age of 16"}) {
        EXPECT_NE(notice.find(part), std::string::npos) << part;
    }
    EXPECT_TRUE(Consent().mainPanel->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Consent().yesPanel->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Consent().noPanel->GetGameObject().ActiveInHierarchy());
}

struct AnswerCase {
    const char* name;
    const char* button;
    // The value expected under result_gdpr_sdk; it also decides which of the two panels must be
    // visible.
    int stored;
    ConsentAnswer::Answer answer;
};

class ConsentAnswerTest : public StartupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerTest, StoresTheAnswerShowsItsPanelAndClosingLeadsToTheGame) {
    Load("GDPR");
    ASSERT_TRUE(Press(GetParam().button));
    // This key says that the question was answered and is 1 for a refusal too; the answer itself
    // is in the next key. The default of -1 there tells a missing value from a stored 0.
    EXPECT_EQ(Store().GetInt(PlayerPrefsKeys::result_gdpr, 0), 1);
    EXPECT_EQ(Store().GetInt(PlayerPrefsKeys::result_gdpr_sdk, -1), GetParam().stored);
    EXPECT_EQ(ConsentAnswer::Read(), GetParam().answer);
    EXPECT_FALSE(Consent().mainPanel->GetGameObject().ActiveInHierarchy());
    Image* shown = GetParam().stored ? Consent().yesPanel : Consent().noPanel;
    Image* hidden = GetParam().stored ? Consent().noPanel : Consent().yesPanel;
    EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(hidden->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR") << "the answer alone does not leave";
    ASSERT_TRUE(Press("ContinueButton"));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    // The store is unchanged, so loading the first scene again stands for the next launch.
    Load("Loading");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game") << "the question does not come back";
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerTest,
                         ::testing::Values(AnswerCase{"Agree", "AgreeButton", 1, ConsentAnswer::Answer::Agreed},
                                           AnswerCase{"Decline", "DeclineButton", 0, ConsentAnswer::Answer::Declined}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ClosingBeforeAnsweringStoresNothingAndAsksAgainNextTime) {
    Load("GDPR");
    ASSERT_TRUE(Press("ConsentCloseButton"));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    // Asking whether the keys exist, and not for their values, tells "never answered" apart from a
    // stored 0.
    EXPECT_FALSE(Store().HasKey(PlayerPrefsKeys::result_gdpr));
    EXPECT_FALSE(Store().HasKey(PlayerPrefsKeys::result_gdpr_sdk));
    Load("Loading");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR");
}

TEST_F(StartupTest, ThePrivacyLinkOpensTheNetworksPageEveryTimeAndStoresNothing) {
    Load("GDPR");
    ASSERT_TRUE(Press("PrivacyButton"));
    ASSERT_TRUE(Press("PrivacyButton"));
    // Two presses must leave two entries, which shows that the link keeps working after its first
    // use.
    EXPECT_EQ(SystemBrowser::Recorded(),
              (std::vector<std::string>{BuildValues::Shared().PrivacyPolicyUrl, BuildValues::Shared().PrivacyPolicyUrl}));
    EXPECT_FALSE(Store().HasKey(PlayerPrefsKeys::result_gdpr));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR");
}

TEST_F(StartupTest, AnalyticsEventsCarryTheConsentAnswerOfTheirMoment) {
    // Has to come before the first report, or that event would lack the "consent" entry that the
    // loop below looks up.
    ConsentAnswer::InstallAnalyticsContext();
    Analytics::Report("LevelStarted", {{"Level", 1}});
    ConsentAnswer::Store(false);
    Analytics::Report("LevelFailed", {{"Level", 1}});
    ConsentAnswer::Store(true);
    Analytics::Report("LevelCompleted", {{"Level", 2}});
    std::vector<std::string> answers;
    for (const auto& event : Analytics::FindSink<MemoryAnalyticsSink>()->Events()) {
        answers.push_back(std::get<std::string>(event.context.at("consent")));
    }
    // Each event keeps the answer that held when it was reported; the later changes do not rewrite
    // the first one.
    EXPECT_EQ(answers, (std::vector<std::string>{"unanswered", "declined", "agreed"}));
}

TEST_F(StartupTest, AStoredAnswerOtherThanOneIsNoConsent) {
    Store().SetInt(PlayerPrefsKeys::result_gdpr, 1);
    // The question counts as answered, so the result is a refusal and not "unanswered". A value of
    // 5 is not taken for agreement.
    Store().SetInt(PlayerPrefsKeys::result_gdpr_sdk, 5);
    EXPECT_EQ(ConsentAnswer::Read(), ConsentAnswer::Answer::Declined);
}

// The overlay on a phone-sized screen, counting at the game's fixed 60 Hz.
class FrameRateCounterTest : public SceneFixture {
protected:
    FrameRateCounter* AddCounter(bool showFps) {
        auto* managers = Create("Managers");
        // The settings are added and set before the counter, so the flag is already in place when
        // the counter starts.
        managers->AddComponent<BuildSettings>()->ShowFPS = showFps;
        return managers->AddComponent<FrameRateCounter>();
    }
    std::size_t Labels() { return scene->Service<Overlay>().Count(); }
};

TEST_F(FrameRateCounterTest, OnA1920PixelHighScreenTheFontIs153AndTheLabelSpansTheTop) {
    FrameRateCounter* counter = AddCounter(true);
    EXPECT_EQ(FrameRateCounter::Instance(), counter);
    // 8 % of 1920 is 153.6, and the fraction is dropped. The label is as high as the font and as
    // wide as the screen.
    EXPECT_EQ(counter->Style().size, 153);
    EXPECT_EQ(counter->LabelRect().x, 0.0f);
    EXPECT_EQ(counter->LabelRect().y, 0.0f);
    EXPECT_EQ(counter->LabelRect().width, 1080.0f);
    EXPECT_EQ(counter->LabelRect().height, 153.0f);
    EXPECT_TRUE(counter->Style().bold);
    EXPECT_EQ(counter->Style().alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(counter->Style().color, (Color{0.0f, 1.0f, 1.0f, 1.0f}));
    Screen::SetSize(540, 960);
    // Called by hand so that the size is worked out again from the new screen height: 960 * 0.08 =
    // 76.8 gives 76.
    counter->Init();
    EXPECT_EQ(counter->Style().size, 76) << "8 % of 960, truncated";
}

TEST_F(FrameRateCounterTest, WithShowFpsItShowsSixtyAndChangesAtMostEveryHalfSecond) {
    FrameRateCounter* counter = AddCounter(true);
    Step();
    EXPECT_EQ(counter->Fps(), 0.0f) << "nothing measured in the first half second";
    std::vector<float> values;
    std::vector<std::int64_t> changedAt;
    // 180 frames are 3 seconds, room for several half-second updates. The loop notes a frame
    // number whenever the value differs from the last one, and the final check wants at least 30
    // frames between changes.
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        if (values.empty() || values.back() != counter->Fps()) {
            values.push_back(counter->Fps());
            changedAt.push_back(Time::FrameCount());
        }
        ASSERT_EQ(Labels(), 1u);
        EXPECT_EQ(scene->Service<Overlay>().TextOf(0), std::to_string(static_cast<int>(counter->Fps())));
    }
    ASSERT_GE(values.size(), 2u);
    EXPECT_NEAR(values.back(), 60.0f, 1.0f);
    const int shown = static_cast<int>(values.back());
    // The label cuts off the fraction, so a measured 59.99 shows as 59; both numbers are right for
    // 60 Hz.
    EXPECT_TRUE(shown == 59 || shown == 60) << shown;
    // changedAt[0] is where the loop began, not a change.
    for (std::size_t i = 2; i < changedAt.size(); ++i) EXPECT_GE(changedAt[i] - changedAt[i - 1], 30);
}

TEST_F(FrameRateCounterTest, WithShowFpsOffNothingIsCountedOrDrawn) {
    FrameRateCounter* counter = AddCounter(false);
    // Two seconds, well past the half second after which a running counter would have a value.
    Step(120);
    EXPECT_EQ(counter->Fps(), 0.0f);
    EXPECT_EQ(Labels(), 0u);
}

// A second app alive beside the test's own, in a context of its own, starts its overlay
// after the first: each app still answers with its own.
TEST_F(FrameRateCounterTest, EachOfTwoLiveAppsAnswersWithItsOwnCounter) {
    FrameRateCounter* first = AddCounter(true);
    // Declared before the scene that lives in it, so that at the end of the test the scene is
    // destroyed first.
    AppContext other;
    std::unique_ptr<Scene> otherScene;
    {
        // The context is current only inside these braces. Leaving them brings back the test's
        // own, which the next check relies on.
        AppContext::Use inOther(other);
        otherScene = std::make_unique<Scene>();
        FrameRateCounter* second = otherScene->CreateGameObject("Managers")->AddComponent<FrameRateCounter>();
        EXPECT_EQ(FrameRateCounter::Instance(), second);
    }
    EXPECT_EQ(FrameRateCounter::Instance(), first);
    {
        AppContext::Use inOther(other);
        // The second scene is destroyed with its own context current, so its counter is taken out
        // of that one and the first app keeps its own.
        otherScene.reset();
        EXPECT_EQ(FrameRateCounter::Instance(), nullptr) << "its counter went with its scene";
    }
    EXPECT_EQ(FrameRateCounter::Instance(), first);
    scene.reset();
    EXPECT_EQ(FrameRateCounter::Instance(), nullptr);
}

// The real game scene, "restarted" by building it again over the same store.
class StartupEventsTest : public SceneFixture {
protected:
    void Run() {
        // The new scene is created before the assignment destroys the old one, and the game is
        // loaded only after that. Pointers into the old scene are dead from here on, which is why
        // `manager` is fetched again below. The store and the recorded events carry over.
        scene = std::make_unique<Scene>();
        Screen::SetSize(540, 960);
        RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        manager = GameManager::Instance();
    }
    void Play() {
        // Set before the press, so the tutorial does not stand between the button and play.
        PlayerData::SetTutorialShowed(true);
        GameObject* play = scene->Find("PlayButton");
        ASSERT_TRUE(play && play->GetComponent<Button>()->Click());
        ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    }
    std::vector<std::pair<std::string, int>> Events() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : Analytics::FindSink<MemoryAnalyticsSink>()->Events()) {
            // Assumes that every recorded event has an int "Level"; one without it throws and
            // fails the test.
            out.emplace_back(e.name, std::get<int>(e.parameters.at("Level")));
        }
        return out;
    }
    GameManager* manager = nullptr;
};

TEST_F(StartupEventsTest, StartUpPreparesTheVideoProvidersAndOpensTheMainScreen) {
    Run();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_NE(AdsController::Instance()->adNetworkController, nullptr);
    EXPECT_TRUE(AdsSdk::IsInitialized());
    EXPECT_EQ(ViewManager::Instance()->CurrentScreen(), ViewManager::GetScreen<MainScreen>());
}

TEST_F(StartupEventsTest, LevelStartedIsSentOncePerInstallationAndCompletingLevelOneReportsTwo) {
    Run();
    Play();
    // The level runs downwards, so this places her 5 units beyond its end, and the next step
    // completes the level.
    manager->Mirel->GetTransform().SetLocalPosition({0.0f, -manager->LevelParams->LevelLength - 5.0f, 0.0f});
    Step();
    Run();
    Play();
    using Reported = std::vector<std::pair<std::string, int>>;
    // Both runs add to one list. Completing level 1 is reported with the number 2, and the start
    // in the second run adds nothing, so two entries remain.
    EXPECT_EQ(Events(), (Reported{{"LevelStarted", 1}, {"LevelCompleted", 2}}))
        << "the second run's level start is not reported";
}

} // namespace
