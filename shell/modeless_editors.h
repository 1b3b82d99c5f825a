// The nine modeless dialogs of the editor, one row each: the command that shows it, the name its failure
// message gives, the factory of its window and its reset. An editor plugs in by registering its factory;
// the windows are created once, on the first tick of the main frame, as hidden top-level windows of the main
// frame, and afterwards only shown (by their commands) and hidden (by their own controls).
#pragma once

#include "editing/command_ids.h"
#include "editing/editor_dialog.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QDialog;
class QWidget;
class UiServices;

class ModelessEditors : public QObject {
public:
    // The window of an editor, hidden, with the main frame as its parent; null when it cannot be made.
    using Factory = std::function<QDialog*(QWidget* parent)>;
    using Reset = std::function<void()>;

    // The names of the failure message, in the order of the windows' creation.
    static constexpr std::array<const char*, kEditorDialogCount> kDisplayNames = {
        "Data Region",       "Data Font",   "Data Image", "Morvellane", "Bruskavel",
        "Bruskavel Scraper", "Data Symbol", "Data Size",  "Data Point"};

    explicit ModelessEditors(UiServices& ui);
    ~ModelessEditors() override;

    // The main frame, the parent of every window; none creates windows without a parent.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Called whenever one of the windows is shown or hidden (the frame's update pass).
    void SetVisibilityChanged(std::function<void()> changed) { visibilityChanged_ = std::move(changed); }

    void Register(EditorDialog editor, Factory factory, Reset reset = {});
    bool IsRegistered(EditorDialog editor) const;

    // Creates every registered window once, in the table's order; a failure is reported once and never
    // retried. Every later call does nothing.
    void CreateEditorDialogs();
    bool Created() const { return created_; }

    // Shows the window (no move, no raise); nothing before it exists.
    void Show(EditorDialog editor);
    bool IsVisible(EditorDialog editor) const;
    std::array<bool, kEditorDialogCount> Visibility() const;
    QDialog* Window(EditorDialog editor) const;

    // The reset-editors command: the region, image and font editors back to their empty slot, in that
    // order; nothing before the windows have been created.
    void OnRefreshEditors();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        Factory factory;
        Reset reset;
        QPointer<QDialog> window;
    };

    bool CreateEditorDialog(EditorDialog editor);

    UiServices& ui_;
    QPointer<QWidget> parent_;
    std::function<void()> visibilityChanged_;
    std::array<Row, kEditorDialogCount> rows_;
    bool created_ = false;
};
