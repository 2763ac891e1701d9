/*
 * Builds the dashboard's widgets once, then fills them from the workspace lists it holds through
 * shared pointers, and exports the same figures as CSV. The constructor runs build() and then
 * setArguments(), which stores the lists, keeps the shell's voucher totals only when they describe
 * these vouchers in this base currency, and calls render(). render() reads metrics(), fills the
 * four KPI cards by index from kpiCards(), rebuilds the contribution and recent rows, and ends in
 * applyLayout(), which sets the header, grid and panel arrangement from the window's width. A
 * resize reruns only applyLayout() and a show reruns render(), each only when that width differs
 * from the one last laid out.
 */
#include "screens/dashboard/dashboard_screen.h"
#include "reports/report_data.h"
#include "locale/app_locale.h"
#include "locale/plural.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/paged_output.h"
#include "widgets/transient_messages.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <cmath>

namespace {

// Fixed tones for the KPI cards that do not use the theme accent; kGreen also marks sale rows in
// the recent list.
const QColor kAmber = QColor(0xFFF4B400u);
const QColor kGreen = QColor(0xFF0F9D58u);
const QColor kDeepPurple = QColor(0xFF673AB7u);

// A rounded bar filled in proportion to a share (0..1).
class ShareBar : public QWidget {
public:
    explicit ShareBar(qreal share, QWidget* parent = nullptr) : QWidget(parent), m_share(share)
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    qreal share() const { return m_share; }

protected:
    // Paints a full-width rounded track in the border colour, then an accent fill from the leading
    // edge. With a width of 200 px, a share of 0.25 fills 50 px and a share of 1.4 is clamped to
    // 200 px.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF all = rect();
        p.setBrush(AppTheme::border());
        p.drawRoundedRect(all, 4, 4);
        // A zero or negative share leaves only the empty track.
        if (m_share <= 0)
            return;
        QRectF filled = all;
        filled.setWidth(all.width() * qMin<qreal>(1.0, m_share));
        // In right-to-left layouts the fill is moved to end at the right edge, so it grows from
        // the leading side.
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(all.right());
        p.setBrush(AppTheme::accent());
        p.drawRoundedRect(filled, 4, 4);
    }

private:
    qreal m_share;
};

QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The font is set directly and the colour through the palette: a style sheet of the label's own
// restyled it when it was first shown and put the body font back over the heading's.
void setLabelStyle(QLabel* label, const QFont& font, const QColor& color) { StyleKit::styleLabel(label, font, color); }

// The fixed height of one text line plus 2 px keeps the label a single line; longer text is elided
// by ElidedLabel rather than wrapped.
void setElided(ElidedLabel* label, const QFont& font, const QColor& color)
{
    label->setFont(font);
    label->setColor(color);
    label->setFixedHeight(QFontMetrics(font).height() + 2);
}

// CSV cells are quoted when needed, and a text whose first character a spreadsheet would read as
// the start of a formula is neutralised with an apostrophe (plain numbers such as -20.00 stay).
QString csvText(const QString& value)
{
    QString v = value;
    // For example "=SUM(A1)" becomes "'=SUM(A1)" and "@x" becomes "'@x", while "-20.00" parses as
    // a number and is left as it is.
    if (!v.isEmpty() && QStringLiteral("=+-@\t\r").contains(v.front()) && !NumberUtil::parse(v))
        v.prepend(QLatin1Char('\''));
    // A cell with a comma, quote, line break or edge space is wrapped in quotes with inner quotes
    // doubled: say "hi" becomes "say ""hi""".
    if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))
        || v.startsWith(QLatin1Char(' ')) || v.endsWith(QLatin1Char(' '))) {
        v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        v = QLatin1Char('"') + v + QLatin1Char('"');
    }
    return v;
}

