#pragma once

#include <cstdint>

#include "ui/BaseScreen.hpp"

class Button;
class Image;
class Sprite;
class Text;

// Two instruction pictures, shown the first time the player presses play. A touch
// anywhere turns the page; for a second after each page appears touches do nothing,
// so a tap meant for the play button does not skip the first page.
class TutorialScreen : public BaseScreen {
public:
    static constexpr float PageLockTime = 1.0f;

    Button* screenButton = nullptr;
    Image* screenImage = nullptr;
    const Sprite* tutorialSprite1 = nullptr;
    const Sprite* tutorialSprite2 = nullptr;
    // The caption under each picture, localised.
    Text* screenText = nullptr;

    void Show();
    // First page: shows the second. Second page: stores that the tutorial was seen and
    // starts the first level.
    void OnScreenClick();
    void OnBackClicked() override {}

    std::int32_t TutorialState() const { return tutorialState; }

private:
    void ShowPage(std::int32_t page);

    std::int32_t tutorialState = 0;
};
