#include "platform/x11_window_system.h"

#include "platform/null_window_system.h"
#include "platform/x11_error_trap.h"
#include "platform/x11_repaint_wait.h"
#include "platform/x11_screen_capture.h"
#include "platform/x11_shared_images.h"
#include "platform/x11_top_levels.h"
#include "platform/x11_window_contents.h"
#include "platform/x11_window_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Longest title read, in bytes; callers keep far less.
constexpr long kTitleLongs = 16384;
// How deep below a window manager's frame the client window is searched for.
constexpr int kClientSearchDepth = 6;
// How long a window of ours is waited for to leave the screen, and how often it is asked about meanwhile.
constexpr auto kOffScreenWait = std::chrono::milliseconds(1000);
constexpr auto kOffScreenPoll = std::chrono::milliseconds(2);

// What a capture of the held window's contents would read, as last found.
struct KnownSource {
    ContentSource where;
    bool known = false;
    std::uint64_t changes = 0; // Watch::changes when it was found
};

} // namespace

struct X11WindowSystem::State {
    Display* display = nullptr;
    Window root = 0;
    Atom wmState = 0;
    Atom stackingList = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
    int keyboardIndicators = -1; // whether the server has XKB: -1 not asked yet, else 0 or 1
    std::unique_ptr<X11SharedImages> shared;
    std::unique_ptr<X11ScreenCapture> capture;
    std::unique_ptr<X11WindowContents> contents;
    std::unique_ptr<X11RepaintWait> repaint;
    KnownSource source;
    bool lastContents = false;             // whether the last capture read a window's own contents
    bool lastShared = false;               // whether the last copy or capture went through shared memory
    std::unique_ptr<X11WindowWatch> watch; // made with the connection

    const Watch& Watched() const { return watch->Watched(); }

