/*
 * Builds the long-lived objects in the constructor, then InitInstance creates the settings,
 * document, main frame, view, frame sizing and capture session. InitInstance registers every
 * command group on the view's command map and routes commands to the view, the document and the
 * application. The editors' logic objects share the engine, the UI services and the editor host.
 * The document reports path and modified-state changes back through callbacks, which update the
 * recent-file list, the settings and the frame's title. The destructor clears the routes before it
 * releases the frame and the document.
 */
#include "shell/pelmarite_app.h"

#include "dialogs/c_app_bruskavel_dialog.h"
#include "dialogs/c_bk_scraper_dialog.h"
#include "dialogs/c_data_font_dialog.h"
#include "dialogs/c_data_image_dialog.h"
#include "dialogs/c_data_point_dialog.h"
#include "dialogs/c_data_rect_dialog.h"
#include "dialogs/c_data_size_dialog.h"
#include "dialogs/c_data_string_dialog.h"
#include "dialogs/c_scraper_dialog.h"
#include "dialogs/empty_paste_guard.h"
#include "editing/about_text.h"
#include "editing/bulk_region_commands.h"
#include "editing/c_app_bruskavel.h"
#include "editing/c_bk_scraper.h"
#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "editing/c_scraper.h"
#include "editing/hash_commands.h"
#include "editing/image_tools.h"
#include "editing/rename_commands.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "platform/window_system.h"
#include "shell/capture_session.h"
#include "shell/frame_sizing.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_doc.h"
#include "shell/pelmarite_view.h"
#include "shell/qt_bitmap_decoder.h"
#include "shell/region_commands.h"
#include "shell/registry_reader.h"
#include "shell/shell_editor_host.h"
#include "shell/tool_commands.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

// Members initialize in declaration order, which is why imageEditor_ can take *pointEditor_. The
// lambdas for the bulk commands and the image tools read the region editor's size and rectangle at
// each call, not once here.
CPelmariteApp::CPelmariteApp(UiServices& ui, platform::WindowSystem& windows)
    : ui_(ui), windows_(windows), pasteGuard_(std::make_unique<EmptyPasteGuard>()),
      engine_(std::make_unique<pelmariter>(windows)),
      regionEditor_(std::make_unique<CDataRect>(*engine_, ui, host_)),
      pointEditor_(std::make_unique<CDataPoint>(*engine_, ui, host_)),
      imageEditor_(std::make_unique<CDataImage>(*engine_, ui, host_, *pointEditor_)),
      fontEditor_(std::make_unique<CDataFont>(*engine_, ui, host_)),
      symbolEditor_(std::make_unique<CDataString>(*engine_, ui, host_)),
      sizeEditor_(std::make_unique<CDataSize>(*engine_, ui, host_)),
      rawResults_(std::make_unique<CScraper>(*engine_, ui, host_)),
      tableState_(std::make_unique<CBKScraper>(*engine_, ui, host_)),
      wizard_(std::make_unique<CAppBruskavel>(*engine_, ui, host_)),
      editors_(std::make_unique<ModelessEditors>(ui)),
      bulkRegions_(std::make_unique<BulkRegionCommands>(
          engine_->tableMap.regions, ui, host_,
          [this] { return std::make_pair(regionEditor_->Width(), regionEditor_->Height()); })),
      renames_(std::make_unique<RenameCommands>(engine_->tableMap, ui, host_)),
      bitmapDecoder_(std::make_unique<QtBitmapDecoder>()),
      imageTools_(std::make_unique<ImageTools>(engine_->grabber, engine_->tableMap.images, ui, host_,
                                               *bitmapDecoder_, [this] { return regionEditor_->GetRect(); })),
      hashCommands_(std::make_unique<HashCommands>(engine_->tableMap, ui, host_)) {
    // Every text field of every window, Qt's own prompts included.
    QApplication::instance()->installEventFilter(pasteGuard_.get());
    // Both sources are asked each time the wizard needs them, so the registry and the screen depth
    // are read fresh.
    wizard_->SetInstallFolderSource([] { return ReadRegistryString("InstallFolder"); });
    wizard_->SetBitsPerPixelSource([this] { return windows_.ScreenBitsPerPixel(); });
    commands_.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
    commands_.On(ID_FILE_NEW, [this] { OnFileNew(); });
    commands_.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands_.On(ID_APP_EXIT, [this] { OnAppExit(); });
    // One command per recent-file slot, enabled only while the list has an entry at that index:
    // with two entries, slots 0 and 1 are enabled and the rest are disabled.
    for (int i = 0; i < kRecentFileCount; ++i) {
        const auto id = static_cast<CommandId>(ID_FILE_MRU_FILE1 + i);
        commands_.On(id, [this, i] { OnOpenRecentFile(i); });
        commands_.OnUpdate(
            id, [this, i](CommandUiState& ui) { ui.Enable(i < static_cast<int>(recent_.Entries().size())); });
    }
}

