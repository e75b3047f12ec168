/*
 * Checks when contacts are raised, who hears them and what happens when colliders leave or
 * handlers change the scene. Tests move, switch or destroy bodies, call Step to run a frame, and
 * compare the journal from Take. A begin contact is written once by each listening recorder when a
 * pair starts touching, so an empty journal can mean either no touch or a touch that goes on.
 * Calling Take between phases keeps the entries of one phase out of the next.
 */
#include <algorithm>

#include "ContactTestSupport.hpp"

namespace {

using Journal = std::vector<std::string>;

// The comparison is by order as well as content: a's entry comes before b's.
const Journal BothCollide{"a:collision:b", "b:collision:a"};

TEST_F(ContactFixture, BeginRaisedOnceWhileTouchingAndAgainAfterSeparating) {
    GameObject* a = Body("a", 0.0f);
    GameObject* b = Body("b", 3.0f);
    Step();
    EXPECT_TRUE(Take().empty()) << "apart";

    MoveTo(b, 0.5f);
    Step();
    EXPECT_EQ(Take(), BothCollide);

    Step(3);
    for (float x : {0.6f, 0.4f, 0.9f}) {  // still overlapping, but moving, so retested
        MoveTo(b, x);
        Step();
    }
    EXPECT_TRUE(Take().empty()) << "no repeat while the pair keeps touching";

    // The separation needs a frame of its own to be seen. It adds no entry itself, so the journal
    // holds just the one new begin from each side.
    MoveTo(b, 3.0f);
    Step();
    MoveTo(b, 0.2f);
    Step();
    EXPECT_EQ(Take(), BothCollide) << "a separation and a new touch raise again";

    // The boxes touch up to a distance of 1, so 1.05 leaves a gap of 0.05. The pair must lose its
    // touching state here even while it stays a candidate, or the move to 0.9 would raise nothing.
    MoveTo(b, 1.05f);  // apart, but the broadphase boxes still overlap
    Step();
    MoveTo(b, 0.9f);
    Step();
    EXPECT_EQ(Take(), BothCollide) << "separation within the broadphase margin still counts";
    (void)a;
}

TEST_F(ContactFixture, CollisionTellsEachSideAboutTheOther) {
    GameObject* hero = Body("a", 0.0f);
    GameObject* wall = Body("b", -0.8f, 0.3f);
    Step();
    const Collision2D& seen = hero->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(seen.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(seen.gameObject, wall);
    EXPECT_EQ(seen.ownCollider, hero->GetComponent<Collider2D>());
    // The overlap spans x in [-0.5, -0.3] and y in [-0.2, 0.5].
    EXPECT_NEAR(seen.point.x, -0.4f, 1e-5f);
    // The contact point is the centre of the overlap: x = (-0.5 - 0.3) / 2 = -0.4 and y = (-0.2 +
    // 0.5) / 2 = 0.15.
    EXPECT_NEAR(seen.point.y, 0.15f, 1e-5f);
    EXPECT_EQ(wall->GetComponent<ContactRecorder>()->lastCollision.gameObject, hero);
}

struct RoutingCase {
    bool aTrigger;
    bool bTrigger;
    const char* kind;
};

class ContactRouting : public ContactFixture, public ::testing::WithParamInterface<RoutingCase> {};

// One trigger in the pair is enough to make both sides hear a trigger contact instead of a
// collision.
TEST_P(ContactRouting, EveryComponentOfBothObjectsHearsTheRightKind) {
    GameObject* a = Body("a", 0.0f);
    GameObject* b = Body("b", 0.5f);
    // Body has already added one recorder, so each object now has two and every contact gives four
    // entries, both of a's before both of b's.
    a->AddComponent<ContactRecorder>(journal);
    b->AddComponent<ContactRecorder>(journal);
    a->GetComponent<Collider2D>()->SetTrigger(GetParam().aTrigger);
    b->GetComponent<Collider2D>()->SetTrigger(GetParam().bTrigger);
    Step();
    const std::string kind = GetParam().kind;
    const std::string ab = "a:" + kind + ":b";
    const std::string ba = "b:" + kind + ":a";
    EXPECT_EQ(Take(), (Journal{ab, ab, ba, ba}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactRouting,
                         ::testing::Values(RoutingCase{false, false, "collision"}, RoutingCase{true, false, "trigger"},
                                           RoutingCase{false, true, "trigger"}, RoutingCase{true, true, "trigger"}),
                         [](const auto& info) {
                             const RoutingCase& c = info.param;
                             // The case of two triggers has to be tested first, since the single
                             // checks below would match it too and give duplicate test names.
                             if (c.aTrigger && c.bTrigger) return "BothTriggers";
                             if (c.aTrigger) return "FirstIsTrigger";
                             return c.bTrigger ? "SecondIsTrigger" : "NeitherIsTrigger";
                         });

TEST_F(ContactFixture, DisabledComponentsAreNotCalled) {
    GameObject* a = Body("a", 0.0f);
    Body("b", 0.5f);
    // Only the listener is switched off. The collider still takes part, so b hears of the contact.
    a->GetComponent<ContactRecorder>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"b:collision:a"}));
}

TEST_F(ContactFixture, CollidersOfOneObjectNeverPair) {
    GameObject* a = Body("a", 0.0f);
    a->AddComponent<Collider2D>()->SetCircle(2.0f);
    Step();
    EXPECT_TRUE(Take().empty());
    // An empty journal alone could hide a pair that is kept but not reported; the count shows that
    // none is stored.
    EXPECT_EQ(scene->Service<ContactSystem>().TouchingPairCount(), 0u);
}

TEST_F(ContactFixture, MovingAParentMovesTheChildsCollider) {
    GameObject* parent = Create("parent");
    parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    Body("a", 0.0f, 0.0f, &parent->GetTransform());
    Body("b", 0.0f);
    Step();
    EXPECT_TRUE(Take().empty());
    // The child's local position stays 0 while its world position goes from 10 to 0.3, within
    // reach of b. The collider has to follow the world transform, not just changes to its own
    // object.
    MoveTo(parent, 0.3f);
    Step();
    EXPECT_EQ(Take(), BothCollide);
}

// Each way a collider can stop taking part, and back.
struct LeaveCase {
    const char* name;
    // Takes the collider out when on is false and brings it back when true. Each case uses the
    // object or its parent, whichever it switches.
    std::function<void(GameObject* object, GameObject* parent, bool on)> set;
};

class ContactLeaving : public ContactFixture, public ::testing::WithParamInterface<LeaveCase> {};

// The parent exists in every case so that one body serves all the ways of leaving; it stays at the
// origin and does not shift a.
TEST_P(ContactLeaving, AbsentCollidersTakeNoPartAndComeBackFresh) {
    GameObject* parent = Create("parent");
    GameObject* a = Body("a", 0.0f, 0.0f, &parent->GetTransform());
    Body("b", 0.5f);
    GetParam().set(a, parent, false);
    Step(2);
    EXPECT_TRUE(Take().empty()) << "absent from the start";

    GetParam().set(a, parent, true);
    Step();
    EXPECT_EQ(Take(), BothCollide) << "arrives touching";

    GetParam().set(a, parent, false);
    Step();
    GetParam().set(a, parent, true);
    Step();
    EXPECT_EQ(Take(), BothCollide) << "pairs are forgotten on leaving, so coming back is a new contact";

    // No frame runs while the collider is out, so comparing its state from one frame to the next
    // would show no change. Leaving itself has to drop the pair for the contact to be raised
    // again.
    GetParam().set(a, parent, false);
    GetParam().set(a, parent, true);  // out and back between two frames, without moving
    Step();
    EXPECT_EQ(Take(), BothCollide);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactLeaving,
    ::testing::Values(
        LeaveCase{"ObjectInactive", [](GameObject* o, GameObject*, bool on) { o->SetActive(on); }},
        LeaveCase{"ColliderDisabled",
                  [](GameObject* o, GameObject*, bool on) { o->GetComponent<Collider2D>()->SetEnabled(on); }},
        LeaveCase{"ParentInactive", [](GameObject*, GameObject* p, bool on) { p->SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, DestroyedColliderLeavesAndANewcomerInItsPlaceStartsFresh) {
    GameObject* a = Body("a", 0.0f);
    GameObject* b = Body("b", 0.5f);
    Step();
    // Drops the entries of the first contact between a and b, leaving only those that c causes.
    Take();
    scene->Destroy(b);
    Step();  // destroyed at the end of this frame
    Body("c", 0.5f);  // may reuse b's slot
    Step();
    // If c inherited b's touching state, the pair would count as already known and nothing would
    // be raised.
    EXPECT_EQ(Take(), (Journal{"a:collision:c", "c:collision:a"}));
    EXPECT_EQ(scene->Service<ContactSystem>().ColliderCount(), 2u);
    (void)a;
}

// A heroine touching two items at once, whose handler pools (hides) what it touches.
class ContactHandlerMischief : public ContactFixture {
protected:
    void SetUp() override {
        ContactFixture::SetUp();
        // Each item overlaps the hero by 0.3, while the items are 1.4 apart and do not touch each
        // other. One frame therefore raises exactly two pairs, both with the hero.
        hero = Body("hero", 0.0f);
        first = Body("item1", 0.7f);
        second = Body("item2", -0.7f);
        first->GetComponent<Collider2D>()->SetTrigger(true);
        second->GetComponent<Collider2D>()->SetTrigger(true);
    }
    // Call this while the hero has a single recorder, so that it is clear which one gets the
    // action. The recorder writes its entry before running the action, so the contact that sets it
    // off is still in the journal.
    void OnHeroContact(std::function<void(GameObject&)> action) {
        hero->GetComponent<ContactRecorder>()->onContact = std::move(action);
    }
    GameObject* hero = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
};

TEST_F(ContactHandlerMischief, DeactivatingTheOtherSkipsItsOwnHandlers) {
    OnHeroContact([](GameObject& other) { other.SetActive(false); });
    hero->AddComponent<ContactRecorder>(journal);  // comes after the pooling handler
    Step();
    const Journal seen = Take();
    EXPECT_EQ(seen, (Journal{"hero:trigger:item1", "hero:trigger:item2"}))
        << "each item was pooled before the second listener's turn and its own";
    // Only item1 comes back. Its touch is new, the hero's first recorder hides it again, and so
    // there is once more a single entry.
    first->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"hero:trigger:item1"})) << "back from the pool, touching again";
}

TEST_F(ContactHandlerMischief, DeactivatingItselfDropsTheRestOfTheFrame) {
    OnHeroContact([this](GameObject&) { hero->SetActive(false); });
    hero->AddComponent<ContactRecorder>(journal);  // a second listener that must not hear it
    Step();
    // After the first entry the hero is inactive, which silences its second recorder, item1's own
    // handler and the whole pair with item2.
    EXPECT_EQ(Take(), (Journal{"hero:trigger:item1"}));
}

TEST_F(ContactHandlerMischief, DestroyingAndCreatingInsideHandlersIsSafe) {
    OnHeroContact([this](GameObject& other) {
        scene->Destroy(&other);
        Body("spawned", 0.0f);  // registers in the middle of the dispatch
    });
    Step();
    // The four entries are both sides of the two item contacts. The bodies spawned during dispatch
    // already overlap the hero but must wait for the next frame, or there would be more.
    EXPECT_EQ(Take().size(), 4u) << "destroy is deferred: both items still answer this frame";
    Step();
    // Each spawned body touches the hero, the other spawned body (the items are gone).
    Journal seen = Take();
    // The action is still set, so this frame again destroys and spawns bodies. The two older
    // spawned ones still answer because destruction is deferred, and the newest are not yet
    // tested. The pair of spawned bodies gives two equal entries, one from each side, as both have
    // the same name.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "hero:collision:spawned"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "spawned:collision:spawned"), 2);
}

} // namespace
