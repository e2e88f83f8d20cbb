# The browser program: pawmend.js + pawmend.wasm with the scene files embedded, in
# build/web/program. scripts/web.sh (`make web`) then lays out web/dist from it and the page
# (web/cmake/package_web.py: hashed names, the service worker, compressed copies).
set(PAWMEND_WEB_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)

# Bullet built for the browser by scripts/web.sh, handed over as FindBullet's variables.
if(BULLET_INCLUDE_DIR)
  target_include_directories(pawmend_platform SYSTEM PUBLIC ${BULLET_INCLUDE_DIR})
  target_link_libraries(pawmend_platform PUBLIC ${BULLET_SOFTBODY_LIBRARY} ${BULLET_DYNAMICS_LIBRARY}
                        ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY})
endif()

if(NOT TARGET pawmend_gl)
  include(${CMAKE_CURRENT_LIST_DIR}/WebGl.cmake)
endif()

# The native command line and front ends stay out: the page has its own parameters and front end.
file(GLOB PAWMEND_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp
     ${CMAKE_SOURCE_DIR}/src/app/demo/*.cpp)
list(APPEND PAWMEND_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/app/GameClasses.cpp)
# The built-in player's target reading and gesture planning, and its station player, for the touch
# guide of the browser tests.
foreach(source TargetReader AdReader GesturePlanner GestureChooser LevelKind TailorReader StationPlayer GesturePlayer)
  list(APPEND PAWMEND_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/app/autoplay/${source}.cpp)
endforeach()
# The scene files and the pictures they name are embedded.
file(GLOB_RECURSE PAWMEND_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json ${CMAKE_SOURCE_DIR}/scenes/*.png
     ${CMAKE_SOURCE_DIR}/scenes/*.jpg ${CMAKE_SOURCE_DIR}/scenes/*.jpeg)
# One file at a time, so the scripts that write the scenes (scenes/sources) stay out of the
# download. Scene files go in without their indentation (about a fifth less once compressed).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PAWMEND_SCENE_EMBEDS)
set(PAWMEND_EMBEDDED_FILES)
foreach(file ${PAWMEND_SCENE_FILES})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/scenes ${file})
  if(relative MATCHES "^sources/")
    continue()
  endif()
  set(embedded ${file})
  if(relative MATCHES "\\.json$")
    set(embedded ${CMAKE_BINARY_DIR}/embedded-scenes/${relative})
    add_custom_command(OUTPUT ${embedded}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/compact_json.py ${file} ${embedded}
      DEPENDS ${file} ${CMAKE_CURRENT_LIST_DIR}/compact_json.py
      COMMENT "Compacting scenes/${relative} for the browser")
  endif()
  list(APPEND PAWMEND_EMBEDDED_FILES ${embedded})
  list(APPEND PAWMEND_SCENE_EMBEDS "SHELL:--embed-file ${embedded}@/scenes/${relative}")
endforeach()
add_custom_target(pawmend_embedded_scenes DEPENDS ${PAWMEND_EMBEDDED_FILES})
add_executable(pawmend_web ${PAWMEND_WEB_SOURCES})
target_link_libraries(pawmend_web PRIVATE pawmend_game pawmend_gl pawmend_warnings)
add_dependencies(pawmend_web pawmend_embedded_scenes)
set_target_properties(pawmend_web PROPERTIES
  OUTPUT_NAME pawmend
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PAWMEND_WEB_PROGRAM_DIR}
  LINK_DEPENDS "${PAWMEND_EMBEDDED_FILES}")
target_link_options(pawmend_web PRIVATE
  -flto -Oz
  -sUSE_GLFW=3 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  # The renderer uses WebGL2's core only: enabling every extension the browser offers cost a
  # slow phone's start ~40 ms.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The page calls the test hooks of WebMain.cpp through ccall.
  -sEXPORTED_RUNTIME_METHODS=ccall
  ${PAWMEND_SCENE_EMBEDS})
