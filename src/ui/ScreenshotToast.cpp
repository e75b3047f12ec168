/*
 * Listens for screenshot results while enabled; each result restarts a countdown that Update uses
 * to fade the label and then empty it.
 */
#include "ui/ScreenshotToast.hpp"

#include <algorithm>

#include "foundation/StringExtensions.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"

void ScreenshotToast::OnEnable() {
    Application::SetScreenshotListener([this](bool saved, const std::string&) { Show(saved); });
}

// The listener captures this object, so it must not outlive the enabled state.
void ScreenshotToast::OnDisable() { Application::SetScreenshotListener(nullptr); }

void ScreenshotToast::Show(bool saved) {
    if (!Label) return;
    Label->SetText(StringExtensions::Localize(saved ? "screenshot_saved" : "screenshot_failed"));
    Label->SetColor(Label->GetColor().WithAlpha(1.0f));
    left = ShowTime;
}

void ScreenshotToast::Update() {
    if (left <= 0.0f || !Label) return;
    left -= Time::DeltaTime();
    if (left <= 0.0f) {
        Label->SetText({});
        return;
    }
    // The alpha stays at 1 until `left` falls below FadeTime; with 0.25 s left it is 0.25 / 0.5 =
    // 0.5.
    Label->SetColor(Label->GetColor().WithAlpha(std::min(1.0f, left / FadeTime)));
}
