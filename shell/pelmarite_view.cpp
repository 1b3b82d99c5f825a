/*
 * Draws the frame and the zoom pane into a kept canvas image and sends only the damaged parts of
 * it to the screen. Redraw requests are merged into one queued call per turn of the event loop. A
 * paint copies from the kept image, drawing first only when the view's state or the client size
 * has moved on since the last draw. Mouse events are turned into device pixels and passed to mouse
 * editing, which calls back through the MouseEditingHost overrides for point conversion, the band,
 * panning, the status line and repaints.
 */
#include "shell/pelmarite_view.h"

#include "editing/c_data_rect.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/view_renderer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Only Shift and Control reach mouse editing; Alt, Meta and any other modifier are dropped.
std::uint32_t KeyState(Qt::KeyboardModifiers modifiers) {
    std::uint32_t keys = 0;
    if (modifiers & Qt::ShiftModifier) keys |= kShiftKey;
    if (modifiers & Qt::ControlModifier) keys |= kControlKey;
    return keys;
}

} // namespace

// mouse_ gets a reference to selection_, which is declared before mouse_ and so is already
// constructed when it is passed.
CPelmariteView::CPelmariteView(pelmariter& engine, CDataRect& regionEditor, EditorHost& host, QWidget* parent)
    : QWidget(parent), engine_(engine), regionEditor_(regionEditor),
      mouse_(*this, host, regionEditor, engine.tableMap.regions, selection_) {
    // Every paint covers the whole client area from one image; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, moves arrive even with no button pressed, so mouse editing sees every move
    // of the pointer.
    setMouseTracking(true);

    commands_.On(ID_REFRESH, [this] { OnRefresh(); });
    commands_.On(ID_ZOOM_IN, [this] { OnZoomIn(); });
    commands_.On(ID_ZOOM_OUT, [this] { OnZoomOut(); });
    commands_.On(ID_SHOW_REGIONS, [this] { OnShowRegions(); });
    commands_.On(ID_CTRL_F12, [] {});
    // The rule reads zoom_ and showRegions_ each time the three commands' UI state is asked for,
    // so it never holds a stale copy.
    AddViewUpdateRules(commands_, {ID_ZOOM_IN, ID_ZOOM_OUT, ID_SHOW_REGIONS}, [this] {
        ViewUiState state;
        state.zoom = zoom_.zoom;
        state.showRegions = showRegions_ != 0;
        return state;
    });
}

CPelmariteView::~CPelmariteView() = default;

platform::WindowId CPelmariteView::GetTarget() const {
    return engine_.grabber.Target();
}

ViewPoint CPelmariteView::ImageFromZoomPoint(ViewPoint panePoint) const {
    return ::ImageFromZoomPoint(zoom_, panePoint);
}

// The free function's bool becomes 1 or 0. It is told whether a window is attached, which
// GetTarget reports as non-zero.
int CPelmariteView::ConvertZoomPoint(ViewPoint* point) const {
    return ::ConvertZoomPoint(zoom_, GetTarget() != 0, engine_.grabber.Height(), point) ? 1 : 0;
}

ViewPoint CPelmariteView::ClampPoint(std::int32_t x, std::int32_t y) const {
    return ::ClampPoint({x, y}, ClientRect(), engine_.grabber.Height());
}

Rect CPelmariteView::GetZoomSourceRect() const {
    return ::GetZoomSourceRect(zoom_, engine_.grabber.Width(), engine_.grabber.Height(),
                               PaneHeight(ClientRect().bottom));
}

ViewPoint CPelmariteView::RecentreZoom(ViewPoint framePoint) {
    return ::RecentreZoom(&zoom_, framePoint, engine_.grabber.Width(), engine_.grabber.Height(),
                          PaneHeight(ClientRect().bottom));
}

void CPelmariteView::SetStatusText(const std::string& text) {
    statusText_ = text;
    if (mainFrame_) mainFrame_->SetStatusText(text);
}

// The pixel is read only for a point inside the frame, so (-1, 5) or any point below the frame
// reports 0. A slot above 0 is a region: its name is cut to kNameWidth - 1 characters and turned
// from Latin-1 into UTF-8. Otherwise a single space is appended.
std::string CPelmariteView::StatusLine(ViewPoint point) const {
    const FrameGrabber& grabber = engine_.grabber;
    std::uint32_t pixel = 0;
    if (point.x >= 0 && point.x < grabber.Width() && point.y >= 0 && point.y < grabber.Height())
        pixel = grabber.PixelAt(point.x, point.y);
    const RegionTable& regions = engine_.tableMap.regions;
    const int slot = regions.RegionAt(point.x, point.y);
    char head[48];
    std::snprintf(head, sizeof head, "(%3d,%3d) [%08x] ", static_cast<int>(point.x),
                  static_cast<int>(point.y), static_cast<unsigned>(pixel));
    std::string line = head;
    if (slot > 0) {
        const RegionRecord record = regions.Get(slot);
        line += Latin1ToUtf8(FieldText(record.name, kNameWidth - 1));
    } else {
        line += ' ';
    }
    return line;
}

