/*
 * Moves the scissors from node to node of one path after another while the pointer is held. Each
 * frame onFrame reads the pointer and calls follow, which steps towards currentNode and, once
 * there, picks the next sibling or calls ChangePath. ChangePath plays the garment's clip, raises
 * pathindex and blocks movement through isChangingPath until the delayed CahngePathFinish clears
 * it. pathindex selects both the path and its clip, and the run ends when it reaches the number of
 * paths.
 */
#include "rescue/MakasPAthFollowMech.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/AssetNameError.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/RenderAssets.h"

namespace {

// Below this the way to the node has no direction worth turning to.
constexpr float kNoDirection = 1e-5f;

// Drops the height, so the result's y holds the world z.
engine::vec2 flat(engine::vec3 v) { return {v.x, v.z}; }

// Returns the first problem found, or an empty string if there is none. A path needs at least one
// child because its first child becomes the node to head for.
std::string checkPaths(const MakasPAthFollowMech& scissors) {
    for (size_t i = 0; i < scissors.paths.size(); ++i) {
        const engine::Transform* path = scissors.paths[i].get();
        if (!path) return "path " + std::to_string(i) + " is not set";
        if (path->childCount() == 0)
            return "path " + std::to_string(i) + " (" + path->object().path() + ") has no nodes";
    }
    return "";
}

std::string checkClips(const MakasPAthFollowMech& scissors) {
    // Surplus clips are allowed: 3 paths with 4 clips pass, 3 paths with 2 clips do not.
    if (scissors.clips.size() >= scissors.paths.size()) return "";
    return "has " + std::to_string(scissors.clips.size()) + " clips for " + std::to_string(scissors.paths.size()) +
           " paths: each path needs the clip that plays when it is cut";
}

}  // namespace

void MakasPAthFollowMech::Describe(engine::ClassInfo<MakasPAthFollowMech>& info) {
    info.field("startPoint", &MakasPAthFollowMech::startPoint)
        .field("paths", &MakasPAthFollowMech::paths)
        .field("currentNode", &MakasPAthFollowMech::currentNode)
        .field("isFinished", &MakasPAthFollowMech::isFinished)
        .field("isPerfectlyFinished", &MakasPAthFollowMech::isPerfectlyFinished)
        .assetField("clips", &MakasPAthFollowMech::clips, "clip")
        .field("isCutting", &MakasPAthFollowMech::isCutting)
        .field("oldPos", &MakasPAthFollowMech::oldPos)
        .field("pathindex", &MakasPAthFollowMech::pathindex)
        .atLeast(0)
        .field("isFinishedCompletely", &MakasPAthFollowMech::isFinishedCompletely)
        .field("isChangingPath", &MakasPAthFollowMech::isChangingPath)
        .field("kiyafetAnim", &MakasPAthFollowMech::kiyafetAnim)
        .operation("ChangePath", &MakasPAthFollowMech::ChangePath)
        .operation("CahngePathFinish", &MakasPAthFollowMech::CahngePathFinish)
        .check("paths", checkPaths)
        .check("clips", checkClips);
}

void MakasPAthFollowMech::onCreated() {
    const engine::RenderAssets& assets = app().module<engine::RenderAssets>();
    for (const std::string& name : clips) {
        engine::ClipPtr clip = assets.clip(name);
        if (!clip) engine::logUnknownAsset(*this, "clips", "clip", name);
        // An unknown name still takes its slot, as a null clip, so that clip i keeps belonging to
        // path i. Skipping it would make every later clip play one path early.
        clipAssets_.push_back(std::move(clip));
    }
    if (const std::string problem = checkClips(*this); !problem.empty()) {
        app().log().error(object().path() + ": MakasPAthFollowMech " + problem);
    }
}

// Gives null both for an index outside the list and for an unset entry, so callers need a single
// test. After the last path pathindex equals the list's size and lands here as null.
engine::Transform* MakasPAthFollowMech::path(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= paths.size()) return nullptr;
    return paths[static_cast<size_t>(index)].get();
}

// Hiding comes first, so an index past the end leaves all paths hidden.
void MakasPAthFollowMech::showOnly(int index) {
    for (const engine::Ref<engine::Transform>& each : paths) {
        if (each) each->object().setActive(false);
    }
    if (engine::Transform* shown = path(index)) shown->object().setActive(true);
}

