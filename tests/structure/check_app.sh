#!/usr/bin/env bash
# The screen reader's objects know the main window only through accessibility::GameView:
# the accessibility code includes no window header, and no file of app/ looks a control up
# by an object-name string (a rename would silently break the tree).
#   check_app.sh SOURCE_DIR
set -uo pipefail
app=$1/app
status=0
if grep -n 'frmpicturepuzzle\.h' "$1"/accessibility/accessibility.h "$1"/accessibility/accessibility.cpp; then
  echo "FAIL: the accessibility code includes the window's header"
  status=1
fi
# A findChild or findChildren given a first argument other than Qt's options is given a name;
# findWindowless always is.
if grep -nP 'find(Child|Children)<[^>]*>\((?!\s*Qt::)\s*[^)\s]|findWindowless' "$app"/*.cpp "$app"/*.h; then
  echo "FAIL: app/ looks controls up by their object names"
  status=1
fi
((status == 0)) && echo "app/ is free of window includes in accessibility and of look-ups by name"
exit $status