// An amount shown in a row: in Arabic a left-to-right run whose minus sign stays before the
// currency code (a left-to-right mark holds the sign, which the isolate alone leaves on the right).
QString dashboardAmount(const QString& code, Money value)
{
    const QString text = value.text(code, Money::Format::Grouped);
    return AppLocale::isArabic() ? AppLocale::leftToRight(QChar(0x200E) + text) : text;
}

QString csvLine(const QStringList& cells)
{
    QStringList out;
    for (const QString& c : cells)
        out << csvText(c);
    // Every row, a one-cell title row included, ends in CR LF; overviewCsv also appends a bare CR
    // LF to leave an empty line between sections.
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Figures

QList<DashboardKpi> DashboardScreen::kpiCards(const DashboardMetrics& m)
{
    const QString code = m.displayCurrency;
    // English counts through Plural ("1 invoice", "50,006 invoices"); Arabic through the
    // translation's plural forms, with the count grouped the same way (the dual form has none).
    const auto grouped = [](QString text, int n) { return text.replace(QString::number(n), Plural::number(n)); };
    QString invoices = AppLocale::isArabic()
                           ? grouped(tr("Sales vouchers (%n invoices)", nullptr, m.salesCount), m.salesCount)
                           : QStringLiteral("Sales vouchers (") + Plural::count(m.salesCount, QStringLiteral("invoice")) + QLatin1Char(')');
    // Where the voucher list gives only totals, the revenue says it includes the VAT.
    if (m.revenueIncludesVat)
        invoices = tr("%1, incl. VAT").arg(invoices);
    // Exactly four entries, in the order the cards were built; render() fills m_kpiCards[i] from
    // entry i, and overviewCsv writes one row for each entry in this order.
    return {
        {tr("REVENUE / EARNINGS"), m.revenue.text(code, Money::Format::Grouped), invoices, QStringLiteral("trending_up"), AppTheme::accent()},
        {tr("UNBILLED TIME WORKLOG"), m.unbilledTimeValue.text(code, Money::Format::Grouped), tr("Logged hours pending bill"),
         QStringLiteral("hourglass"), kAmber},
        {tr("INVENTORY VALUATION"), m.inventoryValue.text(code, Money::Format::Grouped), tr("Current asset valuation"),
         QStringLiteral("inventory"), kGreen},
        {tr("GLOBAL BRANCHES"), m.consolidated ? grouped(tr("%n Branches", nullptr, m.branchCount), m.branchCount) : tr("1 Active Branch"),
         m.consolidated ? tr("Consolidated view") : tr("Single tenant branch view"), QStringLiteral("location_pin"), kDeepPurple},
    };
}

DashboardScreen::GridShape DashboardScreen::kpiGridShape(int w)
{
    // Below 750 px one column with ratio 2.5, below 1200 px two columns with 1.6, otherwise four
    // with 1.5; a width of 1000 gives {2, 1.6}. The ratio is passed to AspectGrid::setShape with a
    // spacing of 16.
    if (w < 750)
        return {1, 2.5};
    if (w < 1200)
        return {2, 1.6};
    return {4, 1.5};
}

QString DashboardScreen::titleFor(bool consolidated, bool wide)
{
    // A single branch has one title at every width; only the consolidated title has a shorter form
    // for narrow headers.
    if (!consolidated)
        return tr("Branch Dashboard");
    return wide ? tr("Corporate Consolidated Dashboard") : tr("Consolidated Dashboard");
}

QString DashboardScreen::subtitleFor(bool consolidated, bool wide, const QString& branchName)
{
    if (!consolidated)
        return tr("Local parameters for %1").arg(AppLocale::isolated(branchName));
    return wide ? tr("Consolidated operational and financial reports from all branches")
                : tr("Consolidated operational and financial reports");
}

QByteArray DashboardScreen::overviewCsv(const DashboardMetrics& m)
{
    QString out;
    // The export always uses the wide forms of title and subtitle, whatever the window's width.
    out += csvLine({titleFor(m.consolidated, true)});
    out += csvLine({subtitleFor(m.consolidated, true, m.branchName)});
    out += csvLine({tr("Display Currency"), m.displayCurrency});
    out += QStringLiteral("\r\n");
    out += csvLine({tr("Metric"), tr("Value"), tr("Detail")});
    for (const DashboardKpi& kpi : kpiCards(m))
        out += csvLine({kpi.title, kpi.value, kpi.caption});
    out += QStringLiteral("\r\n");
    out += csvLine({tr("Branch Contributions")});
    out += csvLine({tr("Branch"), tr("Currency"), tr("Sales"), tr("Share of Revenue")});
    for (const auto& c : m.contributions)
        out += csvLine({c.name, c.currency, c.sales.fixed2(), NumberUtil::fixed2(c.share * 100.0) + QLatin1Char('%')});
    out += QStringLiteral("\r\n");
    out += csvLine({tr("Recent Transactions Log")});
    out += csvLine({tr("Date"), tr("Voucher No"), tr("Title"), tr("Type"), tr("Branch"), tr("Currency"), tr("Amount"),
                    tr("Document Currency"), tr("Document Amount")});
    for (const auto& t : m.recent)
        out += csvLine({t.date, t.voucherNo, t.title, t.typeName, t.branchId, t.currency, t.amount.fixed2(), t.ownCurrency,
                        t.ownCurrency.isEmpty() ? QString() : t.ownAmount.fixed2()});
    // The byte-order mark lets spreadsheet programs read Arabic names as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

// ---------------------------------------------------------------------------------------------
// Screen

DashboardScreen::DashboardScreen(const Workspace& workspace, const QString& activeBranchId, const DashboardListFigures& listFigures,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardScreen"));
    // build() must come first: setArguments() ends in render(), which writes to the widgets that
    // build() creates.
    build();
    setArguments(workspace, activeBranchId, listFigures);
}

void DashboardScreen::setArguments(const Workspace& workspace, const QString& activeBranchId, const DashboardListFigures& listFigures)
{
    const SharedVoucherTotals& voucherTotals = workspace.voucherTotals;
    m_listFigures = listFigures;
    m_branches = workspace.branches;
    m_activeBranchId = activeBranchId;
    m_baseCurrency = workspace.baseCurrency;
    m_vouchers = workspace.vouchers;
    m_timesheets = workspace.timesheets;
    m_ledgers = workspace.ledgers;
    // Without the shell's totals for this list they are made here, once per set of arguments
    // rather than on every render.
    static const RecordList<Voucher> noVouchers;
    // When no vouchers were given, an empty list is read, so the totals check and the computation
    // still have a list.
    const RecordList<Voucher>& list = m_vouchers ? *m_vouchers : noVouchers;
    if (voucherTotals && voucherTotals->describes(list, m_baseCurrency))
        m_voucherTotals = voucherTotals;
    else
        m_voucherTotals = std::make_shared<const VoucherTotals>(VoucherTotals::of(list, m_baseCurrency));
    // The new arguments are shown at once, with the layout matching the current window width.
    render();
}

DashboardMetrics DashboardScreen::metrics() const
{
    static const BranchList noBranches;
    static const RecordList<Timesheet> noTimesheets;
    static const RecordList<Voucher> noVouchers;
    // Each missing list is read as an empty static list, so the figures are computed on empty data
    // rather than skipped.
    const RecordList<Voucher>& vouchers = m_vouchers ? *m_vouchers : noVouchers;
    const RecordList<Timesheet>& timesheets = m_timesheets ? *m_timesheets : noTimesheets;
    static const RecordList<Ledger> noLedgers;
    const RecordList<Ledger>& ledgers = m_ledgers ? *m_ledgers : noLedgers;
    // The totals and figures made for these very lists are used; a list they do not describe is read here.
    const SharedListFigure& unbilled = m_listFigures.unbilledTime;
    const SharedListFigure& inventory = m_listFigures.inventory;
    const Money unbilledValue = unbilled && unbilled->describes(timesheets) ? unbilled->value : DashboardFigures::unbilledTimeValue(timesheets);
    const Money inventoryBalance = inventory && inventory->describes(ledgers) ? inventory->value : DashboardFigures::inventoryValue(ledgers);
    const BranchList& branches = m_branches ? *m_branches : noBranches;
    // The totals chosen in setArguments() are checked again against the current list; when they no
    // longer describe it, fresh totals are computed for this call only and are not stored.
    if (m_voucherTotals && m_voucherTotals->describes(vouchers, m_baseCurrency))
        return DashboardFigures::compute(branches, m_activeBranchId, m_baseCurrency, vouchers, *m_voucherTotals, unbilledValue, inventoryBalance);
    return DashboardFigures::compute(branches, m_activeBranchId, m_baseCurrency, vouchers, VoucherTotals::of(vouchers, m_baseCurrency),
                                     unbilledValue, inventoryBalance);
}

void DashboardScreen::setSaveFileChooser(SaveFileChooser chooser)
{
    // An empty function tests false in _exportOverview, which then opens QFileDialog.
    m_chooser = std::move(chooser);
}

int DashboardScreen::layoutWidth() const
{
    // window() gives the top-level ancestor, or this widget itself when it has no parent, so the
    // layout follows the whole window rather than the scroll area's viewport.
    const QWidget* w = window();
    return w ? w->width() : width();
}

void DashboardScreen::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With horizontal scrolling off and a resizable widget, the content is sized to the viewport's
    // width, so narrow windows wrap and stack instead of scrolling sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    m_headerLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_headerLayout->setSpacing(12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    m_title = makeLabel(m_content, QStringLiteral("dashboardTitle"));
    m_title->setWordWrap(true);
    m_subtitle = new ElidedLabel(QString(), m_content);
    m_subtitle->setObjectName(QStringLiteral("dashboardSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // Stretch 1 gives the title and subtitle all the spare width, so in the wide header the button
    // keeps its own size at the trailing end.
    m_headerLayout->addLayout(texts, 1);
    m_exportButton = new QPushButton(m_content);
    m_exportButton->setObjectName(QStringLiteral("dashboardExportButton"));
    m_exportButton->setProperty("variant", QStringLiteral("outlined"));
    m_exportButton->setCursor(Qt::PointingHandCursor);
    // The returned success flag is not used by the button; the result is reported through the
    // transient messages.
    connect(m_exportButton, &QPushButton::clicked, this, [this] { _exportOverview(); });
    m_headerLayout->addWidget(m_exportButton, 0, Qt::AlignVCenter);
    column->addLayout(m_headerLayout);
    column->addSpacing(24);

    // KPI grid.
    m_kpiGrid = new AspectGrid(m_content);
    m_kpiGrid->setObjectName(QStringLiteral("kpiGrid"));
    // The card count must match the number of entries kpiCards() returns; render() fills only up
    // to the smaller of the two counts.
    for (int i = 0; i < 4; ++i) {
        QFrame* card = buildKpiCard(i);
        m_kpiCards << card;
        m_kpiGrid->addCell(card);
    }
    column->addWidget(m_kpiGrid);
    column->addSpacing(24);

    // Contributions and recent transactions.
    m_panelsLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    m_panelsLayout->setSpacing(20);
    // Returns the panel and hands back its title label and rows layout through the reference
    // parameters, which the render methods write into later.
    auto makePanel = [this](const QString& name, QLabel*& titleLabel, QVBoxLayout*& rows) {
        auto* panel = new QFrame(m_content);
        panel->setObjectName(name);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(20, 20, 20, 20);
        l->setSpacing(12);
        titleLabel = makeLabel(panel, name + QStringLiteral("Title"));
        l->addWidget(titleLabel);
        rows = new QVBoxLayout();
        rows->setSpacing(10);
        l->addLayout(rows);
        // The stretch after the rows keeps the rows at the top when the panel is taller than its
        // content.
        l->addStretch(1);
        return panel;
    };
    m_contributions = makePanel(QStringLiteral("branchContributions"), m_contributionsTitle, m_contributionRows);
    m_recent = makePanel(QStringLiteral("recentTransactions"), m_recentTitle, m_recentRows);
    m_panelsLayout->addWidget(m_contributions, 1);
    m_panelsLayout->addWidget(m_recent, 1);
    column->addLayout(m_panelsLayout);
    column->addStretch(1);

    m_scroll->setWidget(m_content);
}

QFrame* DashboardScreen::buildKpiCard(int index)
{
    auto* card = new QFrame();
    // The object names set here are how fillKpiCard() finds the labels again, so a name changed in
    // one place must be changed in the other.
    card->setObjectName(QStringLiteral("kpiCard%1").arg(index));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(4);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* title = new ElidedLabel(QString(), card);
    title->setObjectName(QStringLiteral("kpiTitle"));
    auto* icon = makeLabel(card, QStringLiteral("kpiIcon"));
    top->addWidget(title, 1);
    top->addWidget(icon, 0, Qt::AlignTop);
    l->addLayout(top);
    // The stretch pushes the value and caption to the bottom of the card whatever height the grid
    // gives it.
    l->addStretch(1);
    auto* value = new ElidedLabel(QString(), card);
    value->setObjectName(QStringLiteral("kpiValue"));
    auto* caption = new ElidedLabel(QString(), card);
    caption->setObjectName(QStringLiteral("kpiCaption"));
    l->addWidget(value);
    l->addWidget(caption);
    return card;
}

void DashboardScreen::fillKpiCard(QFrame* card, const DashboardKpi& kpi)
{
    // The decoration and fonts are applied again on every fill, so each render picks up the
    // current theme values.
    AppTheme::cardDecoration().applyTo(card);
    auto* title = card->findChild<ElidedLabel*>(QStringLiteral("kpiTitle"));
    auto* value = card->findChild<ElidedLabel*>(QStringLiteral("kpiValue"));
    auto* caption = card->findChild<ElidedLabel*>(QStringLiteral("kpiCaption"));
    auto* icon = card->findChild<QLabel*>(QStringLiteral("kpiIcon"));
    title->setText(kpi.title);
    setElided(title, chromeFont(10, QFont::Bold, false, 0.5), AppTheme::textSecondary());
    value->setText(kpi.value);
    setElided(value, chromeFont(20, QFont::Bold, true), primaryTextColor());
    caption->setText(kpi.caption);
    setElided(caption, chromeFont(11), AppTheme::textMuted());
    Glyphs::setOn(icon, kpi.icon, kpi.color, 18);
    // The tooltip shows the full value when the large value text is elided on a narrow card.
    card->setToolTip(kpi.value);
}

void DashboardScreen::clearRows(QVBoxLayout* layout)
{
    // Takes items from the front until the layout is empty; every row the render methods add is
    // one widget, so deleting it also deletes its labels, bar and nested layouts.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
}

void DashboardScreen::renderContributions(const DashboardMetrics& m)
{
    clearRows(m_contributionRows);
    bool first = true;
    for (const auto& c : m.contributions) {
        // A divider goes before every row but the first, so n branches give n − 1 dividers.
        if (!first) {
            auto* divider = new QFrame(m_contributions);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(AppTheme::border().name()));
            m_contributionRows->addWidget(divider);
        }
        first = false;
        auto* row = new QWidget(m_contributions);
        row->setObjectName(QStringLiteral("contributionRow"));
        // The branch id and share are stored as properties on the row widget, where they can be
        // read back by name.
        row->setProperty("branchId", c.branchId);
        row->setProperty("share", c.share);
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(6);
        auto* line = new QHBoxLayout();
        auto* name = new ElidedLabel(c.name, row);
        name->setObjectName(QStringLiteral("contributionName"));
        setElided(name, chromeFont(13, QFont::DemiBold), AppTheme::textPrimary());
        auto* sales = makeLabel(row, QStringLiteral("contributionSales"));
        sales->setText(dashboardAmount(c.currency, c.sales));
        setLabelStyle(sales, chromeFont(13, QFont::Bold), AppTheme::textPrimary());
        line->addWidget(name, 1);
        line->addWidget(sales);
        rl->addLayout(line);
        auto* bar = new ShareBar(c.share, row);
        bar->setObjectName(QStringLiteral("contributionBar"));
        rl->addWidget(bar);
        m_contributionRows->addWidget(row);
    }
}

void DashboardScreen::renderRecent(const DashboardMetrics& m)
{
    clearRows(m_recentRows);
    // With no recent vouchers the panel shows one centred message and no rows.
    if (m.recent.isEmpty()) {
        auto* empty = makeLabel(m_recent, QStringLiteral("recentEmpty"));
        empty->setText(tr("No transactions recorded yet."));
        empty->setAlignment(Qt::AlignCenter);
        setLabelStyle(empty, chromeFont(13), AppTheme::textMuted());
        empty->setMinimumHeight(60);
        m_recentRows->addWidget(empty);
        return;
    }
    for (const auto& t : m.recent) {
        auto* row = new QWidget(m_recent);
        row->setObjectName(QStringLiteral("recentTransactionRow"));
        row->setProperty("isSale", t.isSale);
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(12);
        const QColor tone = t.isSale ? kGreen : AppTheme::accent();
        // Sales get a rising glyph in green, other voucher types a flat glyph in the accent
        // colour.
        auto* badge = new GlyphBadge(t.isSale ? QStringLiteral("trending_up") : QStringLiteral("trending_flat"), tone, 36, 18, row);
        badge->setObjectName(QStringLiteral("recentBadge"));
        rl->addWidget(badge);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* title = new ElidedLabel(t.title, row);
        title->setObjectName(QStringLiteral("recentTitle"));
        setElided(title, chromeFont(13, QFont::Bold), AppTheme::textPrimary());
        auto* line = new ElidedLabel(t.line, row);
        line->setObjectName(QStringLiteral("recentLine"));
        setElided(line, chromeFont(11), AppTheme::textSecondary());
        texts->addWidget(title);
        texts->addWidget(line);
        rl->addLayout(texts, 1);
        auto* amounts = new QVBoxLayout();
        amounts->setSpacing(2);
        auto* amount = makeLabel(row, QStringLiteral("recentAmount"));
        amount->setText(dashboardAmount(t.currency, t.amount));
        setLabelStyle(amount, chromeFont(13, QFont::Bold), primaryTextColor());
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        amounts->addWidget(amount);
        // A voucher in another currency: its own amount under the base one.
        if (!t.ownText.isEmpty()) {
            auto* own = makeLabel(row, QStringLiteral("recentOwnAmount"));
            // Given the same left-to-right mark and isolation as dashboardAmount, so a negative
            // own amount keeps its sign before the currency code in Arabic.
            own->setText(AppLocale::isArabic() ? AppLocale::leftToRight(QChar(0x200E) + t.ownText) : t.ownText);
            setLabelStyle(own, chromeFont(11), AppTheme::textSecondary());
            own->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            amounts->addWidget(own);
        }
        rl->addLayout(amounts);
        m_recentRows->addWidget(row);
    }
}

void DashboardScreen::render()
{
    // Figures are computed once per render; the consolidated flag and branch name are kept so
    // applyLayout() can redo the title and subtitle on resize without computing them again.
    const DashboardMetrics m = metrics();
    m_consolidated = m.consolidated;
    m_branchName = m.branchName;
    setLabelStyle(m_title, chromeFont(20, QFont::Bold, true), primaryTextColor());
    alignLeading(m_title);
    setElided(m_subtitle, chromeFont(13), AppTheme::textSecondary());
    m_exportButton->setIcon(Glyphs::icon(QStringLiteral("download"), AppTheme::textSecondary(), 16));
    // The texts are set on every render: a switch of language refreshes the view.
    m_exportButton->setText(tr("EXPORT OVERVIEW"));
    m_contributionsTitle->setText(tr("Branch Contributions"));
    m_recentTitle->setText(tr("Recent Transactions Log"));

    const QList<DashboardKpi> kpis = kpiCards(m);
    // Bounded by both lists, so a mismatch between built cards and KPI entries leaves extra cards
    // unfilled instead of reading past the end.
    for (int i = 0; i < m_kpiCards.size() && i < kpis.size(); ++i)
        fillKpiCard(m_kpiCards[i], kpis[i]);

    for (QFrame* panel : {m_contributions, m_recent})
        AppTheme::cardDecoration().applyTo(panel);
    for (QLabel* title : {m_contributionsTitle, m_recentTitle}) {
        setLabelStyle(title, chromeFont(16, QFont::Bold, true), AppTheme::textPrimary());
        alignLeading(title);
    }
    renderContributions(m);
    renderRecent(m);
    // Runs last because it sets the title and subtitle texts from the values stored just above.
    applyLayout();
}

void DashboardScreen::applyLayout()
{
    const int w = layoutWidth();
    // The width is recorded so that resizeEvent and showEvent can skip work when the window width
    // has not changed.
    m_lastWidth = w;
    // For example, at 800 px the header is wide (at least 700), the grid has two columns and the
    // panels are stacked (below 1100).
    const bool wide = isWideHeader(w);
    m_headerLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_exportButton->setSizePolicy(wide ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An empty alignment lets the expanding button fill the whole width when the header is
    // stacked.
    m_headerLayout->setAlignment(m_exportButton, wide ? Qt::AlignVCenter : Qt::Alignment());
    m_title->setText(titleFor(m_consolidated, wide));
    m_title->setFont(chromeFont(wide ? 24 : 20, QFont::Bold, true));
    m_subtitle->setText(subtitleFor(m_consolidated, wide, m_branchName));

    const GridShape shape = kpiGridShape(w);
    m_kpiGrid->setShape(shape.columns, shape.ratio, 16);

    const bool side = panelsSideBySide(w);
    m_panelsLayout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_panelsLayout->setAlignment(m_contributions, side ? Qt::AlignTop : Qt::Alignment());
    m_panelsLayout->setAlignment(m_recent, side ? Qt::AlignTop : Qt::Alignment());
}

void DashboardScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the arrangement is redone on a resize; the rows and figures stay as they are.
    if (layoutWidth() != m_lastWidth)
        applyLayout();
}

void DashboardScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A full render, not just the layout, runs when the window width changed while the screen was
    // hidden, for example since it was laid out at construction.
    if (layoutWidth() != m_lastWidth)
        render();
}

void DashboardScreen::refreshView()
{
    // Re-renders from the stored arguments, which also sets every translated text again.
    render();
}

bool DashboardScreen::_exportOverview()
{
    const QString caption = tr("Export Executive Overview");
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("executive_overview.csv"));
    const QString filter = tr("CSV files (*.csv)");
    // An injected chooser replaces the dialog; either way an empty path means the user cancelled.
    const QString path = m_chooser ? m_chooser(this, caption, suggested, filter)
                                   : QFileDialog::getSaveFileName(this, caption, suggested, filter);
    if (path.isEmpty())
        return false;

    // Whole or not at all, by the rule of the PDFs: a failure names the folder and the reason, and
    // success is said only once the file is complete under its name.
    const JobResult written = PagedOutput::writeWholeFile(path, overviewCsv(metrics()));
    if (!written.completed()) {
        TransientMessages::instance().showError(tr("Could not export the overview: %1").arg(written.error));
        return false;
    }
    TransientMessages::instance().showSuccess(tr("Executive Overview exported successfully to CSV / Report format."));
    return true;
}
