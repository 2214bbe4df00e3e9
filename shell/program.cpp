// The program entry: splash, the windows in their order, the event loop, the end. The index of Latin
// forms reads the dictionary on another thread once the main window has painted its list.
#include <QApplication>
#include <QIcon>
#include <filesystem>
#include <memory>

#include "about.h"
#include "edit.h"
#include "error_report.h"
#include "fonts.h"
#include "forms.h"
#include "forms_index.h"
#include "help.h"
#include "main.h"
#include "reading_start.h"
#include "result_grid.h"
#include "splash.h"
#include "tch.h"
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

    forms::Index formsIndex(dataFolder);

    try {
        F_main = new TF_main(dataFolder);
        F_tch = new TF_tch;
        F_about = new TF_about;
        F_help = new TF_help;
        F_edit = new TF_edit(dataFolder);
        F_forms = new TF_forms(formsIndex);
    } catch (...) {
        QString message = errors::currentMessage();
        splash.reset();
        errors::showReport(message);
        return 1;
    }
    splash.reset();

    F_main->show();
    F_main->activateWindow();
    forms::startReadingAfterFirstPaint(formsIndex, F_main->DBGrid->viewport());
    int result = QApplication::exec();

    delete F_forms;
    delete F_edit;
    delete F_help;
    delete F_about;
    delete F_tch;
    delete F_main;
    return result;
}
