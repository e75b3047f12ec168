/*
 * Turns four JSON files into one checked TunnelConfig, stopping at the first bad value. The
 * readers run in a fixed order because later ones lean on earlier results: outlines are picked by
 * the wall ids, and the pool list is compared with the pools that walls and items name. Values are
 * checked against the ranges below as they are read, and rules that span several entries or files
 * come after that. The code relies on Fail throwing, since values are used right after it without
 * another test.
 */
#include "scenes/TunnelConfig.hpp"

#include <algorithm>
#include <set>

#include "foundation/EnumNames.hpp"
#include "foundation/GameEnums.hpp"
#include "platform/core/DataObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tunnel/TunnelGenerator.hpp"

namespace {

// Each name is both a key under "themes" and the text LoadTunnel parses into a LevelBackType. That
// parse result is used unchecked, so a name here must match the enum, and the loop's count of 5
// must match this list.
const char* const ThemeNames[] = {"Ice", "Grass", "Rocks", "Dungeon", "DryHills"};

// The ranges the tunnel's data may take. Shapes are in the pieces' local units (a wall
// picture is a few units across, an item under one); speeds in units or degrees per
// second; times in seconds; pool sizes in copies made up front.
constexpr DataObject::Range ShapeSizes{0.01, 100.0};
constexpr DataObject::Range Coordinates{-100.0, 100.0};
constexpr DataObject::Range MoverSpeeds{0.01, 100.0};
constexpr DataObject::Range TurnSpeeds{0.01, 3600.0};
constexpr DataObject::Range Chances{0.0, 1.0};
constexpr DataObject::Range BonusTimes{0.0, 600.0};
constexpr DataObject::Range EffectValues{0.05, 20.0};
constexpr DataObject::Range ColourParts{0.0, 1.0};
// This range lets 0 through; ReadMover refuses it separately.
constexpr DataObject::IntRange Directions{-1, 1};
constexpr DataObject::IntRange BatchSizes{1, 20};
constexpr DataObject::IntRange RoseScores{1, 1000000};
constexpr DataObject::IntRange PoolSizes{0, 1000};
constexpr std::size_t MaxPolygonsPerWall = 32;

// The suffix picks the family and the text before it must parse as that family's type: "WhiteRose"
// splits into "White" and "Rose". A bare "Rose" has nothing before the suffix and is refused, as
// is "NoneRose", because RoseType::None is a value of the enum but not an item.
std::optional<TunnelConfig::Family> FamilyOf(const std::string& kind) {
    auto endsWith = [&](std::string_view suffix) {
        return kind.size() > suffix.size() && kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    auto typeName = [&](std::string_view suffix) { return std::string_view(kind).substr(0, kind.size() - suffix.size()); };
    if (endsWith("Rose")) {
        const auto type = ParseEnum<RoseType>(typeName("Rose"));
        if (type && *type != RoseType::None) return TunnelConfig::Family::Rose;
    } else if (endsWith("Card")) {
        if (ParseEnum<CardType>(typeName("Card"))) return TunnelConfig::Family::Card;
    } else if (endsWith("Bonus")) {
        if (ParseEnum<BonusType>(typeName("Bonus"))) return TunnelConfig::Family::Bonus;
    }
    return std::nullopt;
}

// Both coordinates share one range, and an error names the whole field rather than x or y.
glm::vec2 ReadPoint(const DataObject& data, const std::string& field, const nlohmann::json& j,
                    DataObject::Range range) {
    if (!j.is_array() || j.size() != 2) data.Fail(field, "must be a pair of numbers [x, y], got " + DataObject::Excerpt(j));
    return {data.NumberIn(field, j[0], range), data.NumberIn(field, j[1], range)};
}

Color ReadColor(DataObject& data, const std::string& field) {
    const auto& j = data.Raw(field);
    if (!j.is_array() || j.size() != 4) {
        data.Fail(field, "must be a colour [r, g, b, a], got " + DataObject::Excerpt(j));
    }
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) c[i] = data.NumberIn(field, j[i], ColourParts);
    return {c[0], c[1], c[2], c[3]};
}

// Needs item.kind and item.family already set, because the round and card movers are tied to them.
// Without a "mover" field the item gets the default Mover, whose kind is None.
TunnelConfig::Mover ReadMover(DataObject& data, const TunnelConfig::Item& item) {
    TunnelConfig::Mover mover;
    if (!data.Has("mover")) return mover;
    DataObject m = data.Object("mover");
    const std::string type = m.RequireString("type");
    if (type == "horizontal") {
        mover.kind = TunnelConfig::MoverKind::Horizontal;
    } else if (type == "vertical") {
        mover.kind = TunnelConfig::MoverKind::Vertical;
        mover.direction = m.RequireInt("Direction", Directions);
        // The range check has already limited the value to -1, 0 or 1, so this only has 0 left to
        // refuse.
        if (mover.direction != 1 && mover.direction != -1) m.Fail("Direction", "must be 1 (up) or -1 (down)");
    } else if (type == "round") {
        mover.kind = TunnelConfig::MoverKind::Round;
        if (item.kind != "RedRose") m.Fail("type", "the round mover is set up by the red rose only");
    } else if (type == "card") {
        mover.kind = TunnelConfig::MoverKind::Card;
        if (item.family != TunnelConfig::Family::Card) m.Fail("type", "the card mover needs a card");
        mover.rotationSpeed = m.RequireNumber("RotationSpeed", TurnSpeeds);
    } else {
        m.Fail("type", "must be one of horizontal, vertical, round, card; got '" + type + "'");
    }
    // Every kind of mover has a speed, so it is read once here; an unknown type has already thrown
    // above.
    mover.speed = m.RequireNumber("Speed", MoverSpeeds);
    m.Finish();
    return mover;
}

// Serves both the item list and the hearts card. The kind comes first because the family decides
// which further fields are required; fields of the other families keep the defaults from Item.
TunnelConfig::Item ReadItem(DataObject& data) {
    TunnelConfig::Item item;
    item.kind = data.RequireString("kind");
    const auto family = FamilyOf(item.kind);
    if (!family) {
        data.Fail("kind", "'" + item.kind + "' is not an item kind (a RoseType + \"Rose\", CardType + \"Card\" or "
                                            "BonusType + \"Bonus\", e.g. WhiteRose, SpadesCard, ClockBonus)");
    }
    item.family = *family;
    // From here on, errors name the kind as well as the entry.
    data.SetEntry(data.Entry() + " (" + item.kind + ")");
    item.pool = data.RequireString("pool");
    if (item.pool.empty()) data.Fail("pool", "must name a pool");
    item.sprite = data.RequireAssetPath("sprite");
    if (data.Has("strongSprite")) item.strongSprite = data.RequireAssetPath("strongSprite");
    if (data.Has("circle")) item.circle = data.RequireNumber("circle", ShapeSizes);
    if (data.Has("box")) item.box = ReadPoint(data, "box", data.Raw("box"), ShapeSizes);
    // The two sides are equal when both shapes are given or neither is, so this one test refuses
    // both cases.
    if (item.circle.has_value() == item.box.has_value()) data.Fail("", "give exactly one trigger shape: circle or box");

    if (item.family == TunnelConfig::Family::Rose) {
        item.roseChance = data.RequireNumber("RoseChance", Chances);
        item.roseBatchMax = data.RequireInt("RoseBatchMax", BatchSizes);
        item.roseScore = data.RequireInt("RoseScore", RoseScores);
    }
    if (item.family == TunnelConfig::Family::Bonus) {
        item.bonusTime = data.RequireNumber("BonusTime", BonusTimes);
        item.bonusEffectValue = data.RequireNumber("BonusEffectValue", EffectValues);
        item.bonusCollectSplash = ReadColor(data, "BonusCollectSplash");
    }
    item.mover = ReadMover(data, item);
    // ReadMover refuses a round mover on other kinds; this is the other half of the rule, so an
    // item has a round mover exactly when it is a RedRose.
    if (item.kind == "RedRose" && item.mover.kind != TunnelConfig::MoverKind::Round) {
        data.Fail("mover", "the red rose circles: give it {\"type\": \"round\", \"Speed\": ...}");
    }
    if (data.Has("spinner")) {
        if (item.family != TunnelConfig::Family::Card) data.Fail("spinner", "only cards spin");
        // The tumbling mover and the spinner would each be handed the same renderer with its face
        // and back pictures.
        if (item.mover.kind == TunnelConfig::MoverKind::Card) data.Fail("spinner", "a tumbling card does not also spin");
        DataObject spinner = data.Object("spinner");
        item.spinnerSpeed = spinner.RequireNumber("Speed", TurnSpeeds);
        spinner.Finish();
    }
    data.Finish();
    return item;
}

}  // namespace

