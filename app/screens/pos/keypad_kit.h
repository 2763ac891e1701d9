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
class QLineEdit;
class QToolButton;

namespace KeypadKit {

// The muted text colour, deepened where it reads faintly on the dialog's surface or background.
QColor mutedInk();
// A label showing `symbol` (a character of the symbol fonts) `pixelSize` high in `color`.
QLabel* symbolLabel(const QString& symbol, const QColor& color, int pixelSize);
// Icon, bold title (cut with an ellipsis when long) and, at the trailing end, a close button
// named `closeName` (none when the name is empty).
QHBoxLayout* titleRow(const QString& symbol, const QColor& symbolColor, const QString& title, const QString& closeName,
                      QToolButton** closeButton, ElidedLabel** titleLabel = nullptr);
// The cart line's item named on a line of its own under a dialog's short title: wrapping rather
// than cut where it is long, at the reading side also where the name is in another script.
QLabel* itemNameLine(const QString& name);
// A key: filled with `fill` and a white label when `fill` is valid, else the surface colour with
// the primary text colour and a border; `pixelSize` is the label's size.
QPushButton* key(const QString& label, const QString& objectName, const QColor& fill = QColor(), int pixelSize = 16);
// A key's padding is a few pixels (the application's button padding would leave a narrow key no
// room for its label), and it is never narrower than its label.
void styleKey(QPushButton* button, const QColor& fill, int pixelSize);
// The narrowest a key with this label may be: the label in bold at `pixelSize` and its padding.
int keyMinimumWidth(const QString& label, int pixelSize);
// Gives `field` padding that leaves a line of text room in a field `height` pixels high (the
// application's field padding is made for taller fields); its text `pixelSize` high (0: the
// field's font), bold if asked.
void fitFieldPadding(QLineEdit* field, int height, int pixelSize = 0, bool bold = false);
// A full-width action button in `fill` with a white label, or outlined in the accent colour when
// `outlined` is true.
QPushButton* actionButton(const QString& label, const QString& objectName, const QColor& fill, bool outlined = false);

} // namespace KeypadKit
