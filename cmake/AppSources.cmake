# The application library, maruvel_app: canvas, commands, bars, dialogs and
# the main window's settings. Links the toolkit. The program `maruvel` is
# src/main.cpp alone, linked to this library.
#
# Every source is listed by hand: add a new command, bar, dialog or view here.
set(MARUVEL_APP_SOURCES
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_CSVBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_EffectDialog.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ParameterBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ScalableFontBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_TabPage.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_TabShell.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ToolBoxPages.cpp
  ${PROJECT_SOURCE_DIR}/src/WindowGeometry.cpp
)