// LoadTunnel must run before LoadWalls, which walks wallIds, and both LoadTunnel and LoadItems
// before LoadPools, which compares its list with RequiredPools.
TunnelConfig TunnelConfig::Load(const std::string& dataDir) {
    TunnelConfig config;
    config.LoadTunnel(dataDir + "/tunnel.json");
    config.LoadWalls(dataDir + "/walls.json");
    config.LoadItems(dataDir + "/items.json");
    config.LoadPools(dataDir + "/pools.json");
    return config;
}

void TunnelConfig::LoadTunnel(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "tunnel");
    wallIds = root.StringList("wallIds");
    if (wallIds.empty()) root.Fail("wallIds", "must name at least one wall pool");
    DataObject themeList = root.Object("themes");
    for (int i = 0; i < 5; ++i) {
        const std::string name = ThemeNames[i];
        DataObject theme = themeList.Object(name);
        ThemeArt art;
        art.walls = theme.AssetPathList("walls");
        art.backs = theme.AssetPathList("backs");
        // BuildTunnelWorld takes the Ice wall pictures by wall index, so a shorter list would be
        // read past its end: with 3 wall ids, 2 pictures are refused here.
        if (art.walls.size() < wallIds.size()) {
            theme.Fail("walls", "has " + std::to_string(art.walls.size()) + " pictures for " +
                                    std::to_string(wallIds.size()) + " wall ids: one picture per wall id, in the same order");
        }
        if (art.backs.empty()) theme.Fail("backs", "must list at least one backdrop picture");
        theme.Finish();
        themes[*ParseEnum<LevelBackType>(name)] = std::move(art);
    }
    themeList.Finish();
    root.Finish();
}

