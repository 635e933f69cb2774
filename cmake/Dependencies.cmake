# Every library comes from a Debian package (scripts/setup.sh installs them).
# One imported target per package, so that each of our libraries links only
# what it uses: the engine never sees the window libraries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_GFX REQUIRED IMPORTED_TARGET SDL2_gfx)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_NET REQUIRED IMPORTED_TARGET SDL2_net)
pkg_check_modules(TEXTLIBS REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(FORMATLIBS REQUIRED IMPORTED_TARGET sqlite3 minizip zlib inih)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(SQLiteCpp REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem system)
find_library(POLYCLIPPING_LIBRARY polyclipping REQUIRED)
find_library(POTRACE_LIBRARY potrace REQUIRED)
find_package(Threads REQUIRED)

# Clipper's header sits in a folder of its own.
add_library(maruvel_polyclipping INTERFACE)
target_include_directories(maruvel_polyclipping INTERFACE /usr/include/polyclipping)
target_link_libraries(maruvel_polyclipping INTERFACE ${POLYCLIPPING_LIBRARY})
