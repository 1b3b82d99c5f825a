// The modal list chooser: a caption and a list of texts; gives back the index of the entry picked.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

struct ListSelectDialog {
    std::string title;
    std::vector<std::string> items; // in display order
    int selected = 0;               // 0 when the dialog starts, then the entry last selected

    // Called with the chooser's window as it closes, while it still shows; what it gives back is called
    // once the chooser is hidden.
    using Closing = std::function<std::function<void()>(WId)>;

    // Runs the chooser modally over `owner` (the main window when none is given):
    // 1 for OK, 2 for Cancel, Escape or the close box.
    int DoModal(QWidget* owner = nullptr, const Closing& closing = {});
};

// The chooser's window; it writes the selection into the record it was given. It opens with the first entry
// selected and the keyboard focus in the list.
class ListSelectWindow : public QDialog {
    Q_OBJECT

public:
    ListSelectWindow(ListSelectDialog& record, QWidget* owner, ListSelectDialog::Closing closing = {});

    QListWidget* List() const { return list_; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnSelectionChanged();

    ListSelectDialog& record_;
    ListSelectDialog::Closing closing_;
    QListWidget* list_ = nullptr;
};

// Where a window of the given outer size goes to be centred on `parent` (outer rectangle, right and bottom
// exclusive): no clamping to the screen, each halving truncated toward zero.
QPoint CentredOn(const QRect& parent, int width, int height);