// Every time it is enabled: at the start point's place in the horizontal plane, heading for the
// first node of the first path, with only the current path shown. The path index stays.
void MakasPAthFollowMech::onEnabled() {
    engine::Transform& own = transform();
    if (startPoint) {
        const engine::vec3 start = startPoint->position();
        own.setPosition({start.x, own.position().y, start.z});
    }
    engine::Transform* first = path(0);
    currentNode = first ? first->child(0) : nullptr;
    showOnly(pathindex);
}

void MakasPAthFollowMech::onFrame() {
    if (isFinishedCompletely || isChangingPath) return;
    isCutting = app().input().pointerHeld();
    if (isCutting) follow(static_cast<float>(app().time().deltaTime()));
    // Tested after follow, which may just have raised pathindex through ChangePath. Setting the
    // flag makes the next frame return at the top, so the message is logged once. An empty path
    // list finishes here without any cutting.
    if (static_cast<size_t>(pathindex) >= paths.size()) {
        isFinishedCompletely = true;
        app().log().trace(engine::LogLevel::Info, "Finished Completely");
    }
}

void MakasPAthFollowMech::follow(float frameSeconds) {
    engine::Transform& own = transform();
    engine::Transform* node = currentNode.get();
    if (!node) return;  // a path without nodes: nothing to head for

    const engine::vec3 here = own.position();
    // Height is left out of the distance; a node above or below the scissors could otherwise never
    // be reached.
    if (glm::length(flat(node->position()) - flat(here)) <= kReachDistance) {
        engine::Transform* current = path(pathindex);
        // With 4 nodes, standing on the one with index 3 gives 4, which is no longer a child, so
        // the path is done.
        const size_t next = node->siblingIndex() + 1;
        if (current && next < current->childCount())
            currentNode = current->child(next);
        else
            ChangePath();
        // Read again because the node has usually changed. The rest of this frame's step already
        // heads for the new one, even when ChangePath has just begun the pause.
        node = currentNode.get();
        if (!node) return;
    }

    // A share of the remaining way, so the scissors slow down as they near the node. A frame of
    // 0.02 s covers 0.4 of it; from 0.05 s on, the whole way is taken and the clamp prevents
    // overshooting.
    const float factor = std::clamp(frameSeconds * kFollowRate, 0.0f, 1.0f);
    const engine::vec3 target = node->position();
    const engine::vec3 moved = glm::mix(here, engine::vec3(target.x, here.y, target.z), factor);
    own.setPosition(moved);

    // Towards the node in the horizontal plane. Standing on it (a long frame takes the whole way
    // at once) there is no direction to turn to, and the scissors keep the one they have.
    const engine::vec3 way(target.x - moved.x, 0.0f, target.z - moved.z);
    if (glm::length(way) <= kNoDirection) return;
    // The heading is blended by the same factor as the move, so the scissors swing round over
    // several frames.
    own.setForward(glm::mix(own.forward(), glm::normalize(way), factor));
}

void MakasPAthFollowMech::ChangePath() {
    isChangingPath = true;
    // Taken before pathindex goes up: finishing path 0 plays clip 0, then pathindex becomes 1. A
    // missing clip or garment is only logged, and the run goes on.
    const size_t cut = static_cast<size_t>(std::max(pathindex, 0));
    engine::ClipPlayer* garment = kiyafetAnim.get();
    const engine::ClipPtr clip = cut < clipAssets_.size() ? clipAssets_[cut] : nullptr;
    if (garment && clip) {
        garment->play(clip);
        garment->setSpeed(kClipSpeed);
    } else {
        // A scene file cannot get here (its load checks the clips); a component made in code can.
        app().log().error(object().path() + ": MakasPAthFollowMech has no " +
                          (garment ? "clip" : "garment (kiyafetAnim)") + " to play for path " + std::to_string(cut));
    }
    pathindex += 1;
    if (static_cast<size_t>(pathindex) < paths.size()) {
        engine::Transform* next = path(pathindex);
        currentNode = next ? next->child(0) : nullptr;
        showOnly(pathindex);
        callLater("CahngePathFinish", kPathChangePause);
    }
    // After the last path the end check of the same frame finishes the run.
}

void MakasPAthFollowMech::CahngePathFinish() { isChangingPath = false; }

void MakasPAthFollowMech::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.object().name();
    // The two names are independent: touching "PerfectFinisher" leaves isFinished as it was.
    // Neither flag is cleared here.
    if (name == "Finisher") isFinished = true;
    if (name == "PerfectFinisher") isPerfectlyFinished = true;
}
