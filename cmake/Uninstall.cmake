# make uninstall: removes every file listed in LIST (what make install put in place, from the
# install manifests), then the program's own folders (named vellumbox) once they are empty, and
# the list. Nothing else is touched.
#   cmake -DLIST=build/installed_files.txt -P cmake/Uninstall.cmake
if(NOT EXISTS "${LIST}")
  message(FATAL_ERROR "nothing to uninstall: no list ${LIST} of what make install put in place")
endif()
file(STRINGS "${LIST}" files)
list(REMOVE_DUPLICATES files)
set(removed 0)
set(own_dirs)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    math(EXPR removed "${removed} + 1")
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(name "${dir}" NAME)
  if(name STREQUAL "vellumbox")
    list(APPEND own_dirs "${dir}")
  endif()
endforeach()
list(REMOVE_DUPLICATES own_dirs)
foreach(dir IN LISTS own_dirs)
  # rmdir leaves a folder that still holds anything.
  execute_process(COMMAND rmdir "${dir}" OUTPUT_QUIET ERROR_QUIET)
endforeach()
file(REMOVE "${LIST}")
message(STATUS "Removed ${removed} installed files")
