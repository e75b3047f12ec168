#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "platform/render/Color.hpp"

// A value over a particle's life (t from 0 at birth to 1 at death), given by up to
// MaxKeys keys and linear between them; before the first key it holds the first value,
// after the last the last. The keys live inline, so a curve never allocates.
template <class T>
class ParticleCurve {
public:
    static constexpr std::size_t MaxKeys = 4;
    struct Key {
        float t;
        T value;
    };

    ParticleCurve() : ParticleCurve(T{}) {}
    // A constant.
    ParticleCurve(T value) { keys[0] = {0.0f, value}; }
    // Keys in increasing t; those past MaxKeys are ignored.
    ParticleCurve(std::initializer_list<Key> list) {
        count = 0;
        for (const Key& key : list) {
            if (count == MaxKeys) break;
            keys[count++] = key;
        }
        if (count == 0) count = 1;
    }

    T Evaluate(float t) const {
        if (t <= keys[0].t || count == 1) return keys[0].value;
        for (std::size_t i = 1; i < count; ++i) {
            if (t > keys[i].t) continue;
            const float span = keys[i].t - keys[i - 1].t;
            const float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
            return Mix(keys[i - 1].value, keys[i].value, f);
        }
        return keys[count - 1].value;
    }

private:
    static float Mix(float a, float b, float f) { return a + (b - a) * f; }
    static Color Mix(const Color& a, const Color& b, float f) {
        return {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f), Mix(a.a, b.a, f)};
    }

    std::array<Key, MaxKeys> keys{};
    std::size_t count = 1;
};
