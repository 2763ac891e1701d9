// The window walk that finds cut text, widgets over each other, labels on the wrong side, empty
// glyph boxes and faint text: each fault shown once in a small window, and its sound form not.
#include "layout_audit.h"
#include "test_main.h"
#include "widgets/chrome_kit.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"
#include "screens/invoices/invoice_templates.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using Build = std::function<void(QWidget* window)>;
Q_DECLARE_METATYPE(Build)

namespace {

// Gives the label exactly `width` pixels at the leading edge of its row, whatever the window's
// width. It returns the label so a row can restyle it, word-wrap it or give it a tooltip.
QLabel* labelIn(QWidget* window, const QString& text, int width)
{
    // The layout is installed on `window` itself, so each builder calls at most one helper that
    // lays out the window.
    auto* layout = new QHBoxLayout(window);
    auto* label = new QLabel(text);
    label->setFixedWidth(width);
    layout->addWidget(label);
    // The stretch takes the spare room after the label, which keeps the label at the row's leading
    // edge: the left in left to right, the right in right to left.
    layout->addStretch();
    return label;
}

// A field or a box in a row of its own, styled by `css`, that never takes the focus (a focused
// field shows the accent edge instead of its own).
template <typename Field>
Field* fieldIn(QWidget* window, const QString& css, Field* field)
{
    auto* layout = new QHBoxLayout(window);
    // The field's own sheet outranks the window's, so its `css` overrides the window's default
    // QLineEdit border in findsWhatAUserSees.
    field->setStyleSheet(css);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(160);
    layout->addWidget(field);
    layout->addStretch();
    return field;
}

// Reduces the findings to their distinct kinds, so a fault found on several widgets counts once.
// For example, two "cut" findings and one "side" finding give {"cut", "side"}.
QStringList kindsOf(const QList<LayoutAudit::Finding>& findings)
{
    QStringList kinds;
    for (const auto& f : findings)
        if (!kinds.contains(f.kind))
            kinds << f.kind;
    // Sorting makes the comparison blind to the audit's order, so each expected list in the data
    // must also be written in sorted order.
    kinds.sort();
    return kinds;
}

// A painted invoice page in `w` whose root `fill` gives its parts.
void painted(QWidget* w, const std::function<void(InvoicePrint::PageNode&)>& fill)
{
    auto root = std::make_unique<InvoicePrint::PageNode>();
    root->margins = QMargins(8, 8, 8, 8);
    fill(*root);
    // The root is moved into the page, so `root` is empty afterwards. The page is laid out on A4
    // paper, left to right, whatever the application's direction.
    auto page = std::make_shared<InvoicePrint::NodePage>(std::move(root), InvoicePrint::paperLayout(QStringLiteral("A4")), Qt::LeftToRight);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new InvoicePageView(page));
    // The stretch below takes the window's spare height, so the view keeps its own height at the
    // top.
    layout->addStretch(1);
}

std::unique_ptr<InvoicePrint::PageNode> pageText(const QString& text)
{
    auto n = std::make_unique<InvoicePrint::PageNode>();
    n->kind = InvoicePrint::PageNode::Kind::Text;
    n->text = text;
    n->font = chromeFont(12);
    // The same dark text colour as the window's sheet, so a page's text gives no contrast finding
    // of its own.
    n->color = QColor(0x20, 0x21, 0x24);
    return n;
}

} // namespace

