/*
 * Mirrors the state of the local ad network onto a tree of UI objects: a banner, a full-screen ad
 * and a debugger page under one root. Nothing is created until the network first has something to
 * show; update() then calls build() and from there on switches the parts on or off and refreshes
 * their contents. Presses travel the other way: a button's callback tells the network, and the
 * screen follows when update() next reads it.
 */
#include "platform/services/AdScreen.h"

#include <cmath>

#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiElement.h"

namespace engine {

namespace {

Color rgb(unsigned hex, float alpha = 1.0f) {
    return Color(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(hex & 0xFF) / 255.0f, alpha);
}

}  // namespace

// The position is local to the parent: Title at y 640 inside FullScreen at y 960 lands at 1600 on
// the canvas.
SceneObject& AdScreen::element(const std::string& name, SceneObject& parent, vec2 position, vec2 size, Color colour,
                               bool hit) {
    SceneObject& object = app_.createObject(name, &parent);
    object.transform().setLocalPosition(vec3(position, 0.0f));
    UiElement& e = *object.addComponent<UiElement>();
    e.size = size;
    e.colour = colour;
    e.hitTest = hit;
    return object;
}

TextLabel& AdScreen::label(SceneObject& on, const std::string& text, float fontSize, Color colour) {
    TextLabel& l = *on.addComponent<TextLabel>();
    l.setText(text);
    l.fontSize = fontSize;
    l.colour = colour;
    return l;
}

// Laid out in the 1080 x 1920 reference phone, scaled with the screen.
void AdScreen::build() {
    SceneObject& root = app_.createObject(kRootName);
    root.keepAcrossSceneLoads();
    root.addComponent<Canvas>()->drawOrder = kDrawOrder;
    root_ = root;

    // The banner: a 320 x 50 unit strip at the top centre, over its background colour, in the
    // slot the scenes' layout leaves it at the top of the safe area (UiAnchor).
    SceneObject& banner =
        element("Banner", root, {540.0f, 1920.0f - 75.0f}, {1080.0f, UiAnchor::kBannerSlotHeight}, Color(0.0f), true);
    UiAnchor& slot = *banner.addComponent<UiAnchor>();
    slot.bannerSlot = true;
    slot.place();
    SceneObject& strip = element("Creative", banner, {0.0f, 0.0f}, {886.0f, 130.0f}, rgb(0xfff3c4), false);
    label(strip, "Crunchy pet treats - 20% off", 44.0f, rgb(0x5a4a2a));
    SceneObject& badge = element("Badge", strip, {-400.0f, 42.0f}, {70.0f, 40.0f}, rgb(0xf4b400), false);
    label(badge, "Ad", 30.0f, rgb(0xffffff));
    banner_ = banner;

    // The interstitial and the rewarded ad: the whole screen, taking every press.
    SceneObject& full = element("FullScreen", root, {540.0f, 960.0f}, {1080.0f, 1920.0f}, rgb(0x101820, 0.94f), true);
    full.getComponent<UiElement>()->fillScreen = true;
    SceneObject& title = element("Title", full, {0.0f, 640.0f}, {900.0f, 110.0f}, Color(0.0f), false);
    title_ = label(title, "Advertisement", 64.0f, rgb(0xc8d2dc));
    SceneObject& card = element("Card", full, {0.0f, 40.0f}, {880.0f, 900.0f}, rgb(0x3f8fd6), true);
    Button& tap = *card.addComponent<Button>();
    // The callbacks capture this object by address while the buttons are kept across scene loads,
    // so the AdScreen must stay in place for as long as they can be pressed.
    tap.onClick = [this] { network_.click(); };
    SceneObject& cardText = element("Text", card, {0.0f, 120.0f}, {820.0f, 300.0f}, Color(0.0f), false);
    creative_ = label(cardText, "Sea Rescue Camp\nsave a turtle today", 70.0f, rgb(0xffffff));
    element("Sun", card, {0.0f, -210.0f}, {260.0f, 260.0f}, rgb(0xffd166), false);
    SceneObject& count = element("Countdown", full, {0.0f, -560.0f}, {900.0f, 110.0f}, Color(0.0f), false);
    countdown_ = label(count, "", 60.0f, rgb(0xffffff));
    // Both close buttons carry this name, so the name alone does not tell them apart;
    // closeControl() picks one by the network's state.
    SceneObject& close = element(kCloseName, full, {430.0f, 840.0f}, {150.0f, 150.0f}, rgb(0xffffff, 0.92f), true);
    label(close, "X", 80.0f, rgb(0x101820));
    close.addComponent<Button>()->onClick = [this] { network_.close(); };
    adClose_ = close;
    fullScreen_ = full;

    // The mediation debugger: what each format is doing, never an identifier.
    SceneObject& debug = element("Debugger", root, {540.0f, 960.0f}, {1080.0f, 1920.0f}, rgb(0xf4f6f8), true);
    debug.getComponent<UiElement>()->fillScreen = true;
    SceneObject& heading = element("Heading", debug, {0.0f, 760.0f}, {1000.0f, 140.0f}, rgb(0x2d3a4a), false);
    label(heading, "Mediation debugger", 64.0f, rgb(0xffffff));
    SceneObject& lines = element("Lines", debug, {0.0f, 250.0f}, {960.0f, 700.0f}, rgb(0xffffff), false);
    debuggerText_ = label(lines, "", 52.0f, rgb(0x2d3a4a));
    SceneObject& done = element(kCloseName, debug, {0.0f, -500.0f}, {520.0f, 170.0f}, rgb(0x2d3a4a), true);
    label(done, "CLOSE", 80.0f, rgb(0xffffff));
    done.addComponent<Button>()->onClick = [this] { network_.closeDebugger(); };
    debuggerClose_ = done;
    debugger_ = debug;
}

void AdScreen::update() {
    const bool anything = network_.bannerShown() || network_.showing() || network_.debuggerShown();
    if (!root_) {
        // Leaves early only while nothing is built. Afterwards an idle network must still reach
        // the calls below, which hide what was showing.
        if (!anything) return;
        build();
    }
    banner_->setActive(network_.bannerShown());
    banner_->getComponent<UiElement>()->colour = network_.bannerColour();

    const std::optional<LocalAdNetwork::Showing>& showing = network_.showing();
    fullScreen_->setActive(showing.has_value());
    if (showing) {
        const bool rewarded = showing->kind == LocalAdNetwork::AdKind::Rewarded;
        title_->setText(rewarded ? "Rewarded ad" : "Advertisement");
        // An interstitial leaves this empty, which clears the text of an earlier rewarded ad.
        // Seconds are rounded up, so 4.2 left reads "Reward in 5 s" and 0.3 still reads 1.
        std::string count;
        if (rewarded && !showing->rewardGranted)
            count = "Reward in " + std::to_string(static_cast<int>(std::ceil(network_.rewardSecondsLeft()))) + " s";
        else if (rewarded)
            count = "Reward granted: " + std::to_string(network_.behaviour().rewardAmount) + " " +
                    network_.behaviour().rewardLabel;
        // The text is compared first, so the label is set only when the whole second or the reward
        // state changes, not every frame.
        if (countdown_->text() != count) countdown_->setText(count);
        adClose_->setActive(network_.closable());
    }
    debugger_->setActive(network_.debuggerShown());
    if (network_.debuggerShown()) {
        std::string text;
        for (const std::string& line : network_.debuggerLines()) text += (text.empty() ? "" : "\n") + line;
        if (debuggerText_->text() != text) debuggerText_->setText(text);
    }
}

// An ad takes precedence over the debugger: while one is showing but not yet closable the result
// is null, even with the debugger open. The controls are assigned in build(), so update() has to
// run before there is one to return.
SceneObject* AdScreen::closeControl() const {
    if (network_.showing()) return network_.closable() ? adClose_.get() : nullptr;
    if (network_.debuggerShown()) return debuggerClose_.get();
    return nullptr;
}

}  // namespace engine
