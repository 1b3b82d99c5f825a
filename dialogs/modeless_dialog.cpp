#include "dialogs/modeless_dialog.h"

#include <QCloseEvent>

ModelessDialog::ModelessDialog(QWidget* mainFrame) : QDialog(mainFrame, Qt::Dialog) {
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (mainFrame != nullptr) setWindowIcon(mainFrame->windowIcon());
}

void ModelessDialog::reject() {
    hide();
}

void ModelessDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Shown();
    if (visibilityHandler_) visibilityHandler_(true);
}

void ModelessDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Hidden();
    if (visibilityHandler_) visibilityHandler_(false);
}

void ModelessDialog::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}
