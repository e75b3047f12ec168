/*
 * Resets the process-wide services, creates a log capture and a scene for each test, and feeds
 * input to that scene frame by frame. The input helpers share one order: open the input frame, set
 * the state, then Step; the pad helpers also read the pad just before stepping.
 */
#include "support/SceneFixture.hpp"

#include "platform/app/GameFrame.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "platform/core/Assets.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/services/SystemBrowser.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/ui/Button.hpp"

void SceneFixture::SetUp() {
    // The ad network and the main-thread queue belong to the process: what an earlier
    // test left there goes. The network runs on the frames' clock, with no fill unless
    // a test asks for it.
    MainThread::Clear();
    AdsSdk::Shutdown();
    AdsSdkSettings ads = AdsSettingsFile::Load(Assets::Path(AdsSettingsFile::FileName));
    ads.fillRate = 0.0;
    ads.manualClock = true;
    AdsSdk::Configure(ads);
    // No test starts a browser.
    SystemBrowser::SetRecording(true);
    log = std::make_unique<LogCapture>();
    scene = std::make_unique<Scene>();
}

void SceneFixture::TearDown() {
    // The scene goes first, while the ad SDK and the log capture still exist for whatever its
    // objects do on destruction.
    scene.reset();
    AdsSdk::Shutdown();
    log.reset();
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        GameFrame::Step(*scene, Time::FixedStep);
    }
}

bool SceneFixture::Click(const std::string& name) {
    GameObject* object = scene->Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->Click();
}

void SceneFixture::PadFrame(const std::function<void()>& set) {
    Input::BeginFrame();
    if (set) set();
    Gamepad::BeginFrame();
    Step();
}

// A failed ASSERT leaves only this function, so the calling test continues unless it checks for
// the failure itself.
void SceneFixture::PlugPad() {
    ASSERT_TRUE(Gamepad::Start(true));
    ASSERT_TRUE(VirtualGamepad::Plug());
    // An empty frame lets the pad be read once before the connection is checked.
    PadFrame();
    ASSERT_TRUE(Gamepad::Connected());
}

void SceneFixture::PadPress(GamepadButton button) {
    PadFrame([button] { VirtualGamepad::SetButton(button, true); });
    PadFrame([button] { VirtualGamepad::SetButton(button, false); });
}

void SceneFixture::PressKey(KeyCode key) {
    Input::BeginFrame();
    Input::KeyDown(key);
    Step();
    // A new input frame separates press from release, so the game steps once with the key down.
    Input::BeginFrame();
    Input::KeyUp(key);
    Step();
}

void SceneFixture::PressBack() { PressKey(KeyCode::Escape); }
