#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

// The heroine as the autoplay bot sees her when it plans.
struct BotHeroine {
    glm::vec2 position{0.0f};
    // Half the size of her collider.
    glm::vec2 half{0.5f};
    // Her sideways step of the current frame (world units per frame) and its full value
    // per second; the step closes MirelInertia of the gap to the steered value a frame.
    float sideStep = 0.0f;
    float maxSideSpeed = 0.0f;
    // Her vertical speed, world units per second (negative while falling).
    float verticalSpeed = 0.0f;
    // Seconds during which cards cannot hurt her.
    float safeTime = 0.0f;
    bool bubble = false;
    // How far from the tunnel's axis her centre can go before the walls knock her back.
    float reachX = 0.0f;
};

// One item ahead of her, with where it will be at each step of the plan.
struct BotItem {
    glm::vec2 half{0.0f};
    // Points a rose is worth, or what a bonus is worth to her now; cards have none.
    float value = 0.0f;
    bool card = false;
    // Set by BotPlanner::Add: where the item's predicted positions start.
    int first = 0;
    // Set by BotPlanner::Choose: the steps at which the item is level with her, the
    // only ones at which she can touch it whatever she steers (none when from > to).
    int from = 0;
    int to = -1;
};

// Looks ahead over the next Horizon seconds: for a handful of steering plans (hold
// left, none or right for a while, then let go), it moves her as the game would, with
// her inertia and the walls, and follows every item along its predicted path; a plan
// scores what she would collect, minus heavily the cards she would hit unprotected.
// Works in fixed storage once warm: no allocation in a frame.
class BotPlanner {
public:
    static constexpr int FramesPerStep = 3;
    static constexpr int Steps = 24;  // 1.2 s at 60 frames a second
    static constexpr float StepSeconds = FramesPerStep / 60.0f;
    static constexpr float CardPenalty = 1000.0f;

    // Room for `count` items, so the frames after it do not allocate.
    void Reserve(std::size_t count);
    // Starts a frame's picture: forget the items of the previous frame.
    void Clear();
    // Adds an item and returns where its Steps predicted positions go, one per step of
    // the plan (the first after StepSeconds); fill them before the next Add.
    glm::vec2* Add(const BotItem& item);
    // The steering (-1 left, 0 none, 1 right) that starts the best plan; `current` wins
    // near-ties so she does not dither.
    int Choose(const BotHeroine& heroine, int current);
    // Whether even the best plan of the last Choose meets an unprotected card.
    bool CardUnavoidable() const { return bestHitsCard; }
    std::size_t ItemCount() const { return items.size(); }

private:
    struct Plan {
        int first;
        int steps;
        int then;
    };
    struct Outcome {
        float value = 0.0f;
        bool hitsCard = false;
    };
    // Her height at each step does not depend on the steering: it is worked out once.
    void FollowHerFall(const BotHeroine& heroine);
    void FindLevelSteps(const BotHeroine& heroine);
    // Her x at each step of the plan, with her inertia and the walls' knock-backs.
    float Steer(const BotHeroine& heroine, const Plan& plan);
    Outcome Score(const BotHeroine& heroine, const Plan& plan);

    static const std::array<Plan, 9> Plans;
    std::vector<BotItem> items;
    std::vector<glm::vec2> predictions;
    std::array<float, Steps> herY{};
    std::array<float, Steps> herX{};
    bool bestHitsCard = false;
};
