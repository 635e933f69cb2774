# The application library, maruvel_app: canvas, commands, bars, dialogs and
# the main window's settings. Links the toolkit. The program `maruvel` is
# src/main.cpp alone, linked to this library.
#
# Every source is listed by hand: add a new command, bar, dialog or view here.
set(MARUVEL_APP_SOURCES
  ${PROJECT_SOURCE_DIR}/src/AppGlobals.cpp
  ${PROJECT_SOURCE_DIR}/src/BatchPass.cpp
  ${PROJECT_SOURCE_DIR}/src/BundledContent.cpp
  ${PROJECT_SOURCE_DIR}/src/CreateBorderCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/DocumentFlows.cpp
  ${PROJECT_SOURCE_DIR}/src/EnableRules.cpp
  ${PROJECT_SOURCE_DIR}/src/FileCommands.cpp
  ${PROJECT_SOURCE_DIR}/src/ImportCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerCommands.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerEditActions.cpp
  ${PROJECT_SOURCE_DIR}/src/LayerList.cpp
  ${PROJECT_SOURCE_DIR}/src/MainWindow.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataDecorations.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataHoopPicture.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDataRender.cpp
  ${PROJECT_SOURCE_DIR}/src/PESDraw.cpp
  ${PROJECT_SOURCE_DIR}/src/PESPenTool.cpp
  ${PROJECT_SOURCE_DIR}/src/PESSatinColumnTool.cpp
  ${PROJECT_SOURCE_DIR}/src/PESToolSet.cpp
  ${PROJECT_SOURCE_DIR}/src/PESView.cpp
  ${PROJECT_SOURCE_DIR}/src/PESViewInput.cpp
  ${PROJECT_SOURCE_DIR}/src/PictureLayer.cpp
  ${PROJECT_SOURCE_DIR}/src/ShellHooks.cpp
  ${PROJECT_SOURCE_DIR}/src/TextShapeCommands.cpp
  ${PROJECT_SOURCE_DIR}/src/TranslateCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/UIBar/StatusBar.cpp
  ${PROJECT_SOURCE_DIR}/src/UIBar/ToolBox.cpp
  ${PROJECT_SOURCE_DIR}/src/UIBar/TopBar.cpp
  ${PROJECT_SOURCE_DIR}/src/UIBar/VudiZuvezuMenu.cpp
  ${PROJECT_SOURCE_DIR}/src/UIDialog/AboutPanel.cpp
  ${PROJECT_SOURCE_DIR}/src/UIDialog/PES_PreviewDialog.cpp
  ${PROJECT_SOURCE_DIR}/src/UIDialog/PES_ResourceDialog.cpp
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
