#pragma once
// Small pieces the navigation chrome, the dashboard and the registry views share: named glyphs
// drawn from the symbol fonts, and a grid whose cells keep a width-to-height ratio.
#include "widgets/style_kit.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace Glyphs {
// The symbol drawn for a glyph name ("dashboard", "receipt_long", "chevron_left", ...); names
// without a symbol of their own draw a small square.
QString symbol(const QString& name);
// Whether the name has a symbol of its own, and every name that has one.
bool known(const QString& name);
QStringList names();
// The glyph as a pixmap `size` logical pixels square, for the given device pixel ratio.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color, int size);
// Shows the glyph on a label (fixed to the glyph's size).
void setOn(QLabel* label, const QString& name, const QColor& color, int size);
} // namespace Glyphs

// Lays its child widgets out in rows of `columns` equal cells, each cell `ratio` times as wide as
// high (but never higher than the maximum cell height, when one is set), `spacing` apart both
// ways. It is as high as its rows need and never scrolls by itself.
class AspectGrid : public QWidget {
    Q_OBJECT
public:
    explicit AspectGrid(QWidget* parent = nullptr);

    void setShape(int columns, qreal ratio, int spacing);
    int columns() const { return m_columns; }
    qreal ratio() const { return m_ratio; }
    // 0: cells are as high as their ratio makes them.
    void setMaxCellHeight(int height);

    // Cells in order; the grid takes ownership.
    void addCell(QWidget* cell);
    void clearCells();
    const QList<QPointer<QWidget>>& cells() const { return m_cells; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    int rowsCount() const;
    qreal cellHeightFor(qreal cellWidth) const;
    QList<QPointer<QWidget>> m_cells;
    int m_columns = 1;
    qreal m_ratio = 1.0;
    int m_spacing = 16;
    int m_maxCellHeight = 0;
};

// A round badge filled with a colour at 10 % opacity, holding a glyph in that colour.
class GlyphBadge : public QWidget {
    Q_OBJECT
public:
    GlyphBadge(const QString& glyph, const QColor& color, int diameter, int glyphSize, QWidget* parent = nullptr);
    QString glyph() const { return m_glyph; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
    QColor m_color;
    int m_glyphSize;
};

// One line of text cut with an ellipsis when it does not fit; text() keeps the whole text. The text
// runs in the label's layout direction: in a right-to-left layout it is aligned to the right and cut
// at its end with the ellipsis on the left, whatever script it is in. While the text is cut, its
// tooltip shows the whole text (unless a tooltip of its own was set).
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The text as drawn at the current width (with the ellipsis when cut).
    QString shownText() const;
    bool isElided() const;
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    // Qt::AlignLeading, Qt::AlignTrailing or Qt::AlignHCenter (mirrored in right-to-left layouts).
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTip();
    QString m_text;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeading;
    bool m_ownTip = true;     // the tooltip is the label's own (the whole text while cut)
    bool m_settingTip = false;
};

// The styling helpers (chromeFont, primaryTextColor, alignLeading, cssRgba, withOpacity) live in the
// shared kit; these names stay for the screens that use them unqualified.
using StyleKit::alignLeading;
using StyleKit::chromeFont;
using StyleKit::cssRgba;
using StyleKit::primaryTextColor;
using StyleKit::withOpacity;
