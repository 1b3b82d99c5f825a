// The main window: menus, toolbar and status bar built from the command table, the one-second timer, the
// resize operations that let the view fit the captured window, and the status pane.
#pragma once

#include "platform/window_system.h"
#include "shell/command_router.h"
#include "shell/message_pane.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Outer size and screen position at opening.
    static constexpr int kOpeningWidth = 500;
    static constexpr int kOpeningHeight = 200;
    static constexpr int kOpeningX = 800;
    static constexpr int kOpeningY = 0;
    static constexpr int kStatusPaneWidth = 200;
    static constexpr int kTimerPeriodMs = 1000;

    // The lock-key indicators are read from the window system, which must outlive the frame.
    CMainFrame(CommandRouter& router, platform::WindowSystem& windows);
    ~CMainFrame() override;

    // Enlarges (negative values shrink) the outer size, keeping the top-left corner; always 1.
    int GrowBy(int dx, int dy);
    // Sets the outer size, keeping the top-left corner.
    void SetFrameSize(int width, int height);
    // Writes the program's status pane.
    void SetStatusText(const std::string& text);
    // Writes the message pane; an empty text shows the idle message "Ready".
    void SetMessageText(const std::string& text);
    // The window title: "<document title> - Pelmarite", with "*" after the document title while the window
    // is marked modified.
    void SetDocumentTitle(const std::string& title);
    // The File menu's recent-file entries, as menu texts, newest first.
    void SetRecentFiles(const std::vector<std::string>& menuTexts);
    // The widget shown between the toolbar and the status bar.
    void SetViewWidget(QWidget* view);

    // Asked before the window closes; false keeps it open.
    void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

    // Sending runs a command at once, posting runs it after the current event has been handled.
    void SendCommand(CommandId id);
    void PostCommand(CommandId id);

    // The update pass: enabled and checked states of every command from the router, then the observer.
    void UpdateCommandStates();
    // Called at the end of every update pass.
    void SetUpdatePassObserver(std::function<void()> observer) { updatePassObserver_ = std::move(observer); }

    // The frame's own commands (toolbar and status bar toggles).
    const CommandMap& Commands() const { return commands_; }
    QAction* ActionFor(CommandId id) const;
    QToolBar* ToolBar() const { return toolBar_; }
    MessagePane* IdlePane() const { return idlePane_; }
    QLabel* StatusPane() const { return statusPane_; }
    QLabel* IndicatorPane(int indicatorId) const;
    QAction* RecentFilePlaceholder() const { return recentPlaceholder_; }
    bool TimerActive() const { return timer_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QMenu* MenuFor(const std::string& path);
    void OnTimer();
    void RefreshIndicators();

    CommandRouter& router_;
    platform::WindowSystem& windows_;
    CommandMap commands_;
    std::map<CommandId, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::vector<QAction*> recentActions_;
    QAction* recentPlaceholder_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    MessagePane* idlePane_ = nullptr;
    QLabel* statusPane_ = nullptr;
    std::map<int, QLabel*> indicators_;
    QTimer timer_;
    std::function<void()> updatePassObserver_;
    std::function<bool()> closeQuery_;
    bool sizedOnce_ = false;
};
