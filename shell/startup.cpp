// The start-up sequence.
#include "startup.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QIcon>
#include <memory>

#include "about.h"
#include "edit.h"
#include "fonts.h"
#include "help.h"
#include "main.h"
#include "qt_russian.h"
#include "query.h"
#include "splash.h"
#include "sql_executor.h"
#include "sql_parser.h"
#include "statements.h"
#include "tch.h"
#include "windows.h"

namespace startup {

Groundwork::Groundwork(const std::filesystem::path& dataFolder)
    : startListing_(std::async(std::launch::async, [dataFolder] {
          // Reading the font configuration takes a while on first use; Qt finds it read.
          FcInit();
          // The statement's text as the main window's Query holds it, run as Query::open runs it.
          store::Query query(dataFolder);
          query.setText(search::kStartStatement);
          return store::sql::execute(store::sql::parse(query.text()), dataFolder);
      })) {}

store::ResultSet Groundwork::takeStartListing() { return startListing_.get(); }

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Sermovox"));
    fonts::installSubstitutes();
    qt_russian::install();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/reference/icons/sermovox-48.png")));
}

void makeWindows(const std::filesystem::path& dataFolder, Groundwork* groundwork) {
    auto splash = std::make_unique<TF_splash>();
    splash->show();
    splash->raise();
    splash->repaint();
    QApplication::processEvents();

    if (groundwork)
        F_main = new TF_main(dataFolder, [groundwork] { return groundwork->takeStartListing(); });
    else
        F_main = new TF_main(dataFolder);
    F_tch = new TF_tch;
    F_about = new TF_about;
    F_help = new TF_help;
    F_edit = new TF_edit(dataFolder);
}

void destroyWindows() {
    delete F_edit;
    F_edit = nullptr;
    delete F_help;
    F_help = nullptr;
    delete F_about;
    F_about = nullptr;
    delete F_tch;
    F_tch = nullptr;
    delete F_main;
    F_main = nullptr;
}

}  // namespace startup
