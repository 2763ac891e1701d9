#pragma once
// The texts a painting draws, each run with the box it covers on the device: what a printed page
// shows, read without going through a PDF and its text extraction (which loses the shaping of
// Arabic). A run is one text item as the painter hands it to its device (a line, or a part of a
// line in one script and font), its characters in their logical order.
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace PaintedText {

struct Run {
    QString text;
    QRectF box; // from the ascent above the baseline to the descent below it
};

// The runs `paint` draws on a device of `size` pixels at 96 dots per inch.
QList<Run> record(const QSize& size, const std::function<void(QPainter&)>& paint);

// The characters of `text` a reader sees, bidirectional marks and blanks left out, sorted: two
// texts with the same letters compare equal whatever order or lines they were drawn in.
QString letters(const QString& text);

// What is wrong with the runs as a printed page: a run cut with an ellipsis, one standing past
// the page's edges or over another run; empty when nothing is.
QStringList faults(const QList<Run>& runs, const QSizeF& page);

} // namespace PaintedText
