#include "DateTime.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

const QDateTime& Origin()
{
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    return origin;
}

TDateTime FromQDateTime(const QDateTime& moment)
{
    // Local wall-clock time, as the run-time library keeps it: no time zone arithmetic.
    const QDateTime wall(moment.date(), moment.time(), Qt::UTC);
    const QDateTime origin(Origin().date(), Origin().time(), Qt::UTC);
    return static_cast<double>(origin.msecsTo(wall)) / MillisecondsPerDay;
}

QDateTime ToQDateTime(TDateTime value)
{
    const QDateTime origin(Origin().date(), Origin().time(), Qt::UTC);
    const QDateTime wall = origin.addMSecs(static_cast<qint64>(std::llround(value * MillisecondsPerDay)));
    return QDateTime(wall.date(), wall.time());
}

std::function<TDateTime()>& Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

} // namespace

TDateTime Now()
{
    if (Clock())
        return Clock()();
    return FromQDateTime(QDateTime::currentDateTime());
}

void SetNowFunction(std::function<TDateTime()> clock)
{
    Clock() = std::move(clock);
}

std::string DateTimeToStr(TDateTime value)
{
    const QLocale locale;
    const QDateTime moment = ToQDateTime(value);
    return (locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
            locale.toString(moment.time(), QLocale::LongFormat)).toStdString();
}

long long SecondsBetween(TDateTime a, TDateTime b)
{
    return static_cast<long long>(std::floor(std::fabs(a - b) * 86400.0 + 1e-6));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return FromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond)));
}
