#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// The pet's mesh: its dirty and clean materials (names from the scene's materials).
class Pets final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Pets>& info);

    std::string dirtyMaterial;
    std::string cleanMaterial;

    // Gives the renderer on this object the clean material.
    void BeClean();
    bool isClean() const { return clean_; }

private:
    bool clean_ = false;
};
