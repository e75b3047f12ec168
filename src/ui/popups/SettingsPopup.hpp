#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/StandartPopup.hpp"
#include "ui/popups/SettingsRow.hpp"

class Text;

// The settings, opened over the main screen or over the pause popup (the level stays
// paused): one row per setting (SettingsRows), each change stored and applied at once.
// A key row listens for the next key press and binds it unless another action has the
// key or the game keeps it; a refusal is said in the message line and the row listens
// on. Back, or the back
// button, stops listening when a row listens and closes the popup otherwise.
class SettingsPopup : public StandartPopup {
public:
    // Scene data: the rows, and the label each one shows its value on, in the same order.
    std::vector<SettingsRow> Rows;
    std::vector<Text*> ValueTexts;
    // Where a refused key binding is explained; empty otherwise.
    Text* MessageText = nullptr;

    void Show();
    // A row's button: `step` is +1 for a one-button row, -1 or +1 for a stepper's.
    void OnRowClicked(std::size_t row, int step);
    void OnBackClicked() override;

    // The key row waiting for a key press, if one is.
    std::optional<std::size_t> ListeningRow() const { return listening; }

    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void StopListening();
    void Bind(KeyCode key);
    std::string CaptionOf(KeyAction action) const;

    std::optional<std::size_t> listening;
    // The frame the listening began in: the press that began it is no key to bind.
    std::int64_t listeningSince = 0;
};
