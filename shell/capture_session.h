// The capture session: which window the editor reads (Select Window, Start, Stop), the captures of it
// (Scrape Window and the one every attach makes) and what a failed one says. The attached window is the
// engine's frame grabber's target; every capture's outcome and its new frame are told to the editor host,
// which has the view drawn again and the failure shown or cleared; the frame sizing fits the main frame to
// the new frame.
#pragma once

#include "platform/window_system.h"
#include "shell/command_router.h"

#include <QPointer>
#include <functional>

class CMainFrame;
class EditorHost;
class FrameSizing;
class UiServices;
class pelmariter;

class CaptureSession {
public:
    CaptureSession(pelmariter& engine, UiServices& ui, EditorHost& host);
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // The handlers and update rules of Scrape Window, Start, Stop, Select Window and Window List.
    void RegisterCommands(CommandMap& commands);
    // The main window; null: none. After each of its update passes the session tells whether the attached
    // window has gone.
    void SetMainFrame(CMainFrame* frame);
    // What fits the main frame: told of every attach, and Stop puts the frame back to its opening size.
    void SetFrameSizing(FrameSizing* sizing) { sizing_ = sizing; }
    // Tells the editor's own windows, which are never offered nor attached; none until this is set.
    void SetOwnWindowTest(std::function<bool(platform::WindowId)> isOwn) { isOwnWindow_ = std::move(isOwn); }

    // Stores the window (0 detaches), attaches the frame grabber to it and captures; returns the window.
    // One of the editor's own windows is refused with a message, and the session stays as it was.
    platform::WindowId AttachTarget(platform::WindowId window);
    // Captures the attached window; the host hears of the new frame and of the outcome.
    void OnScrapeWindow();
    void OnStart();
    void OnStop();
    void OnSelectWindow();
    void OnWindowList();

private:
    platform::WindowId Target() const;
    // Once the attached window has gone, Scrape Window is disabled: the message pane says why, and that the
    // frame shown is the last one.
    void TellTargetGone();

    pelmariter& engine_;
    UiServices& ui_;
    EditorHost& host_;
    QPointer<CMainFrame> mainFrame_;
    FrameSizing* sizing_ = nullptr;
    std::function<bool(platform::WindowId)> isOwnWindow_;
};

// Shown when the person picks one of the editor's own windows.
inline constexpr const char* kOwnWindowMessage =
    "Pelmarite cannot capture its own windows. Choose the window of the card-room client.";
