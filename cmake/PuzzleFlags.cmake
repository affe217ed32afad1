# The flags every part of the project is built with: warnings, hardening, reproducible paths,
# the sanitizers. Every library links `puzzle_flags` publicly, so the programs and tests built
# on them get the flags too; a program that links none of them links it itself.
add_library(puzzle_flags INTERFACE)
if(MSVC)
  target_compile_options(puzzle_flags INTERFACE /W4 /permissive-)
else()
  target_compile_options(puzzle_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  if(PUZZLE_WERROR)
    target_compile_options(puzzle_flags INTERFACE -Werror)
  endif()
  # Hardened as Debian builds its packages: stack protector, fortified calls, a position-
  # independent program, relocations read-only and bound at start. Only what the flags given
  # to the build (a distribution's own, say) do not set already: theirs win.
  if(PUZZLE_HARDEN AND NOT PUZZLE_SANITIZE AND NOT PUZZLE_FUZZ)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    set(given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    if(NOT given MATCHES "-f(no-)?stack-protector")
      target_compile_options(puzzle_flags INTERFACE -fstack-protector-strong)
    endif()
    if(NOT given MATCHES "-f(no-)?stack-clash-protection")
      target_compile_options(puzzle_flags INTERFACE -fstack-clash-protection)
    endif()
    if(NOT given MATCHES "_FORTIFY_SOURCE")
      target_compile_options(puzzle_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endif()
    if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,relro")
      target_link_options(puzzle_flags INTERFACE -Wl,-z,relro)
    endif()
    if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,now")
      target_link_options(puzzle_flags INTERFACE -Wl,-z,now)
    endif()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
  endif()
  # Reproducible: no path of the checkout or the build folder is kept in what is built.
  target_compile_options(puzzle_flags INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
if(PUZZLE_SANITIZE)
  target_compile_options(puzzle_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(puzzle_flags INTERFACE -fsanitize=address,undefined)
endif()
if(PUZZLE_FUZZ)
  target_compile_options(puzzle_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
