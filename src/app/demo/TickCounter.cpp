#include "app/demo/TickCounter.h"

#include <sstream>

#include "platform/core/App.h"

void TickCounter::Describe(engine::ClassInfo<TickCounter>& info) {
    info.field("interval", &TickCounter::interval).operation("Tick", &TickCounter::Tick);
}

void TickCounter::onStart() { callLater("Tick", interval); }

void TickCounter::Tick() {
    ++count;
    std::ostringstream line;
    line << "demo: count " << count << " at " << app().time().time() << " s";
    app().log().info(line.str());
    callLater("Tick", interval);
}
