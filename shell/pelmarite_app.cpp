#include "shell/pelmarite_app.h"

#include "dialogs/about_text.h"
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
#include "dialogs/registry_reader.h"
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
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_doc.h"
#include "shell/pelmarite_view.h"
#include "shell/qt_bitmap_decoder.h"
#include "shell/region_commands.h"
#include "shell/shell_editor_host.h"
#include "shell/tool_commands.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

CPelmariteApp::CPelmariteApp(UiServices& ui, platform::WindowSystem& windows)
    : ui_(ui), windows_(windows), pasteGuard_(std::make_unique<EmptyPasteGuard>()),
      engine_(std::make_unique<pelmariter>(windows)),
      regionEditor_(std::make_unique<CDataRect>(*engine_, ui)),
      imageEditor_(std::make_unique<CDataImage>(*engine_, ui)),
      fontEditor_(std::make_unique<CDataFont>(*engine_, ui)),
      symbolEditor_(std::make_unique<CDataString>(*engine_, ui)),
      sizeEditor_(std::make_unique<CDataSize>(*engine_, ui)),
      pointEditor_(std::make_unique<CDataPoint>(*engine_)), rawResults_(std::make_unique<CScraper>(*engine_)),
      tableState_(std::make_unique<CBKScraper>(*engine_)),
      wizard_(std::make_unique<CAppBruskavel>(*engine_, ui)),
      editors_(std::make_unique<ModelessEditors>(ui)) {
    // Every text field of every window, Qt's own prompts included.
    QApplication::instance()->installEventFilter(pasteGuard_.get());
    commands_.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
    commands_.On(ID_FILE_NEW, [this] { OnFileNew(); });
    commands_.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands_.On(ID_APP_EXIT, [this] { OnAppExit(); });
    for (int i = 0; i < kRecentFileCount; ++i) {
        const auto id = static_cast<CommandId>(ID_FILE_MRU_FILE1 + i);
        commands_.On(id, [this, i] { OnOpenRecentFile(i); });
        commands_.OnUpdate(
            id, [this, i](CommandUiState& ui) { ui.Enable(i < static_cast<int>(recent_.Entries().size())); });
    }
}

CPelmariteApp::~CPelmariteApp() {
    router_.SetTarget(CommandRouter::kApplication, nullptr);
    router_.SetTarget(CommandRouter::kDocument, nullptr);
    router_.SetTarget(CommandRouter::kView, nullptr);
    regionEditor_->SetHost(nullptr);
    rawResults_->SetHost(nullptr);
    wizard_->SetHost(nullptr);
    if (hashCommands_) hashCommands_->SetHost(nullptr);
    tableState_->SetHost(nullptr);
    if (bulkRegions_) bulkRegions_->SetHost(nullptr);
    host_.reset();
    frame_.reset();
    doc_.reset();
}

EditorHost* CPelmariteApp::Host() const {
    return host_.get();
}

bool CPelmariteApp::IsOwnWindow(platform::WindowId window) {
    if (window == 0) return false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Only windows that exist on the display have an id to compare.
        const WId id = widget->internalWinId();
        if (id != 0 && static_cast<platform::WindowId>(id) == window) return true;
    }
    return false;
}

bool CPelmariteApp::InitInstance(const std::vector<std::string>& arguments) {
    settings_ =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QString::fromUtf8(kProfileKey), QString::fromUtf8(kApplicationName));
    recent_.Load(*settings_);

    doc_ = std::make_unique<CPelmariteDoc>(ui_, *engine_);
    doc_->SetPathChangedHandler([this](const std::string& path) { OnPathChanged(path); });
    doc_->SetBitsPerPixelSource([this] { return windows_.ScreenBitsPerPixel(); });
    frame_ = std::make_unique<CMainFrame>(router_, windows_);
    view_ = new CPelmariteView(*engine_, ui_, *regionEditor_);
    view_->SetMainFrame(frame_.get());
    view_->SetOwnWindowTest(&CPelmariteApp::IsOwnWindow);
    frame_->SetViewWidget(view_);
    host_ = std::make_unique<ShellEditorHost>(*frame_, *view_);
    regionEditor_->SetHost(host_.get());
    RegisterEditors();
    RegisterCommandGroups();
    router_.SetTarget(CommandRouter::kView, &view_->Commands());
    router_.SetTarget(CommandRouter::kDocument, &doc_->Commands());
    router_.SetTarget(CommandRouter::kApplication, &commands_);
    ShowRecentFiles();

    // A file named on the command line is read before the window exists for the document, so nothing
    // is posted for it.
    if (arguments.empty()) {
        OnFileNew();
    } else if (!OpenDocumentFile(arguments.front())) {
        return false;
    }
    doc_->SetCommandSender(frame_.get());

    frame_->show();
    icon_ = QIcon(QStringLiteral(":/icons/pelmarite.xpm"));
    frame_->setWindowIcon(icon_);
    frame_->UpdateCommandStates();
    return true;
}

