#pragma once

// The game's two scenes by build index (scenes/build.json).
inline constexpr int kClinicBuildIndex = 0;
inline constexpr int kRescueBuildIndex = 1;
