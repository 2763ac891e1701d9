/*
 * Builds the card of chips that picks the invoice print layout, the paper size and the print
 * language, each section being a title, a hint and a wrapping row of buttons. Every chip carries
 * its kind and value as properties. A click stores the value in the member for its kind, restyles
 * all chips and emits the matching signal. setSelection sets the same three members from outside
 * without emitting, and styleChips marks each chip whose value equals the member for its kind.
 * FlowBox does the wrapping: it places children at their size hints and reports its height for a
 * given width, so the card grows as rows wrap.
 */
#include "screens/invoices/template_chooser_card.h"

#include "invoices/printed_invoice.h"
#include "screens/invoices/invoice_templates.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/voucher_form_kit.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// Lays its children out left to right, wrapping onto further lines.
class FlowBox : public QWidget {
public:
    // Height is not fixed: the box reports it through heightForWidth, so the enclosing layout
    // gives it as many lines as its width needs.
    explicit FlowBox(int spacing) : m_spacing(spacing) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }
    void add(QWidget* w)
    {
        // Reparenting makes the box own the chip; updateGeometry asks the layout to recompute the
        // box's height. Positions are only set in resizeEvent.
        w->setParent(this);
        m_items.push_back(w);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same walk as placement but moves nothing, so the layout can ask for the height at
    // any width.
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override
    {
        // Preferred width puts every chip on one line, each followed by the spacing. For example,
        // chips 100 and 120 wide with spacing 10 give 240, and at 240 both fit on one line.
        int w = 0;
        for (QWidget* i : m_items)
            w += i->sizeHint().width() + m_spacing;
        return QSize(w, heightForWidth(w));
    }
    QSize minimumSizeHint() const override
    {
        // The narrowest useful width is the widest chip, so any chip fits on a line of its own. At
        // that width each chip after the first wraps, because its start plus its width passes the
        // widest.
        int w = 0;
        for (QWidget* i : m_items)
            w = std::max(w, i->sizeHint().width());
        return QSize(w, heightForWidth(width() > 0 ? width() : w));
    }

protected:
    // Placement happens here, at the real width; heightForWidth only measures.
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    // Walks the chips in order and starts a new line when the next one would pass the width. A
    // chip first on its line is never wrapped, so one wider than the box still gets a line alone.
    // Example at width 200 and spacing 10 with chips 120, 90 and 60: 120 sits at x 0 and x becomes
    // 130; 130 + 90 > 200 wraps the 90 to x 0 and x becomes 100; 100 + 60 = 160 fits, so the 60
    // stays on that line.
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, lineH = 0;
        for (QWidget* i : m_items) {
            const QSize s = i->sizeHint();
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += lineH + m_spacing;
                lineH = 0;
            }
            if (apply)
                i->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(x, y, s.width(), s.height())));
            x += s.width() + m_spacing;
            lineH = std::max(lineH, s.height());
        }
        // The result has no spacing below the last line, and an empty box measures 0 high.
        return y + lineH;
    }
    int m_spacing;
    std::vector<QWidget*> m_items;
};

// Three names get fixed text; any other name goes to Glyphs::symbol.
QString chipGlyph(const QString& name)
{
    // Symbols the installed UI fonts draw (DejaVu Sans, Noto Sans Arabic UI).
    if (name == QLatin1String("translate"))
        return QStringLiteral("\u0639"); // the Arabic letter ain
    if (name == QLatin1String("language"))
        return QStringLiteral("\u21C4"); // two languages side by side
    if (name == QLatin1String("letters"))
        return QStringLiteral("Aa");
    return Glyphs::symbol(name);
}

} // namespace