void CPelmariteApp::RegisterEditors() {
    editors_->SetParent(frame_.get());
    editors_->SetVisibilityChanged([this] {
        if (frame_) frame_->UpdateCommandStates();
    });
    editors_->Register(
        kRegionEditorDialog, [this](QWidget* parent) { return new CDataRectDialog(*regionEditor_, parent); },
        [this] { regionEditor_->Reset(); });
    editors_->Register(
        kFontEditorDialog, [this](QWidget* parent) { return new CDataFontDialog(*fontEditor_, parent); },
        [this] { fontEditor_->Reset(); });
    // Glyphs collected by the region editor or imported by the document show in the font editor at once.
    regionEditor_->SetFontRefill([this] { fontEditor_->Refill(); });
    doc_->SetFontEditorRefill([this] { fontEditor_->Refill(); });
    editors_->Register(
        kImageEditorDialog, [this](QWidget* parent) { return new CDataImageDialog(*imageEditor_, parent); },
        [this] { imageEditor_->Reset(); });
    // Hash hands the shown image to the hash point editor, window or not.
    imageEditor_->SetHashTarget([this](const ImageRecord& image) { pointEditor_->SetImage(image); });
    editors_->Register(kRawResultsDialog,
                       [this](QWidget* parent) { return new CScraperDialog(*rawResults_, parent); });
    editors_->Register(kTableStateDialog,
                       [this](QWidget* parent) { return new CBKScraperDialog(*tableState_, parent); });
    editors_->Register(kWizardDialog,
                       [this](QWidget* parent) { return new CAppBruskavelDialog(*wizard_, parent); });
    wizard_->SetHost(host_.get());
    wizard_->SetInstallFolderSource([] { return ReadRegistryString("InstallFolder"); });
    wizard_->SetBitsPerPixelSource([this] { return windows_.ScreenBitsPerPixel(); });
    wizard_->SetPointsChanged([this] { pointEditor_->Refill(); });
    rawResults_->SetHost(host_.get());
    tableState_->SetHost(host_.get());
    editors_->Register(kSymbolEditorDialog,
                       [this](QWidget* parent) { return new CDataStringDialog(*symbolEditor_, parent); });
    editors_->Register(kSizeEditorDialog,
                       [this](QWidget* parent) { return new CDataSizeDialog(*sizeEditor_, parent); });
    editors_->Register(kPointEditorDialog,
                       [this](QWidget* parent) { return new CDataPointDialog(*pointEditor_, parent); });
    view_->SetEditors(editors_.get());
}

void CPelmariteApp::RegisterCommandGroups() {
    TableMap& map = engine_->tableMap;
    bulkRegions_ = std::make_unique<BulkRegionCommands>(
        map.regions, ui_, [this] { return std::make_pair(regionEditor_->Width(), regionEditor_->Height()); });
    bulkRegions_->SetHost(host_.get());
    RegisterBulkRegionCommands(view_->Commands(), *bulkRegions_);
    renames_ = std::make_unique<RenameCommands>(map, ui_);
    renames_->SetImageRefill([this] { imageEditor_->Refill(); });
    bitmapDecoder_ = std::make_unique<QtBitmapDecoder>();
    imageTools_ = std::make_unique<ImageTools>(engine_->grabber, map.images, ui_, *bitmapDecoder_,
                                               [this] { return regionEditor_->GetRect(); });
    RegisterImageTools(view_->Commands(), *imageTools_, [this] { imageEditor_->Refill(); });
    hashCommands_ = std::make_unique<HashCommands>(map, ui_);
    hashCommands_->SetHost(host_.get());
    RegisterHashCommands(view_->Commands(), *hashCommands_, [this] { pointEditor_->Refill(); });
    RegisterRenameCommands(view_->Commands(), *renames_, *regionEditor_, view_->Selection());
}

void CPelmariteApp::SetStatusText(const std::string& text) {
    if (frame_) frame_->SetStatusText(text);
}

void CPelmariteApp::OnAppAbout() {
    char text[256];
    BuildAboutText(text, sizeof text);
    ui_.ShowAboutBox(text);
}

void CPelmariteApp::OnFileNew() {
    // The document is never marked modified, so nothing asks to save.
    doc_->OnNewDocument();
    // The old table map's regions must not stay drawn over the frame.
    if (view_ != nullptr) view_->OnRefresh();
}

void CPelmariteApp::OnFileOpen() {
    std::string path;
    if (!ui_.PromptForFile(TableMapFilePrompt(false, "Open", std::string()), path)) return;
    OpenDocumentFile(path);
}

bool CPelmariteApp::OpenDocumentFile(const std::string& path) {
    if (!doc_->OnOpenDocument(path)) return false;
    doc_->SetPathName(path);
    if (view_ != nullptr) view_->OnRefresh();
    return true;
}

void CPelmariteApp::OnOpenRecentFile(int index) {
    if (index < 0 || index >= static_cast<int>(recent_.Entries().size())) return;
    const std::string path = recent_.Entries()[static_cast<std::size_t>(index)];
    if (!OpenDocumentFile(path)) {
        recent_.Remove(index);
        if (settings_) recent_.Save(*settings_);
        ShowRecentFiles();
    }
}

void CPelmariteApp::OnAppExit() {
    if (frame_) frame_->close();
}

void CPelmariteApp::OnPathChanged(const std::string& path) {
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
    for (int i = 0; i < static_cast<int>(recent_.Entries().size()); ++i)
        texts.push_back(recent_.MenuText(i));
    frame_->SetRecentFiles(texts);
}
