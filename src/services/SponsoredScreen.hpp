#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/ads/RewardedVideoPresenter.hpp"

class Button;
class GameObject;
class Image;
class SponsoredClip;
class Text;

// The full-screen "sponsored" screen on which our ad network's videos play: the clip,
// a bar and a countdown to the reward, a close button that appears once the video may
// be closed early, and a "reward earned" state at the end, closed by the player. The
// back key is its own while a video plays: it closes the video when the close button
// would. It is the network's presenter while it is enabled. It runs on the game's frame time, so a
// seeded headless run shows the same frames every time.
class SponsoredScreen : public Component, public RewardedVideoPresenter {
public:
    enum class State { Idle, Playing, Rewarded };

    // Scene data: the layer shown while a video plays (hidden otherwise), and its parts.
    GameObject* Content = nullptr;
    SponsoredClip* Clip = nullptr;
    Button* ClipButton = nullptr;
    Button* CloseButton = nullptr;
    // Counts down to the moment the close button appears.
    Text* CloseHint = nullptr;
    Text* SourceText = nullptr;
    Text* CountdownText = nullptr;
    Image* ProgressFill = nullptr;
    GameObject* RewardPanel = nullptr;

    void Present(const RewardedVideo& video, RewardedVideoPlayback playback) override;

    void OnCloseClicked();
    void OnClipClicked();

    State CurrentState() const { return state; }
    double Elapsed() const { return elapsed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Closable() const;
    void ShowProgress();
    void Reward();
    void Finish(bool watchedToEnd);

    State state = State::Idle;
    RewardedVideo video;
    RewardedVideoPlayback playback;
    // Summed in double: the frames' float steps would drift by a frame over a video.
    double elapsed = 0.0;
    // The whole seconds the texts show now (-1: none yet).
    int shownRewardIn = -1;
    int shownCloseIn = -1;
};
