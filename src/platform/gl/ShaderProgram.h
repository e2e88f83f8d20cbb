#pragma once
#include <string>

#include "platform/gl/ShaderSource.h"

namespace engine::gl {

// A linked GL program made from one vertex and one fragment body and the dialect's prelude.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (and `problem` holds the driver's log) when a stage does not compile or link.
    bool build(ShaderDialect dialect, const char* vertexBody, const char* fragmentBody, std::string* problem);
    unsigned id() const { return program_; }
    int uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace engine::gl
