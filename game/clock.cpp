/*
 * Turns a date and time into a whole-second reading, subtracts two readings and renders the span
 * as text. localClockReading goes through wallClock, and elapsedText formats what clockFace
 * splits, so the text drops the sign and whole days as the face does.
 */
#include "game/clock.h"

namespace game {

namespace {
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kHoursShown = 24;
} // namespace

ClockReading wallClock(QDate date, QTime time)
{
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

ClockReading localClockReading()
{
    // Read once, so that date and time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return wallClock(now.date(), now.time());
}

std::int64_t spanSeconds(const ClockReading& from, const ClockReading& to)
{
    return from.secsTo(to);
}

ClockFace clockFace(std::int64_t spanSeconds)
{
    // The magnitude, taken without negating (which could overflow for the most negative span).
    const std::uint64_t a = spanSeconds < 0 ? 0u - static_cast<std::uint64_t>(spanSeconds)
                                            : static_cast<std::uint64_t>(spanSeconds);
    // For a span of -90061, a is 90061: 25 hours show as 1, 1501 minutes as 1, and 1 second is
    // left, giving "1:01:01".
    return {static_cast<int>((a / kSecondsPerHour) % kHoursShown),
            static_cast<int>((a / kSecondsPerMinute) % kSecondsPerMinute), static_cast<int>(a % kSecondsPerMinute)};
}

QString elapsedText(std::int64_t spanSeconds)
{
    const ClockFace face = clockFace(spanSeconds);
    return QStringLiteral("%1:%2:%3")
        .arg(face.hours)
        .arg(face.minutes, 2, 10, QLatin1Char('0'))
        .arg(face.seconds, 2, 10, QLatin1Char('0'));
}

} // namespace game
