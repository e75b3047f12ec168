#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Base of everything that lives in a scene (game objects and components).
// Each object owns a shared liveness flag; Ref<T> keeps a copy of that flag, so a
// reference to an object that has been destroyed reads as none instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process, never reused; 0 is never an id.
    std::uint64_t InstanceId() const { return instanceId; }

    // False from the moment the object is destroyed (end of frame of Destroy).
    bool IsAlive() const { return *alive; }

    const std::shared_ptr<const bool>& LivenessToken() const { return aliveView; }

protected:
    // Called by the owner when the object is torn down, before the destructor runs,
    // so that handlers running during teardown already see it as gone.
    void MarkDead() { *alive = false; }

private:
    std::uint64_t instanceId;
    std::shared_ptr<bool> alive;
    std::shared_ptr<const bool> aliveView;
};

// A non-owning reference that knows when its target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Get()), token(other.Get() ? other.Get()->LivenessToken() : nullptr) {}

    void Reset(T* target = nullptr) {
        ptr = target;
        token = target ? target->LivenessToken() : nullptr;
    }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return (ptr && token && *token) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::shared_ptr<const bool> token;
};
