/*
 * Keeps the per-kind tallies through one pair of helpers, Count and Read, which both take their
 * index from Slot, so a value outside an array is dropped when counted and reads as 0.
 */
#include "gameplay/PlayStats.hpp"

#include <cstddef>

namespace {

// The slot of an enumeration value, or the array's size when the value names none.
template <class E, std::size_t N>
std::size_t Slot(E value, const std::array<int, N>&) {
    const int i = static_cast<int>(value);
    // With 7 slots, 6 gives 6, while 7 and -1 both give 7, which the callers take as no slot.
    return i >= 0 && static_cast<std::size_t>(i) < N ? static_cast<std::size_t>(i) : N;
}

template <class E, std::size_t N>
void Count(std::array<int, N>& counts, E value) {
    if (const std::size_t i = Slot(value, counts); i < N) ++counts[i];
}

template <class E, std::size_t N>
int Read(const std::array<int, N>& counts, E value) {
    const std::size_t i = Slot(value, counts);
    return i < N ? counts[i] : 0;
}

} // namespace

void PlayStats::CountRose(RoseType type) { Count(roses, type); }
void PlayStats::CountCard(CardType type) { Count(cards, type); }
void PlayStats::CountBonus(BonusType type) { Count(bonuses, type); }
int PlayStats::Roses(RoseType type) const { return Read(roses, type); }
int PlayStats::Cards(CardType type) const { return Read(cards, type); }
int PlayStats::Bonuses(BonusType type) const { return Read(bonuses, type); }
