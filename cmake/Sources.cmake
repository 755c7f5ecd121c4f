# Sources are picked up by folder, so a new component is just a new pair of files.
# The libraries are OBJECT libraries: every component registers itself with the
# ComponentRegistry from its own .cpp, and a static archive would drop those objects.

# SDL and its libraries, curl and flite belong to the engine: it links them privately, so the game
# code above it cannot include them. What else talks to them directly (the program's entry,
# tests, benchmarks) links this set itself.
add_library(wordpets_platform_libs INTERFACE)
file(GLOB_RECURSE WORDPETS_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
if(EMSCRIPTEN)
  # The browser's seams (engine/*/web/) take the place of curl.
  target_link_libraries(wordpets_platform_libs INTERFACE SDL2_image::SDL2_image-static
    SDL2_mixer::SDL2_mixer-static Vorbis::vorbisenc Vorbis::vorbisfile Vorbis::vorbis Ogg::ogg
    SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)
  list(FILTER WORDPETS_ENGINE_SOURCES EXCLUDE REGEX "/src/engine/(net/curl|audio/flite)/")
else()
  target_link_libraries(wordpets_platform_libs INTERFACE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE
    PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::VORBISENC CURL::libcurl wordpets_flite)
  if(TARGET PkgConfig::FONTCONFIG)
    target_link_libraries(wordpets_platform_libs INTERFACE PkgConfig::FONTCONFIG)
  endif()
  list(FILTER WORDPETS_ENGINE_SOURCES EXCLUDE REGEX "/src/engine/[a-z]+/web/")
endif()
add_library(wordpets_engine OBJECT ${WORDPETS_ENGINE_SOURCES})
target_include_directories(wordpets_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(wordpets_engine PUBLIC WORDPETS_VERSION="${PROJECT_VERSION}"
  WORDPETS_APP_ID="${WORDPETS_APP_ID}"
  WORDPETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" WORDPETS_BUILD_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(wordpets_engine PUBLIC wordpets_warnings nlohmann_json::nlohmann_json
  Threads::Threads PRIVATE wordpets_platform_libs)
target_compile_definitions(wordpets_engine PRIVATE
  WORDPETS_FONTCONFIG=$<BOOL:$<TARGET_EXISTS:PkgConfig::FONTCONFIG>>)

file(GLOB_RECURSE WORDPETS_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/cycle/*.cpp
  ${CMAKE_SOURCE_DIR}/src/games/*.cpp ${CMAKE_SOURCE_DIR}/src/rewards/*.cpp
  ${CMAKE_SOURCE_DIR}/src/settings/*.cpp ${CMAKE_SOURCE_DIR}/src/ads/*.cpp
  ${CMAKE_SOURCE_DIR}/src/unused/*.cpp)
if(WORDPETS_GAME_SOURCES)
  add_library(wordpets_game OBJECT ${WORDPETS_GAME_SOURCES})
  target_link_libraries(wordpets_game PUBLIC wordpets_engine)
else()
  add_library(wordpets_game INTERFACE)
  target_link_libraries(wordpets_game INTERFACE wordpets_engine)
endif()

add_executable(wordpets ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(wordpets PRIVATE wordpets_game wordpets_engine wordpets_platform_libs)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)
  return()
endif()
install(TARGETS wordpets RUNTIME DESTINATION ${WORDPETS_INSTALL_BINDIR} COMPONENT game)

# The local services server: no engine, no game, only cpp-httplib.
add_library(wordpets_services OBJECT ${CMAKE_SOURCE_DIR}/src/services/ServicesServer.cpp
                                     ${CMAKE_SOURCE_DIR}/src/services/GuardedHttpServer.cpp)
target_include_directories(wordpets_services PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wordpets_services PUBLIC wordpets_warnings PkgConfig::HTTPLIB Threads::Threads)
add_executable(wordpets-services ${CMAKE_SOURCE_DIR}/src/services/main.cpp)
target_link_libraries(wordpets-services PRIVATE wordpets_services)
target_compile_definitions(wordpets-services PRIVATE WORDPETS_VERSION="${PROJECT_VERSION}")
install(TARGETS wordpets-services RUNTIME DESTINATION ${WORDPETS_INSTALL_BINDIR} COMPONENT game)
