# Reads the release list (releases.cmake) and writes what is made of it: the NEWS file, the
# Debian changelogs and the AppStream releases. Included by the build before project(), and
# by debian-changelog.cmake in script mode.
#
# After inclusion:
#   PUZZLE_VERSION, PUZZLE_RELEASE_DATE   the newest release's version and date (YYYY-MM-DD)
#   PUZZLE_RELEASE_VERSIONS               every version, newest first
#   PUZZLE_PACKAGE_NAME                   the Debian package's name
#   PUZZLE_UPSTREAM_DEBIAN_REVISION       the revision of the project's own Debian package

set(PUZZLE_PACKAGE_NAME "quorvel-picture-puzzle")
set(PUZZLE_UPSTREAM_DEBIAN_REVISION "0quorvel1")
include(${CMAKE_CURRENT_LIST_DIR}/debian-control.cmake)
puzzle_read_debian_control(${CMAKE_CURRENT_LIST_DIR}/debian/control)

set(PUZZLE_RELEASE_VERSIONS "")
function(puzzle_release version date text)
  if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)+$")
    message(FATAL_ERROR "releases.cmake: \"${version}\" is no version of digits and dots")
  endif()
  if(NOT date MATCHES "^20[0-9][0-9]-[01][0-9]-[0-3][0-9]$")
    message(FATAL_ERROR "releases.cmake: release ${version} has no date as YYYY-MM-DD: \"${date}\"")
  endif()
  if(text STREQUAL "")
    message(FATAL_ERROR "releases.cmake: release ${version} says nothing of what it brought")
  endif()
  if(version IN_LIST PUZZLE_RELEASE_VERSIONS)
    message(FATAL_ERROR "releases.cmake: release ${version} is listed twice")
  endif()
  if(NOT PUZZLE_RELEASE_VERSIONS STREQUAL "")
    list(GET PUZZLE_RELEASE_VERSIONS -1 newer)
    if(NOT version VERSION_LESS newer OR date STRGREATER "${PUZZLE_RELEASE_DATE_${newer}}")
      message(FATAL_ERROR "releases.cmake: release ${version} of ${date} is listed below ${newer}: newest first")
    endif()
  endif()
  list(APPEND PUZZLE_RELEASE_VERSIONS "${version}")
  set(PUZZLE_RELEASE_VERSIONS "${PUZZLE_RELEASE_VERSIONS}" PARENT_SCOPE)
  set("PUZZLE_RELEASE_DATE_${version}" "${date}" PARENT_SCOPE)
  set("PUZZLE_RELEASE_TEXT_${version}" "${text}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
if(PUZZLE_RELEASE_VERSIONS STREQUAL "")
  message(FATAL_ERROR "releases.cmake lists no release")
endif()
list(GET PUZZLE_RELEASE_VERSIONS 0 PUZZLE_VERSION)
set(PUZZLE_RELEASE_DATE "${PUZZLE_RELEASE_DATE_${PUZZLE_VERSION}}")

# The words of `text` in lines of at most `width` characters, each line begun with
# `first` (the first line) or `rest` (the others), joined by newlines.
function(puzzle_wrap out text width first rest)
  # A semicolon of the text would split the list of words: it is carried as a control
  # character through the loop.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
  set(result "")
  set(line "${first}")
  set(empty TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(empty)
      string(APPEND line "${word}")
      set(empty FALSE)
    elseif(length GREATER width)
      string(APPEND result "${line}\n")
      set(line "${rest}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND result "${line}")
  string(REPLACE "${semicolon}" ";" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# A date YYYY-MM-DD at noon UTC as RFC 5322 writes it: "Fri, 01 Jan 2027 12:00:00 +0000".
function(puzzle_rfc5322_date out date)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  set(d "${CMAKE_MATCH_3}")
  # The weekday by Sakamoto's method: 0 is Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${m} - 1")
  list(GET offsets ${index} offset)
  set(yy ${y})
  if(m LESS 3)
    math(EXPR yy "${y} - 1")
  endif()
  math(EXPR weekday "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${offset} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} day)
  list(GET months ${index} month)
  set(${out} "${day}, ${d} ${month} ${y} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes `content` to `path` unless the file holds it already (its time then stays, and
# nothing made from it is made again).
function(puzzle_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# NEWS: what each release brought, newest first.
function(puzzle_write_news path)
  set(news "Quorvel Picture Puzzle: what each release brought\n")
  foreach(version IN LISTS PUZZLE_RELEASE_VERSIONS)
    puzzle_wrap(body "${PUZZLE_RELEASE_TEXT_${version}}" 76 "  " "  ")
    string(APPEND news "\n${version} (${PUZZLE_RELEASE_DATE_${version}})\n${body}\n")
  endforeach()
  puzzle_write_if_changed("${path}" "${news}")
endfunction()

# A Debian changelog of every release, each with the given Debian revision.
function(puzzle_write_debian_changelog path revision)
  set(log "")
  foreach(version IN LISTS PUZZLE_RELEASE_VERSIONS)
    puzzle_wrap(body "${PUZZLE_RELEASE_TEXT_${version}}" 78 "  * " "    ")
    puzzle_rfc5322_date(when "${PUZZLE_RELEASE_DATE_${version}}")
    if(NOT log STREQUAL "")
      string(APPEND log "\n")
    endif()
    string(APPEND log "${PUZZLE_PACKAGE_NAME} (${version}-${revision}) unstable; urgency=medium\n\n"
                      "${body}\n\n -- ${PUZZLE_DEB_MAINTAINER}  ${when}\n")
  endforeach()
  puzzle_write_if_changed("${path}" "${log}")
endfunction()

# The <release> elements of the AppStream metadata, newest first, in `out`.
function(puzzle_appstream_releases out)
  set(xml "")
  foreach(version IN LISTS PUZZLE_RELEASE_VERSIONS)
    set(text "${PUZZLE_RELEASE_TEXT_${version}}")
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    puzzle_wrap(text "${text}" 96 "          " "          ")
    string(APPEND xml "    <release version=\"${version}\" date=\"${PUZZLE_RELEASE_DATE_${version}}\">\n"
                      "      <description>\n        <p>\n${text}\n        </p>\n      </description>\n"
                      "    </release>\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()
