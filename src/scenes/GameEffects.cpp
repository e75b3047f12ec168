#include "scenes/GameEffects.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/ObjectsPool.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/MirelBlast.hpp"
#include "gameplay/MirelMagnet.hpp"
#include "hud/PopupScoreEffect.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/BurstAnimation.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/CameraShake.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SortingLayers.hpp"

namespace {

constexpr float Pi = 3.14159265f;

// One collection effect: a flash of `flash` tinted `tint`, with sparkles flying out.
struct EffectLook {
    std::string pool;
    std::string flash;
    Color tint;
    int size;
};

// The flash pictures are 2 world units across; the burst ends about 1.4 units wide.
constexpr float EffectScale = 0.55f;
constexpr int Sparkles = 6;
constexpr float SparkleRadius = 1.15f;
constexpr float SparkleScale = 0.14f;
constexpr int PopupScorePoolSize = 24;
constexpr int PopupScoreFontSize = 64;
constexpr Color PopupScoreColor{1.0f, 0.86f, 0.36f, 1.0f};
// The magnet reaches about 2.5 world units around her at its full 0.6 scale; the blast
// wave about 6 units at its full 8.
constexpr float MagnetRadius = 4.2f;
constexpr float BlastRadius = 0.75f;
// The ring pictures are 2 world units across.
constexpr float RingRadius = 1.0f;
// The magnet's dashed rings keep their edges at half a texel a pixel; the blast is
// nothing but a radial gradient, which a quarter draws as well.
constexpr float MagnetRasterScale = 0.5f;
constexpr float BlastRasterScale = 0.25f;

std::vector<EffectLook> EffectLooks() {
    struct Rose {
        RoseType type;
        Color tint;
        int size;
    };
    const std::array<Rose, 6> roses{{{RoseType::White, {1.0f, 0.96f, 0.94f, 1.0f}, 16},
                                     {RoseType::Green, {0.55f, 0.95f, 0.55f, 1.0f}, 10},
                                     {RoseType::Blue, {0.55f, 0.78f, 1.0f, 1.0f}, 8},
                                     {RoseType::Purple, {0.82f, 0.56f, 1.0f, 1.0f}, 6},
                                     {RoseType::Orange, {1.0f, 0.7f, 0.35f, 1.0f}, 6},
                                     {RoseType::Red, {1.0f, 0.36f, 0.42f, 1.0f}, 4}}};
    std::vector<EffectLook> looks;
    for (const Rose& rose : roses) {
        looks.push_back({GameManager::CollectionEffectPoolName(rose.type), "sprites/items/splash_rose.svg", rose.tint,
                         rose.size});
    }
    for (int i = 0; i <= static_cast<int>(BonusType::Sweet); ++i) {
        const auto type = static_cast<BonusType>(i);
        // A ghost of the bonus's own picture swells and fades where it was caught.
        looks.push_back({GameManager::CollectionEffectPoolName(type),
                         "sprites/items/bonus_" + std::string(EnumName(type)) + ".svg", Color::White(), 3});
    }
    return looks;
}

SpriteRenderer* AddSprite(GameObject& object, const std::string& sprite, Color tint, int order) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteLibrary::Shared().Get(sprite));
    renderer->SetColor(tint);
    renderer->SetSortingLayer(SortingLayers::Effects);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Sparkles round the flash at their rest places, where the burst carries them.
void AddSparkles(Scene& scene, GameObject& root, Color tint, int count, float radius, float scale) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count) + 0.3f;
        GameObject* sparkle = scene.CreateGameObject("Sparkle", &root.GetTransform());
        sparkle->GetTransform().SetLocalPosition({radius * std::cos(a), radius * std::sin(a), 0.0f});
        const float s = scale * (i % 2 == 0 ? 1.0f : 0.7f);
        sparkle->GetTransform().SetLocalScale({s, s, 1.0f});
        AddSprite(*sparkle, "sprites/mirel/splash_pickup.svg", tint, 1);
    }
}

GameObject* BuildCollectionEffect(Scene& scene, const EffectLook& look) {
    GameObject* root = scene.CreateGameObject(look.pool);
    root->GetTransform().SetLocalScale({EffectScale, EffectScale, 1.0f});
    AddSprite(*root, look.flash, look.tint.WithAlpha(0.85f), 0);
    AddSparkles(scene, *root, look.tint, Sparkles, SparkleRadius, SparkleScale);
    root->AddComponent<BurstAnimation>();
    return root;
}

GameObject* BuildPopupScore(Scene& scene) {
    GameObject* root = scene.CreateGameObject("PopupScoreEffect");
    RectTransform& rect = RectTransform::Of(*root);
    rect.SetSize({320.0f, 110.0f});
    auto* text = root->AddComponent<Text>();
    text->SetFontSize(PopupScoreFontSize);
    text->SetOutlined(true);
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    text->SetDrawnByGlyph(true);
    text->SetGlyphsAhead("+0123456789");
    auto* popup = root->AddComponent<PopupScoreEffect>();
    popup->ScoreText = text;
    popup->Transform = &rect;
    popup->StartColor = PopupScoreColor;
    return root;
}

