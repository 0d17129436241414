# The web build (Emscripten): the same engine, game and host sources as the
# desktop, linked twice: a headless runner for node (the same options as
# `shaadi --headless`, on the real filesystem) and the page (WebGL 1, Web
# Audio, packed assets). Included from the top CMakeLists.txt instead of the
# native part.

# zlib, libpng and pugixml built from Debian's sources (cached outside the
# checkout); the script prints their install prefixes.
if(NOT SHAADI_WEB_LIBS)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/web-deps
                  OUTPUT_VARIABLE SHAADI_WEB_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _deps_rc)
  if(NOT _deps_rc EQUAL 0)
    message(FATAL_ERROR "tools/web-deps failed")
  endif()
endif()
list(GET SHAADI_WEB_LIBS 0 _zlib)
list(GET SHAADI_WEB_LIBS 1 _png)
list(GET SHAADI_WEB_LIBS 2 _pugi)

add_library(web_zlib STATIC IMPORTED)
set_target_properties(web_zlib PROPERTIES IMPORTED_LOCATION ${_zlib}/lib/libz.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_zlib}/include)
add_library(web_png STATIC IMPORTED)
set_target_properties(web_png PROPERTIES IMPORTED_LOCATION ${_png}/lib/libpng16.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_png}/include
                      INTERFACE_LINK_LIBRARIES web_zlib)
add_library(web_pugixml STATIC IMPORTED)
set_target_properties(web_pugixml PROPERTIES IMPORTED_LOCATION ${_pugi}/lib/libpugixml.a
                      INTERFACE_INCLUDE_DIRECTORIES ${_pugi}/include)

# Header-only libraries from Debian, seen through links of their own so that
# the rest of /usr/include (the host's libc) stays out of the wasm build.
set(_extinc ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${_extinc})
foreach(_h nlohmann stb)
  if(NOT EXISTS ${_extinc}/${_h})
    file(CREATE_LINK /usr/include/${_h} ${_extinc}/${_h} SYMBOLIC)
  endif()
endforeach()

# emscripten's JS optimiser needs acorn from Debian's node modules.
execute_process(COMMAND sh -c "dirname \"$(dirname \"$(dpkg -L node-acorn | grep '/acorn/package.json$' | head -n1)\")\""
                OUTPUT_VARIABLE SHAADI_NODE_PATH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SHAADI_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SHAADI_NODE_PATH})

# The store reads a broken file through a caught parse error.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# --- engine, game, host: the desktop's lists ---------------------------------
file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS
  engine/core/*.cpp engine/actions/*.cpp engine/run/*.cpp engine/media/*.cpp
  engine/store/*.cpp engine/render/Renderer.cpp)
add_library(shaadi_engine STATIC ${ENGINE_SOURCES})
target_include_directories(shaadi_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(shaadi_engine SYSTEM PUBLIC ${_extinc})
target_link_libraries(shaadi_engine PUBLIC web_png web_pugixml)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  app/*.cpp bridge/*.cpp frame/*.cpp scenes/*.cpp)
add_library(shaadi_game OBJECT ${GAME_SOURCES})
target_link_libraries(shaadi_game PUBLIC shaadi_engine)

file(GLOB HOST_SOURCES CONFIGURE_DEPENDS host/*.cpp)
list(FILTER HOST_SOURCES EXCLUDE REGEX ".*/(main|Window)\\.cpp$")
add_library(shaadi_host STATIC ${HOST_SOURCES})
target_link_libraries(shaadi_host PUBLIC shaadi_game shaadi_engine)
# The node runner reads the checkout's pack; the page names its own.
target_compile_definitions(shaadi_host PUBLIC SHAADI_DEFAULT_ASSETS="${CMAKE_SOURCE_DIR}/assets")

set(_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# --- the headless runner under node ------------------------------------------
# Synchronous compilation: its fetch() fails on file paths in newer node.
add_executable(shaadi-node host/main.cpp)
target_link_libraries(shaadi-node PRIVATE shaadi_host shaadi_game)
target_link_options(shaadi-node PRIVATE ${_common_link} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0
                    -sENVIRONMENT=node)

# --- the page --------------------------------------------------------------------
# One folder: the HTML, the JS and wasm, the packed assets and font (.data),
# the manifest, icons and service worker.
set(SHAADI_FONT /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
set(_page ${CMAKE_BINARY_DIR}/page)
set(_web ${CMAKE_SOURCE_DIR}/host/web)
add_executable(shaadi-page host/web/WebMain.cpp host/web/WebSound.cpp
               engine/render/gl/GlRenderer.cpp engine/render/gl/TextStb.cpp
               engine/render/gl/TextLayout.cpp)
set_target_properties(shaadi-page PROPERTIES OUTPUT_NAME shaadi RUNTIME_OUTPUT_DIRECTORY ${_page})
target_compile_definitions(shaadi-page PRIVATE
                           SHAADI_FONT_FILE="/fonts/LiberationSans-Regular.ttf")
target_link_libraries(shaadi-page PRIVATE shaadi_host shaadi_game)
target_link_options(shaadi-page PRIVATE ${_common_link}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_shaadi_restart,_shaadi_test_dump -lidbfs.js
  "SHELL:--js-library ${_web}/shaadi.js" "SHELL:--pre-js ${_web}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SHAADI_FONT}@/fonts/LiberationSans-Regular.ttf")
file(GLOB _assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET shaadi-page PROPERTY LINK_DEPENDS
             ${_web}/shaadi.js ${_web}/pre.js ${_assets} ${SHAADI_FONT})
add_custom_command(TARGET shaadi-page POST_BUILD
  COMMAND node ${_web}/finish.js ${_page} ${_web} ${CMAKE_SOURCE_DIR}/assets
  VERBATIM)
# The page's static files change without a relink.
add_custom_target(web-page-files ALL
  COMMAND node ${_web}/finish.js ${_page} ${_web} ${CMAKE_SOURCE_DIR}/assets
  DEPENDS shaadi-page ${_web}/index.html ${_web}/manifest.webmanifest ${_web}/sw.js ${_web}/finish.js
  VERBATIM)
