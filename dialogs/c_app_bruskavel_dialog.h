// The wizard's window: a thin modeless dialog of thirteen buttons over CAppBruskavel, each click one of its
// commands. It starts hidden and is only ever shown and hidden, never closed.
#pragma once

#include "dialogs/modeless_dialog.h"
#include "dialogs/widget_fields.h"

#include <QDialog>

class CAppBruskavel;

class CAppBruskavelDialog : public ModelessDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it) and lends it its icon;
    // wizard must outlive the window.
    CAppBruskavelDialog(CAppBruskavel& wizard, QWidget* mainFrame);

private:
    CAppBruskavel& wizard_;
    // The buttons by control id; the wizard has no fields to exchange.
    WidgetFields buttons_;
};
