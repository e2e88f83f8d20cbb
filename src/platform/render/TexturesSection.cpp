/*
 * Reads a scene's named textures while the scene is parsed and puts copies of them into
 * RenderAssets when the section is applied. The reader registered for "textures" sends each entry
 * through readTexture, which picks readImage or readRenderTarget; the first failure fills the
 * error and gives up the whole section. The parsed TexturesSection keeps the textures, so
 * documentDefinesTexture can answer for a name before anything reaches RenderAssets. The "render
 * target" check holds a reference to the App, which must outlive its use.
 */
#include "platform/render/TexturesSection.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSectionRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Limits the file as stored, 16 * 1,048,576 bytes. The decoded size needs its own limits, kMaxSize
// and kMaxSectionPixels, because a small compressed file can hold a very large picture.
constexpr size_t kMaxImageFileBytes = size_t{16} << 20;

// The parsed form of one "textures" section. apply is const and leaves the list as it was, so one
// parsed section can serve several loads.
class TexturesSection final : public SceneSectionContent {
public:
    std::vector<TexturePtr> textures;  // read when parsed; copied on each load

    // The pointer belongs to the list and is good only as long as this section lives. Names come
    // from the keys of one JSON object, so at most one entry matches.
    const Texture* find(std::string_view name) const {
        const auto it =
            std::find_if(textures.begin(), textures.end(), [name](const TexturePtr& t) { return t->name == name; });
        return it != textures.end() ? it->get() : nullptr;
    }
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        // Each load gets its own Texture object, so giving a loaded texture another size or other
        // pixels leaves the parsed one as it was for the next load.
        for (const TexturePtr& texture : textures)
            assets.addTexture(texture->name, std::make_shared<Texture>(*texture));
    }
};

// Only `text` is lowered, so `ending` must be given in lower case: "PAW.PNG" ends with ".png". The
// length test comes first because the subtraction would otherwise step before the start of the
// text, and the cast is there because std::tolower is undefined for negative values.
bool endsWith(const std::string& text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A path below the scene file's folder: relative, without "..", naming a .png, .jpg or .jpeg file.
bool checkImagePath(const std::string& path, std::string& problem) {
    // A backslash is refused on every platform, since some treat it as a folder separator and
    // others as part of a name. A zero byte is refused because C file functions would end the path
    // there.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        problem = quotedText(path) + " is not a relative path inside the scene's folder";
        return false;
    }
    // Compares whole path parts, so "a..b.png" passes, while "pictures/../paw.png" is refused even
    // though it would end up inside the folder.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            problem = quotedText(path) + " leaves the scene's folder";
            return false;
        }
    }
    // Looks at the name only; whether the bytes are a picture is left to readImageFile.
    if (!endsWith(path, ".png") && !endsWith(path, ".jpg") && !endsWith(path, ".jpeg")) {
        problem = quotedText(path) + " is not a .png, .jpg or .jpeg file";
        return false;
    }
    return true;
}

TexturePtr readImage(const std::string& name, const std::string& path, const std::string& sceneFile,
                     std::string& error) {
    std::string problem;
    if (!checkImagePath(path, problem)) {
        error = "texture " + quotedText(name) + ", \"file\": " + problem;
        return nullptr;
    }
    // For the scene "scenes/clinic.json" and the path "pictures/paw.png" this gives
    // "scenes/pictures/paw.png", whatever the working directory is.
    const std::string fullPath = (std::filesystem::path(sceneFile).parent_path() / path).string();
    DecodedImage image;
    if (!readImageFile(fullPath, kMaxImageFileBytes, Texture::kMaxSize, image, problem)) {
        error = "texture " + quotedText(name) + ": " + fullPath + ": " + problem;
        return nullptr;
    }
    return Texture::image(name, image.width, image.height, std::move(image.pixels));
}

