#pragma once
#include <cstdint>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

// A line (or lines) of text drawn in the rectangle of the UI element on the same object. This is
// data for the renderer: `revision` grows on every `setText`, so whoever builds glyphs can tell
// when to build them again. Font size is in the canvas's reference pixels. With `shrinkToFit`
// text too wide for its rectangle (a long number in a small badge) is drawn smaller, so that
// its widest line fits inside the rectangle's width with a little room at each side.
class TextLabel : public Component {
public:
    static void Describe(ClassInfo<TextLabel>& info);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    uint64_t revision() const { return revision_; }

    float fontSize = 48.0f;
    Color colour{1.0f};
    TextAlignment alignment = TextAlignment::Centre;
    bool shrinkToFit = false;

private:
    std::string text_;
    uint64_t revision_ = 0;
};

}  // namespace engine
