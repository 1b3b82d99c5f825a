#include "shell/capture_session.h"

#include "editing/capture_report.h"
#include "editing/editor_host.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "shell/frame_sizing.h"
#include "shell/main_frame.h"
#include "shell/update_rules.h"
#include "shell/window_choice.h"

#include <string>
#include <vector>

CaptureSession::CaptureSession(pelmariter& engine, UiServices& ui, EditorHost& host)
    : engine_(engine), ui_(ui), host_(host) {}

CaptureSession::~CaptureSession() {
    if (mainFrame_) mainFrame_->SetUpdatePassObserver({});
}

void CaptureSession::RegisterCommands(CommandMap& commands) {
    commands.On(ID_SCRAPE_WINDOW, [this] { OnScrapeWindow(); });
    commands.On(ID_START, [this] { OnStart(); });
    commands.On(ID_STOP, [this] { OnStop(); });
    commands.On(ID_SELECT_WINDOW, [this] { OnSelectWindow(); });
    commands.On(ID_WINDOW_LIST, [this] { OnWindowList(); });
    AddViewUpdateRules(commands, {ID_STOP, ID_START, ID_SCRAPE_WINDOW}, [this] {
        ViewUiState state;
        state.attached = Target() != 0;
        // Asked of the window system each time: a window that has gone disables Scrape Window.
        platform::WindowSystem* windows = engine_.grabber.Windows();
        state.targetIsWindow = state.attached && windows != nullptr && windows->IsWindow(Target());
        return state;
    });
}

void CaptureSession::SetMainFrame(CMainFrame* frame) {
    if (mainFrame_) mainFrame_->SetUpdatePassObserver({});
    mainFrame_ = frame;
    if (frame == nullptr) return;
    frame->SetUpdatePassObserver([this] { TellTargetGone(); });
}

platform::WindowId CaptureSession::Target() const {
    return engine_.grabber.Target();
}

void CaptureSession::TellTargetGone() {
    platform::WindowSystem* windows = engine_.grabber.Windows();
    if (Target() == 0 || (windows != nullptr && windows->IsWindow(Target()))) return;
    host_.CaptureOutcome(CaptureFailureText(-1, engine_.grabber));
}

platform::WindowId CaptureSession::AttachTarget(platform::WindowId window) {
    // Capturing the editor into itself grows it with every capture until it leaves the screen.
    if (window != 0 && isOwnWindow_ && isOwnWindow_(window)) {
        ui_.MessageBox(kOwnWindowMessage);
        return Target();
    }
    // The grabber keeps the window when it cannot attach: Scrape Window then stays disabled and Stop
    // detaches.
    if (sizing_ != nullptr) sizing_->Rearm();
    engine_.grabber.Attach(window);
    OnScrapeWindow();
    return Target();
}

void CaptureSession::OnScrapeWindow() {
    // A window that has gone fails inside the grabber, which keeps the previous frame to repaint; the
    // message pane says so until a capture succeeds. Detached, nothing was asked to be captured.
    const int captured = engine_.grabber.Capture();
    host_.CaptureOutcome(Target() != 0 ? CaptureFailureText(captured, engine_.grabber) : "");
    host_.TablesChanged(kFrameChanged);
}

void CaptureSession::OnStart() {
    if (Target() != 0) return;
    OnSelectWindow();
}

void CaptureSession::OnStop() {
    AttachTarget(0);
    if (sizing_ != nullptr) sizing_->ToOpeningSize();
}

void CaptureSession::OnSelectWindow() {
    // Without a window system the desktop is empty.
    platform::WindowSystem* windows = engine_.grabber.Windows();
    const std::vector<std::string> entries =
        windows != nullptr ? WindowChoices(*windows, isOwnWindow_) : std::vector<std::string>{};
    // A program that ends while the chooser is open leaves its window's id to the next program's window:
    // its entry must attach nothing of that one.
    std::vector<platform::WindowId> offered;
    for (const std::string& entry : entries)
        offered.push_back(WindowOfChoice(entry));
    if (windows != nullptr) windows->WatchOffered(offered);
    int selected = 0;
    const bool chosen = ui_.ChooseFromList("Select Window", entries, selected) == kChooserOk &&
                        selected >= 0 && selected < static_cast<int>(offered.size());
    if (chosen) AttachTarget(offered[static_cast<std::size_t>(selected)]);
    if (windows != nullptr) windows->WatchOffered({});
}

void CaptureSession::OnWindowList() {
    platform::WindowSystem* windows = engine_.grabber.Windows();
    ui_.MessageBox(windows != nullptr ? VisibleWindowListText(*windows) : std::string(),
                   "VISIBLE WINDOW LIST");
}
