#pragma once

// Drawing order of the world, back to front.
struct SortingLayers {
    static constexpr int Backdrop = 0;
    static constexpr int Walls = 10;
    static constexpr int Items = 20;
    static constexpr int Heroine = 30;
    static constexpr int Effects = 40;
};
