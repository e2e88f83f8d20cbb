/*
 * Lists a label's scene fields and replaces its text.
 */
#include "platform/ui/TextLabel.h"

namespace engine {

void TextLabel::Describe(ClassInfo<TextLabel>& info) {
    info.field("text", &TextLabel::text_)
        .field("fontSize", &TextLabel::fontSize)
        .field("colour", &TextLabel::colour)
        .field("shrinkToFit", &TextLabel::shrinkToFit)
        .enumField("alignment", &TextLabel::alignment,
                   {{"left", TextAlignment::Left}, {"centre", TextAlignment::Centre}, {"right", TextAlignment::Right}});
}

void TextLabel::setText(std::string text) {
    // Setting an equal text leaves the revision alone, so calling this every frame with an
    // unchanged value causes no glyph rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

}  // namespace engine
