#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

class GameManager;

// A foam spot on the pet (tag "Foam", with a collider); its first child carries the foam effect.
// Soaping lights it and counts it in the registry; rinsing shrinks its effect away over 0.65 s
// and then counts it out. A spot lit again after its rinse shows its foam again: a lit spot is
// always one the player can see (and rinse). Its `dirtPatch`, when the scene gives one, shows
// where to scrub until the spot is first soaped.
class SoapFoam final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<SoapFoam>& info);

    static constexpr float kShrinkSeconds = 0.65f;

    bool isClicked = false;
    engine::Ref<engine::ParticleSystem> soapFoam;
    engine::Ref<engine::ParticleSystem> subSoapFoam;
    engine::Ref<engine::SceneObject> dirtPatch;

    void ShowFoam();
    void CloseFoam();
    void IncreaseBubbleCount();
    void DecreaseBubbleCount();
    void ClearBubbleCount();
    // Rinsed away (its effect switched off) and not lit again since.
    bool rinsed() const { return rinsed_; }
    // Rinsed and shrinking away: counted until the shrink is over.
    bool shrinking() const { return shrinking_; }

protected:
    void onStart() override;

private:
    void CloseIt(engine::ParticleSystem* foam);
    void restoreEffect();

    engine::Ref<GameManager> gameManager;
    float x = 0.002f;
    bool rinsed_ = false;
    bool shrinking_ = false;
    engine::vec3 effectScale_{1.0f};  // the effect's own scale, which the shrink takes to 0
};
