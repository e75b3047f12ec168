#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"

class Sprite;
class SpriteRenderer;

// A sequence of sprites shown at a frame rate, looping or holding the last frame.
struct AnimationClip {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameRate = 12.0f;
    bool loop = true;
};

// Plays clips on the SpriteRenderer of its object. Which clip plays follows integer
// parameters (SetInteger("State", 2)) through a rule table: the first rule whose
// conditions all hold picks its clip; with none holding, the default clip (the first
// added) plays. A change of clip starts the new one from its first frame; setting a
// parameter to the value it has changes nothing. Advances on Time::DeltaTime in Update.
class SpriteAnimator : public Component {
public:
    struct Condition {
        std::string parameter;
        int value = 0;
    };

    // Returns the clip's index. Names are unique; a second clip of the same name replaces
    // the first.
    int AddClip(AnimationClip clip);
    // Rules are tried in the order they were added. An unknown clip name is logged and ignored.
    void AddRule(std::vector<Condition> conditions, const std::string& clipName);

    void SetInteger(const std::string& parameter, int value);
    // 0 for a parameter never set.
    int GetInteger(const std::string& parameter) const;

    // Speed multiplier (0 pauses).
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    const AnimationClip* CurrentClip() const;
    int CurrentFrame() const { return frame; }
    // A non-looping clip that has shown its last frame for its full time.
    bool IsFinished() const;

    void Awake() override;
    void Update() override;

private:
    struct Rule {
        std::vector<Condition> conditions;
        int clip;
    };
    int FindClip(const std::string& name) const;
    int SelectClip() const;
    // Re-selects the clip after a parameter change and shows the current frame.
    void Refresh();
    void ShowFrame();

    std::vector<AnimationClip> clips;
    std::vector<Rule> rules;
    std::vector<std::pair<std::string, int>> parameters;
    SpriteRenderer* renderer = nullptr;
    int current = -1;
    int frame = 0;
    float clipTime = 0.0f;
    float speed = 1.0f;
};
