/*
 * Moves a focus between the scene's buttons and draws a ring around the focused one. Move and
 * Press both start from Focused, which replaces a lost or unpressable focus with the default
 * button before they act. GatherPressable rebuilds two parallel lists, buttons and centres, from
 * which Nearest and DefaultButton pick by index. Enabling registers the component as a screen
 * drawer and disabling removes it, while DrawScreen reads the focus without changing it.
 */
#include "platform/ui/FocusNavigator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// A button off to the side counts as farther than one straight ahead: a sideways pixel
// costs this many pixels ahead.
constexpr float SidewaysCost = 2.0f;
// Centres closer than this along the direction are side by side, not ahead.
constexpr float AheadMinimum = 1.0f;

// The ring's look at a 960-pixel-high screen, scaled with the screen: a gold band with a
// dark edge, so it shows over light and dark art alike.
constexpr float RingGap = 10.0f;
constexpr float RingWidth = 6.0f;
constexpr float EdgeWidth = 3.0f;
constexpr float ReferenceHeight = 960.0f;
constexpr Color RingColor = Color::FromBytes(255, 214, 92);
constexpr Color EdgeColor = Color::FromBytes(60, 24, 40, 200);

// Screen y grows upwards, so Up is +y.
glm::vec2 Unit(FocusNavigator::Direction direction) {
    switch (direction) {
    case FocusNavigator::Direction::Up: return {0.0f, 1.0f};
    case FocusNavigator::Direction::Down: return {0.0f, -1.0f};
    case FocusNavigator::Direction::Left: return {-1.0f, 0.0f};
    case FocusNavigator::Direction::Right: return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum. The zero vector puts nothing ahead, so Nearest
    // then finds no candidate.
    return {0.0f, 0.0f};
}

constexpr int ArcSegments = 8;

// A rectangle with fully rounded ends (a pill, or a circle for a square), which follows
// the game's round and pill-shaped buttons.
void AddFrame(QuadBatch& batch, const Rect& rect, float width, Color color) {
    // Half the shorter side: a 200 by 80 rectangle gets radius 40, so its short ends become half
    // circles.
    const float radius = 0.5f * std::min(rect.width, rect.height);
    if (radius <= 0.0f) return;
    // Counter-clockwise from the top right, because the arc of corner n starts at n quarter turns.
    // Another order would draw the arcs facing the wrong way.
    const std::array<glm::vec2, 4> centres = {
        glm::vec2(rect.x + rect.width - radius, rect.y + rect.height - radius),
        glm::vec2(rect.x + radius, rect.y + rect.height - radius), glm::vec2(rect.x + radius, rect.y + radius),
        glm::vec2(rect.x + rect.width - radius, rect.y + radius)};
    constexpr float Quarter = 1.5707964f;
    // This is where the last arc ends, so the first line drawn is the straight right side and the
    // outline closes.
    glm::vec2 previous = centres[3] + glm::vec2(radius, 0.0f);
    for (std::size_t corner = 0; corner < centres.size(); ++corner) {
        // Both ends of the arc are included, so the step from one corner's last point to the next
        // corner's first point draws the straight side between them.
        for (int i = 0; i <= ArcSegments; ++i) {
            const float angle = Quarter * (static_cast<float>(corner) + static_cast<float>(i) / ArcSegments);
            const glm::vec2 point = centres[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
            batch.AddLine(previous, point, width, color);
            previous = point;
        }
    }
}

Rect Grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

// A button without a RectTransform counts as being at the bottom-left corner of the screen.
glm::vec2 CentreOf(const Button& button) {
    const auto* rt = button.GetComponent<RectTransform>();
    return rt ? rt->ScreenRect().Center() : glm::vec2(0.0f);
}

bool Pressable(const Button& button) { return button.IsInteractable() && button.ReachableByTap(); }

} // namespace

// The cost is the distance ahead plus twice the distance sideways. Going Right from (0, 0), a
// button at (100, 0) costs 100 and one at (60, 30) costs 60 + 60 = 120, so the farther but
// straight one wins. On equal costs the earlier candidate stays.
std::optional<std::size_t> FocusNavigator::Nearest(glm::vec2 from, Direction direction,
                                                    const std::vector<glm::vec2>& candidates) {
    const glm::vec2 ahead = Unit(direction);
    const glm::vec2 side(-ahead.y, ahead.x);
    std::optional<std::size_t> best;
    float bestCost = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const glm::vec2 offset = candidates[i] - from;
        const float along = glm::dot(offset, ahead);
        // This also rules out the button the move starts from, whose own centre is among the
        // candidates at distance 0.
        if (along < AheadMinimum) continue;
        const float cost = along + SidewaysCost * std::abs(glm::dot(offset, side));
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

void FocusNavigator::SetShown(bool value) {
    shown = value;
    if (!shown) focused.Reset();
}

void FocusNavigator::GatherPressable() {
    buttons = GetGameObject().GetScene().FindObjectsOfType<Button>();
    // Filtering comes before the centres are taken, so that index i means the same button in both
    // lists.
    std::erase_if(buttons, [](const Button* b) { return !Pressable(*b); });
    centres.clear();
    for (const Button* b : buttons) centres.push_back(CentreOf(*b));
}

Button* FocusNavigator::DefaultButton() {
    GatherPressable();
    const glm::vec2 middle(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float distance = glm::length(centres[i] - middle);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = buttons[i];
        }
    }
    return best;
}

Button* FocusNavigator::Focused() {
    if (!shown) return nullptr;
    Button* current = focused.Get();
    // Checked on every read, since a button can stop being pressable between two calls. With
    // nothing pressable the default is null and the focus is cleared.
    if (!current || !Pressable(*current)) {
        current = DefaultButton();
        focused.Reset(current);
    }
    return current;
}

bool FocusNavigator::Move(Direction direction) {
    Button* current = Focused();
    if (!current) return false;
    // Focused gathers only when it has to replace the focus, so the lists may date from an earlier
    // call and are rebuilt here.
    GatherPressable();
    // With no button that way the focus stays put, and the result is still true.
    if (const auto next = Nearest(CentreOf(*current), direction, centres)) focused.Reset(buttons[*next]);
    return true;
}

bool FocusNavigator::Press() {
    Button* current = Focused();
    return current && current->ClickFromInput();
}

void FocusNavigator::OnEnable() { GetGameObject().GetScene().Service<RenderWorld>().AddScreenDrawer(this); }

void FocusNavigator::OnDisable() {
    if (auto* world = GetGameObject().GetScene().FindService<RenderWorld>()) world->RemoveScreenDrawer(this);
}

void FocusNavigator::DrawScreen(RenderBackend& backend) {
    // Drawing only: a focus that has gone stale is replaced on the next frame's read.
    const Button* current = shown ? focused.Get() : nullptr;
    const auto* rt = current ? current->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float scale = static_cast<float>(Screen::Height()) / ReferenceHeight;
    const Rect around = Grown(rt->ScreenRect(), RingGap * scale);
    // The two edges touch the gold band without overlapping it. At scale 1 the band covers 7 to 13
    // pixels out from the button, this edge 13 to 16 and the inner one 4 to 7.
    AddFrame(ring, Grown(around, 0.5f * (RingWidth + EdgeWidth) * scale), EdgeWidth * scale, EdgeColor);
    AddFrame(ring, Grown(around, -0.5f * (RingWidth + EdgeWidth) * scale), EdgeWidth * scale, EdgeColor);
    AddFrame(ring, around, RingWidth * scale, RingColor);
    ring.Draw(backend);
}
