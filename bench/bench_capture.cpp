// Capture of a 1024 x 768 window through the frame grabber, against bare copies of the same screen
// rectangle: XShmGetImage into a reused segment (the baseline) and XGetImage. Needs an X display.
#include <benchmark/benchmark.h>

#include "engine/frame_grabber.h"
#include "platform/x11_window_system.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kLeft = 16;
constexpr int kTop = 16;

// One window with a background pixmap of varied pixels, made once for every benchmark of the run.
struct Scene {
    Display* display = nullptr;
    Window window = 0;

    Scene() {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return;
        const int screen = DefaultScreen(display);
        const int depth = DefaultDepth(display, screen);
        Visual* visual = DefaultVisual(display, screen);
        window =
            XCreateSimpleWindow(display, RootWindow(display, screen), kLeft, kTop, kWidth, kHeight, 0, 0, 0);
        char* data = static_cast<char*>(std::malloc(std::size_t{kWidth} * kHeight * 4));
        XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data, kWidth,
                                     kHeight, 32, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                XPutPixel(image, x, y,
                          static_cast<unsigned long>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 |
                                                     ((x ^ y) & 0xFF)));
        const Pixmap pixmap = XCreatePixmap(display, window, kWidth, kHeight, static_cast<unsigned>(depth));
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XFreeGC(display, gc);
        XDestroyImage(image);
        XSetWindowBackgroundPixmap(display, window, pixmap);
        XFreePixmap(display, pixmap);
        XStoreName(display, window, "bench_capture");
        XMapRaised(display, window);
        XSync(display, False);
    }
    ~Scene() {
        if (display != nullptr) XCloseDisplay(display);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void GrabberCapture(benchmark::State& state, bool sharedMemory) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    platform::X11WindowSystem windows(nullptr, sharedMemory);
    FrameGrabber grabber(windows);
    if (grabber.Attach(static_cast<platform::WindowId>(scene.window)) == 0 || grabber.Width() != kWidth) {
        state.SkipWithError("attach failed");
        return;
    }
    for (auto _ : state) {
        if (grabber.Capture() != 1) state.SkipWithError("capture failed");
        benchmark::DoNotOptimize(grabber.Bits());
    }
    if (windows.LastCopyShared() != sharedMemory) state.SetLabel("shared memory unavailable");
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_GrabberCaptureShm(benchmark::State& state) {
    GrabberCapture(state, true);
}
void BM_GrabberCaptureGetImage(benchmark::State& state) {
    GrabberCapture(state, false);
}

void BM_BareShmGetImage(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    Display* d = scene.display;
    const int screen = DefaultScreen(d);
    XShmSegmentInfo segment{};
    XImage* image =
        XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap,
                        nullptr, &segment, kWidth, kHeight);
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    const bool attached = XShmAttach(d, &segment) == True;
    XSync(d, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        state.SkipWithError("shared memory unavailable");
    } else {
        for (auto _ : state) {
            XShmGetImage(d, RootWindow(d, screen), image, kLeft, kTop, AllPlanes);
            benchmark::DoNotOptimize(image->data);
        }
        XShmDetach(d, &segment);
        XSync(d, False);
    }
    shmdt(segment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_BareGetImage(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    Display* d = scene.display;
    for (auto _ : state) {
        XImage* image =
            XGetImage(d, RootWindow(d, DefaultScreen(d)), kLeft, kTop, kWidth, kHeight, AllPlanes, ZPixmap);
        benchmark::DoNotOptimize(image->data);
        XDestroyImage(image);
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

} // namespace

BENCHMARK(BM_BareShmGetImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberCaptureShm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGetImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberCaptureGetImage)->Unit(benchmark::kMicrosecond);
