// A renderer's own material is a copy of its shared one, made on first use and kept; the shared
// material is never changed through it.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "support/TestApp.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshRenderer;
using pawmend::testing::TestApp;

// Two renderers hold the same material pointer, so a change that leaks out of the first one's copy
// shows up both in the shared material and on the second renderer.
class MaterialInstances : public TestApp {
protected:
    MaterialInstances() {
        shared = std::make_shared<Material>("fur");
        shared->setColour({0.8f, 0.6f, 0.4f, 1.0f});
        // A new material has no such property and an opaque queue, so these values tell a real
        // copy from a freshly made material.
        shared->setFloatProperty("_Cutoff", 0.3f);
        shared->setRenderQueue(3002);
        app.module<engine::RenderAssets>().addMaterial("fur", shared);
        first = addRenderer("Dog");
        second = addRenderer("Cat");
    }
    // Call this only once the shared material exists, since it hands over the pointer as it is at
    // that moment. The scene object keeps the renderer; the returned pointer does not own it.
    MeshRenderer* addRenderer(const char* name) {
        auto* renderer = app.createObject(name).addComponent<MeshRenderer>();
        renderer->setSharedMaterial(shared);
        return renderer;
    }
    MaterialPtr shared;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialInstances, OwnCopyIsMadeOnFirstUseAndKept) {
    // Checked before the first call to material(), because that call is what makes the copy.
    // Asking for the drawn material does not make one.
    EXPECT_FALSE(first->hasOwnMaterial());
    EXPECT_EQ(first->drawnMaterial(), shared);

    const MaterialPtr own = first->material();
    EXPECT_TRUE(first->hasOwnMaterial());
    // Compares pointers, not contents: the copy has equal values but must be a separate object.
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->material(), own);  // kept, not copied again
    EXPECT_EQ(first->drawnMaterial(), own);
    // The copy starts as the shared one was.
    EXPECT_EQ(own->colour(), shared->colour());
    EXPECT_FLOAT_EQ(own->floatProperty("_Cutoff"), 0.3f);
    EXPECT_EQ(own->renderQueue(), 3002);
    // The copy is transparent although setBlended was never called on either material.
    EXPECT_TRUE(own->transparent());
}

TEST_F(MaterialInstances, ChangingTheOwnCopyLeavesTheSharedOneAndOthersAlone) {
    // The first call makes the copy and the next two must return the same one, or the earlier
    // changes would be lost.
    first->material()->setColour({1, 0, 0, 1});
    first->material()->setFloatProperty("_Cutoff", 0.9f);
    first->material()->setRenderQueue(2000);

    EXPECT_EQ(shared->colour(), Color(0.8f, 0.6f, 0.4f, 1.0f));
    EXPECT_FLOAT_EQ(shared->floatProperty("_Cutoff"), 0.3f);
    EXPECT_EQ(shared->renderQueue(), 3002);
    EXPECT_EQ(second->drawnMaterial(), shared);
    EXPECT_FALSE(second->hasOwnMaterial());

    // A change to the shared material after the copy reaches renderers without a copy only.
    shared->setColour({0, 0, 1, 1});
    // The second renderer still draws with the shared object itself, so it sees the new blue at
    // once, while the first keeps the red of its copy.
    EXPECT_EQ(second->drawnMaterial()->colour(), Color(0, 0, 1, 1));
    EXPECT_EQ(first->drawnMaterial()->colour(), Color(1, 0, 0, 1));
}

TEST_F(MaterialInstances, ReplacingTheSharedMaterialDropsTheOwnCopy) {
    // Makes the copy that the replacement must drop. Without this call the check for no own
    // material would hold from the start and prove nothing.
    const MaterialPtr own = first->material();
    auto other = std::make_shared<Material>("skin");
    first->setSharedMaterial(other);
    EXPECT_FALSE(first->hasOwnMaterial());
    EXPECT_EQ(first->drawnMaterial(), other);
    // A later request copies the new shared material rather than handing it out.
    EXPECT_NE(first->material(), other);
}

TEST_F(MaterialInstances, NoMaterialNamedDrawsWithTheDefault) {
    auto* plain = app.createObject("Plain").addComponent<MeshRenderer>();
    EXPECT_EQ(plain->drawnMaterial(), app.module<engine::RenderAssets>().defaultMaterial());
    // The default is one object for renderers without a material, so colouring it directly would
    // recolour them too. The black must land in a copy, leaving the default white.
    plain->material()->setColour({0, 0, 0, 1});
    EXPECT_EQ(app.module<engine::RenderAssets>().defaultMaterial()->colour(), Color(1, 1, 1, 1));
}

TEST(Material, EveryChangeBumpsTheRevisionAndPropertiesFallBack) {
    Material material;
    EXPECT_EQ(material.renderQueue(), engine::kRenderQueueOpaque);
    EXPECT_FALSE(material.transparent());
    EXPECT_FALSE(material.hasFloatProperty("_Cutoff"));
    // The second argument is what an absent property reads as; once the property is set, the
    // stored value wins.
    EXPECT_FLOAT_EQ(material.floatProperty("_Cutoff", 0.5f), 0.5f);
    uint64_t revision = material.revision();
    // Tells whether the revision has grown since the last check, then moves the baseline up. It
    // must run once after each change: with a fixed baseline, the first bump would make the later
    // checks pass as well.
    auto changed = [&] {
        const bool bumped = material.revision() > revision;
        revision = material.revision();
        return bumped;
    };
    material.setColour({1, 1, 1, 0.5f});
    EXPECT_TRUE(changed());
    material.setFloatProperty("_Cutoff", 0.25f);
    EXPECT_TRUE(changed());
    // Overwriting a value has to bump the revision just as adding one does.
    material.setFloatProperty("_Cutoff", 0.75f);  // an existing property
    EXPECT_TRUE(changed());
    EXPECT_FLOAT_EQ(material.floatProperty("_Cutoff"), 0.75f);
    material.setAlphaCutoff(true);
    EXPECT_TRUE(changed());
    material.setBlended(true);
    EXPECT_TRUE(changed());
    EXPECT_TRUE(material.transparent());
    material.setUnlit(true);
    EXPECT_TRUE(changed());
    material.setRenderQueue(3002);
    EXPECT_TRUE(changed());
}

}  // namespace
