# Mirrors the listed asset files (paths relative to SOURCE) into DEST, dropping anything else
# there, so the browser's packed assets hold exactly what the game reads.
#   cmake -DSOURCE=<assets> -DDEST=<folder> -DLIST=<file with one relative path a line> -P StageAssets.cmake
foreach(_var SOURCE DEST LIST)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "StageAssets: ${_var} is not set")
  endif()
endforeach()
file(STRINGS "${LIST}" _files)
file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
foreach(_rel IN LISTS _files)
  get_filename_component(_dir "${DEST}/${_rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SOURCE}/${_rel}" "${DEST}/${_rel}")
endforeach()
