# Writes debian/changelog from the release list, for a build with the distribution's tools:
#   cmake -P packaging/debian-changelog.cmake        (from the top of the source tree)
# OUTPUT (default debian/changelog) and REVISION (default 1) may be set with -D.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED OUTPUT)
  set(OUTPUT debian/changelog)
endif()
if(NOT DEFINED REVISION)
  set(REVISION 1)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/release-files.cmake)
puzzle_write_debian_changelog("${OUTPUT}" "${REVISION}")
