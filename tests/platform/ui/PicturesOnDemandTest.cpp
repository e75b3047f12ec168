#include <string>
#include <vector>

#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PicturesHold.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "UiFixture.hpp"

namespace {

const Sprite* Picture(const std::string& key) {
    return SpriteLibrary::Shared().Add(key, R"(<svg width="100" height="100"><rect width="100" height="100"/></svg>)");
}

// A canvas with a picture always listed for the warm-up, and a hidden popup shown only
// now and then, whose panel holds a picture of its own.
class PicturesOnDemandTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RenderBackend::SetActive(&backend);
        Box("Shown", {0, 0}, {200, 200})->AddComponent<Image>()->SetSprite(shownSprite);
        popup = Box("Popup", {0, 0}, {800, 800});
        pictures = popup->AddComponent<PicturesOnDemand>();
        Box("Panel", {0, 0}, {400, 400}, popup)->AddComponent<Image>()->SetSprite(panelSprite);
        popup->SetActive(false);
    }
    void TearDown() override {
        RenderBackend::SetActive(nullptr);
        UiFixture::TearDown();
    }
    // Draws the canvas; the pictures rasterised while drawing it.
    std::uint64_t Draw() {
        const std::uint64_t before = backend.SpriteRasters();
        DrawScreen();
        return backend.SpriteRasters() - before;
    }
    // Whether the panel's picture is made now: a warm-up asking for it would make nothing
    // (and keeps it from then on).
    bool PanelMade() {
        std::vector<SpriteRasterRequest> listed;
        canvas->ListRastersOf(*pictures, listed);
        return backend.RasteriseAhead(listed) == 0;
    }
    const Sprite* shownSprite = Picture("test/ui/demand_shown");
    const Sprite* panelSprite = Picture("test/ui/demand_panel");
    GameObject* popup = nullptr;
    PicturesOnDemand* pictures = nullptr;
};

TEST_F(PicturesOnDemandTest, TheWarmupLeavesOutWhatIsShownOnDemandAndItsHoldsListIt) {
    std::vector<SpriteRasterRequest> warm;
    canvas->ListRasters(warm);
    ASSERT_EQ(warm.size(), 1u);
    EXPECT_EQ(warm[0].sprite, shownSprite);

    std::vector<SpriteRasterRequest> onDemand;
    canvas->ListRastersOf(*pictures, onDemand);
    ASSERT_EQ(onDemand.size(), 1u);
    EXPECT_EQ(onDemand[0].sprite, panelSprite);
    EXPECT_EQ(onDemand[0].shownPixels, glm::ivec2(400, 400)) << "laid out as shown, though hidden";
}

TEST_F(PicturesOnDemandTest, WhatLeadsToThePopupHasItsPicturesMadeBeforeItOpensAndTheLastHoldLetsThemGo) {
    Draw();
    PicturesHold opener;
    opener.Take(pictures);
    popup->SetActive(true);
    EXPECT_EQ(Draw(), 0u) << "made ahead: nothing rasterised as it opens";
    popup->SetActive(false);
    EXPECT_EQ(pictures->Holds(), 1);
    popup->SetActive(true);
    EXPECT_EQ(Draw(), 0u) << "still held by what leads to it";
    popup->SetActive(false);
    opener.Release();
    EXPECT_EQ(pictures->Holds(), 0);
    backend.Present();
    EXPECT_FALSE(PanelMade()) << "let go once nothing holds it";
}

TEST_F(PicturesOnDemandTest, APictureTheWarmupAskedForStaysWhenTheHoldsGo) {
    // The same picture at the same size, on the screen under the popup as well.
    Box("ShownPanel", {0, 300}, {400, 400})->AddComponent<Image>()->SetSprite(panelSprite);
    std::vector<SpriteRasterRequest> warm;
    canvas->ListRasters(warm);
    backend.RasteriseAhead(warm);
    popup->SetActive(true);
    popup->SetActive(false);
    EXPECT_TRUE(PanelMade());
}

TEST_F(PicturesOnDemandTest, ASecondReleaseDoesNothingAndAPopupDestroyedWhileHeldLetsItsPicturesGo) {
    PicturesHold opener;
    opener.Take(pictures);
    PicturesHold other;
    other.Take(pictures);
    opener.Release();
    opener.Release();
    EXPECT_EQ(pictures->Holds(), 1) << "a release without a hold does nothing";
    scene->Destroy(popup);
    Step();
    EXPECT_FALSE(other.Holding()) << "the popup is gone";
    other.Release();
    backend.Present();
    const SpriteRasterRequest panel{panelSprite, {400, 400}};
    EXPECT_EQ(backend.RasteriseAhead({&panel, 1}), 1) << "its pictures went with it";
}

} // namespace
