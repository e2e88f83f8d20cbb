#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class App;
class Button;
class LocalAdNetwork;
class SceneObject;
class TextLabel;

// Draws what the local ad network shows, with the UI the renderer already draws, on a canvas of
// its own above every scene's (kept across scene loads, so an ad stays up while a level loads
// behind it): the banner at the top centre, in the slot the layout keeps for it (UiAnchor); a
// full-screen interstitial with a close control; a rewarded ad with its countdown, its reward and
// then its close control; the mediation debugger screen. The close controls and the ad itself are
// buttons that tell the network (`close`, `click`), so a finger, a mouse or the built-in player
// closes an ad the same way. The ad screen takes every press while an ad is up, so nothing
// reaches the game below. No identifier or key is ever written on it.
class AdScreen {
public:
    static constexpr int kDrawOrder = 1000;
    // The objects' names, for whoever looks at the screen (the built-in player).
    static constexpr const char* kRootName = "AdScreen";
    static constexpr const char* kCloseName = "Close";

    AdScreen(App& app, LocalAdNetwork& network) : app_(app), network_(network) {}

    // Brings the screen in line with the network; ServiceClients calls it every frame after the
    // network's events.
    void update();

    // The close control on screen now (the ad's or the debugger's); none when nothing can be closed.
    SceneObject* closeControl() const;

private:
    void build();
    SceneObject& element(const std::string& name, SceneObject& parent, vec2 position, vec2 size, Color colour,
                         bool hit);
    TextLabel& label(SceneObject& on, const std::string& text, float fontSize, Color colour);

    App& app_;
    LocalAdNetwork& network_;
    Ref<SceneObject> root_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> fullScreen_;
    Ref<TextLabel> title_;
    Ref<TextLabel> creative_;
    Ref<TextLabel> countdown_;
    Ref<SceneObject> adClose_;
    Ref<SceneObject> debugger_;
    Ref<TextLabel> debuggerText_;
    Ref<SceneObject> debuggerClose_;
};

}  // namespace engine
