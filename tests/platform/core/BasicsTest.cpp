/*
 * Covers events, the seeded random generator, log capture and prefabs. The event tests work on
 * local objects, while the prefab test needs the scene fixture. The random generator and the log
 * counts are static, so the tests that depend on them seed or reset them first.
 */
#include <set>

#include "platform/core/Event.hpp"
#include "platform/core/Prefab.hpp"

#include "support/SceneFixture.hpp"

namespace {

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
    // Adds 100 so that the total tells which handlers ran: 100 is this one alone, 101 would be
    // both.
    void Other() { calls += 100; }
};

TEST(EventTest, OrderedSubscribersAndRemovalByIdentity) {
    Event e;
    Counter a, b;
    std::vector<int> order;
    e.Subscribe([&] { order.push_back(1); });
    e.Subscribe(&a, &Counter::Hit);
    e.Subscribe(&a, &Counter::Other);
    e.Subscribe(&b, &Counter::Hit);
    e.Subscribe([&] { order.push_back(2); });
    // Object and method must both match: (a, Other) and (b, Hit) each share one half with this
    // pair and have to stay.
    e.Unsubscribe(&a, &Counter::Hit);
    e.Invoke();
    EXPECT_EQ(a.calls, 100) << "only (a, Hit) was removed";
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(EventTest, HandlerMayUnsubscribeAnotherDuringInvoke) {
    Event e;
    Counter later;
    // Changes the subscriber list while it is being walked; the removed handler must be skipped in
    // this same Invoke, not just from the next one.
    e.Subscribe([&] { e.Unsubscribe(&later, &Counter::Hit); });
    e.Subscribe(&later, &Counter::Hit);
    e.Invoke();
    EXPECT_EQ(later.calls, 0);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(RandomTest, SeedReplaysAndRangesStayInBounds) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Value());
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, giving 0 to 4, while the float range below
        // may reach it. With 2000 draws, missing one of five values is practically impossible.
        const int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of an integer range is reachable";
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(LogTest, CaptureSeesExactTextsAndCountsByLevel) {
    LogCapture capture;
    Log::ResetCounts();
    Log::Warning("careful");
    Log::Error("broken");
    Log::Error("broken");
    EXPECT_EQ(capture.CountOf(LogLevel::Error, "broken"), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_EQ(Log::Count(LogLevel::Info), 0u);
}

using PrefabTest = SceneFixture;

class Marker : public Component {
public:
    int value = 0;
    // Stays at -1 if Awake never runs, which is how the template is told from the copy.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};

TEST_F(PrefabTest, InstancesAwakeConfiguredAndTemplateStaysAsleep) {
    Prefab prefab("thing", [](Scene& s) {
        GameObject* root = s.CreateGameObject("thing");
        // The value is set after AddComponent returns, so reading 7 in Awake proves that waking
        // waits until the builder has finished.
        root->AddComponent<Marker>()->value = 7;
        return root;
    });
    GameObject* copy = prefab.Instantiate(*scene);
    EXPECT_EQ(copy->GetComponent<Marker>()->valueAtAwake, 7);
    Marker* t = prefab.TemplateComponent<Marker>(*scene);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->value, 7);
    EXPECT_EQ(t->valueAtAwake, -1) << "the template is never awoken";
    // The same pointer twice: the template is built once and then reused.
    EXPECT_EQ(prefab.Template(*scene), prefab.Template(*scene));
    // The template carries a Marker too, but the search must find only the copy.
    EXPECT_EQ(scene->FindObjectsOfType<Marker>().size(), 1u);
}

} // namespace
