/*
 * Steps a scene frame by frame and compares the callbacks its components receive with an exact
 * expected list. Recorder components append to the one journal the fixture owns, so the order can
 * be checked across objects as well as within one. Tests build objects, change them directly or
 * from inside a callback, step if a frame is needed, then compare. Two parameterised suites build
 * on the same journal: one changes objects in the middle of a frame's Updates, the other moves an
 * object in the middle of an activation.
 */
#include <string>
#include <utility>
#include <vector>

#include "support/SceneFixture.hpp"

namespace {

// Records every callback, with its object's name, into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal(&journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        // The hook is swapped out before it is called, so an OnEnable raised again while it runs,
        // or later, finds it empty and the action is not repeated.
        if (onEnable) std::exchange(onEnable, nullptr)();
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // This hook stays set and runs on every Update until it is cleared. The note is written
        // first, so the journal shows the Update ahead of whatever the hook causes.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;
    // Runs once, at the next OnEnable.
    std::function<void()> onEnable;

private:
    // Gives entries such as "a:Awake", the form in which the expected lists are written.
    void Note(const char* what) { journal->push_back(Name() + ":" + what); }
    std::vector<std::string>* journal;
};

class LifecycleTest : public SceneFixture {
protected:
    // The component may land on an object that is already active and wake there. Tests that need
    // it to wake later switch the object off or open a build first.
    Recorder* AddRecorder(GameObject* object) { return object->AddComponent<Recorder>(journal); }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, FullLifeInOrder) {
    GameObject* a = Create("a");
    AddRecorder(a);
    // The first frame gives Start and Update, the second only another Update.
    Step(2);
    // Going off and on again adds OnDisable and OnEnable, but no second Awake or Start.
    a->SetActive(false);
    a->SetActive(true);
    // The object is destroyed while enabled, so the list closes with OnDisable before OnDestroy.
    // No further Update appears, although another frame is stepped.
    scene->Destroy(a);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update",
                                                 "a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveChildrenWaitForTheirOwnActivation) {
    GameObject* parent = Create("p");
    parent->SetActive(false);
    GameObject* child = Create("c", &parent->GetTransform());
    GameObject* hidden = Create("h", &parent->GetTransform());
    // h now has two reasons to stay asleep: its parent's switch and its own.
    hidden->SetActive(false);
    AddRecorder(child);
    AddRecorder(hidden);
    EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive parent";

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());

    journal.clear();
    // The parent is active by now, so h's own switch was the last thing in its way. It wakes
    // within this call, without a Step.
    hidden->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject* killer = Create("k");
    GameObject* victim = Create("v");
    Recorder* k = AddRecorder(killer);
    AddRecorder(victim);
    // The handle turns false once its object is gone, which a raw pointer could not show.
    Ref<GameObject> victimRef(victim);
    // k was added before v, so its Update comes first and v is doomed before the walk reaches it.
    k->onUpdate = [&] { scene->Destroy(victim); };
    Step();
    EXPECT_FALSE(victimRef) << "gone after the frame in which it was destroyed";
    // Both Starts come before the first Update, so v has started by the time it is destroyed and
    // goes straight on to OnDisable and OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"k:Awake", "k:OnEnable", "v:Awake", "v:OnEnable", "k:Start",
                                                 "v:Start", "k:Update", "v:OnDisable", "v:OnDestroy"}))
        << "the victim's Update is skipped once it is doomed";
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndFreesTheirHandles) {
    GameObject* parent = Create("p");
    GameObject* child = Create("c", &parent->GetTransform());
    Ref<GameObject> childRef(child);
    // One handle to the child and one to its component. Only the parent is destroyed, yet both
    // must empty.
    Ref<Recorder> recorder(AddRecorder(child));
    scene->Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilTheTreeIsConfigured) {
    scene->BeginBuild();
    GameObject* a = Create("a");
    AddRecorder(a);
    GameObject* b = Create("b", &a->GetTransform());
    AddRecorder(b);
    EXPECT_TRUE(journal.empty());
    scene->EndBuild();
    // Each object gets its Awake and OnEnable together, parent before child; the tree is not first
    // awoken as a whole and then enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    GameObject* spawner = Create("s");
    Recorder* s = AddRecorder(spawner);
    s->onUpdate = [&] {
        // Limited to one frame, as the hook runs in both and would otherwise create a second "n".
        if (Time::FrameCount() == 1) AddRecorder(Create("n"));
    };
    Step(2);
    // Frame 1 ends with n:OnEnable, because n wakes inside s's Update but gets neither Start nor
    // Update yet. Frame 2 opens with n:Start, then updates s and n in creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "n:Awake",
                                                 "n:OnEnable", "n:Start", "s:Update", "n:Update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    GameObject* a = Create("a");
    scene->BeginBuild();
    a->SetActive(false);
    scene->EndBuild();
    Recorder* r = AddRecorder(a);
    // This has to come before the object is activated, or OnEnable would already have been
    // recorded.
    r->SetEnabled(false);
    a->SetActive(true);
    Step();
    // Awake depends on the object being active, while OnEnable, Start and Update also need the
    // component itself to be enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
    // Enabling catches up with what was held back; Awake is not repeated.
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    GameObject* off = Create("off");
    AddRecorder(off);
    // This recorder was added first and while its object was active, so a search that took the
    // first match, or went by having once been awake, would return the wrong one.
    off->SetActive(false);
    GameObject* on = Create("on");
    Recorder* wanted = AddRecorder(on);
    EXPECT_EQ(scene->FindObjectOfType<Recorder>(), wanted);
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    // The builder makes only "fresh", so "keep" can be there afterwards only by being carried
    // over, not by being built again.
    SceneManager::Register("next", [](Scene& s) { s.CreateGameObject("fresh"); });
    GameObject* keep = Create("keep");
    keep->SetPersistentAcrossScenes(true);
    Ref<GameObject> keepRef(keep);
    // Handles follow the very objects made here, so an object of the same name in the new scene
    // could not pass for them.
    Ref<GameObject> dropRef(Create("drop"));
    ASSERT_TRUE(SceneManager::LoadScene("next"));
    Step();
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    EXPECT_NE(scene->Find("fresh"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "next");
}

} // namespace

