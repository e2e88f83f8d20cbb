#pragma once
#include <optional>

#include "app/autoplay/AdReader.h"
#include "app/autoplay/TailorReader.h"
#include "app/autoplay/TargetReading.h"
#include "platform/core/Math.h"

namespace engine {
class App;
class Camera;
class SceneObject;
class Transform;
}  // namespace engine
class Manager;
class MoveObjectOnGround;

// Looks at the game the way a player looks at the screen, once per frame, and says where a finger
// should go next: the level kind (the director's `gameState`, or the rope scene being loaded), the
// clinic's tool stage, and the targets still to do, projected to screen pixels through the main
// camera. It only reads: it calls no game operation and sets no field (it finds the scene's
// components itself rather than through the game's cached singleton lookups).
//
// It strokes only what is on screen once the camera has come to rest (at the stage's anchor in the
// clinic), and taps a finish panel's button once the panel has been open for a moment.
class TargetReader {
public:
    explicit TargetReader(engine::App& app) : app_(app), ads_(app), tailor_(app) {}

    TargetReading read();
    // A new level: forgets what it saw of the last one.
    void reset();

    // Readings in a row with the camera unmoved before it counts as at rest.
    static constexpr int kCameraRestReadings = 3;
    // Readings a finish panel must have been open before its button is tapped.
    static constexpr int kPanelOpenReadings = 20;
    // Pixels a target must lie inside the screen's edge to be touched.
    static constexpr float kEdgeMargin = 4.0f;

private:
    TargetReading readGame();
    TargetReading readClinic();
    TargetReading readScar(MoveObjectOnGround& controller);
    TargetReading readDecal(MoveObjectOnGround& controller);
    TargetReading readRope();
    TargetReading readTailor();
    // The finish panel's button, once `panel` is open; a wait otherwise.
    TargetReading readFinishPanel(TargetReading reading, engine::SceneObject* panel);

    void watchCamera();
    bool cameraAtRest() const { return cameraRestReadings_ >= kCameraRestReadings; }
    bool cameraAt(const engine::Transform* anchor) const;
    // Where a world point shows on the screen; none when it is behind the camera or off screen.
    std::optional<engine::vec2> toScreen(engine::vec3 worldPoint) const;
    bool onScreen(engine::vec2 point) const;
    // The point of `object` a finger aims at: its collider's centre, else its position.
    static engine::vec3 aimPoint(const engine::SceneObject& object);

    engine::App& app_;
    AdReader ads_;  // an ad on screen comes first, as it covers the game
    TailorReader tailor_;
    const engine::Camera* camera_ = nullptr;  // the main camera of the current reading
    std::optional<engine::vec3> lastCameraPosition_;
    std::optional<engine::quat> lastCameraRotation_;
    int cameraRestReadings_ = 0;
    int panelOpenReadings_ = 0;
};
