/*
 * Keeps the combo multiplier and derives the cat's visible parts, the label and the bonus on offer
 * from it. ResetCheshir and IncreaseState both change the number first and then refresh picture
 * and offer, so the three agree.
 */
#include "gameplay/CheshirIndicator.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace {

void Show(GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

} // namespace

CheshirBonusState CheshirIndicator::BonusFor(int m) {
    if (m <= 1) return CheshirBonusState::None;
    if (m <= 4) return CheshirBonusState::Magnet;
    if (m <= 6) return CheshirBonusState::Roses;
    if (m <= 8) return CheshirBonusState::Heart;
    return CheshirBonusState::Blast;
}

void CheshirIndicator::ResetCheshir() {
    multiplier = 1;
    UpdateCheshirState();
    UpdateBonusState();
}

void CheshirIndicator::IncreaseState(int improveState) {
    // At the maximum nothing needs redrawing; below it the sum is capped, so 9 raised by 3 gives
    // 10.
    if (multiplier > MaxMultiplier - 1) return;
    multiplier = std::min(multiplier + improveState, MaxMultiplier);
    UpdateCheshirState();
    UpdateBonusState();
}

// Parts add up as the number grows: at 6 the mouth, eyes and head show, while ears and shine stay
// hidden.
void CheshirIndicator::UpdateCheshirState() {
    Show(Mouth, multiplier > 1);
    Show(Eyes, multiplier > 3);
    Show(Head, multiplier > 5);
    Show(Ears, multiplier > 7);
    Show(Shine, multiplier > 8);
    if (!MultiplierText) return;
    MultiplierText->GetGameObject().SetActive(multiplier >= 2);
    // "x" and the multiplier, short enough to stay in the string's own buffer.
    char buffer[8] = {'x'};
    // to_chars writes no terminating zero, so the length comes from result.ptr; the longest text,
    // "x10", takes three characters.
    const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, multiplier);
    MultiplierText->AssignText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void CheshirIndicator::UpdateBonusState() { activeBonus = BonusFor(multiplier); }
