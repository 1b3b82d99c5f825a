#include "shell/pelmarite_doc.h"

#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "model/ocrdb_import.h"
#include "model/table_map.h"
#include "model/text_reader.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace {

constexpr const char* kNewDocumentTitle = "NewScrape";
constexpr std::uint32_t kPixelMaskOff = 0xFFFFFFFFu;

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The omit-images flag is on only for the one save it was set for, whatever that save gives.
class OmitImagesDuring {
public:
    explicit OmitImagesDuring(TableMap& map) : map_(map) { map_.SetOmitImages(1); }
    ~OmitImagesDuring() { map_.SetOmitImages(0); }
    OmitImagesDuring(const OmitImagesDuring&) = delete;
    OmitImagesDuring& operator=(const OmitImagesDuring&) = delete;

private:
    TableMap& map_;
};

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

CPelmariteDoc::CPelmariteDoc(UiServices& ui, pelmariter& engine)
    : ui_(ui), engine_(engine), title_(kNewDocumentTitle) {
    commands_.On(ID_FILE_SAVE, [this] { OnFileSave(); });
    commands_.On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    commands_.On(ID_FILE_EXPORT, [this] { OnFileExport(); });
    commands_.On(ID_IMPORT_OCRDB, [this] { OnImportOcrdb(); });
}

CPelmariteDoc::~CPelmariteDoc() = default;

TableMap& CPelmariteDoc::Map() {
    return engine_.tableMap;
}

bool CPelmariteDoc::OnNewDocument() {
    Map().Clear(0);
    path_.clear();
    title_ = kNewDocumentTitle;
    if (pathChanged_) pathChanged_(path_);
    return true;
}

bool CPelmariteDoc::OnOpenDocument(const std::string& path) {
    std::string& text = buffer_;
    std::string error;
    if (!platform::ReadWholeFile(path, text, error)) {
        ui_.MessageBox("Cannot open " + path + ":\n" + error);
        return false;
    }
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        ui_.MessageBox("Cannot open " + path + ":\nthe file is too large");
        return false;
    }
    // Opening any file would make Save write a table map over it; an empty file is an empty table map.
    if (!text.empty() && !HasTableMapLine(text)) {
        ui_.MessageBox(path + " is not a table map");
        return false;
    }
    // The reader takes a zero-terminated text and changes it in place.
    text.push_back('\0');

    TableMap& map = Map();
    map.Clear(0);
    map.LoadText(text.data(), static_cast<std::int32_t>(text.size()));

    // A file without a "pixelmask" symbol must not inherit the previous file's mask.
    engine_.SetPixelMask(kPixelMaskOff);
    engine_.ApplyPixelMaskSymbol();
    map.images.AndAllPixels(engine_.GetPixelMask());

    if (sink_ != nullptr) {
        sink_->PostCommand(ID_REFRESH_EDITORS);
        sink_->PostCommand(ID_REFRESH);
    }
    return true;
}

bool CPelmariteDoc::OnSaveDocument(const std::string& path) {
    std::string& text = buffer_;
    text.clear();
    Map().WriteText(text, bitsPerPixel_ ? bitsPerPixel_() : 32);
    const std::span<const std::byte> pieces[] = {std::as_bytes(std::span<const char>(text))};
    errno = 0;
    if (!platform::WriteFileAtomically(path, pieces)) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
        ui_.MessageBox("Cannot save " + path + ":\n" + reason + "\nThe previous file is unchanged.");
        return false;
    }
    return true;
}

void CPelmariteDoc::SetPathName(const std::string& path) {
    path_ = path;
    title_ = FileNameOf(path);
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
    if (replace) SetPathName(target);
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
    OmitImagesDuring omit(Map());
    OnSaveDocument(path);
}

void CPelmariteDoc::OnImportOcrdb() {
    std::string path;
    if (!ui_.PromptForFile(TableMapFilePrompt(false, "Open", "ocrdb*.txt"), path)) return;
    ImportOcrdb(Map().fonts[0], path.c_str());
    if (refillFonts_) refillFonts_();
}
