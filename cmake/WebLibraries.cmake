# The browser build's libraries: static WebAssembly builds in build/web-deps/prefix (made by
# scripts/web-deps.sh), offered under the names the native build's packages give them.
# Each is linked by the path of its .a file: emscripten turns a bare -lSDL2_mixer into a request
# for one of its own ports, which it would download.
set(HEDGEROW_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The browser build's library prefix (scripts/web-deps.sh)")
if(NOT EXISTS "${HEDGEROW_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${HEDGEROW_WEB_DEPS}/lib/libz.a")
    message(FATAL_ERROR "No browser libraries in ${HEDGEROW_WEB_DEPS}: run scripts/web-deps.sh")
endif()

function(hedgerow_web_library target file)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION "${HEDGEROW_WEB_DEPS}/lib/${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${HEDGEROW_WEB_DEPS}/include;${HEDGEROW_WEB_DEPS}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

hedgerow_web_library(SDL2::SDL2 libSDL2.a)
hedgerow_web_library(web_freetype libfreetype.a ZLIB::ZLIB)
hedgerow_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
hedgerow_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 web_freetype)
hedgerow_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
hedgerow_web_library(box2d::box2d libbox2d.a)
hedgerow_web_library(SQLite::SQLite3 libsqlite3.a)
hedgerow_web_library(ZLIB::ZLIB libz.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HEDGEROW_WEB_DEPS}/include")

# The game catches content errors and nlohmann-json throws: C++ exceptions on, at compile and
# link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Its clang 14 finds the coroutine names only in std::experimental (see engine/core/Coroutine.h)
# and warns that it will stop looking there, and it takes a routine that starts a new copy of
# itself for endless recursion (the call only makes the new routine's frame).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
