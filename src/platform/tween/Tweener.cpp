/*
 * Keeps tweens and delayed calls as pooled records and moves them on by the frame time. Create
 * takes a slot and returns a handle carrying its generation. Advance walks the records through
 * Step, which starts a due one with Begin, turns its active time into a fraction with Progress and
 * writes the result with Apply. Records that reach their end are listed, and Complete runs their
 * actions after the walk. Release ends a record at once, but during the walk Recycle is put off,
 * so a running action keeps its storage.
 */
#include "platform/tween/Tweener.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/IFadeable.hpp"

namespace {

// Elapsed time is summed in double from float frame steps; this slack lets a tween
// of N frames' length end on frame N whatever the rounding of the steps.
constexpr double EndTolerance = 1e-6;

// The weighted sum gives exactly `to` at p = 1, which from + (to - from) * p may miss by rounding.
float Mix(float from, float to, float p) { return from * (1.0f - p) + to * p; }
glm::vec3 Mix(const glm::vec3& from, const glm::vec3& to, float p) { return from * (1.0f - p) + to * p; }

float NonNegative(float seconds, const char* what) {
    // NaN fails this comparison too, so it also ends as 0 with the warning.
    if (seconds >= 0.0f) return seconds;
    Log::Warning(std::string("Tweener: negative ") + what + " " + std::to_string(seconds) + " treated as 0");
    return 0.0f;
}

} // namespace

Tweener::Tweener(Scene& /*scene*/) {}

Tweener::~Tweener() = default;

TweenHandle Tweener::MoveLocalX(Transform& transform, float to, float time) { return MoveLocal(transform, 0, to, time); }
TweenHandle Tweener::MoveLocalY(Transform& transform, float to, float time) { return MoveLocal(transform, 1, to, time); }

TweenHandle Tweener::MoveLocal(Transform& transform, std::uint8_t axis, float to, float time) {
    // Bound to the game object, whose liveness Step checks before the raw transform pointer is
    // used.
    TweenHandle handle = Create(Channel::LocalAxis, &transform.GetGameObject(), time);
    Record& r = *records[handle.index];
    r.transform = &transform;
    r.axis = axis;
    // Single-number channels keep their values in x, even when the axis moved is y.
    r.to.x = to;
    return handle;
}

TweenHandle Tweener::Scale(Transform& transform, const glm::vec3& to, float time) {
    TweenHandle handle = Create(Channel::Scale, &transform.GetGameObject(), time);
    Record& r = *records[handle.index];
    r.transform = &transform;
    r.to = to;
    return handle;
}

TweenHandle Tweener::Fade(GameObject& object, float to, float time, FadeScope scope) {
    TweenHandle handle = Create(Channel::Fade, &object, time);
    Record& r = *records[handle.index];
    r.to.x = to;
    r.fadeScope = scope;
    return handle;
}

TweenHandle Tweener::Value(Object* target, float from, float to, float time, std::function<void(float)> onValue) {
    TweenHandle handle = Create(Channel::Value, target, time);
    Record& r = *records[handle.index];
    r.from.x = from;
    r.to.x = to;
    r.setter = std::move(onValue);
    return handle;
}

TweenHandle Tweener::Property(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                              float to, float time) {
    TweenHandle handle = Create(Channel::Property, target, time);
    Record& r = *records[handle.index];
    r.to.x = to;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    return handle;
}

TweenHandle Tweener::DelayedCall(float seconds, std::function<void()> action) {
    return DelayedCall(nullptr, seconds, std::move(action));
}

TweenHandle Tweener::DelayedCall(Object* target, float seconds, std::function<void()> action) {
    // The wait is the tween's time, not its delay, so SetDelay adds to it: 2 seconds with a delay
    // of 1 fires after 3. The action sits in onComplete, so a later OnComplete replaces it.
    TweenHandle handle = Create(Channel::Delay, target, seconds);
    records[handle.index]->onComplete = std::move(action);
    return handle;
}

