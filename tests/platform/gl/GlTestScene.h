#pragma once
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GoldenImage.h"
#include "platform/gl/OffscreenGl.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshSource.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// A component that shows a mesh, as the scene's mesh renderers do.
class MeshHolder : public engine::Component, public engine::MeshSource {
public:
    static void Describe(engine::ClassInfo<MeshHolder>&) {}
    engine::MeshPtr mesh;
    engine::MeshPtr sourceMesh() const override { return mesh; }
};

// Small meshes for pictures, in one colour (vertex colours) each.
inline engine::MeshPtr colouredBox(engine::vec3 size, engine::Color colour) {
    auto mesh = std::make_shared<engine::Mesh>();
    const engine::vec3 h = size * 0.5f;
    const engine::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const engine::vec3& n : normals) {
        const engine::vec3 u = std::abs(n.y) > 0.5f ? engine::vec3(1, 0, 0) : engine::vec3(0, 1, 0);
        const engine::vec3 v = glm::cross(n, u);
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (auto [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            mesh->positions.push_back((n + u * a + v * b) * h);
            mesh->normals.push_back(n);
            mesh->colours.push_back(colour);
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

inline engine::MeshPtr colouredSphere(float radius, engine::Color colour, int segments = 24, int rings = 14) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const engine::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->colours.push_back(colour);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, b = a + row;
            mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

// An upright quad in the XY plane whose alpha runs from 0 at the left to 1 at the right.
inline engine::MeshPtr fadingQuad(engine::vec2 size, engine::Color colour) {
    auto mesh = std::make_shared<engine::Mesh>();
    const engine::vec2 h = size * 0.5f;
    mesh->positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    mesh->normals.assign(4, engine::vec3(0, 0, -1));
    mesh->colours = {colour * engine::Color(1, 1, 1, 0), colour, colour, colour * engine::Color(1, 1, 1, 0)};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// A fresh App drawn offscreen at a small portrait size (180 x 320, a sixth of the phone), with a
// renderer on a surfaceless EGL context. Skips when the machine has no EGL device.
class GlScene : public TestApp {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        std::string skipReason;
        if (!gl.open(&skipReason)) GTEST_SKIP() << skipReason;
        app.screen().setDeviceSize(kWidth, kHeight);
        app.setRenderer(renderer.get());
    }
    void TearDown() override {
        app.setRenderer(nullptr);
        app.destroyEverything();
        gl.close();
    }

    engine::Camera& addCamera(engine::vec3 position, engine::vec3 eulerDegrees) {
        engine::SceneObject& object = app.createObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition(position);
        object.transform().setEulerAngles(eulerDegrees);
        return *object.addComponent<engine::Camera>();
    }
    engine::SceneObject& addMesh(const std::string& name, engine::MeshPtr mesh, engine::vec3 position) {
        engine::SceneObject& object = app.createObject(name);
        object.transform().setPosition(position);
        object.addComponent<MeshHolder>()->mesh = std::move(mesh);
        return object;
    }
    engine::gl::Image renderFrame() {
        app.frame(kFrame);
        return renderer->readPixels();
    }
    // For a scene played without drawing on a device of `play` pixels: one frame drawn at the
    // picture's own size (the same shape, fewer pixels), then back to playing undrawn.
    engine::gl::Image renderPictureAt(glm::ivec2 picture, glm::ivec2 play) {
        app.screen().setDeviceSize(picture.x, picture.y);
        app.setRenderer(renderer.get());
        engine::gl::Image image = renderFrame();
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(play.x, play.y);
        return image;
    }

    OffscreenGl gl;
    std::unique_ptr<engine::gl::GlRenderer>& renderer = gl.renderer;
};

// A device a real scene is played on, undrawn, and the size its pictures are drawn at (the same
// shape, fewer pixels); `suffix` ends the names of its goldens.
struct GoldenScreens {
    const char* suffix;
    int playWidth, playHeight;
    int pictureWidth, pictureHeight;
};
// The 9:16 reference phone at a quarter of its size, and a 390 x 844 phone (its game screen
// 1080 x 2337) at its size in points.
inline constexpr GoldenScreens kReferenceScreens{"", 1080, 1920, 270, 480};
inline constexpr GoldenScreens kPhoneScreens{"_phone", 1080, 2337, 390, 844};

inline void PrintTo(const GoldenScreens& screens, std::ostream* out) {
    *out << screens.playWidth << "x" << screens.playHeight << " drawn at " << screens.pictureWidth << "x"
         << screens.pictureHeight;
}
inline std::string goldenScreensName(const ::testing::TestParamInfo<GoldenScreens>& info) {
    return *info.param.suffix ? "phone" : "reference";
}

// A GlScene played undrawn on the device of its parameter; `goldenProblem` draws one frame at the
// picture's size and compares it with the golden NAME + suffix (empty when they match).
class GoldenScreensScene : public GlScene, public ::testing::WithParamInterface<GoldenScreens> {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(GetParam().playWidth, GetParam().playHeight);
    }
    std::string goldenProblem(const std::string& name) {
        const GoldenScreens& s = GetParam();
        const engine::gl::Image image = renderPictureAt({s.pictureWidth, s.pictureHeight}, {s.playWidth, s.playHeight});
        return compareWithGolden(image, name + s.suffix);
    }
};

}  // namespace pawmend::testing
