/*
 * Implements UiServices with Qt message boxes and file dialog and the program's own prompt,
 * chooser, folder browser and About box, each run modally. The message boxes, file dialog, chooser
 * and folder browser get the main window as parent where one is set. Every text is converted from
 * UTF-8, and the boxes show it as plain text. ChooseFromList can also wait until the chooser's
 * window is off screen, when a window system is set.
 */
#include "dialogs/qt_ui_services.h"

#include "dialogs/about_dialog.h"
#include "dialogs/browse_for_folder.h"
#include "dialogs/getvaldlg.h"
#include "dialogs/list_select_dialog.h"
#include "dialogs/name_filters.h"
#include "dialogs/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString Caption(const std::string& caption) {
    // An empty caption gives kApplicationTitle, so no box has a blank title.
    return ToQString(caption.empty() ? std::string(kApplicationTitle) : caption);
}

} // namespace

void QtUiServices::MessageBox(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, Caption(caption), ToQString(text), QMessageBox::Ok, mainWindow_);
    // Plain text keeps a '<' in the message from being read as rich-text markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUiServices::AskYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, mainWindow_);
    box.setTextFormat(Qt::PlainText);
    // Every question we ask warns of something that cannot be undone: Enter must not do it.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

SaveChangesAnswer QtUiServices::AskSaveChanges(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, Caption({}), ToQString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, mainWindow_);
    box.setTextFormat(Qt::PlainText);
    // Enter saves and Escape cancels; any result other than Save or Discard, such as closing the
    // box, counts as cancel.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChangesAnswer::kSave;
    case QMessageBox::Discard:
        return SaveChangesAnswer::kDiscard;
    default:
        return SaveChangesAnswer::kCancel;
    }
}

bool QtUiServices::PromptForFile(const FilePrompt& prompt, std::string& path) {
    QFileDialog dialog(mainWindow_, ToQString(prompt.title));
    // Saving accepts a name that does not exist yet, while opening takes only an existing file.
    dialog.setAcceptMode(prompt.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(prompt.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString selectedFilter;
    const QStringList filters = NameFiltersFor(prompt, &selectedFilter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!selectedFilter.isEmpty()) dialog.selectNameFilter(selectedFilter);
    if (!prompt.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(prompt.defaultExtension));
    const QString initial = ToQString(prompt.initialName);
    // An initial name that IsNamePattern accepts is not put in as a file name.
    if (!initial.isEmpty() && !IsNamePattern(initial)) dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    // Guards an accepted dialog that returns no file; on every false return `path` keeps what the
    // caller gave.
    if (chosen.isEmpty()) return false;
    path = FromQString(chosen.first());
    return true;
}

bool QtUiServices::PromptValue(const std::string& caption, const std::string& prompt, std::string& value) {
    getvaldlg dialog(nullptr, caption, prompt, value);
    // `value` is overwritten only when the prompt ends with IDOK; otherwise it keeps the caller's
    // text.
    if (dialog.DoModal() != IDOK) return false;
    value = dialog.GetValue();
    return true;
}

int QtUiServices::ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                                 int& selected) {
    ListSelectDialog chooser;
    chooser.title = title;
    chooser.items = items;
    // For the shown chooser's window id this returns a function that waits until the matching
    // screen window is off screen; with no window system or a zero id it returns null, and then
    // nothing waits.
    const int result = chooser.DoModal(mainWindow_, [this](WId shown) -> std::function<void()> {
        if (windows_ == nullptr || shown == 0) return nullptr;
        // The lookup runs while the chooser is shown; the returned wait keeps only the id found
        // here.
        const platform::WindowId onScreen = windows_->ScreenWindowOf(static_cast<platform::WindowId>(shown));
        return [this, onScreen] { windows_->AwaitOffScreen(onScreen); };
    });
    // `selected` is copied back whatever the result, so a cancelled chooser still writes it.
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
    // Qt stacks override cursors, so each BeginWaitCursor needs exactly one EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiServices::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void QtUiServices::Beep() {
    QApplication::beep();
}
