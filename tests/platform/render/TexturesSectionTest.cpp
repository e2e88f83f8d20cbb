// The "textures" section: pictures read from files beside the scene file, materials that show
// them, and every way a picture file can be refused.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/gl/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "support/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

using pawmend::testing::TemporaryDirectory;
using pawmend::testing::TestApp;
using pawmend::testing::writeTextFile;

const std::string kTextureData = std::string(PAWMEND_TEST_DATA_DIR) + "/textures";

class TexturesSection : public TestApp {
protected:
    // Loads {"name": "pictures", <sections>, "objects": [<objects>]} as if read from `file`;
    // returns the error ("" on success).
    std::string load(const std::string& file, const std::string& sections, const std::string& objects = "") {
        std::string error;
        const std::string text = R"({"name": "pictures", )" + sections + R"(, "objects": [)" + objects + "]}";
        return app.scenes().loadTextNow(text, file, &error) ? "" : error;
    }
    engine::RenderAssets& assets() { return app.module<engine::RenderAssets>(); }
};

std::vector<uint8_t> rgba(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST_F(TexturesSection, PngAndJpegPicturesAreReadFromTheSceneFilesFolder) {
    ASSERT_EQ(load(kTextureData + "/pictures.json", R"("textures": {"checker": {"file": "checker.png"},
                                                                    "halves": {"file": "halves.jpg"}})"),
              "");
    const engine::TexturePtr checker = assets().texture("checker");
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->isRenderTarget());
    EXPECT_EQ(checker->width(), 2);
    EXPECT_EQ(checker->height(), 2);
    // Rows from the top: red, green; blue, yellow at half alpha.
    EXPECT_EQ(checker->pixels(), rgba({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 128}));

    const engine::TexturePtr halves = assets().texture("halves");
    ASSERT_NE(halves, nullptr);
    ASSERT_EQ(halves->width(), 16);
    ASSERT_EQ(halves->height(), 8);
    const uint8_t* left = halves->pixels().data() + ptrdiff_t{4 * 16 + 2} * 4;
    const uint8_t* right = halves->pixels().data() + ptrdiff_t{4 * 16 + 13} * 4;
    EXPECT_NEAR(left[0], 230, 12);
    EXPECT_NEAR(left[2], 20, 12);
    EXPECT_NEAR(right[0], 20, 12);
    EXPECT_NEAR(right[2], 230, 12);
    EXPECT_EQ(left[3], 255);
    EXPECT_TRUE(logs.entries.empty());
}

// Each load of a scene file gives fresh textures, so a picture a game changes does not outlive its
// scene; the pixels decoded when the file was read are shared between the loads until then.
TEST_F(TexturesSection, EachLoadGivesAFreshTextureSharingThePixels) {
    std::string error;
    ASSERT_TRUE(app.scenes().loadFileNow(kTextureData + "/pictures.json", &error)) << error;
    const engine::TexturePtr first = assets().texture("checker");
    ASSERT_TRUE(app.scenes().loadFileNow(kTextureData + "/pictures.json", &error)) << error;
    const engine::TexturePtr second = assets().texture("checker");
    ASSERT_NE(first, second);
    EXPECT_EQ(first->pixels().data(), second->pixels().data());
    const uint64_t revision = first->revision();
    first->setPixels(1, 1, rgba({1, 2, 3, 4}));
    EXPECT_GT(first->revision(), revision);
    EXPECT_EQ(second->width(), 2);
    EXPECT_EQ(second->pixels()[0], 255);
}

// A material names its texture; the name may come from the same file's "textures" section in
// either order, or be one the App has from code, and must exist.
TEST_F(TexturesSection, AMaterialsTextureIsCheckedAtLoadWhateverTheOrderOfTheSections) {
    const std::string objects =
        R"({"name": "Card", "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "card"}]})";
    EXPECT_EQ(load(kTextureData + "/pictures.json",
                   R"("materials": {"card": {"texture": "checker"}}, "textures": {"checker": {"file": "checker.png"}})",
                   objects),
              "");
    const engine::MaterialPtr card = app.findObject("Card")->getComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(card->texture(), "checker");

    EXPECT_EQ(load("lit.json", R"("materials": {"card": {"texture": "chequer"}})", objects),
              R"(lit.json: section "materials": material "card", "texture": no texture is named "chequer")");
    EXPECT_EQ(load("lit.json", R"("materials": {"card": {"texture": 3}})", objects),
              R"(lit.json: section "materials": material "card", "texture": expected a string, got 3)");

    assets().addTexture("chequer", engine::Texture::image("chequer", 1, 1, rgba({0, 0, 0, 255})));
    EXPECT_EQ(load("lit.json", R"("materials": {"card": {"texture": "chequer"}})", objects), "");
}