void TunnelConfig::LoadWalls(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "walls");
    std::map<std::string, WallShape> byId;
    for (DataObject& entry : root.ObjectList("wallShapes")) {
        WallShape shape;
        shape.id = entry.RequireString("id");
        entry.Raw("size");  // documents the picture's size; the sprite's own size is used
        entry.SetEntry(entry.Entry() + " (" + DataObject::Excerpt(shape.id) + ")");
        const auto& polygons = entry.Raw("polygons");
        if (!polygons.is_array() || polygons.empty() || polygons.size() > MaxPolygonsPerWall) {
            entry.Fail("polygons", "must be a list of 1 to " + std::to_string(MaxPolygonsPerWall) + " polygons");
        }
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            const std::string field = "polygons[" + std::to_string(i) + "]";
            if (!polygons[i].is_array()) entry.Fail(field, "must be a list of [x, y] points");
            std::vector<glm::vec2> points;
            for (const auto& p : polygons[i]) {
                points.push_back(ReadPoint(entry, field, p, Coordinates));
            }
            // Refused here rather than by every pooled copy's collider at run time.
            if (const std::string problem = Collider2D::PolygonProblem(points); !problem.empty()) {
                entry.Fail(field, problem);
            }
            shape.polygons.push_back(std::move(points));
        }
        entry.Finish();
        byId[shape.id] = std::move(shape);
    }
    root.Finish();
    // Walking wallIds, not the file's order, keeps wallShapes parallel to it, and BuildTunnelWorld
    // uses one index for both. Outlines whose id is not in wallIds are dropped.
    for (const std::string& id : wallIds) {
        auto it = byId.find(id);
        if (it == byId.end()) throw DataError(path + ": wallShapes: no outline for wall id '" + id + "' of tunnel.json");
        wallShapes.push_back(it->second);
    }
}

void TunnelConfig::LoadItems(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "items");
    for (DataObject& entry : root.ObjectList("items")) items.push_back(ReadItem(entry));
    if (items.empty()) root.Fail("items", "must list at least one item template");
    DataObject hearts = root.Object("heartsCard");
    heartsCard = ReadItem(hearts);
    // ReadItem accepts any kind, so the hearts card's own kind is checked afterwards.
    if (heartsCard.kind != "HeartsCard") hearts.Fail("kind", "the card released from above must be a HeartsCard");
    cardBack = root.RequireAssetPath("cardBack");
    root.Finish();
    // A pool hands out copies of one template, so two kinds cannot share one.
    std::set<std::string> pools;
    // AllItems includes the hearts card, so a clash between it and a listed item is caught too.
    // The local set hides the member of the same name, which LoadPools fills later.
    for (const Item* item : AllItems()) {
        if (!pools.insert(item->pool).second) {
            throw DataError(path + ": items: pool '" + item->pool + "' is given to two templates; each needs its own");
        }
    }
}

void TunnelConfig::LoadPools(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "pools");
    std::set<std::string> seen;
    for (DataObject& entry : root.ObjectList("pools")) {
        PoolSize pool;
        pool.name = entry.RequireString("name");
        pool.size = entry.RequireInt("size", PoolSizes);
        pool.fixed = entry.Bool("fixed", false);
        // insert reports false when the name is already in the set, so the second entry is the one
        // blamed.
        if (!seen.insert(pool.name).second) entry.Fail("name", "pool '" + pool.name + "' is listed twice");
        entry.Finish();
        pools.push_back(pool);
    }
    root.Finish();
    // The lists are compared both ways. If A and B are required but A and C are listed, the first
    // loop throws for B; with B added, the second throws for C.
    const std::vector<std::string> required = RequiredPools();
    for (const std::string& name : required) {
        if (!seen.count(name)) throw DataError(path + ": pools: pool '" + name + "' is asked for but not listed");
    }
    for (const PoolSize& pool : pools) {
        if (std::find(required.begin(), required.end(), pool.name) == required.end()) {
            throw DataError(path + ": pools: pool '" + pool.name + "' is not a wall id, \"TunnelBackParts\" or an item pool");
        }
    }
}

// Valid only once wallIds, items and heartsCard are loaded. Names are not made unique; LoadPools
// only asks whether a name is present.
std::vector<std::string> TunnelConfig::RequiredPools() const {
    std::vector<std::string> names = wallIds;
    names.emplace_back(TunnelGenerator::BackPoolName);
    for (const Item* item : AllItems()) names.push_back(item->pool);
    return names;
}

// The pointers lead into this object, so they hold only while it stays in place and items is not
// changed.
std::vector<const TunnelConfig::Item*> TunnelConfig::AllItems() const {
    std::vector<const Item*> all;
    for (const Item& item : items) all.push_back(&item);
    all.push_back(&heartsCard);
    return all;
}
