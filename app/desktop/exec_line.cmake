# The Exec value of a desktop entry that runs the program at `path`: quoted when the path holds
# a character the entry's command line reserves, with `"`, `` ` ``, `$` and `\` escaped inside
# the quotes, and every backslash doubled again for the entry's string syntax.
function(puzzle_desktop_exec out path)
  if(path MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`=%]")
    string(REPLACE "\\" "\\\\" quoted "${path}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    set(${out} "\"${quoted}\"" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()
