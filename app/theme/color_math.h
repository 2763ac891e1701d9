#pragma once
// Colours with opacity, their contrast and their style sheet text: the part of the styling kit
// (widgets/style_kit.h) that the theme computes its palettes' colours with.
#include <QColor>
#include <QString>

namespace StyleKit {

// `color` with the given alpha (0..1), whatever its own alpha was.
QColor withAlpha(const QColor& color, qreal alpha);
// `color` with its own alpha multiplied by `opacity` (0..1).
QColor withOpacity(const QColor& color, qreal opacity);
// The colour as style sheet text: "#rrggbb" when opaque, else "#aarrggbb".
QString css(const QColor& color);
// The same text, under the names the older screens use.
inline QString rgba(const QColor& color) { return css(color); }
// `color` with its alpha multiplied by `opacity`, as style sheet text.
inline QString cssRgba(const QColor& color, qreal opacity = 1.0) { return css(withOpacity(color, opacity)); }
// `color` laid at `opacity` over the opaque `base`, as the eye sees it.
QColor over(const QColor& color, qreal opacity, const QColor& base);
// The contrast of two opaque colours as the accessibility guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b);
// `text` itself when it reads on `background` at `ratio`:1 or better, else the nearest shade of
// it that does: darker on a light background, lighter on a dark one.
QColor legibleOn(const QColor& text, const QColor& background, double ratio = 4.5);

} // namespace StyleKit
