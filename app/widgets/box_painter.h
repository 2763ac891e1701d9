#pragma once
// Looks given to single widgets without a style sheet of their own.
//
// A style sheet set on a widget makes Qt work out the style of that widget and of every widget
// inside it again, against the application's sheet and its own; dozens of them are a visible part
// of the start-up. These helpers give the same looks through the palette or by painting.
#include <QColor>

class QLabel;
class QWidget;

namespace WidgetLook {

// The label's text in `color`, through its palette.
void setTextColor(QLabel* label, const QColor& color);

// A rounded box behind the widget's own painting: filled with `fill`, outlined with `border`
// (none when transparent or `borderWidth` is 0). Calling it again changes the look.
void setBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth = 1);

} // namespace WidgetLook
