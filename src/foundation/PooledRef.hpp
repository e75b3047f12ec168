#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/PoolObject.hpp"
#include "platform/core/GameObject.hpp"

// A reference to a pooled copy, or to one of its components, that reads as none once the
// copy has gone back to its pool, and stays none after the pool hands the copy out
// again: it is the same object then, so a plain pointer or Ref would reach the new item.
// A target that is not pooled reads as a Ref does: none once destroyed.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ref.Reset(target);
        PoolObject* copy = target ? CopyOf(*target) : nullptr;
        marker.Reset(copy);
        pooled = copy != nullptr;
        generation = copy ? copy->Generation() : 0;
    }

    // The target, or nullptr once it has been destroyed or given back to its pool.
    T* Get() const {
        T* target = ref.Get();
        if (!target || !pooled) return target;
        const PoolObject* copy = marker.Get();
        return copy && copy->Generation() == generation ? target : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    static PoolObject* CopyOf(T& target) {
        if constexpr (std::is_base_of_v<PoolObject, T>) {
            return &target;
        } else if constexpr (std::is_base_of_v<GameObject, T>) {
            return target.template GetComponent<PoolObject>();
        } else {
            return target.GetGameObject().template GetComponent<PoolObject>();
        }
    }

    Ref<T> ref;
    Ref<PoolObject> marker;
    std::uint32_t generation = 0;
    bool pooled = false;
};