TweenHandle Tweener::Create(Channel channel, Object* target, float time) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.push_back(std::make_unique<Record>());
    }
    // A reused slot keeps the generation Release gave it. The callbacks and fades were already
    // emptied by Recycle, so only the other fields are set here.
    Record& r = *records[index];
    r.inUse = true;
    r.started = false;
    r.channel = channel;
    r.ease = Ease::Linear;
    r.pingPongCycles = 0;
    r.bound = target != nullptr;
    r.target.Reset(target);
    r.targetId = target ? target->InstanceId() : 0;
    // A component's tween also carries its game object's id, which lets CancelAll and IsTweening
    // find it through either one.
    const auto* component = dynamic_cast<const Component*>(target);
    r.hostId = component ? component->GetGameObject().InstanceId() : r.targetId;
    r.transform = nullptr;
    r.from = glm::vec3(0.0f);
    r.to = glm::vec3(0.0f);
    r.time = NonNegative(time, "time");
    r.delay = 0.0f;
    r.elapsed = 0.0;
    // A tween made by an action during the step starts on the next frame, wherever
    // its slot lies in the walk.
    r.bornDuringWalk = walking;
    if (walking) bornDuringWalk.push_back(index);
    ++activeCount;
    return TweenHandle(this, index, r.generation);
}

Tweener::Record* Tweener::Find(const TweenHandle& handle) {
    return const_cast<Record*>(std::as_const(*this).Find(handle));
}

const Tweener::Record* Tweener::Find(const TweenHandle& handle) const {
    if (handle.owner != this || handle.index >= records.size()) return nullptr;
    const Record& r = *records[handle.index];
    // After a release the slot's generation has moved from, say, 1 to 2, so a handle holding 1
    // fails here even if the slot is in use again.
    return (r.inUse && r.generation == handle.generation) ? &r : nullptr;
}

void Tweener::Cancel(const TweenHandle& handle) {
    if (Find(handle)) Release(handle.index);
}

bool Tweener::Matches(const Record& record, std::uint64_t id) {
    // The bound test keeps out tweens without a target, whose ids are both 0.
    return record.inUse && record.bound && (record.targetId == id || record.hostId == id);
}

void Tweener::CancelAll(const Object& target) {
    const std::uint64_t id = target.InstanceId();
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        if (Matches(*records[i], id)) Release(i);
    }
}

bool Tweener::IsTweening(const Object& target) const {
    const std::uint64_t id = target.InstanceId();
    return std::any_of(records.begin(), records.end(), [id](const auto& r) { return Matches(*r, id); });
}

void Tweener::Advance(float deltaTime) {
    // This flag also covers the completion actions, whereas `walking` covers only the loop over
    // the records.
    if (advancing) {
        Log::Error("Tweener::Advance called from a tween action; the clock advances once per frame from GameFrame");
        return;
    }
    advancing = true;
    finished.clear();
    walking = true;
    // By index: actions may add records (kept in place by their unique_ptr).
    for (std::uint32_t i = 0; i < records.size(); ++i) Step(i, deltaTime);
    walking = false;

    // Flags and freed slots are settled before the completions run, so those actions can already
    // reuse the slots. Tweens they make need no flag, since the walk is over and their first step
    // comes with the next Advance.
    for (std::uint32_t index : bornDuringWalk) records[index]->bornDuringWalk = false;
    bornDuringWalk.clear();
    for (std::uint32_t index : freedDuringWalk) Recycle(index);
    freedDuringWalk.clear();

    // Completion actions run after the walk, in the order the tweens finished; one
    // may cancel another that finished in the same frame, which then never completes.
    for (std::size_t i = 0; i < finished.size(); ++i) Complete(finished[i]);
    finished.clear();
    advancing = false;
}

void Tweener::Step(std::uint32_t index, double deltaTime) {
    Record& r = *records[index];
    if (!r.inUse || r.bornDuringWalk) return;
    if (r.bound && !r.target) {
        Release(index);
        return;
    }
    // Begin may call a getter that cancels this tween; the saved generation reveals that
    // afterwards.
    const std::uint32_t generation = r.generation;
    r.elapsed += deltaTime;
    // Time past the delay is kept: with a delay of 0.5 and steps of 0.2, the third step starts the
    // tween with 0.1 already active.
    if (r.elapsed + EndTolerance < r.delay) return;
    if (!r.started) {
        r.started = true;
        Begin(r);
        if (!r.inUse || r.generation != generation) return;
    }
    const int legs = r.pingPongCycles > 0 ? 2 * r.pingPongCycles : 1;
    const double active = r.elapsed - r.delay;
    // Two ping-pong cycles of 1 second make 4 legs and end at 4 seconds. A time of 0 ends on its
    // first step.
    const bool done = active + EndTolerance >= static_cast<double>(r.time) * legs;
    Apply(r, Progress(r, active, done));
    // Complete() skips it if the per-value action cancelled this very tween.
    if (done) finished.push_back({index, generation});
}

