/*
 * Drives the tweener through whole scene frames and checks values and completion counts after each
 * batch of frames. A test starts tweens through the scene's Tweener service, advances time with
 * Step, whose frames last 1/60 s, or with GameFrame::Step and its own delta, then reads a
 * transform, an opacity or a counter. The cases cover exact landing, single completion,
 * cancelling, destroyed targets, and tweens started or cancelled from inside an action. Actions
 * capture test locals by reference, so the frames that run them have to be stepped while those
 * locals are alive.
 */
#include <vector>

#include "platform/app/GameFrame.hpp"
#include "platform/tween/IFadeable.hpp"
#include "platform/tween/Tweener.hpp"

#include "support/SceneFixture.hpp"

namespace {

// A graphic like the renderers and UI elements: a component with an opacity.
class FakeGraphic : public Component, public IFadeable {
public:
    explicit FakeGraphic(float start = 1.0f) : opacity(start) {}
    float Opacity() const override { return opacity; }
    void SetOpacity(float value) override { opacity = value; }
    // Public so that tests can read it, and a Property tween can write it, without going through
    // the fade interface.
    float opacity;
};

class TweenerTest : public SceneFixture {
protected:
    Tweener& Tweens() { return scene->Service<Tweener>(); }
    // A completion action that counts its runs.
    std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }
};

struct MoveCase {
    const char* name;
    Ease ease;
    // Chooses between MoveLocalX and MoveLocalY and also indexes the position vector, where 1 -
    // axis gives the other of the two. A value outside 0 and 1 would break that.
    int axis; // 0 x, 1 y
};

class TweenerMoveTest : public TweenerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TweenerMoveTest, FollowsTheCurveLandsExactlyAndCompletesOnce) {
    const MoveCase& c = GetParam();
    GameObject* object = Create("mover");
    // None of the coordinates is zero, so a move that reset the axes it should leave alone would
    // be noticed.
    object->GetTransform().SetLocalPosition({2.5f, 2.5f, 7.0f});
    int completions = 0;
    const float target = 0.3f; // 2.5 + (0.3 - 2.5) is not 0.3 in float: the end must be mixed exactly, not summed
    TweenHandle handle = c.axis == 0 ? Tweens().MoveLocalX(*object, target, 0.5f) : Tweens().MoveLocalY(*object, target, 0.5f);
    handle.SetEase(c.ease).OnComplete(Count(completions));
    EXPECT_TRUE(Tweens().IsTweening(*object));

    Step(15); // half of the 30 frames
    // The distance is 0.3 - 2.5 = -2.2. Linear at half gives 2.5 - 1.1 = 1.4, while EaseInQuad,
    // with 0.25 at half, gives 2.5 - 0.55 = 1.95.
    const float half = 2.5f - 2.2f * EaseValue(c.ease, 0.5f);
    EXPECT_NEAR(object->GetTransform().LocalPosition()[c.axis], half, 1e-4f);
    EXPECT_EQ(completions, 0);

