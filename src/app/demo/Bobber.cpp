#include "app/demo/Bobber.h"

#include <sstream>

#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"

void Bobber::Describe(engine::ClassInfo<Bobber>& info) {
    info.field("height", &Bobber::height).field("halfPeriod", &Bobber::halfPeriod);
}

void Bobber::onStart() {
    const float top = transform().localPosition().y + height;
    app().tweens()
        .moveLocalYTo(transform(), top, halfPeriod)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopMode::YoYo);
    std::ostringstream line;
    line << "demo: '" << object().path() << "' bobs " << height << " up and down every " << 2.0f * halfPeriod
         << " s";
    app().log().info(line.str());
}