// A render target has a size and no pixels; a camera names it as its target, which must be a
// render target of the scene or of the App.
TEST_F(TexturesSection, RenderTargetsHaveASizeAndCamerasNameThem) {
    const std::string sections =
        R"("textures": {"lens": {"renderTarget": [256, 128]}, "checker": {"file": "checker.png"}})";
    auto camera = [](const std::string& target) {
        return R"({"name": "Glass", "components": [{"type": "Camera", "targetTexture": ")" + target + R"("}]})";
    };
    ASSERT_EQ(load(kTextureData + "/pictures.json", sections, camera("lens")), "");
    const engine::TexturePtr lens = assets().texture("lens");
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->isRenderTarget());
    EXPECT_EQ(lens->width(), 256);
    EXPECT_EQ(lens->height(), 128);
    EXPECT_TRUE(lens->pixels().empty());
    lens->setPixels(1, 1, rgba({1, 2, 3, 4}));  // ignored: a render target has no pixels here
    EXPECT_TRUE(lens->pixels().empty());
    EXPECT_EQ(app.findObject("Glass")->getComponent<engine::Camera>()->target(), lens);

    const std::string file = kTextureData + "/pictures.json";
    EXPECT_EQ(
        load(file, sections, camera("checker")),
        file + R"(: object "Glass", component "Camera", field "targetTexture": no render target is named "checker")");
    EXPECT_EQ(
        load(file, sections, camera("lense")),
        file + R"(: object "Glass", component "Camera", field "targetTexture": no render target is named "lense")");
}

TEST_F(TexturesSection, BadRenderTargetSizesAndTooManyPixelsFailTheLoad) {
    const std::string sizeProblem =
        R"(: section "textures": texture "lens", "renderTarget": expected [width, height] in whole pixels from 1 to 2048, got )";
    for (auto [size, got] : {std::pair{"[0, 256]", "an array"},
                             {"[256, 2049]", "an array"},
                             {"[256]", "an array"},
                             {"[256, 256, 1]", "an array"},
                             {"[12.5, 256]", "an array"},
                             {"256", "256"}}) {
        EXPECT_EQ(load("lit.json", std::string(R"("textures": {"lens": {"renderTarget": )") + size + "}}"),
                  std::string("lit.json") + sizeProblem + got)
            << size;
    }
    // Four pictures of the largest size fill the budget; a fifth pixel is one too many.
    std::string four = R"("textures": {)";
    for (int i = 0; i < 4; ++i) four += R"("t)" + std::to_string(i) + R"(": {"renderTarget": [2048, 2048]}, )";
    EXPECT_EQ(load("lit.json", four + R"("u": {"renderTarget": [1, 1]}})"),
              R"(lit.json: section "textures": texture "u": the textures have more than 16777216 pixels together)");
    four.resize(four.size() - 2);
    EXPECT_EQ(load("lit.json", four + "}"), "");
}

// A camera made by code whose target is not a render target logs it, and draws nowhere.
TEST_F(TexturesSection, ACameraFromCodeWithAnUnknownTargetLogsIt) {
    engine::SceneObject& object = app.createObject("Glass");
    object.setActive(false);
    auto* camera = object.addComponent<engine::Camera>();
    camera->targetTexture = "lens";
    object.setActive(true);
    EXPECT_EQ(
        logs.count(engine::LogLevel::Error,
                   R"(object "Glass", component "Camera", field "targetTexture": no render target is named "lens")"),
        1u);
    EXPECT_EQ(camera->target(), nullptr);
}

TEST(TextureImages, AWrongSizeOrPixelCountGivesOneWhitePixel) {
    struct Case {
        int width, height;
        size_t bytes;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{2, 2, 12}, Case{2049, 1, size_t{2049} * 4}, Case{-1, -1, 4}}) {
        const engine::TexturePtr texture =
            engine::Texture::image("bad", c.width, c.height, std::vector<uint8_t>(c.bytes, 7));
        EXPECT_EQ(texture->width(), 1) << c.width << " x " << c.height;
        EXPECT_EQ(texture->height(), 1);
        EXPECT_EQ(texture->pixels(), rgba({255, 255, 255, 255}));
    }
}

