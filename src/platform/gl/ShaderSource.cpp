#include "platform/gl/ShaderSource.h"

namespace engine::gl {

std::string shaderPrelude(ShaderDialect dialect, ShaderStage stage) {
    if (dialect == ShaderDialect::DesktopGl33) return "#version 330 core\n";
    return stage == ShaderStage::Vertex ? "#version 300 es\nprecision highp float;\n"
                                        : "#version 300 es\nprecision mediump float;\n";
}

// Meshes: a directional light with wrapped (half-Lambert) diffuse so that the shaded side stays
// soft, a sky/ground ambient, and a gentle darkening towards the silhouette so shapes read clearly
// against the background. Material colour times vertex colour, times the material's texture in
// the program built with TEXTURED defined; alpha below the cutoff is cut out. Untextured surfaces
// use a program without the texture read at all: a texture read that is skipped by a switch still
// changes how llvmpipe interpolates, and so the last bit of some pixels.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec2 vUv;
uniform vec4 uColour;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform float uCutoff;
uniform float uLit;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColour;
void main() {
    vec4 base = uColour * vColour;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    if (base.a < uCutoff) discard;
    vec3 colour = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        if (dot(n, toEye) < 0.0) n = -n;
        float wrapped = dot(n, uToLight) * 0.5 + 0.5;
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 light = ambient + uLightColour * (wrapped * wrapped);
        float edge = 1.0 - max(dot(n, toEye), 0.0);
        colour = base.rgb * light * (1.0 - 0.22 * edge * edge * edge);
    }
    fragColour = vec4(colour, base.a);
}
)";

// The overlay: UI rectangles with rounded corners (a rounded-box distance, one pixel of
// antialiasing) and text from the distance-field glyph atlas.
// aShape: half width, half height, corner radius (pixels), mode (0 box, 1 text).
const char* const kOverlayVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColour;
uniform vec2 uTargetSize;
out vec2 vLocal;
out vec4 vShape;
out vec2 vUv;
out vec4 vColour;
void main() {
    vLocal = aLocal;
    vShape = aShape;
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragmentShader = R"(
in vec2 vLocal;
in vec4 vShape;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    if (vShape.w < 0.5) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        fragColour = vec4(vColour.rgb, vColour.a * coverage);
    } else {
        float distance = texture(uTexture, vUv).r;
        float width = max(fwidth(distance), 0.001) * 0.75;
        float coverage = smoothstep(0.5 - width, 0.5 + width, distance);
        fragColour = vec4(vColour.rgb, vColour.a * coverage);
    }
}
)";

// The 3D view stretched over the whole viewport, opaque: one triangle that covers it (corners
// from the vertex index, no vertex data), the plainest shader there is, as it runs for every
// pixel of the output.
const char* const kPictureVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPictureFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

}  // namespace engine::gl
