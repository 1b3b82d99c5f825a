/*
 * Each prompt records what was shown, then takes the front answer from its own queue through
 * TakeAnswer; an empty queue counts the prompt in `unanswered` and gives that prompt's cancel
 * result. Message, question and save texts all go into the one `messages` list in call order,
 * which MessageTexts and CaptionedMessages read back.
 */
#include "tests/support/fake_ui_services.h"

namespace {

// On success it pops the front answer into `answer`; on an empty queue `answer` is left untouched,
// so each caller's preset default (false, kCancel, nullopt) stands.
template <typename T> bool TakeAnswer(std::deque<T>& answers, T& answer, int& unanswered) {
    if (answers.empty()) {
        ++unanswered;
        return false;
    }
    answer = answers.front();
    answers.pop_front();
    return true;
}

} // namespace

std::vector<std::string> FakeUiServices::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : messages)
        texts.push_back(message.text);
    return texts;
}

std::vector<std::string> FakeUiServices::CaptionedMessages() const {
    std::vector<std::string> texts;
    for (const Message& message : messages)
        texts.push_back(message.caption.empty() ? message.text : message.caption + ": " + message.text);
    return texts;
}

void FakeUiServices::MessageBox(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
}

bool FakeUiServices::AskYesNo(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
    bool yes = false;
    // A missing answer and a scripted false both give no; only a scripted true gives yes.
    return TakeAnswer(yesNoAnswers, yes, unanswered) && yes;
}

SaveChangesAnswer FakeUiServices::AskSaveChanges(const std::string& text) {
    messages.push_back({text, {}});
    SaveChangesAnswer answer = SaveChangesAnswer::kCancel;
    TakeAnswer(saveChangesAnswers, answer, unanswered);
    return answer;
}

bool FakeUiServices::PromptForFile(const FilePrompt& prompt, std::string& path) {
    filePrompts.push_back(prompt);
    std::optional<std::string> answer;
    // A scripted nullopt cancels like a missing answer, but it is used up and not counted in
    // `unanswered`.
    if (!TakeAnswer(fileAnswers, answer, unanswered) || !answer) return false;
    path = *answer;
    return true;
}

bool FakeUiServices::PromptValue(const std::string& caption, const std::string& prompt, std::string& value) {
    valuePrompts.push_back({caption, prompt, value});
    std::optional<std::string> answer;
    if (!TakeAnswer(valueAnswers, answer, unanswered) || !answer) return false;
    value = *answer;
    return true;
}

int FakeUiServices::ChooseFromList(const std::string& /*title*/, const std::vector<std::string>& items,
                                   int& selected) {
    listsShown.push_back(items);
    ListAnswer answer;
    // Only a missing answer falls back to kChooserCancel here, and `selected` then keeps the
    // caller's value.
    if (!TakeAnswer(listAnswers, answer, unanswered)) return kChooserCancel;
    selected = answer.selected;
    return answer.result;
}

bool FakeUiServices::BrowseForFolder(const std::string& /*startFolder*/, std::string& chosen) {
    std::optional<std::string> answer;
    if (!TakeAnswer(folderAnswers, answer, unanswered) || !answer) return false;
    chosen = *answer;
    return true;
}

void FakeUiServices::ShowAboutBox(const std::string& text) {
    aboutTexts.push_back(text);
}
