#include "scenes/TunnelWorld.hpp"

#include <array>

#include <functional>
#include <map>

#include "foundation/ObjectsPool.hpp"
#include "foundation/GameData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/DataError.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scenes/SortingLayers.hpp"
#include "scenes/TunnelConfig.hpp"
#include "scenes/TunnelWorldHolder.hpp"
#include "tunnel/TunnelBackPart.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/TunnelWallPart.hpp"
#include "tunnel/items/BlueRose.hpp"
#include "tunnel/items/BubbleBonus.hpp"
#include "tunnel/items/ClockBonus.hpp"
#include "tunnel/items/ColourBlindLook.hpp"
#include "tunnel/items/ClubsCard.hpp"
#include "tunnel/items/DiamondsCard.hpp"
#include "tunnel/items/GreenRose.hpp"
#include "tunnel/items/HeartBonus.hpp"
#include "tunnel/items/HeartsCard.hpp"
#include "tunnel/items/OrangeRose.hpp"
#include "tunnel/items/PotionBonus.hpp"
#include "tunnel/items/PurpleRose.hpp"
#include "tunnel/items/RedRose.hpp"
#include "tunnel/items/SpadesCard.hpp"
#include "tunnel/items/SweetBonus.hpp"
#include "tunnel/items/TeapotBonus.hpp"
#include "tunnel/items/UmbrellaBonus.hpp"
#include "tunnel/items/WhiteRose.hpp"
#include "tunnel/movers/CardHorizontalMover.hpp"
#include "tunnel/movers/CardRotator.hpp"
#include "tunnel/movers/TunnelItemHorizontalMover.hpp"
#include "tunnel/movers/TunnelItemRoundMover.hpp"
#include "tunnel/movers/TunnelItemVerticalMover.hpp"

