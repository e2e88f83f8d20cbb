#pragma once

namespace engine {
class TextLabel;
}

// Writes the number of the current level (the saved level plus 1) and of the next one (plus 2)
// into the two labels; either may be none. Both level screens show their labels this way.
void writeLevelLabels(engine::TextLabel* currentLevelText, engine::TextLabel* nextLevelText);
