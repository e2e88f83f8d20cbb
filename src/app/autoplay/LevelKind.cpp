/*
 * Maps a LevelKind to the word used in report lines and picture names; values without a case also
 * read "unknown".
 */
#include "app/autoplay/LevelKind.h"

std::string_view levelKindName(LevelKind kind) {
    switch (kind) {
        case LevelKind::scar:
            return "scar";
        case LevelKind::rope:
            return "rope";
        case LevelKind::decal:
            return "decal";
        case LevelKind::tailor:
            return "tailor";
        case LevelKind::unknown:
            break;
    }
    return "unknown";
}