float Tweener::Progress(const Record& record, double active, bool done) {
    const int legs = record.pingPongCycles > 0 ? 2 * record.pingPongCycles : 1;
    // The end is set exactly rather than computed, so it lands on the target (or,
    // after a ping-pong, back on the start) without rounding.
    if (done || record.time <= 0.0f) return EaseValue(record.ease, legs % 2 == 1 ? 1.0f : 0.0f);
    const double legLength = record.time;
    // With a time of 2 and one cycle, 3.5 active seconds fall in leg 1 with u = 0.75; odd legs run
    // backwards, so the curve is taken at 0.25.
    const int leg = std::min(static_cast<int>(std::floor(active / legLength)), legs - 1);
    const float u = static_cast<float>((active - leg * legLength) / legLength);
    return EaseValue(record.ease, leg % 2 == 0 ? u : 1.0f - u);
}

void Tweener::Begin(Record& r) {
    switch (r.channel) {
    case Channel::LocalAxis: r.from.x = r.transform->LocalPosition()[r.axis]; break;
    case Channel::Scale: r.from = r.transform->LocalScale(); break;
    // Value tweens are absent from the reads here because their start was stored at creation.
    case Channel::Property: r.from.x = r.getter ? r.getter() : 0.0f; break;
    case Channel::Fade: {
        r.fades.clear();
        auto* object = dynamic_cast<GameObject*>(r.target.Get());
        if (object) GatherFades(r, *object, r.fadeScope == FadeScope::WithChildren);
        break;
    }
    case Channel::Value:
    case Channel::Delay: break;
    }
}

void Tweener::GatherFades(Record& r, GameObject& object, bool withChildren) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<IFadeable*>(component.get())) {
            // The Ref tells later steps whether the component still exists; the interface pointer
            // beside it cannot.
            r.fades.push_back({Ref<Object>(component.get()), graphic, graphic->Opacity()});
        }
    }
    if (!withChildren) return;
    for (Transform* child : object.GetTransform().Children()) GatherFades(r, child->GetGameObject(), true);
}

void Tweener::Apply(Record& r, float p) {
    switch (r.channel) {
    case Channel::LocalAxis: {
        // The position is read afresh on every step and only one axis replaced, so an x and a y
        // tween can run on the same transform together.
        glm::vec3 position = r.transform->LocalPosition();
        position[r.axis] = Mix(r.from.x, r.to.x, p);
        r.transform->SetLocalPosition(position);
        break;
    }
    case Channel::Scale: r.transform->SetLocalScale(Mix(r.from, r.to, p)); break;
    case Channel::Fade:
        for (const FadeTarget& fade : r.fades) {
            if (fade.owner) fade.graphic->SetOpacity(Mix(fade.from, r.to.x, p));
        }
        break;
    case Channel::Value:
    case Channel::Property:
        // The setter may cancel its own tween: Recycle waits for the end of the walk, so the
        // function is not destroyed while it runs.
        if (r.setter) r.setter(Mix(r.from.x, r.to.x, p));
        break;
    case Channel::Delay: break;
    }
}

void Tweener::Complete(const Finished& f) {
    Record& r = *records[f.index];
    // Catches a tween cancelled since it was listed, by its own setter or by an earlier completion
    // action, even if its slot now holds a new tween.
    if (!r.inUse || r.generation != f.generation) return;
    // Moved out first: the action may reuse this very slot for a new tween.
    std::function<void()> action = std::move(r.onComplete);
    // Released before the action runs, so inside it the handle is already inactive and IsTweening
    // no longer counts this tween.
    Release(f.index);
    if (action) action();
}

void Tweener::Release(std::uint32_t index) {
    Record& r = *records[index];
    r.inUse = false;
    // On wrap-around 0 is skipped, as it is the generation of a default handle.
    if (++r.generation == 0) r.generation = 1;
    --activeCount;
    // During the walk one of this record's actions may be the caller, so its storage
    // stays untouched until the walk is over.
    if (walking) {
        freedDuringWalk.push_back(index);
    } else {
        Recycle(index);
    }
}

void Tweener::Recycle(std::uint32_t index) {
    Record& r = *records[index];
    // Dropping the functions frees what they captured now instead of when the slot is next used.
    // Clearing the fades keeps the vector's capacity for the next fade.
    r.getter = nullptr;
    r.setter = nullptr;
    r.onComplete = nullptr;
    r.fades.clear();
    r.target.Reset();
    r.transform = nullptr;
    freeSlots.push_back(index);
}
