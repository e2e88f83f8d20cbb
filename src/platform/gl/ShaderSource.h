#pragma once
#include <string>

namespace engine::gl {

// Which GLSL the driver speaks. The shader bodies are written once in the common subset of GLSL
// 3.30 and GLSL ES 3.00; only the prelude differs.
enum class ShaderDialect { DesktopGl33, Gles30 };

enum class ShaderStage { Vertex, Fragment };

// The prelude for a dialect and stage: the version line, float precision for GLES/WebGL2.
std::string shaderPrelude(ShaderDialect dialect, ShaderStage stage);

// The shader bodies (without prelude).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
// Put before the mesh fragment body: the program that multiplies by a texture.
inline constexpr const char* kTexturedDefine = "#define TEXTURED\n";
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;
extern const char* const kPictureVertexShader;
extern const char* const kPictureFragmentShader;

}  // namespace engine::gl
