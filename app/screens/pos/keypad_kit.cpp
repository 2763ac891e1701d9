/*
 * Builds the small widgets shared by the counter's keypad dialogs, each styled from the current
 * theme as it is made. Keys and action buttons take their colours through StyleKit::legibleOn, so
 * white labels and outlines stay readable on their fills. A key's minimum width is measured from
 * its label using the padding its stylesheet applies. fitFieldPadding works the other way: it
 * derives a field's vertical padding from the field's height and font so one line of text fits.
 */
#include "screens/pos/keypad_kit.h"
#include "widgets/style_kit.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <QLabel>
#include <QToolButton>

namespace KeypadKit {

QColor mutedInk()
{
    // Made readable on the surface first, then on the background, so one colour serves on both.
    return StyleKit::legibleOn(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()), AppTheme::background());
}

QLabel* symbolLabel(const QString& symbol, const QColor& color, int pixelSize)
{
    auto* label = new QLabel(symbol);
    QFont f;
    // Several symbol fonts are listed so the glyph comes from whichever of them is installed.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Sans Symbols")});
    f.setPixelSize(pixelSize);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* itemNameLine(const QString& name)
{
    auto* label = new QLabel(AppLocale::isolated(name));
    label->setObjectName(QStringLiteral("keypadItemName"));
    // PlainText shows any markup-like characters in an item name as typed rather than as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    StyleKit::alignLeading(label);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(AppTheme::textPrimary().name()));
    return label;
}

QHBoxLayout* titleRow(const QString& symbol, const QColor& symbolColor, const QString& title, const QString& closeName,
                      QToolButton** closeButton, ElidedLabel** titleLabel)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(symbolLabel(symbol, symbolColor, 20));
    auto* text = new ElidedLabel(title);
    text->setObjectName(QStringLiteral("keypadTitle"));
    QFont f = text->font();
    f.setPixelSize(16);
    f.setBold(true);
    text->setFont(f);
    text->setColor(AppTheme::textPrimary());
    // Ignored lets the title shrink below its text width; the ElidedLabel then cuts it.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
    // Both out-pointers are set before the early return, so with an empty closeName the caller
    // gets a null close button and still gets the title label.
    if (closeButton)
        *closeButton = nullptr;
    if (titleLabel)
        *titleLabel = text;
    if (closeName.isEmpty())
        return row;
    auto* close = new QToolButton();
    close->setObjectName(closeName);
    close->setIcon(Glyphs::icon(QStringLiteral("close"), AppTheme::textSecondary(), 16));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setCursor(Qt::PointingHandCursor);
    row->addWidget(close);
    if (closeButton)
        *closeButton = close;
    return row;
}

namespace {
// Shared by keyMinimumWidth and styleKey, so the measured width matches the padding in the
// stylesheet.
constexpr int kKeyPadding = 4;
}

int keyMinimumWidth(const QString& label, int pixelSize)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    // Example: a label 20 px wide needs 20 + 2 × 4 + 4 = 32 px.
    return QFontMetrics(f).horizontalAdvance(label) + 2 * kKeyPadding + 4;
}

void styleKey(QPushButton* button, const QColor& fill, int pixelSize)
{
    const QString size = QStringLiteral("font-size: %1px; font-weight: 700; padding: 0 %2px;").arg(pixelSize).arg(kKeyPadding);
    // An invalid QColor, the default in key(), selects the plain surface style.
    if (fill.isValid()) {
        // A shade of the fill that its white label reads on.
        const QColor face = StyleKit::legibleOn(fill, Qt::white);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; %2 } "
                                             "QPushButton:pressed { background: %3; }")
                                  .arg(face.name(), size, face.darker(120).name()));
    } else {
        // In the plain style a pressed key takes the border colour as its background, because %3
        // is used twice.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; %4 } "
                                             "QPushButton:pressed { background: %3; }")
                                  .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::border().name(), size));
    }
    // At least 10 px, even for an empty label.
    button->setMinimumWidth(std::max(10, keyMinimumWidth(button->text(), pixelSize)));
}

void fitFieldPadding(QLineEdit* field, int height, int pixelSize, bool bold)
{
    // The field's frame is 1 pixel (2 when focused, with a pixel less padding so the text stays put).
    QFont f = field->font();
    QString extra;
    if (pixelSize > 0) {
        f.setPixelSize(pixelSize);
        extra = QStringLiteral("font-size: %1px; ").arg(pixelSize);
    }
    if (bold) {
        f.setBold(true);
        extra += QStringLiteral("font-weight: 700;");
    }
    const int line = QFontMetrics(f).height();
    // Example: height 38 with a 17 px line gives (38 − 2 − 17) / 2 − 1 = 8 px of padding, 7 when
    // focused; the result is kept within 0 to 12.
    const int vertical = std::clamp((height - 2 - line) / 2 - 1, 0, 12);
    const QString style = QStringLiteral("QLineEdit { padding: %1px 10px; %3 } QLineEdit:focus { padding: %2px 9px; }")
                              .arg(vertical)
                              .arg(std::max(0, vertical - 1))
                              .arg(extra);
    // Setting the sheet only when it differs avoids restyling the field on repeat calls with the
    // same values.
    if (field->styleSheet() != style)
        field->setStyleSheet(style);
    field->setMinimumHeight(height);
}

QPushButton* key(const QString& label, const QString& objectName, const QColor& fill, int pixelSize)
{
    auto* b = new QPushButton(label);
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    // Keys widen to share their row but keep their own height unless the caller fixes it.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    styleKey(b, fill, pixelSize);
    return b;
}

QPushButton* actionButton(const QString& label, const QString& objectName, const QColor& fill, bool outlined)
{
    auto* b = new QPushButton(label);
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(42);
    // The outlined style draws text and border in `fill` made readable on the surface. The filled
    // style reuses the key's face rule and darkens the face with darker(120) when pressed.
    if (outlined) {
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 8px; "
                                        "font-weight: 700; padding: 0 12px; }")
                             .arg(StyleKit::legibleOn(fill, AppTheme::surface()).name()));
    } else {
        const QColor face = StyleKit::legibleOn(fill, Qt::white);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                        "font-weight: 700; padding: 0 12px; } QPushButton:pressed { background: %2; }")
                             .arg(face.name(), face.darker(120).name()));
    }
    return b;
}

} // namespace KeypadKit
