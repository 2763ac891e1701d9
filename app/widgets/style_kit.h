#pragma once
// The one styling kit every screen uses: colours with opacity and their style sheet text, fonts of
// the theme's families, labels and tinted boxes, glyph icons, leading alignment and list dividers.
#include "theme/app_theme.h"
#include "theme/color_math.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>

class QLabel;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace StyleKit {

// ---- colours ----
// (withAlpha, withOpacity, css, over, contrast, legibleOn: theme/color_math.h)
// The colour of text drawn "in the primary colour": the palette's primary tone, except in a dark
// palette, where that tone is as dark as the surfaces and its main text colour is used instead.
QColor primaryTextColor();

// ---- fonts ----
// A font of the given family list, pixel size and weight (CSS-like 100..900); spacing in pixels.
QFont font(const QStringList& families, qreal pixelSize, int weight, qreal letterSpacing = 0);
// The body families at a pixel size and weight.
QFont font(int pixelSize, int weight = QFont::Normal);
QFont bodyFont(qreal px, int weight = 400);
QFont displayFont(qreal px, int weight = 400, qreal spacing = 0);
// The body family ("Inter") or the display family ("Outfit") with the installed fallbacks.
QFont chromeFont(int pixelSize, QFont::Weight weight = QFont::Normal, bool display = false, qreal letterSpacing = 0.0);

// ---- widgets ----
// Text colour and font of a label; the font is set directly so style sheets do not override it.
void styleLabel(QLabel* label, const QFont& font, const QColor& color);

// Sets a wrapping label's text. In a right-to-left label a plain text's lines are laid out as
// left-to-right paragraphs (a line's trailing space lands on its right and pushes the line past
// the label's left edge, cutting its last letter); there the text goes in as one right-to-left
// paragraph of rich text, which wraps and aligns as it should.
void setParagraph(QLabel* label, const QString& text);
// A rounded, tinted box for `widget` alone (not its children).
void styleBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth = 1);
// Re-reads the widget's dynamic properties in the style sheet.
void repolish(QWidget* widget);
// Sets the widget's style sheet unless it has that one already: setting one, even the same,
// restyles the widget and everything in it (a list view lays out all its rows again).
void setSheet(QWidget* widget, const QString& sheet);
// An icon drawn from one glyph of the body font, in the given colour.
QIcon glyphIcon(const QString& glyph, const QColor& color, int edge = 16);
// Aligns a label's text to its leading edge (the right in a right-to-left layout) whatever the
// text's own direction; QLabel otherwise follows the text, so English stays left in Arabic.
void alignLeading(QLabel* label, Qt::Alignment vertical = Qt::AlignVCenter);
// Outlines an unticked check box at 3:1 against `background`: Fusion draws the box's edge as a
// darker shade of the window colour, which a dark palette makes as dark as the page.
void outlineCheckBox(QWidget* box, const QColor& background);
// A thin divider under every row of a list but the last.
void paintDivider(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

} // namespace StyleKit
