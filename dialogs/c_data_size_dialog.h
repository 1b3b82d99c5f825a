// The size editor's window: a thin modeless dialog over CDataSize. It lays out the controls, moves values
// through WidgetFields and shows the size list the logic keeps. It starts hidden and is only ever shown and
// hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>

class CDataSize;
class PickList;

class CDataSizeDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); sizes must outlive it.
    CDataSizeDialog(CDataSize& sizes, QWidget* mainFrame);

protected:
    void Shown() override;

private:
    void BuildControls();
    void RefreshList();

    CDataSize& sizes_;
    PickList* list_ = nullptr;
};
