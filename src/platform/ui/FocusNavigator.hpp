#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/render/QuadBatch.hpp"
#include "platform/render/ScreenDrawer.hpp"

class Button;

// Walks the UI without a pointer: one button at a time has the focus, shown by a ring
// around it, and a direction moves the focus to the nearest button that way that a
// tap could press now (interactable, on the screen, not covered by a popup or the
// screen lock). Press clicks the focused button as a tap on it would.
//
// The focus is kept only while the ring is shown (SetShown). Whenever the focused
// button can no longer be pressed (its popup closed, another popup covers it), the
// focus goes to the default button of what is on the screen: the pressable button
// nearest the screen's centre, which on a screen or a popup is its main action.
class FocusNavigator : public Component, public ScreenDrawer {
public:
    enum class Direction { Up, Down, Left, Right };

    static constexpr int DrawOrder = (1 << 30) - 1;  // over every canvas, under the overlay

    bool Shown() const { return shown; }
    // Hiding the ring also forgets the focus.
    void SetShown(bool value);

    // The focused button, after putting the focus on a pressable one; nullptr when the
    // ring is hidden or nothing can be pressed.
    Button* Focused();
    // Moves the focus to the nearest pressable button in that direction; the focus
    // stays where it is when there is none. False when nothing can be focused.
    bool Move(Direction direction);
    // Clicks the focused button; false when the ring is hidden or nothing can be pressed.
    bool Press();

    // The button of `candidates` to go to from a button centred at `from`: ahead of it in
    // the direction, preferring the nearest and the most nearly in line. nullopt: none.
    static std::optional<std::size_t> Nearest(glm::vec2 from, Direction direction,
                                              const std::vector<glm::vec2>& candidates);

    void OnEnable() override;
    void OnDisable() override;

    int ScreenDrawOrder() const override { return DrawOrder; }
    void DrawScreen(RenderBackend& backend) override;

private:
    // Every button a tap could press now, with their centres in screen pixels.
    void GatherPressable();
    Button* DefaultButton();

    bool shown = false;
    Ref<Button> focused;
    std::vector<Button*> buttons;
    std::vector<glm::vec2> centres;
    QuadBatch ring;
};
