#include "drenlo/model/FileInfo.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <limits>

#include "drenlo/model/FileType.h"
#include "platform/LocaleFormat.h"

namespace drenlo {

namespace {

constexpr std::uint64_t kTicksPerSecond = 10000000ULL;

}  // namespace

CFileInfo::CFileInfo(const std::string& name, std::uint64_t size, FileTime time, int isFolder)
    : m_name(name),
      m_upperName(UpperName(name)),
      m_time(time.ticks),
      m_size(size),
      m_isFolder(isFolder) {}

CFileInfo::CFileInfo(const std::string& name, std::uint64_t size, std::int64_t seconds,
                     int isFolder)
    : CFileInfo(name, size, FileTime{FileTimeFromSeconds(seconds)}, isFolder) {}

CFileInfo::CFileInfo(const CFileInfo& other)
    : m_name(other.m_name),
      m_upperName(UpperName(other.m_name)),
      m_time(other.m_time),
      m_size(other.m_size),
      m_isFolder(other.m_isFolder) {}

CFileInfo& CFileInfo::operator=(const CFileInfo& other) {
    if (this != &other) {
        m_name = other.m_name;
        m_upperName = UpperName(other.m_name);
        m_time = other.m_time;
        m_size = other.m_size;
        m_isFolder = other.m_isFolder;
    }
    return *this;
}

std::uint64_t CFileInfo::FileTimeFromSeconds(std::int64_t seconds) {
    if (seconds < -kEpochDifference)
        return 0;
    const std::uint64_t since1601 = static_cast<std::uint64_t>(seconds + kEpochDifference);
    if (since1601 > std::numeric_limits<std::uint64_t>::max() / kTicksPerSecond)
        return 0;
    return since1601 * kTicksPerSecond;
}

std::uint64_t CFileInfo::LocalNow() {
    const QDateTime local = QDateTime::currentDateTime();
    // The wall-clock fields as they stand, read as if they were UTC: the time texts convert
    // no zone either.
    const QDateTime asUtc(local.date(), local.time(), Qt::UTC);
    return FileTimeFromSeconds(asUtc.toSecsSinceEpoch());
}

void CFileInfo::SetName(const std::string& name) {
    m_name = name;
    m_upperName = UpperName(name);
}

int CFileInfo::GetFileType() const {
    return FileTypeOfName(m_upperName);
}

int CFileInfo::GetSizeText(QString& text) const {
    text = platform::FormatGroupedNumber(m_size);
    return 1;
}

int CFileInfo::GetTimeText(QString& text) const {
    text.clear();
    const std::uint64_t seconds = m_time / kTicksPerSecond;
    const std::int64_t unixSeconds =
        static_cast<std::int64_t>(seconds) - static_cast<std::int64_t>(kEpochDifference);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC);
    if (!when.isValid())
        return 0;
    const QDate date = when.date();
    const QTime time = when.time();
    const QString dateText = platform::FormatShortDate(date.year(), date.month(), date.day());
    if (dateText.isEmpty())
        return 0;
    text = dateText + QLatin1Char(' ') + platform::FormatShortTime(time.hour(), time.minute());
    return 1;
}

}  // namespace drenlo
