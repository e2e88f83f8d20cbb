#pragma once
#include "app/autoplay/TargetReading.h"

namespace engine {
class App;
class SceneObject;
}  // namespace engine
class MakasPAthFollowMech;
class TailorDirector;

// What a finger should do in the tailor scene (stage "cut"): hold anywhere on the table while
// paths are left to cut (the path scissors run only while the pointer is held), once the camera
// has come to rest; when the run is finished completely, wait. It only reads the scene.
class TailorReader {
public:
    explicit TailorReader(engine::App& app) : app_(app) {}

    // `cameraAtRest`: whether the main camera has stopped moving.
    TargetReading read(bool cameraAtRest) const;
    // Whether the path scissors are finished completely, and how many of their paths are cut.
    bool finished() const;
    int pathsCut() const;
    int pathCount() const;
    // The scene's finish panel, or nullptr.
    engine::SceneObject* finishPanel() const;

    // Where the finger holds, as a share of the screen: on the table below the shirt, clear of
    // the buttons and labels.
    static constexpr float kHoldX = 0.5f;
    static constexpr float kHoldY = 0.42f;

private:
    MakasPAthFollowMech* scissors() const;
    TailorDirector* director() const;

    engine::App& app_;
};
