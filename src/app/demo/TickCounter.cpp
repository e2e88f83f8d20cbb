/*
 * Keeps a count going through a delayed call that each tick books again.
 */
#include "app/demo/TickCounter.h"

#include <string>

#include "platform/core/App.h"
#include "platform/core/NumberText.h"
#include "platform/time/Time.h"

void TickCounter::Describe(engine::ClassInfo<TickCounter>& info) {
    // The delayed calls look up "Tick" by this registered name, so the strings must agree.
    info.field("interval", &TickCounter::interval)
        .field("label", &TickCounter::label)
        .operation("Tick", &TickCounter::Tick);
}

void TickCounter::onStart() { callLater("Tick", interval); }

void TickCounter::Tick() {
    ++count;
    app().log().info("demo: count " + std::to_string(count) + " at " + engine::numberText(app().time().time()) + " s");
    if (label) label->setText("count " + std::to_string(count));
    callLater("Tick", interval);
}
