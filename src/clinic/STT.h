#pragma once

// The clinic's tool stage.
enum class STT : int {
    cotton = 0,
    razor = 1,
    spike = 2,
    gauze = 3,
    empty = 4,
};
