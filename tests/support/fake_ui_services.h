// A scripted stand-in for the modal parts of the editor: it records every message and prompt and answers
// each prompt from its script, so no test ever waits for a person. A prompt with no scripted answer is
// answered as cancelled and counted in `unanswered`.
#pragma once

#include "editing/ui_services.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class FakeUiServices : public UiServices {
public:
    struct Message {
        std::string text;
        std::string caption;
    };
    struct ValuePromptSeen {
        std::string caption;
        std::string prompt;
        std::string initialValue;
    };
    struct ListAnswer {
        int result = kChooserCancel;
        int selected = 0;
    };

    // Answers, used front first. nullopt cancels.
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<std::string>> valueAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<SaveChangesAnswer> saveChangesAnswers;
    std::deque<ListAnswer> listAnswers;
    std::deque<std::optional<std::string>> folderAnswers;

    // What was shown.
    std::vector<Message> messages;
    std::vector<FilePrompt> filePrompts;
    std::vector<ValuePromptSeen> valuePrompts;
    std::vector<std::vector<std::string>> listsShown;
    std::vector<std::string> aboutTexts;
    int unanswered = 0;
    int waitCursorDepth = 0;
    int beeps = 0;

    // The texts of the messages shown, in order; with their captions in front ("CAPTION: text") where
    // they have one.
    std::vector<std::string> MessageTexts() const;
    std::vector<std::string> CaptionedMessages() const;

    void MessageBox(const std::string& text, const std::string& caption = {}) override;
    bool AskYesNo(const std::string& text, const std::string& caption = {}) override;
    SaveChangesAnswer AskSaveChanges(const std::string& text) override;
    bool PromptForFile(const FilePrompt& prompt, std::string& path) override;
    bool PromptValue(const std::string& caption, const std::string& prompt, std::string& value) override;
    int ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                       int& selected) override;
    bool BrowseForFolder(const std::string& startFolder, std::string& chosen) override;
    void ShowAboutBox(const std::string& text) override;
    void BeginWaitCursor() override { ++waitCursorDepth; }
    void EndWaitCursor() override { --waitCursorDepth; }
    void Beep() override { ++beeps; }
};
