# Every dependency is a Debian package installed by scripts/install-deps.sh.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# The family's recordings are kept as Ogg Vorbis.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
# The system's fonts (Andika wherever the distribution puts it); the browser build has none
# and takes its fonts from the content.
if(NOT EMSCRIPTEN)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
endif()
# The family's own words are said on the device by flite, which Debian ships without a
# pkg-config file. The game loads its voice library (which brings flite's others) when a
# word is first said, by the library's run-time name (found here, so that a machine without
# it fails to configure rather than to speak); the header gives the types.
find_path(FLITE_INCLUDE_DIR flite/flite.h REQUIRED)
find_library(FLITE_VOICE_LIBRARY flite_cmu_us_slt REQUIRED)
set(WORDPETS_FLITE_VOICE_SONAME "libflite_cmu_us_slt.so.1" CACHE STRING
  "the run-time name of flite's voice library, loaded when a word is first said")
add_library(wordpets_flite INTERFACE)
target_include_directories(wordpets_flite INTERFACE ${FLITE_INCLUDE_DIR})
target_compile_definitions(wordpets_flite INTERFACE
  WORDPETS_FLITE_VOICE_LIBRARY="${WORDPETS_FLITE_VOICE_SONAME}")
target_link_libraries(wordpets_flite INTERFACE ${CMAKE_DL_LIBS})
find_package(CURL REQUIRED)
# Debian builds cpp-httplib as a library; the tests' loopback servers link it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)
