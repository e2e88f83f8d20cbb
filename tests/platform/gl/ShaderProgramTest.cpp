#include "platform/gl/ShaderProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/OffscreenContext.h"

namespace {

constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* kFragment = "out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";

// A program is built with one question to the driver; when it fails, the message still says which
// stage did not compile, or that the link failed, with the driver's log.
TEST(ShaderProgram, BuildsOrSaysWhichStageFailed) {
    std::string problem;
    const std::unique_ptr<engine::gl::OffscreenContext> context = engine::gl::OffscreenContext::create(&problem);
    if (!context) GTEST_SKIP() << "no offscreen GL context: " << problem;
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* says;  // the start of the message; "" when it builds
    };
    const Case cases[] = {
        {"both compile", kVertex, kFragment, ""},
        {"a broken vertex stage", "void main() { gl_Position = nothing; }\n", kFragment, "vertex shader: "},
        {"a broken fragment stage", kVertex, "void main() { colour = 1; }\n", "fragment shader: "},
        {"stages that do not link", "out vec4 shared;\nvoid main() { shared = vec4(1.0); gl_Position = shared; }\n",
         "in vec3 shared;\nout vec4 colour;\nvoid main() { colour = vec4(shared, 1.0); }\n", "link: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::gl::ShaderProgram program;
        std::string why;
        const bool built = program.build(engine::gl::ShaderDialect::Gles30, c.vertex, c.fragment, &why);
        EXPECT_EQ(built, *c.says == '\0') << why;
        if (*c.says != '\0') {
            EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
            EXPECT_GT(why.size(), std::string(c.says).size()) << "the driver's log follows";
        }
    }
}

}  // namespace
