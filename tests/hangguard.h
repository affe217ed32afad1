#pragma once

#include <QtGlobal>

// A bound on how long one load may take before a test calls it hung. It only catches a hang:
// the sanitizer build on a slow, loaded machine takes several times as long as a normal build
// here, so speed is measured in bench/, not against this.
inline constexpr qint64 kHangGuardMs = 30'000;
