#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A parameter of an app event: a whole number or a text.
using AppEventValue = std::variant<int, std::string>;
using AppEventParameters = std::map<std::string, AppEventValue, std::less<>>;

// A social-network app-events client: the operations the analytics sender uses. Its callbacks
// run on the main thread at frame step 1.
class AppEventsClient {
public:
    using InitCompleteCallback = std::function<void()>;
    // Told whether the game is shown (true) or hidden (false): the window losing focus or being
    // minimised, the browser tab hidden.
    using HideGameCallback = std::function<void(bool shown)>;

    virtual ~AppEventsClient() = default;

    virtual bool initialised() = 0;
    virtual void initialise(InitCompleteCallback onInitComplete, HideGameCallback onHideGame) = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(std::string_view name, std::optional<float> valueToSum,
                             const AppEventParameters& parameters) = 0;

    // The front end reports the game shown or hidden; the hide-game callback hears of it on the
    // main thread at the next frame's step 1.
    virtual void gameShownChanged(bool shown) = 0;
    virtual void deliver() = 0;
};

}  // namespace engine