    // Reads a property of 8-bit items, up to its first zero byte.
    bool ReadText(Window window, Atom property, Atom wantedType, std::string* out) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, window, property, 0, kTitleLongs, False, wantedType,
                                              &type, &format, &count, &after, &data);
        bool ok = status == Success && type != None && format == 8 && data != nullptr &&
                  (wantedType == AnyPropertyType || type == wantedType);
        if (ok) {
            const char* text = reinterpret_cast<const char*>(data);
            out->assign(text, strnlen(text, count));
        }
        if (data != nullptr) XFree(data);
        return ok;
    }

    void ReleaseContents() {
        if (repaint) repaint->Forget();
        if (contents) contents->Release();
        source.known = false;
    }

    // Redirects the watched window's top level. Where the screen hid part of the client area, the server
    // has filled that part of the new pixmap with what the screen showed: waits for the program's repaint,
    // which ends early when the window goes or leaves the screen.
    bool Redirect(Window topLevel) {
        if (repaint->Prepare(topLevel, Watched().window) && contents->KeptAlready(topLevel))
            repaint->Drop(RepaintWait::kNone); // its pixmap is there already, the program's own
        unsigned long serial = 0;
        if (!contents->Hold(topLevel, &serial)) {
            repaint->Drop(RepaintWait::kWindowGone);
            return false;
        }
        const std::uint64_t remaps = Watched().remaps;
        repaint->Await(serial, [this, remaps] {
            watch->ReadEvents();
            return Watched().remaps == remaps;
        });
        return true;
    }

    // Finds where the watched window's client area lies in its top level's pixmap, holding that top level
    // first; false when its contents cannot be read (the screen is read then).
    bool FindSource() {
        if (!contents || !contents->Available() || !Watched().chainKnown || Watched().chain.empty())
            return false;
        const Window topLevel = Watched().chain.back();
        if (contents->Held() != topLevel && !Redirect(topLevel)) return false;
        source.known = contents->Find(Watched().window, &source.where);
        source.changes = Watched().changes;
        return source.known;
    }

    // The watched window's client area (width x height, as watched) from its own contents. -1 when they
    // cannot be read, else a CopyResult.
    int CaptureContents(std::int32_t width, std::int32_t height, CapturedRows* rows) {
        if (!source.known || source.changes != Watched().changes) {
            const std::uint64_t changes = Watched().changes;
            if (!FindSource()) return -1;
            // The window changed while a redirection waited for its repaint: asked about again first.
            if (Watched().changes != changes) return kCopyStale;
        }
        const ContentSource where = source.where;
        // Past the top level's pixmap while a resize is under way: asked about again, and found anew.
        if (where.x < 0 || where.y < 0 || std::int64_t{where.x} + width > where.pixmapWidth ||
            std::int64_t{where.y} + height > where.pixmapHeight) {
            source.known = false;
            return kCopyStale;
        }
        const std::uint64_t remaps = Watched().remaps;
        const std::uint64_t changes = Watched().changes;
        // Asked before the pixels: what the program draws later may not be in them.
        const bool coverMayShow = repaint->CoverMayShow();
        std::shared_ptr<void> segment;
        XImage* image =
            shared->Grab(where.pixmap, where.visual, where.depth, where.x, where.y, width, height, &segment);
        const bool sharedImage = image != nullptr;
        if (image == nullptr) {
            XErrorTrap trap(display);
            image = XGetImage(display, where.pixmap, where.x, where.y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
        }
        if (image == nullptr) {
            source.known = false;
            return -1;
        }
        // A pixmap has no visual of its own: the server's reply leaves the image without colour masks.
        image->red_mask = where.visual->red_mask;
        image->green_mask = where.visual->green_mask;
        image->blue_mask = where.visual->blue_mask;
        // The events that came in with the pixels tell whether anything changed before they were taken.
        // A move leaves the pixmap as it was; the pixels stand when the client area is still found where
        // they were read from.
        watch->ReadEvents();
        bool stands = Watched().changes == changes;
        if (!stands && Watched().remaps == remaps && watch->WatchGeometry(Watched().window) && FindSource()) {
            const ContentSource& now = source.where;
            stands = Watched().width == width && Watched().height == height && now.x == where.x &&
                     now.y == where.y && now.pixmapWidth == where.pixmapWidth &&
                     now.pixmapHeight == where.pixmapHeight;
        }
        lastShared = sharedImage;
        int result = kCopyStale;
        if (stands) {
            result = coverMayShow ? kCopyCoverMayShow : kCopyDone;
            if (sharedImage && IsPixelWordImage(image)) {
                rows->topRow = reinterpret_cast<std::uint32_t*>(image->data);
                rows->rowStep = image->bytes_per_line / 4;
                rows->padByte = true;
                rows->owner = std::move(segment);
            } else if (!ConvertedRows(image, rows)) {
                result = kCopyFailed;
            }
        }
        if (!sharedImage) XDestroyImage(image);
        return result;
    }

    // The watched window's client area: its own contents where the server keeps them, else the screen at
    // its place, refused when the window moved or changed before the pixels came. A CopyResult.
    int CaptureRows(std::int32_t width, std::int32_t height, CapturedRows* rows) {
        const int fromContents = CaptureContents(width, height, rows);
        if (fromContents >= 0) {
            lastContents = fromContents == kCopyDone || fromContents == kCopyCoverMayShow;
            return fromContents;
        }
        // The screen shows whatever lies over the window too: read only where no contents are kept.
        if (contents && contents->Available()) return kCopyFailed;
        const Window window = Watched().window;
        const std::int32_t x = Watched().x, y = Watched().y;
        const int result = capture->Rows(x, y, width, height, rows, watch->StillThere(x, y, width, height));
        lastShared = capture->LastCopyShared();
        if (result != kCopyFailed) return result;
        if (!watch->WatchGeometry(window)) return kCopyNoWindow;
        const bool same =
            Watched().x == x && Watched().y == y && Watched().width == width && Watched().height == height;
        return same ? kCopyFailed : kCopyStale;
    }
};

X11WindowSystem::X11WindowSystem(const char* displayName, bool useSharedMemory, bool useComposite,
                                 bool useDamage, std::chrono::milliseconds repaintCap)
    : state_(std::make_unique<State>()) {
    state_->display = XOpenDisplay(displayName);
    if (state_->display == nullptr) return;
    Display* d = state_->display;
    state_->root = DefaultRootWindow(d);
    state_->wmState = XInternAtom(d, "WM_STATE", False);
    state_->stackingList = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    state_->netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    state_->utf8String = XInternAtom(d, "UTF8_STRING", False);
    state_->shared = std::make_unique<X11SharedImages>(d, useSharedMemory);
    state_->capture = std::make_unique<X11ScreenCapture>(d, *state_->shared);
    state_->contents = std::make_unique<X11WindowContents>(d, useComposite);
    state_->repaint = std::make_unique<X11RepaintWait>(d, useDamage, repaintCap);
    state_->watch = std::make_unique<X11WindowWatch>(d, state_->root, state_->repaint.get());
}

