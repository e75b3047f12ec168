#pragma once

#include "platform/core/Component.hpp"

class Image;
class Text;

// The consent scene: a notice about personalised advertising with agree and decline;
// the answer is stored and the matching panel shown, and closing leads on to the game.
// Closing before answering stores nothing, so the question comes again next time.
class GDPR : public Component {
public:
    static constexpr const char* SceneName = "GDPR";

    // Scene data: the question's panel, the two answer panels, the notice's label.
    Image* mainPanel = nullptr;
    Image* yesPanel = nullptr;
    Image* noPanel = nullptr;
    Text* mainText = nullptr;

    // The notice, in the player's language, headed by the app's name.
    static std::string NoticeText();

    void onYesClick();
    void onNoClick();
    // Opens the ad network's privacy page in the system browser.
    void onPLClick();
    void onCloseClick();

    void Awake() override;

private:
    void ShowAnswer(Image* panel);
};
