# The toolkit library, maruvel_toolkit: window, loop, views, widgets,
# drawing, interface fonts. Links the engine. Drawing members of engine
# classes live here in files beside their class (GUI_PathDraw.cpp beside
# GUI_Path.cpp).
#
# Every source is listed by hand: add a new widget or drawing file here.
set(MARUVEL_TOOLKIT_SOURCES
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_MeshDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PathDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PolylineDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PrimitivesDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_WindowGlobals.cpp
)
