#pragma once

// The kinds of ad the network can serve, as bit flags so one call can name several.
// The network fills only RewardedVideo; the others are accepted and never loaded.
struct AdType {
    static constexpr int Interstitial = 1 << 0;
    static constexpr int Banner = 1 << 2;
    static constexpr int RewardedVideo = 1 << 7;
};