TemplateChooserCard::TemplateChooserCard(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("templateChooser"));
    setProperty("themeRole", "card");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(12);

    // Adds the title, then the hint, then a fresh FlowBox to the column, in that order, and hands
    // back the box for the section's chips.
    auto section = [&](const QString& title, const QString& hint) -> FlowBox* {
        QLabel* t = new QLabel(title);
        t->setFont(chromeFont(14, QFont::Bold, true));
        t->setProperty("chooserRole", "title");
        QLabel* h = new QLabel(hint);
        h->setFont(chromeFont(11));
        h->setWordWrap(true);
        h->setProperty("chooserRole", "hint");
        col->addWidget(t);
        col->addWidget(h);
        auto* flow = new FlowBox(10);
        col->addWidget(flow);
        return flow;
    };
    auto divider = [&] {
        auto* d = new QFrame;
        d->setProperty("themeRole", "divider");
        d->setFixedHeight(1);
        col->addWidget(d);
    };
    auto makeChip = [&](FlowBox* flow, const QString& objectName, const QString& glyph, const QString& text,
                        const char* kind, const QString& value) {
        // The label is the glyph, two spaces, then the text.
        auto* b = new QPushButton(chipGlyph(glyph) + QStringLiteral("  ") + text);
        // The object name is what chip() searches by.
        b->setObjectName(objectName);
        b->setProperty("chipKind", kind);
        b->setProperty("chipValue", value);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(chromeFont(12, QFont::DemiBold));
        flow->add(b);
        m_chips.push_back(b);
        // kind is always one of the string literals passed below, so the captured pointer stays
        // valid for the whole run, and qstrcmp compares its text. Any kind other than template or
        // paper is taken as language.
        connect(b, &QPushButton::clicked, this, [this, kind, value] {
            if (qstrcmp(kind, "template") == 0) {
                m_template = value;
                styleChips();
                emit templateChosen(value);
            } else if (qstrcmp(kind, "paper") == 0) {
                m_paper = value;
                styleChips();
                emit paperSizeChosen(value);
            } else {
                m_language = value;
                styleChips();
                emit printLanguageChosen(value);
            }
        });
    };

    // The names of the layouts and choices, as the chips show them.
    static const char* const shownNames[] = {QT_TR_NOOP("Modern"), QT_TR_NOOP("Classic"), QT_TR_NOOP("Elegant"),
                                             QT_TR_NOOP("Professional"), QT_TR_NOOP("Minimal"), QT_TR_NOOP("80 mm")};
    // The array exists only so the translation tools collect these names. shown() looks up the
    // runtime name through tr, which falls back to the name itself when no translation exists.
    Q_UNUSED(shownNames);
    // tr takes a C string, so the name is passed as UTF-8 bytes.
    const auto shown = [](const QString& name) { return tr(name.toUtf8().constData()); };
    FlowBox* templates = section(tr("Print Layout Template"), tr("Switch visual styles. Matches e-invoicing standards."));
    // The object name keeps the untranslated name, so tests and chip() lookups do not depend on
    // the UI language.
    for (const QString& name : InvoicePrint::templateNames())
        makeChip(templates, QStringLiteral("templateChip:") + name, QStringLiteral("receipt_long"), shown(name), "template", name);
    divider();
    FlowBox* papers = section(tr("Paper Size"), tr("Choose target paper for printing. 80 mm for thermal receipts."));
    for (const auto& p : InvoicePrint::paperSizes())
        makeChip(papers, QStringLiteral("paperChip:") + p.name, p.icon, shown(p.label), "paper", p.name);
    divider();
    // In English the caption names the choice in both languages, as the chips do.
    const QString languageTitle = AppLocale::isArabic()
        ? tr("Print Language")
        : tr("Print Language") + QStringLiteral(" / ") + AppLocale::text(QStringLiteral("ar"), "TemplateChooserCard", "Print Language");
    FlowBox* langs = section(languageTitle, tr("Bilingual (Arabic / English) compliant with UAE FTA and ZATCA VAT standards."));
    // In Arabic a chip names its language in Arabic; in English it keeps its two-language label.
    static const char* const languageNames[] = {QT_TR_NOOP("Bilingual (AR/EN)"), QT_TR_NOOP("Arabic"), QT_TR_NOOP("English")};
    // languageNames is matched to printLanguages by position, so the two lists must stay in the
    // same order. The bound check leaves any language past the third on its own label.
    for (size_t i = 0; i < InvoicePrint::printLanguages().size(); ++i) {
        const auto& l = InvoicePrint::printLanguages()[i];
        const QString label = AppLocale::isArabic() && i < std::size(languageNames) ? tr(languageNames[i]) : l.label;
        makeChip(langs, QStringLiteral("languageChip:") + l.value, l.icon, label, "language", l.value);
    }
    // All three members are still empty here, so no chip is marked until setSelection or a click.
    styleChips();
}

// Restyles without emitting any signal. Paper and language are stored as given, so a value that
// matches no chip leaves that section unmarked.
void TemplateChooserCard::setSelection(const QString& templateName, const QString& paperSize, const QString& printLanguage)
{
    // The chip marked is the layout the page is drawn in: a name that is none of the five is Modern.
    m_template = InvoicePrint::layoutName(InvoicePrint::layoutFor(templateName));
    m_paper = paperSize;
    m_language = printLanguage;
    styleChips();
}

QPushButton* TemplateChooserCard::chip(const QString& objectName) const
{
    // This is a linear search over the chips in creation order; it returns null for an unknown
    // name.
    for (QPushButton* b : m_chips)
        if (b->objectName() == objectName)
            return b;
    return nullptr;
}

// Colours are read from AppTheme at each call, so a later call picks up the current theme.
void TemplateChooserCard::styleChips()
{
    const QColor accent = AppTheme::accent();
    const QColor primary = AppTheme::primary();
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString role = l->property("chooserRole").toString();
        if (role == QLatin1String("title"))
            l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
        else if (role == QLatin1String("hint"))
            l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textMuted())));
    }
    for (QPushButton* b : m_chips) {
        const QString kind = b->property("chipKind").toString();
        const QString value = b->property("chipValue").toString();
        // A chip is selected only when its own kind's member holds its value. Equal values in
        // different sections do not cross-select.
        const bool selected = (kind == QLatin1String("template") && value == m_template)
                              || (kind == QLatin1String("paper") && value == m_paper)
                              || (kind == QLatin1String("language") && value == m_language);
        b->setProperty("selected", selected);
        // The palette's colour where it reads on the card (a dark palette's navy primary does not).
        const QColor mark = FormKit::readableOn(kind == QLatin1String("paper") ? primary : accent, AppTheme::surface(),
                                                kind == QLatin1String("paper") ? accent : AppTheme::textPrimary());
        // Unselected chips get an empty QVariant, so the property is cleared rather than keeping
        // an old colour.
        b->setProperty("markColour", selected ? QVariant(mark) : QVariant());
        if (selected)
            b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1.5px solid %3; border-radius: 8px; "
                                            "padding: 8px 14px; }")
                                 .arg(cssRgba(mark, 0.10), cssRgba(mark), cssRgba(mark)));
        else
            b->setStyleSheet(QStringLiteral("QPushButton { background: #ffffff; color: %1; border: 1px solid %2; border-radius: 8px; "
                                            "padding: 8px 14px; } QPushButton:hover { background: %3; }")
                                 .arg(cssRgba(InvoicePrint::pagePalette(AppTheme::currentPalette()).textSecondary),
                                      cssRgba(AppTheme::border()), cssRgba(mark, 0.05)));
    }
}
