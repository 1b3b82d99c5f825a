// The one place where Qt strings meet the program's std::string texts, which
// are UTF-8 throughout (table-map texts are converted before they get here).
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// The explicit size keeps any embedded NUL or other byte as it is.
inline QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string FromQString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
