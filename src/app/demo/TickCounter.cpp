#include "app/demo/TickCounter.h"

#include <sstream>
#include <string>

#include "platform/core/App.h"

void TickCounter::Describe(engine::ClassInfo<TickCounter>& info) {
    info.field("interval", &TickCounter::interval)
        .field("label", &TickCounter::label)
        .operation("Tick", &TickCounter::Tick);
}

void TickCounter::onStart() { callLater("Tick", interval); }

void TickCounter::Tick() {
    ++count;
    std::ostringstream line;
    line << "demo: count " << count << " at " << app().time().time() << " s";
    app().log().info(line.str());
    if (label) label->setText("count " + std::to_string(count));
    callLater("Tick", interval);
}
