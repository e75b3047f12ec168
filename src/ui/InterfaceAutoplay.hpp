#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

// Plays the interface as a player would when the bot plays (--autoplay): a moment after
// a screen or popup has come up, it presses the button that goes on playing (play, the
// tutorial pages, resume, next level, replay, watch the video, and the video's close
// once its reward is earned) with the same click a script uses, so it obeys the screen lock and the tutorial's page delay too.
// On the consent question it declines personalised ads and goes on, so a bot run on a
// fresh installation reaches the game.
class InterfaceAutoplay : public Component {
public:
    static constexpr float ReactionTime = 0.5f;

    // The button the bot presses on a screen or popup, by class name; empty for none
    // (the game screen, where the steering bot plays). Where a front shows one of several
    // panels (the consent question, then its answer), `choice` walks the candidates.
    static std::string_view ButtonFor(std::string_view screenOrPopup, int choice = 0);

    void Update() override;

private:
    const Component* Front() const;

    const Component* front = nullptr;
    float waited = 0.0f;
};
