#include "dialogs/modeless_dialog.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// The width a window needs for the whole of `title` in its title bar. Window managers draw the title in the
// default font, often bold. Beside it the bar holds the window menu on the left and minimise, maximise and
// close on the right: squares about as wide as the bar is high, which is about one line of that font; two
// more lines cover the gaps between them and the frame's edges.
int TitleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

} // namespace

ModelessDialog::ModelessDialog(QWidget* mainFrame) : QDialog(mainFrame, Qt::Dialog) {
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (mainFrame != nullptr) setWindowIcon(mainFrame->windowIcon());
}

void ModelessDialog::reject() {
    hide();
}

void ModelessDialog::showEvent(QShowEvent* event) {
    if (!shownBefore_ && !event->spontaneous()) {
        shownBefore_ = true;
        // Before the dialog places itself over the main frame, so that it is centred at its final width.
        const int wide = TitleBarWidth(longestTitle_.isEmpty() ? windowTitle() : longestTitle_);
        if (width() < wide) resize(wide, height());
    }
    QDialog::showEvent(event);
    Shown();
    if (visibilityHandler_) visibilityHandler_(true);
}

void ModelessDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        // The place and size the user gave the window through the window manager stay. Qt counts only the
        // program's own moves and resizes, and would centre the dialog over the main frame again and give it
        // its first size when it is shown next.
        setAttribute(Qt::WA_Moved);
        setAttribute(Qt::WA_Resized);
    }
    Hidden();
    if (visibilityHandler_) visibilityHandler_(false);
}

void ModelessDialog::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}
