#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ContactSystem.hpp"

namespace {

class BeginCounter : public Component {
public:
    explicit BeginCounter(std::uint64_t& count) : count(&count) {}
    void OnCollisionEnter2D(const Collision2D&) override { ++*count; }
    void OnTriggerEnter2D(Collider2D&) override { ++*count; }

private:
    std::uint64_t* count;
};

// One collider swinging around its home position.
struct Mover {
    Transform* transform;
    glm::vec3 home;
    glm::vec2 amplitude;
    float speed;
    float phase;
};

// A tunnel-like world at constant density (a 3-unit grid of unit-sized shapes, so the
// world grows with n and few shapes overlap): 80 % drift slowly, 15 % sway, 5 % sweep
// far along y through their neighbours. Shapes: boxes, circles and two-piece walls;
// a third are triggers.
class ContactWorld {
public:
    explicit ContactWorld(int n) {
        Random::Seed(7);
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        for (int i = 0; i < n; ++i) {
            GameObject* object = scene.CreateGameObject("c");
            const glm::vec3 home(3.0f * static_cast<float>(i % columns), 3.0f * static_cast<float>(i / columns), 0.0f);
            object->GetTransform().SetLocalPosition(home);
            auto* collider = object->AddComponent<Collider2D>();
            const float shape = Random::Value();
            if (shape < 0.3f) {
                collider->SetCircle(0.5f);
            } else if (shape < 0.4f) {
                collider->SetPolygons({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.3f, 0.0f}, {-0.5f, 0.0f}},
                                       {{-0.5f, 0.0f}, {0.3f, 0.0f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
            }
            collider->SetTrigger(Random::Value() < 0.33f);
            object->AddComponent<BeginCounter>(begins);
            const float kind = Random::Value();
            const glm::vec2 amplitude = kind < 0.8f ? glm::vec2(0.3f, 0.3f) : kind < 0.95f ? glm::vec2(1.2f, 0.2f) : glm::vec2(0.0f, 6.0f);
            const float speed = kind < 0.8f ? 0.5f : kind < 0.95f ? 2.0f : 3.0f;
            movers.push_back(Mover{&object->GetTransform(), home, amplitude, speed, Random::Range(0.0f, 6.28f)});
        }
        contacts = &scene.Service<ContactSystem>();
        for (int i = 0; i < 240; ++i) Frame();  // let every buffer reach its working size
    }

    void Frame() {
        time += Time::FixedStep;
        for (const Mover& m : movers) {
            const float a = m.phase + m.speed * time;
            m.transform->SetLocalPosition(m.home + glm::vec3(m.amplitude.x * std::sin(a), m.amplitude.y * std::cos(a), 0.0f));
        }
        contacts->Step();
    }

    Scene scene;
    ContactSystem* contacts = nullptr;
    std::vector<Mover> movers;
    std::uint64_t begins = 0;
    float time = 0.0f;
};

// Moving every collider and running the contact step, per frame.
void BM_ContactsFrame(benchmark::State& state) {
    Log::SetConsole(false);
    ContactWorld world(static_cast<int>(state.range(0)));
    const auto beginsBefore = world.begins;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) world.Frame();
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["begins/frame"] =
        benchmark::Counter(static_cast<double>(world.begins - beginsBefore) / static_cast<double>(state.iterations()));
    state.counters["touching"] = static_cast<double>(world.contacts->TouchingPairCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ContactsFrame)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Complexity(benchmark::oNLogN);

// The same world when nothing moves: the cost of the per-frame version checks alone.
void BM_ContactsFrameAtRest(benchmark::State& state) {
    Log::SetConsole(false);
    ContactWorld world(static_cast<int>(state.range(0)));
    const auto before = AllocationCounter::Count();
    for (auto _ : state) world.contacts->Step();
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_ContactsFrameAtRest)->Arg(200)->Arg(5000);

} // namespace
