#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class GameObject;
class Image;

// The "video" of a sponsored screen: a short looping animation of our own art, one of
// RewardedVideo::ClipCount clips, each a group of pictures that move by simple rules.
// Pure function of the time given, so a frame of the clip is the same in every run.
class SponsoredClip : public Component {
public:
    // How one picture moves, in the stage's units (its centre is the origin, y up).
    struct Motion {
        glm::vec2 base{0.0f};
        // Swings round an ellipse of these half-axes (one of them 0: along a line).
        glm::vec2 swing{0.0f};
        // Radians a second of the swing, the pulse and the wobble.
        float speed = 1.0f;
        float phase = 0.0f;
        // Degrees a second of steady turning, and degrees of back-and-forth wobble.
        float spin = 0.0f;
        float wobble = 0.0f;
        // Scale 1 +- pulse.
        float pulse = 0.0f;
        // Units a second it falls (negative: rises), wrapping round the stage's height.
        float fall = 0.0f;
        // Height of hops (|sin| bounces).
        float hop = 0.0f;
        // Turns about its vertical axis a second (a card flipping over).
        float flip = 0.0f;
    };

    struct Actor {
        Image* image = nullptr;
        Motion motion;
    };

    static constexpr float StageSize = 900.0f;

    // The clip's pictures; the group object is shown only while its clip plays.
    std::array<GameObject*, 3> Groups{};
    std::array<std::vector<Actor>, 3> Actors;

    // Shows clip `clip` (out of range: the first) at time 0.
    void Play(int clip);
    // Poses the playing clip at `seconds` since it started.
    void SetTime(float seconds);
    int Playing() const { return playing; }

    static glm::vec2 PositionAt(const Motion& motion, float seconds);

private:
    int playing = 0;
};
