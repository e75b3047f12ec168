#include "scenes/HeroinePrefab.hpp"

#include <algorithm>

#include <string>
#include <vector>

#include "heroine/BurstEffect.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scenes/SortingLayers.hpp"

namespace {

constexpr float ClipFrameRate = 8.0f;
constexpr int FramesPerClip = 3;

AnimationClip MakeClip(const std::string& lean, bool umbrella) {
    AnimationClip clip;
    clip.name = lean + (umbrella ? "_umbrella" : "");
    clip.frameRate = ClipFrameRate;
    clip.loop = true;
    for (int i = 0; i < FramesPerClip; ++i) {
        clip.frames.push_back(SpriteLibrary::Shared().Get("sprites/mirel/mirel_" + clip.name + "_" + std::to_string(i) + ".svg"));
    }
    return clip;
}

// "State" -1 leans left, 1 leans right, anything else falls straight; "Umbrella" 1 picks
// the clips with the open umbrella.
void AddClips(SpriteAnimator& animator) {
    for (bool umbrella : {false, true}) {
        for (const char* lean : {"straight", "left", "right"}) animator.AddClip(MakeClip(lean, umbrella));
    }
    const int umbrellaOn = 1;
    animator.AddRule({{"State", -1}, {"Umbrella", umbrellaOn}}, "left_umbrella");
    animator.AddRule({{"State", 1}, {"Umbrella", umbrellaOn}}, "right_umbrella");
    animator.AddRule({{"Umbrella", umbrellaOn}}, "straight_umbrella");
    animator.AddRule({{"State", -1}}, "left");
    animator.AddRule({{"State", 1}}, "right");
}

SpriteRenderer* AddChildSprite(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite,
                               int order, bool shown) {
    GameObject* child = scene.CreateGameObject(name, &parent.GetTransform());
    auto* renderer = child->AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteLibrary::Shared().Get(sprite));
    renderer->SetSortingLayer(SortingLayers::Heroine);
    renderer->SetSortingOrder(order);
    child->SetActive(shown);
    return renderer;
}

// An effect child that plays its burst each time it is shown. Hidden, it rests at its
// picture's size, and a warm-up rasterises it as large as the burst grows.
GameObject* AddBurst(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, int order,
                     const BurstLook& look) {
    SpriteRenderer* renderer = AddChildSprite(scene, parent, name, sprite, order, false);
    renderer->SetRasterGrowth(std::max({1.0f, look.StartScale, look.EndScale}));
    GameObject& effect = renderer->GetGameObject();
    effect.AddComponent<BurstEffect>()->Look = look;
    return &effect;
}

// The shield bursting: its torn rim flies out and is gone in under half a second.
constexpr BurstLook BubblePop{.StartScale = 1.0f, .EndScale = 1.55f, .Duration = 0.45f, .FadeTime = 0.35f};

// A wreath of blooms opening around her and turning slowly for the shower's first
// seconds.
constexpr BurstLook RosesWreath{.StartScale = 0.35f, .EndScale = 1.05f, .Duration = 3.0f, .FadeTime = 0.8f, .Spin = 50.0f};

// Her outline in the picture's own pixels (100 x 140, y down), the same in every clip:
// her head with the hair close around the face, then her bodice, the middle of her skirt
// and her legs. The flared hem and the outstretched arms are left out, so a card that only
// brushes them costs nothing, and walls knock back what reads as her.
constexpr float PictureWidth = 100.0f;
constexpr float PictureHeight = 140.0f;
const std::vector<std::vector<glm::vec2>> OutlineInPicture = {
    {{43, 33}, {57, 33}, {63, 39}, {63, 63}, {57, 69}, {43, 69}, {37, 63}, {37, 39}},
    {{41, 69}, {59, 69}, {62, 104}, {60, 135}, {40, 135}, {38, 104}},
};

std::vector<std::vector<glm::vec2>> BodyAndHead(const Rect& bounds) {
    std::vector<std::vector<glm::vec2>> polygons;
    for (const auto& outline : OutlineInPicture) {
        auto& polygon = polygons.emplace_back();
        for (const glm::vec2 p : outline) {
            polygon.push_back({bounds.XMin() + p.x / PictureWidth * bounds.width,
                               bounds.YMax() - p.y / PictureHeight * bounds.height});
        }
    }
    return polygons;
}

GameObject* BuildHeroine(Scene& scene) {
    GameObject* root = scene.CreateGameObject("Mirel");
    auto* body = root->AddComponent<SpriteRenderer>();
    body->SetSortingLayer(SortingLayers::Heroine);
    body->SetSprite(SpriteLibrary::Shared().Get("sprites/mirel/mirel_straight_0.svg"));
    auto* animator = root->AddComponent<SpriteAnimator>();
    AddClips(*animator);

    root->AddComponent<Collider2D>()->SetPolygons(BodyAndHead(body->LocalBounds()));

    auto* mirel = root->AddComponent<Mirel>();
    mirel->Renderer = body;
    mirel->Animator = animator;
    mirel->BubbleRenderer = AddChildSprite(scene, *root, "Bubble", "sprites/mirel/bubble.svg", 2, false);
    mirel->BubbleRenderer->SetRasterGrowth(Mirel::BubbleOvershootScale);
    // The umbrella clips draw the open umbrella; this object being shown is what tells
    // the animation to use them.
    mirel->UmbrellaRenderer = AddChildSprite(scene, *root, "Umbrella", "sprites/mirel/umbrella.svg", 1, false);
    mirel->UmbrellaRenderer->SetColor(Color::White().WithAlpha(0.0f));
    mirel->BonusSplashRenderer = AddChildSprite(scene, *root, "Bonus Splash", "sprites/mirel/splash_pickup.svg", 3, false);
    mirel->BubbleDisableEffect = AddBurst(scene, *root, "Bubble Break", "sprites/mirel/bubble_pop.svg", 2, BubblePop);
    mirel->CheshirRosesActivationEffect =
        AddBurst(scene, *root, "Roses Activation", "sprites/mirel/roses_ring.svg", -1, RosesWreath);
    return root;
}

} // namespace

const Prefab& HeroinePrefab() {
    static const Prefab prefab("Mirel", BuildHeroine);
    return prefab;
}
