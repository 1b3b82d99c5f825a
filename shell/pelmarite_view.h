// The capture view: the attached window's frame 1:1 in the upper half of the client area and a magnified
// part of it (the zoom pane) in the lower half, with the table map's regions drawn over both. It chooses and
// attaches the window, captures it, zooms, and writes the point, pixel and region under the mouse to the
// status pane. The frame and the table map belong to the engine object.
#pragma once

#include "model/text_helpers.h"
#include "platform/window_system.h"
#include "shell/command_router.h"
#include "shell/drag_mode.h"
#include "shell/mouse_editing.h"
#include "shell/region_selection.h"
#include "shell/update_rules.h"
#include "shell/view_renderer.h"
#include "shell/zoom_geometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDataRect;
class CMainFrame;
class ModelessEditors;
class UiServices;
class pelmariter;

class CPelmariteView : public QWidget, private MouseEditingHost {
    Q_OBJECT

public:
    static constexpr int kInitialZoom = 8;
    // Every this many resizes of the main frame, the first one included, beeps.
    static constexpr std::uint32_t kResizesPerBeep = 1000;

    // The region editor holds the current region, which the view draws blinking.
    CPelmariteView(pelmariter& engine, UiServices& ui, CDataRect& regionEditor, QWidget* parent = nullptr);
    ~CPelmariteView() override;

    // The view's handlers and update rules; the router asks the view first. Handlers of further view
    // commands (the editor dialogs) are added here by whoever owns those dialogs.
    CommandMap& Commands() { return commands_; }
    // The main window that the view resizes to fit the frame and whose status and message panes it writes;
    // null: none. After each of its update passes the view tells there whether the attached window has gone.
    void SetMainFrame(CMainFrame* frame);
    // Tells the editor's own windows, which are never offered nor attached; none until this is set.
    void SetOwnWindowTest(std::function<bool(platform::WindowId)> isOwn);
    // The modeless editors: the view shows the registered ones by their commands, creates their windows on
    // the first tick and resets them on F8. Without them the show commands have no handler. Set once.
    void SetEditors(ModelessEditors* editors);

    platform::WindowId GetTarget() const { return target_; }
    int GetShowRegions() const { return showRegions_; }
    void SetShowRegions(int show) { showRegions_ = show != 0 ? 1 : 0; }
    const ZoomView& Zoom() const { return zoom_; }
    ViewUiState UiState() const;
    RegionSelection& Selection() { return selection_; }

    // Conversions between client points, zoom-pane points and frame pixels.
    ViewPoint ImageFromZoomPoint(ViewPoint panePoint) const;
    int ConvertZoomPoint(ViewPoint* point) const;
    ViewPoint ClampPoint(std::int32_t x, std::int32_t y) const;
    Rect GetZoomSourceRect() const;
    ViewPoint RecentreZoom(ViewPoint framePoint);

    // Stores the window (0 detaches), attaches the frame grabber to it and captures; returns the window.
    // One of the editor's own windows is refused with a message, and the view stays as it was.
    platform::WindowId AttachTarget(platform::WindowId window);
    void SetStatusText(const std::string& text);
    // "(%3d,%3d) [%08x] %s": the point, the frame's pixel there (0 outside the frame) and the name of the
    // smallest region holding it (" " for none).
    std::string StatusLine(ViewPoint point) const;
    const std::string& LastStatusText() const { return statusText_; }

    void OnRefresh() override;
    // Captures the attached window and repaints; a failed capture is told in the main frame's message pane.
    void OnScrapeWindow();
    void OnStart();
    void OnStop();
    void OnSelectWindow();
    void OnWindowList();
    void OnZoomIn();
    void OnZoomOut();
    void OnShowRegions();
    // The first tick's command: the modeless dialogs' windows, once.
    void OnCreateDialogs();
    // The reset-editors command (F8, after an open, after changes to many regions).
    void OnRefreshEditors() override;

    // Asks the main frame to grow by what the client lacks of the frame's width and twice its height; 1 when
    // it asked. Until the client fits, it asks only once per client size and frame size.
    int SyncFrameSize(std::int32_t clientWidth, std::int32_t clientHeight);
    // One picture of the client area (device pixels), as a paint draws it: the edited region's blink
    // advances and the band is stored.
    QImage DrawView(std::int32_t clientWidth, std::int32_t clientHeight);
    // Brings the kept picture up to date now and has the window system show what changed: the refresh
    // command, a capture, a drag. Several requests before the next turn of the event loop draw once.
    void RequestDraw();
    Rect GetBandRect() const;
    // The band the last paint drew.
    Rect StoredBand() const { return band_; }
    std::uint32_t ResizeCount() const { return resizeCount_; }
    // The picture the last paint put on the screen (it may reach beyond the client area).
    const QImage& LastPaint() const { return canvas_.Image(); }

    // Mouse editing: the view's events go to the state machine.
    MouseEditing& Mouse() { return mouse_; }
    void OnMouseMove(std::uint32_t keys, ViewPoint point) { mouse_.OnMouseMove(keys, point); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct SizeRequest {
        std::int32_t clientWidth, clientHeight, frameWidth, frameHeight;
        bool operator==(const SizeRequest&) const = default;
    };

    std::int32_t TargetClientHeight() const;
    // Once the attached window has gone, Scrape Window is disabled: the message pane says why, and that the
    // frame shown is the last one.
    void TellTargetGone();
    // One paint's drawing: the main frame asked to fit the capture first (SyncFrameSize), then the picture
    // brought up to date; returns what changed, in device pixels.
    std::vector<Rect> DrawNow();
    ViewChange DrawCanvas(std::int32_t clientWidth, std::int32_t clientHeight);
    Rect ClientRect() const;
    ViewPoint DevicePoint(const QMouseEvent* event) const;

    // What mouse editing asks of the view.
    bool ZoomPaneToFrame(ViewPoint* point) override;
    ViewPoint ClampDragPoint(ViewPoint point) override;
    Rect BandRect(ViewPoint buttonDown, ViewPoint current) override;
    void PanZoomPane(ViewPoint framePoint) override;
    void ShowStatus(ViewPoint point) override;
    void Repaint() override;
    void ShowRegionEditor() override;

    pelmariter& engine_;
    UiServices& ui_;
    CDataRect& regionEditor_;
    CommandMap commands_;
    QPointer<CMainFrame> mainFrame_;
    ModelessEditors* editors_ = nullptr;
    std::function<bool(platform::WindowId)> isOwnWindow_;

    RegionSelection selection_;
    MouseEditing mouse_;
    // The press's keys, which the release reports too.
    std::uint32_t keysAtPress_ = 0;
    Rect band_{0, 0, 0, 0};
    ZoomView zoom_{0, 0, kInitialZoom};
    int showRegions_ = 1;
    platform::WindowId target_ = 0;

    std::uint32_t resizeCount_ = 0;
    std::uint32_t blinkCount_ = 0;
    std::vector<SizeRequest> sizesAsked_;
    std::string statusText_;
    ViewCanvas canvas_;
    // The picture lags behind the view's state until the next draw.
    bool drawWanted_ = true;
    bool drawQueued_ = false;
    std::int32_t drawnClientWidth_ = -1, drawnClientHeight_ = -1;
};

// Shown when the person picks one of the editor's own windows.
inline constexpr const char* kOwnWindowMessage =
    "Pelmarite cannot capture its own windows. Choose the window of the card-room client.";
