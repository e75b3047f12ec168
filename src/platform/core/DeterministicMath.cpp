#include "platform/core/DeterministicMath.hpp"

#include <cmath>
#include <limits>

namespace {
// pi/2 split in two so that k * HalfPiHigh is exact for the k of any angle the game
// meets (|k| < 2^20): HalfPiHigh has its low 33 bits zero.
constexpr double HalfPiHigh = 1.57079632673412561417e+00;
constexpr double HalfPiLow = 6.07710050650619224932e-11;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
} // namespace

DeterministicMath::Reduced DeterministicMath::Reduce(double radians) {
    const double k = std::nearbyint(radians * TwoOverPi);
    const double r = (radians - k * HalfPiHigh) - k * HalfPiLow;
    const long long quarter = static_cast<long long>(std::fmod(k, 4.0));
    return {r, quarter < 0 ? quarter + 4 : quarter};
}

// Taylor series to r^13 and r^14: on [-pi/4, pi/4] the first term left out is below
// 2e-14 of the result, far under a float's resolution.
double DeterministicMath::SinKernel(double r) {
    const double z = r * r;
    return r * (1.0 + z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 +
                z * (-1.0 / 39916800 + z * (1.0 / 6227020800.0)))))));
}

double DeterministicMath::CosKernel(double r) {
    const double z = r * r;
    return 1.0 + z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 +
                 z * (-1.0 / 3628800 + z * (1.0 / 479001600 + z * (-1.0 / 87178291200.0)))))));
}

float DeterministicMath::Sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    // Keeps the sign of a zero, which the reduction would lose.
    if (radians == 0.0f) return radians;
    const Reduced a = Reduce(radians);
    switch (a.quarter) {
    case 0: return static_cast<float>(SinKernel(a.r));
    case 1: return static_cast<float>(CosKernel(a.r));
    case 2: return static_cast<float>(-SinKernel(a.r));
    default: return static_cast<float>(-CosKernel(a.r));
    }
}

float DeterministicMath::Cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    const Reduced a = Reduce(radians);
    switch (a.quarter) {
    case 0: return static_cast<float>(CosKernel(a.r));
    case 1: return static_cast<float>(-SinKernel(a.r));
    case 2: return static_cast<float>(-CosKernel(a.r));
    default: return static_cast<float>(SinKernel(a.r));
    }
}

float DeterministicMath::Hypot(float x, float y) {
    // Squares of floats are exact in double and cannot overflow it.
    const double dx = x;
    const double dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

glm::quat DeterministicMath::AngleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const float s = Sin(half);
    return {Cos(half), axis.x * s, axis.y * s, axis.z * s};
}
