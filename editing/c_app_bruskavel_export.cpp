// The wizard's file buttons: the bot's master table maps exported without their images, and card images cut
// down to a height.
#include "editing/c_app_bruskavel.h"

#include "editing/ui_services.h"
#include "editing/wizard_hash.h"
#include "engine/pelmariter.h"
#include "model/field_scanner.h"
#include "model/table_map.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMasterSuffix = ".master.zv";

bool EndsWithMasterSuffix(const std::string& name) {
    if (name.size() < kMasterSuffix.size()) return false;
    return std::equal(kMasterSuffix.begin(), kMasterSuffix.end(), name.end() - kMasterSuffix.size(),
                      [](char wanted, char c) {
                          return wanted == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
                      });
}

// The names in the folder that the pattern "*.master.zv" matches, in any letter case as the bot's own
// system matched them, sorted so that the order does not depend on the file system. A folder that cannot
// be listed has none.
std::vector<std::string> MasterNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWithMasterSuffix(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Why a match is not opened at all, or "" when it is a file to read.
std::string NotAFileReason(const std::string& name, const fs::path& path) {
    if (name.size() == kMasterSuffix.size())
        return "the name has nothing before " + std::string(kMasterSuffix);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return error.message();
    if (fs::is_directory(status)) return "it is a folder";
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    return {};
}

// Reads a master whole into `contents`; "" when it was read, else why not.
std::string ReadMaster(const std::string& name, const fs::path& path, std::string& contents) {
    std::string reason = NotAFileReason(name, path);
    if (!reason.empty()) return reason;
    if (!platform::ReadWholeFile(path.string(), contents, reason))
        return reason.empty() ? "it cannot be read" : reason;
    // The reader takes the length as a 32-bit number.
    if (contents.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return "the file is too large";
    return {};
}

} // namespace

void CAppBruskavel::OnExportAllMasters() {
    const std::string folder = installFolder_ ? installFolder_() : std::string();
    // Below a blank: in practice, no folder is set.
    if (folder < " ") return;
    const fs::path exports = fs::path(folder) / "scraper" / "";
    const fs::path masters = fs::path(folder) / "scraper" / "master" / "";

    if (!ui_.AskYesNo("WARNING:\nYou are about to load all master files in this folder:\n" +
                      masters.string() + "\nAnd export them to this folder:\n" + exports.string() +
                      "\nAny existing export file will be overwritten.\nAre you sure you want to do this?\n"))
        return;
    if (!scratch_) scratch_ = NewTableMap();

    const std::vector<std::string> names = MasterNames(masters);
    if (names.empty()) return;
    const int bitsPerPixel = bitsPerPixel_ ? bitsPerPixel_() : 32;

    std::vector<std::string> failures;
    {
        WaitCursor wait(ui_);
        TableMap& map = *scratch_;
        std::string contents;
        std::string text;
        for (const std::string& name : names) {
            const fs::path input = masters / name;
            const std::string reason = ReadMaster(name, input, contents);
            if (!reason.empty()) {
                failures.push_back(name + ": " + reason);
                continue;
            }

            map.Clear(0);
            map.SetOmitImages(0);
            if (!contents.empty()) {
                // The reader takes a zero-terminated text and changes it in place.
                contents.push_back('\0');
                // Written without images, the scratch map needs none of their pixels.
                map.LoadText(contents.data(), static_cast<std::int32_t>(contents.size()), ImagePixels::kSkip);
            }
            map.SetOmitImages(1);

            text.clear();
            map.WriteText(text, bitsPerPixel);
            const fs::path output = exports / (name.substr(0, name.size() - kMasterSuffix.size()) + ".zv");
            const std::span<const std::byte> pieces[] = {std::as_bytes(std::span<const char>(text))};
            errno = 0;
            if (!platform::WriteFileAtomically(output, pieces))
                failures.push_back(name + ": " + output.filename().string() + " cannot be written (" +
                                   (errno != 0 ? std::strerror(errno) : "unknown error") + ")");
        }
    }

    if (failures.empty()) return;
    std::string report = std::to_string(failures.size()) + " master files were not exported:\n";
    for (const std::string& failure : failures)
        report += failure + "\n";
    ui_.MessageBox(report);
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
    ui_.MessageBox(std::to_string(count) + " card images modified to height " + std::to_string(height) +
                   "\n");
}
