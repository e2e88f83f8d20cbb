#pragma once
#include <string_view>

namespace engine {

// An install-attribution client: the operations the analytics sender uses.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    virtual void setDeveloperKey(std::string_view key) = 0;
    // `receiver`: the name of the scene object that receives the client's callbacks.
    virtual void initialise(std::string_view key, std::string_view receiver) = 0;
};

}  // namespace engine
