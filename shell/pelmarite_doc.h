// The document: it owns no data. The table map being edited lives in the engine object; the document
// empties it on New, reads and writes it as text on Open and Save, exports it without images and imports
// glyphs into font group 0.
#pragma once

#include "editing/command_sender.h"
#include "editing/ui_services.h"
#include "shell/command_router.h"

#include <functional>
#include <string>

class pelmariter;
struct TableMap;

class CPelmariteDoc {
public:
    // The table map is the engine's; the document reads and writes it in place.
    CPelmariteDoc(UiServices& ui, pelmariter& engine);
    ~CPelmariteDoc();
    CPelmariteDoc(const CPelmariteDoc&) = delete;
    CPelmariteDoc& operator=(const CPelmariteDoc&) = delete;

    // The document's commands: Save, Save As, Export and Import OCRDB.
    const CommandMap& Commands() const { return commands_; }

    // Empties every table of the table map; the title becomes "NewScrape". The captured frame stays.
    bool OnNewDocument();
    // Reads the whole file first; only then replaces the table map, applies its pixel mask to the frame
    // grabber and the images, and posts the reset-editors and refresh commands. A file that cannot be read,
    // and a non-empty file in which no line is a table map's, leave the table map as it was and show a
    // message.
    bool OnOpenDocument(const std::string& path);
    // Writes the whole table map; a failed save leaves the previous file as it was and shows a message.
    bool OnSaveDocument(const std::string& path);
    // Asks for a name when `path` is empty; `replace` makes the written file the document's own.
    bool DoSave(const std::string& path, bool replace);

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExport();
    void OnImportOcrdb();

    const std::string& PathName() const { return path_; }
    const std::string& Title() const { return title_; }
    // The path becomes the document's file and its name the title.
    void SetPathName(const std::string& path);

    // Where the commands after an open are posted; null (before the main window exists) posts nothing.
    void SetCommandSender(CommandSender* sink) { sink_ = sink; }
    // Called after the document's path or title has changed (with the new path, empty for a new document).
    void SetPathChangedHandler(std::function<void(const std::string&)> handler) {
        pathChanged_ = std::move(handler);
    }
    // The bits per pixel recorded in saved files.
    void SetBitsPerPixelSource(std::function<int()> source) { bitsPerPixel_ = std::move(source); }
    // Reloads the font editor after an import.
    void SetFontEditorRefill(std::function<void()> refill) { refillFonts_ = std::move(refill); }

    // The table map being edited.
    TableMap& Map();

private:
    UiServices& ui_;
    pelmariter& engine_;
    CommandMap commands_;
    std::string path_;
    std::string title_;
    CommandSender* sink_ = nullptr;
    std::function<void(const std::string&)> pathChanged_;
    std::function<int()> bitsPerPixel_;
    std::function<void()> refillFonts_;
    // The text of every open and save: kept, so that the megabytes of a full table map are allocated once.
    std::string buffer_;
};

// The prompt for a table-map file: "PelmariteFile (*.zv)" then "All Files (*.*)".
FilePrompt TableMapFilePrompt(bool save, const std::string& title, const std::string& initialName);