X11WindowSystem::~X11WindowSystem() {
    state_->watch.reset();
    state_->repaint.reset();
    state_->contents.reset();
    state_->capture.reset();
    state_->shared.reset(); // frames may still hold segments: their memory stays until they let go
    if (state_->display != nullptr) XCloseDisplay(state_->display);
}

bool X11WindowSystem::Connected() const {
    return state_->display != nullptr;
}

bool X11WindowSystem::LastCopyShared() const {
    return state_->lastShared;
}

bool X11WindowSystem::LastCaptureReadContents() const {
    return state_->lastContents;
}

RepaintWait X11WindowSystem::LastRepaintWait() const {
    return state_->repaint ? state_->repaint->LastOutcome() : RepaintWait::kNone;
}

std::vector<WindowId> X11WindowSystem::TopLevelWindows() {
    std::vector<WindowId> list;
    Display* d = state_->display;
    if (d == nullptr) return list;
    for (const Window window :
         TopLevelClients(d, state_->root, state_->wmState, state_->stackingList, kClientSearchDepth))
        list.push_back(static_cast<WindowId>(window));
    return list;
}

bool X11WindowSystem::IsWindow(WindowId window) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    bool exists = false;
    {
        XErrorTrap trap(d);
        XWindowAttributes attributes;
        exists = XGetWindowAttributes(d, window, &attributes) != 0 && !trap.Failed();
    }
    return exists && !state_->watch->Gone(window);
}

std::string X11WindowSystem::Title(WindowId window) {
    std::string title;
    Display* d = state_->display;
    if (d == nullptr || window == 0) return title;
    XErrorTrap trap(d);
    if (!state_->ReadText(window, state_->netWmName, state_->utf8String, &title) || title.empty())
        state_->ReadText(window, XA_WM_NAME, AnyPropertyType, &title);
    if (trap.Failed()) title.clear();
    return title;
}

bool X11WindowSystem::ClientSize(WindowId window, std::int32_t* width, std::int32_t* height) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    // The captured window is answered from what the server has reported; any other is asked about.
    if (window != state_->Watched().window) return state_->watch->QuerySize(window, width, height);
    if (!state_->watch->WatchGeometry(window)) return false;
    *width = state_->Watched().width;
    *height = state_->Watched().height;
    return true;
}

bool X11WindowSystem::ClientOrigin(WindowId window, std::int32_t* x, std::int32_t* y) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    // Asked before each capture: the window asked about becomes the watched one.
    if (!state_->watch->WatchGeometry(window)) return false;
    *x = state_->Watched().x;
    *y = state_->Watched().y;
    return true;
}

int X11WindowSystem::CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    std::uint32_t* topRow, std::ptrdiff_t rowStep) {
    if (state_->display == nullptr) return kCopyNoScreen;
    const Watch& watch = state_->Watched();
    // The watched window's client area: unless it is still where the pixels were taken from, nothing is
    // written and the caller asks again.
    const bool watched =
        watch.geometryKnown && x == watch.x && y == watch.y && width == watch.width && height == watch.height;
    const int result = state_->capture->Copy(x, y, width, height, topRow, rowStep,
                                             watched ? state_->watch->StillThere(x, y, width, height)
                                                     : X11ScreenCapture::PixelsStillWanted{});
    state_->lastShared = state_->capture->LastCopyShared();
    return result;
}

int X11WindowSystem::CaptureClient(WindowId window, std::int32_t width, std::int32_t height,
                                   CapturedRows* rows) {
    State& s = *state_;
    s.lastContents = s.lastShared = false;
    if (s.display == nullptr) return kCopyNoScreen;
    if (window == 0 || s.watch->Gone(window) || !s.watch->WatchGeometry(window)) {
        // A window that has gone takes its redirection along; its pixmap is ours to free.
        s.ReleaseContents();
        return kCopyNoWindow;
    }
    // Nothing of a window that is not viewable shows: the screen at its place is another window's, and the
    // server keeps no contents of it.
    const auto notShown = [&s](Shown shown) {
        if (shown == Shown::kGone) s.ReleaseContents();
        return shown == Shown::kGone ? kCopyNoWindow : kCopyHidden;
    };
    if (const Shown shown = s.watch->WatchedShown(); shown != Shown::kViewable) return notShown(shown);
    if (s.Watched().width != width || s.Watched().height != height) return kCopyStale;
    CapturedRows taken;
    int result = s.CaptureRows(width, height, &taken);
    // What happened to the window before its pixels were taken has been reported before them.
    if (s.watch->Gone(window)) {
        s.ReleaseContents();
        result = kCopyNoWindow;
    } else if (result != kCopyStale) {
        if (const Shown shown = s.watch->WatchedShown(); shown != Shown::kViewable) result = notShown(shown);
    }
    if (result == kCopyDone || result == kCopyCoverMayShow)
        *rows = std::move(taken);
    else
        s.lastContents = false;
    return result;
}

