// The symbol editor's window: a thin modeless dialog over CDataString. It lays out the controls, moves
// values through WidgetFields and shows the title the logic keeps. It starts hidden and is only ever shown
// and hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>

class CDataString;

class CDataStringDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); symbols must outlive it.
    CDataStringDialog(CDataString& symbols, QWidget* mainFrame);

private:
    void BuildControls();

    CDataString& symbols_;
};
