/*
 * Simulates an ad network inside the process. Load and show requests change the state of a slot,
 * kept per ad kind and unit, at once, while the news for listeners is queued as closures in
 * `pending_`. `deliver` is the clock: it runs down the initialise, load and reward countdowns,
 * settles their results and then raises what has been queued. A full-screen ad is therefore
 * loaded, ticked to ready and shown in that order, and one at a time. Fill and display failures
 * share one random generator, so the order of the draws affects the outcomes.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>

namespace engine {

// The seed is read from `behaviour_`, not from the parameter, which has been moved from by then.
// This relies on `behaviour_` being declared before `random_` in the class, since members
// initialise in declaration order.
LocalAdNetwork::LocalAdNetwork(AdNetworkBehaviour behaviour)
    : behaviour_(std::move(behaviour)), random_(behaviour_.seed) {}

void LocalAdNetwork::setSdkKey(std::string_view key) { keyGiven_ = !key.empty(); }

void LocalAdNetwork::initialise() {
    // A call without a key leaves no trace, so it can be repeated once `setSdkKey` has been given
    // a key that is not empty.
    if (initialising_ || initialised_ || !keyGiven_) return;
    initialising_ = true;
    initLeft_ = behaviour_.initSeconds;
}

std::string LocalAdNetwork::remoteVariable(std::string_view key, std::string_view defaultText) {
    if (key == "interstitial_timer" && behaviour_.interstitialTimer) return *behaviour_.interstitialTimer;
    return std::string(defaultText);
}

// `try_emplace` leaves an existing banner alone, so creating the same unit twice keeps its colour
// and shown state.
void LocalAdNetwork::createBanner(std::string_view unit, BannerPosition) { banners_.try_emplace(std::string(unit)); }

void LocalAdNetwork::setBannerBackgroundColour(std::string_view unit, Color colour) {
    auto found = banners_.find(unit);
    if (found != banners_.end()) found->second.colour = colour;
}

void LocalAdNetwork::showBanner(std::string_view unit) {
    auto found = banners_.find(unit);
    // Returning for a banner already shown makes `bannersShown_` count changes from hidden to
    // shown, not calls: show, show, hide, show counts 2.
    if (found == banners_.end() || found->second.shown) return;
    found->second.shown = true;
    ++bannersShown_;
}

void LocalAdNetwork::hideBanner(std::string_view unit) {
    auto found = banners_.find(unit);
    if (found != banners_.end()) found->second.shown = false;
}

bool LocalAdNetwork::bannerShown() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& entry) { return entry.second.shown; });
}

Color LocalAdNetwork::bannerColour() const {
    // With several banners shown, the first unit in string order gives the colour, because the map
    // is sorted by unit.
    for (const auto& [unit, banner] : banners_) {
        if (banner.shown) return banner.colour;
    }
    return Color(0.0f);
}

LocalAdNetwork::Slot& LocalAdNetwork::slot(AdKind kind, std::string_view unit) {
    // Creates an empty slot for a unit not seen before; `ready` uses `find` instead, so asking
    // adds nothing.
    return slots_[{kind, std::string(unit)}];
}

bool LocalAdNetwork::ready(AdKind kind, std::string_view unit) const {
    auto found = slots_.find({kind, std::string(unit)});
    return found != slots_.end() && found->second.ready;
}

bool LocalAdNetwork::draw(double chance) {
    // A certain outcome returns before a number is taken, so rates of 0 and 1 do not advance the
    // seeded sequence.
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    // The drawn number is compared with the chance scaled by 2^32: a chance of 0.25 gives a limit
    // of 1073741824.
    return static_cast<double>(random_.next()) < chance * 4294967296.0;
}

void LocalAdNetwork::load(AdKind kind, std::string_view unit) {
    // Counted before the check below, so requests that start no load are included.
    ++loadRequests_;
    Slot& s = slot(kind, unit);
    if (s.loading || s.ready) return;  // one load at a time per unit; a ready ad stays ready
    s.loading = true;
    s.loadLeft = behaviour_.loadSeconds;
}

void LocalAdNetwork::loadInterstitial(std::string_view unit) { load(AdKind::Interstitial, unit); }
void LocalAdNetwork::loadRewarded(std::string_view unit) { load(AdKind::Rewarded, unit); }
bool LocalAdNetwork::interstitialReady(std::string_view unit) { return ready(AdKind::Interstitial, unit); }
bool LocalAdNetwork::rewardedReady(std::string_view unit) { return ready(AdKind::Rewarded, unit); }
void LocalAdNetwork::showInterstitial(std::string_view unit) { show(AdKind::Interstitial, unit); }
void LocalAdNetwork::showRewarded(std::string_view unit) { show(AdKind::Rewarded, unit); }

void LocalAdNetwork::show(AdKind kind, std::string_view unit) {
    const std::string id(unit);
    AdMediationEvents& e = events();
    // Failures are queued like any other event, so the caller of `show` is not called back from
    // inside it. The closure holds its own copy of the unit, as the view passed in may be gone by
    // delivery.
    auto failed = [&](int code) {
        later([&e, kind, id, code] {
            if (kind == AdKind::Interstitial)
                e.interstitialDisplayFailed.raise(id, code);
            else
                e.rewardedDisplayFailed.raise(id, code);
        });
    };
    Slot& s = slot(kind, unit);
    if (!s.ready) return failed(kNotReady);
    // Checked before `ready` is cleared, so a request refused because of another ad leaves this
    // one loaded for later.
    if (showing_) return failed(kAnotherAdShowing);
    s.ready = false;  // a shown ad is used up, whether it displays or not
    if (draw(behaviour_.displayFailureRate)) return failed(kDisplayFailed);
    showing_ = Showing{kind, id, 0.0, false};
    ++adsDisplayed_;
    later([&e, kind, id] {
        if (kind == AdKind::Interstitial)
            e.interstitialDisplayed.raise(id);
        else
            e.rewardedDisplayed.raise(id);
    });
}

void LocalAdNetwork::showMediationDebugger() { debuggerShown_ = true; }

double LocalAdNetwork::rewardSecondsLeft() const {
    if (!showing_ || showing_->kind != AdKind::Rewarded || showing_->rewardGranted) return 0.0;
    // With a countdown of 5.0 and 3.5 seconds on screen this gives 1.5.
    return std::max(0.0, behaviour_.rewardedSeconds - showing_->seconds);
}

bool LocalAdNetwork::closable() const {
    if (!showing_) return false;
    return showing_->kind == AdKind::Interstitial || showing_->rewardGranted;
}

void LocalAdNetwork::close() {
    if (!closable()) return;
    // Copied because `showing_` is emptied now and the closure needs the kind and unit later.
    // Another ready ad can thus be shown before the hidden event of this one is raised.
    const Showing closed = *showing_;
    showing_.reset();
    ++adsClosed_;
    AdMediationEvents& e = events();
    later([&e, closed] {
        if (closed.kind == AdKind::Interstitial)
            e.interstitialHidden.raise(closed.unit);
        else
            e.rewardedHidden.raise(closed.unit);
    });
}

void LocalAdNetwork::click() {
    if (!showing_ || showing_->kind != AdKind::Rewarded) return;
    AdMediationEvents& e = events();
    later([&e, unit = showing_->unit] { e.rewardedClicked.raise(unit); });
}

std::vector<std::string> LocalAdNetwork::debuggerLines() const {
    auto state = [this](AdKind kind) -> std::string {
        // The first unit of the kind, in string order, that is ready or loading decides the line:
        // with "a" loading and "b" ready it reads "loading".
        for (const auto& [key, s] : slots_) {
            if (key.first != kind) continue;
            if (s.ready) return "ready";
            if (s.loading) return "loading";
        }
        return "not loaded";
    };
    std::vector<std::string> lines;
    lines.push_back(std::string("network: ") + (initialised_    ? "initialised"
                                                : initialising_ ? "initialising"
                                                                : "not started"));
    lines.push_back("interstitial: " + state(AdKind::Interstitial));
    lines.push_back("rewarded: " + state(AdKind::Rewarded));
    lines.push_back(std::string("banner: ") + (bannerShown() ? "shown" : banners_.empty() ? "not created" : "hidden"));
    return lines;
}

void LocalAdNetwork::deliver(double unscaledSeconds) {
    const double dt = std::max(0.0, unscaledSeconds);
    AdMediationEvents& e = events();
    // Initialising is settled before the loads, so a load that ends in the same step already
    // counts as initialised and may fill.
    if (initialising_) {
        initLeft_ -= dt;
        if (initLeft_ <= 1e-9) {
            initialising_ = false;
            initialised_ = true;
            later([&e] { e.initialised.raise(AdConfiguration{}); });
        }
    }
    for (auto& [key, s] : slots_) {
        if (!s.loading) continue;
        s.loadLeft -= dt;
        // The margin absorbs rounding: ten steps of 0.1 taken from 1.0 leave about 1.4e-16, which
        // would otherwise cost one more frame.
        if (s.loadLeft > 1e-9) continue;
        s.loading = false;
        const AdKind kind = key.first;
        const std::string unit = key.second;
        // Before initialising, the load fails without a draw. Loads ending in the same step draw
        // in map order, by kind and then unit, whatever the order of the requests.
        const bool filled = initialised_ && draw(behaviour_.fillRate);
        const int code = initialised_ ? kNoFill : kNotInitialised;
        s.ready = filled;
        later([&e, kind, unit, filled, code] {
            if (kind == AdKind::Interstitial) {
                if (filled)
                    e.interstitialLoaded.raise(unit);
                else
                    e.interstitialLoadFailed.raise(unit, code);
            } else {
                if (filled)
                    e.rewardedLoaded.raise(unit);
                else
                    e.rewardedLoadFailed.raise(unit, code);
            }
        });
    }
    if (showing_) {
        showing_->seconds += dt;
        if (showing_->kind == AdKind::Rewarded && !showing_->rewardGranted &&
            showing_->seconds + 1e-9 >= behaviour_.rewardedSeconds) {
            // Set before the event is raised, so the reward is queued once per ad and a handler
            // already finds `closable` true.
            showing_->rewardGranted = true;
            later([&e, unit = showing_->unit, reward = AdReward{behaviour_.rewardLabel, behaviour_.rewardAmount}] {
                e.rewardedReceivedReward.raise(unit, reward);
            });
        }
    }
    // Raised after the state is settled; a handler may call back in (load, show), whose events
    // wait for the next delivery.
    std::vector<std::function<void()>> now;
    // The swap keeps handlers from growing the vector being looped over. Events queued by `show`,
    // `close` or `click` since the last delivery come first, ahead of those added above.
    now.swap(pending_);
    for (const auto& event : now) event();
}

}  // namespace engine
