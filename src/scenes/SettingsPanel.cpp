/*
 * Lays out the settings rows from top to bottom and connects their buttons to the popup. Each
 * row's position in popup.Rows is its identity: it sets the height, is passed to OnRowClicked with
 * a step of -1 or +1, and matches the row's label in ValueTexts. Value labels are created here and
 * handed to the popup.
 */
#include "scenes/SettingsPanel.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"
#include "ui/popups/SettingsPopup.hpp"
#include "ui/popups/SettingsRows.hpp"

namespace {

// The panel (SettingsPanelSize) spans nearly the whole reference height: fifteen rows
// fit with the title, the message line and the back button. Text stays at 46 units or more.
constexpr float FirstRowY = 730.0f;
// The controls are 88 high, which leaves 4 units between rows.
constexpr float RowHeight = 92.0f;
constexpr int FontSize = 48;
constexpr glm::vec2 CaptionSize{500.0f, 88.0f};
// Captions span -455 to 45 and the value button 75 to 435, so the two columns stay 30 units apart.
constexpr float CaptionX = -205.0f;
constexpr float ValueX = 255.0f;
constexpr glm::vec2 ValueButtonSize{360.0f, 88.0f};
constexpr glm::vec2 StepButtonSize{100.0f, 88.0f};
constexpr glm::vec2 StepValueSize{160.0f, 88.0f};
// Puts "-" at 65 to 165, the value at 175 to 335 and "+" at 345 to 445, with 10 units between
// them.
constexpr float StepButtonOffset = 140.0f;

// The popup is captured by reference and must outlive the button's clicks. The row is captured as
// an index, so Rows must keep its order.
void Subscribe(Button* button, SettingsPopup& popup, std::size_t row, int step) {
    button->OnClick().Subscribe([&popup, row, step] { popup.OnRowClicked(row, step); });
}

// The value between "-" and "+"; the label is not a button.
Text* StepperControls(const InterfaceKit& kit, Transform& body, SettingsPopup& popup, std::size_t index, float y) {
    const SettingsRow& row = popup.Rows[index];
    const std::string name = "Settings" + row.name;
    Text* minus = nullptr;
    Text* plus = nullptr;
    Subscribe(kit.ValueButton(body, name + "Down", {ValueX - StepButtonOffset, y}, StepButtonSize, FontSize, &minus),
              popup, index, -1);
    Subscribe(kit.ValueButton(body, name + "Up", {ValueX + StepButtonOffset, y}, StepButtonSize, FontSize, &plus),
              popup, index, +1);
    minus->SetText("-");
    plus->SetText("+");
    return kit.Label(kit.Element(body, name, {0.5f, 0.5f}, {ValueX, y}, StepValueSize), "", FontSize);
}

Text* BuildRow(const InterfaceKit& kit, Transform& body, SettingsPopup& popup, std::size_t index) {
    const SettingsRow& row = popup.Rows[index];
    const float y = FirstRowY - RowHeight * static_cast<float>(index);
    Text* caption = kit.LocalizedLabel(
        kit.Element(body, "Settings" + row.name + "Caption", {0.5f, 0.5f}, {CaptionX, y}, CaptionSize), row.captionKey,
        FontSize);
    caption->SetAlignment(TextAnchor::MiddleLeft);
    caption->SetWrap(false);
    if (row.kind == SettingsRow::Kind::Stepper) return StepperControls(kit, body, popup, index, y);
    Text* value = nullptr;
    // A row with a single button can only step forward.
    Subscribe(kit.ValueButton(body, "Settings" + row.name, {ValueX, y}, ValueButtonSize, FontSize, &value), popup,
              index, +1);
    return value;
}

} // namespace

void BuildSettingsPanel(const InterfaceKit& kit, SettingsPopup& popup) {
    Transform& body = popup.Body->GetTransform();
    kit.LocalizedLabel(kit.Element(body, "Title", {0.5f, 0.5f}, {0.0f, 838.0f}, {800.0f, 110.0f}), "settings_title", 72);
    // Rows must be filled first, since BuildRow reads its entry from there.
    popup.Rows = SettingsRows::All();
    for (std::size_t i = 0; i < popup.Rows.size(); ++i) popup.ValueTexts.push_back(BuildRow(kit, body, popup, i));
    // With fifteen rows the last lies at 730 - 92 * 14 = -558 and the message is centred at -660.
    // Each further row moves the message 92 units closer to the back button, which stays at -815.
    const float lastRowY = FirstRowY - RowHeight * static_cast<float>(popup.Rows.size() - 1);
    popup.MessageText = kit.Label(
        kit.Element(body, "SettingsMessage", {0.5f, 0.5f}, {0.0f, lastRowY - 102.0f}, {920.0f, 120.0f}), "", 46,
        Color::FromBytes(130, 16, 40));
    kit.TextButton(body, "SettingsBackButton", {0.0f, -815.0f}, "settings_back")
        ->OnClick()
        .Subscribe(&popup, &SettingsPopup::OnBackClicked);
}
