#pragma once
// Pieces the counter's keypads and line editors share: a symbol drawn as a label, the dialog's
// title row with its close (x) button, a filled or plain key, and a button in a fixed colour.
// Every key and button here keeps the keyboard focus where it is (Qt::NoFocus) and is never a
// default button, so Return in a field of the dialog never presses one of them.
#include <QColor>
#include <QPushButton>
#include <QString>

class ElidedLabel;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace KeypadKit {

// A label showing `symbol` (a character of the symbol fonts) `pixelSize` high in `color`.
QLabel* symbolLabel(const QString& symbol, const QColor& color, int pixelSize);
// Icon, bold title (cut with an ellipsis when long) and, at the trailing end, a close button
// named `closeName` (none when the name is empty).
QHBoxLayout* titleRow(const QString& symbol, const QColor& symbolColor, const QString& title, const QString& closeName,
                      QToolButton** closeButton, ElidedLabel** titleLabel = nullptr);
// A key: filled with `fill` and a white label when `fill` is valid, else the surface colour with
// the primary text colour and a border; `pixelSize` is the label's size.
QPushButton* key(const QString& label, const QString& objectName, const QColor& fill = QColor(), int pixelSize = 16);
void styleKey(QPushButton* button, const QColor& fill, int pixelSize);
// A full-width action button in `fill` with a white label, or outlined in the accent colour when
// `outlined` is true.
QPushButton* actionButton(const QString& label, const QString& objectName, const QColor& fill, bool outlined = false);

} // namespace KeypadKit
