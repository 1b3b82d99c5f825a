// The application object: start-up (profile settings, the recent-file list, the frame and the document,
// the command line), the application's commands and the route of the status text to the main frame.
#pragma once

#include "shell/command_router.h"
#include "shell/recent_file_list.h"

#include <QIcon>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CPelmariteDoc;
class CPelmariteView;
class QSettings;
class UiServices;

class CPelmariteApp {
public:
    // The profile key: settings live under this organization, in the application's name.
    static constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kApplicationName = "Pelmarite";

    explicit CPelmariteApp(UiServices& ui);
    ~CPelmariteApp();
    CPelmariteApp(const CPelmariteApp&) = delete;
    CPelmariteApp& operator=(const CPelmariteApp&) = delete;

    // The one application object while it exists, else null.
    static CPelmariteApp* Instance();

    // `arguments` without the program's name: none opens an empty table map, otherwise the first one is a
    // table-map file that is read before the window shows. False when that file cannot be opened.
    bool InitInstance(const std::vector<std::string>& arguments);

    // Puts the text into the main frame's status pane.
    void SetStatusText(const std::string& text);

    CMainFrame* MainFrame() const { return frame_.get(); }
    CPelmariteDoc& Document() { return *doc_; }
    // The capture view; the main frame owns it.
    CPelmariteView* View() const { return view_; }
    CommandRouter& Router() { return router_; }
    const RecentFileList& RecentFiles() const { return recent_; }
    const QIcon& Icon() const { return icon_; }

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    // Opens the file as the document; on success it becomes the first recent file.
    bool OpenDocumentFile(const std::string& path);
    // A recent file that cannot be opened leaves the list.
    void OnOpenRecentFile(int index);
    void OnAppExit();

private:
    void OnPathChanged(const std::string& path);
    void ShowRecentFiles();

    UiServices& ui_;
    CommandRouter router_;
    CommandMap commands_;
    std::unique_ptr<QSettings> settings_;
    RecentFileList recent_{kRecentFileCount};
    std::unique_ptr<CPelmariteDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    CPelmariteView* view_ = nullptr;
    QIcon icon_;
};
