#include "app/demo/Blinker.h"

#include <sstream>

#include "platform/core/App.h"

void Blinker::Describe(engine::ClassInfo<Blinker>& info) {
    info.field("lamp", &Blinker::lamp).field("interval", &Blinker::interval);
}

void Blinker::onStart() {
    if (!lamp) {
        app().log().warning("Blinker on '" + object().path() + "' has no lamp");
        return;
    }
    std::ostringstream line;
    line << "demo: '" << lamp->path() << "' blinks every " << interval << " s";
    app().log().info(line.str());
    startSequence(blink());
}

engine::Sequence Blinker::blink() {
    while (lamp) {
        co_await engine::seconds(interval);
        if (!lamp) break;
        lamp->setActive(false);
        co_await engine::seconds(interval);
        if (!lamp) break;
        lamp->setActive(true);
        ++blinks;
    }
}
