#pragma once

namespace engine {

// How a looping tween begins its next loop: from the start values again, or by running back the
// way it came (each direction is one loop).
enum class LoopMode { Restart, YoYo };

}  // namespace engine