// [width, height], whole numbers from 1 to Texture::kMaxSize.
TexturePtr readRenderTarget(const std::string& name, const json& value, std::string& error) {
    int size[2] = {0, 0};
    bool ok = value.is_array() && value.size() == 2;
    std::string problem;
    // `ok` in the loop condition keeps value[i] from being reached unless the value is an array of
    // two. The reason readInt gives is dropped in favour of one message that shows the whole
    // expected form.
    for (size_t i = 0; ok && i < 2; ++i) {
        ok = scene_values::readInt(value[i], size[i], problem) && size[i] >= 1 && size[i] <= Texture::kMaxSize;
    }
    if (!ok) {
        error = "texture " + quotedText(name) +
                ", \"renderTarget\": expected [width, height] in whole pixels from 1 to " +
                std::to_string(Texture::kMaxSize) + ", got " + scene_values::describe(value);
        return nullptr;
    }
    return Texture::renderTarget(name, size[0], size[1]);
}

TexturePtr readTexture(const std::string& name, const json& value, const std::string& sceneFile, std::string& error) {
    if (!value.is_object()) {
        error = "texture " + quotedText(name) + ": expected an object with \"file\" or \"renderTarget\", got " +
                scene_values::describe(value);
        return nullptr;
    }
    // Unknown keys are refused, so a misspelt key is reported by name instead of being passed
    // over.
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() != "file" && it.key() != "renderTarget") {
            error = "texture " + quotedText(name) + ": unknown key " + quotedText(it.key());
            return nullptr;
        }
    }
    const auto file = value.find("file");
    const auto renderTarget = value.find("renderTarget");
    // The two tests are equal when both keys are missing and when both are present, so one
    // comparison refuses both cases.
    if ((file == value.end()) == (renderTarget == value.end())) {
        error = "texture " + quotedText(name) + ": expected one of \"file\" and \"renderTarget\"";
        return nullptr;
    }
    if (renderTarget != value.end()) return readRenderTarget(name, *renderTarget, error);
    std::string path, problem;
    if (!scene_values::readString(*file, path, problem)) {
        error = "texture " + quotedText(name) + ", \"file\": " + problem;
        return nullptr;
    }
    return readImage(name, path, sceneFile, error);
}

}  // namespace

bool documentDefinesTexture(const SceneDocument& document, std::string_view name, bool renderTargetOnly) {
    for (const auto& section : document.sections) {
        // Sections of other types give a null cast and are passed over; a document without
        // textures answers false.
        const auto* textures = dynamic_cast<const TexturesSection*>(section.get());
        const Texture* texture = textures ? textures->find(name) : nullptr;
        if (texture && (!renderTargetOnly || texture->isRenderTarget())) return true;
    }
    return false;
}

void registerTexturesSection(App& app) {
    SceneSectionRegistry& sections = app.scenes().sections();
    // A camera's target must be a render target of the scene or one the App has.
    sections.addAssetKind("render target", [&app](const SceneDocument& document, std::string_view name) {
        if (documentDefinesTexture(document, name, true)) return true;
        const TexturePtr texture = app.module<RenderAssets>().texture(name);
        return texture && texture->isRenderTarget();
    });
    sections.addReadingFiles("textures",
                             [](const json& value, const std::string& sceneFile,
                                std::string& error) -> std::unique_ptr<SceneSectionContent> {
                                 if (!value.is_object()) {
                                     error =
                                         "expected an object of named textures, got " + scene_values::describe(value);
                                     return nullptr;
                                 }
                                 auto content = std::make_unique<TexturesSection>();
                                 long long pixels = 0;
                                 for (auto it = value.begin(); it != value.end(); ++it) {
                                     TexturePtr texture = readTexture(it.key(), it.value(), sceneFile, error);
                                     if (!texture) return nullptr;
                                     pixels += static_cast<long long>(texture->width()) * texture->height();
                                     // Checked after each texture, so reading stops at the first
                                     // one over the limit. Four pictures of 2048 x 2048 make
                                     // exactly 16,777,216 pixels and pass; one more 1 x 1 texture
                                     // fails. The sum is a long long, so adding up many textures
                                     // does not overflow an int.
                                     if (pixels > kMaxSectionPixels) {
                                         error = "texture " + quotedText(it.key()) + ": the textures have more than " +
                                                 std::to_string(kMaxSectionPixels) + " pixels together";
                                         return nullptr;
                                     }
                                     content->textures.push_back(std::move(texture));
                                 }
                                 return content;
                             });
}

}  // namespace engine
