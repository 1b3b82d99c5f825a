#include "shell/pelmarite_doc.h"

#include "editing/editor_host.h"
#include "editing/ocrdb_report.h"
#include "editing/save_failure.h"
#include "editing/table_map_file.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "model/ocrdb_import.h"
#include "model/table_map.h"
#include "platform/whole_file.h"
#include "shell/absolute_path.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNewDocumentTitle = "NewScrape";
constexpr std::uint32_t kPixelMaskOff = 0xFFFFFFFFu;
// Every table at once, more than an editor can follow.
constexpr unsigned kWholeTableMap = kAnyTableChanged | kManyRecordsChanged | kTableMapReplaced;

// The lines, each ending with a line break.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

FilePrompt TableMapFilePrompt(bool save, const std::string& title, const std::string& initialName) {
    FilePrompt prompt;
    prompt.save = save;
    prompt.title = title;
    prompt.initialName = initialName;
    if (save) prompt.defaultExtension = "zv";
    prompt.filters = {"PelmariteFile (*.zv)", "All Files (*.*)"};
    return prompt;
}

CPelmariteDoc::CPelmariteDoc(UiServices& ui, pelmariter& engine, EditorHost& host)
    : ui_(ui), engine_(engine), host_(host), title_(kNewDocumentTitle) {
    commands_.On(ID_FILE_SAVE, [this] { OnFileSave(); });
    commands_.On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    commands_.On(ID_FILE_EXPORT, [this] { OnFileExport(); });
    commands_.On(ID_IMPORT_OCRDB, [this] { OnImportOcrdb(); });
    seen_.Take(Map());
}

CPelmariteDoc::~CPelmariteDoc() = default;

TableMap& CPelmariteDoc::Map() {
    return engine_.tableMap;
}

bool CPelmariteDoc::OnNewDocument() {
    Map().Clear(0);
    lossyFile_.clear();
    lossLines_.clear();
    host_.TablesChanged(kWholeTableMap);
    MarkUnmodified();
    path_.clear();
    title_ = kNewDocumentTitle;
    if (pathChanged_) pathChanged_(path_);
    return true;
}

bool CPelmariteDoc::OnOpenDocument(const std::string& path) {
    const std::string file = AbsolutePath(path);
    TableMapFileRead read;
    if (!ReadTableMapFile(file, Map(), read, buffer_)) {
        ui_.MessageBox(read.notATableMap ? file + " is not a table map"
                                         : "Cannot open " + file + ":\n" + read.error);
        return false;
    }
    // A file without a "pixelmask" symbol must not inherit the previous file's mask.
    engine_.SetPixelMask(kPixelMaskOff);
    engine_.ApplyPixelMaskSymbol();
    const int maskedImages = Map().images.AndAllPixels(engine_.GetPixelMask());
    // What did not fit, and what the mask changed, is told now, and a save over this file asks before it
    // writes the rest away.
    OpenReport report = OpenLossReport(file, read.losses, maskedImages, engine_.GetPixelMask());
    lossLines_ = std::move(report.lines);
    lossyFile_ = lossLines_.empty() ? std::string() : file;
    host_.TablesChanged(kWholeTableMap);
    MarkUnmodified();
    if (!lossyFile_.empty()) ui_.MessageBox(report.message);
    return true;
}

bool CPelmariteDoc::OnSaveDocument(const std::string& path) {
    return SaveText(path, ImagesInFile::kWrite);
}

bool CPelmariteDoc::SaveText(const std::string& path, ImagesInFile images) {
    const bool overLossyFile = WouldOverwriteLossyFile(path);
    if (overLossyFile && !ui_.AskYesNo(path + " was opened without:\n" + Lines(lossLines_) +
                                       "Saving over it keeps only what the table map holds; the rest of the "
                                       "file is lost.\nSave over it?"))
        return false;
    // The writer sorts the regions, which moves them under whoever keeps a slot.
    const bool regionsSorted = Map().regions.IsSorted();
    std::string error;
    const bool written =
        WriteTableMapFile(path, Map(), bitsPerPixel_ ? bitsPerPixel_() : 32, images, buffer_, error);
    if (!regionsSorted) host_.TablesChanged(kRegionsChanged | kOnlyOrderChanged);
    if (!written) {
        ui_.MessageBox(SaveFailureMessage(path, path, error));
        return false;
    }
    // The file holds what the table map holds now: nothing more to lose.
    if (overLossyFile) lossyFile_.clear();
    return true;
}