// The effect templates live as long as the program: the pools keep pointers to them.
const std::vector<Prefab>& EffectPrefabs() {
    static const std::vector<Prefab> prefabs = [] {
        std::vector<Prefab> list;
        list.emplace_back(GameManager::PopupScorePoolName(), BuildPopupScore);
        for (const EffectLook& look : EffectLooks()) {
            list.emplace_back(look.pool, [look](Scene& scene) { return BuildCollectionEffect(scene, look); });
        }
        return list;
    }();
    return prefabs;
}

void BuildEffectsPool(Scene& scene, GameManager& manager) {
    GameObject* object = scene.CreateGameObject("EffectsPool");
    auto* pools = object->AddComponent<ObjectsPool>();
    const std::vector<EffectLook> looks = EffectLooks();
    const std::vector<Prefab>& prefabs = EffectPrefabs();
    pools->poolInfo.push_back({GameManager::PopupScorePoolName(), &prefabs[0], PopupScorePoolSize, false});
    for (std::size_t i = 0; i < looks.size(); ++i) {
        pools->poolInfo.push_back({looks[i].pool, &prefabs[i + 1], looks[i].size, false});
    }
    manager.EffectsPool = pools;
}

// A trigger circle with its ring picture drawn at its edge. The rings are soft
// gradients shown larger than the screen, rasterised at `rasterScale` texels a pixel.
GameObject* BuildArea(Scene& scene, const std::string& name, float radius, const std::string& ring, float rasterScale) {
    GameObject* area = scene.CreateGameObject(name);
    auto* collider = area->AddComponent<Collider2D>();
    collider->SetTrigger(true);
    collider->SetCircle(radius);
    GameObject* picture = scene.CreateGameObject(name + " Ring", &area->GetTransform());
    const float s = radius / RingRadius;
    picture->GetTransform().SetLocalScale({s, s, 1.0f});
    AddSprite(*picture, ring, Color::White(), -1)->SetRasterScale(rasterScale);
    area->SetActive(false);
    return area;
}

void BuildCombos(Scene& scene, GameManager& manager, Transform& cameraHolder) {
    manager.MirelMagnet =
        BuildArea(scene, "MirelMagnet", MagnetRadius, "sprites/hud/magnet_field.svg", MagnetRasterScale)
            ->AddComponent<MirelMagnet>();
    // The ring grows from nothing to the magnet's full scale each time it starts.
    manager.MirelMagnet->GetGameObject().GetComponentInChildren<SpriteRenderer>(true)->SetRasterGrowth(
        MirelMagnet::FullScale);
    auto* blast = BuildArea(scene, "MirelBlast", BlastRadius, "sprites/hud/blast_wave.svg", BlastRasterScale)
                      ->AddComponent<MirelBlast>();
    blast->TunnelItemsGenerator = manager.TunnelItemsGenerator;
    // The wave grows from nothing to FullScale times the area's size.
    blast->GetGameObject().GetComponentInChildren<SpriteRenderer>(true)->SetRasterGrowth(MirelBlast::FullScale);
    manager.MirelBlast = blast;

    // The cat's grin flashes over the middle of the view when a combo is taken.
    GameObject* effect = scene.CreateGameObject("CheshirEffect", &cameraHolder);
    effect->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    effect->GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    AddSprite(*effect, "sprites/hud/cheshire_cat.svg", Color::White().WithAlpha(0.8f), 5);
    AddSparkles(scene, *effect, {1.0f, 0.9f, 0.5f, 1.0f}, 8, 1.3f, 0.22f);
    auto* burst = effect->AddComponent<BurstAnimation>();
    burst->Duration = 1.2f;
    burst->StartScale = 0.5f;
    burst->EndScale = 1.4f;
    // Hidden from the start, it is first seen in its burst, the cat and the sparkles
    // around it up to EndScale times their size.
    std::vector<SpriteRenderer*> pictures;
    effect->GetComponentsInChildren(pictures, true);
    for (SpriteRenderer* picture : pictures) picture->SetRasterGrowth(burst->EndScale);
    effect->SetActive(false);
    manager.CheshirEffect = effect;
}

} // namespace

void BuildGameEffects(Scene& scene, GameManager& manager, Transform& cameraHolder) {
    // The pools make their copies when they wake, which must wait for their configuration.
    scene.BeginBuild();
    BuildEffectsPool(scene, manager);
    BuildCombos(scene, manager, cameraHolder);
    if (Camera* camera = cameraHolder.GetGameObject().GetComponentInChildren<Camera>()) {
        manager.CameraShake = camera->GetGameObject().AddComponent<CameraShake>();
    }
    scene.EndBuild();
}
