#include "heroine/BotPlanner.hpp"

#include <algorithm>
#include <cmath>

#include "gameplay/GameData.hpp"

namespace {

// Cards are given a little room: a near miss at the plan's coarse steps may be a hit.
constexpr float CardMargin = 0.12f;
// Losing the bubble to a card is a loss too, if a small one.
constexpr float BubbleLoss = 150.0f;
// A knock-back from a wall throws her off her course.
constexpr float WallKnock = 40.0f;
// Later gains and losses are less certain: they weigh down to this share at the horizon.
constexpr float FarWeight = 0.6f;
// What keeping the current steering is worth in a near-tie.
constexpr float Steadiness = 3.0f;

bool Overlap(glm::vec2 a, glm::vec2 aHalf, glm::vec2 b, glm::vec2 bHalf) {
    return std::fabs(a.x - b.x) < aHalf.x + bHalf.x && std::fabs(a.y - b.y) < aHalf.y + bHalf.y;
}

float Weight(int step) {
    return 1.0f - (1.0f - FarWeight) * static_cast<float>(step) / static_cast<float>(BotPlanner::Steps);
}

} // namespace

// Hold a side for 0.15 s, 0.45 s or throughout, then let go; or steer nowhere.
const std::array<BotPlanner::Plan, 9> BotPlanner::Plans{{
    {0, Steps, 0},
    {-1, Steps, 0},
    {1, Steps, 0},
    {-1, 3, 0},
    {1, 3, 0},
    {-1, 9, 0},
    {1, 9, 0},
    {-1, 9, 1},
    {1, 9, -1},
}};

void BotPlanner::Reserve(std::size_t count) {
    items.reserve(count);
    predictions.reserve(count * Steps);
    taken.reserve(count);
}

void BotPlanner::Clear() {
    items.clear();
    predictions.clear();
}

glm::vec2* BotPlanner::Add(const BotItem& item) {
    BotItem added = item;
    added.first = static_cast<int>(predictions.size());
    items.push_back(added);
    predictions.resize(predictions.size() + Steps);
    return &predictions[static_cast<std::size_t>(added.first)];
}

int BotPlanner::Choose(const BotHeroine& heroine, int current) {
    float bestValue = -1e30f;
    int best = current;
    bestHitsCard = false;
    for (const Plan& plan : Plans) {
        const Outcome outcome = Score(heroine, plan);
        const float value = outcome.value + (plan.first == current ? Steadiness : 0.0f);
        if (value > bestValue) {
            bestValue = value;
            best = plan.first;
            bestHitsCard = outcome.hitsCard;
        }
    }
    return best;
}

BotPlanner::Outcome BotPlanner::Score(const BotHeroine& heroine, const Plan& plan) {
    taken.assign(items.size(), 0);
    Outcome total;
    bool bubble = heroine.bubble;
    glm::vec2 at = heroine.position;
    float step = heroine.sideStep;
    const float dt = 1.0f / 60.0f;
    for (int s = 0; s < Steps; ++s) {
        const float steer = static_cast<float>(s < plan.steps ? plan.first : plan.then);
        for (int f = 0; f < FramesPerStep; ++f) {
            step += (steer * heroine.maxSideSpeed * dt - step) * GameData::MirelInertia;
            at.x += step;
            at.y += heroine.verticalSpeed * dt;
        }
        if (std::fabs(at.x) > heroine.reachX) {
            at.x = std::copysign(heroine.reachX, at.x);
            step = 0.0f;
            total.value -= WallKnock;
        }
        const Outcome here = Collect(heroine, at, s, bubble);
        total.value += here.value;
        total.hitsCard = total.hitsCard || here.hitsCard;
    }
    return total;
}

BotPlanner::Outcome BotPlanner::Collect(const BotHeroine& heroine, glm::vec2 at, int step, bool& bubble) {
    Outcome outcome;
    const float seconds = static_cast<float>(step + 1) * StepSeconds;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (taken[i]) continue;
        const BotItem& item = items[i];
        const glm::vec2 itemAt = predictions[static_cast<std::size_t>(item.first + step)];
        const glm::vec2 reach = item.half + glm::vec2(item.card ? CardMargin : 0.0f);
        if (!Overlap(at, heroine.half, itemAt, reach)) continue;
        taken[i] = 1;
        if (!item.card) {
            outcome.value += item.value * Weight(step);
        } else if (seconds < heroine.safeTime) {
            // Invulnerable: the card passes.
        } else if (bubble) {
            bubble = false;
            outcome.value -= BubbleLoss;
        } else {
            outcome.value -= CardPenalty * Weight(step);
            outcome.hitsCard = true;
        }
    }
    return outcome;
}
