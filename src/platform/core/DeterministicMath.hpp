#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Trigonometry that gives the same bits on every target, for everything the simulation
// computes. The C libraries of the native build and the web build round float sin, cos
// and hypot differently in the last bit, and a seeded run must replay exactly on both;
// these use only + - * / and sqrt, which IEEE 754 fixes to the bit, in double precision,
// and round once to float at the end (within one unit in the last place of the exact
// value). Drawing-only code may keep the library's functions.
class DeterministicMath {
public:
    static float Sin(float radians);
    static float Cos(float radians);
    // sqrt(x² + y²) without overflow for any finite float.
    static float Hypot(float x, float y);
    // The rotation by `radians` about the unit vector `axis` (as glm::angleAxis).
    static glm::quat AngleAxis(float radians, const glm::vec3& axis);

private:
    struct Reduced {
        double r;          // the angle minus k quarter turns, in [-pi/4, pi/4]
        long long quarter;  // k modulo 4, from 0 to 3
    };
    static Reduced Reduce(double radians);
    static double SinKernel(double r);
    static double CosKernel(double r);
};
