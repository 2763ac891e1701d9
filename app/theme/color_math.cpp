#include "theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace StyleKit {

QColor withAlpha(const QColor& color, qreal alpha)
{
    QColor out = color;
    out.setAlpha(qBound(0, qRound(alpha * 255.0), 255));
    return out;
}

QColor withOpacity(const QColor& color, qreal opacity)
{
    QColor out = color;
    out.setAlphaF(float(qBound(0.0, color.alphaF() * opacity, 1.0)));
    return out;
}

QColor over(const QColor& color, qreal opacity, const QColor& base)
{
    const qreal a = qBound(0.0, color.alphaF() * opacity, 1.0);
    return QColor::fromRgbF(float(color.redF() * a + base.redF() * (1 - a)), float(color.greenF() * a + base.greenF() * (1 - a)),
                            float(color.blueF() * a + base.blueF() * (1 - a)));
}

double contrast(const QColor& a, const QColor& b)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& text, const QColor& background, double ratio)
{
    const QColor towards = contrast(background, Qt::black) > contrast(background, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    QColor shade = text;
    for (int step = 1; step <= 20 && contrast(shade, background) < ratio; ++step)
        shade = over(towards, step * 0.05, text);
    return shade;
}

QString css(const QColor& color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

} // namespace StyleKit
