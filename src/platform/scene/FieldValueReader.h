#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/SceneDocument.h"

namespace engine {

class ClassRegistry;
struct FieldDescriptor;

// Checks JSON values against what a scene file expects and converts them: the one reader of
// numbers and colours for every part of a scene file (objects, components and the sections). Each
// function returns false on a problem and sets `error` to "expected ..., got ...".
namespace scene_values {

// A reflected field's value (its kind, or a list of it). `anchor` is the node a relative path
// ("./Child") starts from, or -1 where relative paths are not allowed.
bool readField(const nlohmann::json& value, const FieldDescriptor& field, const ClassRegistry& classes, int anchor,
               SceneFieldValue& out, std::string& error);

bool readBool(const nlohmann::json& value, bool& out, std::string& error);
bool readInt(const nlohmann::json& value, int& out, std::string& error);
bool readFloat(const nlohmann::json& value, float& out, std::string& error);
bool readString(const nlohmann::json& value, std::string& out, std::string& error);
bool readVec3(const nlohmann::json& value, vec3& out, std::string& error);
// A colour: [r, g, b] or [r, g, b, a] (alpha 1 when left out), "#rrggbb" or "#rrggbbaa".
bool readColour(const nlohmann::json& value, vec4& out, std::string& error);
// An object name: a non-empty string without '/'.
bool readName(const nlohmann::json& value, std::string& out, std::string& error);
// An object path ("Root/Child", or relative "." / "./Child" when `anchor` >= 0) into segments.
bool readPath(const std::string& text, int anchor, SceneReference& out, std::string& error);

// A short description of a value for messages: "\"fast\"", "2.5", "an array", "an object".
std::string describe(const nlohmann::json& value);

}  // namespace scene_values

}  // namespace engine
