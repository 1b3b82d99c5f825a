#include "shell/main_frame.h"

#include "dialogs/qt_text.h"
#include "shell/command_table.h"
#include "shell/message_pane.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// The compiled-in icons live in a static library; this registers them.
static void InitPelmariteResources() {
    Q_INIT_RESOURCE(pelmarite);
}

namespace {

// A "[*]" in a window title would be read as the modified marker; doubled it shows as written.
QString LiteralTitle(const QString& title) {
    QString escaped = title;
    escaped.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return escaped;
}

} // namespace

CMainFrame::CMainFrame(CommandRouter& router, platform::WindowSystem& windows)
    : router_(router), windows_(windows) {
    InitPelmariteResources();
    setAttribute(Qt::WA_DeleteOnClose, false);
    move(kOpeningX, kOpeningY);
    resize(kOpeningWidth, kOpeningHeight);
    setCentralWidget(new QWidget(this));

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    commands_.On(ID_VIEW_TOOLBAR, [this] { toolBar_->setVisible(toolBar_->isHidden()); });
    commands_.OnUpdate(ID_VIEW_TOOLBAR, [this](CommandUiState& ui) { ui.SetCheck(!toolBar_->isHidden()); });
    commands_.On(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    commands_.OnUpdate(ID_VIEW_STATUS_BAR,
                       [this](CommandUiState& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    router_.SetTarget(CommandRouter::kFrame, &commands_);

    timer_.setInterval(kTimerPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    timer_.start();
    qApp->installEventFilter(this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    router_.SetTarget(CommandRouter::kFrame, nullptr);
}

void CMainFrame::CreateActions() {
    for (const CommandRow& row : CommandTable()) {
        if (row.id == ID_SEPARATOR) continue;
        auto* action = new QAction(ToQString(row.text), this);
        QList<QKeySequence> keys;
        for (const std::string& key : ShortcutsOf(row)) {
            keys << QKeySequence::fromString(ToQString(key), QKeySequence::PortableText);
        }
        action->setShortcuts(keys);
        // The file keys and F6 act from the editors' windows too, as in one application.
        action->setShortcutContext(ActsFromEveryWindow(row.id) ? Qt::ApplicationShortcut
                                                               : Qt::WindowShortcut);
        action->setStatusTip(ToQString(StatusTipOf(row)));
        const std::string tip = ToolTipOf(row);
        if (!tip.empty()) action->setToolTip(ToQString(tip));
        if (row.icon != nullptr) action->setIcon(QIcon(QString::fromUtf8(row.icon)));
        action->setIconVisibleInMenu(false); // the images belong to the toolbar
        action->setCheckable(row.checkable);
        action->setData(static_cast<int>(row.id));
        const CommandId id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        // Shortcuts work while the frame is active, whether or not the command shows anywhere.
        addAction(action);
        actions_[id] = action;
    }
    for (int i = 1; i < kRecentFileCount; ++i) {
        const auto id = static_cast<CommandId>(ID_FILE_MRU_FILE1 + i);
        auto* action = new QAction(this);
        action->setStatusTip(QStringLiteral("Open this document"));
        action->setData(static_cast<int>(id));
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        actions_[id] = action;
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = actions_[static_cast<CommandId>(ID_FILE_MRU_FILE1 + i)];
        action->setVisible(false);
        recentActions_.push_back(action);
    }
    recentPlaceholder_ = new QAction(QStringLiteral("Recent File"), this);
    recentPlaceholder_->setEnabled(false);
}

QMenu* CMainFrame::MenuFor(const std::string& path) {
    auto found = menus_.find(path);
    if (found != menus_.end()) return found->second;
    QMenu* menu = nullptr;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        menu = menuBar()->addMenu(ToQString(path));
    } else {
        menu = MenuFor(path.substr(0, slash))->addMenu(ToQString(path.substr(slash + 1)));
    }
    // Menus show the states as they are at the moment they open.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    menus_[path] = menu;
    return menu;
}

void CMainFrame::CreateMenus() {
    for (const CommandRow& row : CommandTable()) {
        if (row.menuPath == nullptr || row.menuPath[0] == '\0') continue;
        QMenu* menu = MenuFor(row.menuPath);
        if (row.id == ID_SEPARATOR) {
            menu->addSeparator();
        } else if (row.id == ID_FILE_MRU_FILE1) {
            menu->addAction(recentPlaceholder_);
            for (QAction* action : recentActions_)
                menu->addAction(action);
        } else {
            menu->addAction(actions_.at(row.id));
        }
    }
}

void CMainFrame::CreateToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("Toolbar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setMovable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (int position = 1; position <= kToolbarPositions; ++position) {
        QAction* button = nullptr;
        for (const CommandRow& row : CommandTable()) {
            if (row.toolbarPosition == position) button = actions_.at(row.id);
        }
        if (button != nullptr) {
            toolBar_->addAction(button);
        } else {
            toolBar_->addSeparator();
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    idlePane_ = new MessagePane(bar);
    idlePane_->setMinimumWidth(50);
    SetMessageText({});
    bar->addWidget(idlePane_, 1);

    statusPane_ = new QLabel(bar);
    statusPane_->setTextFormat(Qt::PlainText);
    statusPane_->setFixedWidth(kStatusPaneWidth);
    statusPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(statusPane_);

    const std::pair<int, const char*> indicators[] = {
        {ID_INDICATOR_CAPS, "CAP"}, {ID_INDICATOR_NUM, "NUM"}, {ID_INDICATOR_SCRL, "SCRL"}};
    for (const auto& [id, text] : indicators) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        pane->setProperty("indicatorText", QString::fromUtf8(text));
        bar->addPermanentWidget(pane);
        indicators_[id] = pane;
    }
    // Where the frame is narrower than the panes, the message (the one notice of a failed capture) lies over
    // the panes that do not fit rather than under them.
    idlePane_->setAutoFillBackground(true);
    idlePane_->raise();
    RefreshIndicators();
}

QLabel* CMainFrame::IndicatorPane(int indicatorId) const {
    if (indicatorId == ID_INDICATOR_EXT) return statusPane_;
    auto found = indicators_.find(indicatorId);
    return found != indicators_.end() ? found->second : nullptr;
}

QAction* CMainFrame::ActionFor(CommandId id) const {
    auto found = actions_.find(id);
    return found != actions_.end() ? found->second : nullptr;
}

void CMainFrame::RefreshIndicators() {
    const platform::KeyLocks locks = windows_.LockKeys();
    const std::pair<int, bool> states[] = {
        {ID_INDICATOR_CAPS, locks.caps}, {ID_INDICATOR_NUM, locks.num}, {ID_INDICATOR_SCRL, locks.scroll}};
    for (const auto& [id, on] : states) {
        QLabel* pane = indicators_.at(id);
        pane->setText(on ? pane->property("indicatorText").toString() : QString());
    }
}

int CMainFrame::GrowBy(int dx, int dy) {
    const QRect outer = frameGeometry();
    SetFrameSize(outer.width() + dx, outer.height() + dy);
    return 1;
}

void CMainFrame::SetFrameSize(int width, int height) {
    const QPoint corner = frameGeometry().topLeft();
    const QSize margins = frameGeometry().size() - geometry().size();
    resize(std::max(0, width - margins.width()), std::max(0, height - margins.height()));
    move(corner);
}

void CMainFrame::SetStatusText(const std::string& text) {
    statusPane_->setText(ToQString(text));
}

void CMainFrame::SetMessageText(const std::string& text) {
    const QString message = text.empty() ? QStringLiteral("Ready") : ToQString(text);
    // The same message again (a gone window is told on every tick) is no news: the tip the user is reading
    // stays.
    if (message == idlePane_->text()) return;
    // A command's tip left showing (its button moved away from under the pointer, say) hides the pane: the
    // new message takes its place, as it takes the tip's place when the pointer leaves.
    statusBar()->clearMessage();
    idlePane_->SetMessage(message);
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
    setWindowTitle(LiteralTitle(ToQString(title)) + QStringLiteral("[*] - Pelmarite"));
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& menuTexts) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = recentActions_[static_cast<std::size_t>(i)];
        const bool used = i < static_cast<int>(menuTexts.size());
        if (used) {
            const std::string& text = menuTexts[static_cast<std::size_t>(i)];
            action->setText(ToQString(text));
        }
        action->setVisible(used);
    }
    recentPlaceholder_->setVisible(menuTexts.empty());
}

void CMainFrame::SetViewWidget(QWidget* view) {
    setCentralWidget(view);
}

void CMainFrame::SendCommand(CommandId id) {
    router_.Execute(id);
    UpdateCommandStates();
}

void CMainFrame::PostCommand(CommandId id) {
    QMetaObject::invokeMethod(
        this, [this, id] { SendCommand(id); }, Qt::QueuedConnection);
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : actions_) {
        const CommandState state = router_.Query(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
    if (updatePassObserver_) updatePassObserver_();
}

void CMainFrame::OnTimer() {
    // The tick asks for the modeless dialogs (their handler creates them once). Running that command also
    // runs the update pass, so the tick drives the command states too, and with them the check whether the
    // attached window has gone; the lock-key panes follow it as well. No capture here.
    PostCommand(ID_CREATE_DIALOGS);
    RefreshIndicators();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    timer_.stop();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!sizedOnce_) {
        // The opening size is the outer size; the window manager's frame is known only once shown.
        sizedOnce_ = true;
        SetFrameSize(kOpeningWidth, kOpeningHeight);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) {
            QMetaObject::invokeMethod(
                this, [this] { RefreshIndicators(); }, Qt::QueuedConnection);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
