/*
 * Reads registry-style values from INI settings files. OpenSettings turns a backslash path into an
 * organization, an application and nested groups. QueryRegistryValue copies one value as text into
 * the caller's buffer, with size passed in as the room and returned as the bytes needed.
 * ReadRegistryString wraps it with a fixed buffer under one subkey.
 */
#include "shell/registry_reader.h"

#include "dialogs/qt_text.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QSettings> OpenSettings(const char* subkey) {
    QStringList parts =
        ToQString(subkey != nullptr ? subkey : "").split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // "Software\Org\App\G" becomes organization Org, application App and group G.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    // With no organization there is no file to open, and the caller returns -1.
    if (parts.isEmpty()) return nullptr;
    const QString organization = parts.takeFirst();
    const QString application = parts.isEmpty() ? QString() : parts.takeFirst();
    auto settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organization, application);
    // A missing file gives null instead of an empty settings object.
    if (!QFileInfo::exists(settings->fileName()) || settings->status() != QSettings::NoError) return nullptr;
    for (const QString& group : parts) {
        // Each group must exist under the one before it.
        if (!settings->childGroups().contains(group)) return nullptr;
        settings->beginGroup(group);
    }
    return settings;
}

} // namespace

int QueryRegistryValue(RegistryRoot /*root*/, const char* subkey, const char* valueName, std::uint32_t* type,
                       char* data, std::uint32_t* size) {
    std::unique_ptr<QSettings> settings = OpenSettings(subkey);
    if (!settings) return -1;
    const QString key = ToQString(valueName != nullptr ? valueName : "");
    // An empty value name counts as missing.
    if (key.isEmpty() || !settings->contains(key)) return -2;
    const QVariant stored = settings->value(key);
    // An INI value with commas reads back as a list; it was one text.
    const QString text = stored.typeId() == QMetaType::QStringList
                             ? stored.toStringList().join(QLatin1Char(','))
                             : stored.toString();
    const std::string bytes = FromQString(text);
    // The terminating zero is counted: "abc" needs 4.
    const std::uint32_t needed = static_cast<std::uint32_t>(bytes.size()) + 1;
    if (type != nullptr) *type = kRegistryTypeString;
    // With no buffer, or one too small, only the needed size is reported, so a caller can retry
    // with enough room.
    if (size == nullptr || data == nullptr || needed > *size) {
        if (size != nullptr) *size = needed;
        return -2;
    }
    std::memcpy(data, bytes.data(), needed - 1);
    data[needed - 1] = '\0';
    *size = needed;
    return 0;
}

std::string ReadRegistryString(const char* valueName) {
    char buffer[260];
    buffer[0] = '\0';
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (QueryRegistryValue(RegistryRoot::CurrentUser, "Software\\Bruskavel\\", valueName, &type, buffer,
                           &size) != 0) {
        // Any failure, including a value too long for 260 bytes, gives an empty string.
        return {};
    }
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer);
}
