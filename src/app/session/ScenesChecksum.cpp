/*
 * Joins the contents of the files into one string and takes a single checksum of the whole.
 */
#include "app/session/ScenesChecksum.h"

#include "platform/file/FileRead.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneLimits.h"
#include "platform/store/StoreFormat.h"

uint32_t scenesChecksum(const engine::BuildList& list, const std::string& extraFile) {
    std::string all;
    // The byte count marks where each file ends: "ab" then "c" gives different text from "a" then
    // "bc".
    auto add = [&](const std::string& path) {
        const engine::FileRead file = engine::readFile(path, engine::SceneLimits::kMaxFileBytes);
        // Contents only: the same files checked out elsewhere give the same checksum.
        all += std::to_string(file.bytes.size()) + '\n' + file.bytes;
    };
    add(list.path());
    for (int i = 0; i < list.size(); ++i) add(list.file(i));
    if (!extraFile.empty()) add(extraFile);
    return engine::storeChecksum(all);
}
