#pragma once
#include <string>

#include "platform/gl/Image.h"

namespace pawmend::testing {

// Compares a rendered picture with tests/golden/NAME.png, allowing `tolerance` per channel. On a
// mismatch it writes NAME.actual.png and NAME.diff.png into golden-failures/ beside the test
// program and returns a message naming them; an empty string means the pictures match. With
// PAWMEND_UPDATE_GOLDEN=1 in the environment it writes the reference instead.
std::string compareWithGolden(const engine::gl::Image& actual, const std::string& name, int tolerance = 6);

}  // namespace pawmend::testing
