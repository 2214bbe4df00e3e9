// The program entry: splash, the five windows in their order, the event loop, the end.
#include <QApplication>
#include <QIcon>
#include <filesystem>
#include <memory>

#include "reference/about.h"
#include "editor/edit.h"
#include "ui/error_report.h"
#include "ui/fonts.h"
#include "reference/help.h"
#include "main.h"
#include "reference/splash.h"
#include "reference/tch.h"
#include "windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sermovox"));
    fonts::installSubstitutes();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/reference/icons/sermovox-48.png")));
    // Tables are files of the folder that is current now; nothing later moves it.
    const std::filesystem::path dataFolder = std::filesystem::current_path();

    auto splash = std::make_unique<TF_splash>();
    splash->show();
    splash->raise();
    splash->repaint();
    QApplication::processEvents();

    try {
        F_main = new TF_main(dataFolder);
        F_tch = new TF_tch;
        F_about = new TF_about;
        F_help = new TF_help;
        F_edit = new TF_edit(dataFolder);
    } catch (...) {
        QString message = errors::currentMessage();
        splash.reset();
        errors::showReport(message);
        return 1;
    }
    splash.reset();

    F_main->show();
    F_main->activateWindow();
    int result = QApplication::exec();

    delete F_edit;
    delete F_help;
    delete F_about;
    delete F_tch;
    delete F_main;
    return result;
}
