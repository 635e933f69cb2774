# The build's "data/" folder: a real folder holding a link to every entry of
# the source data folder plus the files made from Debian packages at build
# time (they are never committed).
#
# The interface font must draw English, Thai and Japanese, and SDL2_ttf has
# no font fallback, so it is merged from Loma (Latin and Thai), Droid Sans
# Fallback (CJK) and the few symbols of DejaVu Sans the interface's texts use.
# The icon font is copied as it is.

# The system interpreter: python3-fonttools is installed for it only.
find_program(MARUVEL_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(MARUVEL_FONT_LATIN_THAI /usr/share/fonts/truetype/tlwg/Loma.ttf)
set(MARUVEL_FONT_CJK /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(MARUVEL_FONT_SYMBOLS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(MARUVEL_FONT_ICONS /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
foreach(font ${MARUVEL_FONT_LATIN_THAI} ${MARUVEL_FONT_CJK} ${MARUVEL_FONT_SYMBOLS} ${MARUVEL_FONT_ICONS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/setup.sh")
  endif()
endforeach()

set(MARUVEL_GENERATED_DATA ${CMAKE_BINARY_DIR}/generated-data)
add_custom_command(
  OUTPUT ${MARUVEL_GENERATED_DATA}/DroidSans.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MARUVEL_GENERATED_DATA}
  COMMAND ${MARUVEL_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make_interface_font.py
          ${MARUVEL_FONT_LATIN_THAI} ${MARUVEL_FONT_CJK} ${MARUVEL_FONT_SYMBOLS} ${MARUVEL_GENERATED_DATA}/DroidSans.ttf
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_interface_font.py ${MARUVEL_FONT_LATIN_THAI} ${MARUVEL_FONT_CJK}
          ${MARUVEL_FONT_SYMBOLS}
  COMMENT "Merging the interface font (Latin, Thai, Japanese)"
  VERBATIM)
add_custom_command(
  OUTPUT ${MARUVEL_GENERATED_DATA}/fontawesome-webfont.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${MARUVEL_FONT_ICONS} ${MARUVEL_GENERATED_DATA}/fontawesome-webfont.ttf
  DEPENDS ${MARUVEL_FONT_ICONS}
  VERBATIM)

# The stitch pictures the canvas tints with the thread colours.
add_custom_command(
  OUTPUT ${MARUVEL_GENERATED_DATA}/texture/lineStitch.png ${MARUVEL_GENERATED_DATA}/texture/lightMap.png
  COMMAND ${MARUVEL_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make_stitch_textures.py
          ${MARUVEL_GENERATED_DATA}/texture
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_stitch_textures.py
  COMMENT "Drawing the stitch textures"
  VERBATIM)

# The splash picture, drawn from our own shapes and Loma's letters.
add_custom_command(
  OUTPUT ${MARUVEL_GENERATED_DATA}/logo_maruvel.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MARUVEL_GENERATED_DATA}
  COMMAND ${MARUVEL_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make_splash.py
          ${MARUVEL_FONT_LATIN_THAI} ${MARUVEL_GENERATED_DATA}/logo_maruvel.png
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_splash.py ${MARUVEL_FONT_LATIN_THAI}
  COMMENT "Drawing the splash picture"
  VERBATIM)

add_custom_target(maruvel_data ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data -DGENERATED=${MARUVEL_GENERATED_DATA}
          -DTARGET=${CMAKE_BINARY_DIR}/data -P ${PROJECT_SOURCE_DIR}/cmake/AssembleDataFolder.cmake
  DEPENDS ${MARUVEL_GENERATED_DATA}/DroidSans.ttf ${MARUVEL_GENERATED_DATA}/fontawesome-webfont.ttf
          ${MARUVEL_GENERATED_DATA}/texture/lineStitch.png ${MARUVEL_GENERATED_DATA}/texture/lightMap.png
          ${MARUVEL_GENERATED_DATA}/logo_maruvel.png
  VERBATIM)
