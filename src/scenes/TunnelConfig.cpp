#include "scenes/TunnelConfig.hpp"

#include <algorithm>
#include <set>

#include "foundation/EnumNames.hpp"
#include "gameplay/GameEnums.hpp"
#include "platform/core/DataObject.hpp"
#include "tunnel/TunnelGenerator.hpp"

namespace {

const char* const ThemeNames[] = {"Ice", "Grass", "Rocks", "Dungeon", "DryHills"};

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

glm::vec2 ReadVec2(DataObject& data, const std::string& field) {
    const auto& j = data.Raw(field);
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        data.Fail(field, "must be a pair of numbers [x, y], got " + j.dump());
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

Color ReadColor(DataObject& data, const std::string& field) {
    const auto& j = data.Raw(field);
    if (!j.is_array() || j.size() != 4) data.Fail(field, "must be a colour [r, g, b, a], got " + j.dump());
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number() || j[i].get<float>() < 0.0f || j[i].get<float>() > 1.0f) {
            data.Fail(field, "colour components must be numbers from 0 to 1, got " + j.dump());
        }
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

TunnelConfig::Mover ReadMover(DataObject& data, const TunnelConfig::Item& item) {
    TunnelConfig::Mover mover;
    if (!data.Has("mover")) return mover;
    DataObject m = data.Object("mover");
    const std::string type = m.RequireString("type");
    if (type == "horizontal") {
        mover.kind = TunnelConfig::MoverKind::Horizontal;
    } else if (type == "vertical") {
        mover.kind = TunnelConfig::MoverKind::Vertical;
        mover.direction = m.RequireInt("Direction");
        if (mover.direction != 1 && mover.direction != -1) m.Fail("Direction", "must be 1 (up) or -1 (down)");
    } else if (type == "round") {
        mover.kind = TunnelConfig::MoverKind::Round;
        if (item.kind != "RedRose") m.Fail("type", "the round mover is set up by the red rose only");
    } else if (type == "card") {
        mover.kind = TunnelConfig::MoverKind::Card;
        if (item.family != TunnelConfig::Family::Card) m.Fail("type", "the card mover needs a card");
        mover.rotationSpeed = m.RequireNumber("RotationSpeed");
        m.CheckPositive("RotationSpeed", mover.rotationSpeed);
    } else {
        m.Fail("type", "must be one of horizontal, vertical, round, card; got '" + type + "'");
    }
    mover.speed = m.RequireNumber("Speed");
    m.CheckPositive("Speed", mover.speed);
    m.Finish();
    return mover;
}

TunnelConfig::Item ReadItem(DataObject& data) {
    TunnelConfig::Item item;
    item.kind = data.RequireString("kind");
    const auto family = FamilyOf(item.kind);
    if (!family) {
        data.Fail("kind", "'" + item.kind + "' is not an item kind (a RoseType + \"Rose\", CardType + \"Card\" or "
                                            "BonusType + \"Bonus\", e.g. WhiteRose, SpadesCard, ClockBonus)");
    }
    item.family = *family;
    data.SetEntry(data.Entry() + " (" + item.kind + ")");
    item.pool = data.RequireString("pool");
    if (item.pool.empty()) data.Fail("pool", "must name a pool");
    item.sprite = data.RequireString("sprite");
    if (data.Has("circle")) {
        item.circle = data.Number("circle", 0.0f);
        data.CheckPositive("circle", *item.circle);
    }
    if (data.Has("box")) {
        item.box = ReadVec2(data, "box");
        if (item.box->x <= 0.0f || item.box->y <= 0.0f) data.Fail("box", "both sides must be positive");
    }
    if (item.circle.has_value() == item.box.has_value()) data.Fail("", "give exactly one trigger shape: circle or box");

    if (item.family == TunnelConfig::Family::Rose) {
        item.roseChance = data.RequireNumber("RoseChance");
        data.CheckUnit("RoseChance", item.roseChance);
        item.roseBatchMax = data.RequireInt("RoseBatchMax");
        if (item.roseBatchMax < 1) data.Fail("RoseBatchMax", "must be at least 1");
        item.roseScore = data.RequireInt("RoseScore");
        if (item.roseScore < 1) data.Fail("RoseScore", "must be at least 1");
    }
    if (item.family == TunnelConfig::Family::Bonus) {
        item.bonusTime = data.RequireNumber("BonusTime");
        data.CheckNonNegative("BonusTime", item.bonusTime);
        item.bonusEffectValue = data.RequireNumber("BonusEffectValue");
        data.CheckPositive("BonusEffectValue", item.bonusEffectValue);
        item.bonusCollectSplash = ReadColor(data, "BonusCollectSplash");
    }
    item.mover = ReadMover(data, item);
    if (item.kind == "RedRose" && item.mover.kind != TunnelConfig::MoverKind::Round) {
        data.Fail("mover", "the red rose circles: give it {\"type\": \"round\", \"Speed\": ...}");
    }
    if (data.Has("spinner")) {
        if (item.family != TunnelConfig::Family::Card) data.Fail("spinner", "only cards spin");
        if (item.mover.kind == TunnelConfig::MoverKind::Card) data.Fail("spinner", "a tumbling card does not also spin");
        DataObject spinner = data.Object("spinner");
        item.spinnerSpeed = spinner.RequireNumber("Speed");
        spinner.CheckPositive("Speed", *item.spinnerSpeed);
        spinner.Finish();
    }
    data.Finish();
    return item;
}

}  // namespace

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
        art.walls = theme.StringList("walls");
        art.backs = theme.StringList("backs");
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
        const auto& polygons = entry.Raw("polygons");
        if (!polygons.is_array() || polygons.empty()) entry.Fail("polygons", "must be a non-empty list of polygons");
        for (const auto& polygon : polygons) {
            if (!polygon.is_array() || polygon.size() < 3) entry.Fail("polygons", "each polygon needs at least 3 points");
            std::vector<glm::vec2> points;
            for (const auto& p : polygon) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    entry.Fail("polygons", "points must be [x, y] pairs of numbers, got " + p.dump());
                }
                points.emplace_back(p[0].get<float>(), p[1].get<float>());
            }
            shape.polygons.push_back(std::move(points));
        }
        entry.Finish();
        byId[shape.id] = std::move(shape);
    }
    root.Finish();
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
    if (heartsCard.kind != "HeartsCard") hearts.Fail("kind", "the card released from above must be a HeartsCard");
    cardBack = root.RequireString("cardBack");
    root.Finish();
    // A pool hands out copies of one template, so two kinds cannot share one.
    std::set<std::string> pools;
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
        pool.size = entry.RequireInt("size");
        if (pool.size < 0) entry.Fail("size", "must not be negative");
        pool.fixed = entry.Bool("fixed", false);
        if (!seen.insert(pool.name).second) entry.Fail("name", "pool '" + pool.name + "' is listed twice");
        entry.Finish();
        pools.push_back(pool);
    }
    root.Finish();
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

std::vector<std::string> TunnelConfig::RequiredPools() const {
    std::vector<std::string> names = wallIds;
    names.emplace_back(TunnelGenerator::BackPoolName);
    for (const Item* item : AllItems()) names.push_back(item->pool);
    return names;
}

std::vector<const TunnelConfig::Item*> TunnelConfig::AllItems() const {
    std::vector<const Item*> all;
    for (const Item& item : items) all.push_back(&item);
    all.push_back(&heartsCard);
    return all;
}
