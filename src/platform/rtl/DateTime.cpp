#include "DateTime.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <ctime>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;
// 1899-12-30, the origin of TDateTime, counted in days from 1970-01-01.
constexpr long long OriginDaysFromUnixEpoch = -25569;

// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

std::function<TDateTime()>& Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

TDateTime SystemNow()
{
    // localtime_r reads the time zone once per process (unlike Qt's local time, which asks the
    // system again for every call): the logger stamps every line with this.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
}

// The locale's short date and long time formats. The long time format may name the time
// zone ("t"); the run-time library's time text has none, and Qt would ask the system for the
// zone on every line written.
struct LocaleFormats {
    QLocale Locale;
    QString Date = Locale.dateFormat(QLocale::ShortFormat);
    QString Time = Locale.timeFormat(QLocale::LongFormat).remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b"))).trimmed();
};

} // namespace

TDateTime Now()
{
    if (Clock())
        return Clock()();
    return SystemNow();
}

void SetNowFunction(std::function<TDateTime()> clock)
{
    Clock() = std::move(clock);
}

std::string DateTimeToStr(TDateTime value)
{
    static const LocaleFormats formats;
    const auto milliseconds = static_cast<long long>(std::llround(value * MillisecondsPerDay));
    const long long days = static_cast<long long>(std::floor(static_cast<double>(milliseconds) / MillisecondsPerDay));
    const long long ofDay = milliseconds - days * static_cast<long long>(MillisecondsPerDay);
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ofDay));
    return (formats.Locale.toString(date, formats.Date) + ' ' + formats.Locale.toString(time, formats.Time)).toStdString();
}

long long SecondsBetween(TDateTime a, TDateTime b)
{
    return static_cast<long long>(std::floor(std::fabs(a - b) * 86400.0 + 1e-6));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - OriginDaysFromUnixEpoch;
    const double dayFraction = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return static_cast<double>(days) + dayFraction / MillisecondsPerDay;
}
