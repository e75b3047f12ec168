/*
 * Builds the world part of a demo scene in code: a camera with post-processing, then rows of
 * sprites placed from top to bottom, and last the UI through BuildShowcaseUi. Place creates a
 * sprite object and hands back its renderer, so the caller can tint it, flip it or keep it for
 * later. The pieces that move are held in locals until a ShowcaseMotion on the camera's object
 * receives pointers to them. None of this runs at registration: SceneManager keeps the builder
 * under "showcase".
 */
#include "scenes/ShowcaseScene.hpp"

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scenes/ShowcaseMotion.hpp"
#include "scenes/ShowcaseUi.hpp"

namespace {

// Plain shapes for the test patterns: exact colours, hard edges, no art needed.
const Sprite* MarkerSprite() {
    // SVG paints in document order, so the white strip, drawn last, covers the top fifth of both
    // coloured halves. It tells top from bottom, as red and blue tell left from right.
    return SpriteLibrary::Shared().Add(
        "showcase/marker",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
        R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/>)"
        R"(<rect x="0" y="0" width="100" height="20" fill="#ffffff"/></svg>)");
}

const Sprite* SquareSprite() {
    return SpriteLibrary::Shared().Add(
        "showcase/square",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect x="0" y="0" width="100" height="100" fill="#ffffff"/></svg>)");
}

// Everything goes to z 0, so overlapping sprites are told apart by the sorting order and not by
// depth. The sprite may be null when something else will supply the picture, as for the heroine.
SpriteRenderer* Place(Scene& scene, const std::string& name, const Sprite* sprite, glm::vec2 at,
                      glm::vec3 scale = glm::vec3(1.0f), int order = 0) {
    GameObject* object = scene.CreateGameObject(name);
    object->GetTransform().SetLocalPosition({at, 0.0f});
    object->GetTransform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
}

AnimationClip Clip(const std::string& name, const std::string& stem) {
    AnimationClip clip{name, {}, 8.0f, true};
    // Frame files are numbered from 0: stem "mirel_left" gives mirel_left_0.svg, mirel_left_1.svg
    // and mirel_left_2.svg. A stem needs all three pictures.
    for (int i = 0; i < 3; ++i) clip.frames.push_back(SpriteLibrary::Shared().Get("sprites/mirel/" + stem + "_" + std::to_string(i) + ".svg"));
    return clip;
}

void BuildShowcase(Scene& scene) {
    Camera* camera = &Camera::CreateMain(scene, 5.0f);
    GameObject* cameraObject = &camera->GetGameObject();
    camera->SetBackgroundColor(Color::FromBytes(46, 32, 66));
    auto* post = cameraObject->AddComponent<PostProcessing>();
    // Sets the strengths of both effects but switches neither on; the switching is left to
    // ShowcaseMotion, which gets this component below.
    post->ColorGrading().tint = Color{1.0f, 0.85f, 0.7f, 1.0f};
    post->ColorGrading().contrast = 1.3f;
    post->MotionBlur().amount = 0.7f;

    SpriteLibrary& art = SpriteLibrary::Shared();
    const Sprite* card = art.Get("sprites/items/card_Hearts.svg");
    const Sprite* cardBack = art.Get("sprites/items/card_back.svg");
    const Sprite* rose = art.Get("sprites/items/rose_Red.svg");
    const Sprite* umbrella = art.Get("sprites/items/bonus_Umbrella.svg");

    // Top row: as drawn, mirrored by negative scale, rotated about z (spinning).
    Place(scene, "Card", card, {-1.9f, 3.6f}, glm::vec3(1.2f));
    Place(scene, "Card Mirrored", card, {0.0f, 3.6f}, {-1.2f, 1.2f, 1.2f});
    SpriteRenderer* spin = Place(scene, "Card Spinning", card, {1.9f, 3.6f}, glm::vec3(1.2f));

    // Second row: turning edge-on about y, tumbling about x, the animated heroine.
    SpriteRenderer* edge = Place(scene, "Card Edge Turn", cardBack, {-1.9f, 1.3f}, glm::vec3(1.2f));
    SpriteRenderer* tumble = Place(scene, "Card Tumble", card, {0.0f, 1.3f}, glm::vec3(1.2f));
    // Starts without a sprite, since her pictures come from the clips added to the animator on the
    // same object.
    SpriteRenderer* heroine = Place(scene, "Heroine", nullptr, {1.9f, 1.3f}, glm::vec3(1.3f));
    auto* animator = heroine->GetGameObject().AddComponent<SpriteAnimator>();
    animator->AddClip(Clip("straight", "mirel_straight"));
    animator->AddClip(Clip("left", "mirel_left"));
    animator->AddClip(Clip("right", "mirel_right"));
    animator->AddClip(Clip("straight_umbrella", "mirel_straight_umbrella"));
    animator->AddClip(Clip("left_umbrella", "mirel_left_umbrella"));
    animator->AddClip(Clip("right_umbrella", "mirel_right_umbrella"));
    const char* states[] = {"straight", "left", "right"};
    // The index in states is the value of the State parameter, so reordering the array changes
    // which pose a value selects. State 1 with Umbrella 1 names "left_umbrella", and with Umbrella
    // 0 plain "left"; these strings must match the clip names added above.
    for (int state = 0; state < 3; ++state) {
        animator->AddRule({{"State", state}, {"Umbrella", 1}}, std::string(states[state]) + "_umbrella");
        animator->AddRule({{"State", state}, {"Umbrella", 0}}, states[state]);
    }

    // Third row: the test patterns (see ShowcaseLayout).
    const glm::vec3 markerScale(ShowcaseLayout::MarkerSize);
    Place(scene, "Marker", MarkerSprite(), {ShowcaseLayout::MarkerPlainX, ShowcaseLayout::MarkerY}, markerScale);
    Place(scene, "Marker Mirrored", MarkerSprite(), {ShowcaseLayout::MarkerMirroredX, ShowcaseLayout::MarkerY},
          {-ShowcaseLayout::MarkerSize, ShowcaseLayout::MarkerSize, 1.0f});
    // Asks for the same mirror image as the marker before it, but through the renderer's flag with
    // the scale left positive, so the two ways of mirroring can be compared side by side.
    Place(scene, "Marker Flipped", MarkerSprite(), {ShowcaseLayout::MarkerFlippedX, ShowcaseLayout::MarkerY},
          markerScale)
        ->SetFlipX(true);
    Place(scene, "Square Tinted", SquareSprite(), {ShowcaseLayout::TintedX, ShowcaseLayout::MarkerY}, markerScale)
        ->SetColor(Color{0.2f, 0.9f, 0.3f, 1.0f});

    // Fourth row: a tinted rose, a fading rose over an umbrella (sorting order on top).
    Place(scene, "Rose Tinted", rose, {-1.6f, -2.7f})->SetColor(Color{0.5f, 0.6f, 1.0f, 1.0f});
    Place(scene, "Umbrella", umbrella, {0.9f, -2.7f}, glm::vec3(1.0f), 0);
    SpriteRenderer* fading = Place(scene, "Rose Fading", rose, {1.3f, -2.6f}, glm::vec3(1.0f), 1);

    // The motion stores plain pointers into objects of this scene, so whoever removes one of those
    // objects must also clear its field here.
    auto* motion = cameraObject->AddComponent<ShowcaseMotion>();
    motion->edgeTurn = &edge->GetTransform();
    motion->tumble = &tumble->GetTransform();
    motion->spin = &spin->GetTransform();
    motion->fading = fading;
    motion->animator = animator;
    motion->post = post;

    BuildShowcaseUi(scene);
}

} // namespace

void RegisterShowcaseScene() { SceneManager::Register("showcase", BuildShowcase); }
