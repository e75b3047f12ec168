#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the network behaves: its fill, timings and reward. The host fills it from its data
// file and command line and checks the ranges; the network takes the values as given.
struct AdsSdkSettings {
    // Chance, 0..1, that a load attempt finds a video.
    double fillRate = 1.0;
    // Seconds from a load request to its answer.
    double loadDelay = 2.0;
    // Seconds a video plays.
    double videoLength = 15.0;
    // Seconds of a video after which the viewer may close it early.
    double closableAfter = 5.0;
    // Seconds a loaded video stays valid before it expires; 0: it never does.
    double expiry = 0.0;
    double rewardAmount = 1.0;
    std::string rewardName = "continue";
    // The mediated networks a load may be filled from, in order; DisableNetwork removes one.
    std::vector<std::string> networks = {"house"};
    // Decides every load's outcome, so a seed replays the same fills.
    std::uint64_t seed = 1;
    // When set, the network's time moves only through AdsSdk::AdvanceClock (a frame-locked
    // host), and work runs only inside that call: a seeded run is then the same every time.
    bool manualClock = false;
};
