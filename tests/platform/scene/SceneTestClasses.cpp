/*
 * Provides two components whose callbacks write to one event log that the tests compare. A scene
 * reaches them by name: registerSceneTestClasses ties the "type" text to a class, and Describe
 * ties each field key to a member. The registration has to come before a scene that uses them is
 * loaded.
 */
#include "platform/scene/SceneTestClasses.h"

namespace pawmend::testing {

std::vector<std::string>& sceneEvents() {
    // One log for the whole process, so events stay until someone clears them.
    static std::vector<std::string> events;
    return events;
}

void Probe::Describe(engine::ClassInfo<Probe>& info) {
    info.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("size", &Probe::size)
        .field("offset", &Probe::offset)
        .field("colour", &Probe::colour)
        .enumField("mode", &Probe::mode,
                   {{"Idle", ProbeMode::Idle}, {"Run", ProbeMode::Run}, {"Stop", ProbeMode::Stop}})
        .field("target", &Probe::target)
        .field("pivot", &Probe::pivot)
        .field("peer", &Probe::peer)
        .field("any", &Probe::any)
        .field("numbers", &Probe::numbers)
        .field("colours", &Probe::colours)
        .field("targets", &Probe::targets)
        .field("peers", &Probe::peers)
        .templateField("effect", &Probe::effect);
}

void Probe::onCreated() {
    // The target is added only if the reference is set, so a callback that ran before linking
    // would lack it.
    sceneEvents().push_back("created " + object().path() + (target ? " target=" + target->path() : ""));
}
void Probe::onEnabled() { sceneEvents().push_back("enabled " + object().path()); }
void Probe::onDisabled() { sceneEvents().push_back("disabled " + object().path()); }
void Probe::onDestroyed() { sceneEvents().push_back("destroyed " + object().path()); }

void Marker::onCreated() { sceneEvents().push_back("created marker " + object().path()); }

void registerSceneTestClasses(engine::ClassRegistry& registry) {
    registry.add<Probe>("Probe");
    registry.add<Marker>("Marker");
}

}  // namespace pawmend::testing
