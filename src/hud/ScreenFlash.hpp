#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

class Image;

// A full-screen colour that flashes up when the heroine is hit and fades away. Its
// object is hidden while idle. A new flash restarts a running one.
class ScreenFlash : public Component {
public:
    // Scene data.
    ::Image* Image = nullptr;
    Color StateFlashColor = Color::White();
    float DisaappearFlashTime = 0.5f;

    void ShowFlash() { ShowFlash(StateFlashColor); }
    void ShowFlash(Color flashColor);
};
