# The application library, maruvel_app: canvas, commands, bars, dialogs and
# the main window's settings. Links the toolkit. The program `maruvel` is
# src/main.cpp alone, linked to this library.
#
# Every source is listed by hand: add a new command, bar, dialog or view here.
set(MARUVEL_APP_SOURCES
  ${PROJECT_SOURCE_DIR}/src/CreateBorderCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/ImportCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerCommands.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerEditActions.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerList.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataDecorations.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataHoopPicture.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataRender.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDraw.cpp
  ${PROJECT_SOURCE_DIR}/src/PESPenTool.cpp
  ${PROJECT_SOURCE_DIR}/src/PESSatinColumnTool.cpp
  ${PROJECT_SOURCE_DIR}/src/PESToolSet.cpp
  ${PROJECT_SOURCE_DIR}/src/PESView.cpp
  ${PROJECT_SOURCE_DIR}/src/PESViewInput.cpp
  ${PROJECT_SOURCE_DIR}/src/PESViewMainWindowGlobals.cpp
  ${PROJECT_SOURCE_DIR}/src/TextShapeCommands.cpp
  ${PROJECT_SOURCE_DIR}/src/TranslateCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_CSVBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_EffectDialog.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ParameterBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ScalableFontBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_TabPage.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_TabShell.cpp
  ${PROJECT_SOURCE_DIR}/src/UIView/PES_ToolBoxPages.cpp
  ${PROJECT_SOURCE_DIR}/src/WindowGeometry.cpp
  ${PROJECT_SOURCE_DIR}/src/utility/gfxDrawUtils.cpp
)
