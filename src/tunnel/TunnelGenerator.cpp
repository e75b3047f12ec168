/*
 * Keeps the tunnel filled with pooled pieces ahead of the falling view. Each build loop hangs a
 * piece at its cursor and lowers the cursor by the piece's height, until it is half a screen below
 * the view. Init has to come first, since it sets the cursors, the widths and the theme that
 * building reads. Wall pieces return to their pools during each BuildTunnelNext, while placed
 * backdrop pieces stay until ClearResources.
 */
#include "tunnel/TunnelGenerator.hpp"

#include <algorithm>
#include <utility>

#include "foundation/GameData.hpp"
#include "foundation/GameEnums.hpp"
#include "foundation/ObjectsPool.hpp"
#include "foundation/Pool.hpp"
#include "foundation/ScreenGeometry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "tunnel/PoolConfiguration.hpp"
#include "tunnel/TunnelBackPart.hpp"
#include "tunnel/TunnelWallPart.hpp"

// Does not touch pieces still in the tunnel. Call ClearResources before it for a new level, so
// that the old pieces are idle in their pools again and get the new theme as well.
void TunnelGenerator::Init(LevelBackType theme) {
    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    const Rect screen = view.ScreenRect();
    tunnelWidth = screen.width * GameData::TunnelWidth * view.RatioCorrection();
    // Half the distance between the walls. With a tunnelWidth of 6 and an offset of 0.5 it is 3.5:
    // the walls stand at -3.5 and 3.5, and the backdrop is 7 wide.
    const float half = GameData::TunnelPartOffset + tunnelWidth / 2.0f;
    tunnelFullWidth = 2.0f * half;
    tunnelLeftX = -half;
    tunnelRightX = half;

    // Building starts half a screen above the top of a view centred on y = 0.
    tunnelLeftY = tunnelRightY = tunnelBackY = tunnelLastPartY = screen.height;
    // Parallax moves this container, so it goes back to 0 for the backdrop's world cursor and its
    // local cursor to start level with each other.
    if (Back) Back->SetLocalPosition(glm::vec3(0.0f));
    tunnelGenerationTrigger = screen.height / 2.0f;

    // Has to be set before the next call, which reads it without a null check. It points into
    // Themes, so later changes to that entry show up in the pieces built.
    currentTheme = &ThemeOf(theme);
    ShowThemeOnIdlePieces();
}

// Finds the idle copies as the children of each pool's container; a pool that is not found, or has
// no container, is skipped.
void TunnelGenerator::ShowThemeOnIdlePieces() {
    if (!ObjectsPool) return;
    const auto idleCopies = [this](const std::string& poolName) -> const std::vector<Transform*>* {
        const Pool* pool = ObjectsPool->FindPool(poolName);
        GameObject* container = pool ? pool->Container() : nullptr;
        return container ? &container->GetTransform().Children() : nullptr;
    };
    for (std::size_t i = 0; i < TunnelWallIds.size() && i < currentTheme->walls.size(); ++i) {
        if (const auto* copies = idleCopies(TunnelWallIds[i])) {
            for (Transform* copy : *copies) {
                if (auto* piece = copy->GetGameObject().GetComponent<TunnelWallPart>()) piece->SetSprite(currentTheme->walls[i]);
            }
        }
    }
    // A backdrop's picture is drawn at random only when the piece is taken, so until then every
    // idle one shows the theme's first.
    if (currentTheme->backs.empty()) return;
    if (const auto* copies = idleCopies(BackPoolName)) {
        for (Transform* copy : *copies) {
            if (auto* piece = copy->GetGameObject().GetComponent<TunnelBackPart>()) piece->SetSprite(currentTheme->backs.front());
        }
    }
}

const TunnelGenerator::ThemeArt& TunnelGenerator::ThemeOf(LevelBackType theme) const {
    // The range is checked on the signed number, because a negative one cast to size_t would
    // become a huge index. Values outside 0 to 4 use entry 0.
    const int index = EnumValue(theme);
    return Themes[index >= 0 && index < static_cast<int>(ThemeCount) ? static_cast<std::size_t>(index) : 0];
}

// Shares the const lookup, so the fallback rule lives in one place. Without as_const this overload
// would call itself without end. Dropping const is allowed because the object is not const here.
TunnelGenerator::ThemeArt& TunnelGenerator::ThemeOf(LevelBackType theme) {
    return const_cast<ThemeArt&>(std::as_const(*this).ThemeOf(theme));
}

