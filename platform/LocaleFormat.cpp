#include "platform/LocaleFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <memory>

namespace platform {

namespace {

std::unique_ptr<QLocale>& TestLocale() {
    static std::unique_ptr<QLocale> locale;
    return locale;
}

QLocale FormatLocale() {
    return TestLocale() ? *TestLocale() : QLocale();
}

// Qt's short formats may carry seconds in some locales; the list shows hours and minutes.
QString WithoutSeconds(QString format) {
    for (const QString& seconds :
         {QStringLiteral(":ss"), QStringLiteral(":s"), QStringLiteral(".ss"), QStringLiteral(".s")})
        format.remove(seconds);
    return format;
}

}  // namespace

QString FormatGroupedNumber(std::uint64_t value) {
    QLocale locale = FormatLocale();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qulonglong>(value));
}

QString FormatShortDate(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    return FormatLocale().toString(date, QLocale::ShortFormat);
}

QString FormatShortTime(int hour, int minute) {
    const QTime time(hour, minute);
    if (!time.isValid())
        return {};
    const QLocale locale = FormatLocale();
    return locale.toString(time, WithoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

QString FormatLocalDateTime(std::int64_t secondsSince1970) {
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(secondsSince1970).toLocalTime();
    const QDate date = moment.date();
    const QTime time = moment.time();
    return FormatShortDate(date.year(), date.month(), date.day()) + QLatin1Char(' ') +
           FormatShortTime(time.hour(), time.minute());
}

void SetFormatLocaleForTests(const QLocale& locale) {
    TestLocale() = std::make_unique<QLocale>(locale);
}

void ResetFormatLocaleForTests() {
    TestLocale().reset();
}

}  // namespace platform
