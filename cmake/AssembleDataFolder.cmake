# Run at build time: makes TARGET a real folder with a link to every entry of
# SOURCE and a copy of every file of GENERATED.
if(IS_SYMLINK ${TARGET})
  # Older builds linked the whole folder; never write generated files into the checkout.
  file(REMOVE ${TARGET})
endif()
file(MAKE_DIRECTORY ${TARGET})
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${entries})
  if(NOT EXISTS ${TARGET}/${entry} AND NOT IS_SYMLINK ${TARGET}/${entry})
    file(CREATE_LINK ${SOURCE}/${entry} ${TARGET}/${entry} SYMBOLIC)
  endif()
endforeach()
file(GLOB_RECURSE generated RELATIVE ${GENERATED} ${GENERATED}/*)
foreach(entry ${generated})
  get_filename_component(folder ${TARGET}/${entry} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${GENERATED}/${entry} ${TARGET}/${entry} ONLY_IF_DIFFERENT)
endforeach()
