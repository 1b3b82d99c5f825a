// The wizard's file buttons: the bot's master table maps exported without their images, and card images cut
// down to a height.
#include "editing/c_app_bruskavel.h"

#include "editing/editor_host.h"
#include "editing/master_files.h"
#include "editing/parallel_work.h"
#include "editing/save_failure.h"
#include "editing/table_map_file.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "editing/wizard_hash.h"
#include "engine/pelmariter.h"
#include "model/field_scanner.h"
#include "model/table_map.h"
#include "platform/error_text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A list of masters under its heading, which agrees with their number: "1 master file was not exported:",
// "2 master files were not exported:", then one line each.
std::string ReportSection(const std::vector<std::string>& lines, const std::string& one,
                          const std::string& many) {
    if (lines.empty()) return {};
    std::string text =
        Counted(static_cast<int>(lines.size()), "master file " + one, "master files " + many) + ":\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Why no master can be looked for in `folder` ("does not exist", "is not a folder", "cannot be read (...)"),
// or nothing when they can.
std::string FolderProblem(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found) return "does not exist";
    if (!error && !fs::is_directory(status)) return "is not a folder";
    if (!error) fs::directory_iterator(folder, error);
    return error ? "cannot be read (" + platform::ErrorText(error.value()) + ")" : std::string();
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// At most this many masters are exported at once: each worker keeps a table map and its two texts.
constexpr int kMostExportWorkers = 8;
// And no more than keep the texts of the largest master, read and written by every worker at once, within
// this many bytes: large masters are not read eight at a time.
constexpr std::uintmax_t kExportTextBytes = std::uintmax_t{256} << 20;

int ExportWorkerCount(const fs::path& folder, const std::vector<std::string>& names, int groups) {
    std::uintmax_t largest = 1;
    for (const std::string& name : names) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(folder / name, error); // no size for what is not a file
        if (!error) largest = std::max(largest, std::min<std::uintmax_t>(size, kTableMapFileLimit));
    }
    const auto fitting =
        static_cast<int>(std::min<std::uintmax_t>(kExportTextBytes / (2 * largest), kMostExportWorkers));
    return WorkerCount(groups, std::max(1, fitting));
}

// What the export of one master came to: a line for each of the report's lists, or none.
struct MasterExport {
    std::string failure;
    std::string shortened;
};

// What a worker keeps from master to master: its table map and the storage of the texts read and written.
struct ExportWorker {
    TableMap* map = nullptr;
    std::string contents;
    std::string text;
};

MasterExport ExportMaster(const fs::path& masters, const fs::path& exports, const std::string& name,
                          int bitsPerPixel, ExportWorker& worker) {
    MasterExport result;
    TableMap& map = *worker.map;
    TableMapFileRead read;
    // Written without images, the scratch map needs none of their pixels.
    if (!ReadTableMapFile((masters / name).string(), map, read, worker.contents, ImagePixels::kSkip)) {
        // As File > Open, a file of which no line is a table map's is not made into an empty one.
        result.failure = name + ": " + (read.notATableMap ? "it is not a table map" : read.error);
        return result;
    }
    if (const std::vector<std::string> lost = LossLines(read.losses); !lost.empty())
        result.shortened = name + ": " + Joined(lost);

    const fs::path output = exports / ExportName(name);
    std::string error;
    if (!WriteTableMapFile(output.string(), map, bitsPerPixel, ImagesInFile::kOmit, worker.text, error))
        result.failure = name + ": " + SaveFailureLine(output.filename().string(), output, error);
    return result;
}

} // namespace

