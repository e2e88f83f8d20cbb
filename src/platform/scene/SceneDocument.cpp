/*
 * Walks an object tree held as a flat vector whose nodes link to each other by index, with -1
 * above the roots. Paths and depths come from climbing parent links, so those must be set first.
 * Looking up a path runs downwards, through the roots and then child lists, and insists on one
 * match per level.
 */
#include "platform/scene/SceneDocument.h"
#include "platform/core/PrintableText.h"

namespace engine {

std::string SceneTree::pathOf(int node) const {
    std::string path;
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        path = path.empty() ? nodes[static_cast<size_t>(n)].name : nodes[static_cast<size_t>(n)].name + "/" + path;
    }
    return path;
}

int SceneTree::depthOf(int node) const {
    int depth = 0;
    // A node of -1 has depth 0, so depthOf(parent) + 1 is right for a new root too.
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) ++depth;
    return depth;
}

int SceneTree::resolve(int anchor, const std::vector<std::string>& segments, const std::string& written,
                       std::string& error) const {
    int current = anchor;
    for (const std::string& segment : segments) {
        const std::vector<int>& candidates = current < 0 ? roots : nodes[static_cast<size_t>(current)].children;
        int found = -1;
        int count = 0;
        for (int candidate : candidates) {
            if (nodes[static_cast<size_t>(candidate)].name != segment) continue;
            // Counting goes on past the first match so the message can give the number of
            // namesakes.
            if (count++ == 0) found = candidate;
        }
        if (count == 0) {
            error = "no object has the path " + quotedText(written);
            return -1;
        }
        if (count > 1) {
            error = "the path " + quotedText(written) + " is ambiguous: " + std::to_string(count) +
                    " objects there are named " + quotedText(segment);
            return -1;
        }
        current = found;
    }
    return current;
}

const SceneTree* SceneDocument::findTemplate(std::string_view templateName) const {
    auto it = templates.find(templateName);
    return it == templates.end() ? nullptr : &it->second;
}

}  // namespace engine
