/*
 * Prunes a rope list in place, keeping the order of the remaining ropes.
 */
#include "rescue/RopeList.h"

#include <algorithm>

int removeCutRopes(RopeList& ropes) {
    const size_t before = ropes.size();
    // The null test comes first, so a vanished rope is never read.
    std::erase_if(ropes, [](const engine::Ref<RopeMaterial>& rope) { return !rope || !rope->Kesilebilir; });
    return static_cast<int>(before - ropes.size());
}
