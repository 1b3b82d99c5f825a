#include "dialogs/qt_ui_services.h"

#include "dialogs/about_dialog.h"
#include "dialogs/browse_for_folder.h"
#include "dialogs/getvaldlg.h"
#include "dialogs/list_select_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QString Caption(const std::string& caption) {
    return Local(caption.empty() ? std::string(kApplicationTitle) : caption);
}

} // namespace

void QtUiServices::MessageBox(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, Caption(caption), Local(text), QMessageBox::Ok, mainWindow_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUiServices::AskYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), Local(text), QMessageBox::Yes | QMessageBox::No,
                    mainWindow_);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

bool QtUiServices::PromptForFile(const FilePrompt& prompt, std::string& path) {
    QFileDialog dialog(mainWindow_, Local(prompt.title));
    dialog.setAcceptMode(prompt.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(prompt.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    const QString initial = Local(prompt.initialName);
    const bool pattern = initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'));
    // A pattern as the initial name starts as the filter, as a typed pattern would.
    if (pattern) filters << initial;
    for (const std::string& filter : prompt.filters)
        filters << Local(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!prompt.defaultExtension.empty()) dialog.setDefaultSuffix(Local(prompt.defaultExtension));
    if (!pattern && !initial.isEmpty()) dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    const QByteArray bytes = chosen.first().toLocal8Bit();
    path.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool QtUiServices::PromptValue(const std::string& caption, const std::string& prompt, std::string& value) {
    getvaldlg dialog(nullptr, caption, prompt, value);
    if (dialog.DoModal() != IDOK) return false;
    value = dialog.GetValue();
    return true;
}

int QtUiServices::ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                                 int& selected) {
    ListSelectDialog chooser;
    chooser.title = title;
    chooser.items = items;
    const int result = chooser.DoModal(mainWindow_);
    selected = chooser.selected;
    return result;
}

bool QtUiServices::BrowseForFolder(const std::string& startFolder, std::string& chosen) {
    return ::BrowseForFolder(startFolder, chosen, mainWindow_);
}

void QtUiServices::ShowAboutBox(const std::string& text) {
    CAboutDlg about(text, icon_, nullptr);
    about.exec();
}

void QtUiServices::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiServices::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void QtUiServices::Beep() {
    QApplication::beep();
}
