// The UiServices of the running editor: Qt's file dialogs and message boxes, and our prompt and choosers.
#pragma once

#include "editing/ui_services.h"
#include "platform/window_system.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QtUiServices : public UiServices {
public:
    QtUiServices() = default;

    // The window that boxes and choosers belong to; none before the main window exists.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    void SetApplicationIcon(const QIcon& icon) { icon_ = icon; }
    // The desktop the list chooser is shown on: ChooseFromList returns only once the chooser has left its
    // screen, so that a capture that follows the choice never holds the chooser.
    void SetWindowSystem(platform::WindowSystem* windows) { windows_ = windows; }

    void MessageBox(const std::string& text, const std::string& caption = {}) override;
    bool AskYesNo(const std::string& text, const std::string& caption = {}) override;
    SaveChangesAnswer AskSaveChanges(const std::string& text) override;
    bool PromptForFile(const FilePrompt& prompt, std::string& path) override;
    bool PromptValue(const std::string& caption, const std::string& prompt, std::string& value) override;
    int ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                       int& selected) override;
    bool BrowseForFolder(const std::string& startFolder, std::string& chosen) override;
    void ShowAboutBox(const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void Beep() override;

private:
    QPointer<QWidget> mainWindow_;
    QIcon icon_;
    platform::WindowSystem* windows_ = nullptr;
};

// The application's title, the caption of every box that names none.
inline constexpr const char* kApplicationTitle = "Pelmarite";
