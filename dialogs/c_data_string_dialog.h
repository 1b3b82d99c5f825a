// The symbol editor's window: a thin modeless dialog over CDataString. It lays out the controls, moves
// values through WidgetFields and shows the title the logic keeps. It starts hidden and is only ever shown
// and hidden, never closed.
#pragma once

#include "dialogs/modeless_dialog.h"
#include "dialogs/widget_fields.h"

#include <QDialog>

class CDataString;

class CDataStringDialog : public ModelessDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); symbols must outlive it.
    CDataStringDialog(CDataString& symbols, QWidget* mainFrame);
    ~CDataStringDialog() override;

    WidgetFields& Fields() { return fields_; }

private:
    void BuildControls();

    CDataString& symbols_;
    WidgetFields fields_;
};
