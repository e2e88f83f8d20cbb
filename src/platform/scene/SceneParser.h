#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneDocument.h"

namespace engine {

class ClassRegistry;
class SceneSectionRegistry;

// Turns scene-file text into a checked SceneDocument: every component type, field, value (with
// its bounds), path, template and section is validated here, so building the objects afterwards
// can only fail on a component reference whose target turns out to be of the wrong class, or on a
// class's own check (ClassInfo::check), which needs the built objects. On a problem it returns
// nullptr and one message naming the file, object path, component and field.
class SceneParser {
public:
    SceneParser(const ClassRegistry& classes, const SceneSectionRegistry& sections)
        : classes_(classes), sections_(sections) {}

    // `file` names the text in messages.
    std::shared_ptr<const SceneDocument> parseText(std::string_view text, const std::string& file,
                                                   std::string& error) const;
    std::shared_ptr<const SceneDocument> parseFile(const std::string& path, std::string& error) const;

private:
    const ClassRegistry& classes_;
    const SceneSectionRegistry& sections_;
};

}  // namespace engine
