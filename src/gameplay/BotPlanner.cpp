#include "gameplay/BotPlanner.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/GameData.hpp"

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
    FollowHerFall(heroine);
    FindLevelSteps(heroine);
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

void BotPlanner::FollowHerFall(const BotHeroine& heroine) {
    for (int s = 0; s < Steps; ++s) {
        herY[static_cast<std::size_t>(s)] = heroine.position.y + heroine.verticalSpeed * static_cast<float>(s + 1) * StepSeconds;
    }
}

void BotPlanner::FindLevelSteps(const BotHeroine& heroine) {
    for (BotItem& item : items) {
        item.from = Steps;
        item.to = -1;
        for (int s = 0; s < Steps; ++s) {
            const float dy = predictions[static_cast<std::size_t>(item.first + s)].y - herY[static_cast<std::size_t>(s)];
            if (std::fabs(dy) >= heroine.half.y + item.half.y + CardMargin) continue;
            item.from = std::min(item.from, s);
            item.to = s;
        }
    }
}

float BotPlanner::Steer(const BotHeroine& heroine, const Plan& plan) {
    float knocks = 0.0f;
    float x = heroine.position.x;
    float step = heroine.sideStep;
    const float dt = 1.0f / 60.0f;
    for (int s = 0; s < Steps; ++s) {
        const float steer = static_cast<float>(s < plan.steps ? plan.first : plan.then);
        for (int f = 0; f < FramesPerStep; ++f) {
            step += (steer * heroine.maxSideSpeed * dt - step) * GameData::MirelInertia;
            x += step;
        }
        if (std::fabs(x) > heroine.reachX) {
            x = std::copysign(heroine.reachX, x);
            step = 0.0f;
            knocks += WallKnock;
        }
        herX[static_cast<std::size_t>(s)] = x;
    }
    return knocks;
}

// Each item is met at most once, at the first step she touches it; the bubble takes
// the earliest unprotected card.
BotPlanner::Outcome BotPlanner::Score(const BotHeroine& heroine, const Plan& plan) {
    Outcome total;
    total.value = -Steer(heroine, plan);
    int firstCardStep = Steps;
    float firstCardCost = 0.0f;
    int cards = 0;
    for (const BotItem& item : items) {
        const glm::vec2 reach = heroine.half + item.half + glm::vec2(item.card ? CardMargin : 0.0f);
        for (int s = item.from; s <= item.to; ++s) {
            const glm::vec2 at = predictions[static_cast<std::size_t>(item.first + s)];
            if (std::fabs(at.x - herX[static_cast<std::size_t>(s)]) >= reach.x) continue;
            if (!item.card) {
                total.value += item.value * Weight(s);
            } else if (static_cast<float>(s + 1) * StepSeconds >= heroine.safeTime) {
                const float cost = CardPenalty * Weight(s);
                total.value -= cost;
                ++cards;
                if (s < firstCardStep) {
                    firstCardStep = s;
                    firstCardCost = cost;
                }
            }
            break;
        }
    }
    if (heroine.bubble && cards > 0) {
        total.value += firstCardCost - BubbleLoss;
        --cards;
    }
    total.hitsCard = cards > 0;
    return total;
}
