// When the index of forms starts reading the dictionary: once the main window's list has painted
// for the first time, so that start-up never shares the machine with the reading.
#pragma once

class QWidget;

namespace forms {

class Index;

// Starts index.startReading() right after widget's first paint. The index must outlive the widget.
void startReadingAfterFirstPaint(Index& index, QWidget* widget);

}  // namespace forms