CPelmariteApp::~CPelmariteApp() {
    // The route reaches into the view and the document, which go first; the frame takes the view and the
    // editors' windows with it while every logic object and the host still exist.
    router_.SetTarget(CommandRouter::kApplication, nullptr);
    router_.SetTarget(CommandRouter::kDocument, nullptr);
    router_.SetTarget(CommandRouter::kView, nullptr);
    // The frame goes before the document, so no window can reach a document that has already been
    // destroyed.
    frame_.reset();
    doc_.reset();
}

CPelmariteView* CPelmariteApp::View() const {
    return view_.data();
}

bool CPelmariteApp::IsOwnWindow(platform::WindowId window) {
    // A null id never matches, even against top-level widgets that have no native window.
    if (window == 0) return false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Only windows that exist on the display have an id to compare.
        const WId id = widget->internalWinId();
        if (id != 0 && static_cast<platform::WindowId>(id) == window) return true;
    }
    return false;
}

bool CPelmariteApp::InitInstance(const std::vector<std::string>& arguments) {
    // Native-format settings, per user, under the profile key and the application's name.
    settings_ =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QString::fromUtf8(kProfileKey), QString::fromUtf8(kApplicationName));
    recent_.Load(*settings_);

    doc_ = std::make_unique<CPelmariteDoc>(ui_, *engine_, host_);
    doc_->SetPathChangedHandler([this](const std::string& path) { OnPathChanged(path); });
    doc_->SetBitsPerPixelSource([this] { return windows_.ScreenBitsPerPixel(); });
    frame_ = std::make_unique<CMainFrame>(router_, windows_);
    doc_->SetModifiedChangedHandler([this](bool modified) {
        // Guarded because the document can report a change while no frame exists.
        if (frame_) frame_->setWindowModified(modified);
    });
    // Closing the editor is one more way to lose the changes.
    frame_->SetCloseQuery([this] { return doc_->SaveModified(); });
    // Kept in a QPointer: the frame owns the view, so the pointer turns null once the frame
    // deletes it.
    view_ = new CPelmariteView(*engine_, *regionEditor_, host_);
    view_->SetMainFrame(frame_.get());
    sizing_ = std::make_unique<FrameSizing>(engine_->grabber, ui_);
    sizing_->Hold(*frame_, *view_);
    capture_ = std::make_unique<CaptureSession>(*engine_, ui_, host_);
    capture_->SetMainFrame(frame_.get());
    capture_->SetFrameSizing(sizing_.get());
    // A static function, so the capture session holds no pointer back to this object.
    capture_->SetOwnWindowTest(&CPelmariteApp::IsOwnWindow);
    capture_->RegisterCommands(view_->Commands());
    RegisterEditors();
    RegisterCommandGroups();
    // The routes are set only after every group has registered on the view's map.
    router_.SetTarget(CommandRouter::kView, &view_->Commands());
    router_.SetTarget(CommandRouter::kDocument, &doc_->Commands());
    router_.SetTarget(CommandRouter::kApplication, &commands_);
    ShowRecentFiles();

    // A file named on the command line is read before the window shows.
    if (arguments.empty()) {
        // OnFileNew asks SaveModified first, as it does from the menu.
        OnFileNew();
    } else if (!OpenDocumentFile(arguments.front())) {
        // A file that cannot be read ends start-up before the frame is ever shown.
        return false;
    }

    frame_->show();
    icon_ = QIcon(QStringLiteral(":/icons/pelmarite.xpm"));
    frame_->setWindowIcon(icon_);
    // Refreshed after showing, so the check marks and enabled states match the opened document.
    frame_->UpdateCommandStates();
    return true;
}

