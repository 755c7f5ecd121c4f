# The browser build's program: wordpets.js and wordpets.wasm, with the page's own script
# (src/engine/host/web/page/pre.js) inside wordpets.js. scripts/web.sh puts them beside the
# page, the packed content, the manifest and the service worker in build/web/.
set(WORDPETS_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/engine/host/web/page)
target_link_options(wordpets PRIVATE
  # Pictures and sounds of a scene are decoded in memory; it grows as a scene needs.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=_main,_wordpets_control"
  "-sEXPORTED_RUNTIME_METHODS=ccall"
  "SHELL:--pre-js ${WORDPETS_PAGE_DIR}/pre.js"
  # The page's sides of the browser seams.
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/host/web/host.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/net/web/fetch.js")
set_property(TARGET wordpets APPEND PROPERTY LINK_DEPENDS ${WORDPETS_PAGE_DIR}/pre.js
  ${CMAKE_SOURCE_DIR}/src/engine/host/web/host.js ${CMAKE_SOURCE_DIR}/src/engine/net/web/fetch.js)
