// The capture view: the attached window's frame 1:1 in the upper part of the client area and a magnified
// part of it (the zoom pane) below, with the table map's regions drawn over both. It draws, zooms, writes the
// point, pixel and region under the mouse to the status pane and hands its mouse events to mouse editing,
// which tells the editor host what a gesture changed; the view itself only repaints. It no longer attaches,
// captures, fits the main frame, tells the editors of changes or resets them: the capture session, the frame
// sizing, the editor host and the registry of modeless editors do, each wiring its commands into the view's
// command map. The frame, the attached window and the table map belong to the engine object.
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
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDataRect;
class EditorHost;
class CMainFrame;
class pelmariter;

class CPelmariteView : public QWidget, private MouseEditingHost {
    Q_OBJECT

public:
    static constexpr int kInitialZoom = 8;

    // The region editor holds the current region, which the view draws blinking.
    CPelmariteView(pelmariter& engine, CDataRect& regionEditor, EditorHost& host, QWidget* parent = nullptr);
    ~CPelmariteView() override;

    // The view's handlers and update rules; the router asks the view first. The capture session, the
    // modeless editors and the command groups add theirs.
    CommandMap& Commands() { return commands_; }
    // The main window whose status pane the view writes; null: none.
    void SetMainFrame(CMainFrame* frame) { mainFrame_ = frame; }
    // Runs at the start of every draw, before the picture is brought up to date: what keeps the main frame
    // fitted to the frame. None until it is set.
    void SetFrameFitting(std::function<void()> fit) { frameFitting_ = std::move(fit); }

    // The attached window: the frame grabber's target (0: none).
    platform::WindowId GetTarget() const;
    int GetShowRegions() const { return showRegions_; }
    void SetShowRegions(int show) { showRegions_ = show != 0 ? 1 : 0; }
    const ZoomView& Zoom() const { return zoom_; }
    RegionSelection& Selection() { return selection_; }

    // Conversions between client points, zoom-pane points and frame pixels.
    ViewPoint ImageFromZoomPoint(ViewPoint panePoint) const;
    int ConvertZoomPoint(ViewPoint* point) const;
    ViewPoint ClampPoint(std::int32_t x, std::int32_t y) const;
    Rect GetZoomSourceRect() const;
    ViewPoint RecentreZoom(ViewPoint framePoint);

    void SetStatusText(const std::string& text);
    // "(%3d,%3d) [%08x] %s": the point, the frame's pixel there (0 outside the frame) and the name of the
    // smallest region holding it (" " for none).
    std::string StatusLine(ViewPoint point) const;
    const std::string& LastStatusText() const { return statusText_; }

    // The refresh command: the view is drawn again (no capture).
    void OnRefresh();
    void OnZoomIn();
    void OnZoomOut();
    void OnShowRegions();

    // One picture of the client area (device pixels), as a paint draws it: the edited region's blink
    // advances and the band is stored.
    QImage DrawView(std::int32_t clientWidth, std::int32_t clientHeight);
    // Brings the kept picture up to date now and has the window system show what changed: the refresh
    // command, a capture, a drag. Several requests before the next turn of the event loop draw once.
    void RequestDraw();
    Rect GetBandRect() const;
    // The band the last paint drew.
    Rect StoredBand() const { return band_; }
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
    std::int32_t TargetClientHeight() const;
    // The rows the zoom pane has below the frame: the frame's height, or what the client leaves.
    std::int32_t PaneHeight(std::int32_t clientHeight) const;
    // One paint's drawing: the main frame asked to fit the capture first, then the picture brought up to
    // date; returns what changed, in device pixels.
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
    CDataRect& regionEditor_;
    CommandMap commands_;
    QPointer<CMainFrame> mainFrame_;
    std::function<void()> frameFitting_;

    RegionSelection selection_;
    MouseEditing mouse_;
    // The press's keys, which the release reports too.
    std::uint32_t keysAtPress_ = 0;
    Rect band_{0, 0, 0, 0};
    ZoomView zoom_{0, 0, kInitialZoom};
    int showRegions_ = 1;

    std::uint32_t blinkCount_ = 0;
    std::string statusText_;
    ViewCanvas canvas_;
    // The picture lags behind the view's state until the next draw.
    bool drawWanted_ = true;
    bool drawQueued_ = false;
    std::int32_t drawnClientWidth_ = -1, drawnClientHeight_ = -1;
};
