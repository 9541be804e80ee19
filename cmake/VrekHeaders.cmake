# vrek_target_headers(TARGET FOLDER [HEADERS names...])
# Gives TARGET an include root of its own, ${CMAKE_BINARY_DIR}/include/TARGET, holding links to
# the headers of FOLDER (a path from the source root) under that same path, and nothing else:
# `#include "FOLDER/Name.h"` then resolves only for TARGET and for what links it, directly or
# through a PUBLIC link. Without HEADERS the folder's own *.h are linked, not those of its
# subfolders, which are targets of their own; HEADERS names the few a target exports when it
# shares its folder with a target above it. A library exports its root (an interface library
# through its interface), an executable keeps it to itself.
function(vrek_target_headers target folder)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  set(source_dir ${PROJECT_SOURCE_DIR}/${folder})
  if(ARG_HEADERS)
    set(headers ${ARG_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.h)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Links to headers removed since the last configure must not keep resolving.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    if(NOT EXISTS ${source_dir}/${header})
      message(FATAL_ERROR "vrek_target_headers(${target}): no ${folder}/${header}")
    endif()
    file(CREATE_LINK ${source_dir}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# vrek_tests_headers(): the targets of the calling folder and its subfolders (the tests and their
# helper libraries) reach the whole tests/ tree, through a root that holds only that tree.
function(vrek_tests_headers)
  set(root ${CMAKE_BINARY_DIR}/include/tests)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${root}/tests SYMBOLIC)
  set_property(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} APPEND PROPERTY INCLUDE_DIRECTORIES ${root})
endfunction()