namespace {

// A frame's walk visits only live components, yet must behave as a walk over every
// component in creation order would when an Update switches others on or off: a
// change ahead of the walk shows in the same frame, one behind it in the next.
struct WalkChange {
    std::string name;
    // Which of the four started objects a, b, c, d acts, and what it does to which.
    int actor;
    // Receives the objects in creation order, so o[0] is a and o[3] is d.
    std::function<void(std::vector<GameObject*>&)> act;
    std::vector<std::string> updates;  // the frame's Updates, in order
    // Lets GoogleTest print the case's name in its messages rather than the raw bytes of the
    // struct.
    friend void PrintTo(const WalkChange& change, std::ostream* out) { *out << change.name; }
};

// The case comes through WithParamInterface because the fixture already inherits ::testing::Test
// by way of LifecycleTest; TestWithParam would bring in a second one.
class WalkChangeTest : public LifecycleTest, public ::testing::WithParamInterface<WalkChange> {};

TEST_P(WalkChangeTest, UpdatesAsAWalkOverEveryComponentWould) {
    std::vector<GameObject*> objects{Create("a"), Create("b"), Create("c"), Create("d")};
    std::vector<Recorder*> recorders;
    // Recorders are added in the order a, b, c, d, which is the order the walk is expected to
    // follow.
    for (GameObject* o : objects) recorders.push_back(AddRecorder(o));
    // c starts switched off (already started once), so acts can switch it on.
    Step();
    // Having started matters: a component that still owed its Start would wait for the next frame
    // even if it were switched on ahead of the walk.
    objects[2]->SetActive(false);
    Recorder* actor = recorders[static_cast<std::size_t>(GetParam().actor)];
    actor->onUpdate = [&] {
        GetParam().act(objects);
        // Must stay the last statement, since it destroys the lambda that is running and nothing
        // captured may be used after it.
        actor->onUpdate = nullptr;
    };
    // Drops the set-up frame, in which all four objects were updated.
    journal.clear();
    Step();
    std::vector<std::string> updates;
    for (const std::string& line : journal) {
        // The acts also record OnEnable, OnDisable and OnDestroy; only the order of the Updates is
        // compared.
        if (line.ends_with(":Update")) updates.push_back(line);
    }
    EXPECT_EQ(updates, GetParam().updates);
}

// c is off when the frame begins, so d follows b unless an act switches c on in time. When a
// (index 0) does so, the walk has yet to reach c and the result is a, b, c, d. When d (index 3)
// does so, c's place has passed and the result is a, b, d.
INSTANTIATE_TEST_SUITE_P(
    Changes, WalkChangeTest,
    ::testing::Values(
        WalkChange{"SwitchingOnOneAheadUpdatesItThisFrame", 0, [](auto& o) { o[2]->SetActive(true); },
                   {"a:Update", "b:Update", "c:Update", "d:Update"}},
        WalkChange{"SwitchingOnOneBehindWaitsForTheNextFrame", 3, [](auto& o) { o[2]->SetActive(true); },
                   {"a:Update", "b:Update", "d:Update"}},
        WalkChange{"SwitchingOneBehindOffAndOnAgainDoesNotUpdateItTwice", 1,
                   [](auto& o) {
                       // b acts after a has had its Update. Coming back on must not place a ahead
                       // of the walk again, so a is listed once.
                       o[0]->SetActive(false);
                       o[0]->SetActive(true);
                   },
                   {"a:Update", "b:Update", "d:Update"}},
        WalkChange{"SwitchingOffOneAheadSkipsIt", 0, [](auto& o) { o[1]->SetActive(false); }, {"a:Update", "d:Update"}},
        WalkChange{"SwitchingOneAheadOffAndOnAgainUpdatesItOnce", 0,
                   [](auto& o) {
                       // Here b is still ahead of the walk. It is on again before its turn comes,
                       // so it keeps its one Update.
                       o[1]->SetActive(false);
                       o[1]->SetActive(true);
                   },
                   {"a:Update", "b:Update", "d:Update"}},
        WalkChange{"SwitchingOffItselfLeavesTheRest", 0, [](auto& o) { o[0]->SetActive(false); },
                   {"a:Update", "b:Update", "d:Update"}},
        WalkChange{"DestroyingOneAheadSkipsIt", 0, [](auto& o) { o[0]->GetScene().Destroy(o[1]); },
                   {"a:Update", "d:Update"}}),
    [](const ::testing::TestParamInfo<WalkChange>& info) { return info.param.name; });

// A component with no Update of its own.
class Starter : public Component {
public:
    // The counter belongs to the test and must still exist whenever a Start can run.
    explicit Starter(int& starts) : starts(&starts) {}
    void Start() override { ++*starts; }

private:
    int* starts;
};

TEST_F(LifecycleTest, OnlyEnabledComponentsWithAnUpdateAreWalked) {
    int starts = 0;
    Create("still")->AddComponent<Starter>(starts);
    GameObject* pooled = Create("pooled");
    AddRecorder(pooled);
    // Switched off before its first frame, so it has woken but its Start is still owed.
    pooled->SetActive(false);
    AddRecorder(Create("live"));
    Step();
    EXPECT_EQ(starts, 1) << "a component without Update still starts";
    EXPECT_EQ(scene->UpdatingCount(), 1u) << "neither the inactive nor the Update-less one is walked";
    // "still" and "live" have started, and an owed Start is not counted while its object is
    // inactive.
    EXPECT_EQ(scene->StartingCount(), 0u);
    pooled->SetActive(true);
    // The counts follow SetActive at once, without a Step: "live" and "pooled" make two.
    EXPECT_EQ(scene->UpdatingCount(), 2u);
    EXPECT_EQ(scene->StartingCount(), 1u) << "the pooled one never started";
    // A destroyed component has to leave both counts; after the frame only "live" remains.
    scene->Destroy(pooled);
    Step();
    EXPECT_EQ(scene->UpdatingCount(), 1u);
    EXPECT_EQ(scene->StartingCount(), 0u);
}

} // namespace

