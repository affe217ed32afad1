#pragma once

#include <QtGlobal>

#include <chrono>
#include <future>
#include <utility>

// A bound on how long one load may take before a test calls it hung. It only catches a hang:
// the sanitizer build on a slow, loaded machine takes several times as long as a normal build
// here, so speed is measured in bench/, not against this.
inline constexpr qint64 kHangGuardMs = 30'000;
// The same for the longest work a test runs in the background: the hint's tables built by their
// breadth-first searches (seconds here, about half a minute in the sanitizer build).
inline constexpr qint64 kBuildGuardMs = 8 * kHangGuardMs;

// The result that `pending` will have. One still pending after `guardMs` has hung: the test
// program ends there, saying what hung, rather than wait with it until the suite's time-out
// (a thread cannot be stopped from outside, nor left behind by a test).
template <typename T>
T resultWithin(const char* what, std::future<T>& pending, qint64 guardMs = kBuildGuardMs)
{
    if (pending.wait_for(std::chrono::milliseconds(guardMs)) != std::future_status::ready)
        qFatal("%s did not end within %lld ms: hung", what, static_cast<long long>(guardMs));
    return pending.get();
}

// The result of `work`, run on a thread of its own, under the same guard.
template <typename Work>
auto finishedWithin(const char* what, Work work, qint64 guardMs = kBuildGuardMs)
{
    auto pending = std::async(std::launch::async, std::move(work));
    return resultWithin(what, pending, guardMs);
}
