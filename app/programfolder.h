#pragma once

#include <QString>

// The folder that holds the program file, where the saved picture copy lives: an existing
// absolute folder, found from the program's own path as the system gives it (on Linux the
// bytes of /proc/self/exe). Empty when it cannot be found as one, for instance when its name
// is not valid in the file-name encoding: the program then keeps no saved copy, and never
// falls back on the current folder.
QString findProgramFolder();

// The folder the saved picture copy lives in: `programFolder` for a program the user unpacked
// or built where they can write (a folder of their own); for an installed program (a desktop
// entry under the prefix beside its folder), a folder of another user (even for root), one
// that cannot be written (a read-only image) or an unknown one (empty), the per-user data
// folder, which a load makes when it is missing. Start-up reads the copy from
// the same place a load writes it. Empty when neither folder can be had: the per-user folder
// needs XDG_DATA_HOME or HOME (never the file system's root in their place), named validly in
// the file-name encoding, and must really be the user's (its nearest existing part, links
// resolved, owned by the user, for root too).
QString savedCopyFolder(const QString& programFolder);
