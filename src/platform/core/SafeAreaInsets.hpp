#pragma once

// How far a device's notch, camera cut-out or rounded corners reach into the window
// from each edge, in output pixels. All zero on a plain window.
struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};
