// The editor's program: the Qt application, then the application object's start-up and the event loop.
#include "dialogs/qt_ui_services.h"
#include "platform/window_system.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_app.h"

#include <QApplication>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Numbers in files are never read or written through the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Pelmarite"));

    // Qt has taken its own options out of argv; the rest are the editor's (bytes, as the system gave them).
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    // The other programs' windows are read through X when there is a display, else through an empty desktop.
    const std::unique_ptr<platform::WindowSystem> windows = platform::OpenWindowSystem();
    QtUiServices ui;
    ui.SetWindowSystem(windows.get());
    CPelmariteApp pelmarite(ui, *windows);
    if (!pelmarite.InitInstance(arguments)) return 1;
    ui.SetMainWindow(pelmarite.MainFrame());
    ui.SetApplicationIcon(pelmarite.Icon());
    return application.exec();
}
