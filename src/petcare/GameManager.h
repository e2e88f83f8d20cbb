#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "shell/Singleton.h"

class SoapFoam;

// The pet-care station's registry: the pet, the tools, the effect templates, the camera anchors,
// and the one counter, the number of lit foam spots, whose changes it announces to subscribers.
class GameManager final : public Singleton<GameManager> {
public:
    static void Describe(engine::ClassInfo<GameManager>& info);

    using OnVariableChangeDelegate = std::function<void(int32_t newVal)>;

    engine::Ref<engine::SceneObject> currentPet;
    engine::Ref<engine::SceneObject> magnifyingGlass;
    engine::Ref<engine::SceneObject> sponge;
    std::string spongeBubbleParticle;  // template spawned at the sponge
    engine::Ref<engine::SceneObject> showerHeading;
    engine::Ref<engine::SceneObject> bubble;  // read by nothing
    std::vector<engine::Ref<SoapFoam>> bubbleList;
    engine::Ref<engine::SceneObject> camAnchor;
    std::string deadBubble;                             // template spawned where a foam spot is rinsed away
    engine::Ref<engine::SceneObject> syringe;           // the holder; its first child is the syringe
    engine::Ref<engine::SceneObject> needleParent;      // read by nothing
    engine::Ref<engine::SceneObject> needleParentTemp;  // read by nothing
    engine::Ref<engine::SceneObject> machine;
    engine::Ref<engine::SceneObject> parasiticPosition;
    engine::Ref<engine::SceneObject> detectParasiticPosition;  // read by nothing
    engine::Ref<engine::SceneObject> removalPosition;
    engine::Ref<engine::SceneObject> firstPos;

    int32_t CurrentCountOfBubbles() const { return currentCountOfBubbles; }
    // Notifies every live subscriber, in subscription order, when the value changes.
    void SetCurrentCountOfBubbles(int32_t value);

    // A subscription belongs to `owner`: it is never called once the owner is gone, and
    // subscribing an owner that is already subscribed replaces its callback instead of adding one.
    void Subscribe(const engine::Component& owner, OnVariableChangeDelegate callback);
    void Unsubscribe(const engine::Component& owner);
    size_t subscriberCount() const;

protected:
    void onStart() override;

private:
    struct Subscription {
        engine::Ref<engine::Component> owner;
        const engine::Component* key = nullptr;
        OnVariableChangeDelegate callback;
    };

    int32_t currentCountOfBubbles = 0;
    std::vector<Subscription> OnVariableChange;
};
