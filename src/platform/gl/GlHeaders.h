#pragma once
// The GL API the renderer uses: GLES 3.0, which desktop GL 3.3 core contexts, GLES 3.0 and WebGL2
// all provide. Only files of src/platform/gl include this.
#include <GLES3/gl3.h>

#include <cstddef>

namespace engine::gl {

// A byte offset into the bound vertex buffer, in the pointer GL takes it as.
inline const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own convention
}

}  // namespace engine::gl
