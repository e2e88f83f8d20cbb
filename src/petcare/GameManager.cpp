/*
 * Gathers the pet's foam spots at start and announces changes of one counter to its subscribers. A
 * subscription holds a Ref that tells whether its owner is still alive, and the owner's raw
 * address, which identifies the entry even after the owner is gone. Subscribing, unsubscribing and
 * notifying all rely on that pair.
 */
#include "petcare/GameManager.h"

#include <algorithm>

#include "petcare/SoapFoam.h"

void GameManager::Describe(engine::ClassInfo<GameManager>& info) {
    info.field("currentPet", &GameManager::currentPet)
        .field("magnifyingGlass", &GameManager::magnifyingGlass)
        .field("sponge", &GameManager::sponge)
        .templateField("spongeBubbleParticle", &GameManager::spongeBubbleParticle)
        .field("showerHeading", &GameManager::showerHeading)
        .field("bubble", &GameManager::bubble)
        .field("camAnchor", &GameManager::camAnchor)
        .templateField("deadBubble", &GameManager::deadBubble)
        .field("syringe", &GameManager::syringe)
        .field("needleParent", &GameManager::needleParent)
        .field("needleParentTemp", &GameManager::needleParentTemp)
        .field("machine", &GameManager::machine)
        .field("parasiticPosition", &GameManager::parasiticPosition)
        .field("detectParasiticPosition", &GameManager::detectParasiticPosition)
        .field("removalPosition", &GameManager::removalPosition)
        .field("firstPos", &GameManager::firstPos)
        .classFields([] { GameManager::ResetClassFields(); });
}

// The foam spots under the pet, parent before children, active ones only; filled once.
void GameManager::onStart() {
    if (!currentPet) return;
    for (SoapFoam* foam : currentPet->getComponentsInChildren<SoapFoam>()) bubbleList.emplace_back(foam);
}

void GameManager::SetCurrentCountOfBubbles(int32_t value) {
    // Setting 3 over 3 stays silent; setting 4 over 3 calls the subscribers with 4.
    if (value == currentCountOfBubbles) return;
    // Stored before the calls, so a callback that reads CurrentCountOfBubbles already gets the new
    // value.
    currentCountOfBubbles = value;
    // A callback may subscribe or unsubscribe; it works on a copy, and owners gone by the time
    // their turn comes are skipped.
    const std::vector<Subscription> subscribers = OnVariableChange;
    // Because of the copy, an owner unsubscribed by an earlier callback is still called in this
    // round if alive, and one added during the round waits for the next change.
    for (const Subscription& subscription : subscribers) {
        if (subscription.owner && subscription.callback) subscription.callback(value);
    }
}

void GameManager::Subscribe(const engine::Component& owner, OnVariableChangeDelegate callback) {
    for (Subscription& subscription : OnVariableChange) {
        if (subscription.key == &owner && subscription.owner) {
            // Replaced in place, so the owner keeps its turn in the notification order.
            subscription.callback = std::move(callback);
            return;
        }
    }
    Unsubscribe(owner);  // a dead owner's entry at the same address
    OnVariableChange.push_back(
        {engine::Ref<engine::Component>(const_cast<engine::Component*>(&owner)), &owner, std::move(callback)});
}

void GameManager::Unsubscribe(const engine::Component& owner) {
    // Sweeps out the entries of all dead owners as well, whichever owner is passed.
    std::erase_if(OnVariableChange, [&owner](const Subscription& s) { return s.key == &owner || !s.owner; });
}

// Entries of dead owners can stay in the list until the next sweep, so its size may exceed this
// count.
size_t GameManager::subscriberCount() const {
    return static_cast<size_t>(std::count_if(OnVariableChange.begin(), OnVariableChange.end(),
                                             [](const Subscription& s) { return static_cast<bool>(s.owner); }));
}
