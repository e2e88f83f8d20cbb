#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace pawmend::testing {

// The frame times a display gives a front end, for tests: a steady rate, or intervals drawn evenly
// between two lengths (seeded: every run sees the same). Times are in seconds from `start`.
class ModelDisplay {
public:
    static ModelDisplay steady(double framesPerSecond, double start = 0.0) {
        ModelDisplay display;
        display.name = std::to_string(static_cast<int>(framesPerSecond)) + " Hz";
        display.shortest_ = display.longest_ = 1.0 / framesPerSecond;
        display.start_ = start;
        return display;
    }
    static ModelDisplay jittered(double shortestSeconds, double longestSeconds, uint32_t seed = 7) {
        ModelDisplay display;
        display.name = std::to_string(std::lround(shortestSeconds * 1000.0)) + " to " +
                       std::to_string(std::lround(longestSeconds * 1000.0)) + " ms";
        display.shortest_ = shortestSeconds;
        display.longest_ = longestSeconds;
        display.random_.seed(seed);
        return display;
    }

    // The next frame's time: the first is `start`.
    double next() {
        if (frames_++ == 0) return now_ = start_;
        if (shortest_ == longest_) return now_ = start_ + static_cast<double>(frames_ - 1) * shortest_;
        return now_ += std::uniform_real_distribution<double>(shortest_, longest_)(random_);
    }

    std::string name;

private:
    double shortest_ = 1.0 / 60.0;
    double longest_ = 1.0 / 60.0;
    double start_ = 0.0;
    double now_ = 0.0;
    int64_t frames_ = 0;
    std::mt19937 random_;
};

}  // namespace pawmend::testing
