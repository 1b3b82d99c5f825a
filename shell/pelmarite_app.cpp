#include "shell/pelmarite_app.h"

#include "dialogs/about_text.h"
#include "dialogs/region_editor_state.h"
#include "dialogs/ui_services.h"
#include "engine/pelmariter.h"
#include "platform/window_system.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_doc.h"
#include "shell/pelmarite_view.h"

#include <QSettings>

namespace {

CPelmariteApp* g_instance = nullptr;

} // namespace

CPelmariteApp::CPelmariteApp(UiServices& ui) : ui_(ui) {
    g_instance = this;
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
    frame_.reset();
    doc_.reset();
    if (g_instance == this) g_instance = nullptr;
}

CPelmariteApp* CPelmariteApp::Instance() {
    return g_instance;
}

bool CPelmariteApp::InitInstance(const std::vector<std::string>& arguments) {
    settings_ =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QString::fromLatin1(kProfileKey), QString::fromLatin1(kApplicationName));
    recent_.Load(*settings_);

    doc_ = std::make_unique<CPelmariteDoc>(ui_);
    doc_->SetPathChangedHandler([this](const std::string& path) { OnPathChanged(path); });
    doc_->SetBitsPerPixelSource([] { return platform::DefaultWindowSystem().ScreenBitsPerPixel(); });
    frame_ = std::make_unique<CMainFrame>(router_);
    view_ = new CPelmariteView(GlobalEngine(), ui_, GlobalRegionEditorState());
    view_->SetMainFrame(frame_.get());
    frame_->SetViewWidget(view_);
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
    doc_->SetCommandSink(frame_.get());

    frame_->show();
    icon_ = QIcon(QStringLiteral(":/icons/pelmarite.xpm"));
    frame_->setWindowIcon(icon_);
    frame_->UpdateCommandStates();
    return true;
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
}

void CPelmariteApp::OnFileOpen() {
    std::string path;
    if (!ui_.PromptForFile(TableMapFilePrompt(false, "Open", std::string()), path)) return;
    OpenDocumentFile(path);
}

bool CPelmariteApp::OpenDocumentFile(const std::string& path) {
    if (!doc_->OnOpenDocument(path)) return false;
    doc_->SetPathName(path);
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
