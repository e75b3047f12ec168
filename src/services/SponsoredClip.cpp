/*
 * Poses a clip's pictures from the time alone. Play picks the group and poses it at time 0;
 * SetTime then works out each picture's position, scale and turn afresh from its Motion. No pose
 * builds on the one before, so times can be skipped or repeated.
 */
#include "services/SponsoredClip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// Pictures that wrap round the stage fade out near its top and bottom instead of popping.
float EdgeFade(float y) {
    // Half is 450, so a picture at y = 390 has 60 units left and an alpha of 0.5; up to 330 from
    // the centre it is opaque.
    const float half = SponsoredClip::StageSize * 0.5f;
    const float margin = 120.0f;
    return std::clamp((half - std::abs(y)) / margin, 0.0f, 1.0f);
}

} // namespace

void SponsoredClip::Play(int clip) {
    playing = (clip >= 0 && clip < static_cast<int>(Groups.size())) ? clip : 0;
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        if (Groups[i]) Groups[i]->SetActive(static_cast<int>(i) == playing);
    }
    SetTime(0.0f);
}

glm::vec2 SponsoredClip::PositionAt(const Motion& motion, float seconds) {
    const float angle = motion.speed * seconds + motion.phase;
    glm::vec2 at = motion.base + motion.swing * glm::vec2(std::sin(angle), std::cos(angle));
    at.y += motion.hop * std::abs(std::sin(angle));
    // For a falling picture this replaces the y worked out above, so its swing and hop move it
    // only sideways or not at all.
    if (motion.fall != 0.0f) {
        // Wraps within the stage's height, entering at the top (or the bottom when rising).
        const float height = StageSize;
        // fmod keeps the sign of its first argument, hence the added height below. From base y 0,
        // falling 100 a second for 5 seconds gives 450 - 500 = -50, then 850, and so y = 400, near
        // the top.
        const float travelled = std::fmod(motion.base.y + height * 0.5f - motion.fall * seconds, height);
        at.y = (travelled < 0.0f ? travelled + height : travelled) - height * 0.5f;
    }
    return at;
}

void SponsoredClip::SetTime(float seconds) {
    for (const Actor& actor : Actors[static_cast<std::size_t>(playing)]) {
        const Motion& m = actor.motion;
        const glm::vec2 at = PositionAt(m, seconds);
        RectTransform& rect = *actor.image->GetRectTransform();
        rect.SetAnchoredPosition(at);
        const float angle = m.speed * seconds + m.phase;
        // The doubled angle gives two pulses for each full swing.
        const float scale = 1.0f + m.pulse * std::sin(2.0f * angle);
        // The factor is 2 pi, from turns to radians. A negative cosine mirrors the picture: flip
        // 0.5 gives -1 after one second.
        const float flip = m.flip != 0.0f ? std::cos(m.flip * 6.2831853f * seconds) : 1.0f;
        Transform& transform = actor.image->GetTransform();
        transform.SetLocalScale({scale * flip, scale, 1.0f});
        transform.SetLocalEulerAngles({0.0f, 0.0f, m.spin * seconds + m.wobble * std::sin(angle)});
        if (m.fall != 0.0f) {
            Color color = actor.image->GetColor();
            color.a = EdgeFade(at.y);
            actor.image->SetColor(color);
        }
    }
}
