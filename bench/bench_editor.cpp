// The editor's heaviest paths with a table map whose every table is full (bench/full_table_map.h): opening
// it (read, parse, apply the pixel mask), Export All Masters of ten such masters, and the view's paint of a
// 1024 x 768 frame with all 255 regions and the zoom pane (a whole new picture, the kept picture after a
// capture that changed every pixel, and after a blink). Each reports `x_baseline`, its time over a memcpy
// of the bytes it must read and write, both timed in the same iteration so the ratio holds on a busy
// machine: the file's bytes for the open, the masters read plus the exports written for the export, the
// canvas for the paint; the file read alone shows the open's floor. The export works on the masters side by
// side, so its figure depends on how many processors the machine has (taskset -c 0,1 shows it on two).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/against_baseline.h"
#include "bench/full_table_map.h"
#include "editing/c_app_bruskavel.h"
#include "editing/editor_host.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "platform/whole_file.h"
#include "shell/pelmarite_doc.h"
#include "shell/view_renderer.h"

namespace fs = std::filesystem;
using bench::RunAgainstBaseline;

namespace {

constexpr int kMasters = 10;

// Answers Yes to the export's question and shows nothing.
// No editors to tell and no status bar to write: the benchmarks measure the work, not its echo.
class NoEditors : public EditorHost {
public:
    void TablesChanged(unsigned) override {}
    void Renamed(TableChange, const std::vector<RenamedName>&) override {}
    void CaptureOutcome(const std::string&) override {}
};

class QuietUi : public UiServices {
public:
    void MessageBox(const std::string& text, const std::string&) override { messages += text; }
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    SaveChangesAnswer AskSaveChanges(const std::string&) override { return SaveChangesAnswer::kDiscard; }
    bool PromptForFile(const FilePrompt&, std::string&) override { return false; }
    bool PromptValue(const std::string&, const std::string&, std::string&) override { return false; }
    int ChooseFromList(const std::string&, const std::vector<std::string>&, int&) override {
        return kChooserCancel;
    }
    bool BrowseForFolder(const std::string&, std::string&) override { return false; }
    void ShowAboutBox(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void Beep() override {}

    std::string messages;
};

const TextStamp kStamp{"2010-05-16 22:12:14", "2010 May 16 22:12:14"};

const std::string& FullText() {
    static const std::string text = [] {
        auto map = NewTableMap();
        bench::FillToCapacity(*map);
        std::string written;
        map->WriteText(written, 32, kStamp);
        return written;
    }();
    return text;
}

// A folder of its own under the temporary folder (tmpfs where there is one, so that the disk's flushes do
// not swamp what the editor does), removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("pelmarite-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Copy(std::vector<char>& to, const std::vector<char>& from, std::size_t bytes) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
}

void BM_OpenFullMap(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "full.zv";
    WriteFile(file, FullText());
    auto engine = std::make_unique<pelmariter>();
    QuietUi ui;
    NoEditors host;
    CPelmariteDoc doc(ui, *engine, host);

    const std::size_t bytes = FullText().size();
    std::vector<char> from(FullText().begin(), FullText().end()), to(bytes);
    bool opened = true;
    RunAgainstBaseline(
        state, [&] { Copy(to, from, bytes); }, [&] { opened = doc.OnOpenDocument(file.string()) && opened; });
    if (!opened || engine->tableMap.images.Count() != 255 || engine->tableMap.fonts[3].CharAt(1023) == 0)
        state.SkipWithError("the full map did not open whole");
    state.counters["file_MB"] = benchmark::Counter(static_cast<double>(bytes) / 1e6);
}
BENCHMARK(BM_OpenFullMap)->UseManualTime()->Unit(benchmark::kMillisecond);

// The open's floor: the file read alone, into a buffer that serves again as the open's does, against the
// same memcpy.
void BM_ReadFullMapFile(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "full.zv";
    WriteFile(file, FullText());
    const std::size_t bytes = FullText().size();
    std::vector<char> from(FullText().begin(), FullText().end()), to(bytes);
    std::string contents, error;
    bool read = true;
    RunAgainstBaseline(
        state, [&] { Copy(to, from, bytes); },
        [&] { read = platform::ReadWholeFile(file.string(), contents, error, kTableMapFileLimit) && read; });
    if (!read || contents != FullText()) state.SkipWithError("the file did not read whole");
}
BENCHMARK(BM_ReadFullMapFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportAllMasters(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path masters = folder.Path() / "scraper" / "master";
    fs::create_directories(masters);
    for (int i = 0; i < kMasters; ++i)
        WriteFile(masters / ("site" + std::to_string(i) + ".master.zv"), FullText());

    auto engine = std::make_unique<pelmariter>();
    QuietUi ui;
    NoEditors host;
    CAppBruskavel wizard(*engine, ui, host);
    wizard.SetInstallFolderSource([&] { return folder.Path().string(); });
    wizard.SetBitsPerPixelSource([] { return 32; });
    // The scratch table maps and the workers are made on first use and kept, as in the editor.
    wizard.OnExportAllMasters();

    // Every master is a file of its own and every export too: the baseline copies as many distinct bytes.
    const std::size_t read = FullText().size();
    const std::size_t written = fs::file_size(folder.Path() / "scraper" / "site0.zv");
    const std::size_t bytes = kMasters * (read + written);
    std::vector<char> from(bytes, 'x'), to(bytes);
    RunAgainstBaseline(
        state, [&] { Copy(to, from, bytes); }, [&] { wizard.OnExportAllMasters(); });
    if (!ui.messages.empty()) state.SkipWithError(ui.messages.c_str());
    state.counters["export_kB"] = benchmark::Counter(static_cast<double>(written) / 1e3);
}
BENCHMARK(BM_ExportAllMasters)->UseManualTime()->Unit(benchmark::kMillisecond);

// A window's frame: felt with cards and texts in other colours, so rows are not all alike.
std::vector<std::uint32_t> TableFrame() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bench::kFullMapWidth) * bench::kFullMapHeight);
    bench::Sequence random;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 7) % 11 == 0 ? random.Next() & 0x00FFFFFFu : 0x00206020u;
    return pixels;
}

