/*
 * Writes app-event calls to the recorder and holds callbacks back until `deliver`. `initialise`
 * and `gameShownChanged` leave work pending; `deliver` then completes the initialisation first and
 * reports the shown changes in the order they came.
 */
#include "platform/services/LocalAppEvents.h"

#include "platform/services/EventRecorder.h"

namespace engine {

bool LocalAppEvents::initialised() {
    recorder_.record(kClient, "isInitialized", EventLine().flag("initialized", initialised_));
    return initialised_;
}

void LocalAppEvents::initialise(InitCompleteCallback onInitComplete, HideGameCallback onHideGame) {
    recorder_.record(kClient, "init");
    onInitComplete_ = std::move(onInitComplete);
    onHideGame_ = std::move(onHideGame);
    initPending_ = true;
}

void LocalAppEvents::activateApp() { recorder_.record(kClient, "activateApp"); }

void LocalAppEvents::logAppEvent(std::string_view name, std::optional<float> valueToSum,
                                 const AppEventParameters& parameters) {
    EventLine line;
    line.text("name", name);
    // Without a value the field is left out, not written as 0.
    if (valueToSum) line.number("valueToSum", *valueToSum);
    // The parameters sit beside the other fields, so a column store reads them as columns.
    for (const auto& [key, value] : parameters) {
        if (const int* whole = std::get_if<int>(&value))
            line.whole(key, *whole);
        else
            line.text(key, std::get<std::string>(value));
    }
    recorder_.record(kClient, "logAppEvent", line);
}

void LocalAppEvents::gameShownChanged(bool shown) { shownChanges_.push_back(shown); }

void LocalAppEvents::deliver() {
    if (initPending_) {
        initPending_ = false;
        // The callback also runs after a failure and takes no result, so its owner has to ask
        // `initialised`.
        initialised_ = !initFails_;
        if (onInitComplete_) onInitComplete_();
    }
    std::vector<bool> changes;
    // Taken out first, so a change reported from within the callback waits for the next delivery.
    changes.swap(shownChanges_);
    for (bool shown : changes) {
        // Compared with the last reported state, which starts as shown: true, false, false, true
        // reports only false and then true.
        if (shown == shown_) continue;  // focus and visibility may both report one change
        shown_ = shown;
        recorder_.record(kClient, "hideGame", EventLine().flag("shown", shown));
        if (onHideGame_) onHideGame_(shown);
    }
}

}  // namespace engine
