/*
 * Draws one frame of the app through GL, from gathered scene data to the finished output. render()
 * gathers cameras, draw items and light once, draws the cameras' render targets, then the 3D view
 * into its own surface, and last puts that view on the output with the UI over it at the output's
 * resolution. Items, camera lists and light are members refilled each frame and read by the later
 * steps, so gathering must come first. The drawing steps also hand GL state on to each other,
 * chiefly the depth mask, blending and the program in use. A current GL context is needed
 * throughout, for creation and destruction too.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlHeaders.h"
#include "platform/gl/TextLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace engine::gl {

namespace {

// Must equal both what addQuad pushes per vertex and the sum of the attribute sizes in create (2 +
// 2 + 4 + 2 + 4); drawOverlay divides by it to count vertices. A quad is six vertices, so 84
// floats.
constexpr int kOverlayFloats = 14;  // position 2, local 2, shape 4, uv 2, colour 4
constexpr float kBoxMode = 0.0f, kTextMode = 1.0f;

// Two triangles; uv at the bottom-left and the top-right corner.
void addQuad(std::vector<float>& out, vec2 min, vec2 max, float radius, float mode, vec2 uvBottomLeft, vec2 uvTopRight,
             const Color& colour) {
    const vec2 centre = (min + max) * 0.5f;
    const vec2 half = (max - min) * 0.5f;
    // The signs pick a side of the rectangle on each axis. The local position is measured from the
    // centre: a 100 x 40 quad has corners at (-50, -20) to (50, 20) and carries the half size (50,
    // 20) at every vertex.
    auto corner = [&](float fx, float fy) {
        const vec2 p{fx > 0.0f ? max.x : min.x, fy > 0.0f ? max.y : min.y};
        const vec2 uv{fx > 0.0f ? uvTopRight.x : uvBottomLeft.x, fy > 0.0f ? uvTopRight.y : uvBottomLeft.y};
        out.insert(out.end(), {p.x, p.y, p.x - centre.x, p.y - centre.y, half.x, half.y, radius, mode, uv.x, uv.y,
                               colour.r, colour.g, colour.b, colour.a});
    };
    // Six whole vertices, as the overlay is drawn without an index buffer. Both triangles share
    // the diagonal from bottom-left to top-right.
    corner(-1, -1), corner(1, -1), corner(1, 1);
    corner(-1, -1), corner(1, 1), corner(-1, 1);
}

// Sets the uniform of the program in use, so glUseProgram must come first. Alpha is dropped, and
// `factor` may take the channels above 1.
void setColour3(int location, const Color& c, float factor = 1.0f) {
    glUniform3f(location, c.r * factor, c.g * factor, c.b * factor);
}

}  // namespace

bool GlRenderer::MeshProgram::build(ShaderDialect dialect, bool textured, std::string* problem) {
    // One fragment source makes both programs: the define in front of it switches texturing on.
    // The string has to live until the build below returns, since only its pointer is passed.
    const std::string fragment = std::string(textured ? kTexturedDefine : "") + kMeshFragmentShader;
    if (!program.build(dialect, kMeshVertexShader, fragment.c_str(), problem)) return false;
    model = program.uniform("uModel");
    viewProjection = program.uniform("uViewProjection");
    normalMatrix = program.uniform("uNormalMatrix");
    colour = program.uniform("uColour");
    cutoff = program.uniform("uCutoff");
    lit = program.uniform("uLit");
    toLight = program.uniform("uToLight");
    lightColour = program.uniform("uLightColour");
    skyAmbient = program.uniform("uSkyAmbient");
    groundAmbient = program.uniform("uGroundAmbient");
    cameraPosition = program.uniform("uCameraPosition");
    texture = program.uniform("uTexture");
    return true;
}

// Stops at the first program that fails to build, with `problem` filled by that build, and returns
// null; the half-made renderer is then destroyed, and its destructor passes over names that are
// still zero.
std::unique_ptr<GlRenderer> GlRenderer::create(ShaderDialect dialect, std::string* problem) {
    auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer());
    // Index 0 is the untextured program and index 1 the textured one; drawItems picks by the same
    // rule.
    for (bool textured : {false, true}) {
        if (!renderer->meshPrograms_[textured ? 1 : 0].build(dialect, textured, problem)) return nullptr;
    }
    if (!renderer->overlayProgram_.build(dialect, kOverlayVertexShader, kOverlayFragmentShader, problem))
        return nullptr;
    if (!renderer->pictureProgram_.build(dialect, kPictureVertexShader, kPictureFragmentShader, problem))
        return nullptr;
    renderer->pictureTexture_ = renderer->pictureProgram_.uniform("uTexture");

    renderer->overlay_ = {renderer->overlayProgram_.uniform("uTargetSize"),
                          renderer->overlayProgram_.uniform("uTexture")};

    const FontAtlasView atlas = fontAtlas();
    glGenTextures(1, &renderer->fontTexture_);
    glBindTexture(GL_TEXTURE_2D, renderer->fontTexture_);
    // Atlas rows are one byte a pixel with no padding, while GL expects rows to start at multiples
    // of four bytes by default. A 510-pixel row would be read as 512, slanting every glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels);
    // GL's default minifying filter wants mipmaps; with only level 0 uploaded the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &renderer->overlayArray_);
    glGenBuffers(1, &renderer->overlayBuffer_);
    glBindVertexArray(renderer->overlayArray_);
    // Bound before the attribute pointers are set, because each pointer remembers the buffer bound
    // at that moment. The vertex array then keeps the whole layout for later draws.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->overlayBuffer_);
    const GLsizei stride = kOverlayFloats * sizeof(float);
    // In the order addQuad writes them, attribute by attribute; the offsets come out as 0, 2, 4, 8
    // and 10 floats.
    const int sizes[] = {2, 2, 4, 2, 4};
    size_t offset = 0;
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
    return renderer;
}

GlRenderer::~GlRenderer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (overlayArray_) glDeleteVertexArrays(1, &overlayArray_);
    if (overlayBuffer_) glDeleteBuffers(1, &overlayBuffer_);
}

void GlRenderer::setRenderScale(float scale) {
    // NaN and infinity count as full scale, checked first because clamp would let NaN through. 0.1
    // becomes 0.25 and 2 becomes 1.
    renderScale_ = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
}

void GlRenderer::render(App& app) {
    stats_ = {};
    // At least one pixel each way, so a screen of no size still gives valid surfaces and no
    // division by zero.
    const int width = std::max(1, app.screen().width());
    const int height = std::max(1, app.screen().height());

    RenderOutput output = output_;
    // Offscreen output takes the size asked for, else the screen's, and starts at the corner, so
    // no bars are drawn.
    if (ownOutput_) {
        const PixelSize size = offscreenSize_.width > 0 ? offscreenSize_ : PixelSize{width, height};
        offscreen_.resize(size.width, size.height, 1, false);
        output = {offscreen_.framebuffer(), 0, 0, size.width, size.height};
    }

    gatherFrame(app);
    drawTargets();

    // Without multisampling the 3D view is drawn straight into the texture that is scaled out.
    sceneView_ = sceneViewSize({width, height}, {output.width, output.height}, renderScale_, scenePixelBudget_);
    const bool multisampled = samples_ > 1;
    sceneResolved_.resize(sceneView_.width, sceneView_.height, 1, !multisampled);
    if (multisampled) {
        sceneSamples_.resize(sceneView_.width, sceneView_.height, samples_, true);
        sceneSamples_.bind();
    } else {
        sceneResolved_.bind();
    }
    // Two sizes go in: the screen's, which sets each camera's aspect, and the view's own, which
    // sets the pixels drawn. Lowering the render scale therefore never changes what a camera sees.
    drawCameraGroup(screenCameras_, vec2(static_cast<float>(width), static_cast<float>(height)), sceneView_, nullptr);
    // The picture pass reads an ordinary texture, so the samples have to be merged into one before
    // it runs.
    if (multisampled) sceneSamples_.resolveInto(sceneResolved_);

    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    if (!ownOutput_ && (output.x > 0 || output.y > 0)) {
        // The bars beside a screen that does not fill the window.
        glViewport(0, 0, output.x * 2 + output.width, output.y * 2 + output.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Set again because drawCameraGroup leaves the viewport at the size of the surface it drew.
    glViewport(output.x, output.y, output.width, output.height);
    buildOverlay(app);
    drawSceneView(sceneResolved_.colourTexture());
    // Given the screen's size, not the output's: UI positions are in screen pixels and the
    // viewport scales them. With a 1920-wide screen on a 960-wide output, x = 960 still lands in
    // the middle.
    drawOverlay(width, height);
    meshes_.dropExpired();
    textures_.dropExpired();
}

void GlRenderer::gatherFrame(App& app) {
    screenCameras_.clear();
    targetCameras_.clear();
    for (Camera* camera : app.findComponents<Camera>()) {
        if (camera->enabled()) (camera->targetTexture.empty() ? screenCameras_ : targetCameras_).push_back(camera);
    }
    auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(screenCameras_.begin(), screenCameras_.end(), byDepth);
    std::stable_sort(targetCameras_.begin(), targetCameras_.end(), byDepth);

    // Particles face the main camera (else the first one that draws on the screen, else any).
    const Camera* viewer = Camera::main(app);
    if (!viewer && !screenCameras_.empty()) viewer = screenCameras_.front();
    if (!viewer && !targetCameras_.empty()) viewer = targetCameras_.front();
    items_.clear();
    // With no camera at all the particles get the identity rotation.
    sceneItems_.gather(app, viewer ? viewer->transform().rotation() : quat(1, 0, 0, 0), items_);
    // Appended last; the stable sorts in drawItems keep them behind scene items of the same queue
    // where nothing else separates the two.
    items_.insert(items_.end(), extraItems.begin(), extraItems.end());

    // The renderer's own lighting is the default, and a main light replaces the fields below for
    // this frame only. An ambient of 0.4 gives 0.5 from the sky and 0.36 from the ground.
    light_ = lighting;
    if (const Light* sun = Light::main(app)) {
        light_.direction = sun->direction();
        light_.colour = sun->colour;
        light_.intensity = sun->intensity * 0.75f;  // wrapped diffuse reaches further; keep the lit side soft
        light_.skyAmbient = sun->ambientColour * 1.25f;
        light_.groundAmbient = sun->ambientColour * 0.9f;
    }

    // Render targets drawn or shown this frame get their framebuffers before any drawing starts.
    for (const Camera* camera : targetCameras_) textures_.prepareTarget(camera->target());
    for (const DrawItem& item : items_) {
        if (item.texture && item.texture->isRenderTarget()) textures_.prepareTarget(item.texture);
    }
}

void GlRenderer::drawTargets() {
    // Each target once, in the order of the first camera that draws into it, with all of its
    // cameras by depth; surfaces in it that show a target drawn later this frame show that
    // target's last picture.
    std::vector<TexturePtr> drawn;
    std::vector<Camera*> group;
    for (size_t i = 0; i < targetCameras_.size(); ++i) {
        const TexturePtr target = targetCameras_[i]->target();
        if (!target || std::find(drawn.begin(), drawn.end(), target) != drawn.end()) continue;
        // Noted before drawing is tried, so a target that cannot be begun is not tried again for
        // its other cameras.
        drawn.push_back(target);
        group.clear();
        // Starting at i is enough: an earlier camera with this target would have had it drawn
        // already. With cameras A, B, C on targets T1, T2, T1, the first pass draws T1 with A and
        // C, the second T2 with B.
        for (size_t j = i; j < targetCameras_.size(); ++j) {
            if (targetCameras_[j]->target() == target) group.push_back(targetCameras_[j]);
        }
        if (!textures_.beginDrawing(target, samples_)) continue;
        const PixelSize size{target->width(), target->height()};
        drawCameraGroup(group, vec2(static_cast<float>(size.width), static_cast<float>(size.height)), size,
                        target.get());
        textures_.finishDrawing(target);
        ++stats_.targetsDrawn;
    }
}

// Draws into whatever framebuffer the caller has bound. `cameras` must be sorted by depth, as
// later ones go over earlier ones; with none the surface is just cleared to the background.
// `drawingInto` is null for the screen's view.
void GlRenderer::drawCameraGroup(const std::vector<Camera*>& cameras, vec2 surfaceSize, PixelSize drawnSize,
                                 const Texture* drawingInto) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Needed before the clear as well as for drawing: glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
    // The whole surface: the first camera's colour when it covers it all, else the background.
    const bool firstCovers = !cameras.empty() && cameras.front()->coversSurface();
    const Color& clear = firstCovers ? cameras.front()->clearColour : backgroundColour;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The viewport's corners rounded to the drawn surface's pixels, so neighbouring viewports
    // meet without a gap.
    const vec2 drawn(static_cast<float>(drawnSize.width), static_cast<float>(drawnSize.height));
    std::vector<const DrawItem*> visible;
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        const PixelRect area = camera.viewportRect(drawn);
        const int x0 = static_cast<int>(std::lround(area.x)), y0 = static_cast<int>(std::lround(area.y));
        // The size is the difference of rounded edges, not a rounded size. Two halves of a
        // 101-pixel surface meet at 50.5, which rounds to 51 for both, giving widths 51 and 50;
        // rounding each width alone would give 51 twice.
        const int width = static_cast<int>(std::lround(area.x + area.width)) - x0;
        const int height = static_cast<int>(std::lround(area.y + area.height)) - y0;
        if (width <= 0 || height <= 0) continue;
        glViewport(x0, y0, width, height);
        if (!camera.coversSurface()) {
            // A camera in part of the surface clears only its rectangle, to its own colour.
            glEnable(GL_SCISSOR_TEST);
            // glClear ignores the viewport, so only the scissor keeps it inside the rectangle.
            glScissor(x0, y0, width, height);
            glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        } else if (i > 0) {
            glClear(GL_DEPTH_BUFFER_BIT);  // a later camera draws over the earlier ones
        }
        visible.clear();
        // Pointers into items_ are kept here and in drawItems' lists, so items_ must not change
        // until the group is drawn.
        for (const DrawItem& item : items_) {
            if (camera.seesLayer(item.layer)) visible.push_back(&item);
        }
        // It sees at its rectangle's shape on the surface it is measured on (the screen's pixels
        // for the 3D view, whatever the view's own size).
        const PixelRect seen = camera.viewportRect(surfaceSize);
        // A left half of a 1920 x 1080 screen gives 960 / 1080, about 0.89. The lower bounds keep
        // a vanishing rectangle from dividing by zero.
        const float aspect = std::max(seen.width, 1e-3f) / std::max(seen.height, 1e-3f);
        drawItems(visible, camera.projectionMatrix(aspect) * camera.viewMatrix(), camera.transform().position(),
                  drawingInto);
    }
    glViewport(0, 0, drawnSize.width, drawnSize.height);
}

void GlRenderer::drawItems(const std::vector<const DrawItem*>& items, const mat4& viewProjection, vec3 cameraPosition,
                           const Texture* drawingInto) {
    const SceneLighting& light = light_;
    std::vector<const DrawItem*> opaque, blended;
    // Opaque items rely on the depth buffer and need only their queue order; blended ones mix with
    // what is already there, so theirs matters down to the distance.
    for (const DrawItem* item : items) (item->blended ? blended : opaque).push_back(item);
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->renderQueue < b->renderQueue; });
    // Measured to the model's origin (the matrix's translation), not to its nearest point, so
    // large or overlapping blended meshes are ordered only roughly.
    auto distance = [&](const DrawItem* item) { return glm::length(vec3(item->model[3]) - cameraPosition); };
    std::stable_sort(blended.begin(), blended.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (a->renderQueue != b->renderQueue) return a->renderQueue < b->renderQueue;
        return distance(a) > distance(b);
    });

    // The light's direction is the way it travels, and the shader gets the way back to it. It must
    // not have zero length, or normalising gives NaN.
    const vec3 toLight = -glm::normalize(light.direction);
    // Uniforms belong to a program, so both get the camera and light here, and `draw` can switch
    // between them without sending these again.
    for (const MeshProgram& p : meshPrograms_) {
        glUseProgram(p.program.id());
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
        setColour3(p.lightColour, light.colour, light.intensity);
        setColour3(p.skyAmbient, light.skyAmbient);
        setColour3(p.groundAmbient, light.groundAmbient);
        glUniform3f(p.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        if (p.texture >= 0) glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    // Matches the last program the loop above left in use. If the two disagreed, the first draw
    // would skip its glUseProgram and set uniforms on the wrong program.
    const MeshProgram* current = &meshPrograms_[1];  // the one in use

    auto draw = [&](const DrawItem& item) {
        const GpuMesh& gpu = meshes_.upload(item.mesh);
        if (gpu.indexCount == 0) return;
        // A surface showing the target being drawn into would read what it writes: drawn plain.
        const unsigned texture = item.texture.get() == drawingInto ? 0 : textures_.sampled(item.texture);
        const MeshProgram& p = meshPrograms_[texture ? 1 : 0];
        if (&p != current) {
            glUseProgram(p.program.id());
            current = &p;
        }
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        // The inverse transpose keeps normals at right angles to a stretched surface. Scaling x by
        // 2 turns a tangent (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0):
        // their dot product is still 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4f(p.colour, item.colour.r, item.colour.g, item.colour.b, item.colour.a);
        glUniform1f(p.cutoff, item.alphaCutoff);
        glUniform1f(p.lit, item.lit ? 1.0f : 0.0f);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
    };
    for (const DrawItem* item : opaque) draw(*item);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque surface stays opaque: half-transparent over
        // alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by nearer opaque ones, but do not hide each other.
        glDepthMask(GL_FALSE);
        // Only front faces (clockwise, as the engine's meshes are wound): a see-through ball
        // shows no inside, and the order of its own triangles cannot show.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        for (const DrawItem* item : blended) draw(*item);
        // Put back for what follows: the next camera's depth clear needs depth writes, and the
        // overlay's quads are drawn without culling.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void GlRenderer::buildOverlay(App& app) {
    overlayVertices_.clear();
    std::vector<GlyphQuad> glyphs;
    // A lambda cannot name itself, so it is handed itself to recurse. Parents are added before
    // children and earlier siblings before later ones; with no depth test that is the order they
    // cover each other in.
    auto visit = [&](auto& self, const Transform& node) -> void {
        const SceneObject& object = node.object();
        // An inactive object takes its whole subtree with it. A disabled element hides only its
        // own box and label, and the walk still goes on to its children.
        if (!object.activeInHierarchy()) return;
        const UiElement* element = object.getComponent<UiElement>();
        if (element && element->enabled()) {
            const UiRect rect = element->screenRect();
            // Governs the box alone: an invisible or fully clear element still shows its label.
            if (element->visible && element->colour.a > 0.0f) {
                const vec2 size = rect.size();
                const float scale = std::abs(node.lossyScale().y);
                // A fifth of the shorter side, at most 20 units scaled. At scale 1 a 200 x 60 box
                // gets 12, and a 400 x 200 one gets 20 instead of 40.
                const float radius =
                    element->fillScreen ? 0.0f : std::min(std::min(size.x, size.y) * 0.2f, 20.0f * scale);
                addQuad(overlayVertices_, rect.min, rect.max, radius, kBoxMode, vec2(0.0f), vec2(0.0f),
                        element->colour);
                ++stats_.uiQuads;
            }
            const TextLabel* label = object.getComponent<TextLabel>();
            if (label && label->enabled() && !label->text().empty()) {
                glyphs.clear();
                layOutLabel(*label, rect, std::abs(node.lossyScale().y), glyphs);
                for (const GlyphQuad& g : glyphs) {
                    // The v coordinates are swapped because atlas rows run from the top down: a
                    // glyph's bottom edge has the larger v.
                    addQuad(overlayVertices_, g.min, g.max, 0.0f, kTextMode, vec2(g.uvMin.x, g.uvMax.y),
                            vec2(g.uvMax.x, g.uvMin.y), label->colour);
                }
                stats_.uiQuads += static_cast<int>(glyphs.size());
            }
        }
        for (const Transform* child : node.children()) self(self, *child);
    };
    for (Canvas* canvas : app.ui().canvasesInDrawOrder()) visit(visit, canvas->transform());
}

// Expects render() to have bound the output and set its viewport. It replaces what is there, with
// blending off, and leaves depth test and depth writes off for drawOverlay, which must follow.
void GlRenderer::drawSceneView(unsigned sceneTexture) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(pictureProgram_.id());
    glUniform1i(pictureTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glBindVertexArray(overlayArray_);  // the triangle's corners come from the vertex index
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::drawOverlay(int screenWidth, int screenHeight) {
    const auto vertexCount = static_cast<GLsizei>(overlayVertices_.size() / kOverlayFloats);
    if (vertexCount > 0) {
        glUseProgram(overlayProgram_.id());
        glUniform2f(overlay_.targetSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        glUniform1i(overlay_.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(overlayArray_);
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
        // A new store each frame lets the driver keep the old one for draws the GPU has not
        // finished, instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices_.size() * sizeof(float)),
                     overlayVertices_.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // Boxes and text share a program and a texture, told apart by the mode in each vertex, so
        // one call draws the whole UI in the order it was gathered.
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        glDisable(GL_BLEND);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    // Done even with no UI to draw, as drawSceneView turned depth writes off.
    glDepthMask(GL_TRUE);
}

void GlRenderer::waitUntilDrawn() const { glFinish(); }

// Returns an empty image when the renderer draws to an output given from outside, or before the
// first offscreen frame. Leaves the offscreen framebuffer bound.
Image GlRenderer::readPixels() const {
    Image image;
    if (!ownOutput_ || offscreen_.width() == 0) return image;
    image.width = offscreen_.width();
    image.height = offscreen_.height();
    // Widened before multiplying, so a large picture's byte count does not overflow an int.
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's first row is the bottom one; pictures start at the top.
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Each row of one half trades places with its mirror in the other. Of five rows, 0 and 4 swap,
    // then 1 and 3, and the middle one stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    return image;
}

}  // namespace engine::gl