void TunnelGenerator::BuildTunnelNext() {
    // Goes first, so that pieces given back now can be taken again in this same call.
    DeleteOldItems();
    const float cameraBottomY = ScreenGeometry::Of(GetGameObject().GetScene()).CameraRect().YMin();
    // The left wall is built first because its new cursor sets how far the right one must reach.
    // The trigger added below cancels the one BuildTunnelWall subtracts: with the camera bottom at
    // -10, a trigger of 5 and the left cursor at -17, the right wall gets min(-10, -12) and builds
    // down to -17 or lower.
    tunnelLeftY = BuildTunnelWall(tunnelLeftX, false, tunnelLeftY, cameraBottomY, LeftWall);
    // Items are placed down to the left wall's cursor, so the right wall reaches at least
    // as far: otherwise a card placed low on the right (or met while she rises on the
    // clock, when nothing is built) travels on where the right wall is not yet.
    tunnelRightY = BuildTunnelWall(tunnelRightX, true, tunnelRightY,
                                   std::min(cameraBottomY, tunnelLeftY + tunnelGenerationTrigger), RightWall);
    tunnelBackY = BuildTunnelBack(tunnelBackY, cameraBottomY);
}

// Returns the new cursor, which the caller must store. With the camera bottom at -10, a trigger of
// 5 and pieces 4 high, a cursor at -12 gets one piece and stops at -16, below the limit of -15.
float TunnelGenerator::BuildTunnelWall(float tunnelX, bool rightSide, float lastY, float cameraBottomY,
                                       Transform* container) {
    const int sideSign = rightSide ? -1 : 1;
    while (lastY > cameraBottomY - tunnelGenerationTrigger) {
        TunnelWallPart* piece = GetRandomWall();
        // The pool (or the configuration check) has said why; try again next frame.
        if (!piece) break;
        piece->GetTransform().SetParent(container, true);
        piece->SetPosition(tunnelX, sideSign, lastY);
        const float height = piece->Size().y;
        // Without height the cursor would never move and the loop would not end.
        if (height <= 0.0f) {
            Log::Error("TunnelGenerator: wall piece '" + piece->Name() +
                       "' has no height (no sprite?); the wall stops here");
            UtilizeItem(*piece);
            break;
        }
        lastY -= height;
    }
    return lastY;
}

TunnelWallPart* TunnelGenerator::GetRandomWall() {
    if (TunnelWallIds.empty() || !ObjectsPool) return nullptr;
    const int i = Random::Range(0, static_cast<int>(TunnelWallIds.size()));
    const auto index = static_cast<std::size_t>(i);
    auto* piece = ObjectsPool->Take<TunnelWallPart>(TunnelWallIds[index], "TunnelGenerator");
    if (!piece) return nullptr;
    // The same index picks the pool and the picture, so shape and art belong together. If the
    // theme's list is too short, the piece keeps the sprite it has.
    if (currentTheme && index < currentTheme->walls.size()) piece->SetSprite(currentTheme->walls[index]);
    return piece;
}

// Moves two cursors in step: lastY, in world units, decides when enough is built, and
// tunnelLastPartY, local to Back, says where the piece hangs. If nothing can be built, lastY comes
// back unchanged and a later call carries on from there.
float TunnelGenerator::BuildTunnelBack(float lastY, float cameraBottomY) {
    if (!ObjectsPool || !currentTheme || currentTheme->backs.empty()) return lastY;
    while (lastY > cameraBottomY - tunnelGenerationTrigger) {
        auto* piece = ObjectsPool->Take<TunnelBackPart>(BackPoolName, "TunnelGenerator");
        if (!piece) break;
        const int j = Random::Range(0, static_cast<int>(currentTheme->backs.size()));
        piece->SetSprite(currentTheme->backs[static_cast<std::size_t>(j)]);
        // The parent is set before the position, because SetPosition writes a local one.
        piece->GetTransform().SetParent(Back, true);
        // Uses the local cursor since Back itself scrolls: once Back has moved up by 3, a piece
        // due at world y -20 belongs at local y -23.
        piece->SetPosition(tunnelLastPartY, tunnelFullWidth);
        // Read only after SetPosition, which sets the scale that Size depends on.
        const float h = piece->Size().y;
        if (h <= 0.0f) {
            Log::Error("TunnelGenerator: backdrop piece has no height (no sprite?); the backdrop stops here");
            ObjectsPool->ReturnObjectToPool(&piece->GetGameObject());
            break;
        }
        tunnelLastPartY -= h;
        lastY -= h;
    }
    return lastY;
}

// Moves the container, and its world cursor by the same amount, so that new pieces still join the
// last one. The local cursor stays, as the pieces keep their places inside Back. With a factor of
// 0.5, a delta of 2 would move both by 1.
void TunnelGenerator::MoveTunnelBack(float mirelDeltaY) {
    const float d = mirelDeltaY * GameData::TunnelBackParallaxSpeed;
    if (Back) Back->Translate({0.0f, d, 0.0f});
    tunnelBackY += d;
}

