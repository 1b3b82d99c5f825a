// What the raw-results and table-state windows share: ReScrape and ReCalc buttons over one read-only,
// fixed-pitch, unwrapped text field that fills the rest of the window, and between them a notice that shows
// only after a failed capture. Both start hidden and are only ever shown and hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>
#include <QSize>

class QLabel;
class QPlainTextEdit;
class ResultDialogLogic;

class ResultDialog : public EditorDialog {
    Q_OBJECT

public:
    QPlainTextEdit* ResultField() const { return result_; }
    QLabel* NoticeField() const { return notice_; }

protected:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); logic must outlive it.
    // clientSize is in dialog units, which follow the dialog's font: a quarter of its average character width
    // across, an eighth of its line height down.
    ResultDialog(ResultDialogLogic& logic, QWidget* mainFrame, const QString& caption, QSize clientSize);

private:
    ResultDialogLogic& logic_;
    QPlainTextEdit* result_ = nullptr;
    QLabel* notice_ = nullptr;
};
