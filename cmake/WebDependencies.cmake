# The browser build (emcmake): the SDL2 stack comes from scripts/web/sdl-stack.sh, built from
# Debian's sources into a prefix that scripts/web.sh hands over as CMAKE_PREFIX_PATH. The JSON
# library is header-only: Debian's headers serve as they are.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_mixer's static target leaves out what vorbisfile itself needs.
find_package(Ogg CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)

set(WORDPETS_JSON_INCLUDE "/usr/include" CACHE PATH "Folder holding nlohmann/json.hpp")
if(NOT EXISTS "${WORDPETS_JSON_INCLUDE}/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann/json.hpp not found in ${WORDPETS_JSON_INCLUDE} (nlohmann-json3-dev)")
endif()
# Only the library's own folder, never the whole of the native include folder.
file(COPY "${WORDPETS_JSON_INCLUDE}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/json-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/json-include")

# No threads in this build; the target stands for nothing.
add_library(Threads::Threads INTERFACE IMPORTED)

# C++ exceptions (the JSON library reports with them, the control host answers them); tail
# calls, which the routines' coroutines hand over with; and the headers of cmake/web/include,
# which fill two gaps of this C++ library (the coroutine header's name, floating-point
# to_chars and from_chars).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -mtail-call)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
add_link_options(-fexceptions -mtail-call)
