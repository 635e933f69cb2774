# Every library comes from a Debian package (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2LIBS REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_net SDL2_gfx)
pkg_check_modules(TEXTLIBS REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(FORMATLIBS REQUIRED IMPORTED_TARGET sqlite3 pugixml minizip zlib inih libcurl)
find_package(SQLiteCpp REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem system)
find_library(POLYCLIPPING_LIBRARY polyclipping REQUIRED)
find_library(POTRACE_LIBRARY potrace REQUIRED)
find_package(Threads REQUIRED)

add_library(maruvel_deps INTERFACE)
target_include_directories(maruvel_deps INTERFACE /usr/include/polyclipping)
target_link_libraries(maruvel_deps INTERFACE
  PkgConfig::SDL2LIBS PkgConfig::TEXTLIBS PkgConfig::FORMATLIBS
  SQLiteCpp nlohmann_json::nlohmann_json utf8cpp
  Boost::filesystem Boost::system
  ${POLYCLIPPING_LIBRARY} ${POTRACE_LIBRARY} Threads::Threads)
