#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/Wnd.h"

namespace platform {

namespace {

std::mutex g_rootMutex;
std::string g_testRoot;

std::string TestRoot() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_testRoot;
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A value is a PC path or plain ASCII: kept as text in the file system's encoding, so the file
// reads as the operator wrote it. Bytes that encoding cannot read are kept as they are.
QVariant StoredValue(const std::string& value) {
    const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
    const QString text = PathToQString(value);
    if (text.toUtf8() == bytes)
        return text;
    return bytes;
}

std::string ValueOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return PathFromQString(value.toString());
}

// The stored spelling of `name` among `candidates` (case-insensitive), or `name` itself.
QString StoredName(const QStringList& candidates, const QString& name) {
    if (candidates.contains(name)) {
        return name;
    }
    for (const QString& candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return name;
}

// The QSettings key of section/key as already stored, so the registry's case-blindness
// holds for files written by hand or by an older build.
QString StoredKey(QSettings& settings, const std::string& section, const std::string& key) {
    const QString group = StoredName(settings.childGroups(), Latin1(section));
    settings.beginGroup(group);
    const QString name = StoredName(settings.childKeys(), Latin1(key));
    settings.endGroup();
    return group + QLatin1Char('/') + name;
}

}  // namespace

Profile::Profile(std::string company, std::string application)
    : m_company(std::move(company)), m_application(std::move(application)) {}

void Profile::SetRootForTests(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_testRoot = folder;
}

std::string Profile::FilePath() const {
    const std::string root = TestRoot();
    if (!root.empty()) {
        return root + "/" + m_company + "/" + m_application + ".conf";
    }
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Latin1(m_company),
                       Latin1(m_application));
    return PathFromQString(settings.fileName());
}

namespace {

std::unique_ptr<QSettings> OpenSettings(const std::string& company,
                                        const std::string& application) {
    const std::string root = TestRoot();
    if (!root.empty()) {
        // On Linux the native format is this same ini format.
        const QString path = PathToQString(root + "/" + company + "/" + application + ".conf");
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       Latin1(company), Latin1(application));
}

}  // namespace

namespace {

// Private-use characters that stand for the bytes 0x80..0xFF in the copy of the file Qt reads.
constexpr char16_t kByteStandIn = 0xF700;
// The escapes PathToQString gives such bytes (Wnd.h).
constexpr char16_t kPathEscape = 0xDC00;

bool IsStandIn(char16_t u) {
    return u >= kByteStandIn + 0x80 && u <= kByteStandIn + 0xFF;
}

// Qt reads the whole settings file as UTF-8 and drops a byte that is no part of a character, or
// puts U+FFFD in its place, so a path written into the file with such bytes (by hand, or by
// another tool) would come back as another folder's name. Such a file is read again, with Qt's
// own rules, from a copy in which each of those bytes stands as a private-use character.
enum class FileText {
    kUtf8,       // every byte is part of a character: what Qt read stands
    kCopied,     // the copy is made
    kUnreadable  // the file holds those characters itself, or no copy could be made
};

FileText CopyWithByteStandIns(const QString& fileName, QTemporaryFile& copy) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return FileText::kUtf8;  // nothing there: Qt read nothing either
    }
    const QByteArray bytes = file.readAll();
    QString text = PathToQString(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    bool utf8 = true;
    bool standIns = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        standIns = standIns || IsStandIn(u);
        if (u >= kPathEscape + 0x80 && u <= kPathEscape + 0xFF &&
            !(i > 0 && text[i - 1].isHighSurrogate())) {
            text[i] = QChar(static_cast<char16_t>(u - kPathEscape + kByteStandIn));
            utf8 = false;
        }
    }
    if (utf8) {
        return FileText::kUtf8;
    }
    if (standIns || !copy.open() || copy.write(text.toUtf8()) < 0 || !copy.flush()) {
        return FileText::kUnreadable;
    }
    return FileText::kCopied;
}

// A value read from the copy, its stand-ins back as the bytes.
std::string FromCopy(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) {
        return ValueOf(value);
    }
    QString text = value.toString();
    for (QChar& c : text) {
        if (IsStandIn(c.unicode())) {
            c = QChar(static_cast<char16_t>(c.unicode() - kByteStandIn + kPathEscape));
        }
    }
    return PathFromQString(text);
}

// Qt writes back every value as it read it: before a write into a file that is not all UTF-8,
// the texts get their bytes again. When those cannot be had, nothing is written: a name that
// is not the stored one must never pass for it, and the file's other values are kept as they
// are. False then.
bool KeepExactValues(QSettings& settings) {
    QTemporaryFile copy;
    const FileText text = CopyWithByteStandIns(settings.fileName(), copy);
    if (text == FileText::kUtf8) {
        return true;
    }
    if (text == FileText::kUnreadable) {
        return false;
    }
    QSettings exact(copy.fileName(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
        if (settings.value(key).typeId() == QMetaType::QString) {
            settings.setValue(key, StoredValue(FromCopy(exact.value(key))));
        }
    }
    return true;
}

}  // namespace

std::string Profile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    std::unique_ptr<QSettings> settings = OpenSettings(m_company, m_application);
    const QString stored = StoredKey(*settings, section, key);
    const QVariant value = settings->value(stored);
    if (!value.isValid()) {
        return defaultValue;
    }
    if (value.typeId() == QMetaType::QString) {
        QTemporaryFile copy;
        switch (CopyWithByteStandIns(settings->fileName(), copy)) {
            case FileText::kUtf8:
                break;
            case FileText::kCopied:
                return FromCopy(QSettings(copy.fileName(), QSettings::IniFormat).value(stored));
            case FileText::kUnreadable:
                // Read as missing: a name that is not the stored one must never pass for it.
                return defaultValue;
        }
    }
    return ValueOf(value);
}

int Profile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    std::unique_ptr<QSettings> settings = OpenSettings(m_company, m_application);
    const QVariant value = settings->value(StoredKey(*settings, section, key));
    if (!value.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool Profile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    std::unique_ptr<QSettings> settings = OpenSettings(m_company, m_application);
    if (!KeepExactValues(*settings)) {
        return false;
    }
    settings->setValue(StoredKey(*settings, section, key), StoredValue(value));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value) {
    std::unique_ptr<QSettings> settings = OpenSettings(m_company, m_application);
    if (!KeepExactValues(*settings)) {
        return false;
    }
    settings->setValue(StoredKey(*settings, section, key), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

}  // namespace platform
