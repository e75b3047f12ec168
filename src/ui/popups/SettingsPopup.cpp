/*
 * Shows the settings rows and turns clicks and key presses into changes of them. A click on a key
 * row sets the listening index, after which Update looks for a key press and passes it to Bind;
 * other rows run their change function at once. Both paths end in Refresh, which rewrites all the
 * value labels, because one change, such as a new language, can alter the text of other rows.
 */
#include "ui/popups/SettingsPopup.hpp"

#include "foundation/StringExtensions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"

void SettingsPopup::Show() {
    StopListening();
    if (MessageText) MessageText->SetText({});
    Refresh();
    ViewManager::Instance()->ShowPopup(this, false);
}

void SettingsPopup::Refresh() {
    // Stops at the end of the shorter list, so a row without a label is left out instead of read
    // past the end.
    for (std::size_t i = 0; i < Rows.size() && i < ValueTexts.size(); ++i) {
        if (!ValueTexts[i]) continue;
        const bool waiting = listening && *listening == i;
        ValueTexts[i]->SetText(waiting ? StringExtensions::Localize("settings_pressKey") : Rows[i].value());
    }
}

void SettingsPopup::OnRowClicked(std::size_t row, int step) {
    if (row >= Rows.size()) return;
    UiSound::Click();
    // A click on any row first ends an earlier wait, so at most one row listens.
    StopListening();
    if (MessageText) MessageText->SetText({});
    if (Rows[row].kind == SettingsRow::Kind::Key) {
        listening = row;
        listeningSince = Time::FrameCount();
    } else if (Rows[row].change) {
        Rows[row].change(step);
    }
    Refresh();
}

void SettingsPopup::OnBackClicked() {
    if (listening) {
        StopListening();
        Refresh();
        return;
    }
    UiSound::Click();
    ViewManager::Instance()->HidePopup(this, false);
}

void SettingsPopup::OnDisable() { StopListening(); }

void SettingsPopup::StopListening() { listening.reset(); }

void SettingsPopup::Update() {
    // With listening begun in frame 100, keys are looked at from frame 101 on.
    if (!listening || Time::FrameCount() == listeningSince) return;
    // When several keys go down in one frame, the one with the lowest code is taken.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        // Escape is the back key: it stops listening through OnBackClicked.
        if (key == KeyCode::Escape || !Input::GetKeyDown(key)) continue;
        Bind(key);
        return;
    }
}

std::string SettingsPopup::CaptionOf(KeyAction action) const {
    for (const SettingsRow& row : Rows) {
        if (row.kind == SettingsRow::Kind::Key && row.action == action) return StringExtensions::Localize(row.captionKey);
    }
    return std::string(KeyBindings::Name(action));
}

void SettingsPopup::Bind(KeyCode key) {
    // Needs a listening row, which Update has checked. The action is read first because
    // StopListening clears the index.
    const KeyAction action = Rows[*listening].action;
    const KeyBindings::Result result = KeyBindings::Bind(action, key);
    // After a refusal the row listens on for another key (or back).
    if (result.Bound()) StopListening();
    const std::string keyLabel = SettingsRow::KeyLabel(key);
    // Stays empty unless the key is refused as reserved or taken; setting it empty also wipes the
    // message of an earlier refusal.
    std::string message;
    if (result.refusal == KeyBindings::Refusal::Reserved) {
        message = Localization::Format("settings_keyReserved", keyLabel);
    } else if (result.refusal == KeyBindings::Refusal::Taken) {
        message = Localization::Format("settings_keyTaken", keyLabel, CaptionOf(*result.holder));
    }
    if (MessageText) MessageText->SetText(message);
    if (!message.empty()) Log::Info("settings: " + message);
    Refresh();
}
