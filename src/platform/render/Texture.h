#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture a material can show over its surface: the material's colour times the texture's at
// the mesh's texture coordinates, (0, 0) being the picture's bottom-left corner and (1, 1) its
// top-right. Either an image, whose RGBA pixels are kept here (from a scene's image file or from
// code), or a render target: a picture of a given size that a camera draws into every frame
// (Camera::targetTexture), whose pixels live only on the GPU. Engine state, present headless.
class Texture {
public:
    static constexpr int kMaxSize = 2048;  // pixels along either side

    // An image of `width` x `height` RGBA pixels (8 bits a channel), rows from the top of the
    // picture down. A size outside 1..kMaxSize, or pixels that are not width * height * 4 bytes,
    // give a 1 x 1 white image instead.
    static std::shared_ptr<Texture> image(std::string name, int width, int height, std::vector<uint8_t> pixels);
    // A render target; each side is clamped to 1..kMaxSize.
    static std::shared_ptr<Texture> renderTarget(std::string name, int width, int height);

    std::string name;

    bool isRenderTarget() const { return renderTarget_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // An image's pixels (see `image`); empty for a render target.
    const std::vector<uint8_t>& pixels() const;
    // Replaces an image's pixels (a render target ignores it), with the same rules as `image`.
    void setPixels(int width, int height, std::vector<uint8_t> pixels);

    // Bumped by every change of size or pixels, so GPU copies know to upload again.
    uint64_t revision() const { return revision_; }

private:
    int width_ = 1;
    int height_ = 1;
    bool renderTarget_ = false;
    // Shared by the copies each load of a scene makes, so a copy costs no pixels until changed.
    std::shared_ptr<const std::vector<uint8_t>> pixels_;
    uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
