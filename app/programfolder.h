#pragma once

#include <QString>

// The folder that holds the program file, where the saved picture copy lives: an existing
// absolute folder, found from the program's own path as the system gives it (on Linux the
// bytes of /proc/self/exe). Empty when it cannot be found as one, for instance when its name
// is not valid in the file-name encoding: the program then keeps no saved copy, and never
// falls back on the current folder.
QString findProgramFolder();
