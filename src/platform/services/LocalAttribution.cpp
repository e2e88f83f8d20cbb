/*
 * Turns each attribution call into one recorded event and keeps no state between calls, so neither
 * method depends on the other having run.
 */
#include "platform/services/LocalAttribution.h"

#include "platform/services/EventRecorder.h"

namespace engine {

void LocalAttribution::setDeveloperKey(std::string_view key) {
    recorder_.record(kClient, "setDeveloperKey", EventLine().flag("keyGiven", !key.empty()));
}

void LocalAttribution::initialise(std::string_view key, std::string_view receiver) {
    recorder_.record(kClient, "init", EventLine().flag("keyGiven", !key.empty()).text("receiver", receiver));
}

}  // namespace engine
