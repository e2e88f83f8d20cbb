# The browser build (Emscripten): Debian's header-only packages are copied into the build folder
# and offered as the same targets the native build finds with find_package. Including
# /usr/include itself would mix the host's C library headers into the browser's.
set(PAWMEND_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
foreach(header_dir nlohmann glm stb)
  if(EXISTS /usr/include/${header_dir})
    file(COPY /usr/include/${header_dir} DESTINATION ${PAWMEND_WEB_INCLUDE_DIR})
  else()
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: run scripts/install-deps.sh")
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PAWMEND_WEB_INCLUDE_DIR})
# The engine parses without exceptions; the browser build has them switched off.
target_compile_definitions(nlohmann_json::nlohmann_json INTERFACE JSON_NOEXCEPTION)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${PAWMEND_WEB_INCLUDE_DIR})

add_compile_options(-fno-exceptions)
# Compiled for link-time optimisation (the program is linked with -Oz, WebTargets.cmake): the
# download a phone waits for before its first frame is 2 % smaller.
add_compile_options(-flto)
# Its libc++ has only <experimental/coroutine> (see src/platform/time/CoroutineCompat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
