# Every library of the program exports its own headers and nothing else: a file includes
# "board/grid.h" as it always did, but only a target that links `board` finds it. Each
# library gets a folder of forwarding headers in the build tree, <folder>/<header>, which is
# the only include directory it publishes, so an include that points up a layer (or sideways
# to a library not linked) fails to build.
function(puzzle_export_headers target)
  get_target_property(sources ${target} SOURCES)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/exports/${target})
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      set(header ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      file(CONFIGURE OUTPUT ${root}/${folder}/${source}
           CONTENT "// Forwards to the library's header; made by the build.\n#include \"${header}\"\n")
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
