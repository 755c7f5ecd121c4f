# Installing like a desktop game: `cmake --install BUILD --prefix PREFIX` lays out
#   PREFIX/bin/wordpets, PREFIX/bin/wordpets-services       (rules in Sources.cmake)
#   PREFIX/share/wordpets/content/                          the whole built content tree
#   PREFIX/share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/
# The binaries find share/wordpets/content from their own place, so any prefix works.
# `cpack -G DEB` in a build folder makes wordpets_VERSION_ARCH.deb of the same files.
include(GNUInstallDirs)

set(WORDPETS_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(WORDPETS_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The content tree is installed by folder: whatever the content build writes (new games,
# stickers, adverts, services files) goes in without a list to keep up. The build folder of
# content/CMakeLists.txt is the same folder, so CMake's own files there are left out.
if(TARGET content)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  install(DIRECTORY ${WORDPETS_CONTENT_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordpets/content
    PATTERN CMakeFiles EXCLUDE
    PATTERN "*.cmake" EXCLUDE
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
    PATTERN "*.tmp" EXCLUDE)
endif()

configure_file(${WORDPETS_PACKAGING}/${WORDPETS_APP_ID}.metainfo.xml.in
  ${WORDPETS_PACKAGING_OUT}/${WORDPETS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${WORDPETS_PACKAGING}/${WORDPETS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WORDPETS_PACKAGING_OUT}/${WORDPETS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WORDPETS_PACKAGING}/wordpets.6 ${WORDPETS_PACKAGING}/wordpets-services.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its dependencies come from the binaries' shared libraries
# (dpkg-shlibdeps), plus the font the game draws its words with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordpets)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Word Pets developers")
set(CPACK_PACKAGE_CONTACT "The Word Pets developers <maintainers@wordpets.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sight-word learning game for young children")
set(CPACK_PACKAGE_DESCRIPTION "A sight-word learning game for children of about 3 to 7. A child picks\n\
a pet, then one of six mini-games (spelling, pop balloon, first words, memory\n\
game, bingo, flash cards) over six graded word lists. Every prompt is spoken,\n\
the pet reacts to every answer, and each finished question ends with a high\n\
five, a cheer and stars.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika")
include(CPack)
