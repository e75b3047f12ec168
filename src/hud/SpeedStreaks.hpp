#pragma once

#include "platform/core/Component.hpp"

// Speed streaks rushing up past her while its object is shown (the teapot's fast fall):
// a stream of the particle effects' streaks from just below its object, which follows her.
class SpeedStreaks : public Component {
public:
    // Streaks born a second.
    float Rate = 40.0f;
    // How far below the object's centre they are born, in world units.
    float Below = 1.5f;

    void Update() override;
    void OnDisable() override;

private:
    bool streaming = false;
};
