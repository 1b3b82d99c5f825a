// The application object: start-up (profile settings, the recent-file list, the frame and the document,
// the command line), the application's commands and the route of the status text to the main frame. It owns
// what lives for the whole run: the engine with the table map being edited, the editors' logic and the
// registry of their windows.
#pragma once

#include "platform/window_system.h"
#include "shell/command_router.h"
#include "shell/recent_file_list.h"
#include "shell/shell_editor_host.h"

#include <QIcon>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class BitmapDecoder;
class BulkRegionCommands;
class CAppBruskavel;
class CBKScraper;
class CDataFont;
class CDataImage;
class CDataPoint;
class CDataRect;
class CDataSize;
class CDataString;
class CMainFrame;
class CPelmariteDoc;
class CaptureSession;
class FrameSizing;
class CPelmariteView;
class HashCommands;
class ImageTools;
class ModelessEditors;
class QSettings;
class CScraper;
class EmptyPasteGuard;
class RenameCommands;
class UiServices;
class pelmariter;

class CPelmariteApp {
public:
    // The profile key: settings live under this organization, in the application's name.
    static constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kApplicationName = "Pelmarite";

    // The window system is the one the program chose at start; both must outlive the application.
    CPelmariteApp(UiServices& ui, platform::WindowSystem& windows);
    ~CPelmariteApp();
    CPelmariteApp(const CPelmariteApp&) = delete;
    CPelmariteApp& operator=(const CPelmariteApp&) = delete;

    // `arguments` without the program's name: none opens an empty table map, otherwise the first one is a
    // table-map file that is read before the window shows. False when that file cannot be opened.
    bool InitInstance(const std::vector<std::string>& arguments);

    // Every change told to the editor host reaches the document, which keeps whether the table map differs
    // from its file.
    void NoteTableChanges(unsigned changes);

    // Puts the text into the main frame's status pane.
    void SetStatusText(const std::string& text);

    CMainFrame* MainFrame() const { return frame_.get(); }
    pelmariter& Engine() { return *engine_; }
    CDataRect& RegionEditor() { return *regionEditor_; }
    CDataImage& ImageEditor() { return *imageEditor_; }
    CDataFont& FontEditor() { return *fontEditor_; }
    CDataPoint& PointEditor() { return *pointEditor_; }
    CDataSize& SizeEditor() { return *sizeEditor_; }
    CDataString& SymbolEditor() { return *symbolEditor_; }
    ModelessEditors& Editors() { return *editors_; }
    CAppBruskavel& Wizard() { return *wizard_; }
    CScraper& RawResults() { return *rawResults_; }
    CBKScraper& TableStateResults() { return *tableState_; }
    CPelmariteDoc& Document() { return *doc_; }
    // The capture view; the main frame owns it. Null before InitInstance and once the frame has gone.
    CPelmariteView* View() const;
    // The attached window and its captures, and the main frame's fit around the view; from InitInstance on.
    CaptureSession& Capture() { return *capture_; }
    FrameSizing& Sizing() { return *sizing_; }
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
    // The registry of modeless editors, one row each.
    void RegisterEditors();
    void RegisterCommandGroups();
    void ShowRecentFiles();

    // Whether the window is one of this program's own: attaching to one would capture the editor itself.
    static bool IsOwnWindow(platform::WindowId window);

    // Built in this order and destroyed in the reverse: the host outlives every part that tells it of a
    // change, and the logic objects outlive the windows over them.
    UiServices& ui_;
    platform::WindowSystem& windows_;
    std::unique_ptr<EmptyPasteGuard> pasteGuard_;
    std::unique_ptr<pelmariter> engine_; // the table map is far too big for the stack
    ShellEditorHost host_{*this};
    std::unique_ptr<CDataRect> regionEditor_;
    std::unique_ptr<CDataPoint> pointEditor_;
    std::unique_ptr<CDataImage> imageEditor_;
    std::unique_ptr<CDataFont> fontEditor_;
    std::unique_ptr<CDataString> symbolEditor_;
    std::unique_ptr<CDataSize> sizeEditor_;
    std::unique_ptr<CScraper> rawResults_;
    std::unique_ptr<CBKScraper> tableState_;
    std::unique_ptr<CAppBruskavel> wizard_;
    std::unique_ptr<ModelessEditors> editors_;
    std::unique_ptr<BulkRegionCommands> bulkRegions_;
    std::unique_ptr<RenameCommands> renames_;
    std::unique_ptr<BitmapDecoder> bitmapDecoder_;
    std::unique_ptr<ImageTools> imageTools_;
    std::unique_ptr<HashCommands> hashCommands_;
    CommandRouter router_;
    CommandMap commands_;
    std::unique_ptr<QSettings> settings_;
    RecentFileList recent_{kRecentFileCount};
    std::unique_ptr<CPelmariteDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    QPointer<CPelmariteView> view_;
    std::unique_ptr<CaptureSession> capture_;
    std::unique_ptr<FrameSizing> sizing_;
    QIcon icon_;
};
