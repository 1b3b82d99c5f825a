// What every modeless dialog of the editor does alike: a window of the main frame that is never modal, never
// ends the program when closed, carries the main frame's icon, is wide enough for its title, and only hides
// on Escape and the close box, keeping its place, size and contents.
#pragma once

#include <QDialog>
#include <QString>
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
    // The longest title the window will carry (a count at its largest), which its first show makes room
    // for; without one, the title it has then.
    void SetLongestTitle(const QString& title) { longestTitle_ = title; }

    // After the window was shown or hidden.
    virtual void Shown() {}
    virtual void Hidden() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(bool)> visibilityHandler_;
    QString longestTitle_;
    bool shownBefore_ = false;
};