namespace {

// A parent p wakes with its children a, b and c; a's OnEnable moves an object to another
// parent in the middle of that walk. Every child still wakes once, in order, and the move
// is made when the walk is over.
struct MoveDuringWalk {
    std::string name;
    // Given a, b, c and two roots, "elsewhere" (active) and "asleep" (inactive): what a does.
    std::function<void(std::vector<GameObject*>&)> act;
    // The whole expected journal, including what the move itself causes after the walk.
    std::vector<std::string> journal;
    // Index in {a, b, c, elsewhere, asleep} of the object moved, and of its parent after
    // the walk (-1: none).
    int moved;
    int parentAfter;
    friend void PrintTo(const MoveDuringWalk& move, std::ostream* out) { *out << move.name; }
};

class MoveDuringWalkTest : public LifecycleTest, public ::testing::WithParamInterface<MoveDuringWalk> {};

TEST_P(MoveDuringWalkTest, EveryChildWakesOnceAndTheMoveFollows) {
    GameObject* p = Create("p");
    // Keeps the children asleep while they are set up, so that the activation below wakes all
    // three in one walk.
    p->SetActive(false);
    std::vector<GameObject*> o{Create("a", &p->GetTransform()), Create("b", &p->GetTransform()),
                               Create("c", &p->GetTransform()), Create("elsewhere"), Create("asleep")};
    o[4]->SetActive(false);
    // Only the children record, so the two roots add nothing to the journal.
    for (int i = 0; i < 3; ++i) AddRecorder(o[static_cast<std::size_t>(i)]);
    Transform* parentDuringHandler = nullptr;
    // It matters that this hook runs once: in the last case a is enabled a second time, and a
    // repeated act would ask for its moves again.
    o[0]->GetComponent<Recorder>()->onEnable = [&] {
        GetParam().act(o);
        // Read right after the act, still inside a's OnEnable, to catch a move that was made too
        // early.
        parentDuringHandler = o[static_cast<std::size_t>(GetParam().moved)]->GetTransform().Parent();
    };

    // The walk and the moves that follow it both finish within this call, as no frame is stepped
    // before the checks.
    p->SetActive(true);

    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_EQ(parentDuringHandler, &p->GetTransform()) << "the move waits for the walk";
    const Transform* expected = GetParam().parentAfter < 0 ? nullptr : &o[static_cast<std::size_t>(GetParam().parentAfter)]->GetTransform();
    EXPECT_EQ(o[static_cast<std::size_t>(GetParam().moved)]->GetTransform().Parent(), expected);
    EXPECT_EQ(scene->Hierarchy().PendingCount(), 0u);
}

// Shared by the cases whose object ends up at the root or under "elsewhere". It stays active
// throughout, so the move adds no entry.
const std::vector<std::string> AllWake{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"};

// A move under "asleep" switches a off. Its OnDisable is expected after c:OnEnable, which shows
// that the walk was finished before the move was made.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveDuringWalkTest,
    ::testing::Values(
        MoveDuringWalk{"ItselfToTheRoot", [](auto& o) { o[0]->GetTransform().SetParent(nullptr); }, AllWake, 0, -1},
        MoveDuringWalk{"ItselfUnderAnother", [](auto& o) { o[0]->GetTransform().SetParent(&o[3]->GetTransform()); },
                       AllWake, 0, 3},
        MoveDuringWalk{"ALaterSiblingOut", [](auto& o) { o[2]->GetTransform().SetParent(&o[3]->GetTransform()); },
                       AllWake, 2, 3},
        MoveDuringWalk{"ItselfUnderAnInactiveObject",
                       [](auto& o) { o[0]->GetTransform().SetParent(&o[4]->GetTransform()); },
                       {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable", "a:OnDisable"}, 0, 4},
        // The moves are made in the order asked: asleep, then awake again elsewhere.
        MoveDuringWalk{"ItselfTwiceEndsUnderTheLast",
                       [](auto& o) {
                           // Both requests must be carried out: this one gives a:OnDisable and the
                           // next a:OnEnable. If only the last were kept, the journal would end at
                           // c:OnEnable.
                           o[0]->GetTransform().SetParent(&o[4]->GetTransform());
                           o[0]->GetTransform().SetParent(&o[3]->GetTransform());
                       },
                       {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable", "a:OnDisable",
                        "a:OnEnable"},
                       0, 3}),
    [](const ::testing::TestParamInfo<MoveDuringWalk>& info) { return info.param.name; });

} // namespace
