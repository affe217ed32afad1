#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace game {

// A local wall-clock reading to the whole second. It is kept as a plain date and time
// (stored as UTC so that no time-zone rule applies): the span between two readings
// is their difference on the wall clock, so a daylight-saving change during a game shifts the
// display by the size of the change, and a game past midnight goes on counting.
using ClockReading = QDateTime;

// Where readings come from; tests replace it.
using Clock = std::function<ClockReading()>;

// The local clock, fractions of a second dropped.
ClockReading localClockReading();

// A wall-clock reading built from its date and time (for tests and for the local clock).
ClockReading wallClock(QDate date, QTime time);

// `to` minus `from` in whole seconds; negative when the clock was set back.
std::int64_t spanSeconds(const ClockReading& from, const ClockReading& to);

// A span as the clock face shows it: its magnitude's hours modulo 24 (whole days dropped),
// minutes and seconds.
struct ClockFace {
    int hours;
    int minutes;
    int seconds;
};
ClockFace clockFace(std::int64_t spanSeconds);

// The elapsed-time display "h:mm:ss" for a span: the magnitude of the span, hours modulo 24
// with no leading zero (whole days are dropped), minutes and seconds with two digits.
QString elapsedText(std::int64_t spanSeconds);

} // namespace game
