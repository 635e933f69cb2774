# Sources are found by folder. The engine holds every file that needs no
# window; files that open windows or draw widgets are listed in
# MARUVEL_APP_PATTERNS and go to the application library instead.

file(GLOB_RECURSE MARUVEL_ALL_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/SDL_gui/*.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/*.c
  ${PROJECT_SOURCE_DIR}/src/*.cpp
  ${PROJECT_SOURCE_DIR}/src/*.c)
list(REMOVE_ITEM MARUVEL_ALL_SOURCES ${PROJECT_SOURCE_DIR}/src/main.cpp)

# Folders and files of the toolkit and the application (need a window).
set(MARUVEL_APP_PATTERNS
  "/src/UIDialog/"
  "/src/UIView/"
  "/src/UIBar/"
  "/src/app/")

set(MARUVEL_ENGINE_SOURCES "")
set(MARUVEL_APP_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
foreach(source ${MARUVEL_ALL_SOURCES})
  set(is_app FALSE)
  foreach(pattern ${MARUVEL_APP_PATTERNS})
    string(FIND "${source}" "${pattern}" found)
    if(NOT found EQUAL -1)
      set(is_app TRUE)
    endif()
  endforeach()
  if(is_app)
    list(APPEND MARUVEL_APP_SOURCES ${source})
  else()
    list(APPEND MARUVEL_ENGINE_SOURCES ${source})
  endif()
endforeach()
list(APPEND MARUVEL_ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)

file(GLOB MARUVEL_TOOL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.cpp)
