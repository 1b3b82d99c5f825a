// The font editor's window: a thin modeless dialog over CDataFont. It lays out the controls, moves the two
// texts through WidgetFields and shows the state the logic keeps beyond them (title, group tabs, the glyph
// list with its selection, the enlarged glyph). List entries are edited in place; the edited text goes to
// the logic, which decides what the entry shows. It starts hidden and is only ever shown and hidden.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>
#include <functional>

class CDataFont;
class PixelPicture;
class QListWidget;
class QTabBar;

class CDataFontDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); font must outlive it.
    CDataFontDialog(CDataFont& font, QWidget* mainFrame);

protected:
    void Shown() override;
    void Hidden() override;

private:
    void BuildControls();
    void RefreshState();
    void RefreshList();
    void OnListSelectionChanged();

    CDataFont& font_;
    QListWidget* list_ = nullptr;
    QTabBar* tabs_ = nullptr;
    PixelPicture* picture_ = nullptr;
};
