# Installing like a desktop game: `cmake --install BUILD --prefix PREFIX` lays out
#   PREFIX/games/wordpets, PREFIX/games/wordpets-services    (rules in Sources.cmake)
#   PREFIX/share/wordpets/content/                          the whole built content tree
#   PREFIX/share/wordpets/screenshots/                      the metainfo's screenshots
#   PREFIX/share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/
#   PREFIX/share/doc/wordpets/, share/doc/wordpets-data/    copyright and changelog
# The binaries find share/wordpets/content from their own place, so any prefix works.
# `cpack -G DEB` in a build folder makes two packages of the same files: wordpets (the
# programs, the menu entry, the metainfo, the icons, the man pages) and wordpets-data (the
# content and the screenshots, the same on every architecture).
include(GNUInstallDirs)

set(WORDPETS_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(WORDPETS_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The content tree is installed by folder: whatever the content build writes (new games,
# stickers, adverts, services files) goes in without a list to keep up. The build folder of
# content/CMakeLists.txt is the same folder, so CMake's own files there are left out, and so
# are the content build's own records of what it made (files whose names start with a dot).
if(TARGET content)
  install(DIRECTORY ${WORDPETS_CONTENT_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordpets/content
    COMPONENT data
    PATTERN CMakeFiles EXCLUDE
    PATTERN "*.cmake" EXCLUDE
    PATTERN ".*" EXCLUDE
    PATTERN "*.tmp" EXCLUDE)

  # Desktop icons from the game's own app icon drawing.
  file(GLOB WORDPETS_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.py)
  set(WORDPETS_ICON_STAMP ${WORDPETS_PACKAGING_OUT}/icons.stamp)
  add_custom_command(OUTPUT ${WORDPETS_ICON_STAMP}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/content/tools/icons.py
            --src ${CMAKE_SOURCE_DIR}/content --out ${WORDPETS_PACKAGING_OUT}/hicolor
            --id ${WORDPETS_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${WORDPETS_ICON_STAMP}
    DEPENDS ${CMAKE_SOURCE_DIR}/content/tools/icons.py ${CMAKE_SOURCE_DIR}/content/tools/pictures.py
            ${WORDPETS_ART_SOURCES}
    COMMENT "Making the desktop icons")
  add_custom_target(icons ALL DEPENDS ${WORDPETS_ICON_STAMP})
  install(DIRECTORY ${WORDPETS_PACKAGING_OUT}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
    COMPONENT game
    PATTERN "*.tmp" EXCLUDE)

  # The software centres' screenshots, taken from the game itself by scripts/screenshots.sh.
  set(WORDPETS_SCREENSHOTS_OUT ${WORDPETS_PACKAGING_OUT}/screenshots)
  set(WORDPETS_SCREENSHOTS main-menu games-menu spelling memory-game)
  list(TRANSFORM WORDPETS_SCREENSHOTS PREPEND ${WORDPETS_SCREENSHOTS_OUT}/
    OUTPUT_VARIABLE WORDPETS_SCREENSHOT_FILES)
  list(TRANSFORM WORDPETS_SCREENSHOT_FILES APPEND .png)
  add_custom_command(OUTPUT ${WORDPETS_SCREENSHOT_FILES}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/screenshots.sh $<TARGET_FILE:wordpets>
            ${WORDPETS_CONTENT_OUT} ${WORDPETS_SCREENSHOTS_OUT}
    DEPENDS wordpets content ${CMAKE_SOURCE_DIR}/scripts/screenshots.sh
    COMMENT "Taking the screenshots")
  add_custom_target(screenshots ALL DEPENDS ${WORDPETS_SCREENSHOT_FILES})
  install(FILES ${WORDPETS_SCREENSHOT_FILES}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/wordpets/screenshots COMPONENT data)
endif()

configure_file(${WORDPETS_PACKAGING}/${WORDPETS_APP_ID}.metainfo.xml.in
  ${WORDPETS_PACKAGING_OUT}/${WORDPETS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${WORDPETS_PACKAGING}/${WORDPETS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${WORDPETS_PACKAGING_OUT}/${WORDPETS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# Man pages and changelogs are installed compressed, as Debian keeps them (gzip -9n: no
# name or time inside, so a rebuild gives the same bytes). The services' page is the game's:
# one page describes both programs.
set(WORDPETS_GZ ${WORDPETS_PACKAGING_OUT}/gz)
set(WORDPETS_GZ_FILES)
foreach(src man/wordpets.6 debian/changelog)
  get_filename_component(name ${src} NAME)
  set(out ${WORDPETS_GZ}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WORDPETS_GZ}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${WORDPETS_PACKAGING}/${src} ${out}
    DEPENDS ${WORDPETS_PACKAGING}/${src}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND WORDPETS_GZ_FILES ${out})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${WORDPETS_GZ_FILES})
file(MAKE_DIRECTORY ${WORDPETS_GZ})
file(CREATE_LINK wordpets.6.gz ${WORDPETS_GZ}/wordpets-services.6.gz SYMBOLIC)
install(FILES ${WORDPETS_GZ}/wordpets.6.gz ${WORDPETS_GZ}/wordpets-services.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
foreach(component IN ITEMS game data)
  set(package wordpets)
  if(component STREQUAL data)
    set(package wordpets-data)
  endif()
  install(FILES ${WORDPETS_PACKAGING}/debian/copyright ${WORDPETS_GZ}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The compiler's name and version in every object (.comment) is of no use in an installed
# program; strip leaves it, so it goes here.
foreach(program wordpets wordpets-services)
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WORDPETS_INSTALL_BINDIR}/${program}\")"
    COMPONENT game)
endforeach()

# The Debian packages. The game's dependencies come from its binaries' shared libraries
# (dpkg-shlibdeps), plus the font it draws its words with and its data at the very same
# version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordpets)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Word Pets developers")
set(CPACK_PACKAGE_CONTACT "The Word Pets developers <${WORDPETS_UPDATE_CONTACT}>")
set(WORDPETS_DESCRIPTION "A sight-word learning game for children of about 3 to 7. A child picks\n\
a pet, then one of six mini-games (spelling, pop balloon, first words, memory\n\
game, bingo, flash cards) over six graded word lists. Every prompt is spoken,\n\
the pet reacts to every answer, and each finished question ends with a high\n\
five, a cheer and stars.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WORDPETS_HOMEPAGE_URL})
set(CPACK_DEBIAN_GAME_PACKAGE_NAME wordpets)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# flite is loaded only when a word is first said, so the shared-library scan does not see it.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "wordpets-data (= ${PROJECT_VERSION}), fonts-sil-andika, libflite1")
# Each package's first line is its own summary (CPACK_PACKAGE_DESCRIPTION_SUMMARY, left unset,
# would be put above both).
set(CPACK_DEBIAN_GAME_DESCRIPTION "sight-word learning game for young children\n${WORDPETS_DESCRIPTION}")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME wordpets-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "data for the Word Pets sight-word game\n\
The pictures, recordings, word lists and screens of Word Pets, a sight-word\n\
learning game for children of about 3 to 7.")
include(CPack)
