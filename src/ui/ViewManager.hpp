#pragma once

#include <type_traits>
#include <vector>

#include "foundation/Singleton.hpp"
#include "platform/core/Rect.hpp"

class BasePopup;
class BaseScreen;
class ContinueGamePopup;
class GameScreen;
class LevelCompletedPopup;
class LevelFailedPopup;
class MainScreen;
class PausePopup;
class QuitGamePopup;
class ScreenGeometry;
class SettingsPopup;
class TutorialScreen;

// The screen manager: exactly one of the scene's screens is current, popups open over
// it in a list (oldest first), and the back key acts on the top popup or, with none
// open, on the current screen. It refers to the screens and popups; the scene owns
// them. It also answers the screen-geometry questions the world is sized from.
class ViewManager : public Singleton<ViewManager> {
public:
    // The registry, set by the scene.
    ::MainScreen* MainScreen = nullptr;
    ::TutorialScreen* TutorialScreen = nullptr;
    ::GameScreen* GameScreen = nullptr;
    ::LevelCompletedPopup* LevelCompletedPopup = nullptr;
    ::LevelFailedPopup* LevelFailedPopup = nullptr;
    ::PausePopup* PausePopup = nullptr;
    ::ContinueGamePopup* ContinueGamePopup = nullptr;
    // Asks before the desktop game quits from the main screen.
    ::QuitGamePopup* QuitGamePopup = nullptr;
    // Reached from the main screen and the pause popup.
    ::SettingsPopup* SettingsPopup = nullptr;

    // The registry entry of a screen type; nullptr for any other type (or without a
    // manager, while the scene is torn down).
    template <class T>
    static T* GetScreen() {
        ViewManager* view = Instance();
        if (!view) return nullptr;
        if constexpr (std::is_same_v<T, ::MainScreen>) return view->MainScreen;
        else if constexpr (std::is_same_v<T, ::TutorialScreen>) return view->TutorialScreen;
        else if constexpr (std::is_same_v<T, ::GameScreen>) return view->GameScreen;
        else return nullptr;
    }
    template <class T>
    static T* GetPopup() {
        ViewManager* view = Instance();
        if (!view) return nullptr;
        if constexpr (std::is_same_v<T, ::LevelCompletedPopup>) return view->LevelCompletedPopup;
        else if constexpr (std::is_same_v<T, ::LevelFailedPopup>) return view->LevelFailedPopup;
        else if constexpr (std::is_same_v<T, ::PausePopup>) return view->PausePopup;
        else if constexpr (std::is_same_v<T, ::ContinueGamePopup>) return view->ContinueGamePopup;
        else if constexpr (std::is_same_v<T, ::QuitGamePopup>) return view->QuitGamePopup;
        else if constexpr (std::is_same_v<T, ::SettingsPopup>) return view->SettingsPopup;
        else return nullptr;
    }

    BaseScreen* CurrentScreen() const { return currentScreen; }
    BaseScreen* PreviousScreen() const { return previousScreen; }
    const std::vector<BasePopup*>& CurrentPopups() const { return currentPopups; }
    bool IsAllPopupsClosed() const { return currentPopups.empty(); }

    // Hides the current screen, then shows the new one; switching to the current
    // screen does nothing. Open popups stay open.
    void SwitchScreen(BaseScreen* newScreen);
    // Opens a popup (animated unless immediate) and puts it on top; one already open
    // is left as it is.
    void ShowPopup(BasePopup* newPopup, bool immediate);
    // Takes the popup off the list at once and closes it (animated unless immediate);
    // a popup not in the list is closed all the same.
    void HidePopup(BasePopup* popup, bool immediate);
    // Closes every open popup without animation and empties the list.
    void CloseAllPopups();
    // The back action: the top popup's, else the current screen's.
    void PerformBack();

    // Runs the back action when the back key (Escape) or a gamepad's east button went
    // down this frame. The screen lock does not hold it back.
    void Update() override;

    // The screen geometry the world is sized from, answered by the scene's
    // ScreenGeometry (see there).
    float ScreenRatio();
    float RatioCorrection();
    Rect ScreenRect();
    Rect CameraRect();

private:
    ScreenGeometry& Geometry() const;

    BaseScreen* currentScreen = nullptr;
    BaseScreen* previousScreen = nullptr;
    std::vector<BasePopup*> currentPopups;
};
