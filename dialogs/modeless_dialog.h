// What every modeless dialog of the editor does alike: a window of the main frame that is never modal, never
// ends the program when closed, carries the main frame's icon, and only hides on Escape and the close box,
// keeping its place and contents.
#pragma once

#include <QDialog>
#include <functional>

class ModelessDialog : public QDialog {
    Q_OBJECT

public:
    explicit ModelessDialog(QWidget* mainFrame);

    // Told whenever the window is shown (true) or hidden (false).
    void SetVisibilityHandler(std::function<void(bool)> handler) { visibilityHandler_ = std::move(handler); }

    // Escape hides the window; nothing is pulled.
    void reject() override;

protected:
    // After the window was shown or hidden.
    virtual void Shown() {}
    virtual void Hidden() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(bool)> visibilityHandler_;
};
