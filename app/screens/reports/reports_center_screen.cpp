#include "screens/reports/reports_center_screen.h"

#include "screens/reports/report_views.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/job_progress.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Reports;

namespace {

// Glyphs drawn for the category icons.
QString glyphFor(const QString& icon)
{
    if (icon == QLatin1String("business"))
        return QStringLiteral("business_center");
    if (icon == QLatin1String("arrow_downward"))
        return QStringLiteral("move_to_inbox");
    if (icon == QLatin1String("arrow_upward"))
        return QStringLiteral("request_quote");
    return icon;
}

QLabel* textLabel(const QString& text, const QColor& color, int size, QFont::Weight weight, const QString& name = QString())
{
    auto* l = new QLabel(text);
    l->setFont(chromeFont(size, weight));
    l->setStyleSheet(QStringLiteral("color:%1; background:transparent;").arg(color.name()));
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// In a right-to-left layout, a text with no right-to-left letter is isolated as a left-to-right
// run: its end punctuation stays at its end ("Statement of assets." rather than ".Statement of assets").
QString leftToRightIsolated(const QString& text)
{
    if (QGuiApplication::layoutDirection() != Qt::RightToLeft || text.isRightToLeft())
        return text;
    for (const QChar c : text)
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return text;
    return QStringLiteral("\u2066") + text + QStringLiteral("\u2069");
}

// One line that gives up width before the window does: cut with an ellipsis at its end, the whole
// text in its tooltip, and aligned to the reading side's start whatever script it is in.
ElidedLabel* elidedLine(const QString& text, const QColor& color, int size, QFont::Weight weight, const QString& name,
                        Qt::Alignment alignment = Qt::AlignLeading)
{
    auto* l = new ElidedLabel(leftToRightIsolated(text));
    l->setFont(chromeFont(size, weight));
    l->setColor(color);
    l->setAlignment(alignment);
    l->setMinimumWidth(0);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A text of a few words that wraps onto more lines where the row is narrow.
QLabel* wrapping(QLabel* l)
{
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(0);
    alignLeading(l, Qt::AlignTop);
    return l;
}

// A line of the print preview's head that wraps rather than cuts: a bilingual branch scope is
// longer than half the sheet.
QLabel* headLine(const QString& text, const QColor& color, int size, QFont::Weight weight, const QString& name)
{
    QLabel* l = wrapping(textLabel(leftToRightIsolated(text), color, size, weight, name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QFrame* card()
{
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("reportCard"));
    f->setStyleSheet(QStringLiteral("QFrame#reportCard { background:%1; border:1px solid %2; border-radius:10px; }")
                         .arg(AppTheme::surface().name(), AppTheme::border().name()));
    return f;
}

QFrame* hline()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1; border:none;").arg(AppTheme::border().name()));
    return line;
}

// "Label: value" in the report's language. A bilingual label and value ("Scope / النطاق",
// "Consolidated / موحد") are each a left-to-right run of their own: otherwise the label's Arabic
// end, the colon and the value's Arabic start read as one right-to-left run and the colon stands
// on the far side of the label (":النطاق").
QString labelled(const QString& printLanguage, const QString& label, const QString& value)
{
    if (printLanguage != PageLanguage::kBilingual)
        return label + QStringLiteral(": ") + value;
    return AppLocale::leftToRight(label, QStringLiteral("ar")) + QStringLiteral(": ") + AppLocale::leftToRight(value, QStringLiteral("ar"));
}

QComboBox* languageCombo(const QString& name, const QString& current)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    for (const LanguageChoice& choice : languageChoices())
        combo->addItem(choice.label, choice.value);
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    FormKit::openTall(combo);
    return combo;
}

} // namespace

ReportsCenterScreen::ReportsCenterScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reportsCenterScreen"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(24, 24, 24, 24);
    m_activeBranchScope = activeBranchId.isEmpty() ? QStringLiteral("all") : activeBranchId;
    // The report language follows the application language once, when the view is created.
    m_printLanguage = AppLocale::currentLocale() == QLatin1String("ar") ? PageLanguage::kArabic : PageLanguage::kBilingual;
    takeLists(user, workspace);
    render();
}

void ReportsCenterScreen::setArguments(const Json& user, const Workspace& workspace, const QString&)
{
    takeLists(user, workspace);
    render();
}

void ReportsCenterScreen::takeLists(const Json& user, const Workspace& workspace)
{
    m_user = user;
    m_ledgers = workspace.ledgers ? workspace.ledgers : makeSharedRecords<Ledger>();
    m_items = workspace.items ? workspace.items : makeSharedRecords<Item>();
    m_vouchers = workspace.vouchers ? workspace.vouchers : makeSharedRecords<Voucher>();
    m_baseCurrency = workspace.baseCurrency;
    m_branches = workspace.branches ? workspace.branches : std::make_shared<BranchList>();
}

Inputs ReportsCenterScreen::inputs() const
{
    return Inputs{m_ledgers, m_items, m_vouchers, m_baseCurrency, bodyLanguage(m_printLanguage), m_activeBranchScope};
}

std::shared_ptr<const Report> ReportsCenterScreen::currentReport()
{
    if (m_activeReport.isEmpty())
        return nullptr;
    return m_cache.get(m_activeReport, inputs());
}

void ReportsCenterScreen::setSelectedCategory(const QString& category)
{
    m_selectedCategory = category;
    render();
}

void ReportsCenterScreen::setActiveReport(const QString& name)
{
    m_activeReport = name;
    render();
}

void ReportsCenterScreen::setActiveBranchScope(const QString& scope)
{
    m_activeBranchScope = scope;
    render();
}

void ReportsCenterScreen::setPrintLanguage(const QString& language)
{
    m_printLanguage = language;
    render();
    renderPreview();
}

int ReportsCenterScreen::layoutWidth() const
{
    const QWidget* win = window();
    return win && win != this ? win->width() : width();
}

void ReportsCenterScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    renderIfBreakpointCrossed();
    placeTopRow();
}

void ReportsCenterScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The breakpoints are the window's width, which may change while this view keeps its own.
    QWidget* win = window();
    if (win != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = win;
        if (win && win != this)
            win->installEventFilter(this);
    }
    renderIfBreakpointCrossed();
}

bool ReportsCenterScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        renderIfBreakpointCrossed();
    return QWidget::eventFilter(watched, event);
}

void ReportsCenterScreen::renderIfBreakpointCrossed()
{
    const int w = layoutWidth();
    const bool wide = w >= 800;
    const bool statementWide = w >= 650;
    if (wide != m_lastWide || statementWide != m_lastStatementWide)
        render();
}

void ReportsCenterScreen::refreshView() { render(); }

QString ReportsCenterScreen::runnerTitle() const { return reportTitle(m_printLanguage, m_activeReport); }

QString ReportsCenterScreen::runnerSubtitle() const
{
    // In an Arabic report the company (a name), the currency and the branch (codes) are isolated
    // so that each keeps its own direction in the right-to-left line.
    const QString lang = bodyLanguage(m_printLanguage);
    const QString company = JsonUtil::text(m_user, "company_name");
    // A report read from the ledger balances covers every branch, whichever is chosen.
    const QString scope = m_activeBranchScope == QLatin1String("all")
                              ? PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Consolidated"))
                          : !followsBranchScope(m_activeReport)
                              ? PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Consolidated (All Branches)"))
                              : AppLocale::leftToRight(m_activeBranchScope, lang);
    const QString dot = QStringLiteral(" • ");
    return (company.isEmpty() ? say(lang, QT_TRANSLATE_NOOP("ReportBody", "Company")) : AppLocale::isolated(company, lang)) + dot
           + labelled(m_printLanguage, PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Base")),
                      AppLocale::leftToRight(m_baseCurrency, lang))
           + dot + labelled(m_printLanguage, PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Scope")), scope);
}

PrintHeader ReportsCenterScreen::printHeader(const QString& title) const
{
    PrintHeader h;
    h.title = title;
    // An Arabic report isolates the numbers, codes and dates of its lines (left to right) and the
    // company's name; a bilingual one starts each line in English.
    const QString lang = bodyLanguage(m_printLanguage);
    const QString company = JsonUtil::text(m_user, "company_name");
    h.company = company.isEmpty() ? QStringLiteral("Kestrova") : company;
    // The user's own tax number, or no tax number line at all.
    const QString trn = JsonUtil::text(m_user, "vat_number").trimmed();
    if (!trn.isEmpty())
        h.trnLine = labelled(m_printLanguage, PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Tax Reg. No (TRN)")),
                             AppLocale::leftToRight(trn, lang));
    const QString scope = m_activeBranchScope == QLatin1String("all") || !followsBranchScope(m_activeReport)
                              ? PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Consolidated (All Branches)"))
                              : AppLocale::leftToRight(m_activeBranchScope, lang);
    h.scopeLine = labelled(m_printLanguage, PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Branch Scope")), scope);
    h.statementLabel = PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "FINANCIAL STATEMENT"));
    h.currencyLine = labelled(m_printLanguage, PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Currency")),
                              AppLocale::leftToRight(m_baseCurrency, lang));
    const QDate today = m_today ? m_today() : QDate::currentDate();
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    // After Arabic text a left-to-right mark keeps the date reading 2026-03-14, not 14-03-2026.
    h.printedLine = PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Printed")) + QStringLiteral(": ")
                    + (m_printLanguage == PageLanguage::kEnglish ? date
                       : lang == QLatin1String("ar") ? AppLocale::leftToRight(date, lang)
                                                     : QStringLiteral("\u200E") + date);
    return h;
}

