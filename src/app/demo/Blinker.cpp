/*
 * Runs one coroutine that waits, switches the lamp off, waits again and switches it on, so a full
 * cycle takes two intervals; without a lamp it is not started.
 */
#include "app/demo/Blinker.h"

#include "platform/core/App.h"
#include "platform/core/NumberText.h"

void Blinker::Describe(engine::ClassInfo<Blinker>& info) {
    info.field("lamp", &Blinker::lamp).field("interval", &Blinker::interval);
}

void Blinker::onStart() {
    if (!lamp) {
        app().log().warning("Blinker on '" + object().path() + "' has no lamp");
        return;
    }
    app().log().info("demo: '" + lamp->path() + "' blinks every " + engine::numberText(interval) + " s");
    startSequence(blink());
}

engine::Sequence Blinker::blink() {
    while (lamp) {
        co_await engine::seconds(interval);
        // Tested after each wait, as the reference may have become empty meanwhile.
        if (!lamp) break;
        lamp->setActive(false);
        co_await engine::seconds(interval);
        if (!lamp) break;
        lamp->setActive(true);
        ++blinks;
    }
}