namespace {

// Each family's template values, chosen by the kind's type when its factory is made.
void SetFamilyFields(BaseRose& rose, const TunnelConfig::Item& itemData, SpriteRenderer* renderer) {
    rose.Renderer = renderer;
    rose.RoseChance = itemData.roseChance;
    rose.RoseBatchMax = itemData.roseBatchMax;
    rose.RoseScore = itemData.roseScore;
}

void SetFamilyFields(BaseCard& card, const TunnelConfig::Item& /*itemData*/, SpriteRenderer* renderer) {
    card.Renderer = renderer;
}

void SetFamilyFields(BaseBonus& bonus, const TunnelConfig::Item& itemData, SpriteRenderer* renderer) {
    bonus.Renderer = renderer;
    bonus.BonusTime = itemData.bonusTime;
    bonus.BonusEffectValue = itemData.bonusEffectValue;
    bonus.BonusCollectSplash = itemData.bonusCollectSplash;
}

// Adds the kind's item component to a template's root and sets its values.
using ItemFactory = std::function<TunnelItem*(GameObject&, const TunnelConfig::Item&, SpriteRenderer*)>;

template <class T>
ItemFactory Make() {
    return [](GameObject& go, const TunnelConfig::Item& itemData, SpriteRenderer* renderer) -> TunnelItem* {
        T* item = go.AddComponent<T>();
        item->poolName = itemData.pool;
        SetFamilyFields(*item, itemData, renderer);
        return item;
    };
}

const std::map<std::string, ItemFactory>& ItemFactories() {
    static const std::map<std::string, ItemFactory> factories = {
        {"WhiteRose", Make<WhiteRose>()},         {"GreenRose", Make<GreenRose>()},
        {"BlueRose", Make<BlueRose>()},           {"PurpleRose", Make<PurpleRose>()},
        {"OrangeRose", Make<OrangeRose>()},       {"RedRose", Make<RedRose>()},
        {"HeartsCard", Make<HeartsCard>()},       {"SpadesCard", Make<SpadesCard>()},
        {"ClubsCard", Make<ClubsCard>()},         {"DiamondsCard", Make<DiamondsCard>()},
        {"HeartBonus", Make<HeartBonus>()},       {"ClockBonus", Make<ClockBonus>()},
        {"UmbrellaBonus", Make<UmbrellaBonus>()}, {"BubbleBonus", Make<BubbleBonus>()},
        {"TeapotBonus", Make<TeapotBonus>()},     {"PotionBonus", Make<PotionBonus>()},
        {"SweetBonus", Make<SweetBonus>()},
    };
    return factories;
}

// Sprites are looked up once; a missing file becomes one line of the problem list.
class SpriteSource {
public:
    explicit SpriteSource(std::vector<std::string>& problemList) : problems(problemList) {}
    const Sprite* Get(const std::string& path, const std::string& user) {
        const Sprite* sprite = SpriteLibrary::Shared().Get(path);
        if (!sprite) problems.push_back(user + ": picture '" + path + "' cannot be loaded");
        return sprite;
    }

private:
    std::vector<std::string>& problems;
};

SpriteRenderer* AddRenderer(GameObject& go, const Sprite* sprite, int layer) {
    auto* renderer = go.AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayer(layer);
    return renderer;
}

std::unique_ptr<Prefab> WallPrefab(const TunnelConfig::WallShape& shape, const Sprite* sprite) {
    return std::make_unique<Prefab>(shape.id, [shape, sprite](Scene& scene) {
        GameObject* go = scene.CreateGameObject(shape.id);
        go->SetTag(std::string(GameData::TunnelWallTag));
        SpriteRenderer* renderer = AddRenderer(*go, sprite, SortingLayers::Walls);
        renderer->SetSeamless(true);  // pieces join edge to edge
        go->AddComponent<Collider2D>()->SetPolygons(shape.polygons);
        auto* part = go->AddComponent<TunnelWallPart>();
        part->Renderer = renderer;
        part->poolName = shape.id;
        return go;
    });
}

constexpr float BackdropRasterScale = 0.5f;

std::unique_ptr<Prefab> BackPrefab(const Sprite* sprite) {
    return std::make_unique<Prefab>(TunnelGenerator::BackPoolName, [sprite](Scene& scene) {
        GameObject* go = scene.CreateGameObject("TunnelBackPart");
        auto* part = go->AddComponent<TunnelBackPart>();
        part->Renderer = AddRenderer(*go, sprite, SortingLayers::Backdrop);
        // Laid edge to edge: without this the soft edge rows of the pictures show a seam.
        part->Renderer->SetSeamless(true);
        // The backdrop covers the screen: replacing, not blending, is half its fill cost.
        part->Renderer->SetOpaque(true);
        // Soft bands and blobs behind the play, nearly two screens wide (the camera pans
        // across all of it): half a texel per pixel looks the same at a quarter of the
        // memory, the largest share of a level's.
        part->Renderer->SetRasterScale(BackdropRasterScale);
        part->poolName = TunnelGenerator::BackPoolName;
        return go;
    });
}

struct ItemArt {
    const Sprite* picture = nullptr;
    const Sprite* cardBack = nullptr;
    // The picture in the colour-blind palette, or none.
    const Sprite* strong = nullptr;
};

// A turning card shows its face and its back on one renderer.
void GroupCardSides(const ItemArt& art) {
    const std::array<const Sprite*, 2> sides{art.picture, art.cardBack};
    SpriteLibrary::Shared().Group(sides);
}

// The picture's object: the root for roses and bonuses; for a tumbling card a
// VisualContainer > Visual > picture chain (the picture turned back by -90 degrees
// about z, since the tumble's poses hold Visual at +90 and our card art stands upright);
// for a spinning card a child the spinner may turn.
GameObject& BuildPicture(Scene& scene, GameObject& root, const TunnelConfig::Item& itemData, const ItemArt& art,
                         SpriteRenderer*& renderer) {
    GameObject* holder = &root;
    if (itemData.mover.kind == TunnelConfig::MoverKind::Card) {
        GameObject* container = scene.CreateGameObject("VisualContainer", &root.GetTransform());
        GameObject* visual = scene.CreateGameObject("Visual", &container->GetTransform());
        // The rest pose of a card travelling left, until the mover sets its own.
        visual->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        holder = scene.CreateGameObject("Picture", &visual->GetTransform());
        holder->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    } else if (itemData.spinnerSpeed) {
        holder = scene.CreateGameObject("Picture", &root.GetTransform());
    }
    renderer = AddRenderer(*holder, art.picture, SortingLayers::Items);
    return *holder;
}

void AddMover(GameObject& root, GameObject& picture, TunnelItem& item, const TunnelConfig::Item& itemData,
              const ItemArt& art, SpriteRenderer* renderer) {
    const TunnelConfig::Mover& m = itemData.mover;
    switch (m.kind) {
    case TunnelConfig::MoverKind::None: break;
    case TunnelConfig::MoverKind::Horizontal: root.AddComponent<TunnelItemHorizontalMover>()->Speed = m.speed; break;
    case TunnelConfig::MoverKind::Vertical: {
        auto* mover = root.AddComponent<TunnelItemVerticalMover>();
        mover->Speed = m.speed;
        mover->Direction = m.direction;
        break;
    }
    case TunnelConfig::MoverKind::Round: {
        auto* mover = root.AddComponent<TunnelItemRoundMover>();
        mover->Speed = m.speed;
        if (auto* rose = dynamic_cast<RedRose*>(&item)) rose->TunnelItemRoundMover = mover;
        break;
    }
    case TunnelConfig::MoverKind::Card: {
        auto* mover = root.AddComponent<CardHorizontalMover>();
        mover->Speed = m.speed;
        mover->RotationSpeed = m.rotationSpeed;
        mover->VisualRenderer = renderer;
        mover->Visual = picture.GetTransform().Parent();
        mover->VisualContainer = mover->Visual->Parent();
        mover->Face = art.picture;
        mover->Back = art.cardBack;
        GroupCardSides(art);
        break;
    }
    }
    if (itemData.spinnerSpeed) {
        auto* spinner = picture.AddComponent<CardRotator>();
        spinner->Speed = *itemData.spinnerSpeed;
        spinner->Renderer = renderer;
        spinner->Face = art.picture;
        spinner->Back = art.cardBack;
        GroupCardSides(art);
    }
}

std::unique_ptr<Prefab> ItemPrefab(const TunnelConfig::Item& itemData, const ItemArt& art) {
    const ItemFactory factory = ItemFactories().at(itemData.kind);
    return std::make_unique<Prefab>(itemData.pool, [itemData, art, factory](Scene& scene) {
        GameObject* root = scene.CreateGameObject(itemData.kind);
        root->SetTag(std::string(GameData::TunnelItemTag));
        auto* collider = root->AddComponent<Collider2D>();
        collider->SetTrigger(true);
        if (itemData.circle) collider->SetCircle(*itemData.circle);
        if (itemData.box) collider->SetBox(*itemData.box);
        SpriteRenderer* renderer = nullptr;
        GameObject& picture = BuildPicture(scene, *root, itemData, art, renderer);
        TunnelItem* item = factory(*root, itemData, renderer);
        AddMover(*root, picture, *item, itemData, art, renderer);
        if (art.strong) {
            auto* look = root->AddComponent<ColourBlindLook>();
            look->Renderer = renderer;
            look->Normal = art.picture;
            look->Strong = art.strong;
        }
        return root;
    });
}

void WireThemes(TunnelGenerator& generator, const TunnelConfig& config, SpriteSource& sprites) {
    for (const auto& [theme, art] : config.themes) {
        const std::string user = "tunnel.json theme " + std::string(EnumName(theme));
        TunnelGenerator::ThemeArt& pictures = generator.ThemeOf(theme);
        for (const std::string& path : art.walls) pictures.walls.push_back(sprites.Get(path, user));
        for (const std::string& path : art.backs) pictures.backs.push_back(sprites.Get(path, user));
        // A piece showing one of its theme's pictures may show any of them next.
        SpriteLibrary::Shared().Group(pictures.walls);
        SpriteLibrary::Shared().Group(pictures.backs);
        // Soft shapes at two pixels a texel (BackdropRasterScale): the nearest texel looks
        // as a blend of four would, and smooth sampling of a screenful is the largest share
        // of a frame's drawing on a software driver.
        SpriteLibrary::Shared().SetSampling(pictures.backs, TextureSampling::Nearest);
    }
}

const Prefab* FindPrefab(const std::map<std::string, const Prefab*>& byPool, const std::string& pool) {
    auto it = byPool.find(pool);
    return it == byPool.end() ? nullptr : it->second;
}

// Lifecycle calls wait until the world is wired: the pools are made when the
// ObjectsPool wakes, which must come after its configuration is filled in.
class BuildScope {
public:
    explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
    ~BuildScope() { scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& scene;
};

}  // namespace

void BuildTunnelWorld(Scene& scene, GameManager& manager) {
    const TunnelConfig config = TunnelConfig::Load(Assets::Path("data"));
    BuildScope scope(scene);
    std::vector<std::string> problems;
    SpriteSource sprites(problems);

    GameObject* root = scene.CreateGameObject("TunnelWorld");
    auto* holder = root->AddComponent<TunnelWorldHolder>();
    std::map<std::string, const Prefab*> byPool;
    const auto& iceWalls = config.themes.at(LevelBackType::Ice).walls;
    for (std::size_t i = 0; i < config.wallShapes.size(); ++i) {
        const Sprite* sprite = sprites.Get(iceWalls[i], "tunnel.json wall " + config.wallIds[i]);
        byPool[config.wallIds[i]] = holder->Keep(WallPrefab(config.wallShapes[i], sprite));
    }
    byPool[TunnelGenerator::BackPoolName] =
        holder->Keep(BackPrefab(sprites.Get(config.themes.at(LevelBackType::Ice).backs.front(), "tunnel.json backdrop")));
    const Sprite* cardBack = sprites.Get(config.cardBack, "items.json cardBack");
    for (const TunnelConfig::Item* item : config.AllItems()) {
        const std::string user = "items.json " + item->kind;
        const ItemArt art{sprites.Get(item->sprite, user), cardBack,
                          item->strongSprite.empty() ? nullptr : sprites.Get(item->strongSprite, user)};
        byPool[item->pool] = holder->Keep(ItemPrefab(*item, art));
    }

    GameObject* poolObject = scene.CreateGameObject("TunnelPools", &root->GetTransform());
    auto* pools = poolObject->AddComponent<ObjectsPool>();
    holder->Pools = pools;
    for (const TunnelConfig::PoolSize& pool : config.pools) {
        pools->poolInfo.push_back({pool.name, FindPrefab(byPool, pool.name), pool.size, pool.fixed});
    }

    GameObject* generatorObject = scene.CreateGameObject("TunnelGenerator", &root->GetTransform());
    auto* generator = generatorObject->AddComponent<TunnelGenerator>();
    generator->ObjectsPool = pools;
    generator->TunnelWallIds = config.wallIds;
    generator->LeftWall = &scene.CreateGameObject("LeftWall", &generatorObject->GetTransform())->GetTransform();
    generator->RightWall = &scene.CreateGameObject("RightWall", &generatorObject->GetTransform())->GetTransform();
    generator->Back = &scene.CreateGameObject("Back", &generatorObject->GetTransform())->GetTransform();
    WireThemes(*generator, config, sprites);

    GameObject* itemsObject = scene.CreateGameObject("TunnelItems", &root->GetTransform());
    auto* items = itemsObject->AddComponent<TunnelItemsGenerator>();
    items->ObjectsPool = pools;
    for (const TunnelConfig::Item& item : config.items) items->ItemTemplates.push_back(FindPrefab(byPool, item.pool));
    items->heartsCardTemplate = FindPrefab(byPool, config.heartsCard.pool);

    for (std::string& p : generator->ConfigurationProblems()) problems.push_back(std::move(p));
    for (std::string& p : items->ConfigurationProblems()) problems.push_back(std::move(p));
    if (!problems.empty()) {
        std::string message = "tunnel world cannot be built:";
        for (const std::string& p : problems) message += "\n  " + p;
        // Never woken: no pool copies are made for a world that is thrown away.
        root->SetActive(false);
        scene.Destroy(root);
        throw DataError(message);
    }

    manager.TunnelGenerator = generator;
    manager.TunnelItemsGenerator = items;
    holder->Generator = generator;
    holder->Items = items;
    holder->RegisterReportSections();
}
