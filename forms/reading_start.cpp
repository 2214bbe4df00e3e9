// Starting the index's reading after a widget's first paint (see reading_start.h).
#include "reading_start.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "forms_index.h"

namespace forms {
namespace {

// Watches the widget until its first paint, then starts the reading once that paint is done and
// goes away.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(Index& index, QWidget* widget) : QObject(widget), index_(index) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !started_) {
            started_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                index_.startReading();
                deleteLater();
            });
        }
        return false;
    }

  private:
    Index& index_;
    bool started_ = false;
};

}  // namespace

void startReadingAfterFirstPaint(Index& index, QWidget* widget) {
    new FirstPaintWatch(index, widget);
}

}  // namespace forms