    Step(15);
    const glm::vec3 p = object->GetTransform().LocalPosition();
    EXPECT_EQ(p[c.axis], target);
    EXPECT_EQ(p[1 - c.axis], 2.5f) << "the other axis is left alone";
    EXPECT_EQ(p.z, 7.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(Tweens().IsTweening(*object));

    // Extra frames past the end show that a finished tween neither completes again nor stays in
    // the active count.
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Axes, TweenerMoveTest,
                         ::testing::Values(MoveCase{"LocalXLinear", Ease::Linear, 0},
                                           MoveCase{"LocalYEaseInQuad", Ease::EaseInQuad, 1},
                                           MoveCase{"LocalXEaseOutCirc", Ease::EaseOutCirc, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenerTest, PingPongScaleReachesTargetThenReturnsExactlyToStart) {
    GameObject* row = Create("row");
    row->GetTransform().SetLocalScale({1.1f, 1.1f, 1.0f});
    int completions = 0;
    // The duration is that of one leg, 6 frames, so the whole cycle takes 12. After 9 frames the
    // scale is midway between 0.9 and 1.1, which is 1.0.
    Tweens().Scale(*row, {0.9f, 0.9f, 1.0f}, 0.1f).SetPingPong().OnComplete(Count(completions));

    Step(6); // one leg
    EXPECT_NEAR(row->GetTransform().LocalScale().x, 0.9f, 1e-5f);
    EXPECT_EQ(completions, 0) << "one cycle is there and back";
    Step(3);
    EXPECT_NEAR(row->GetTransform().LocalScale().x, 1.0f, 1e-5f) << "half way back";
    Step(3);
    // Compared exactly, so that a pulse played again and again cannot make the scale drift away
    // from its start.
    EXPECT_EQ(row->GetTransform().LocalScale(), glm::vec3(1.1f, 1.1f, 1.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, CancelStopsWithoutCompletionAndStaleHandlesAreHarmless) {
    GameObject* object = Create("o");
    int completions = 0;
    TweenHandle first = Tweens().MoveLocalX(*object, 1.0f, 1.0f).OnComplete(Count(completions));
    Step(30);
    Tweens().Cancel(first);
    const float stopped = object->GetTransform().LocalPosition().x;
    // With no ease set, half of the time gives half of the way: 30 of 60 frames from 0 to 1.
    EXPECT_NEAR(stopped, 0.5f, 1e-4f);
    EXPECT_FALSE(first.IsActive());

    // The new tween reuses the freed slot; the old handle must not reach it.
    int secondCompletions = 0;
    TweenHandle second = Tweens().MoveLocalY(*object, 2.0f, 0.5f).OnComplete(Count(secondCompletions));
    Tweens().Cancel(first);
    // If these setters reached the second tween, the 5 s delay would keep y from arriving at 2
    // within the next 60 frames, and the failing action would take the place of the counting one.
    first.SetEase(Ease::EaseInCubic).SetDelay(5.0f).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
    EXPECT_TRUE(second.IsActive());

    Step(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, stopped);
    EXPECT_EQ(object->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_EQ(secondCompletions, 1);
    // A default-constructed handle refers to no tween: cancelling it does nothing and it reports
    // itself inactive.
    TweenHandle none;
    Tweens().Cancel(none);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenerTest, DelayedCallFiresOnceAtItsFrameUnlessCancelled) {
    int fired = 0;
    int cancelledFired = 0;
    Tweens().DelayedCall(0.5f, Count(fired));
    TweenHandle cancelled = Tweens().DelayedCall(0.5f, Count(cancelledFired));
    // One frame short of the 30 that make up 0.5 s, so the cancel below comes at the last moment
    // before both calls would fire.
    Step(29);
    EXPECT_EQ(fired, 0);
    Tweens().Cancel(cancelled);
    Step(1);
    EXPECT_EQ(fired, 1) << "30 frames of 1/60 s are half a second";
    Step(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelledFired, 0);

    // Five 50 Hz steps of 0.02f sum to a hair under 0.1f: the call still fires on the fifth.
    int fiftyHz = 0;
    Tweens().DelayedCall(0.1f, Count(fiftyHz));
    // Stepped with an explicit delta, because the fixture's Step would advance by 1/60 s a frame.
    for (int i = 0; i < 4; ++i) GameFrame::Step(*scene, 0.02f);
    EXPECT_EQ(fiftyHz, 0);
    GameFrame::Step(*scene, 0.02f);
    EXPECT_EQ(fiftyHz, 1);
}

TEST_F(TweenerTest, DelayReadsTheStartValueWhenTheTweenStarts) {
    GameObject* object = Create("o");
    Tweens().MoveLocalX(*object, 1.0f, 0.5f).SetDelay(0.5f);
    Step(10);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 0.0f) << "nothing moves during the delay";
    object->GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    // The first 20 frames finish the 30-frame delay and the other 15 are half of the move, so x is
    // midway between -1 and 1, at 0. Had the start value been read when the tween was made, x
    // would be at 0.5 here.
    Step(20 + 15);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 0.0f, 1e-4f) << "half way from -1, where it was at the start";
    Step(15);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenerTest, CancelAllStopsEveryTweenOnTheObjectAndItsComponentsOnly) {
    GameObject* flash = Create("flash");
    auto* image = flash->AddComponent<FakeGraphic>();
    GameObject* other = Create("other");
    int completions = 0;
    std::vector<float> values;
    Tweens().Value(flash, 1.0f, 0.0f, 1.0f, [&](float v) { values.push_back(v); }).OnComplete(Count(completions));
    // This tween is bound to the component and not to its object, so cancelling by object has to
    // find it through the object's components.
    Tweens().Property(
        image, [image] { return image->opacity; }, [image](float v) { image->opacity = v; }, 0.0f, 1.0f)
        .OnComplete(Count(completions));
    // 0.2 s is 12 frames, well within the 60 stepped after the cancel, so a call that survived
    // would show up in the count.
    Tweens().DelayedCall(flash, 0.2f, Count(completions));
    Tweens().MoveLocalX(*other, 1.0f, 0.5f).OnComplete(Count(completions));
    Step(3);
    // The setter runs once a frame and not at creation. The check after the cancel relies on this
    // count of 3.
    ASSERT_EQ(values.size(), 3u);

    Tweens().CancelAll(*flash);
    EXPECT_FALSE(Tweens().IsTweening(*flash));
    EXPECT_FALSE(Tweens().IsTweening(*image));
    EXPECT_TRUE(Tweens().IsTweening(*other));
    Step(60);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(completions, 1) << "only the untouched tween on the other object completes";
    EXPECT_EQ(other->GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenerTest, DestroyedTargetsStopQuietly) {
    GameObject* heroine = Create("heroine");
    auto* body = heroine->AddComponent<FakeGraphic>();
    GameObject* keeper = Create("keeper");
    int completions = 0;
    int setterCalls = 0;
    // A transform move, a value bound to a component and a delayed call bound to the object must
    // all end without completing once heroine is gone, while the move on keeper carries on through
    // their removal.
    Tweens().MoveLocalX(*heroine, 1.0f, 1.0f).OnComplete(Count(completions));
    Tweens().Value(body, 0.0f, 1.0f, 1.0f, [&](float) { ++setterCalls; }).OnComplete(Count(completions));
    Tweens().DelayedCall(heroine, 0.5f, Count(completions));
    Tweens().MoveLocalX(*keeper, 1.0f, 1.0f);
    Step(10);
    const int callsBefore = setterCalls;
    scene->Destroy(heroine);
    Step(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(setterCalls, callsBefore + 1) << "the destroy happens at the end of the frame, after its tween step";
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    EXPECT_EQ(keeper->GetTransform().LocalPosition().x, 1.0f);
    // Nothing is logged either: a target that disappears in mid-tween is a normal case and not an
    // error.
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(TweenerTest, FadeChangesOwnGraphicsOrTheWholeSubtreeEachFromItsOwnOpacity) {
    GameObject* parent = Create("popup");
    auto* background = parent->AddComponent<FakeGraphic>(0.0f);
    GameObject* child = Create("label", &parent->GetTransform());
    auto* label = child->AddComponent<FakeGraphic>(1.0f);
    GameObject* hidden = Create("icon", &child->GetTransform());
    hidden->SetActive(false);
    auto* icon = hidden->AddComponent<FakeGraphic>(1.0f);

    Tweens().Fade(*parent, 0.5f, 0.25f, FadeScope::Self);
    Step(15);
    EXPECT_EQ(background->opacity, 0.5f);
    EXPECT_EQ(label->opacity, 1.0f) << "the children keep their opacity";

    // Background now starts from 0.5 and the other two from 1, so half way to 0 they stand at 0.25
    // and 0.5. A single start value shared by the subtree could not give both.
    Tweens().Fade(*parent, 0.0f, 0.5f, FadeScope::WithChildren);
    Step(15);
    EXPECT_NEAR(background->opacity, 0.25f, 1e-4f);
    EXPECT_NEAR(label->opacity, 0.5f, 1e-4f);
    EXPECT_NEAR(icon->opacity, 0.5f, 1e-4f) << "inactive descendants fade too, so showing them mid-fade matches";
    // The label pointer must not be read after the next frame, since its object is gone by the end
    // of it. Only background is checked from here on.
    scene->Destroy(child);
    Step(15);
    EXPECT_EQ(background->opacity, 0.0f) << "a graphic destroyed mid-fade is skipped, the rest go on";
}

TEST_F(TweenerTest, FadeOfAnObjectWithoutGraphicsStillCompletes) {
    GameObject* empty = Create("empty");
    int completions = 0;
    Tweens().Fade(*empty, 0.0f, 0.1f, FadeScope::WithChildren).OnComplete(Count(completions));
    // An empty fade has to complete within its 0.1 s, or code that chains its next step on the
    // completion would wait for ever.
    Step(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ActionsMayStartAndCancelTweensSafely) {
    GameObject* image = Create("life");
    GameObject* row = Create("row");
    image->GetTransform().SetLocalScale(glm::vec3(3.0f, 3.0f, 1.0f));
    int pulses = 0;
    // The regained-life chain: when the image lands, the whole row pulses once.
    Tweens().Scale(*image, glm::vec3(1.0f, 1.0f, 1.0f), 0.1f).SetEase(Ease::EaseInCubic).OnComplete([&] {
        // This runs while the tweener is still inside its own step, so adding a tween here must
        // not disturb the tweens being processed.
        Tweens().Scale(*row, glm::vec3(0.9f, 0.9f, 1.0f), 0.1f).SetPingPong().OnComplete(Count(pulses));
    });
    Step(6);
    EXPECT_EQ(image->GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Tweens().IsTweening(*row));
    EXPECT_EQ(row->GetTransform().LocalScale().x, 1.0f) << "a tween made by a completion starts on the next frame";
    // The pulse takes two legs of 6 frames, counted from the frame after the image landed.
    Step(12);
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(row->GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));

    // A per-value action that cancels its own tween and starts a new one in the walk.
    GameObject* target = Create("t");
    int values = 0;
    TweenHandle self;
    self = Tweens().Value(target, 0.0f, 1.0f, 1.0f, [&](float) {
        ++values;
        // Cancels the very tween whose setter is running. The setter still uses its captures on
        // the next line, so the tweener must keep the action alive until it returns.
        Tweens().CancelAll(*target);
        Tweens().MoveLocalX(*target, 2.0f, 0.1f);
    });
    Step(1);
    EXPECT_EQ(values, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 0.0f) << "a tween made during the step waits for the next frame";
    Step(6);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_EQ(values, 1);
}

TEST_F(TweenerTest, CompletionMayCancelAnotherThatFinishedInTheSameFrame) {
    // Fresh tweener: the canceller takes the first slot, so its completion runs first.
    int victimRuns = 0;
    TweenHandle victim;
    // The handle is captured by reference because it is assigned only on the next line. It is
    // filled in before any frame can run this action.
    Tweens().DelayedCall(0.1f, [&] { Tweens().Cancel(victim); });
    victim = Tweens().DelayedCall(0.1f, Count(victimRuns));
    Step(6);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// The game pauses only its own logic; the tween clock is the frame's delta time.
class PausableGame : public Component {
public:
    void Update() override {
        if (!paused) ++steps;
    }
    bool paused = false;
    int steps = 0;
};

TEST_F(TweenerTest, RunsOnFrameDeltasWhileTheGameIsPaused) {
    GameObject* manager = Create("GameManager");
    auto* game = manager->AddComponent<PausableGame>();
    GameObject* splash = Create("splash");
    // Starts outside the 0 to 10 range, so a setter that was never called could not pass for a
    // result.
    float value = -1.0f;
    Tweens().Value(splash, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; });
    // The pause is just a flag that the component checks for itself. Frames and their deltas go
    // on, so steps stays at 0 while the tween advances.
    game->paused = true;
    const float deltas[] = {0.05f, 0.1f, 0.0f, 0.25f};
    float sum = 0.0f;
    // The value is ten times the time summed so far: 0.5, then 1.5, still 1.5 after the
    // zero-length frame, and 4.0 at the end. Uneven and empty frames must not upset it.
    for (float dt : deltas) {
        GameFrame::Step(*scene, dt);
        sum += dt;
        EXPECT_NEAR(value, 10.0f * sum, 1e-4f) << "after a frame of " << dt << " s";
    }
    EXPECT_EQ(game->steps, 0) << "the game logic stood still all along";
}

} // namespace
