# The renderer library for the browser: src/platform/gl without the EGL offscreen context (the
# page's canvas is the only surface). The text atlas is baked at build time by the same baker,
# compiled to a node program that reads the host's font file. WebGL2 and the GLES3 headers come
# with Emscripten, so nothing is looked up on the host. Before src/platform/gl has a renderer, the
# web entry clears the canvas itself and this library adds nothing.
set(PAWMEND_GL_DIR ${CMAKE_SOURCE_DIR}/src/platform/gl)
if(NOT EXISTS ${PAWMEND_GL_DIR}/GlRenderer.cpp)
  add_library(pawmend_gl INTERFACE)
  target_link_libraries(pawmend_gl INTERFACE pawmend_platform)
  return()
endif()

set(PAWMEND_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "The TrueType font the text atlas is baked from")
add_executable(pawmend_font_baker ${PAWMEND_GL_DIR}/atlas/FontAtlasBaker.cpp ${CMAKE_SOURCE_DIR}/src/platform/file/FileRead.cpp)
target_include_directories(pawmend_font_baker PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pawmend_font_baker PRIVATE pawmend_warnings)
target_include_directories(pawmend_font_baker SYSTEM PRIVATE ${PAWMEND_WEB_INCLUDE_DIR}/stb)
target_link_options(pawmend_font_baker PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                    -sWASM_ASYNC_COMPILATION=0)  # node 18+ would fetch() a file path otherwise
set(PAWMEND_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${PAWMEND_GENERATED_DIR}/platform/gl/FontAtlasData.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAWMEND_GENERATED_DIR}/platform/gl
  COMMAND node $<TARGET_FILE:pawmend_font_baker> ${PAWMEND_FONT_FILE} ${PAWMEND_GENERATED_DIR}/platform/gl/FontAtlasData.h
  DEPENDS pawmend_font_baker ${PAWMEND_FONT_FILE}
  COMMENT "Baking the text atlas from ${PAWMEND_FONT_FILE}")
add_custom_target(pawmend_font_atlas DEPENDS ${PAWMEND_GENERATED_DIR}/platform/gl/FontAtlasData.h)

file(GLOB PAWMEND_GL_SOURCES CONFIGURE_DEPENDS ${PAWMEND_GL_DIR}/*.cpp)
list(FILTER PAWMEND_GL_SOURCES EXCLUDE REGEX ".*/(OffscreenContext|Screenshot)\\.cpp$")
add_library(pawmend_gl STATIC ${PAWMEND_GL_SOURCES})
add_dependencies(pawmend_gl pawmend_font_atlas)
target_include_directories(pawmend_gl PRIVATE ${PAWMEND_GENERATED_DIR})
target_include_directories(pawmend_gl SYSTEM PRIVATE ${PAWMEND_WEB_INCLUDE_DIR}/stb)
target_compile_definitions(pawmend_gl PUBLIC PAWMEND_HAS_GL_RENDERER)
target_link_libraries(pawmend_gl PUBLIC pawmend_platform PRIVATE pawmend_warnings)
