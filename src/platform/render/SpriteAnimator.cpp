/*
 * Picks an animation clip from integer parameters and plays its frames on a SpriteRenderer.
 * Changes to clips, rules or parameters end in Refresh, which selects again and restarts playback
 * only when another clip index comes out. Update advances the time, and ShowFrame passes the
 * current frame to the renderer. Rules hold clip indices, so a clip has to be added before a rule
 * names it.
 */
#include "platform/render/SpriteAnimator.hpp"

#include "platform/render/SpriteLibrary.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

int SpriteAnimator::FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SpriteAnimator::AddClip(AnimationClip clip) {
    // Whatever renderer plays one clip may show any frame of any of its clips.
    std::vector<const Sprite*> shown = clip.frames;
    if (!clips.empty() && !clips.front().frames.empty()) shown.push_back(clips.front().frames.front());
    SpriteLibrary::Shared().Group(shown);
    if (const int existing = FindClip(clip.name); existing >= 0) {
        // Replacing in place keeps the index, so rules made for the old clip now play the new one.
        clips[static_cast<std::size_t>(existing)] = std::move(clip);
        Refresh();
        return existing;
    }
    clips.push_back(std::move(clip));
    Refresh();
    return static_cast<int>(clips.size()) - 1;
}

void SpriteAnimator::AddRule(std::vector<Condition> conditions, const std::string& clipName) {
    const int clip = FindClip(clipName);
    if (clip < 0) {
        Log::Error("SpriteAnimator on " + GetGameObject().ToString() + ": rule names clip '" + clipName +
                   "', which was not added");
        return;
    }
    rules.push_back({std::move(conditions), clip});
    Refresh();
}

void SpriteAnimator::SetInteger(const std::string& parameter, int value) {
    for (auto& [name, v] : parameters) {
        if (name == parameter) {
            // Setting the same value again changes nothing, so it can be done every frame.
            if (v == value) return;
            v = value;
            Refresh();
            return;
        }
    }
    parameters.emplace_back(parameter, value);
    Refresh();
}

int SpriteAnimator::GetInteger(const std::string& parameter) const {
    for (const auto& [name, v] : parameters) {
        if (name == parameter) return v;
    }
    // A parameter never set reads as 0, so a condition asking for 0 holds from the start.
    return 0;
}

int SpriteAnimator::SelectClip() const {
    // The first rule that holds wins, in the order they were added. One without conditions holds
    // at once and hides those after it.
    for (const Rule& rule : rules) {
        bool holds = true;
        for (const Condition& c : rule.conditions) holds = holds && GetInteger(c.parameter) == c.value;
        if (holds) return rule.clip;
    }
    return clips.empty() ? -1 : 0;
}

void SpriteAnimator::Refresh() {
    const int selected = SelectClip();
    if (selected != current) {
        current = selected;
        frame = 0;
        clipTime = 0.0f;
    }
    ShowFrame();
}

const AnimationClip* SpriteAnimator::CurrentClip() const {
    return current >= 0 ? &clips[static_cast<std::size_t>(current)] : nullptr;
}

bool SpriteAnimator::IsFinished() const {
    const AnimationClip* clip = CurrentClip();
    if (!clip || clip->loop || clip->frames.empty() || clip->frameRate <= 0.0f) return false;
    // Four frames at 8 per second finish at 0.5 seconds, when the last has had its full time.
    return clipTime * clip->frameRate >= static_cast<float>(clip->frames.size());
}

void SpriteAnimator::ShowFrame() {
    const AnimationClip* clip = CurrentClip();
    // There is no renderer before Awake, so clips and rules may be set up earlier; Awake then
    // shows the frame.
    if (!renderer || !clip || clip->frames.empty()) return;
    renderer->SetSprite(clip->frames[static_cast<std::size_t>(frame)]);
}

void SpriteAnimator::Awake() {
    renderer = GetComponent<SpriteRenderer>();
    if (!renderer) Log::Warning("SpriteAnimator on " + GetGameObject().ToString() + " has no SpriteRenderer to drive");
    ShowFrame();
}

void SpriteAnimator::Update() {
    const AnimationClip* clip = CurrentClip();
    if (!clip || clip->frames.empty() || clip->frameRate <= 0.0f) return;
    clipTime += Time::DeltaTime() * speed;
    const int count = static_cast<int>(clip->frames.size());
    // The small addition keeps rounding from holding a frame back: 2.99995 counts as step 3.
    const int step = static_cast<int>(std::floor(clipTime * clip->frameRate + 1e-4f));
    // At step 5 of four frames, a looping clip shows frame 1 and any other stays on frame 3.
    frame = clip->loop ? step % count : std::min(step, count - 1);
    // Taking off whole rounds keeps the time small and its precision steady: at 8 frames per
    // second, 0.625 becomes 0.125, still frame 1. A clip that does not loop keeps counting, which
    // IsFinished relies on.
    if (clip->loop && step >= count) clipTime = std::fmod(clipTime, static_cast<float>(count) / clip->frameRate);
    ShowFrame();
}
