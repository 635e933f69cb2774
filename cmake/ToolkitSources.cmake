# The toolkit library, maruvel_toolkit: window, loop, views, widgets,
# drawing, interface fonts. Links the engine. Drawing members of engine
# classes live here in files beside their class (GUI_PathDraw.cpp beside
# GUI_Path.cpp).
#
# Every source is listed by hand: add a new widget or drawing file here.
set(MARUVEL_TOOLKIT_SOURCES
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Clock.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Events.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Fonts.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_FrameRateLabel.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_ImageLoading.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Init.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Label.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_LocalAddress.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_MainLoop.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_MeshDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_MessageBox.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PathDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PolylineDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_PrimitivesDraw.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Shapes.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_Theme.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_View.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_ViewEvents.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_ViewLayout.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_WindowGlobals.cpp
  ${PROJECT_SOURCE_DIR}/SDL_gui/GUI_WindowPrimitives.cpp
  ${PROJECT_SOURCE_DIR}/src/svg/pugiSVGDraw.cpp
)
