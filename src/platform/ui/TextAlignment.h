#pragma once

namespace engine {

// Where a text label's lines sit across its element's rectangle.
enum class TextAlignment : int { Left, Centre, Right };

}  // namespace engine