// The view of a full table map on a 1024 x 768 frame, with the region editor's region blinking.
struct FullView {
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    RegionSelection selection;
    ViewDrawInput input;
    std::vector<char> from, to; // the canvas's bytes, for the baseline

    FullView() {
        bench::FillToCapacity(engine->tableMap);
        engine->grabber.InjectFrame(bench::kFullMapWidth, bench::kFullMapHeight, TableFrame());
        input.clientWidth = bench::kFullMapWidth;
        input.clientHeight = 2 * bench::kFullMapHeight;
        input.grabber = &engine->grabber;
        input.attached = true;
        input.zoom = {300, 200, 8};
        input.regions = &engine->tableMap.regions;
        input.selection = &selection;
        input.editedName = "p0region000";
        input.editedRect = {320, 210, 360, 230};
        const std::size_t bytes = static_cast<std::size_t>(input.clientWidth) * input.clientHeight * 4;
        from.assign(bytes, 'x');
        to.assign(bytes, 0);
    }
    void Baseline() { Copy(to, from, from.size()); }
};

// A whole new picture, as the first paint after an attach draws it.
void BM_PaintFullView(benchmark::State& state) {
    FullView view;
    RunAgainstBaseline(
        state, [&] { view.Baseline(); },
        [&] {
            ViewDrawResult result = RenderView(view.input);
            view.input.blinkCounter = result.blinkCounter;
            benchmark::DoNotOptimize(result.image.constBits());
        });
}
BENCHMARK(BM_PaintFullView)->UseManualTime()->Unit(benchmark::kMillisecond);

// The kept picture after a capture in which every pixel changed (F6 on a window that redrew itself whole).
void BM_PaintAfterCapture(benchmark::State& state) {
    FullView view;
    ViewCanvas canvas;
    canvas.Draw(view.input);
    std::vector<std::uint32_t> frames[2] = {TableFrame(), TableFrame()};
    for (std::uint32_t& pixel : frames[1])
        pixel ^= 0x00010101u;
    int next = 0;
    RunAgainstBaseline(
        state,
        [&] {
            view.engine->grabber.InjectFrame(bench::kFullMapWidth, bench::kFullMapHeight, frames[next ^= 1]);
        },
        [&] { view.Baseline(); },
        [&] {
            const ViewChange change = canvas.Draw(view.input);
            view.input.blinkCounter = change.blinkCounter;
        });
}
BENCHMARK(BM_PaintAfterCapture)->UseManualTime()->Unit(benchmark::kMillisecond);

// The kept picture when only the blink changed: the edited region's box and its magnified copy.
void BM_PaintBlink(benchmark::State& state) {
    FullView view;
    ViewCanvas canvas;
    canvas.Draw(view.input);
    RunAgainstBaseline(
        state, [&] { view.Baseline(); },
        [&] {
            const ViewChange change = canvas.Draw(view.input);
            view.input.blinkCounter = change.blinkCounter;
            benchmark::DoNotOptimize(change.damage.data());
        });
}
BENCHMARK(BM_PaintBlink)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
