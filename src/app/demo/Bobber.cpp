/*
 * Sets up one endless tween when the component starts, which then moves the object without further
 * code here.
 */
#include "app/demo/Bobber.h"

#include "platform/core/App.h"
#include "platform/core/NumberText.h"
#include "platform/tween/TweenSystem.h"

void Bobber::Describe(engine::ClassInfo<Bobber>& info) {
    info.field("height", &Bobber::height).field("halfPeriod", &Bobber::halfPeriod);
}

void Bobber::onStart() {
    // Taken once from the starting height: from 2 with `height` 0.5 the top is 2.5.
    const float top = transform().localPosition().y + height;
    app()
        .tweens()
        .moveLocalYTo(transform(), top, halfPeriod)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopMode::YoYo);
    app().log().info("demo: '" + object().path() + "' bobs " + engine::numberText(height) + " up and down every " +
                     engine::numberText(2.0f * halfPeriod) + " s");
}
