/*
 * Implements the image commands. Import cuts one fixed rectangle from every bitmap in a chosen
 * folder into the image table; frame save writes the grabber's frame to a bitmap file; count alpha
 * reports the frame's pixels that have alpha. OnImagesImport asks for the rectangle and checks it,
 * then asks for a folder and passes both to ImportBitmapFolder. For each file that ListBitmapFiles
 * yields, ImportBitmapFolder takes a name from ImportedImageName, decodes the file and cuts it
 * with CutImage before adding it to the table. Renames and refusals are gathered per file and
 * shown in one message after the host has been told of the change.
 */
#include "editing/image_tools.h"

#include "editing/bitmap_decoder.h"
#include "editing/editor_host.h"
#include "editing/save_failure.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/frame_grabber.h"
#include "model/field_scanner.h"
#include "model/image_table.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

// The capacity of an image as the editors show it.
constexpr std::int32_t kImportMaxWidth = 128;
constexpr std::int32_t kImportMaxHeight = 64;

bool IsBitmapName(const std::string& name) {
    constexpr std::string_view kSuffix = ".bmp";
    if (name.size() < kSuffix.size()) return false;
    // Compares the last four bytes and folds only ASCII 'A' to 'Z' to lower case, so "photo.BMP"
    // matches, and so does ".bmp" alone.
    return std::equal(
        kSuffix.begin(), kSuffix.end(), name.end() - static_cast<std::ptrdiff_t>(kSuffix.size()),
        [](char wanted, char c) { return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

// A file's name up to its last '.', as the system spells it.
std::string FileStem(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    // rfind gives npos when there is no '.', and substr then keeps the whole name. So "a.b.bmp"
    // gives "a.b", and ".bmp" gives "", which the import refuses as giving no image name.
    return fileName.substr(0, fileName.rfind('.'));
}

// "1 file was <what>:" or "<n> files were <what>:", then the lines.
std::string FileList(const std::vector<std::string>& lines, const char* what) {
    std::string text = Counted(static_cast<int>(lines.size()), "file was ", "files were ") + what + ":\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::vector<std::filesystem::path> ListBitmapFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overload does not throw. A folder that cannot be listed leaves error set, the
    // loop never runs and the result is empty.
    std::filesystem::directory_iterator entry(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        // A failed status check reads as not a directory, so the entry is still judged by its
        // name.
        if (entry->is_directory(ignored)) continue;
        if (IsBitmapName(entry->path().filename().string())) files.push_back(entry->path());
    }
    // Files are sorted by the bytes of the name. The import order, and so which files meet a full
    // table, therefore does not depend on the directory's order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::string ImportedImageName(const std::filesystem::path& file) {
    std::string name = Utf8ToLatin1(FileStem(file));
    // The cast to unsigned char keeps Latin-1 bytes above 0x7F, which are negative as signed char,
    // from being taken as blanks. Only bytes 0x00 to 0x20 become '_'.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; }, '_');
    // At most kNameWidth - 1 bytes are kept, which leaves room for the terminating zero in the
    // record's name field.
    name.resize(std::min<std::size_t>(name.size(), kNameWidth - 1));
    return name;
}

std::string CutImage(const DecodedBitmap& bitmap, const ImportRect& rect, const std::string& name,
                     ImageRecord& image) {
    // The decoded buffer must hold width times height pixels before any row is indexed. The
    // product is formed in size_t.
    if (bitmap.width < 0 || bitmap.height < 0 ||
        bitmap.pixels.size() <
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        return "its pixels could not all be read";
    // Right and bottom are exclusive, so the rectangle with left 2, top 3, right 5, bottom 7 is 3
    // x 4 pixels.
    const std::int64_t width = rect.right - rect.left;
    const std::int64_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return "the rectangle holds no pixels";
    // Each side is checked before the product is taken, so width * height cannot overflow 64 bits
    // even when the sides come from large 32-bit offsets and sizes.
    if (width > kImageMaxPixels || height > kImageMaxPixels || width * height > kImageMaxPixels)
        return "the rectangle holds more pixels than an image (" + std::to_string(kImageMaxPixels) + ")";
    // This is checked after the size, so a rectangle reaching past the bitmap is reported with the
    // bitmap's size and the rectangle as offset and size.
    if (rect.left < 0 || rect.top < 0 || rect.right > bitmap.width || rect.bottom > bitmap.height)
        return "it is " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
               " pixels, too small for the rectangle " + std::to_string(rect.left) + " " +
               std::to_string(rect.top) + " " + std::to_string(width) + " " + std::to_string(height);

    // The whole record is zeroed, so pixels past width * height and name bytes past the name read
    // 0. Every refusal above returns before this line, which leaves the caller's image untouched.
    std::memset(&image, 0, sizeof image);
    SafeStrCopy(image.name, name.c_str(), kNameWidth);
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    std::uint32_t* out = image.pixels;
    for (std::int64_t y = rect.top; y < rect.bottom; ++y) {
        // Rows follow one another in the buffer, so row y starts at y * width.
        const std::uint32_t* row = bitmap.pixels.data() + y * bitmap.width;
        for (std::int64_t x = rect.left; x < rect.right; ++x)
            *out++ = row[x] & 0x00FFFFFFu;
    }
    return {};
}

ImageTools::ImageTools(FrameGrabber& grabber, ImageTable& images, UiServices& ui, EditorHost& host,
                       BitmapDecoder& decoder, EditorRect editorRect)
    : grabber_(grabber), images_(images), ui_(ui), host_(host), decoder_(decoder),
      editorRect_(std::move(editorRect)) {}

int ImageTools::OnImagesImport() {
    constexpr const char* kCaption = "Select Import Region";
    // Without a rectangle source the offered size is 0 x 0. If the person accepts it unchanged,
    // the check below refuses it.
    const Rect editor = editorRect_ ? editorRect_() : Rect{0, 0, 0, 0};
    // The subtraction is done in 64 bits, so a wide rectangle's edges cannot overflow int32.
    std::string answer = "0 0 " + std::to_string(std::int64_t{editor.right} - editor.left) + " " +
                         std::to_string(std::int64_t{editor.bottom} - editor.top);
    if (!ui_.PromptValue(kCaption, "Enter Offset & Size (x y dx dy)", answer)) return 0;

    std::int32_t x = 0, y = 0, dx = 0, dy = 0;
    FieldScanner scan(answer.c_str());
    // Any of the four fields that is not a decimal number ends the command with no message.
    if (!scan.Decimal(x) || !scan.Decimal(y) || !scan.Decimal(dx) || !scan.Decimal(dy)) return 0;
    const std::string size = "A size of " + std::to_string(dx) + " x " + std::to_string(dy);
    // Offered whenever the region editor holds no region: it would make every bitmap an image of nothing.
    if (dx <= 0 || dy <= 0) {
        ui_.MessageBox(size + " holds no pixels: enter a width dx and a height dy of 1 or more", kCaption);
        return 0;
    }
    // Offered for a region larger than an image: every bitmap would be refused.
    if (dx > kImportMaxWidth || dy > kImportMaxHeight) {
        ui_.MessageBox(size + " is larger than an image: enter a width dx of at most " +
                           std::to_string(kImportMaxWidth) + " and a height dy of at most " +
                           std::to_string(kImportMaxHeight),
                       kCaption);
        return 0;
    }
    if (x < 0 || y < 0) {
        ui_.MessageBox("An offset of " + std::to_string(x) + ", " + std::to_string(y) +
                           " lies outside every bitmap: enter an x and a y of 0 or more",
                       kCaption);
        return 0;
    }

    std::error_code error;
    // When the current folder cannot be read, the folder browser starts from an empty path.
    const std::filesystem::path start = std::filesystem::current_path(error);
    std::string folder;
    if (!ui_.BrowseForFolder(error ? std::string() : start.string(), folder)) return 0;
    // The end corner is offset plus size in 64 bits. For example, 10 20 30 40 gives left 10, top
    // 20, right 40, bottom 60.
    return ImportBitmapFolder(folder, {x, y, std::int64_t{x} + dx, std::int64_t{y} + dy});
}

int ImageTools::ImportBitmapFolder(const std::filesystem::path& folder, const ImportRect& rect) {
    int added = 0;
    DecodedBitmap bitmap;
    // One record is allocated for the whole loop and reused. CutImage zeroes and refills it for
    // each file.
    const auto image = std::make_unique<ImageRecord>(); // 32 KB
    std::string refusal;
    std::vector<std::string> refused;
    std::vector<std::string> renamed;
    for (const std::filesystem::path& file : ListBitmapFiles(folder)) {
        const auto notImported = [&](const std::string& reason) {
            refused.push_back(file.filename().string() + ": " + reason);
        };
        // A name in use would be refused anyway; no need to decode its file.
        const std::string name = ImportedImageName(file);
        if (name.empty()) {
            notImported("its name gives no image name");
            continue;
        }
        if (images_.Find(name.c_str()) != 0) {
            notImported("the table map holds an image named " + Latin1ToUtf8(name) + " already");
            continue;
        }
        // The decoder writes its reason into refusal. The same bitmap object is reused for every
        // file.
        if (!decoder_.Decode(file, bitmap, refusal)) {
            notImported(refusal);
            continue;
        }
        if (std::string cut = CutImage(bitmap, rect, name, *image); !cut.empty()) {
            notImported(cut);
            continue;
        }
        // The name is free, so only a full table refuses the image.
        if (images_.Add(*image) == 0) {
            notImported("the image table is full");
            continue;
        }
        ++added;
        // A blank, a control byte, a character outside Latin-1 or a long name gave the image another name
        // than the file's: the person looks for it under that one.
        if (Latin1ToUtf8(name) != FileStem(file))
            renamed.push_back(file.filename().string() + ": the image " + Latin1ToUtf8(name));
    }
    // The host is told once after the loop, and only when at least one image was added.
    if (added > 0) host_.TablesChanged(kImagesChanged);
    std::string text;
    // Renames come before refusals in the one message. Nothing is shown when every file was
    // imported under its own name.
    if (!renamed.empty()) text += FileList(renamed, "imported under another name");
    if (!refused.empty()) text += FileList(refused, "not imported");
    if (!text.empty()) ui_.MessageBox(text);
    return added;
}

bool ImageTools::OnFrameSave() {
    constexpr const char* kNoFrame = "There is no captured frame to save";
    // A null frame buffer means no frame has been captured.
    if (grabber_.Bits() == nullptr) {
        ui_.MessageBox(kNoFrame);
        return false;
    }
    FilePrompt prompt;
    prompt.save = true;
    prompt.title = "Save As";
    prompt.initialName = "*.bmp";
    prompt.defaultExtension = "bmp";
    std::string path;
    if (!ui_.PromptForFile(prompt, path)) return false;
    // Given an extension, a folder's name would become a hidden file in it.
    if (!path.empty() && path.back() == '/') {
        ui_.MessageBox(SaveFailureMessage(path, path, "it names a folder, not a file"));
        return false;
    }
    // The prompt offers bitmap files only, and the image import looks for ".bmp": a bare name gets it.
    if (!std::filesystem::path(path).has_extension()) path += ".bmp";
    std::string error;
    // A result of -1 is reported as no frame. Any other non-zero result is reported as a failed
    // write with the grabber's error text.
    const int result = grabber_.SaveBmp(path, 32, &error);
    if (result == -1) {
        ui_.MessageBox(kNoFrame);
        return false;
    }
    if (result != 0) {
        ui_.MessageBox(SaveFailureMessage(path, path, error));
        return false;
    }
    return true;
}

int ImageTools::OnCountAlpha() {
    const int count = grabber_.CountAlphaPixels();
    ui_.MessageBox("There are " + std::to_string(count) + " pixels with a non-zero alpha byte",
                   "ALPHA COUNT");
    return count;
}
