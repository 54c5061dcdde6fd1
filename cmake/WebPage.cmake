# The browser build's output: build/web/page/ holds the game (hedgerow.js, its loader; hedgerow.wasm;
# hedgerow.data, the content and the font, preloaded into the browser's file system) and the
# files of web/ (the page, its scripts and styles), copied at every build.
set(HEDGEROW_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set(HEDGEROW_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(NOT EXISTS "${HEDGEROW_FONT}")
    message(FATAL_ERROR "The game's font is missing: ${HEDGEROW_FONT} (Debian: fonts-dejavu-core)")
endif()

set_target_properties(hedgerow PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${HEDGEROW_PAGE_DIR}")

# SDL's audio, built from source, needs these of emscripten's JavaScript library; emcc reads
# them from a file (a "$" does not survive the build tool's quoting).
set(HEDGEROW_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/library-functions.txt")
file(WRITE "${HEDGEROW_LIBRARY_FUNCS}" "$autoResumeAudioContext\n$dynCall\n")

# The content sits at /assets, where the game looks for "assets" beside itself (the browser's
# working folder is /), and the font at the path the text renderer opens by default.
target_link_options(hedgerow PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${HEDGEROW_FONT}@${HEDGEROW_FONT}"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFETCH=1
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HEDGEROW_LIBRARY_FUNCS}")

# Relink (and so repack hedgerow.data) when the content, the font or the pre-run script change.
file(GLOB_RECURSE HEDGEROW_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET hedgerow APPEND PROPERTY LINK_DEPENDS
    ${HEDGEROW_ASSET_FILES} "${HEDGEROW_FONT}" "${CMAKE_SOURCE_DIR}/web/pre.js")

# The page's own files. pre.js is part of hedgerow.js, not a file of the page.
file(GLOB_RECURSE HEDGEROW_WEB_FILES CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/web"
    "${CMAKE_SOURCE_DIR}/web/*")
list(REMOVE_ITEM HEDGEROW_WEB_FILES "pre.js")
set(HEDGEROW_PAGE_COPIES)
foreach(file IN LISTS HEDGEROW_WEB_FILES)
    add_custom_command(OUTPUT "${HEDGEROW_PAGE_DIR}/${file}"
        COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${file}" "${HEDGEROW_PAGE_DIR}/${file}"
        DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}"
        COMMENT "page: ${file}")
    list(APPEND HEDGEROW_PAGE_COPIES "${HEDGEROW_PAGE_DIR}/${file}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${HEDGEROW_PAGE_COPIES})