// --- Layout -----------------------------------------------------------------------------------------

void ReportsCenterScreen::render()
{
    m_lastWide = layoutWidth() >= 800;
    m_lastStatementWide = layoutWidth() >= 650;
    if (m_content) {
        // Taken out at once (so nothing finds the old body), deleted later (a control of the old
        // body may be the one whose signal caused this render).
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    col->addWidget(_buildTopRow());
    col->addWidget(m_activeReport.isEmpty() ? _buildReportsDirectory() : _buildReportRunner(), 1);
    m_layout->addWidget(m_content);
    placeTopRow();
}

QWidget* ReportsCenterScreen::_buildTopRow()
{
    auto* row = new QWidget;
    auto* outer = new QBoxLayout(QBoxLayout::LeftToRight, row);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    ElidedLabel* title = elidedLine(tr("Reports Center"), AppTheme::textPrimary(), 24, QFont::Bold, QStringLiteral("screenTitle"));
    titles->addWidget(title);
    titles->addWidget(wrapping(textLabel(tr("Generate compliant tax statements, trial balances, and inventory assets."),
                                         AppTheme::textSecondary(), 13, QFont::Normal, QStringLiteral("screenSubtitle"))));
    outer->addLayout(titles, 1);
    auto* h = new QHBoxLayout;
    outer->addLayout(h);
    outer->setAlignment(h, Qt::AlignLeading); // at the reading start when under the title

    if (!m_branches->empty()) {
        auto* scope = new QComboBox;
        scope->setObjectName(QStringLiteral("branchScopeCombo"));
        scope->addItem(Glyphs::icon(QStringLiteral("corporate_fare"), AppTheme::textSecondary(), 16),
                       tr("Consolidated (All Branches)"), QStringLiteral("all"));
        for (const Branch& b : *m_branches)
            // The marks are graphics: 3:1 against the field is what they need to be seen.
            scope->addItem(b.isWarehouse ? Glyphs::icon(QStringLiteral("warehouse"), StyleKit::legibleOn(QColor(0x3F, 0x51, 0xB5), AppTheme::surface(), 3.0), 16)
                                         : Glyphs::icon(QStringLiteral("store"), StyleKit::legibleOn(QColor(0x0F, 0x9D, 0x58), AppTheme::surface(), 3.0), 16),
                           b.name, b.id);
        // A scope that names no branch shows "all" while the headers keep the scope itself.
        scope->setCurrentIndex(std::max(0, scope->findData(m_activeBranchScope)));
        FormKit::openTall(scope); // the list opens showing its last branch whole
        connect(scope, &QComboBox::activated, this, [this, scope](int index) { setActiveBranchScope(scope->itemData(index).toString()); });
        h->addWidget(scope);
    }
    if (!m_activeReport.isEmpty()) {
        // The chevrons are drawn as text in the application's direction, which mirrors them in
    // right-to-left: "back" points to the reading side's start in both directions.
    auto* back = new QPushButton(Glyphs::icon(QStringLiteral("chevron_left"), AppTheme::accent(), 16),
                                     tr("Back to Reports Directory"));
        back->setObjectName(QStringLiteral("backToDirectoryButton"));
        back->setProperty("variant", "outlined");
        connect(back, &QPushButton::clicked, this, [this] { setActiveReport(QString()); });
        h->addWidget(back);
    }
    m_topRow = row;
    m_topRowLayout = outer;
    m_topTitle = title;
    m_topTools.clear();
    for (int i = 0; i < h->count(); ++i)
        if (QWidget* w = h->itemAt(i)->widget())
            m_topTools << w;
    return row;
}

void ReportsCenterScreen::placeTopRow()
{
    if (!m_topRowLayout || !m_topTitle)
        return;
    const QMargins margins = m_layout->contentsMargins();
    int needed = m_topTitle->sizeHint().width();
    for (const QPointer<QWidget>& w : std::as_const(m_topTools))
        if (w)
            needed += m_topRowLayout->spacing() + w->sizeHint().width();
    const int room = width() - margins.left() - margins.right();
    m_topRowLayout->setDirection(room >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QWidget* ReportsCenterScreen::_buildReportsDirectory()
{
    const bool wide = layoutWidth() >= 800;
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("reportsDirectory"));
    area->setProperty("sideList", wide);
    auto* h = new QHBoxLayout(area);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);

    auto* entriesCard = card();
    auto* entries = new QVBoxLayout(entriesCard);
    entries->setContentsMargins(16, 16, 16, 16);
    entries->setSpacing(8);

    if (wide) {
        auto* side = card();
        side->setFixedWidth(240);
        auto* list = new QVBoxLayout(side);
        list->setContentsMargins(8, 8, 8, 8);
        list->setSpacing(4);
        for (const Category& c : categories()) {
            const bool selected = c.name == m_selectedCategory;
            auto* button = new QPushButton(Glyphs::icon(glyphFor(c.icon), selected ? AppTheme::accent() : AppTheme::textSecondary(), 18),
                                           categoryName(AppLocale::currentLocale(), c.name));
            button->setObjectName(QStringLiteral("category:") + c.name);
            button->setCheckable(true);
            button->setChecked(selected);
            button->setFlat(true);
            // The chosen category's accent text deepens where it reads faintly on its own tint.
            const QColor tint = StyleKit::over(AppTheme::accent(), 0.1, AppTheme::surface());
            const QColor text = selected ? StyleKit::legibleOn(AppTheme::accent(), tint) : AppTheme::textPrimary();
            button->setStyleSheet(QStringLiteral("QPushButton { text-align:%3; padding:8px 10px; border:none; border-radius:8px; color:%1; %2 }")
                                      .arg(text.name(), QStringLiteral("background:%1;")
                                                            .arg(selected ? tint.name() : QStringLiteral("transparent")),
                                           layoutDirection() == Qt::RightToLeft ? QStringLiteral("right") : QStringLiteral("left")));
            const QString name = c.name;
            connect(button, &QPushButton::clicked, this, [this, name] { setSelectedCategory(name); });
            list->addWidget(button);
        }
        list->addStretch(1);
        h->addWidget(side, 0, Qt::AlignTop);
    } else {
        entries->addWidget(textLabel(tr("Report Category"), AppTheme::textSecondary(), 12, QFont::Bold));
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("reportCategoryCombo"));
        for (const Category& c : categories())
            combo->addItem(Glyphs::icon(glyphFor(c.icon), AppTheme::textSecondary(), 16), categoryName(AppLocale::currentLocale(), c.name),
                           c.name);
        combo->setCurrentIndex(std::max(0, combo->findData(m_selectedCategory)));
        FormKit::openTall(combo);
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { setSelectedCategory(combo->itemData(index).toString()); });
        entries->addWidget(combo);
    }

    entries->addWidget(textLabel(tr("%1 Reports").arg(categoryName(AppLocale::currentLocale(), m_selectedCategory)),
                                 AppTheme::textPrimary(), 18, QFont::Bold,
                                 QStringLiteral("categoryHeading")));
    for (const Entry& e : reportsForCategory(m_selectedCategory)) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("reportEntry:") + e.name);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(64);
        // As high as its texts need (a button is otherwise as high as its own hint).
        button->setSizePolicy(button->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        button->setStyleSheet(QStringLiteral("QPushButton { text-align:left; border:1px solid %1; border-radius:8px; background:%2; }"
                                             "QPushButton:hover { border-color:%3; }")
                                  .arg(AppTheme::border().name(), AppTheme::surfaceElevated().name(), AppTheme::accent().name()));
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(12, 8, 12, 8);
        auto* icon = new QLabel;
        Glyphs::setOn(icon, QStringLiteral("description"), AppTheme::accent(), 22);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The name on one line, cut with the whole text in a tooltip where the card is narrow; the
        // description wraps onto more lines there (the button grows with it).
        const QString shownName = titleIn(AppLocale::currentLocale(), e.name);
        texts->addWidget(elidedLine(shownName, AppTheme::textPrimary(), 14, QFont::Bold, QStringLiteral("reportEntryName")));
        QLabel* description = wrapping(textLabel(leftToRightIsolated(e.desc), AppTheme::textSecondary(), 12, QFont::Normal,
                                                 QStringLiteral("reportEntryDescription")));
        QSizePolicy policy = description->sizePolicy();
        policy.setHeightForWidth(true); // the button's layout asks its height for the card's width
        description->setSizePolicy(policy);
        texts->addWidget(description);
        row->addLayout(texts, 1);
        // The button's least height (64 with the margins) also where it is as high as its texts.
        row->addSpacerItem(new QSpacerItem(0, 48, QSizePolicy::Fixed, QSizePolicy::Fixed));
        auto* chevron = new QLabel;
        // Drawn as text in the application's direction: mirrored in right-to-left, it points to the
        // reading side's end there too.
        Glyphs::setOn(chevron, QStringLiteral("chevron_right"), AppTheme::textMuted(), 18);
        row->addWidget(chevron);
        for (QWidget* l : button->findChildren<QWidget*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The texts let the mouse through to the button: it carries their whole text.
        button->setToolTip(tr("%1: %2").arg(shownName, e.desc));
        const QString name = e.name;
        connect(button, &QPushButton::clicked, this, [this, name] { setActiveReport(name); });
        entries->addWidget(button);
    }
    entries->addStretch(1);
    h->addWidget(entriesCard, 1);
    return area;
}