void X11WindowSystem::SetCaptureTarget(WindowId window) {
    State& s = *state_;
    if (s.display == nullptr) return;
    // Nothing of the window before is kept, even where the new one has its id: the server gives the id of a
    // destroyed window to another, which is neither redirected nor watched by us yet.
    s.ReleaseContents();
    s.watch->SetTarget(window);
    if (window == 0 || s.watch->Gone(window)) return;
    // Held from now on, so that the first capture already reads the window's own contents.
    if (s.watch->WatchGeometry(window)) s.FindSource();
}

void X11WindowSystem::WatchOffered(const std::vector<WindowId>& windows) {
    State& s = *state_;
    if (s.display == nullptr) return;
    s.watch->SetOffered(std::vector<Window>(windows.begin(), windows.end()));
}

WindowId X11WindowSystem::ScreenWindowOf(WindowId window) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return 0;
    XErrorTrap trap(d);
    Window top = window;
    for (int depth = 0; depth < kWatchDepth; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(d, top, &rootReturn, &parent, &children, &count) == 0) return 0;
        if (children != nullptr) XFree(children);
        if (parent == 0 || parent == state_->root) break;
        top = parent;
    }
    return static_cast<WindowId>(top);
}

void X11WindowSystem::AwaitOffScreen(WindowId topLevel) {
    Display* d = state_->display;
    if (d == nullptr || topLevel == 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kOffScreenWait;
    for (;;) {
        // Once the server reports it unmapped, it has also repainted what the window covered.
        XErrorTrap trap(d);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(d, topLevel, &attributes) == 0 || attributes.map_state != IsViewable) return;
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(kOffScreenPoll);
    }
}

int X11WindowSystem::ScreenBitsPerPixel() {
    Display* d = state_->display;
    if (d == nullptr) return 32;
    const int depth = DefaultDepth(d, DefaultScreen(d));
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats != nullptr) XFree(formats);
    return bits;
}

bool X11WindowSystem::ScreenSize(std::int32_t* width, std::int32_t* height) {
    Display* d = state_->display;
    if (d == nullptr) return false;
    // Asked, not taken from the connection's setup data, which keeps the size the screen had at connection
    // time when the screen is resized later.
    XErrorTrap trap(d);
    Window rootReturn = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(d, state_->root, &rootReturn, &x, &y, &w, &h, &border, &depth) == 0 || trap.Failed())
        return false;
    *width = static_cast<std::int32_t>(w);
    *height = static_cast<std::int32_t>(h);
    return true;
}

KeyLocks X11WindowSystem::LockKeys() {
    KeyLocks locks;
    Display* d = state_->display;
    if (d == nullptr) return locks;
    XErrorTrap trap(d);
    if (state_->keyboardIndicators < 0) {
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        state_->keyboardIndicators = XkbQueryExtension(d, &opcode, &event, &error, &major, &minor) ? 1 : 0;
    }
    if (state_->keyboardIndicators == 0) return locks;
    // Looked up each time and never created: an indicator name the keymap does not have reads as off,
    // and a keymap loaded later may bring it.
    char* names[3] = {const_cast<char*>("Caps Lock"), const_cast<char*>("Num Lock"),
                      const_cast<char*>("Scroll Lock")};
    Atom atoms[3] = {};
    XInternAtoms(d, names, 3, True, atoms);
    bool* const flags[3] = {&locks.caps, &locks.num, &locks.scroll};
    for (int i = 0; i < 3; ++i) {
        Bool on = False;
        if (atoms[i] != 0 && XkbGetNamedIndicator(d, atoms[i], nullptr, &on, nullptr, nullptr))
            *flags[i] = on != False;
    }
    if (trap.Failed()) locks = KeyLocks{};
    return locks;
}

std::unique_ptr<WindowSystem> OpenWindowSystem() {
    auto x11 = std::make_unique<X11WindowSystem>();
    if (x11->Connected()) return x11;
    return std::make_unique<NullWindowSystem>();
}

} // namespace platform