void CPelmariteApp::RegisterEditors() {
    editors_->SetParent(frame_.get());
    editors_->SetVisibilityChanged([this] {
        if (frame_) frame_->UpdateCommandStates();
    });
    using Row = ModelessEditors::Row;
    using Editors = ModelessEditors;
    // In the order their windows are made; the reset-editors command resets the three that have a reset.
    const Row rows[] = {
        {ID_REGION_EDITOR, "Data Region", Editors::WindowOver<CDataRectDialog>(*regionEditor_),
         Editors::ResetOf(*regionEditor_)},
        {ID_FONT_EDITOR, "Data Font", Editors::WindowOver<CDataFontDialog>(*fontEditor_),
         Editors::ResetOf(*fontEditor_)},
        {ID_IMAGE_EDITOR, "Data Image", Editors::WindowOver<CDataImageDialog>(*imageEditor_),
         Editors::ResetOf(*imageEditor_)},
        {ID_MORVELLANE_DIALOG, "Morvellane", Editors::WindowOver<CScraperDialog>(*rawResults_), {}},
        {ID_BRUSKAVEL_DIALOG, "Bruskavel", Editors::WindowOver<CAppBruskavelDialog>(*wizard_), {}},
        {ID_BKSCRAPER, "Bruskavel Scraper", Editors::WindowOver<CBKScraperDialog>(*tableState_), {}},
        {ID_SYMBOLS_EDITOR, "Data Symbol", Editors::WindowOver<CDataStringDialog>(*symbolEditor_), {}},
        {ID_SIZES_EDITOR, "Data Size", Editors::WindowOver<CDataSizeDialog>(*sizeEditor_), {}},
        {ID_POINTS_EDITOR, "Data Point", Editors::WindowOver<CDataPointDialog>(*pointEditor_), {}},
    };
    // The array order is the order in which the windows will be created.
    for (const Row& row : rows)
        editors_->Add(row);
    // The editors' commands live on the view's map, not the application's.
    editors_->RegisterCommands(view_->Commands());
}

void CPelmariteApp::RegisterCommandGroups() {
    RegisterBulkRegionCommands(view_->Commands(), *bulkRegions_);
    RegisterImageTools(view_->Commands(), *imageTools_);
    RegisterHashCommands(view_->Commands(), *hashCommands_);
    RegisterRenameCommands(view_->Commands(), *renames_);
}

void CPelmariteApp::NoteTableChanges(unsigned changes) {
    // doc_ exists only from InitInstance onward, hence the check.
    if (doc_) doc_->NoteChanges(changes);
}

void CPelmariteApp::SetStatusText(const std::string& text) {
    if (frame_) frame_->SetStatusText(text);
}

void CPelmariteApp::OnAppAbout() {
    char text[256];
    // The about text is built into a fixed 256-byte buffer.
    BuildAboutText(text, sizeof text);
    ui_.ShowAboutBox(text);
}

void CPelmariteApp::OnFileNew() {
    if (!doc_->SaveModified()) return;
    doc_->OnNewDocument();
}

void CPelmariteApp::OnFileOpen() {
    std::string path;
    // Cancelling the prompt changes nothing; declining to save after choosing a file drops the
    // choice.
    if (!ui_.PromptForFile(TableMapFilePrompt(false, "Open", std::string()), path)) return;
    if (!doc_->SaveModified()) return;
    OpenDocumentFile(path);
}

bool CPelmariteApp::OpenDocumentFile(const std::string& path) {
    if (!doc_->OnOpenDocument(path)) return false;
    // The path name is set only after a successful read, so a failed open keeps the previous name.
    doc_->SetPathName(path);
    return true;
}

void CPelmariteApp::OnOpenRecentFile(int index) {
    if (index < 0 || index >= static_cast<int>(recent_.Entries().size())) return;
    // Copied rather than referenced, so the path stays valid whatever the list does while the
    // document opens.
    const std::string path = recent_.Entries()[static_cast<std::size_t>(index)];
    if (!doc_->SaveModified()) return;
    if (!OpenDocumentFile(path)) {
        // Removes the entry, saves the list to the settings and rebuilds the menu.
        recent_.Remove(index);
        if (settings_) recent_.Save(*settings_);
        ShowRecentFiles();
    }
}

void CPelmariteApp::OnAppExit() {
    // close runs the frame's close query, so unsaved changes are still offered for saving.
    if (frame_) frame_->close();
}

void CPelmariteApp::OnPathChanged(const std::string& path) {
    // An empty path, such as a new untitled document, leaves the list alone but still updates the
    // title.
    if (!path.empty()) {
        recent_.Add(path);
        if (settings_) recent_.Save(*settings_);
        ShowRecentFiles();
    }
    if (frame_) frame_->SetDocumentTitle(doc_->Title());
}

void CPelmariteApp::ShowRecentFiles() {
    if (!frame_) return;
    std::vector<std::string> texts;
    // One menu text per entry, in list order.
    for (int i = 0; i < static_cast<int>(recent_.Entries().size()); ++i)
        texts.push_back(recent_.MenuText(i));
    frame_->SetRecentFiles(texts);
}
