// Numbers, dates and times in the operator's locale, for lists the operator reads.
//
// The C library's numeric locale stays "C" (Numbers.h) for everything the programs parse
// and send; these helpers take the operator's formats from QLocale::system() instead, as the
// Windows locale functions did. The texts are for the screen alone: they keep every character
// the locale gives them (the narrow no-break space that groups digits in French, the Korean
// marks of the time of day). The operator's locale is QLocale()'s; tests fix another with
// SetFormatLocaleForTests.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

namespace platform {

// Whole number with the locale's digit grouping: 1234567 -> "1,234,567" (en_US).
QString FormatGroupedNumber(std::uint64_t value);
// The locale's short date: 2026-12-08 -> "12/8/26" (en_US).
QString FormatShortDate(int year, int month, int day);
// The locale's short time, without seconds: 14:05 -> "2:05 PM" (en_US).
QString FormatShortTime(int hour, int minute);
// Short date, a blank, short time of a moment in seconds since 1970 (UTC), shown in the
// local time zone.
QString FormatLocalDateTime(std::int64_t secondsSince1970);

// Overrides QLocale::system() for these helpers; an empty optional call restores it.
void SetFormatLocaleForTests(const QLocale& locale);
void ResetFormatLocaleForTests();

}  // namespace platform
