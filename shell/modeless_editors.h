// The modeless editors of the editor, one row each: the command that shows it, the name its failure message
// gives, the factory of its window and its reset. Everything about an editor is asked of its row; the
// windows are created once, on the first tick of the main frame, as hidden top-level windows of the main
// frame, in the order of the rows, and afterwards only shown (by their commands) and hidden (by their own
// controls). A window shows first on its screen's available area, no larger than that allows; afterwards
// it stays where and as large as the user leaves it.
#pragma once

#include "shell/command_ids.h"
#include "shell/command_router.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QDialog;
class QWidget;
class UiServices;

class ModelessEditors : public QObject {
public:
    // The window of an editor, hidden, with the main frame as its parent; null when it cannot be made.
    using Factory = std::function<QDialog*(QWidget* parent)>;
    using Reset = std::function<void()>;

    // One editor. Its show command also names it here.
    struct Row {
        CommandId showCommand;
        const char* displayName; // in "Error creating %s Dialog"
        Factory factory;
        Reset reset; // what the reset-editors command does to it; empty: nothing
    };

    // A row's factory and reset over the editor's logic object, which outlives the registry.
    template <class Dialog, class Logic> static Factory WindowOver(Logic& logic) {
        return [&logic](QWidget* parent) -> QDialog* { return new Dialog(logic, parent); };
    }
    template <class Logic> static Reset ResetOf(Logic& logic) {
        return [&logic] { logic.Reset(); };
    }

    explicit ModelessEditors(UiServices& ui);
    ~ModelessEditors() override;

    // The main frame, the parent of every window; none creates windows without a parent.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Called whenever one of the windows is shown or hidden (the frame's update pass).
    void SetVisibilityChanged(std::function<void()> changed) { visibilityChanged_ = std::move(changed); }

    // Adds the editor after those added before; a second row with the same show command is ignored.
    void Add(Row row);
    bool Has(CommandId show) const;
    // The show commands in the rows' order.
    std::vector<CommandId> ShowCommands() const;
    // Null for a command that shows no editor.
    const char* DisplayName(CommandId show) const;
    // Into the map: each row's show command and its check mark (while the window is visible), the first
    // tick's command that creates the windows and the reset-editors command.
    void RegisterCommands(CommandMap& commands);

    // Creates every window once, in the rows' order; a failure is reported once and never retried. Every
    // later call does nothing.
    void CreateEditorDialogs();
    bool Created() const { return created_; }

    // Shows the window (no move, no raise); nothing before it exists.
    void Show(CommandId show);
    bool IsVisible(CommandId show) const;
    QDialog* Window(CommandId show) const;

    // The reset-editors command: each row's reset, in the rows' order; nothing before the windows have been
    // created.
    void OnRefreshEditors();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        Row row;
        QPointer<QDialog> window;
        bool shownBefore = false;
    };

    const Entry* Find(CommandId show) const;
    bool CreateEditorDialog(Entry& entry);

    UiServices& ui_;
    QPointer<QWidget> parent_;
    std::function<void()> visibilityChanged_;
    std::vector<Entry> entries_;
    bool created_ = false;
};
