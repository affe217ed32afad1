# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE): what differs between
# the Debian package and the portable archive.
if(CPACK_GENERATOR STREQUAL "DEB")
  # A system-wide install: the program where Debian keeps games, and the desktop entry
  # naming it there (the players' copies go to their own data folders).
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_CUSTOM_INSTALL_VARIABLES "PUZZLE_BINDIR=games" "PUZZLE_INSTALLED_PREFIX=/usr" "PUZZLE_DEBIAN=ON")
else()
  # Unpacked anywhere: no desktop entry, which could only name where the archive was made.
  set(CPACK_CUSTOM_INSTALL_VARIABLES "PUZZLE_PORTABLE=ON")
endif()

# The packages' file times: the commit's, unless the packager sets SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_PUZZLE_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PUZZLE_SOURCE_DATE_EPOCH}")
endif()

# cpack gives the Debian package's members (debian-binary, control.tar.gz, data.tar.gz) the
# modes its umask gave their files; ar rewrites them as dpkg-deb would, 0644 and owned by
# root, so that the package does not depend on who made it.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/deb-members.cmake")
endif()
