// The document: it owns no data. The table map being edited lives in the engine object; the document
// empties it on New, reads and writes it as text on Open and Save, exports it without images and imports
// glyphs into font group 0.
#pragma once

#include "editing/seen_tables.h"
#include "editing/table_map_file.h"
#include "editing/ui_services.h"
#include "shell/command_router.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class EditorHost;
class pelmariter;
struct TableMap;

class CPelmariteDoc {
public:
    // The table map is the engine's; the document reads and writes it in place. The host hears of every
    // table the document replaces or changes.
    CPelmariteDoc(UiServices& ui, pelmariter& engine, EditorHost& host);
    ~CPelmariteDoc();
    CPelmariteDoc(const CPelmariteDoc&) = delete;
    CPelmariteDoc& operator=(const CPelmariteDoc&) = delete;

    // The document's commands: Save, Save As, Export and Import OCRDB.
    const CommandMap& Commands() const { return commands_; }

    // Empties every table of the table map; the title becomes "NewScrape". The captured frame stays.
    bool OnNewDocument();
    // Reads the whole file first; only then replaces the table map and applies its pixel mask to the frame
    // grabber and the images. A file that cannot be read, and a non-empty file in which no line is a table
    // map's, leave the table map as it was and show a message. A file that held more than the tables can is
    // opened with a message that says what was left out.
    bool OnOpenDocument(const std::string& path);
    // Writes the whole table map; a failed save leaves the previous file as it was and shows a message. Over
    // the file last opened with something left out, it asks first; No writes nothing.
    bool OnSaveDocument(const std::string& path);
    // Asks for a name when `path` is empty; `replace` makes the written file the document's own.
    bool DoSave(const std::string& path, bool replace);

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExport();
    void OnImportOcrdb();

    // The host hears of every change to the table map and passes it on here: a change that left a table
    // other than it was makes the table map differ from what was last opened, saved or made new. A command
    // that stored what a table held already, or only sorted it, leaves nothing new to save.
    void NoteChanges(unsigned changes);
    bool IsModified() const { return changeCount_ != cleanChangeCount_; }
    // Before the table map is replaced or the editor closes: when it changed, asks "Save changes to NAME?".
    // True when the step may go on (nothing changed, it was saved, or the changes are to be discarded); false
    // on Cancel and when the save failed or was cancelled.
    bool SaveModified();
    // Called whenever IsModified turns.
    void SetModifiedChangedHandler(std::function<void(bool)> handler) {
        modifiedChanged_ = std::move(handler);
    }

    // The document's file by its absolute path (shell/absolute_path.h), so that a change of the current
    // folder never makes it another file; empty for a new table map.
    const std::string& PathName() const { return path_; }
    const std::string& Title() const { return title_; }
    // The file becomes the document's and its name the title.
    void SetPathName(const std::string& path);

    // Called after the document's path or title has changed (with the new path, empty for a new document).
    void SetPathChangedHandler(std::function<void(const std::string&)> handler) {
        pathChanged_ = std::move(handler);
    }
    // The bits per pixel recorded in saved files.
    void SetBitsPerPixelSource(std::function<int()> source) { bitsPerPixel_ = std::move(source); }

    // The table map being edited.
    TableMap& Map();

private:
    UiServices& ui_;
    pelmariter& engine_;
    EditorHost& host_;
    CommandMap commands_;
    // Save's and Export's common work: the question over a file opened with something left out, the write,
    // and a failure's message.
    bool SaveText(const std::string& path, ImagesInFile images);
    // Whether a save to `path` would replace the file opened with something left out.
    bool WouldOverwriteLossyFile(const std::string& path) const;

    std::string path_;
    std::string title_;
    std::string lossyFile_;              // the file last opened, when the tables could not hold all of it
    std::vector<std::string> lossLines_; // what they could not hold
    // What the table map holds now is what was last opened, saved or made new.
    void MarkUnmodified();

    std::function<void(const std::string&)> pathChanged_;
    std::function<void(bool)> modifiedChanged_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t cleanChangeCount_ = 0;
    // The tables as the last change left them, to tell a change from a store of what was there.
    SeenTables seen_;
    std::function<int()> bitsPerPixel_;
    // The text of every open and save: kept, so that the megabytes of a full table map are allocated once.
    std::string buffer_;
};

// The prompt for a table-map file: "PelmariteFile (*.zv)" then "All Files (*.*)".
FilePrompt TableMapFilePrompt(bool save, const std::string& title, const std::string& initialName);