QWidget* ReportsCenterScreen::_buildReportRunner()
{
    auto* runner = card();
    runner->setProperty("role", "reportRunner");
    auto* col = new QVBoxLayout(runner);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    // A long bilingual title and its line of company, currency and scope wrap beside the
    // language choice and the print button rather than being cut.
    titles->addWidget(wrapping(textLabel(leftToRightIsolated(runnerTitle()), AppTheme::textPrimary(), 20, QFont::Bold,
                                         QStringLiteral("reportTitle"))));
    titles->addWidget(wrapping(textLabel(leftToRightIsolated(runnerSubtitle()), AppTheme::textSecondary(), 13, QFont::Normal,
                                         QStringLiteral("reportSubtitle"))));
    header->addLayout(titles, 1);
    auto* language = languageCombo(QStringLiteral("reportLanguageCombo"), m_printLanguage);
    connect(language, &QComboBox::activated, this, [this, language](int index) { setPrintLanguage(language->itemData(index).toString()); });
    header->addWidget(language);
    auto* print = new QPushButton(Glyphs::icon(QStringLiteral("description"), AppTheme::accent(), 16),
                                  PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Print Report")));
    print->setObjectName(QStringLiteral("printReportButton"));
    connect(print, &QPushButton::clicked, this, [this] { _showPrintReportDialog(); });
    header->addWidget(print);
    col->addLayout(header);
    col->addWidget(hline());
    col->addWidget(_renderActiveReport(), 1);
    return runner;
}

QWidget* ReportsCenterScreen::_renderActiveReport()
{
    QWidget* body = buildReportBody(currentReport(), layoutWidth() >= 650, screenColors());
    body->setProperty("reportBody", true);
    return body;
}

// --- Print preview ------------------------------------------------------------------------------------

QDialog* ReportsCenterScreen::_showPrintReportDialog()
{
    if (m_activeReport.isEmpty())
        return nullptr;
    if (m_printDialog)
        m_printDialog->close();
    // The title is fixed in the language of this moment.
    const QString title = reportTitle(m_printLanguage, m_activeReport);
    m_previewTitle = title;

    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("reportPrintPreview"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(true);
    // In English both languages, as the preview offers both.
    const QString dialogTitle = AppLocale::isArabic() ? say(QStringLiteral("ar"), QT_TRANSLATE_NOOP("ReportBody", "Print Statement"))
                                                      : PageLanguage::loc(PageLanguage::kBilingual, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Print Statement"));
    dlg->setWindowTitle(dialogTitle);
    const QWidget* win = window();
    const int maxHeight = std::max(300, int((win ? win->height() : 800) * 0.9));
    dlg->setMaximumSize(780, maxHeight);
    dlg->resize(std::min(780, win ? win->width() : 780), maxHeight);

    auto* col = new QVBoxLayout(dlg);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(12);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    Glyphs::setOn(icon, QStringLiteral("description"), AppTheme::accent(), 20);
    top->addWidget(icon);
    top->addWidget(textLabel(dialogTitle, AppTheme::textPrimary(), 16, QFont::Bold), 1);
    auto* language = languageCombo(QStringLiteral("previewLanguageCombo"), m_printLanguage);
    top->addWidget(language);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closePreviewButton"));
    close->setIcon(Glyphs::icon(QStringLiteral("close"), AppTheme::textSecondary(), 18));
    close->setAutoRaise(true);
    top->addWidget(close);
    col->addLayout(top);
    col->addWidget(hline());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("previewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    col->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* download = new QPushButton(Glyphs::icon(QStringLiteral("download"), AppTheme::accent(), 16), QString());
    download->setObjectName(QStringLiteral("downloadPdfButton"));
    download->setProperty("variant", "outlined");
    auto* printNow = new QPushButton(Glyphs::icon(QStringLiteral("description"), AppTheme::accent(), 16), QString());
    printNow->setObjectName(QStringLiteral("printNowButton"));
    footer->addWidget(download);
    footer->addWidget(printNow);
    col->addLayout(footer);

    m_printDialog = dlg;
    renderPreview();

    connect(language, &QComboBox::activated, this, [this, language](int index) { setPrintLanguage(language->itemData(index).toString()); });
    connect(close, &QToolButton::clicked, dlg, &QDialog::close);
    connect(download, &QPushButton::clicked, this, [this, dlg, title] {
        dlg->close();
        _startPdfDownload(title);
    });
    connect(printNow, &QPushButton::clicked, this, [this, dlg, title] {
        dlg->close();
        _startPrint(title);
    });
    dlg->open();
    return dlg;
}

void ReportsCenterScreen::renderPreview()
{
    QDialog* dlg = m_printDialog;
    if (!dlg)
        return;
    if (auto* language = dlg->findChild<QComboBox*>(QStringLiteral("previewLanguageCombo")))
        language->setCurrentIndex(std::max(0, language->findData(m_printLanguage)));
    if (auto* b = dlg->findChild<QPushButton*>(QStringLiteral("downloadPdfButton")))
        b->setText(PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Download PDF")));
    if (auto* b = dlg->findChild<QPushButton*>(QStringLiteral("printNowButton")))
        b->setText(PageLanguage::loc(m_printLanguage, kTextContext, QT_TRANSLATE_NOOP("ReportBody", "Print Now")));
    auto* scroll = dlg->findChild<QScrollArea*>(QStringLiteral("previewScroll"));
    if (!scroll)
        return;
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    const PrintHeader h = printHeader(m_previewTitle);
    // The sheet is white paper in every palette.
    const QColor ink(0x20, 0x21, 0x24), muted(0x5F, 0x63, 0x68);
    auto* sheet = new QFrame;
    sheet->setObjectName(QStringLiteral("previewSheet"));
    sheet->setStyleSheet(QStringLiteral("QFrame#previewSheet { background:white; border:1px solid #DADCE0; }"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(elidedLine(h.company, ink, 16, QFont::Bold, QStringLiteral("previewCompany")));
    if (!h.trnLine.isEmpty())
        left->addWidget(headLine(h.trnLine, muted, 12, QFont::Normal, QStringLiteral("previewTrn")));
    left->addWidget(headLine(h.scopeLine, muted, 12, QFont::Normal, QStringLiteral("previewScope")));
    head->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    for (auto [text, name, bold] : {std::tuple{h.statementLabel, "previewStatementLabel", true},
                                    std::tuple{h.currencyLine, "previewCurrency", false},
                                    std::tuple{h.printedLine, "previewPrinted", false}}) {
        right->addWidget(elidedLine(text, bold ? ink : muted, bold ? 14 : 12, bold ? QFont::Bold : QFont::Normal,
                                    QString::fromLatin1(name), Qt::AlignTrailing));
    }
    head->addLayout(right, 1);
    col->addLayout(head);
    auto* band = textLabel(h.title, ink, 15, QFont::Bold, QStringLiteral("previewTitleBand"));
    band->setWordWrap(true);
    band->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    band->setMinimumWidth(0);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(QStringLiteral("color:%1; background:%2; padding:8px; border-radius:6px;")
                            .arg(ink.name(), cssRgba(AppTheme::accent(), 0.1)));
    col->addWidget(band);
    PaperColors paper;
    paper.accent = AppTheme::isDark() ? PaperColors().accent : AppTheme::accent();
    // The texts wrap as they do on paper: a long item name shows whole, over more lines.
    QWidget* body = buildReportBody(currentReport(), true, paper, true);
    body->setFixedHeight(400);
    body->setProperty("reportBody", true);
    col->addWidget(body);
    col->addStretch(1);
    m_previewSheet = sheet;
    scroll->setWidget(sheet);
}

QString ReportsCenterScreen::pdfPathFor(const Reports::Report& report) const
{
    const QString folder = m_downloadFolder.isEmpty() ? PagedOutput::downloadFolder() : m_downloadFolder;
    return PagedOutput::uniquePath(folder, QStringLiteral("Report_") + PagedOutput::safeFileName(report.name) + QStringLiteral(".pdf"));
}

QString ReportsCenterScreen::_downloadPdf(const QString& title)
{
    const auto report = currentReport();
    if (!report)
        return {};
    ReportDocument document(report, printHeader(title));
    return PagedOutput::writePdfFileIn(document, pdfPathFor(*report), report->name).path;
}

DocumentJob* ReportsCenterScreen::_startPdfDownload(const QString& title)
{
    const auto report = currentReport();
    if (!report || m_outputJob)
        return nullptr;
    // The job owns what it paints: the computed report (never changed once made) and its header.
    auto document = std::make_shared<ReportDocument>(report, printHeader(title));
    const QString path = pdfPathFor(*report);
    const QString name = report->name;
    // The messages are in the screen's language, the report named by its title in it.
    const QString shown = AppLocale::isolated(titleIn(AppLocale::currentLocale(), name));
    m_outputJob = JobProgress::run(
        this, JobProgress::writingPdfTitle(titleIn(AppLocale::currentLocale(), name)),
        [document, path, name](JobControl& control) { return PagedOutput::writePdfFileIn(*document, path, name, &control); },
        [shown](const JobResult& result) {
            if (result.outcome == JobResult::Completed)
                TransientMessages::instance().showSuccess(tr("Report %1 PDF downloaded successfully. Saved as %2")
                                                              .arg(shown, AppLocale::leftToRight(QDir::toNativeSeparators(result.path))));
            else if (result.outcome == JobResult::Failed)
                TransientMessages::instance().showError(tr("Could not save the PDF of report %1: %2.").arg(shown, result.error));
            // Cancelled: the user stopped it; nothing was saved and nothing is shown.
        });
    return m_outputJob;
}

PagedOutput::PrintOutcome ReportsCenterScreen::_printNow(const QString& title)
{
    const auto report = currentReport();
    if (!report)
        return PagedOutput::PrintOutcome::Failed;
    ReportDocument document(report, printHeader(title));
    return PagedOutput::print(document, this, report->name, m_printRunner);
}

DocumentJob* ReportsCenterScreen::_startPrint(const QString& title)
{
    const auto report = currentReport();
    if (!report || m_outputJob)
        return nullptr;
    const QString name = report->name;
    // The printer is chosen here, on the UI thread; the pages are painted onto it by the job.
    std::shared_ptr<QPrinter> printer = PagedOutput::askForPrinter(this, name, m_printRunner);
    if (!printer)
        return nullptr; // the dialog was cancelled: nothing printed, nothing shown
    auto document = std::make_shared<ReportDocument>(report, printHeader(title));
    m_outputJob = JobProgress::run(
        this, JobProgress::printingTitle(titleIn(AppLocale::currentLocale(), name)),
        [document, printer](JobControl& control) { return PagedOutput::printPages(*document, *printer, 0.0, &control); },
        [shown = AppLocale::isolated(titleIn(AppLocale::currentLocale(), name))](const JobResult& result) {
            // Only a job the printer took is reported as sent.
            if (result.outcome == JobResult::Completed)
                TransientMessages::instance().showSuccess(tr("Sent %1 to printer queue.").arg(shown));
            else if (result.outcome == JobResult::Failed)
                TransientMessages::instance().showError(tr("Printing %1 failed.").arg(shown));
        });
    return m_outputJob;
}
