#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/LevelBackType.hpp"
#include "platform/render/Color.hpp"

// The tunnel world's scene data, read from assets/data: tunnel.json (wall pool ids and
// each theme's wall and backdrop pictures), walls.json (the wall pieces' collision
// outlines), items.json (the item templates in their order, the falling hearts card)
// and pools.json (the pool sizes). Every problem is a DataError naming the file, the
// entry and the field, raised while the scene is built, never mid-level.
class TunnelConfig {
public:
    struct WallShape {
        std::string id;
        std::vector<std::vector<glm::vec2>> polygons;
    };
    struct ThemeArt {
        std::vector<std::string> walls;
        std::vector<std::string> backs;
    };
    enum class MoverKind { None, Horizontal, Vertical, Round, Card };
    struct Mover {
        MoverKind kind = MoverKind::None;
        float speed = 0.0f;
        int direction = 1;
        float rotationSpeed = 180.0f;
    };
    enum class Family { Rose, Card, Bonus };
    struct Item {
        std::string kind;  // the class name, e.g. "WhiteRose"
        Family family = Family::Rose;
        std::string pool;
        std::string sprite;
        // The same item in the colour-blind palette; empty when it has none.
        std::string strongSprite;
        std::optional<float> circle;        // trigger circle radius, local units
        std::optional<glm::vec2> box;       // trigger box size, local units
        float roseChance = 0.0f;
        int roseBatchMax = 1;
        int roseScore = 0;
        float bonusTime = 0.0f;
        float bonusEffectValue = 1.0f;
        Color bonusCollectSplash = Color::White();
        Mover mover;
        std::optional<float> spinnerSpeed;  // a CardRotator on the picture
    };
    struct PoolSize {
        std::string name;
        int size = 0;
        bool fixed = false;
    };

    std::vector<std::string> wallIds;
    std::map<LevelBackType, ThemeArt> themes;
    std::vector<WallShape> wallShapes;  // parallel to wallIds
    std::vector<Item> items;
    Item heartsCard;
    std::string cardBack;
    std::vector<PoolSize> pools;

    // Reads the four files from dataDir (the assets' data folder) and checks them
    // against each other; throws DataError on the first problem.
    static TunnelConfig Load(const std::string& dataDir);

    // Every pool name the tunnel asks for: the wall ids, "TunnelBackParts", each item's
    // pool and the falling hearts card's.
    std::vector<std::string> RequiredPools() const;
    // The item templates in their order, then the falling hearts card.
    std::vector<const Item*> AllItems() const;

private:
    void LoadTunnel(const std::string& path);
    void LoadWalls(const std::string& path);
    void LoadItems(const std::string& path);
    void LoadPools(const std::string& path);
};
