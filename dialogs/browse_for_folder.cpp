#include "dialogs/browse_for_folder.h"

#include <QFileDialog>

bool BrowseForFolder(const std::string& startFolder, std::string& chosen, QWidget* owner) {
    const QString start =
        QString::fromLocal8Bit(startFolder.data(), static_cast<qsizetype>(startFolder.size()));
    const QString folder =
        QFileDialog::getExistingDirectory(owner, QString(), start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return false;
    const QByteArray bytes = folder.toLocal8Bit();
    chosen.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}
