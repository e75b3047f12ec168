#pragma once

#include <cstdint>
#include <string>

// One loaded video, as the presenter shows it.
struct RewardedVideo {
    std::uint64_t id = 0;
    // The mediated network that filled it.
    std::string network;
    // Which of the network's clips it is (0..ClipCount-1).
    int clip = 0;
    static constexpr int ClipCount = 3;
    // False when the viewer declined consent: the video was chosen without any profile.
    bool personalised = false;
    double length = 0.0;
    double closableAfter = 0.0;
    double rewardAmount = 0.0;
    std::string rewardName;
};