void CPelmariteView::OnRefresh() {
    RequestDraw();
}

// drawWanted_ is set on every call, but only the first call since the last queued run queues one.
// Three calls in one turn therefore draw once. When the view is hidden, drawWanted_ stays true, so
// the next paintEvent draws.
void CPelmariteView::RequestDraw() {
    drawWanted_ = true;
    if (drawQueued_) return;
    drawQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drawQueued_ = false;
            // A hidden view draws when it is shown.
            if (drawWanted_ && isVisible()) DrawNow();
        },
        Qt::QueuedConnection);
}

void CPelmariteView::OnZoomIn() {
    // At kMaxZoom the command returns without changing the zoom or asking for a redraw; OnZoomOut
    // does the same at kMinZoom.
    if (zoom_.zoom >= kMaxZoom) return;
    ++zoom_.zoom;
    OnRefresh();
}

void CPelmariteView::OnZoomOut() {
    if (zoom_.zoom <= kMinZoom) return;
    --zoom_.zoom;
    OnRefresh();
}

void CPelmariteView::OnShowRegions() {
    // Any non-zero value counts as shown, so the toggle always leaves 0 or 1.
    showRegions_ = showRegions_ != 0 ? 0 : 1;
    RequestDraw();
}

// Returns -1 when no window is attached, there is no window system, or the size query fails;
// callers receive it as the height.
std::int32_t CPelmariteView::TargetClientHeight() const {
    std::int32_t width = 0, height = 0;
    platform::WindowSystem* windows = engine_.grabber.Windows();
    if (GetTarget() == 0 || windows == nullptr || !windows->ClientSize(GetTarget(), &width, &height))
        return -1;
    return height;
}

// The pane gets what the client leaves below the frame, at most one frame's height. With a 300-row
// frame, an 800-row client gives 300 and a 200-row client gives 0. The max keeps the clamp's upper
// bound from going below its lower bound when the height is negative.
std::int32_t CPelmariteView::PaneHeight(std::int32_t clientHeight) const {
    const std::int32_t frameHeight = engine_.grabber.Height();
    return std::clamp(clientHeight - frameHeight, 0, std::max(frameHeight, 0));
}

// Logical size times the device pixel ratio, rounded: a 640-wide widget at ratio 1.5 is 960 device
// pixels wide.
Rect CPelmariteView::ClientRect() const {
    const qreal ratio = devicePixelRatioF();
    return Rect{0, 0, static_cast<std::int32_t>(std::lround(width() * ratio)),
                static_cast<std::int32_t>(std::lround(height() * ratio))};
}

Rect CPelmariteView::GetBandRect() const {
    return ::GetBandRect(mouse_.ButtonDown(), mouse_.Current(), TargetClientHeight(), zoom_);
}

// The target's client height is queried only when the drag mode draws a band. After the draw, the
// drawn size is recorded and drawWanted_ cleared, which is how paintEvent tells whether the kept
// picture is current.
ViewChange CPelmariteView::DrawCanvas(std::int32_t clientWidth, std::int32_t clientHeight) {
    ViewDrawInput input;
    input.clientWidth = clientWidth;
    input.clientHeight = clientHeight;
    input.background = palette().color(QPalette::Base).rgb();
    input.grabber = &engine_.grabber;
    input.attached = GetTarget() != 0;
    input.zoom = zoom_;
    input.paneHeight = PaneHeight(clientHeight);
    input.showRegions = showRegions_ != 0;
    input.regions = &engine_.tableMap.regions;
    input.selection = &selection_;
    input.editedName = regionEditor_.Name();
    input.editedRect = regionEditor_.GetRect();
    input.blinkCounter = blinkCount_;
    input.dragMode = mouse_.Mode();
    input.buttonDown = mouse_.ButtonDown();
    input.current = mouse_.Current();
    if (DrawsBand(mouse_.Mode())) input.targetClientHeight = TargetClientHeight();

    ViewChange change = canvas_.Draw(input);
    blinkCount_ = change.blinkCounter;
    if (change.bandStored) band_ = change.band;
    drawWanted_ = false;
    drawnClientWidth_ = clientWidth;
    drawnClientHeight_ = clientHeight;
    return change;
}