void TunnelGenerator::DeleteOldItems() {
    // Clearing keeps the reserved capacity, so the list is reused from frame to frame.
    tempItemsToDelete.clear();
    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    // The limit lies a number of screen heights above the view's top: with the top at 0, a screen
    // height of 10 and a factor of 1.5, pieces at y = 15 or higher go back.
    const float limit = view.CameraRect().YMax() + GameData::TunnelItemDeleteTriggerValue * view.ScreenRect().height;
    CollectOldPieces(LeftWall, limit);
    CollectOldPieces(RightWall, limit);
    // Returning re-parents the pieces, so it waits until the walks are over.
    for (TunnelWallPart* piece : tempItemsToDelete) UtilizeItem(*piece);
}

void TunnelGenerator::CollectOldPieces(const Transform* container, float limit) {
    if (!container) return;
    for (Transform* child : container->Children()) {
        // Compares the piece's own position; its height plays no part.
        if (child->Position().y < limit) continue;
        if (auto* piece = child->GetGameObject().GetComponent<TunnelWallPart>()) tempItemsToDelete.push_back(piece);
    }
}

void TunnelGenerator::UtilizeItem(TunnelWallPart& item) {
    if (ObjectsPool) ObjectsPool->ReturnObjectToPool(&item.GetGameObject());
}

// Leaves the cursors where they were, so Init has to run before the tunnel is built again.
void TunnelGenerator::ClearResources() {
    ReturnAllChildren(LeftWall);
    ReturnAllChildren(RightWall);
    ReturnAllChildren(Back);
    tempItemsToDelete.clear();
}

void TunnelGenerator::ReturnAllChildren(Transform* container) {
    if (!container) return;
    // Takes the first child again and again instead of iterating, because each return changes the
    // list of children.
    while (container->ChildCount() > 0) {
        Transform* first = container->GetChild(0);
        if (ObjectsPool) ObjectsPool->ReturnObjectToPool(&first->GetGameObject());
        if (container->ChildCount() > 0 && container->GetChild(0) == first) {
            // The pool refused it (not a pooled copy, or an unknown pool): take it out of
            // the tunnel anyway, or this loop would never end.
            Log::Error("TunnelGenerator: '" + first->GetGameObject().Name() +
                       "' in the tunnel is not a pooled piece; it is deactivated and detached");
            first->GetGameObject().SetActive(false);
            first->SetParent(nullptr, true);
        }
    }
}

// Gathers every problem instead of stopping at the first, so that one check reports them all. It
// reads only the wiring and does not need Init.
std::vector<std::string> TunnelGenerator::ConfigurationProblems() const {
    std::vector<std::string> problems;
    if (!ObjectsPool) problems.push_back("TunnelGenerator has no ObjectsPool");
    if (!LeftWall || !RightWall || !Back) problems.push_back("TunnelGenerator needs the LeftWall, RightWall and Back containers");
    if (TunnelWallIds.empty()) problems.push_back("TunnelWallIds is empty: name at least one wall pool");
    if (ObjectsPool) {
        if (!PoolConfiguration::Has(*ObjectsPool, BackPoolName)) {
            problems.push_back(std::string("pool '") + BackPoolName + "' is not configured: add it to assets/data/pools.json");
        }
        for (const std::string& id : TunnelWallIds) {
            if (!PoolConfiguration::Has(*ObjectsPool, id)) {
                problems.push_back("wall pool '" + id + "' is not configured: add it to assets/data/pools.json");
            }
        }
    }
    for (std::size_t index = 0; index < ThemeCount; ++index) {
        const LevelBackType theme = static_cast<LevelBackType>(index);
        // Binds by position: swapping the two fields of ThemeArt would still compile, as they have
        // the same type, but would mix up backdrops and walls here.
        const auto& [backs, walls] = Themes[index];
        const std::string prefix = "theme " + std::string(EnumName(theme)) + ": ";
        if (backs.empty()) problems.push_back(prefix + "the backdrop list is empty");
        // Extra pictures are accepted and simply not picked, since indexes come from
        // TunnelWallIds; the loop below still reports a null among them.
        if (walls.size() < TunnelWallIds.size()) {
            problems.push_back(prefix + "the wall list has " + std::to_string(walls.size()) +
                               " pictures for " + std::to_string(TunnelWallIds.size()) + " wall ids");
        }
        for (const Sprite* sprite : backs) {
            if (!sprite) problems.push_back(prefix + "a backdrop picture is missing");
        }
        for (const Sprite* sprite : walls) {
            if (!sprite) problems.push_back(prefix + "a wall picture is missing");
        }
    }
    return problems;
}
