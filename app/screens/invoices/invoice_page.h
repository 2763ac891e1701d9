#pragma once
// The invoice page as plain data, laid out and painted without a widget: on screen
// (invoice_page_view.h) at the width the screen gives it, and for a PDF or a print of any length
// on a worker thread (widgets/document_job.h).
//
// The page is a tree of nodes: boxes laid out in rows or columns with their margins, spacing, stretch and alignment, texts with their font,
// colour and alignment, rules, the QR code, and the background and border each box has. The tree
// is made on the UI thread from the invoice (cheap: no widget, no style) and is never changed
// after; laying it out and painting it read nothing else. The layout is Qt's own box layout over
// items that size themselves as the corresponding widgets do (a label, an elided label, a fixed
// rule, a fixed QR code, a container), so every text lands where a page of widgets would put it.
#include "widgets/paged_output.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPageLayout>
#include <QRect>
#include <QSizePolicy>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace InvoicePrint {

struct PaperLayout;

// A box's background and border, as a style sheet gives them: a border per side (0 for none), the
// radius of each corner (top left, top right, bottom right, bottom left).
struct PageDecoration {
    QColor background;       // invalid: transparent
    int borderWidth[4] = {}; // left, top, right, bottom
    QColor borderColor[4];
    qreal radius[4] = {};
    bool isEmpty() const
    {
        return !background.isValid() && !borderWidth[0] && !borderWidth[1] && !borderWidth[2] && !borderWidth[3];
    }
};

struct PageNode {
    enum class Kind { Box, Text, Elided, Rule, Qr, Spacing, Stretch };
    Kind kind = Kind::Box;

    // As an item of its parent box.
    int stretch = 0;
    Qt::Alignment alignment;
    // The widget's own size rules: its policy and the minimum and maximum it was given.
    QSizePolicy policy{QSizePolicy::Preferred, QSizePolicy::Preferred};
    QSize minimum{0, 0};
    QSize maximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool visible = true;
    // As high as its content at the width it is given and no higher or lower (a scroll area
    // fitted to its content), with no height-for-width of its own.
    bool fitsContentHeight = false;
    // Part of the page a sheet never splits (a text, a row, the totals, ...).
    bool keepTogether = false;
    QString name; // the part's name ("itemsTable", "totalsBox", "qrCode", ...)
    // What a part says beside what it shows (a total row's label and value, the QR block's payload).
    QVariantMap properties;

    // Box
    bool horizontal = false;
    QMargins margins;
    int spacing = 0;
    PageDecoration decoration;
    std::vector<std::unique_ptr<PageNode>> children;

    // Text and Elided; Rule's colour; Spacing's size
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    QMargins contentsMargins; // a label's own margins
    qreal thickness = 1;      // Rule
    int size = 0;             // Spacing

    // Qr: the payload (the symbol is encoded when laid out)
    QString payload;

    PageNode* add(std::unique_ptr<PageNode> child, int stretchFactor = 0, Qt::Alignment align = {});
    void addStretch(int stretchFactor = 1);
    void addSpacing(int pixels);
};

// The page of an invoice as the paper gets it: the node tree laid out at the paper's width (on the
// first call that needs it, on whatever thread asks), cut into sheets between rows (pageSlices over
// the blocks that stay whole), and painted from the nodes.
class NodePage : public PagedDocument {
public:
    NodePage(std::unique_ptr<PageNode> root, const PaperLayout& paper, Qt::LayoutDirection direction);
    ~NodePage() override;

    int logicalWidth() const override;
    int layoutPages(const QSizeF& pageSize) override;
    void paintPage(QPainter& painter, int index, const QSizeF& pageSize) override;
    // The paper; a continuous roll as long as the page.
    QPageLayout pageLayout() const override;

    // The page's height at the paper's width, and the spans [top, bottom) that must stay on one
    // sheet (every text, row, header, the QR block and the totals), top to bottom.
    int contentHeight() const;
    std::vector<std::pair<int, int>> keepTogetherBlocks() const;
    // The part [top, bottom) of the page each sheet holds, after layoutPages.
    const std::vector<std::pair<int, int>>& spans() const { return m_spans; }
    // Paints the part [top, bottom) of the page with `top` at y = 0.
    void paintSpan(QPainter& painter, int top, int bottom) const;

    // The width the page is laid out at: the paper's, until the screen shows it at another.
    // Laid out again, lazily, when it changes.
    void setWidth(int width);
    // The page's own preferred and least size (as a box layout of its parts gives them).
    QSize sizeHint() const;
    QSize minimumSize() const;

    // The parts of the page by name, in the order they are shown (top to bottom, parents first);
    // hidden parts too.
    const PageNode* find(const QString& name) const;
    std::vector<const PageNode*> findAll(const QString& name) const;
    const PageNode& root() const { return *m_root; }
    // Every part as laid out, with its rectangle on the page, in the same order (hidden parts
    // are not laid out and not listed).
    struct LaidNode {
        const PageNode* node = nullptr;
        QRect rect;
        Qt::LayoutDirection direction = Qt::LeftToRight; // the page's
    };
    std::vector<LaidNode> laidOutNodes() const;
    // Where a part lies on the page; empty when it is not shown.
    QRect rectOf(const PageNode* node) const;
    QRect rectOf(const QString& name) const { return rectOf(find(name)); }
    Qt::LayoutDirection direction() const { return m_direction; }

    struct Measures;

private:
    struct Laid;
    void layOut() const;

    std::unique_ptr<PageNode> m_root;
    std::unique_ptr<struct PaperLayout> m_paper;
    Qt::LayoutDirection m_direction;
    int m_width = 0;
    mutable std::unique_ptr<Laid> m_laid;
    mutable std::unique_ptr<Measures> m_measures;
    std::vector<std::pair<int, int>> m_spans;
};

} // namespace InvoicePrint