QImage CPelmariteView::DrawView(std::int32_t clientWidth, std::int32_t clientHeight) {
    DrawCanvas(clientWidth, clientHeight);
    const QImage& image = canvas_.Image();
    // The canvas can be larger than the client area; only then is the client-sized corner copied,
    // with negative sizes taken as 0.
    if (image.width() == clientWidth && image.height() == clientHeight) return image;
    return image.copy(0, 0, std::max(clientWidth, 0), std::max(clientHeight, 0));
}

std::vector<Rect> CPelmariteView::DrawNow() {
    // The fitting runs before ClientRect is read, so the size drawn is the one left after any
    // resize it causes.
    if (frameFitting_) frameFitting_();
    const Rect client = ClientRect();
    const ViewChange change = DrawCanvas(client.right, client.bottom);
    // Only what changed goes to the screen.
    const qreal ratio = devicePixelRatioF();
    for (const Rect& r : change.damage) {
        const QPoint topLeft(static_cast<int>(std::floor(r.left / ratio)),
                             static_cast<int>(std::floor(r.top / ratio)));
        const QPoint end(static_cast<int>(std::ceil(r.right / ratio)),
                         static_cast<int>(std::ceil(r.bottom / ratio)));
        update(QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())));
    }
    return change.damage;
}

void CPelmariteView::paintEvent(QPaintEvent* event) {
    const Rect client = ClientRect();
    // A paint the window system asks for (a new size, an uncovered part) draws first when the picture lags
    // behind; otherwise it shows the kept picture.
    if (drawWanted_ || client.right != drawnClientWidth_ || client.bottom != drawnClientHeight_) DrawNow();
    const QImage& image = canvas_.Image();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        // Each logical part of the paint region is taken from the same area of the device-pixel
        // image, scaled by the ratio.
        const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio);
        painter.drawImage(QRectF(part), image, source);
    }
}

ViewPoint CPelmariteView::DevicePoint(const QMouseEvent* event) const {
    // Scaled to device pixels and floored, so 10.6 becomes 10 and -0.5 becomes -1, not 0.
    const QPointF position = event->position() * devicePixelRatioF();
    return {static_cast<std::int32_t>(std::floor(position.x())),
            static_cast<std::int32_t>(std::floor(position.y()))};
}

void CPelmariteView::mouseMoveEvent(QMouseEvent* event) {
    mouse_.OnMouseMove(KeyState(event->modifiers()), DevicePoint(event));
}

void CPelmariteView::mousePressEvent(QMouseEvent* event) {
    // Other buttons do nothing.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    // The release handlers get these keys, not the keys held at release, so letting go of Shift
    // before the button still reports Shift.
    keysAtPress_ = KeyState(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        mouse_.OnLButtonDown(keysAtPress_, DevicePoint(event));
    } else {
        mouse_.OnRButtonDown(keysAtPress_, DevicePoint(event));
    }
}

void CPelmariteView::mouseReleaseEvent(QMouseEvent* event) {
    // Releases of other buttons are dropped, as their presses were.
    if (event->button() == Qt::LeftButton) {
        mouse_.OnLButtonUp(keysAtPress_, DevicePoint(event));
    } else if (event->button() == Qt::RightButton) {
        mouse_.OnRButtonUp(keysAtPress_, DevicePoint(event));
    }
}

// QWidget's default handler passes a double click on to mousePressEvent; this empty override stops
// that.
void CPelmariteView::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click starts no drag; its release then finds none to end.
}

bool CPelmariteView::ZoomPaneToFrame(ViewPoint* point) {
    return ConvertZoomPoint(point) != 0;
}

ViewPoint CPelmariteView::ClampDragPoint(ViewPoint point) {
    return ClampPoint(point.x, point.y);
}

Rect CPelmariteView::BandRect(ViewPoint buttonDown, ViewPoint current) {
    return ::GetBandRect(buttonDown, current, TargetClientHeight(), zoom_);
}

void CPelmariteView::PanZoomPane(ViewPoint framePoint) {
    RecentreZoom(framePoint);
}

void CPelmariteView::ShowStatus(ViewPoint point) {
    SetStatusText(StatusLine(point));
}

void CPelmariteView::Repaint() {
    RequestDraw();
}

void CPelmariteView::ShowRegionEditor() {
    // The region editor's show command, which the registry of modeless editors wires in.
    commands_.Run(ID_REGION_EDITOR);
}