class TstLayoutAudit : public QObject {
    Q_OBJECT
private slots:
    // Rows set the application's direction to right to left. Resetting it after each row keeps
    // that direction from leaking into the next row.
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // Each row gives a builder for the window's content, whether the application runs right to
    // left, and the sorted distinct finding kinds the audit must return.
    void findsWhatAUserSees_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QStringList>("kinds");
        // An empty list: the audit must find nothing.
        const QStringList none;
        QTest::newRow("a label with room") << Build([](QWidget* w) { labelIn(w, QStringLiteral("Total"), 200); }) << false << none;
        // An amount of twelve characters cannot fit in 30 pixels.
        QTest::newRow("a label cut by its width")
            << Build([](QWidget* w) { labelIn(w, QStringLiteral("AED 4,104.00"), 30); }) << false << QStringList{"cut"};
        // The text ends in an ellipsis and its tooltip holds it whole, and the row expects no
        // "cut" finding for it.
        QTest::newRow("shortened on purpose, whole in its tip") << Build([](QWidget* w) {
            labelIn(w, QStringLiteral("POS-1765\u2026"), 30)->setToolTip(QStringLiteral("POS-17658800000123"));
        }) << false << none;
        // At 80 pixels the text wraps to several lines, but a height of 16 holds about one of
        // them.
        QTest::newRow("a wrapped label cut by its height") << Build([](QWidget* w) {
            auto* label = labelIn(w, QStringLiteral("A long description that wraps over several lines of text"), 80);
            label->setWordWrap(true);
            label->setFixedHeight(16);
        }) << false << QStringList{"cut"};
        // A push button 14 pixels wide cannot show "CLR" with its frame.
        QTest::newRow("a key too narrow for its text") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            auto* key = new QPushButton(QStringLiteral("CLR"));
            key->setFixedWidth(14);
            layout->addWidget(key);
            layout->addStretch();
        }) << false << QStringList{"cut"};
        // Both labels are put in cell 0,0, so they get the same rectangle and are drawn over each
        // other.
        QTest::newRow("two widgets in one cell") << Build([](QWidget* w) {
            auto* grid = new QGridLayout(w);
            grid->addWidget(new QLabel(QStringLiteral("Stock: 2352")), 0, 0);
            grid->addWidget(new QLabel(QStringLiteral("SKU-0002")), 0, 0);
        }) << false << QStringList{"overlap"};
        // `w` has no layout here. The row's geometry is set by hand to 60 pixels, while its label
        // asks for at least 300, so the label reaches past its parent.
        QTest::newRow("a row wider than its parent") << Build([](QWidget* w) {
            auto* row = new QWidget(w);
            row->setGeometry(0, 0, 60, 40);
            auto* layout = new QHBoxLayout(row);
            auto* wide = new QLabel(QStringLiteral("x"));
            wide->setMinimumWidth(300);
            layout->addWidget(wide);
        }) << false << QStringList{"outside"};
        QTest::newRow("a character without a glyph")
            << Build([](QWidget* w) { labelIn(w, QString::fromUcs4(U"\U0010FFFD"), 200); }) << false << QStringList{"glyph"};
        // Light grey on white is expected to fall under the audit's contrast threshold.
        QTest::newRow("faint text") << Build([](QWidget* w) {
            labelIn(w, QStringLiteral("Notes"), 200)->setStyleSheet(QStringLiteral("color: #d0d0d0; background: #ffffff;"));
        }) << false << QStringList{"contrast"};
        QTest::newRow("text that stands out") << Build([](QWidget* w) {
            labelIn(w, QStringLiteral("Notes"), 200)->setStyleSheet(QStringLiteral("color: #202124; background: #ffffff;"));
        }) << false << none;
        // #767676 on white is 4.54:1, as the contrast data below checks, and that is enough for an
        // edge to read.
        QTest::newRow("a field whose edge reads") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QLineEdit { border: 1px solid #767676; background: #ffffff; }"), new QLineEdit);
        }) << false << none;
        QTest::newRow("a field whose edge is faint") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QLineEdit { border: 1px solid #dadce0; background: #ffffff; }"), new QLineEdit);
        }) << false << QStringList{"contrast"};
        // With no border, the grey fill alone sets the field apart from the white page, and the
        // row expects no finding.
        QTest::newRow("a field told apart by its fill alone") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QLineEdit { border: none; background: #5f6368; }"), new QLineEdit);
        }) << false << none;
        // The window's own sheet replaces the white default with a near-black page. The field's
        // border #2a364f is then judged against that page and the field's fill.
        QTest::newRow("a dark field whose edge is lost in the page") << Build([](QWidget* w) {
            w->setStyleSheet(QStringLiteral("QWidget { background: #090d16; color: #f8fafc; }"));
            fieldIn(w, QStringLiteral("QLineEdit { border: 1px solid #2a364f; background: #131b2e; }"), new QLineEdit);
        }) << false << QStringList{"contrast"};
        QTest::newRow("an unticked box that reads") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #5f6368; background: #ffffff; }"),
                    new QCheckBox(QStringLiteral("Active")));
        }) << false << none;
        QTest::newRow("an unticked box with a faint edge") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #e0e0e0; background: #ffffff; }"),
                    new QCheckBox(QStringLiteral("Active")));
        }) << false << QStringList{"contrast"};
        // The box has the same faint edge as the row above, but ticked, its blue fill and mark
        // make it seen, so no finding is expected.
        QTest::newRow("a ticked box is seen by its mark") << Build([](QWidget* w) {
            fieldIn(w, QStringLiteral("QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #e0e0e0; background: #1a73e8; }"),
                    new QCheckBox(QStringLiteral("Active")))->setChecked(true);
        }) << false << none;
        // A 900-pixel child in a window 400 pixels wide makes the scroll area scroll sideways.
        QTest::newRow("a list that scrolls sideways") << Build([](QWidget* w) {
            auto* layout = new QVBoxLayout(w);
            auto* area = new QScrollArea;
            auto* wide = new QWidget;
            wide->setFixedSize(900, 20);
            area->setWidget(wide);
            layout->addWidget(area);
        }) << false << QStringList{"sideways"};
        // The only finding expected is "cut": the Latin name, shortened in a right-to-left window,
        // must not also be reported as on the wrong side.
        QTest::newRow("Latin cut in right to left, its ellipsis after it") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            auto* name = new ElidedLabel(QStringLiteral("Arabica Coffee Beans 1kg"));
            name->setFixedWidth(90);
            layout->addWidget(name);
            layout->addStretch();
            // Shortened is still cut; what matters here is that no "side" finding comes with it.
        }) << true << QStringList{"cut"};
        QTest::newRow("Arabic letters spaced apart") << Build([](QWidget* w) {
            auto* label = labelIn(w, QStringLiteral("الفروع"), 200);
            QFont font = label->font();
            // Half a pixel of absolute letter spacing on Arabic text is expected to be reported as
            // "spacing".
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
            label->setFont(font);
        }) << true << QStringList{"spacing"};
        // The scroll area resizes its child and its horizontal bar is always off. The 900-pixel
        // child holding the invoicePrintPage frame is therefore clipped, not scrolled, and the
        // expected finding is "cut" rather than "sideways".
        QTest::newRow("a page cut at its view's edge, not scrolling") << Build([](QWidget* w) {
            auto* layout = new QVBoxLayout(w);
            auto* area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* wide = new QWidget;
            auto* page = new QFrame(wide);
            page->setObjectName(QStringLiteral("invoicePrintPage"));
            wide->setMinimumSize(900, 20);
            area->setWidget(wide);
            layout->addWidget(area);
        }) << false << QStringList{"cut"};
        // A painted page is read from its parts as laid out: a text cut by its room, a part past
        // the box that holds it.
        QTest::newRow("a painted page with room") << Build([](QWidget* w) {
            // One short text on an A4 page has room to spare.
            painted(w, [](InvoicePrint::PageNode& page) { page.add(pageText(QStringLiteral("Grand Total"))); });
        }) << false << none;
        QTest::newRow("a painted page's text cut") << Build([](QWidget* w) {
            painted(w, [](InvoicePrint::PageNode& page) {
                auto total = pageText(QStringLiteral("Dubai Main Store | TRN: 100398765400003"));
                // The maximum width of 60 leaves the long header line less room than it needs.
                total->maximum.setWidth(60);
                page.add(std::move(total));
            });
        }) << false << QStringList{"cut"};
        QTest::newRow("a painted page's part past its box") << Build([](QWidget* w) {
            painted(w, [](InvoicePrint::PageNode& page) {
                auto box = std::make_unique<InvoicePrint::PageNode>();
                // The box may be no wider than 50 pixels, while the text inside it asks for at
                // least 120. Aligned left, the text reaches past the box.
                box->maximum.setWidth(50);
                auto total = pageText(QStringLiteral("Total"));
                total->minimum.setWidth(120);
                box->add(std::move(total));
                page.add(std::move(box), 0, Qt::AlignLeft);
            });
        }) << false << QStringList{"outside"};
        // Inside a frame named invoicePrintPage, a line shortened by an ElidedLabel to 90 pixels
        // is still expected to be reported as cut.
        QTest::newRow("a document's line cut") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            auto* page = new QFrame;
            page->setObjectName(QStringLiteral("invoicePrintPage"));
            auto* pl = new QHBoxLayout(page);
            auto* line = new ElidedLabel(QStringLiteral("Dubai Main Store | TRN: 100398765400003"));
            line->setFixedWidth(90);
            pl->addWidget(line);
            layout->addWidget(page);
        }) << false << QStringList{"cut"};
        // In right to left, the first widget added to a row is laid out rightmost, so the label
        // comes first in reading order.
        QTest::newRow("right to left, the label leads its field") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            layout->addWidget(new QLabel(QStringLiteral("Name:")));
            layout->addWidget(new QLineEdit);
        }) << true << none;
        // The field is added first, so in right to left the label ends up to the field's left,
        // after it in reading order.
        QTest::newRow("right to left, the label laid after its field") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            layout->addWidget(new QLineEdit);
            layout->addWidget(new QLabel(QStringLiteral("Name:")));
        }) << true << QStringList{"side"};
        QTest::newRow("right to left, a row held left to right") << Build([](QWidget* w) {
            auto* layout = new QHBoxLayout(w);
            auto* label = new QLabel(QStringLiteral("Name:"));
            layout->addWidget(label);
            layout->addWidget(new QLineEdit);
            // The row's own left-to-right direction overrides the application's, so the label sits
            // on the left and is reported as on the wrong side.
            w->setLayoutDirection(Qt::LeftToRight);
        }) << true << QStringList{"side"};
    }
    void findsWhatAUserSees()
    {
        QFETCH(Build, build);
        QFETCH(bool, rightToLeft);
        QFETCH(QStringList, kinds);
        // Set before the builder runs, so the widgets it creates take this direction.
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto window = std::make_unique<QWidget>();
        // A white page, dark text and a readable field edge as the baseline for every row. A row's
        // own style sheets override it.
        window->setStyleSheet(QStringLiteral("QWidget { background: #ffffff; color: #202124; }"
                                             " QLineEdit { border: 1px solid #767676; }"));
        build(window.get());
        // The window is resized after building, so every row is laid out at 400 by 120.
        window->resize(400, 120);
        window->show();
        // The audit runs only on an exposed window, so geometry and visibility are the ones a user
        // sees.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto findings = LayoutAudit::audit(window.get());
        QStringList lines;
        for (const auto& f : findings)
            lines << f.line();
        // On a mismatch, each finding's line is printed to show what the audit saw.
        QVERIFY2(kindsOf(findings) == kinds, qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // On an Arabic screen a text left in English is a finding; the brand, currency codes, key
    // names, initials and the workspace's data are shown as they are.
    void latinTextsOnArabicScreens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("untranslated");
        QTest::newRow("an English caption") << "Save Draft" << true;
        QTest::newRow("an Arabic caption") << QStringLiteral("حفظ مسودة") << false;
        QTest::newRow("Arabic with a code inside") << QStringLiteral("الفاتورة INV-0001") << false;
        QTest::newRow("digits and signs only") << "1,234.50 %" << false;
        QTest::newRow("a currency and an amount") << "AED 1,234.50" << false;
        QTest::newRow("a shortcut") << "Ctrl+F6" << false;
        QTest::newRow("the brand") << "Kestrova" << false;
        QTest::newRow("an initial") << "G" << false;
        QTest::newRow("data: an item's name") << "Arabica Coffee Beans 1kg" << false;
        // "Arabica" is a word of the item's name, but "Stock" is not, so the text counts as
        // untranslated.
        QTest::newRow("data beside an English word") << "Arabica Stock" << true;
        QTest::newRow("an amount with an English mark") << "AED 15,178.50 Dr" << true;
    }
    void latinTextsOnArabicScreens()
    {
        QFETCH(QString, text);
        QFETCH(bool, untranslated);
        QSet<QString> data;
        // The Latin words of one item's name form the workspace's data, so texts built only from
        // them count as translated.
        for (const QString& word : LayoutAudit::latinWords(QStringLiteral("Arabica Coffee Beans 1kg")))
            data.insert(word);
        QCOMPARE(LayoutAudit::untranslatedText(text, data), untranslated);
    }

    void contrastRatioFollowsTheStandard_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The extremes of the scale: black on white is 21:1, and any colour on itself is 1:1.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x1a73e8) << QColor(0x1a73e8) << 1.0;
        QTest::newRow("indigo on navy") << QColor(0x3f51b5) << QColor(0x17203b) << 2.34;
        QTest::newRow("grey 767676 on white") << QColor(0x767676) << QColor(Qt::white) << 4.54;
    }
    void contrastRatioFollowsTheStandard()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // Expected ratios are given to two decimals, so a difference under 0.02 passes. On failure
        // the actual ratio is printed.
        QVERIFY2(qAbs(LayoutAudit::contrastRatio(a, b) - ratio) < 0.02, qPrintable(QString::number(LayoutAudit::contrastRatio(a, b))));
        // The ratio must not depend on which colour is passed first.
        QCOMPARE(LayoutAudit::contrastRatio(a, b), LayoutAudit::contrastRatio(b, a));
    }
};

KESTROVA_TEST_MAIN(TstLayoutAudit)
#include "tst_layout_audit.moc"
