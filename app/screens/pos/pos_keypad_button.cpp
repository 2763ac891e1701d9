#include "screens/pos/pos_keypad_button.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"

#include <QPainter>
#include <QPainterPath>

PosKeypadButton::PosKeypadButton(const QString& label, const QColor& color, QWidget* parent)
    : QPushButton(label, parent), m_color(color)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(20, 34);
    setCursor(Qt::PointingHandCursor);
}

void PosKeypadButton::refreshColors() { update(); }

void PosKeypadButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_color.isValid() ? m_color : AppTheme::border();
    const QColor text = m_color.isValid() ? m_color : AppTheme::textPrimary();
    QColor face = withOpacity(fill, isDown() ? 0.4 : 0.25);
    QPainterPath path;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(r, 8, 8);
    p.fillPath(path, AppTheme::surface());
    p.fillPath(path, face);
    p.setPen(QPen(AppTheme::border(), 1));
    p.drawPath(path);
    // 14 points, scaled down until the label fits on one line.
    QFont f = font();
    f.setBold(true);
    qreal size = 14.0;
    f.setPointSizeF(size);
    const int room = width() - 8;
    while (size > 6.0 && QFontMetrics(f).horizontalAdvance(this->text()) > room) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    p.setFont(f);
    p.setPen(isEnabled() ? (m_color.isValid() && AppTheme::isDark() && m_color.lightness() < 90 ? primaryTextColor() : text)
                         : AppTheme::textMuted());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, this->text());
}
