// The wizard's window: a thin modeless dialog of thirteen buttons over CAppBruskavel, each click one of its
// commands. It starts hidden and is only ever shown and hidden, never closed.
#pragma once

#include <QDialog>

class CAppBruskavel;

class CAppBruskavelDialog : public QDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it) and lends it its icon;
    // wizard must outlive the window.
    CAppBruskavelDialog(CAppBruskavel& wizard, QWidget* mainFrame);

    // Escape hides the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CAppBruskavel& wizard_;
};
