// The start-up sequence.
#include "startup.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <memory>

#include "editor/edit.h"
#include "forms/forms.h"
#include "forms/forms_index.h"
#include "forms/reading_start.h"
#include "main.h"
#include "reference/about.h"
#include "reference/help.h"
#include "reference/splash.h"
#include "reference/tch.h"
#include "reference/texts.h"
#include "result_grid.h"
#include "search/statements.h"
#include "store/query.h"
#include "store/sql_executor.h"
#include "store/sql_parser.h"
#include "ticker/proverb_pick.h"
#include "ui/fonts.h"
#include "ui/qt_russian.h"
#include "windows.h"

namespace startup {

namespace {

// Runs read and keeps its result, or its error, for the main thread.
template <typename T, typename Read>
void keep(std::promise<T>& result, Read read) {
    try {
        result.set_value(read());
    } catch (...) {
        result.set_exception(std::current_exception());
    }
}

}  // namespace

Groundwork::Groundwork(const std::filesystem::path& dataFolder)
    : startListingResult_(startListing_.get_future()),
      proverbsResult_(proverbs_.get_future()),
      thread_([this, dataFolder] {
          // Reading the font configuration takes a while on first use; Qt finds it read.
          FcInit();
          keep(startListing_, [&] {
              // The statement's text as the main window's Query holds it, run as Query::open runs
              // it.
              store::Query query(dataFolder);
              query.setText(search::kStartStatement);
              return store::sql::execute(store::sql::parse(query.text()), dataFolder);
          });
          keep(proverbs_, [&] { return store::Table::read(dataFolder, ticker::kProverbTable); });
      }) {}

Groundwork::~Groundwork() { thread_.join(); }

TF_main::ReadAhead Groundwork::readAhead() {
    return {[this] { return startListingResult_.get(); }, [this] { return proverbsResult_.get(); }};
}

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Sermovox"));
    fonts::installSubstitutes();
    qt_russian::install();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(reference::embeddedImage("icons/sermovox-48.png", "png"))));
}

namespace {
std::unique_ptr<forms::Index> formsIndex;
}

void makeWindows(const std::filesystem::path& dataFolder, Groundwork* groundwork, Forms forms) {
    auto splash = std::make_unique<TF_splash>();
    splash->show();
    splash->raise();
    splash->repaint();
    QApplication::processEvents();

    F_main = new TF_main(dataFolder, groundwork ? groundwork->readAhead() : TF_main::ReadAhead{});
    F_tch = new TF_tch;
    F_about = new TF_about;
    F_help = new TF_help;
    F_edit = new TF_edit(dataFolder);
    if (forms == Forms::Made) {
        formsIndex = std::make_unique<forms::Index>(dataFolder);
        F_forms = new TF_forms(*formsIndex);
    }
}

void startReadingForms() {
    if (formsIndex) forms::startReadingAfterFirstPaint(*formsIndex, F_main->DBGrid->viewport());
}

void destroyWindows() {
    delete F_forms;
    F_forms = nullptr;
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
    formsIndex.reset();
}

}  // namespace startup
