#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "app/autoplay/GesturePlayer.h"
#include "platform/core/Math.h"

namespace engine {
class App;
class Camera;
}  // namespace engine
class InputManager;
class GameManager;
class StationProgress;
class StationToolBar;

// The built-in player of the pet-care station. Before each frame it looks at the station (the
// treatments done, the tool in use, where the targets are on the screen through the main camera)
// and plays a finger into the input: a tap on the tool bar to take the next tool, then short
// strokes aimed at the next target: the syringe onto the cat, the sponge and the shower over each
// foam spot, the glass onto the fleas' patch, a tap on each flea, a sideways pull onto each needle.
// It calls no game operation. Strokes are short and re-aimed from a fresh look, because the
// camera orbits while the finger is off the middle.
class StationPlayer {
public:
    explicit StationPlayer(engine::App& app) : app_(app) {}

    // Call once before each frame: plays the planned gestures into the input.
    void beforeFrame();
    // Looks at the station now and plans the next gesture without playing it (a browser driver
    // plays it with real touches); an empty one means "wait".
    const Gesture& plan();

    // The treatment being worked on ("syringe", "foam", "rinse", "glass", "fleas", "needles",
    // "finish") and what the player waits for when it is not touching anything.
    const std::string& stage() const { return stage_; }
    const std::string& waitingFor() const { return waitingFor_; }
    bool finished() const { return finished_; }
    // Whether the finger is on the screen playing a gesture now.
    bool touching() const { return finger_.busy(); }

    static constexpr int kRestFrames = 3;

private:
    bool look();
    void decide();
    void tapTool(int tool);
    void stroke(engine::vec3 target, engine::vec2 offset, int holdFrames);
    void tap(engine::vec3 target);
    void wait(std::string what);
    std::optional<engine::vec2> toScreen(engine::vec3 world) const;

    engine::App& app_;
    GesturePlayer finger_;
    Gesture next_;
    InputManager* hub_ = nullptr;
    GameManager* registry_ = nullptr;
    StationProgress* progress_ = nullptr;
    StationToolBar* tools_ = nullptr;
    const engine::Camera* camera_ = nullptr;
    std::string stage_ = "loading";
    std::string waitingFor_;
    int restFrames_ = 0;
    bool finished_ = false;
};
