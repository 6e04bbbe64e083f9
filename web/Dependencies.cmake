# The browser build's libraries, built for WebAssembly by scripts/web-deps into CW_WEB_DEPS.
# The same target names as the desktop's, but here they link the libraries themselves: the
# function tables the desktop fills with dlopen are filled at link time (SharedLibrary.h).
# librsvg, cairo have no browser build: the art is rasterized by the SVG
# rasterizer that SDL_image's source carries, and PNG files and the campaign chart say they
# are not available.
if(NOT CW_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DCW_WEB_DEPS=<folder scripts/web-deps printed>")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${CW_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${CW_WEB_DEPS})
find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)

add_library(cw_sdl2_headers INTERFACE)
target_link_libraries(cw_sdl2_headers INTERFACE SDL2::SDL2-static)
add_library(cw_sdl2_ttf_headers INTERFACE)
target_link_libraries(cw_sdl2_ttf_headers INTERFACE SDL2_ttf::SDL2_ttf-static freetype cw_sdl2_headers)
add_library(cw_sdl2_mixer_headers INTERFACE)
target_link_libraries(cw_sdl2_mixer_headers INTERFACE SDL2_mixer::SDL2_mixer-static cw_sdl2_headers)
add_library(cw_rsvg_headers INTERFACE)
target_include_directories(cw_rsvg_headers SYSTEM INTERFACE ${CW_WEB_DEPS}/include/nanosvg ${CW_WEB_DEPS}/include/cairo)
# cairo's declarations only: its tables say they are not in this build (SharedLibrary.h).
add_library(cw_cairo_headers INTERFACE)
target_include_directories(cw_cairo_headers SYSTEM INTERFACE ${CW_WEB_DEPS}/include/cairo)

# The game catches the JSON library's exceptions (a damaged file is reported, not fatal); this
# emscripten ships JavaScript-based catching only. Its clang warns of the coroutine names the
# older library spells under std::experimental (StdCompat.h), and of a private overload that
# shares its name with a virtual one, which is what the code means.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-overloaded-virtual)
add_link_options(-fexceptions)
