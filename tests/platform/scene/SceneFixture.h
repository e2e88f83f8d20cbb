#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestClasses.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// A fresh App with the scene test classes registered and a temporary folder for scene files.
class SceneFixture : public TestApp {
protected:
    SceneFixture() {
        registerSceneTestClasses(app.classes());
        sceneEvents().clear();
    }

    engine::SceneManager& scenes() { return app.scenes(); }

    // Writes `text` to `name` in the temporary folder and returns its path.
    std::string write(const std::string& name, std::string_view text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Writes and loads a scene right away; returns the error ("" on success).
    std::string loadText(std::string_view text, const std::string& name = "x.json") {
        std::string error;
        if (!scenes().loadFileNow(write(name, text), &error)) return error.empty() ? "(no message)" : error;
        return "";
    }
    template <class T>
    T* componentAt(std::string_view path) {
        engine::SceneObject* object = app.findObject(path);
        return object ? object->getComponent<T>() : nullptr;
    }

    pawmend::testing::TempFolder folder{"scenes"};
};

}  // namespace pawmend::testing
