// Measures the per-frame CPU work of the rendering data the game leans on: baking a skinned pose
// (the scar dog's collider is baked from it), stepping a busy spray, and blending an animator,
// so that none of them eats a phone's frame budget (goal: each well under 1 ms).
#include <benchmark/benchmark.h>

#include "platform/core/App.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshGenerators.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// A body mesh of about 4,000 vertices with two blend shapes, both half on.
void BakeSkinnedPose(benchmark::State& state) {
    engine::App app;
    auto* skinned = app.createObject("Body").addComponent<engine::SkinnedMeshRenderer>();
    engine::MeshParameters parameters;
    parameters.set("segments", 64);
    parameters.set("rings", 64);
    skinned->setMesh(engine::MeshGenerators().build("blob", parameters, "body"));
    skinned->setBlendShapeWeight(0, 50);
    skinned->setBlendShapeWeight(1, 50);
    engine::Mesh baked;
    for (auto _ : state) {
        skinned->bakeMesh(baked);
        benchmark::DoNotOptimize(baked.positions.data());
    }
    state.counters["vertices"] = static_cast<double>(baked.vertexCount());
}
BENCHMARK(BakeSkinnedPose)->Unit(benchmark::kMicrosecond);

// A spray at the game's highest multiplier (2,000 per second) kept at its maximum of particles.
void StepBusySpray(benchmark::State& state) {
    engine::App app;
    auto* spray = app.createObject("Spray").addComponent<engine::ParticleSystem>();
    spray->emissionRate = 1.0f;
    spray->emissionRateMultiplier = 2000.0f;
    spray->maxParticles = static_cast<int>(state.range(0));
    spray->lifetime = 2.0f;
    spray->gravity = 9.8f;
    spray->play();
    for (int i = 0; i < 240; ++i) spray->simulate(1.0 / 60.0);
    for (auto _ : state) spray->simulate(1.0 / 60.0);
    state.counters["particles"] = spray->particleCount();
}
BENCHMARK(StepBusySpray)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Fifty animated dogs, each always between two states (the parameter flips every transition).
void BlendAnimators(benchmark::State& state) {
    engine::App app;
    std::vector<engine::Animator*> animators;
    const engine::MeshPtr body = engine::MeshGenerators().build("blob", {}, "body");
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& dog = app.createObject("Dog");
        engine::SceneObject& head = app.createObject("Head");
        head.transform().setParent(&dog.transform());
        dog.addComponent<engine::SkinnedMeshRenderer>()->setMesh(body);
        auto* animator = dog.addComponent<engine::Animator>();
        animator->addParameter("isInjured");
        animator->addState({"injured", {{"isInjured", true}}, {{"squash", -1, 100}}, {{"Head", {30, 0, 0}}}});
        animator->addState({"idle", {}, {}, {}});
        animators.push_back(animator);
    }
    app.frame(1.0 / 60.0);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 15 == 0) {
            for (engine::Animator* animator : animators) animator->setBool("isInjured", frame % 30 != 1);
        }
        for (engine::Animator* animator : animators) animator->advance(1.0 / 60.0);
    }
}
BENCHMARK(BlendAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
