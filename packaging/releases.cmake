# The program's releases, newest first: version, date and what the release brought, in
# words for players and packagers. This is the one place a version is written: the first
# entry is the program's own version and date (the About window, the manual page, the
# packages' version), and the whole list makes the NEWS file, the AppStream releases and
# the Debian changelogs. A release adds an entry at the top.
puzzle_release(1.3 2027-01-01
  "Built by a distribution's own tools: packaging/debian for dpkg-buildpackage, with the distribution's flags winning over the project's. One version and date for the program, the manual page, the AppStream metadata and the packages. Packages and source tarball whose file modes and times do not depend on the builder. The upstream Debian package takes a version that cannot clash with a distribution's own.")
puzzle_release(1.2 2026-12-18
  "Undo and redo; hints ready at the first H; the copy kept in the per-user data folder where the program's folder cannot be written; native Wayland.")
