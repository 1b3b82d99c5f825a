// Capture of a 1024 x 768 window through the frame grabber, each way it can read the window (its own
// contents or the screen, through shared memory or XGetImage), against a bare XShmGetImage of the same
// screen rectangle into a reused segment, timed in the same loop: x_baseline is the ratio. The bare copies
// also run on their own. Needs an X display.
#include <benchmark/benchmark.h>

#include "bench/against_baseline.h"
#include "engine/frame_grabber.h"
#include "platform/x11_window_system.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace {

// The window's size and where it is asked to sit on the root window. BareShm reads the root window
// at this same offset and size, so its copy covers the rectangle asked for the window.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kLeft = 16;
constexpr int kTop = 16;

// One window with a background pixmap of varied pixels, made once for every benchmark of the run.
struct Scene {
    // Stays null when no X display opens; every benchmark checks it and skips with "no X display".
    Display* display = nullptr;
    Window window = 0;

    Scene() {
        display = XOpenDisplay(nullptr);
        // Without a display nothing is made, and window stays 0.
        if (display == nullptr) return;
        const int screen = DefaultScreen(display);
        const int depth = DefaultDepth(display, screen);
        Visual* visual = DefaultVisual(display, screen);
        window =
            XCreateSimpleWindow(display, RootWindow(display, screen), kLeft, kTop, kWidth, kHeight, 0, 0, 0);
        // Four bytes per pixel for a ZPixmap image padded to 32 bits. XDestroyImage below frees
        // this buffer along with the image.
        char* data = static_cast<char*>(std::malloc(std::size_t{kWidth} * kHeight * 4));
        XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data, kWidth,
                                     kHeight, 32, 0);
        // Each pixel mixes x, y and x ^ y into its three low bytes, so neighbouring rows and
        // columns are not alike. At (1, 1) the value is 7 << 16 | 3 << 8 | 0, which is 0x070300.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                XPutPixel(image, x, y,
                          static_cast<unsigned long>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 |
                                                     ((x ^ y) & 0xFF)));
        // As the window's background, the pattern is painted by the server itself whenever the
        // window is exposed, so the benchmark needs no event handling to keep the window drawn.
        const Pixmap pixmap = XCreatePixmap(display, window, kWidth, kHeight, static_cast<unsigned>(depth));
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XFreeGC(display, gc);
        XDestroyImage(image);
        XSetWindowBackgroundPixmap(display, window, pixmap);
        // The window keeps its background once it is set, so the pixmap can be freed at once.
        XFreePixmap(display, pixmap);
        XStoreName(display, window, "bench_capture");
        XMapRaised(display, window);
        // Waits until the server has handled the map and every request above, before any benchmark
        // reads the window.
        XSync(display, False);
    }
    ~Scene() {
        // Closing the connection also lets the server drop the window made through it.
        if (display != nullptr) XCloseDisplay(display);
    }
};

Scene& TheScene() {
    // Built on the first benchmark's call and shared by the rest. A failed open is not retried.
    static Scene scene;
    return scene;
}

// A bare XShmGetImage of the window's screen rectangle into a segment of its own.
class BareShm {
public:
    // The segment is sized from the bytes_per_line that XShmCreateImage chose, and image_->data
    // and the segment share one attachment.
    explicit BareShm(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        image_ = XShmCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                 &segment_, kWidth, kHeight);
        segment_.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * kHeight, IPC_CREAT | 0600);
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        attached_ = XShmAttach(display, &segment_) == True;
        // XSync makes the server attach before the segment is marked for removal. Once marked, the
        // system frees the segment when its last attachment goes, even if the process dies.
        XSync(display, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    ~BareShm() {
        // The server detaches, and XSync waits for that, before this process lets go of the
        // memory.
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        shmdt(segment_.shmaddr);
        // Cleared so that XDestroyImage does not free memory that belongs to a shared segment.
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    BareShm(const BareShm&) = delete;
    BareShm& operator=(const BareShm&) = delete;

    // False when the server refused the attach; callers skip then.
    bool Attached() const { return attached_; }
    void Copy() {
        // Reads the kWidth x kHeight image from the root window at (kLeft, kTop) into the same
        // segment every time, so nothing is allocated in the loop.
        XShmGetImage(display_, DefaultRootWindow(display_), image_, kLeft, kTop, AllPlanes);
        benchmark::DoNotOptimize(image_->data);
    }

private:
    Display* display_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
};

// contents and sharedMemory choose how the window system reads the window; both are passed
// straight to X11WindowSystem.
void GrabberCapture(benchmark::State& state, bool contents, bool sharedMemory) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    // The bare shared-memory copy is the baseline for all four variants, so even the XGetImage
    // variants skip when shared memory cannot attach.
    BareShm bare(scene.display);
    if (!bare.Attached()) {
        state.SkipWithError("shared memory unavailable");
        return;
    }
    platform::X11WindowSystem windows(nullptr, sharedMemory, contents);
    FrameGrabber grabber(windows);
    // A failed attach returns 0. A width other than kWidth would make the ratio to the bare copy
    // compare unequal areas.
    if (grabber.Attach(static_cast<platform::WindowId>(scene.window)) == 0 || grabber.Width() != kWidth) {
        state.SkipWithError("attach failed");
        return;
    }
    bench::RunAgainstBaseline(
        state, [&] { bare.Copy(); },
        [&] {
            // Capture must return 1 in every iteration; any other value marks the run as an error.
            if (grabber.Capture() != 1) state.SkipWithError("capture failed");
            benchmark::DoNotOptimize(grabber.Row(0));
        });
    // The window system may fall back to another path; the label then shows that the figure is not
    // for the path asked. When both differ, the second label replaces the first.
    if (windows.LastCopyShared() != sharedMemory) state.SetLabel("shared memory unavailable");
    if (windows.LastCaptureReadContents() != contents) state.SetLabel("window contents unavailable");
    // Counted as four bytes for each of the window's pixels per iteration.
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

// The four benchmarks below are the combinations of the two flags: reading the contents or the
// screen, through shared memory or through XGetImage.
void BM_GrabberContentsShm(benchmark::State& state) {
    GrabberCapture(state, true, true);
}
void BM_GrabberScreenShm(benchmark::State& state) {
    GrabberCapture(state, false, true);
}
void BM_GrabberContentsGetImage(benchmark::State& state) {
    GrabberCapture(state, true, false);
}
void BM_GrabberScreenGetImage(benchmark::State& state) {
    GrabberCapture(state, false, false);
}

// The baseline alone, timed by the library's own clock.
void BM_BareShmGetImage(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    BareShm bare(scene.display);
    if (!bare.Attached()) {
        state.SkipWithError("shared memory unavailable");
        return;
    }
    for (auto _ : state)
        bare.Copy();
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
        // XGetImage makes a new image every time, so each iteration also pays for its allocation
        // and for the XDestroyImage.
        XImage* image =
            XGetImage(d, RootWindow(d, DefaultScreen(d)), kLeft, kTop, kWidth, kHeight, AllPlanes, ZPixmap);
        benchmark::DoNotOptimize(image->data);
        XDestroyImage(image);
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

} // namespace

// The grabber variants use manual time, since RunAgainstBaseline reports only the work's time
// through SetIterationTime. Each bare copy is registered ahead of the grabber pair that uses the
// same transport.
BENCHMARK(BM_BareShmGetImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberContentsShm)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberScreenShm)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGetImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberContentsGetImage)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabberScreenGetImage)->UseManualTime()->Unit(benchmark::kMicrosecond);
