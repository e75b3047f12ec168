#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/LevelBackType.hpp"
#include "platform/core/Component.hpp"

class ObjectsPool;
class Sprite;
class TunnelWallPart;

// Builds the two walls and the backdrop from pooled pieces just below the view as the
// heroine falls, scrolls the backdrop with parallax, and gives wall pieces far above
// the view back to their pools. Driven by the game manager: Init and one
// BuildTunnelNext at set-up, then BuildTunnelNext and MoveTunnelBack every frame.
class TunnelGenerator : public Component {
public:
    static constexpr const char* BackPoolName = "TunnelBackParts";

    ::ObjectsPool* ObjectsPool = nullptr;
    // Pool names of the wall shapes; every theme's wall list is parallel to it.
    std::vector<std::string> TunnelWallIds;
    Transform* LeftWall = nullptr;
    Transform* RightWall = nullptr;
    Transform* Back = nullptr;
    // A theme's pictures: its backdrops, and its walls parallel to TunnelWallIds.
    struct ThemeArt {
        std::vector<const Sprite*> backs;
        std::vector<const Sprite*> walls;
    };
    static constexpr std::size_t ThemeCount = 5;
    // By theme, in LevelBackType's order from Ice to DryHills.
    std::array<ThemeArt, ThemeCount> Themes;

    // Reserves the scratch list, so steady play does not allocate.
    void Awake() override { tempItemsToDelete.reserve(32); }
    // Lays the tunnel out from the screen width for a new level shown in this theme.
    void Init(LevelBackType theme);
    void BuildTunnelNext();
    void MoveTunnelBack(float mirelDeltaY);
    void ClearResources();

    float TunnelWidth() const { return tunnelWidth; }
    float TunnelFullWidth() const { return tunnelFullWidth; }
    float TunnelLeftX() const { return tunnelLeftX; }
    float TunnelRightX() const { return tunnelRightX; }
    float TunnelY() const { return tunnelLeftY; }
    // Build cursors of the right wall and of the backdrop (world), for reports and tests.
    float TunnelRightY() const { return tunnelRightY; }
    float TunnelBackY() const { return tunnelBackY; }

    // Everything about the scene wiring that would break a level later (a missing pool,
    // an empty or too short sprite list, a missing container), one line each; empty
    // when the generator can run. The scene builder refuses a configuration with any.
    std::vector<std::string> ConfigurationProblems() const;

    // The pictures of a theme; Ice's for NoBack and any unknown value.
    const ThemeArt& ThemeOf(LevelBackType theme) const;
    ThemeArt& ThemeOf(LevelBackType theme);

private:
    float BuildTunnelWall(float tunnelX, bool rightSide, float lastY, float cameraBottomY, Transform* container);
    float BuildTunnelBack(float lastY, float cameraBottomY);
    TunnelWallPart* GetRandomWall();
    void DeleteOldItems();
    void UtilizeItem(TunnelWallPart& item);
    void ReturnAllChildren(Transform* container);
    void CollectOldPieces(const Transform* container, float limit);
    // Gives the idle pooled pieces the level's theme, so what is rasterised ahead of the
    // level (every picture a pooled copy may show) is this theme's, not the last one's.
    void ShowThemeOnIdlePieces();

    float tunnelWidth = 0.0f;
    float tunnelFullWidth = 0.0f;
    float tunnelLeftX = 0.0f;
    float tunnelRightX = 0.0f;
    float tunnelLeftY = 0.0f;
    float tunnelRightY = 0.0f;
    float tunnelBackY = 0.0f;
    float tunnelLastPartY = 0.0f;
    const ThemeArt* currentTheme = nullptr;
    float tunnelGenerationTrigger = 0.0f;
    std::vector<TunnelWallPart*> tempItemsToDelete;
};
