// Everything modal that the editor asks of the person at the screen, behind one interface, so that the
// deciding code runs in tests against a scripted fake and never blocks on a box.
//
// Every text here, given or given back, is UTF-8: messages, captions, titles, prompts, values, list entries,
// filters and paths. A table-map text goes in through Latin1ToUtf8 (editing/ui_text.h), and an answer that
// becomes one comes back through Utf8ToLatin1; that is the caller's work, never the dialogs'.
#pragma once

#include <string>
#include <vector>

struct FilePrompt {
    bool save = false;
    std::string title;                // "Open", "Save As"
    std::string initialName;          // a name, or a pattern such as "*.zv" that selects or adds a filter
    std::string defaultExtension;     // without the dot; added to a typed name that has none
    std::vector<std::string> filters; // "PelmariteFile (*.zv)", "All Files (*.*)"
};

// The answers to "Save changes to NAME?".
enum class SaveChangesAnswer { kSave, kDiscard, kCancel };

// Results of ChooseFromList, as the chooser ends.
constexpr int kChooserOk = 1;
constexpr int kChooserCancel = 2;

class UiServices {
public:
    virtual ~UiServices() = default;

    // A box with an OK button only; an empty caption shows the application's title.
    virtual void MessageBox(const std::string& text, const std::string& caption = {}) = 0;
    // Yes and No; true only for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption = {}) = 0;

    // "Save changes to NAME?" with Save, Discard and Cancel; Escape and the close box cancel.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& text) = 0;

    // True with the chosen path; false when the person cancelled.
    virtual bool PromptForFile(const FilePrompt& prompt, std::string& path) = 0;

    // The one-line value prompt. `value` holds the initial value and, after OK, the entered text.
    // True only for OK; on Cancel `value` is left as it was.
    virtual bool PromptValue(const std::string& caption, const std::string& prompt, std::string& value) = 0;

    // The list chooser: kChooserOk or kChooserCancel. After OK, `selected` is the index of the entry last
    // selected, or 0 when the selection never changed (also with no entries).
    virtual int ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                               int& selected) = 0;

    // The folder chooser, opening on `startFolder` when it is not empty. True with the folder as chosen.
    virtual bool BrowseForFolder(const std::string& startFolder, std::string& chosen) = 0;

    virtual void ShowAboutBox(const std::string& text) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void Beep() = 0;
};

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    explicit WaitCursor(UiServices& ui) : ui_(ui) { ui_.BeginWaitCursor(); }
    ~WaitCursor() { ui_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UiServices& ui_;
};