// Picture files the section refuses, each with a message naming the scene file, the texture
// and what is wrong. The files are made in a fresh folder that the scene file is in.
class BadPictureFiles : public TexturesSection {
protected:
    void SetUp() override {
        const auto& dir = folder.path();
        std::filesystem::create_directories(dir / "scene");
        std::filesystem::create_directories(dir / "scene" / "folder.png");
        ::mkfifo((dir / "scene" / "pipe.png").c_str(), 0600);
        writeTextFile(dir / "scene" / "words.png", "not a picture at all");
        writeTextFile(dir / "outside.png", "");
        // 2049 pixels wide: one more than a texture may have.
        engine::gl::Image wide{2049, 1, std::vector<uint8_t>(size_t{2049} * 4, 200)};
        ASSERT_TRUE(engine::gl::writePng(wide, (dir / "scene" / "wide.png").string()));
        // Only a header, claiming 4096 x 4096 pixels: refused from the header, before the
        // 64 MiB of pixels are made (decoding would fail on the missing data instead).
        const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                                   std::string("\0\0\x10\0\0\0\x10\0\x08\x06\0\0\0", 13) + std::string(4, '\0');
        writeTextFile(dir / "scene" / "claims.png", header);
        // Larger than a picture file may be (a sparse file: no disk used).
        writeTextFile(dir / "scene" / "huge.png", "");
        std::filesystem::resize_file(dir / "scene" / "huge.png", (size_t{16} << 20) + 1);
        sceneFile = (dir / "scene" / "pictures.json").string();
    }
    std::string withFile(const std::string& file) { return R"("textures": {"paw": {"file": ")" + file + R"("}})"; }

    TemporaryDirectory folder;
    std::string sceneFile;
};

TEST_F(BadPictureFiles, FailTheLoadNamingTheFileAndWhatIsWrong) {
    const std::string in = folder.path().string() + "/scene/";
    struct Case {
        std::string sections;
        std::string message;  // after "<scene file>: section "textures": "
    };
    const std::vector<Case> cases = {
        {withFile("missing.png"), R"(texture "paw": )" + in + "missing.png: no such file"},
        {withFile("folder.png"), R"(texture "paw": )" + in + "folder.png: not a regular file but a directory"},
        {withFile("pipe.png"), R"(texture "paw": )" + in + "pipe.png: not a regular file but a named pipe"},
        {withFile("huge.png"), R"(texture "paw": )" + in + "huge.png: the file is larger than 16 MiB"},
        {withFile("words.png"), R"(texture "paw": )" + in + "words.png: not a PNG or JPEG picture"},
        {withFile("wide.png"), R"(texture "paw": )" + in + "wide.png: 2049 x 1 pixels, more than 2048 x 2048"},
        {withFile("claims.png"), R"(texture "paw": )" + in + "claims.png: 4096 x 4096 pixels, more than 2048 x 2048"},
        {withFile("../outside.png"), R"(texture "paw", "file": "../outside.png" leaves the scene's folder)"},
        {withFile("sub/../../outside.png"),
         R"(texture "paw", "file": "sub/../../outside.png" leaves the scene's folder)"},
        {withFile(folder.path().string() + "/outside.png"),
         R"(texture "paw", "file": ")" + folder.path().string() +
             R"(/outside.png" is not a relative path inside the scene's folder)"},
        {withFile(""), R"(texture "paw", "file": "" is not a relative path inside the scene's folder)"},
        {withFile("paw.gif"), R"(texture "paw", "file": "paw.gif" is not a .png, .jpg or .jpeg file)"},
        {R"("textures": {"paw": {"file": 7}})", R"(texture "paw", "file": expected a string, got 7)"},
        {R"("textures": {"paw": {"path": "paw.png"}})", R"(texture "paw": unknown key "path")"},
        {R"("textures": {"paw": {}})", R"(texture "paw": expected one of "file" and "renderTarget")"},
        {R"("textures": {"paw": {"file": "a.png", "renderTarget": [4, 4]}})",
         R"(texture "paw": expected one of "file" and "renderTarget")"},
        {R"("textures": {"paw": "paw.png"})",
         R"(texture "paw": expected an object with "file" or "renderTarget", got "paw.png")"},
        {R"("textures": ["paw.png"])", R"(expected an object of named textures, got an array)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(sceneFile, c.sections, R"({"name": "A"})"), sceneFile + R"(: section "textures": )" + c.message);
        EXPECT_EQ(app.findObject("A"), nullptr);
        EXPECT_EQ(assets().texture("paw"), nullptr);
    }
}

// Upper-case endings and a path through a sub-folder are fine.
TEST_F(BadPictureFiles, AcceptsPathsBelowTheFolderWithAnyCaseOfEnding) {
    std::filesystem::create_directories(folder.path() / "scene" / "sub");
    std::filesystem::copy_file(kTextureData + "/checker.png", folder.path() / "scene" / "sub" / "CHECKER.PNG");
    EXPECT_EQ(load(sceneFile, withFile("./sub/CHECKER.PNG")), "");
    ASSERT_NE(assets().texture("paw"), nullptr);
    EXPECT_EQ(assets().texture("paw")->width(), 2);
}

}  // namespace