void CAppBruskavel::OnExportAllMasters() {
    const std::string folder = installFolder_ ? installFolder_() : std::string();
    // Below a blank: in practice, no folder is set.
    if (folder < " ") {
        ui_.MessageBox("Cannot export the master files: the bot's install folder is not set.");
        return;
    }
    const fs::path exports = fs::path(folder) / "scraper" / "";
    const fs::path masters = fs::path(folder) / "scraper" / "master" / "";
    // Nothing is asked about folders that are not there, nor about no masters at all.
    if (const std::string problem = FolderProblem(folder); !problem.empty()) {
        ui_.MessageBox("Cannot export the master files: the install folder " + folder + " " + problem + ".");
        return;
    }
    if (const std::string problem = FolderProblem(masters); !problem.empty()) {
        ui_.MessageBox("Cannot export the master files: the folder " + masters.string() + " " + problem +
                       ".");
        return;
    }
    const std::vector<std::string> names = MasterNames(masters);
    if (names.empty()) {
        ui_.MessageBox("There is no master file (*.master.zv) in " + masters.string() + ".");
        return;
    }

    if (!ui_.AskYesNo("WARNING:\nYou are about to load all master files in this folder:\n" +
                      masters.string() + "\nAnd export them to this folder:\n" + exports.string() +
                      "\nAny existing export file will be overwritten.\nAre you sure you want to do this?\n"))
        return;

    const int bitsPerPixel = bitsPerPixel_ ? bitsPerPixel_() : 32;

    // The masters are independent of one another: they are read, written and flushed to the disk side by
    // side, and the report lists them in their order whichever finished first.
    const std::vector<std::vector<int>> groups = GroupsByExportName(names);
    std::vector<MasterExport> results(names.size());
    {
        WaitCursor wait(ui_);
        const int workerCount = ExportWorkerCount(masters, names, static_cast<int>(groups.size()));
        while (static_cast<int>(scratch_.size()) < workerCount)
            scratch_.push_back(NewTableMap());
        std::vector<ExportWorker> workers(static_cast<std::size_t>(workerCount));
        for (int i = 0; i < workerCount; ++i)
            workers[static_cast<std::size_t>(i)].map = scratch_[static_cast<std::size_t>(i)].get();
        RunInParallel(static_cast<int>(groups.size()), workerCount, [&](int worker, int group) {
            for (const int master : groups[static_cast<std::size_t>(group)])
                results[static_cast<std::size_t>(master)] =
                    ExportMaster(masters, exports, names[static_cast<std::size_t>(master)], bitsPerPixel,
                                 workers[static_cast<std::size_t>(worker)]);
        });
    }

    std::vector<std::string> failures;
    std::vector<std::string> shortened;
    for (const MasterExport& result : results) {
        if (!result.failure.empty()) failures.push_back(result.failure);
        if (!result.shortened.empty()) shortened.push_back(result.shortened);
    }
    const std::string report = ReportSection(failures, "was not exported", "were not exported") +
                               ReportSection(shortened, "was exported without what its tables could not hold",
                                             "were exported without what their tables could not hold");
    if (!report.empty()) ui_.MessageBox(report);
}

void CAppBruskavel::OnShorterCardImages() {
    std::string answer = "0";
    if (!ui_.PromptValue("Shorter Card Images", "Enter New Height", answer)) return;
    std::int32_t height = 0; // the leading number; none reads as 0, one beyond 32 bits saturates
    FieldScanner(answer.c_str()).Decimal(height);
    if (height <= 0) return;

    ImageTable& images = engine_.tableMap.images;
    const auto image = std::make_unique<ImageRecord>(); // 32 KB
    int count = 0;
    for (int slot = 1; slot < kImageSlots; ++slot) {
        const ImageRecord& stored = images.Slot(slot);
        if (!images.IsUsed(slot) || !IsCardImageName(stored.name) || height >= stored.height) continue;
        // Rows are stored from the top, so a lower height keeps the top rows.
        *image = stored;
        image->height = height;
        images.Set(slot, *image);
        ++count;
    }
    if (count != 0) host_.TablesChanged(kImagesChanged);
    ui_.MessageBox(std::to_string(count) + " card images modified to height " + std::to_string(height) +
                   "\n");
}
