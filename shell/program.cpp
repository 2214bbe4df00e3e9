// The program entry: the application readied, the splash and the windows in their order, the event
// loop with the index of Latin forms read beside it, the end.
#include <QApplication>
#include <filesystem>

#include "main.h"
#include "startup.h"
#include "ui/error_report.h"
#include "windows.h"

int main(int argc, char** argv) {
    // Tables are files of the folder that is current now; nothing later moves it.
    const std::filesystem::path dataFolder = std::filesystem::current_path();
    startup::Groundwork groundwork(dataFolder);  // runs while Qt loads and connects to the display
    QApplication app(argc, argv);
    startup::prepareApplication();

    try {
        startup::makeWindows(dataFolder, &groundwork);
    } catch (...) {
        errors::showReport(errors::currentMessage());
        return 1;
    }

    F_main->show();
    F_main->activateWindow();
    startup::startReadingForms();
    int result = QApplication::exec();
    startup::destroyWindows();
    return result;
}
