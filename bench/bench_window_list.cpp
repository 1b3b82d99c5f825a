// The window chooser's entries with 300 top-level windows placed as a reparenting window manager places them:
// each a frame with decoration children (in front of the client, a title bar with buttons) and the client,
// which carries WM_STATE and a title. Once with the manager's stacking list on the root, once without it.
// The baseline, timed in the same loop, is one XGetWindowAttributes of each frame: one round trip a window,
// the least that asking about each window on its own costs. Needs an X display without a window manager
// (xvfb-run), since the frames stand in for one.
#include <benchmark/benchmark.h>

#include "bench/against_baseline.h"
#include "platform/x11_window_system.h"
#include "shell/window_choice.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr int kDecorations = 4;
constexpr int kButtons = 3;

struct Scene {
    Display* display = nullptr;
    Window root = 0;
    Atom stacking = 0;
    std::vector<Window> frames;
    std::vector<Window> clients; // bottom to top

    Scene() {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return;
        root = DefaultRootWindow(display);
        stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
        const Atom wmState = XInternAtom(display, "WM_STATE", False);
        for (int i = 0; i < kFrames; ++i) {
            const int x = 10 + i % 40 * 20, y = 10 + i % 30 * 20;
            const Window frame = XCreateSimpleWindow(display, root, x, y, 240, 180, 0, 0, 0);
            const Window client = XCreateSimpleWindow(display, frame, 4, 24, 232, 152, 0, 0, 0);
            const long state[2] = {1, 0}; // NormalState, no icon
            XChangeProperty(display, client, wmState, wmState, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(state), 2);
            XStoreName(display, client, ("Window " + std::to_string(i)).c_str());
            for (int d = 0; d < kDecorations; ++d) {
                const Window decoration = XCreateSimpleWindow(display, frame, 0, d * 6, 240, 4, 0, 0, 0);
                if (d == 0)
                    for (int b = 0; b < kButtons; ++b)
                        XCreateSimpleWindow(display, decoration, 200 + b * 12, 0, 10, 4, 0, 0, 0);
                XMapSubwindows(display, decoration);
            }
            XMapSubwindows(display, frame);
            XMapWindow(display, frame);
            frames.push_back(frame);
            clients.push_back(client);
        }
        XSync(display, False);
    }
    ~Scene() {
        if (display != nullptr) XCloseDisplay(display);
    }

    void SetStackingList(bool present) {
        if (present) {
            XChangeProperty(display, root, stacking, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(clients.data()), kFrames);
        } else {
            XDeleteProperty(display, root, stacking);
        }
        XSync(display, False);
    }

    void AskEachFrame() {
        for (const Window frame : frames) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, frame, &attributes);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void ChooserEntries(benchmark::State& state, bool stackingList) {
    Scene& scene = TheScene();
    if (scene.display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    scene.SetStackingList(stackingList);
    platform::X11WindowSystem windows;
    std::size_t offered = 0;
    bench::RunAgainstBaseline(
        state, [&] { scene.AskEachFrame(); },
        [&] {
            const std::vector<std::string> entries = WindowChoices(windows);
            offered = entries.size();
            benchmark::DoNotOptimize(entries.data());
        });
    if (offered != static_cast<std::size_t>(kChooserWindows)) state.SkipWithError("not every window offered");
}

void BM_ChooserEntriesStackingList(benchmark::State& state) {
    ChooserEntries(state, true);
}
void BM_ChooserEntriesWithoutStackingList(benchmark::State& state) {
    ChooserEntries(state, false);
}

} // namespace

BENCHMARK(BM_ChooserEntriesStackingList)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooserEntriesWithoutStackingList)->UseManualTime()->Unit(benchmark::kMillisecond);
