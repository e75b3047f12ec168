/*
 * Builds two separate groups of objects on the canvas it is given and hands the game manager
 * pointers to them. The cat's parts, the multiplier and the button are all created inactive, so
 * nothing here shows until other code switches it on. The cat's pieces are reached through its
 * indicator component, while the button, its caption and its eight sprites are set on the manager
 * directly. Clicks on the button go straight to the manager's ActivateCheshirBonus.
 */
#include "scenes/CheshirHud.hpp"

#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HudParts.hpp"

namespace {

// Serves as both anchor and pivot, so the offsets below place an element's top left corner: x runs
// right from the canvas's left edge, and a negative y runs down from its top.
constexpr glm::vec2 TopLeft{0.0f, 1.0f};
constexpr glm::vec2 Centre{0.5f, 0.5f};
constexpr glm::vec2 CatAt{40.0f, -190.0f};
constexpr glm::vec2 CatSize{210.0f, 210.0f};
// The cat spans x 40 to 250 and y -190 to -400. The multiplier spans x 225 to 395 and y -300 to
// -400, so it overlaps the cat's lower right by 25 units and ends 5 short of the button at 400.
constexpr glm::vec2 MultiplierAt{225.0f, -300.0f};
constexpr glm::vec2 MultiplierSize{170.0f, 100.0f};
constexpr int MultiplierFontSize = 76;
constexpr Color MultiplierColor{1.0f, 0.83f, 0.42f, 1.0f};
constexpr glm::vec2 ButtonAt{400.0f, -215.0f};
constexpr glm::vec2 ButtonSize{616.0f, 154.0f};
// The caption sits right of the icon at the button's left end (art: 560 x 140).
constexpr glm::vec2 CaptionAt{63.0f, 2.0f};
// Centred 63 right of the button's middle, the caption runs from -162 to 288 in a button that
// reaches from -308 to 308: 146 units stay free for the icon and 20 at the right end.
constexpr glm::vec2 CaptionSize{450.0f, 110.0f};
constexpr int CaptionFontSize = 48;

const Sprite* Art(const std::string& name) { return SpriteLibrary::Shared().Get("sprites/hud/" + name + ".svg"); }

void BuildCat(Scene& scene, Transform& canvas, GameManager& manager) {
    GameObject* cat = scene.CreateGameObject("Cheshire", &canvas);
    HudParts::Place(RectTransform::Of(*cat), TopLeft, TopLeft, CatAt, CatSize);
    auto* indicator = cat->AddComponent<CheshirIndicator>();
    // Each part is stretched over the cat's whole rectangle, so the pictures line up only if they
    // are drawn on the same frame.
    auto part = [&](const char* name) {
        Image* image = HudParts::AddImage(scene, cat->GetTransform(), std::string("Cat ") + name,
                                          std::string("sprites/hud/cheshire_") + name + ".svg");
        image->GetRectTransform()->Stretch();
        image->GetGameObject().SetActive(false);
        return &image->GetGameObject();
    };
    // Back to front: the ears behind the head, the grin and the eyes on it, the halo over all.
    indicator->Ears = part("ears");
    indicator->Head = part("head");
    indicator->Mouth = part("mouth");
    indicator->Eyes = part("eyes");
    indicator->Shine = part("shine");
    // A child of the canvas, not of the cat: it is drawn after the cat, and switching the cat's
    // object off does not hide it.
    Text* multiplier = HudParts::AddText(scene, canvas, "Multiplier", MultiplierFontSize, MultiplierColor);
    HudParts::Place(*multiplier->GetRectTransform(), TopLeft, TopLeft, MultiplierAt, MultiplierSize);
    multiplier->SetDrawnByGlyph(true);
    multiplier->SetGlyphsAhead("x0123456789");
    multiplier->GetGameObject().SetActive(false);
    indicator->MultiplierText = multiplier;
    manager.CheshirIndicator = indicator;
}

void BuildButton(Scene& scene, Transform& canvas, GameManager& manager) {
    manager.MagnetButtonSprite = Art("combo_magnet");
    manager.MagnetButtonSpritePressed = Art("combo_magnet_pressed");
    manager.RoseButtonSprite = Art("combo_roses");
    manager.RoseButtonSpritePressed = Art("combo_roses_pressed");
    manager.LifeButtonSprite = Art("combo_life");
    manager.LifeButtonSpritePressed = Art("combo_life_pressed");
    manager.BlastButtonSprite = Art("combo_blast");
    manager.BlastButtonSpritePressed = Art("combo_blast_pressed");
    // The button shows each face in turn at one size, so a warm-up rasterises them all.
    const Sprite* faces[] = {manager.MagnetButtonSprite, manager.MagnetButtonSpritePressed,
                             manager.RoseButtonSprite,   manager.RoseButtonSpritePressed,
                             manager.LifeButtonSprite,   manager.LifeButtonSpritePressed,
                             manager.BlastButtonSprite,  manager.BlastButtonSpritePressed};
    // Has to follow the eight assignments above, as the array copies the pointers they set.
    SpriteLibrary::Shared().Group(faces);

    GameObject* object = scene.CreateGameObject("CheshirBonusButton", &canvas);
    HudParts::Place(RectTransform::Of(*object), TopLeft, TopLeft, ButtonAt, ButtonSize);
    auto* image = object->AddComponent<Image>();
    image->SetSprite(manager.MagnetButtonSprite);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->OnClick().Subscribe(&manager, &GameManager::ActivateCheshirBonus);
    // A child of the button's object, so it is shown and hidden with it.
    Text* caption = HudParts::AddText(scene, object->GetTransform(), "Caption", CaptionFontSize, Color::White());
    HudParts::Place(*caption->GetRectTransform(), Centre, Centre, CaptionAt, CaptionSize);
    caption->SetDrawnByGlyph(true);
    object->SetActive(false);
    manager.CheshirBonusButton = object;
    manager.CheshirBonusText = caption;
}

} // namespace

void BuildCheshirHud(Scene& scene, Transform& canvas, GameManager& manager) {
    BuildCat(scene, canvas, manager);
    BuildButton(scene, canvas, manager);
}
