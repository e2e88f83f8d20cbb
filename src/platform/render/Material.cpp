/*
 * Changes a material's shading state and raises revision_ with each setter, so that a holder of an
 * earlier number can tell that something changed. The old value is not compared, so setting the
 * same value again counts as a change too.
 */
#include "platform/render/Material.h"

namespace engine {

void Material::setColour(const Color& colour) {
    colour_ = colour;
    ++revision_;
}

void Material::setTexture(std::string textureName) {
    texture_ = std::move(textureName);
    ++revision_;
}

float Material::floatProperty(std::string_view property, float fallback) const {
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::hasFloatProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::setFloatProperty(std::string_view property, float value) {
    const auto it = floats_.find(property);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        // A string key is built only for a new property; lookups compare the string_view directly.
        floats_.emplace(std::string(property), value);
    }
    ++revision_;
}

void Material::setRenderQueue(int queue) {
    renderQueue_ = queue;
    ++revision_;
}

void Material::setAlphaCutoff(bool on) {
    alphaCutoff_ = on;
    ++revision_;
}

void Material::setBlended(bool on) {
    blended_ = on;
    ++revision_;
}

void Material::setUnlit(bool on) {
    unlit_ = on;
    ++revision_;
}

}  // namespace engine
