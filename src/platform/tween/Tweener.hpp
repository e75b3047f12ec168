#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenHandle.hpp"

class IFadeable;

// Which graphics a fade changes: the object's own IFadeable components, or those of
// the object and of every descendant.
enum class FadeScope { Self, WithChildren };

// The scene's tweens and delayed calls: scene.Service<Tweener>().
//
// Every tween is bound to a target object: it stops quietly (no completion action)
// once that object is destroyed, and CancelAll/IsTweening find it through the target
// or, when the target is a component, through the component's game object. Start
// values ("from") of the move, scale, fade and property tweens are read when the
// tween starts, that is on the first step after its delay. Tweens keep running on
// inactive objects; only destruction (or a cancel) stops them.
//
// Time: Advance is called once per game frame with the frame's delta time, after the
// component updates. The game's own pause does not reach it, so tweens and delayed
// calls keep running while the game logic stands still.
//
// Actions (per-value setters, completion actions) may start, cancel and query tweens
// freely: completions are gathered during the step and run after it, and slots freed
// during the step are reused only after it.
//
// Records are pooled: steady-state frames allocate nothing. Actions are stored once
// at creation.
class Tweener : public SceneService {
public:
    explicit Tweener(Scene& scene);
    ~Tweener() override;

    TweenHandle MoveLocalX(Transform& transform, float to, float time);
    TweenHandle MoveLocalX(GameObject& object, float to, float time) { return MoveLocalX(object.GetTransform(), to, time); }
    TweenHandle MoveLocalY(Transform& transform, float to, float time);
    TweenHandle MoveLocalY(GameObject& object, float to, float time) { return MoveLocalY(object.GetTransform(), to, time); }
    TweenHandle Scale(Transform& transform, const glm::vec3& to, float time);
    TweenHandle Scale(GameObject& object, const glm::vec3& to, float time) { return Scale(object.GetTransform(), to, time); }
    // Fades the IFadeable components of the object (and of its subtree with
    // FadeScope::WithChildren) to `to`, each from its own opacity. With no graphic
    // found it still runs its time and completes.
    TweenHandle Fade(GameObject& object, float to, float time, FadeScope scope);

    // Runs a number from `from` to `to`, handing each new value to onValue (also the
    // exact `to` on the last step). A null target makes an unbound tween, which only
    // Cancel(handle) stops.
    TweenHandle Value(Object* target, float from, float to, float time, std::function<void(float)> onValue);
    // Like Value, but the start value is read from getter when the tween starts; the
    // seam for properties of other modules (a UI rectangle's anchored y, say).
    TweenHandle Property(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                         float time);

    // Runs action once after `seconds`. The bound form stops quietly if the target is
    // destroyed first, which is what a component scheduling its own step wants.
    TweenHandle DelayedCall(float seconds, std::function<void()> action);
    TweenHandle DelayedCall(Object* target, float seconds, std::function<void()> action);

    // Stops the tween without its completion action; a stale handle is ignored.
    void Cancel(const TweenHandle& handle);
    // Stops, without completion actions, every tween and delayed call bound to the
    // target (or, for a game object, to one of its components).
    void CancelAll(const Object& target);
    // True while a tween or delayed call bound to the target (as for CancelAll) is
    // pending or running.
    bool IsTweening(const Object& target) const;
    // Tweens and delayed calls pending or running.
    std::size_t ActiveCount() const { return activeCount; }

    // One step of the clock (GameFrame calls it with Time::DeltaTime()).
    void Advance(float deltaTime);

private:
    friend class TweenHandle;

    enum class Channel : std::uint8_t { LocalAxis, Scale, Fade, Value, Property, Delay };

    struct FadeTarget {
        Ref<Object> owner;
        IFadeable* graphic = nullptr;
        float from = 0.0f;
    };

    struct Record {
        std::uint32_t generation = 1;
        bool inUse = false;
        bool started = false;
        bool bornDuringWalk = false;
        bool bound = false;
        Channel channel = Channel::Delay;
        Ease ease = Ease::Linear;
        FadeScope fadeScope = FadeScope::Self;
        // The local position's axis a LocalAxis tween moves: 0 for x, 1 for y.
        std::uint8_t axis = 0;
        int pingPongCycles = 0;
        Ref<Object> target;
        std::uint64_t targetId = 0;
        std::uint64_t hostId = 0;
        Transform* transform = nullptr;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float time = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<FadeTarget> fades;
    };

    struct Finished {
        std::uint32_t index;
        std::uint32_t generation;
    };

    TweenHandle Create(Channel channel, Object* target, float time);
    TweenHandle MoveLocal(Transform& transform, std::uint8_t axis, float to, float time);
    Record* Find(const TweenHandle& handle);
    const Record* Find(const TweenHandle& handle) const;
    void Step(std::uint32_t index, double deltaTime);
    void Begin(Record& record);
    void Apply(Record& record, float progress);
    void GatherFades(Record& record, GameObject& object, bool withChildren);
    static float Progress(const Record& record, double active, bool done);
    static bool Matches(const Record& record, std::uint64_t id);
    void Complete(const Finished& finished);
    void Release(std::uint32_t index);
    void Recycle(std::uint32_t index);

    // unique_ptr keeps a record in place while the list grows, so an action running
    // from a record survives new tweens being made.
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> freedDuringWalk;
    std::vector<std::uint32_t> bornDuringWalk;
    std::vector<Finished> finished;
    std::size_t activeCount = 0;
    bool walking = false;
    bool advancing = false;
};
