// Textures on materials, read back as pixels: the picture the right way up, its pixels uploaded
// again when they change, and surfaces without one drawn in their colour.
#include "GlTestScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"

namespace {

using engine::Color;
using engine::vec3;

const std::string kPictures = std::string(PAWMEND_TEST_DATA_DIR) + "/textures/pictures.json";

Color pixelAt(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Filtering blends neighbouring texels a little even in the middle of a quarter.
bool near(const Color& a, const Color& b, float tolerance = 0.04f) {
    return glm::all(glm::lessThanEqual(glm::abs(vec3(a) - vec3(b)), vec3(tolerance)));
}

// The fixture scene's card: a unit quad facing the camera, unlit, showing the 2 x 2 checker (rows
// from the top: red, green; blue, yellow). Seen from 2 units away it covers the middle 138 pixels.
class TexturedCard : public pawmend::testing::GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(app.scenes().loadFileNow(kPictures, &error)) << error;
        addCamera({0, 0, -2}, {0, 0, 0});
        renderer->setSamples(1);
    }
    engine::Material& cardMaterial() {
        return *app.findObject("Card")->getComponent<engine::MeshRenderer>()->material();
    }
    // The middle of each quarter of the card: top-left, top-right, bottom-left, bottom-right.
    std::vector<Color> quarters() {
        const engine::gl::Image image = renderFrame();
        const int cx = kWidth / 2, cy = kHeight / 2, d = 34;
        return {pixelAt(image, cx - d, cy - d), pixelAt(image, cx + d, cy - d), pixelAt(image, cx - d, cy + d),
                pixelAt(image, cx + d, cy + d)};
    }
};

TEST_F(TexturedCard, ShowsThePictureTheRightWayUpTimesTheMaterialsColour) {
    const std::vector<Color> plain = quarters();
    EXPECT_TRUE(near(plain[0], Color(1, 0, 0, 1)));
    EXPECT_TRUE(near(plain[1], Color(0, 1, 0, 1)));
    EXPECT_TRUE(near(plain[2], Color(0, 0, 1, 1)));
    EXPECT_TRUE(near(plain[3], Color(1, 1, 0, 1)));

    cardMaterial().setColour(Color(0.5f, 1.0f, 0.5f, 1.0f));
    const std::vector<Color> tinted = quarters();
    EXPECT_TRUE(near(tinted[0], Color(0.5f, 0, 0, 1)));
    EXPECT_TRUE(near(tinted[3], Color(0.5f, 1, 0, 1)));
}

TEST_F(TexturedCard, ChangedPixelsAreUploadedAgain) {
    quarters();
    const engine::TexturePtr checker = app.module<engine::RenderAssets>().texture("checker");
    checker->setPixels(1, 1, {0, 0, 255, 255});
    for (const Color& c : quarters()) EXPECT_TRUE(near(c, Color(0, 0, 1, 1)));
}

// A name no texture has, or none, draws the material's colour as a surface without a texture.
TEST_F(TexturedCard, WithoutItsTextureTheSurfaceShowsItsColour) {
    cardMaterial().setColour(Color(0.2f, 0.6f, 0.4f, 1.0f));
    for (const char* name : {"gone", ""}) {
        cardMaterial().setTexture(name);
        for (const Color& c : quarters()) EXPECT_TRUE(near(c, Color(0.2f, 0.6f, 0.4f, 1.0f))) << name;
    }
}

}  // namespace
