# Developer tools: one program per source, named after it, linked to the
# engine only. Add a tool here.
set(MARUVEL_TOOL_SOURCES
  ${PROJECT_SOURCE_DIR}/tools/design_hashes.cpp
  ${PROJECT_SOURCE_DIR}/tools/make_oxsf_fonts.cpp
  ${PROJECT_SOURCE_DIR}/tools/make_patterns.cpp
  ${PROJECT_SOURCE_DIR}/tools/make_presets.cpp
  ${PROJECT_SOURCE_DIR}/tools/make_stitch_packs.cpp
  ${PROJECT_SOURCE_DIR}/tools/render_design.cpp
  ${PROJECT_SOURCE_DIR}/tools/stitchconv.cpp
)
