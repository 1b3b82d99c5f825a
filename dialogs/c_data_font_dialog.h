// The font editor's window: a thin modeless dialog over CDataFont. It lays out the controls, moves the two
// texts through WidgetFields and shows the state the logic keeps beyond them (title, group tabs, the glyph
// list with its selection, the enlarged glyph). List entries are edited in place; the edited text goes to
// the logic, which decides what the entry shows. It starts hidden and is only ever shown and hidden.
#pragma once

#include "dialogs/widget_fields.h"

#include <QDialog>
#include <functional>

class CDataFont;
class PixelPicture;
class QListWidget;
class QTabBar;

class CDataFontDialog : public QDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); font must outlive it.
    CDataFontDialog(CDataFont& font, QWidget* mainFrame);
    ~CDataFontDialog() override;

    // Told whenever the window is shown (true) or hidden (false), for the main window's update pass.
    void SetVisibilityHandler(std::function<void(bool)> handler) { visibilityHandler_ = std::move(handler); }

    WidgetFields& Fields() { return fields_; }

    // Escape hides the window; nothing is pulled.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void RefreshState();
    void RefreshList();
    void OnListSelectionChanged();

    CDataFont& font_;
    WidgetFields fields_;
    std::function<void(bool)> visibilityHandler_;
    QListWidget* list_ = nullptr;
    QTabBar* tabs_ = nullptr;
    PixelPicture* picture_ = nullptr;
};