bool CPelmariteDoc::WouldOverwriteLossyFile(const std::string& path) const {
    if (lossyFile_.empty()) return false;
    // The same file under another spelling of its path is the same file; one that is gone loses nothing.
    std::error_code error;
    return std::filesystem::equivalent(path, lossyFile_, error) && !error;
}

void CPelmariteDoc::NoteChanges(unsigned changes) {
    // After a change every table is compared, so that a table changed without being told of still marks the
    // map. A sort is followed in the tables it sorted, so that the next change is compared with them.
    const unsigned followed = ChangesTableMap(changes) ? kAnyTableChanged : changes & kAnyTableChanged;
    const unsigned changed = seen_.Follow(Map(), followed);
    if (!ChangesTableMap(changes) || changed == 0) return;
    const bool wasModified = IsModified();
    ++changeCount_;
    if (!wasModified && modifiedChanged_) modifiedChanged_(true);
}

void CPelmariteDoc::MarkUnmodified() {
    seen_.Take(Map());
    cleanChangeCount_ = changeCount_;
    if (modifiedChanged_) modifiedChanged_(false);
}

bool CPelmariteDoc::SaveModified() {
    if (!IsModified()) return true;
    switch (ui_.AskSaveChanges("Save changes to " + title_ + "?")) {
    case SaveChangesAnswer::kSave:
        // A new table map has no file yet: Save As asks for one.
        return DoSave(path_, true);
    case SaveChangesAnswer::kDiscard:
        return true;
    case SaveChangesAnswer::kCancel:
        break;
    }
    return false;
}

void CPelmariteDoc::SetPathName(const std::string& path) {
    path_ = AbsolutePath(path);
    title_ = FileNameOf(path_);
    if (pathChanged_) pathChanged_(path_);
}

bool CPelmariteDoc::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        // A document with a file starts the prompt on that file; a new one on its title as a file name.
        std::string name = path_;
        if (name.empty()) {
            name = title_;
            if (name.find('.') == std::string::npos) name += ".zv";
        }
        if (!ui_.PromptForFile(TableMapFilePrompt(true, "Save As", name), target)) return false;
    }
    if (!OnSaveDocument(target)) return false;
    if (replace) {
        MarkUnmodified();
        SetPathName(target);
    }
    return true;
}

void CPelmariteDoc::OnFileSave() {
    DoSave(path_, true);
}

void CPelmariteDoc::OnFileSaveAs() {
    DoSave(std::string(), true);
}

void CPelmariteDoc::OnFileExport() {
    std::string path;
    if (!ui_.PromptForFile(TableMapFilePrompt(true, "Save As", "*.zv"), path)) return;
    if (path.find("master") != std::string::npos) {
        ui_.MessageBox("You cannot export to master files");
        return;
    }
    SaveText(path, ImagesInFile::kOmit);
}

void CPelmariteDoc::OnImportOcrdb() {
    std::string path;
    if (!ui_.PromptForFile(TableMapFilePrompt(false, "Open", "ocrdb*.txt"), path)) return;
    std::string text, error;
    if (!platform::ReadWholeFile(path, text, error, kOcrdbFileLimit)) {
        ui_.MessageBox("Cannot import " + path + ":\n" + error);
        return;
    }
    const OcrdbImport import = ImportOcrdbText(Map().fonts[0], text.data(), text.size());
    if (import.added > 0) host_.TablesChanged(kFontsChanged);
    ui_.MessageBox(OcrdbImportReport(path, import));
}
