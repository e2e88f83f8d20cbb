#include "platform/gl/ShaderProgram.h"

#include <vector>

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

namespace {

GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// The compile log of a shader that did not compile, or "" when it did.
std::string compileProblem(GLuint shader, const char* stage) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return std::string(stage) + " shader: " + log.data();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Both stages are compiled and linked before anything is asked of the driver: each question
// waits for the work before it (in a browser, a round trip to the GPU process), so only the link
// status is asked, and the compile logs only when the link failed.
bool ShaderProgram::build(ShaderDialect dialect, const char* vertexBody, const char* fragmentBody,
                          std::string* problem) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, shaderPrelude(dialect, ShaderStage::Vertex) + vertexBody);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, shaderPrelude(dialect, ShaderStage::Fragment) + fragmentBody);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string why = compileProblem(vertex, "vertex");
        if (why.empty()) why = compileProblem(fragment, "fragment");
        if (why.empty()) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            why = std::string("link: ") + log;
        }
        if (problem) *problem = why;
        glDeleteProgram(program);
        program = 0;
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!program) return false;
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

// Gives -1 for a name that is not an active uniform. Locations belong to one link, so look them up
// again after a successful build.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine::gl
