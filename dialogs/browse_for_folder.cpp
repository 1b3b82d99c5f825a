/*
 * Wraps Qt's directory chooser, showing folders only. Cancel gives an empty path, which returns
 * false without writing to chosen.
 */
#include "dialogs/browse_for_folder.h"

#include "dialogs/qt_text.h"

#include <QFileDialog>

bool BrowseForFolder(const std::string& startFolder, std::string& chosen, QWidget* owner) {
    const QString folder = QFileDialog::getExistingDirectory(owner, QString(), ToQString(startFolder),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return false;
    chosen = FromQString(folder);
    return true;
}
