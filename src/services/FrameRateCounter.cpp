/*
 * Counts frames over an interval and draws the resulting rate while the ShowFPS switch is on.
 * Awake makes this counter the app's latest and lays out the label; Update counts, renews the rate
 * when the interval runs out and draws the last one.
 */
#include "services/FrameRateCounter.hpp"

#include <string>

#include "platform/core/AppContext.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "services/BuildSettings.hpp"

namespace {

// A reference that sees its counter destroyed, so the slot answers nullptr once that
// counter has gone with its scene.
struct Latest {
    Ref<FrameRateCounter> counter;
};

Ref<FrameRateCounter>& LatestOfThisApp() { return AppContext::Current().Get<Latest>().counter; }

} // namespace

FrameRateCounter* FrameRateCounter::Instance() { return LatestOfThisApp().Get(); }

void FrameRateCounter::Awake() {
    LatestOfThisApp().Reset(this);
    Init();
}

void FrameRateCounter::Init() {
    frameCounter = 0;
    _timeLeft = updateInterval;
    // On a screen 1080 high this gives 86. It is measured once, so a later resize does not change
    // it.
    const int fontSize = static_cast<int>(static_cast<float>(Screen::Height()) * 0.08f);
    rect = Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(fontSize)};
    style2 = LabelStyle{};
    style2.size = fontSize;
    style2.alignment = TextAnchor::UpperLeft;
    style2.bold = true;
    style2.color = Color{0.0f, 1.0f, 1.0f, 1.0f};
}

bool FrameRateCounter::Shown() {
    const BuildSettings* settings = BuildSettings::Instance();
    return settings && settings->ShowFPS;
}

void FrameRateCounter::Update() {
    if (!Shown()) return;
    _timeLeft -= Time::DeltaTime();
    ++frameCounter;
    if (_timeLeft <= 0.0f) {
        // _timeLeft is zero or below here, so the divisor is the time that really passed: with an
        // interval of 0.5, 31 frames and -0.02 left give 31 / 0.52, drawn as 59.
        _fps = static_cast<float>(frameCounter) / (updateInterval - _timeLeft);
        _timeLeft = updateInterval;
        frameCounter = 0;
    }
    Draw();
}

void FrameRateCounter::Draw() const {
    // The overlay's rectangles have their origin at the bottom-left corner.
    const Rect drawn{rect.x, static_cast<float>(Screen::Height()) - rect.y - rect.height, rect.width, rect.height};
    Overlay::Label(drawn, std::to_string(static_cast<int>(_fps)), style2);
}
