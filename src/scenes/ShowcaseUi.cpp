/*
 * Builds the UI part of the showcase: a canvas with a band along its bottom edge, filled with a
 * row of buttons, fill bars, a text box and a fading panel. Place creates a positioned element,
 * and AddImage, AddText and FilledImage put graphics on such elements, so the section builders are
 * mostly coordinates. Coordinates count from the lower-left corner of the parent, in canvas units.
 * Builders with moving parts store pointers to them in the ShowcaseUiMotion that BuildShowcaseUi
 * creates first.
 */
#include "scenes/ShowcaseUi.hpp"

#include <array>
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ShowcaseUiMotion.hpp"

// The UI sits in the band along the bottom of the screen that the world part leaves
// free: 340 canvas units high (the canvas matches the 1080-unit width).
namespace {

// An element pinned by its lower-left corner at (x, y) of its parent's lower-left corner.
RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    RectTransform& rt = RectTransform::Of(*object);
    // With both anchors on the same corner the element doesn't stretch with its parent, so the
    // size delta below is its full size.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

// Callers pass a null sprite for a flat rectangle in the given colour, as for the bar tracks and
// the text box.
Image* AddImage(RectTransform& rt, const Sprite* sprite, Color color = Color::White()) {
    auto* image = rt.GetGameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Text* AddText(RectTransform& rt, const std::string& value, int size, TextAnchor alignment, bool bold = false,
              Color color = Color::White()) {
    auto* text = rt.GetGameObject().AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetBold(bold);
    text->SetColor(color);
    // Labels lie over other elements, so they must let touches through; otherwise a button's own
    // caption would catch the touch meant for the button.
    text->SetRaycastTarget(false);
    return text;
}

Image* FilledImage(Scene& scene, Transform& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                   const Sprite* sprite, Color color, Image::FillMethod method, Image::FillOrigin origin, float amount) {
    // A filled image is an ordinary one switched to the Filled type afterwards; method, origin and
    // amount then describe which part of it shows.
    Image* image = AddImage(Place(scene, name, parent, at, size), sprite, color);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(origin);
    image->SetFillAmount(amount);
    return image;
}

void ButtonRow(Scene& scene, Transform& band) {
    SpriteLibrary& art = SpriteLibrary::Shared();
    const std::array<const Sprite*, 5> sprites{
        art.Get("sprites/ui/button_normal.svg"), art.Get("sprites/ui/button_highlighted.svg"),
        art.Get("sprites/ui/button_pressed.svg"), art.Get("sprites/ui/button_selected.svg"),
        art.Get("sprites/ui/button_disabled.svg")};
    const std::array<const char*, 5> names{"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    for (int i = 0; i < 5; ++i) {
        // Buttons are 200 wide with a gap of 12, so they start at 14, 226, 438, 650 and 862. The
        // last one ends at 1062, inside the 1080-unit canvas width.
        RectTransform& rt = Place(scene, std::string("Button ") + names[i], band, {14.0f + 212.0f * i, 248}, {200, 76});
        Image* image = AddImage(rt, sprites[0]);
        auto* button = rt.GetGameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        // The cast relies on Button::State being numbered in the order of the sprites array:
        // normal, highlighted, pressed, selected, disabled. Changing either order alone would show
        // the wrong picture for a state.
        for (int s = 0; s < 5; ++s) button->SetStateSprite(static_cast<Button::State>(s), sprites[s]);
        // Each button held in the state it is named after (a tap selects "Normal").
        if (i == 1) button->SetHovered(true);
        if (i == 2) button->SetPressed(true);
        if (i == 3) button->SetSelected(true);
        if (i == 4) button->SetInteractable(false);
        // The label has the button's own size and is its child, so centred text lands in the
        // middle of the button and moves with it.
        RectTransform& label = Place(scene, "Label", rt.GetTransform(), {0, 0}, {200, 76});
        AddText(label, names[i], 28, TextAnchor::MiddleCenter, true, Color::FromBytes(60, 30, 70));
    }
}

void FillColumn(Scene& scene, Transform& band, ShowcaseUiMotion& motion) {
    SpriteLibrary& art = SpriteLibrary::Shared();
    const Sprite* back = art.Get("sprites/hud/progress_bg.svg");
    const Sprite* fill = art.Get("sprites/hud/progress_fill.svg");
    // Vertical, from the bottom: 0, 1/4, 1/2, 3/4, full, and one that runs.
    const std::array<float, 6> amounts{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // The columns are 28 wide, 40 apart. The sixth starts at 214 and ends at 242, which leaves
        // 20 units before the horizontal bars at 262.
        const glm::vec2 at(14.0f + 40.0f * static_cast<float>(i), 14.0f);
        // The empty back is created before the fill, at the same place and size, so the fill lies
        // over it.
        AddImage(Place(scene, "Fill Back", band, at, {28, 200}), back);
        Image* image = FilledImage(scene, band, "Fill " + std::to_string(i), at, {28, 200}, fill, Color::White(),
                                   Image::FillMethod::Vertical, Image::FillOrigin::LeftOrBottom, amounts[i]);
        // Just the last column is handed to the motion; its 0.5 is a starting value, while the
        // others keep their fixed amounts for comparison.
        if (i + 1 == amounts.size()) motion.verticalFill = image;
    }
    // Horizontal, flat colour: from the left at a third and two thirds, from the right
    // running, and its percentage.
    const Color track = Color::FromBytes(255, 255, 255, 40);
    const std::array<Color, 3> colours{Color::FromBytes(240, 90, 120), Color::FromBytes(120, 200, 255),
                                       Color::FromBytes(250, 210, 90)};
    for (int i = 0; i < 3; ++i) {
        // The bars stack downwards at y 174, 122 and 70. The percentage label takes y 14 to 64, so
        // it fits beneath the last bar.
        const glm::vec2 at(262, 174.0f - 52.0f * static_cast<float>(i));
        AddImage(Place(scene, "Bar Track", band, at, {200, 34}), nullptr, track);
        const bool running = i == 2;
        // Dividing by 3.0f keeps the fraction: bar 0 gets 1/3 and bar 1 gets 2/3, where an integer
        // division would give 0 for both. Bar 2 skips this and starts at one half, filling from
        // the right.
        Image* bar = FilledImage(scene, band, "Bar " + std::to_string(i), at, {200, 34}, nullptr, colours[i],
                                 Image::FillMethod::Horizontal,
                                 running ? Image::FillOrigin::RightOrTop : Image::FillOrigin::LeftOrBottom,
                                 running ? 0.5f : (i + 1) / 3.0f);
        if (running) motion.horizontalFill = bar;
    }
    motion.fillLabel = AddText(Place(scene, "Fill Percent", band, {262, 14}, {200, 50}), "50%", 36,
                               TextAnchor::MiddleCenter, true);
}

void TextBox(Scene& scene, Transform& band) {
    // One framed rectangle, three texts in it at three sizes and alignments.
    RectTransform& box = Place(scene, "Text Box", band, {480, 14}, {300, 216});
    AddImage(box, nullptr, Color::FromBytes(20, 14, 34, 200));
    // The three texts share one rectangle, inset by 8 at the sides and 6 at top and bottom of the
    // 300 by 216 box. Their alignments alone keep them apart, so longer text or larger sizes can
    // collide.
    auto text = [&](const char* name, const char* value, int size, TextAnchor anchor, bool bold) {
        RectTransform& rt = Place(scene, name, box.GetTransform(), {8, 6}, {284, 204});
        AddText(rt, value, size, anchor, bold);
    };
    text("Text Small", "small, upper left", 26, TextAnchor::UpperLeft, false);
    text("Text Bold", "Bold 40", 40, TextAnchor::MiddleCenter, true);
    text("Text Large", "Large", 56, TextAnchor::LowerRight, false);
}

void GroupFade(Scene& scene, Transform& band, ShowcaseUiMotion& motion) {
    SpriteLibrary& art = SpriteLibrary::Shared();
    RectTransform& panel = Place(scene, "Group Panel", band, {800, 14}, {266, 216});
    AddImage(panel, art.Get("sprites/ui/panel.svg"));
    // The group sits on the panel itself, so one alpha value fades the panel picture together with
    // the icon and text created as its children.
    motion.group = panel.GetGameObject().AddComponent<CanvasGroup>();
    AddImage(Place(scene, "Group Icon", panel.GetTransform(), {83, 80}, {100, 100}),
             art.Get("sprites/hud/cheshire_cat.svg"));
    AddText(Place(scene, "Group Text", panel.GetTransform(), {0, 18}, {266, 60}), "group fade", 30,
            TextAnchor::MiddleCenter, true, Color::FromBytes(60, 30, 70));
}

} // namespace

void BuildShowcaseUi(Scene& scene) {
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->GetTransform();
    // Must exist before FillColumn and GroupFade run, because both write their moving parts into
    // it.
    auto* motion = canvasObject->AddComponent<ShowcaseUiMotion>();

    // The band: full width along the bottom edge.
    GameObject* bandObject = scene.CreateGameObject("UI Band", &root);
    RectTransform& band = RectTransform::Of(*bandObject);
    // The anchors span the canvas from left to right, so the zero width delta below means "as wide
    // as the canvas", while 340 is the actual height.
    band.SetAnchors({0, 0}, {1, 0});
    band.SetPivot({0.5f, 0});
    band.SetSizeDelta({0, 340});
    band.SetAnchoredPosition({0, 0});

    ButtonRow(scene, band.GetTransform());
    FillColumn(scene, band.GetTransform(), *motion);
    TextBox(scene, band.GetTransform());
    GroupFade(scene, band.GetTransform(), *motion);
}
