# The renderer library for the browser: WebGL2 comes with Emscripten's GLFW and GLES3 headers, so
# nothing is looked up on the host. Until src/platform/gl has a renderer that runs in the browser,
# the web entry draws its frames itself and this library adds nothing.
add_library(pawmend_gl INTERFACE)
target_link_libraries(pawmend_gl INTERFACE pawmend_platform)
