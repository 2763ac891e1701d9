/*
 * Builds the counter shift closing page and keeps it in step with this counter's open shift on the
 * server. The page has four metric cards, a denomination count card, a shift and sales summary
 * card, and a closing history table. The constructor builds the widgets and queues _initScreen,
 * which reloads the saved preferences, checks the latest opening and then fetches the history.
 * Every typed count updates m_counts and redraws the header and figures. Opening a shift runs from
 * OpenShiftDialog through _openShift. Closing first asks the server again in _submitClosing, then
 * posts in postClosing and clears the state in resetAfterClosing. placeCards rearranges the header
 * and cards to fit the screen's width, driven by resize, show and queued layout requests.
 */
#include "screens/counter_closing/counter_closing_screen.h"
#include "widgets/own_direction_delegate.h"

#include "screens/counter_closing/open_shift_dialog.h"
#include "pos/pos_format.h"
#include "services/api_client.h"
#include "services/shifts_service.h"
#include "pos/counter_session.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"
#include "workspace/workspace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {
// Fixed colours of the screen. kBlue, kGreen and kRed are the same values
// ClosingHistoryModel::varianceColor uses, so the cards and the history colour amounts alike.
const QColor kBlue(0x1E, 0x88, 0xE5);
const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kGreen(0xFF0F9D58u);
const QColor kRed(0xFFD93025u);

// The variance on the cards takes its colour from the history model, so both places agree on zero,
// positive and negative.
QColor signColor(Money v) { return ClosingHistoryModel::varianceColor(v); }

// `colour` as text on the cards (or on `behind`): the nearest shade of it that reads there.
QColor closingTextOn(const QColor& colour, const QColor& behind = AppTheme::surface())
{
    return StyleKit::legibleOn(colour, behind);
}
// A pill or a badge: `colour` tinted at `tint` over `behind`, and its text in the shade of
// `colour` that reads on that tint.
QString closingTint(const QColor& colour, qreal tint, const QColor& behind)
{
    // The fill is `colour` blended at `tint` over `behind`. The text shade is chosen against that
    // fill, not against `behind`, because the fill is what the text sits on.
    const QColor fill = StyleKit::over(colour, tint, behind);
    return QStringLiteral("color:%1;background:%2;").arg(StyleKit::css(closingTextOn(colour, fill)), StyleKit::css(fill));
}

// A fixed text of the screen in the current language: the label keeps its English source, and
// refreshView() shows it again after a language switch.
const char* const kClosingSource = "closingSource";
QLabel* closingText(const char* source)
{
    auto* label = new QLabel(CounterClosingScreen::tr(source));
    label->setProperty(kClosingSource, QByteArray(source));
    return label;
}

// The "card" property is what the QFrame[card="true"] rule set in refreshView matches; the object
// name serves the per-card rules and lookups.
QFrame* card(const QString& name)
{
    auto* f = new QFrame;
    f->setObjectName(name);
    f->setProperty("card", true);
    return f;
}

// `ms` is how long the message stays; the glyph is optional and left empty unless given.
void showMessage(const QString& text, const QColor& colour, int ms, const QString& glyph = {})
{
    TransientMessage m{text, colour, ms};
    m.glyph = glyph;
    TransientMessages::instance().show(m);
}
} // namespace

CounterClosingScreen::CounterClosingScreen(const Json& user, const Workspace& workspace, CounterSession* session,
                                           QWidget* parent)
    : QWidget(parent), m_user(user), m_baseCurrency(workspace.baseCurrency), m_session(session),
      m_counts(workspace.baseCurrency)
{
    setObjectName(QStringLiteral("counterClosingScreen"));
    // The model exists and knows the currency before _buildHistoryCard hands it to the table.
    m_history = new ClosingHistoryModel(this);
    m_history->setCurrency(m_baseCurrency);
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // A first value from the saved preferences; _initScreen reads it again after prefs.init(), and
    // the server's answer may replace it.
    m_openingCash = prefs.getOpeningFloat();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page scrolls vertically inside this area. placeCards finds it by its object name and
    // reads the content layout's margins through it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("closingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("closingContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);

    // Header.
    // The titles with the two buttons beside them, or under them while the page is too narrow
    // for both side by side (placeCards() chooses).
    m_headerRow = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* titles = new QVBoxLayout;
    m_title = closingText(QT_TR_NOOP("POS Counter Shift Closing"));
    m_title->setFont(StyleKit::font(22, QFont::Bold));
    m_subtitle = new QLabel;
    m_subtitle->setObjectName(QStringLiteral("closingSubtitle"));
    m_subtitle->setWordWrap(true);
    m_pill = new QLabel;
    m_pill->setObjectName(QStringLiteral("shiftStatusPill"));
    m_title->setProperty("leadingText", true);
    m_subtitle->setProperty("leadingText", true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titles->addWidget(m_pill, 0, Qt::AlignLeft);
    // The titles take the stretch, so the buttons keep their own width beside them.
    m_headerRow->addLayout(titles, 1);
    m_openShiftButton = new QPushButton;
    m_openShiftButton->setObjectName(QStringLiteral("openShiftButton"));
    connect(m_openShiftButton, &QPushButton::clicked, this, &CounterClosingScreen::_showOpenShiftDialog);
    m_completeButton = new QPushButton;
    m_completeButton->setObjectName(QStringLiteral("completeClosingButton"));
    connect(m_completeButton, &QPushButton::clicked, this, &CounterClosingScreen::_submitClosing);
    m_headerButtons = new QHBoxLayout;
    m_headerButtons->addWidget(m_openShiftButton);
    m_headerButtons->addWidget(m_completeButton);
    m_headerRow->addLayout(m_headerButtons);
    // Top alignment holds only for the side-by-side direction; placeCards switches it to AlignLeft
    // when the buttons drop under the titles.
    m_headerRow->setAlignment(m_headerButtons, Qt::AlignTop);
    column->addLayout(m_headerRow);
    m_figuresNotice = new QLabel;
    m_figuresNotice->setObjectName(QStringLiteral("figuresMovedNotice"));
    m_figuresNotice->setWordWrap(true);
    m_figuresNotice->setProperty("leadingText", true);
    // Hidden until a recheck in _submitClosing finds that the figures have moved.
    m_figuresNotice->hide();
    column->addWidget(m_figuresNotice);

    // Metric cards.
    auto* metrics = new QWidget;
    m_metricGrid = new QGridLayout(metrics);
    m_metricGrid->setContentsMargins(0, 0, 0, 0);
    m_metricGrid->setSpacing(12);
    // The first three cards' icon labels are written into this throwaway pointer; only the
    // variance card's icon is kept, in m_varianceIcon.
    QLabel* unused = nullptr;
    // The cards are only collected here, not yet added to m_metricGrid. placeCards puts them in
    // the grid once it has chosen the number of columns.
    m_metricCards << _buildMetricCard(QT_TR_NOOP("Opening Float"), &m_openingValue, &unused, QStringLiteral("metricOpening"))
                  << _buildMetricCard(QT_TR_NOOP("Expected Cash"), &m_expectedValue, &unused, QStringLiteral("metricExpected"))
                  << _buildMetricCard(QT_TR_NOOP("Physical Count"), &m_physicalValue, &unused, QStringLiteral("metricPhysical"))
                  << _buildMetricCard(QT_TR_NOOP("Variance"), &m_varianceValue, &m_varianceIcon, QStringLiteral("metricVariance"));
    column->addWidget(metrics);

    // Count card and summary card.
    auto* cards = new QWidget;
    m_cardsRow = new QBoxLayout(QBoxLayout::LeftToRight, cards);
    m_cardsRow->setContentsMargins(0, 0, 0, 0);
    m_cardsRow->setSpacing(16);
    // The count card takes three parts of the width and the summary card two while they sit side
    // by side.
    m_cardsRow->addWidget(_buildDenominationCounter(), 3);
    m_cardsRow->addWidget(_buildShiftDetailsForm(), 2);
    column->addWidget(cards);
    column->addWidget(_buildHistoryCard());
    column->addStretch();
    scroll->setWidget(content);
    // These filters catch LayoutRequest events, which come when minimum sizes change, so
    // eventFilter can queue placeCards again.
    content->installEventFilter(this);
    for (QWidget* c : std::as_const(m_metricCards))
        c->installEventFilter(this);
    cards->installEventFilter(this);

    // Saved names shown at once; _initScreen and the server's answer may replace them.
    m_cashierController->setText(prefs.getCashierName());
    m_counterController->setText(prefs.getCounterName());

    // refreshView sets the texts and style sheets (and calls updateHeader and updateFigures)
    // before the first layout pass measures minimum sizes.
    refreshView();
    updateLayoutForWidth();
    updateHeader();
    updateFigures();
    // Queued so that prefs.init() and the first server request run from the event loop after the
    // constructor has returned.
    QMetaObject::invokeMethod(this, &CounterClosingScreen::_initScreen, Qt::QueuedConnection);
}

void CounterClosingScreen::setArguments(const Json& user, const Workspace& workspace, CounterSession* session)
{
    m_user = user;
    // Only a change of base currency rebuilds anything; the same currency keeps the counts already
    // typed.
    if (const QString& baseCurrency = workspace.baseCurrency; baseCurrency != m_baseCurrency) {
        m_baseCurrency = baseCurrency;
        m_history->setCurrency(baseCurrency);
        m_counts = DenominationCounts(baseCurrency); // another currency is counted in its own pieces
        // The old fields are deleted with their typed texts, and the new table's rows start from
        // the fresh counts.
        _buildCountRows();
    }
    // The session pointer is replaced as given, with no check for null.
    m_session = session;
    updateHeader();
    updateFigures();
    // The shift's figures may have moved since the last visit (sales at this counter).
    _checkOpenShift();
}

// The company id from the user JSON. When it is empty, opening a shift is recorded on this
// terminal only, the history is not fetched, and closing is refused.
QString CounterClosingScreen::dataid() const { return JsonUtil::text(m_user, "dataid"); }

// Every amount on the screen is written in the base currency with the Plain format.
QString CounterClosingScreen::money(Money amount) const { return amount.text(m_baseCurrency, Money::Format::Plain); }

// ---------------------------------------------------------------------------------------------
// Building

QWidget* CounterClosingScreen::_buildMetricCard(const char* title, QLabel** value, QLabel** icon, const QString& name)
{
    // The value label and the icon label are handed back through `value` and `icon`, so the caller
    // can update them later.
    auto* c = card(name);
    auto* row = new QHBoxLayout(c);
    row->setContentsMargins(14, 12, 14, 12);
    auto* circle = new QLabel;
    circle->setObjectName(name + QStringLiteral("Icon"));
    circle->setFixedSize(40, 40);
    circle->setAlignment(Qt::AlignCenter);
    row->addWidget(circle);
    auto* texts = new QVBoxLayout;
    auto* t = closingText(title);
    t->setProperty("muted", true);
    t->setProperty("leadingText", true);
    *value = new QLabel;
    (*value)->setObjectName(name + QStringLiteral("Value"));
    (*value)->setFont(StyleKit::font(18, QFont::Bold));
    (*value)->setProperty("leadingText", true);
    texts->addWidget(t);
    texts->addWidget(*value);
    row->addLayout(texts, 1);
    *icon = circle;
    // The colour comes from the object name; any name other than the opening and expected cards
    // gets kGreen, including the variance card, whose icon updateFigures later restyles.
    const QColor colour = name == QLatin1String("metricOpening")    ? kBlue
                          : name == QLatin1String("metricExpected") ? kOrange
                                                                    : kGreen;
    const QString glyph = name == QLatin1String("metricOpening")    ? QStringLiteral("account_balance_wallet")
                          : name == QLatin1String("metricExpected") ? QStringLiteral("calculate")
                                                                    : QStringLiteral("point_of_sale");
    // The variance card gets no glyph; updateFigures writes a mark into its circle instead.
    if (name != QLatin1String("metricVariance"))
        Glyphs::setOn(circle, glyph, colour, 20);
    // The circle's background is its colour at 15 % opacity; a 20 px radius on the 40 px box makes
    // it round.
    circle->setStyleSheet(QStringLiteral("background:%1;border-radius:20px;font-size:18px;").arg(StyleKit::cssRgba(colour, 0.15)));
    return c;
}

QWidget* CounterClosingScreen::_buildDenominationCounter()
{
    auto* c = card(QStringLiteral("denominationCard"));
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(18, 16, 18, 16);
    auto* head = new QHBoxLayout;
    auto* title = closingText(QT_TR_NOOP("Cash Denomination Counter"));
    title->setFont(StyleKit::font(16, QFont::Bold));
    title->setProperty("leadingText", true);
    head->addWidget(title, 1);
    m_countTotal = new QLabel;
    m_countTotal->setObjectName(QStringLiteral("countTotal"));
    m_countTotal->setFont(StyleKit::font(14, QFont::Bold));
    head->addWidget(m_countTotal);
    v->addLayout(head);
    // m_countGrid must exist before _buildCountRows fills it.
    m_countGrid = new QGridLayout;
    m_countGrid->setHorizontalSpacing(12);
    v->addLayout(m_countGrid);
    m_countError = new QLabel;
    m_countError->setObjectName(QStringLiteral("countError"));
    m_countError->setWordWrap(true);
    m_countError->hide();
    v->addWidget(m_countError);
    v->addStretch();
    _buildCountRows();
    return c;
}

void CounterClosingScreen::_buildCountRows()
{
    // Rows of the base currency's notes and coins; a long table takes two columns, so the card
    // keeps the height of the summary beside it.
    while (QLayoutItem* item = m_countGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The maps point at the deleted widgets, and the invalid texts belong to old keys, so all four
    // are emptied before the new rows go in.
    m_countFields.clear();
    m_countAmounts.clear();
    m_countLabels.clear();
    m_invalidCounts.clear();
    const std::vector<Denomination>& table = m_counts.denominations();
    // Up to 9 pieces fit in one column. More are split in two, with the first column taking the
    // larger half: 12 pieces give 6 rows per column, and 11 give 6 and 5.
    const int perColumn = table.size() > 9 ? int((table.size() + 1) / 2) : int(table.size());
    for (int i = 0; i < int(table.size()); ++i) {
        const QString key = table[std::size_t(i)].key;
        const int row = i % perColumn;
        // Each column group spans five grid columns: label, "x", field, amount and a gap. With 6
        // rows per column, piece 7 lands in row 1 at base column 5.
        const int base = (i / perColumn) * 5;
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("denomLabel_") + key);
        auto* x = new QLabel(QStringLiteral("x"));
        // The field starts with the count already held for that key.
        auto* field = new QLineEdit(QString::number(m_counts.count(key)));
        field->setObjectName(QStringLiteral("count_") + key);
        field->setAlignment(Qt::AlignCenter);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        // A narrower field when the pieces are split into two columns.
        field->setFixedWidth(perColumn < int(table.size()) ? 64 : 90);
        auto* amount = new QLabel;
        amount->setObjectName(QStringLiteral("denomAmount_") + key);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Whole counts only: a text that is not one ("1.75", "-2") is kept as typed, marked and
        // explained, and blocks the closing until it is mended; nothing is read out of it.
        connect(field, &QLineEdit::textChanged, this, [this, key, field](const QString& text) {
            // A text that parses adds its count and clears any earlier mark. One that does not
            // parse counts as 0 in the totals, and its text is kept so the error can quote it.
            const std::optional<int> n = DenominationCounts::parseCount(text);
            if (n) {
                m_counts.setCount(key, *n);
                m_invalidCounts.erase(key);
            } else {
                m_counts.setCount(key, 0);
                m_invalidCounts[key] = text;
            }
            field->setProperty("invalid", !n.has_value());
            // The style sheet's QLineEdit[invalid="true"] rule is re-evaluated only when the field
            // is unpolished and polished again; changing the property alone leaves the old border.
            field->style()->unpolish(field);
            field->style()->polish(field);
            // The error line, then the header, whose button state follows the counts, then the
            // figures that add them up.
            updateCountError();
            updateHeader();
            updateFigures();
        });
        m_countGrid->addWidget(label, row, base + 0);
        m_countGrid->addWidget(x, row, base + 1);
        m_countGrid->addWidget(field, row, base + 2);
        m_countGrid->addWidget(amount, row, base + 3);
        m_countFields[key] = field;
        m_countAmounts[key] = amount;
        m_countLabels[key] = label;
    }
    for (int col = 0; col < m_countGrid->columnCount(); ++col) {
        // Only the amount columns (col % 5 == 3) stretch; col % 5 == 4 is the empty gap before a
        // second group, held to at least 20 px.
        m_countGrid->setColumnStretch(col, col % 5 == 3 ? 1 : 0);
        m_countGrid->setColumnMinimumWidth(col, col % 5 == 4 ? 20 : 0); // the gap between two columns
    }
    // Rebuilding empties m_invalidCounts, so this hides any earlier error.
    updateCountError();
}

void CounterClosingScreen::updateCountError()
{
    if (m_invalidCounts.empty()) {
        m_countError->hide();
        m_countError->clear();
        return;
    }
    // Only the first entry the map yields is explained; the message moves to the next one as each
    // is mended.
    const auto& [key, text] = *m_invalidCounts.begin();
    // The currency, key and typed text are each kept left to right, so a right-to-left translation
    // does not reorder their characters.
    m_countError->setText(tr("Count the %1 %2 pieces as a whole number: \"%3\" is not a count.")
                              .arg(AppLocale::leftToRight(m_baseCurrency), AppLocale::leftToRight(key),
                                   AppLocale::leftToRight(text.trimmed())));
    m_countError->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(StyleKit::css(closingTextOn(kRed))));
    m_countError->show();
}

// The label and the amount share one font, bold or not. The amount label is returned so
// updateFigures can fill it, and the caption comes from closingText, so refreshView translates it
// again.
QLabel* CounterClosingScreen::_buildSummaryRow(QGridLayout* grid, int row, const char* label, bool isBold,
                                               bool isNegative)
{
    auto* l = closingText(label);
    auto* amount = new QLabel;
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(isBold);
    l->setFont(f);
    amount->setFont(f);
    if (isNegative)
        l->setProperty("negative", true); // red, in the shade that reads on the card (refreshView)
    grid->addWidget(l, row, 0);
    grid->addWidget(amount, row, 1);
    return amount;
}

QWidget* CounterClosingScreen::_buildShiftDetailsForm()
{
    auto* c = card(QStringLiteral("summaryCard"));
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(18, 16, 18, 16);
    auto* title = closingText(QT_TR_NOOP("Shift & Sales Summary"));
    title->setFont(StyleKit::font(16, QFont::Bold));
    v->addWidget(title);
    const auto caption = [](const char* text) {
        auto* l = closingText(text);
        l->setProperty("leadingText", true);
        return l;
    };
    title->setProperty("leadingText", true);
    v->addWidget(caption(QT_TR_NOOP("Cashier Name")));
    m_cashierController = new QLineEdit;
    m_cashierController->setObjectName(QStringLiteral("cashierField"));
    v->addWidget(m_cashierController);
    v->addWidget(caption(QT_TR_NOOP("Counter Terminal")));
    m_counterController = new QLineEdit;
    m_counterController->setObjectName(QStringLiteral("counterField"));
    v->addWidget(m_counterController);
    // Rows 0 to 4 hold the parts, row 5 a divider spanning both columns, and rows 6 to 8 the bold
    // totals.
    auto* grid = new QGridLayout;
    m_sumOpening = _buildSummaryRow(grid, 0, QT_TR_NOOP("Opening Float"));
    m_sumCash = _buildSummaryRow(grid, 1, QT_TR_NOOP("Cash Sales"));
    m_sumCard = _buildSummaryRow(grid, 2, QT_TR_NOOP("Card Sales"));
    m_sumCredit = _buildSummaryRow(grid, 3, QT_TR_NOOP("Credit Sales"));
    // The only row flagged negative, so its caption is the one refreshView paints red.
    m_sumReturns = _buildSummaryRow(grid, 4, QT_TR_NOOP("Sales Returns (-)"), false, true);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    grid->addWidget(divider, 5, 0, 1, 2);
    m_sumExpected = _buildSummaryRow(grid, 6, QT_TR_NOOP("Net Expected Cash"), true);
    m_sumPhysical = _buildSummaryRow(grid, 7, QT_TR_NOOP("Physical Counted"), true);
    m_sumVariance = _buildSummaryRow(grid, 8, QT_TR_NOOP("Cash Variance"), true);
    m_sumVariance->setObjectName(QStringLiteral("summaryVariance"));
    v->addLayout(grid);
    v->addWidget(caption(QT_TR_NOOP("Shift Closing Notes & Remarks")));
    m_notesController = new QPlainTextEdit;
    m_notesController->setObjectName(QStringLiteral("notesField"));
    m_notesController->setFixedHeight(56);
    v->addWidget(m_notesController);
    v->addStretch();
    return c;
}

QWidget* CounterClosingScreen::_buildHistoryCard()
{
    auto* c = card(QStringLiteral("historyCard"));
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(18, 16, 18, 16);
    auto* head = new QHBoxLayout;
    auto* title = closingText(QT_TR_NOOP("Recent Shift Closings History"));
    title->setFont(StyleKit::font(16, QFont::Bold));
    title->setProperty("leadingText", true);
    head->addWidget(title, 1);
    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("historyRefreshButton"));
    refresh->setText(QStringLiteral("⟳"));
    // The refresh button fetches the history again; its tooltip is set and translated in
    // refreshView.
    connect(refresh, &QToolButton::clicked, this, &CounterClosingScreen::_fetchShiftHistory);
    head->addWidget(refresh);
    v->addLayout(head);
    // Page 0 is the empty-history text and page 1 the table; the modelReset handler below switches
    // between them.
    m_historyPages = new QStackedWidget;
    auto* empty = closingText(QT_TR_NOOP("No shift closing history records found."));
    empty->setObjectName(QStringLiteral("historyEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(60);
    m_historyPages->addWidget(empty);
    m_historyTable = new QTableView;
    m_historyTable->setObjectName(QStringLiteral("historyTable"));
    m_historyTable->setModel(m_history);
    // Each cell is drawn by OwnDirectionDelegate rather than the view's default delegate.
    m_historyTable->setItemDelegate(new OwnDirectionDelegate(m_historyTable));
    m_historyTable->verticalHeader()->hide();
    // Figures, numbers and times as wide as they need; the cashier and counter names share what
    // is left and elide, their whole text in the tooltip: the table never scrolls sideways.
    QHeaderView* columns = m_historyTable->horizontalHeader();
    columns->setMinimumSectionSize(48);
    columns->setStretchLastSection(false);
    for (int col = 0; col < ClosingHistoryModel::ColumnCount; ++col)
        columns->setSectionResizeMode(col, col == ClosingHistoryModel::Cashier || col == ClosingHistoryModel::Counter
                                               ? QHeaderView::Stretch
                                               : QHeaderView::ResizeToContents);
    m_historyTable->setTextElideMode(Qt::ElideRight);
    m_historyTable->setMinimumHeight(220);
    m_historyTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_historyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_historyTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_historyPages->addWidget(m_historyTable);
    connect(m_history, &QAbstractItemModel::modelReset, this,
            [this] {
                // The table shows only when the reset left at least one row; otherwise the empty
                // text does.
                m_historyPages->setCurrentIndex(m_history->rowCount() > 0 ? 1 : 0);
                updateLayoutForWidth(); // the rows may have widened the table
            });
    v->addWidget(m_historyPages);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Showing

void CounterClosingScreen::refreshView()
{
    // Titles, captions and figures of the cards on the reading side of the current language (the
    // metric cards too, which join the page only once it knows its width).
    QList<QLabel*> labels = findChildren<QLabel*>();
    for (QWidget* metric : std::as_const(m_metricCards))
        labels += metric->findChildren<QLabel*>();
    for (QLabel* label : std::as_const(labels)) {
        const QByteArray source = label->property(kClosingSource).toByteArray();
        // Labels without the property were not made by closingText, and their texts are left as
        // they are.
        if (!source.isEmpty())
            label->setText(tr(source.constData()));
        if (label->property("leadingText").toBool())
            StyleKit::alignLeading(label);
    }
    m_openShiftButton->setText(tr("Open Shift"));
    m_notesController->setPlaceholderText(tr("Add remarks for any cash variance..."));
    if (auto* refresh = findChild<QToolButton*>(QStringLiteral("historyRefreshButton")))
        refresh->setToolTip(tr("Refresh"));
    // The history's captions and status texts follow the language as well.
    m_history->refreshTexts();
    const QString border = StyleKit::css(AppTheme::border());
    // The first arg() call fills markers %1 to %7, the lowest ones present, and the second fills
    // %8 (the open-shift button's green) and %9 (the field border).
    setStyleSheet(
        QStringLiteral("#counterClosingScreen, #closingContent{background:%1;} QLabel{color:%2;}"
                       "QLabel[muted=\"true\"], #closingSubtitle{color:%3;}"
                       "QFrame[card=\"true\"]{background:%4;border:1px solid %5;border-radius:10px;}"
                       "QLineEdit, QPlainTextEdit{background:%4;color:%2;border:1px solid %9;border-radius:6px;padding:4px;}"
                       "QLineEdit[invalid=\"true\"]{border:2px solid #D93025;}"
                       "#openShiftButton{background:%8;color:white;border:none;border-radius:8px;padding:10px 16px;font-weight:bold;}"
                       "#completeClosingButton{background:%6;color:white;border:none;border-radius:8px;padding:10px 16px;font-weight:bold;}"
                       "#completeClosingButton:disabled{background:%7;color:%3;}"
                       "QTableView{background:%4;color:%2;gridline-color:%5;border:none;}"
                       "QHeaderView::section{background:%4;color:%3;border:none;border-bottom:1px solid %5;padding:6px;font-weight:bold;}")
            .arg(StyleKit::css(AppTheme::background()), StyleKit::css(AppTheme::textPrimary()),
                 StyleKit::css(AppTheme::textSecondary()), StyleKit::css(AppTheme::surface()), border,
                 StyleKit::css(AppTheme::accent()), StyleKit::cssRgba(AppTheme::accent(), 0.35))
            .arg(StyleKit::css(StyleKit::legibleOn(kGreen, Qt::white)), StyleKit::css(AppTheme::fieldBorder())));
    m_countTotal->setStyleSheet(QStringLiteral("color:%1;").arg(StyleKit::css(closingTextOn(AppTheme::accent()))));
    m_figuresNotice->setStyleSheet(closingTint(kOrange, 0.14, AppTheme::background())
                                   + QStringLiteral("border-radius:8px;padding:10px 12px;font-weight:bold;"));
    // A widget's own style sheet overrides the screen's QLabel colour rule, so the flagged labels
    // keep red after the sheet above is set.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->property("negative").toBool())
            l->setStyleSheet(QStringLiteral("color:%1;").arg(StyleKit::css(closingTextOn(kRed))));
    // The header and figures hold texts built with tr() at the time they are set, so they are
    // written again in the new language.
    updateHeader();
    updateFigures();
}

void CounterClosingScreen::updateHeader()
{
    // "Narrow" is measured on the whole window, not on this screen: under 650 px the subtitle is
    // shorter, the pill is hidden and no busy mark is shown.
    const bool narrow = window()->width() < 650;
    m_subtitle->setText(narrow ? tr("Reconcile physical cash drawer against system POS totals.")
                               : tr("Reconcile physical cash drawer against system POS totals and close shift."));
    m_pill->setVisible(!narrow);
    const QColor pill = m_isShiftOpen ? kGreen : kRed;
    m_pill->setText(QStringLiteral("● ") + (m_isShiftOpen ? tr("Shift Open") : tr("No Open Shift")));
    m_pill->setStyleSheet(closingTint(pill, 0.12, AppTheme::background())
                          + QStringLiteral("border-radius:10px;padding:3px 10px;font-weight:bold;"));
    // The open-shift button shows only while no shift is known to be open.
    m_openShiftButton->setVisible(!m_isShiftOpen);
    const bool busy = !narrow && (m_isLoading || m_isClosing);
    m_completeButton->setText((busy ? QStringLiteral("… ") : QStringLiteral("✔ ")) + tr("Complete Shift Closing"));
    // Re-evaluated on each header update, which is why count edits, loading changes and shift
    // changes all call updateHeader.
    m_completeButton->setEnabled(canCompleteClosing());
}

void CounterClosingScreen::updateFigures()
{
    const ShiftTakings t = takings();
    const Money expected = expectedCash();
    const Money physical = physicalCashTotal();
    const Money v = variance();
    // Without an open shift there is nothing to expect and no variance: the cards say so rather
    // than show the float as expected and the empty drawer as short.
    const bool open = m_isShiftOpen;
    const QString none = QStringLiteral("—");
    m_openingValue->setText(money(m_openingCash));
    m_expectedValue->setText(open ? money(expected) : tr("No Open Shift"));
    m_physicalValue->setText(money(physical));
    m_varianceValue->setText(open ? money(v) : none);
    // With no open shift, the variance and its icon take the muted text colour instead of a sign
    // colour.
    const QColor varianceColour = open ? signColor(v) : AppTheme::textMuted();
    m_varianceValue->setStyleSheet(QStringLiteral("color:%1;").arg(StyleKit::css(closingTextOn(varianceColour))));
    // ✔ only for an exact zero variance, and ⚠ for any other.
    m_varianceIcon->setText(!open ? none : v == Money() ? QStringLiteral("✔") : QStringLiteral("⚠"));
    m_varianceIcon->setStyleSheet(closingTint(varianceColour, 0.15, AppTheme::surface())
                                  + QStringLiteral("border-radius:20px;font-size:18px;"));
    // Kept left to right, so the amount is not reordered inside a right-to-left translation.
    m_countTotal->setText(tr("Count: %1").arg(AppLocale::leftToRight(money(physical))));
    for (const Denomination& d : m_counts.denominations()) {
        m_countLabels[d.key]->setText(m_baseCurrency + QLatin1Char(' ') + d.key);
        // The "=" between the count and its amount: on the amount's right in a right-to-left row
        // (the amount, without a letter of the reading direction, is laid out left to right).
        const QString amount = money(Money::fromCents(d.cents * m_counts.count(d.key)));
        m_countAmounts[d.key]->setText(layoutDirection() == Qt::RightToLeft
                                           ? AppLocale::leftToRight(amount) + QStringLiteral(" =")
                                           : QStringLiteral("= ") + amount);
    }
    m_sumOpening->setText(money(m_openingCash));
    m_sumCash->setText(money(t.cash()));
    m_sumCard->setText(money(t.card()));
    m_sumCredit->setText(money(t.credit()));
    m_sumReturns->setText(money(Money()));
    m_sumExpected->setText(open ? money(expected) : none);
    m_sumPhysical->setText(money(physical));
    m_sumVariance->setText(open ? money(v) : none);
    m_sumVariance->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(StyleKit::css(closingTextOn(varianceColour))));
}

// isHidden reads the label's own flag, so the answer does not depend on whether the screen itself
// is currently shown.
bool CounterClosingScreen::isFiguresNoticeShown() const { return m_figuresNotice && !m_figuresNotice->isHidden(); }

void CounterClosingScreen::updateLayoutForWidth()
{
    // The header first, since its narrow or wide texts change the widths that placeCards measures.
    updateHeader();
    placeCards();
}

void CounterClosingScreen::placeCards()
{
    // The metric cards in one row and the two cards side by side only while they fit the
    // screen's own width (the sidebar takes its share of the window) at their own minimum size,
    // so the page never scrolls sideways. Placed again only when the choice changes.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("closingScroll"));
    QWidget* content = scroll ? scroll->widget() : nullptr;
    // Nothing is placed before the scroll area has its content and layout.
    if (!content || !content->layout())
        return;
    const QMargins margins = content->layout()->contentsMargins();
    // The scroll bar's width is kept free whether or not the bar shows. For example, a 1000 px
    // screen with a 16 px bar and 24 px margins on each side leaves 936 px.
    const int room = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - margins.left() - margins.right();
    // The buttons beside the titles while both fit (the open-shift button shows until the
    // server says a shift is open, the pill only on a wide window).
    const int headerNeed = m_headerRow->itemAt(0)->minimumSize().width() + m_headerRow->spacing()
                           + m_headerButtons->minimumSize().width();
    const QBoxLayout::Direction headerDirection = room >= headerNeed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (headerDirection != m_headerRow->direction()) {
        m_headerRow->setDirection(headerDirection);
        m_headerRow->setAlignment(m_headerButtons, headerDirection == QBoxLayout::LeftToRight ? Qt::AlignTop
                                                                                                : Qt::AlignLeft);
    }
    // Three gaps between four cards, plus each card's minimum width.
    int metricsNeed = 3 * m_metricGrid->horizontalSpacing();
    for (QWidget* c : std::as_const(m_metricCards))
        metricsNeed += c->minimumSizeHint().width();
    const int columns = room >= metricsNeed ? 4 : 2;
    if (columns != m_metricColumns) {
        m_metricColumns = columns;
        for (int i = 0; i < m_metricCards.size(); ++i) {
            m_metricGrid->removeWidget(m_metricCards[i]);
            // Each card is removed and added again at its new cell. With two columns, card 2 goes
            // to row 1, column 0, and card 3 to row 1, column 1.
            m_metricGrid->addWidget(m_metricCards[i], i / columns, i % columns);
        }
    }
    // One spacing between the two cards, plus each card's minimum width.
    int cardsNeed = m_cardsRow->spacing();
    for (int i = 0; i < m_cardsRow->count(); ++i)
        if (QWidget* c = m_cardsRow->itemAt(i)->widget())
            cardsNeed += c->minimumSizeHint().width();
    const QBoxLayout::Direction direction = room >= cardsNeed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction changes only when the choice differs. A change causes a new layout request,
    // and the second pass then finds nothing to change.
    if (direction != m_cardsRow->direction())
        m_cardsRow->setDirection(direction);
}

bool CounterClosingScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Many layout requests are folded into one queued placeCards. Running it later lets the
    // layouts work out their new minimum sizes first, and the event is still passed on unchanged.
    if (event->type() == QEvent::LayoutRequest && !m_placeQueued) {
        m_placeQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_placeQueued = false;
            placeCards();
        }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void CounterClosingScreen::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so width() already holds the new size.
    QWidget::resizeEvent(event);
    updateLayoutForWidth();
}

void CounterClosingScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width at construction may not be the final one, so the layout is chosen again each time
    // the screen is shown.
    updateLayoutForWidth();
}

void CounterClosingScreen::setLoading(bool loading)
{
    m_isLoading = loading;
    updateHeader();
}

// ---------------------------------------------------------------------------------------------
// Operations

void CounterClosingScreen::_initScreen()
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // The preferences are loaded here, so the values the constructor read are read again now.
    prefs.init();
    m_cashierController->setText(prefs.getCashierName());
    m_counterController->setText(prefs.getCounterName());
    m_openingCash = prefs.getOpeningFloat();
    updateFigures();
    // The history is fetched only after the open-shift check has finished.
    _checkOpenShift([this] { _fetchShiftHistory(); });
}

void CounterClosingScreen::_checkOpenShift(std::function<void()> then)
{
    // Without a company id there is nothing to ask: the check counts as done, and `then` runs at
    // once, before this returns.
    if (dataid().isEmpty()) {
        m_hasCheckedShift = true;
        if (then)
            then();
        return;
    }
    // Only this terminal's counter: another counter's open shift is not this one's to add to or close.
    const QString counter = SharedPrefsHelper::instance().getCounterName();
    // The counter comes from the saved preferences, not from the counter field, which the user may
    // have edited.
    whenReady(ShiftsService::latestOpening(m_user, counter), this,
              [this, then](Json reply) {
                  const ShiftClosing::LatestOpening latest = ShiftClosing::readLatest(reply);
                  // An unanswered reply leaves the shift state as it was, but the check still
                  // counts as done and `then` still runs.
                  if (latest.answered)
                      applyLatest(latest);
                  m_hasCheckedShift = true;
                  if (then)
                      then();
              });
}

void CounterClosingScreen::applyLatest(const ShiftClosing::LatestOpening& latest)
{
    m_isShiftOpen = latest.open;
    // When the server reports no open shift, the opening time, shift id and takings are cleared.
    m_serverOpeningTime = latest.open ? latest.openingTime : std::nullopt;
    m_shiftId = latest.open ? latest.shiftId : std::nullopt;
    m_takings = latest.open ? latest.takings : ShiftTakings{};
    // The float and the names are replaced only by values the server sent; missing ones keep what
    // the screen already holds.
    if (latest.openingCash)
        m_openingCash = *latest.openingCash;
    if (latest.cashierName)
        m_cashierController->setText(*latest.cashierName);
    if (latest.counterName)
        m_counterController->setText(*latest.counterName);
    if (!latest.open)
        m_figuresNotice->hide();
    updateHeader();
    updateFigures();
}

void CounterClosingScreen::_fetchShiftHistory()
{
    // Without a company id nothing is fetched and the loading state is not touched.
    if (dataid().isEmpty())
        return;
    setLoading(true);
    whenReady(ShiftsService::closings(dataid()), this,
              [this](Json reply) {
                  // A failed or malformed reply keeps the rows already shown; loading ends either
                  // way.
                  if (JsonUtil::isSuccess(reply) && reply.contains("data") && reply["data"].is_array())
                      m_history->setRows(reply["data"]);
                  setLoading(false);
              });
}

void CounterClosingScreen::_fetchTodaySalesSummary()
{
    // The shift's takings come with the open shift: the server adds them up from its sales.
    _checkOpenShift();
}

void CounterClosingScreen::_showOpenShiftDialog()
{
    // Only one open-shift dialog at a time while m_dialog still refers to one.
    if (m_dialog)
        return;
    // The callback is created before the dialog exists, so it reaches the dialog through this
    // shared slot, filled once the dialog is made. The QPointer turns null when the dialog is
    // deleted on close, and `done` then leaves it alone.
    auto guard = std::make_shared<QPointer<OpenShiftDialog>>();
    auto* dialog = new OpenShiftDialog(
        [this, guard](const QString& cashier, const QString& counter, const QString& notes, Money openingFloat) {
            _openShift(cashier, counter, notes, openingFloat, [guard] {
                if (*guard) {
                    (*guard)->setOpeningShift(false);
                    (*guard)->accept();
                }
            });
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    *guard = dialog;
    m_dialog = dialog;
    // open() shows the dialog window-modal and returns at once; the shift opens when the dialog's
    // callback runs.
    dialog->open();
}

void CounterClosingScreen::_openShift(const QString& cashierName, const QString& counterName, const QString& notes,
                                      Money openingFloat, std::function<void()> done)
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // The names and the float are saved before any server answer, so a failed request still keeps
    // them for the next try.
    prefs.saveCashierName(cashierName);
    prefs.saveCounterName(counterName);
    prefs.saveOpeningFloat(openingFloat);
    const QDateTime openedAt = now();

    auto opened = [this, cashierName, counterName, openingFloat, openedAt](std::optional<QString> serverTime,
                                                                            std::optional<qint64> shiftId) {
        // The local opening time is stored under kOpeningTimeKey; postClosing falls back on it
        // when no server time is known.
        SharedPrefsHelper::instance().setString(QString::fromLatin1(kOpeningTimeKey), ShiftClosing::isoLocal(openedAt));
        m_serverOpeningTime = std::move(serverTime);
        m_shiftId = shiftId;
        m_takings = {}; // a new shift has taken nothing yet
        m_cashierController->setText(cashierName);
        m_counterController->setText(counterName);
        m_openingCash = openingFloat;
        m_isShiftOpen = true;
        updateHeader();
        updateFigures();
        // The hour is unpadded and the minute is padded to two digits, so five past nine reads
        // "9:05".
        const QString time = QStringLiteral("%1:%2").arg(openedAt.time().hour()).arg(openedAt.time().minute(), 2, 10, QLatin1Char('0'));
        showMessage(tr("Shift opened for %1 at %2").arg(AppLocale::isolated(counterName), AppLocale::leftToRight(time)), kGreen,
                    3000);
    };

    // This branch records the opening on this terminal only, as the comment says, without asking
    // the server.
    if (dataid().isEmpty()) { // recorded on this terminal only
        opened(std::nullopt, std::nullopt);
        if (done)
            done();
        return;
    }
    const Json body = ShiftClosing::shiftOpeningRequest(m_user, cashierName, counterName, openingFloat, notes);
    whenReady(ShiftsService::saveOpening(body), this,
              [opened, done](Json reply) {
                  if (JsonUtil::isSuccess(reply)) {
                      std::optional<QString> serverTime;
                      std::optional<qint64> shiftId;
                      // The server's opening time is used when the reply's data has one. The shift
                      // id is used only when it is an integer; otherwise it stays empty.
                      if (reply.contains("data") && JsonUtil::has(reply["data"], "opening_time"))
                          serverTime = JsonUtil::text(reply["data"], "opening_time");
                      if (reply.contains("data") && reply["data"].is_object() && reply["data"].contains("id")
                          && reply["data"]["id"].is_number_integer())
                          shiftId = reply["data"]["id"].get<qint64>();
                      opened(serverTime, shiftId);
                  } else {
                      const QString error = ApiClient::replyError(reply);
                      showMessage(tr("Error: %1").arg(error.isEmpty() ? tr("Opening the shift failed")
                                                                      : AppLocale::isolated(error)),
                                  kRed, 4000);
                  }
                  // `done` runs after failure as well as success, so the dialog stops its opening
                  // state and closes in both cases.
                  if (done)
                      done();
              });
}

void CounterClosingScreen::_submitClosing()
{
    // A closing already under way, or no open shift, ignores the press.
    if (m_isClosing || !m_isShiftOpen)
        return;
    // A count that is not a whole number blocks the closing; the error is shown again and nothing
    // is sent.
    if (!m_invalidCounts.empty()) {
        updateCountError();
        return;
    }
    if (dataid().isEmpty()) {
        showMessage(tr("Company dataid not found. Please log in."), QColor(0xFF323232u), 4000);
        return;
    }
    m_isClosing = true;
    setLoading(true);
    // The figures shown may be old by now (a sale at this counter lands while the drawer is
    // counted): the server is asked for them again, and the closing goes out only when they are
    // still the ones shown.
    const ShiftClosing::ShownShift shown = shownShift();
    const QString counter = SharedPrefsHelper::instance().getCounterName();
    whenReady(ShiftsService::latestOpening(m_user, counter), this,
              [this, shown](Json reply) {
                  const ShiftClosing::LatestOpening latest = ShiftClosing::readLatest(reply);
                  switch (ShiftClosing::recheck(shown, latest)) {
                  case ShiftClosing::Recheck::Unchanged:
                      m_figuresNotice->hide();
                      // Returns without clearing m_isClosing or the loading state; postClosing's
                      // reply handler clears them.
                      postClosing();
                      return;
                  case ShiftClosing::Recheck::Moved: {
                      // The server's figures replace those on screen; the user must check them and
                      // press again to post.
                      applyLatest(latest);
                      // Each amount kept on one line with its currency (and its sign held after
                      // the code inside a right-to-left line).
                      auto unbroken = [this](Money amount) {
                          // Spaces inside the amount become no-break spaces, with a left-to-right
                          // mark added in Arabic, so the code, the sign and the digits stay on one
                          // line in the right order.
                          const QString gap = AppLocale::isArabic() ? QString(QChar(0x00A0)) + QChar(0x200E) : QString(QChar(0x00A0));
                          return AppLocale::leftToRight(money(amount).replace(QLatin1Char(' '), gap));
                      };
                      m_figuresNotice->setText(
                          tr("The shift's figures changed while the drawer was counted: expected cash is now %1 and the "
                             "variance %2. Check the count, then press \"Complete Shift Closing\" again to post the "
                             "closing with these figures.")
                              .arg(unbroken(expectedCash()), unbroken(variance())));
                      m_figuresNotice->show();
                      showMessage(tr("The shift's figures changed: nothing was posted."), kOrange, 4000);
                      break;
                  }
                  case ShiftClosing::Recheck::Closed:
                      // The shift is treated as closed here too: the counts, notes and shift state
                      // are cleared and the history is reloaded.
                      resetAfterClosing();
                      showMessage(tr("The shift at this counter has already been closed: nothing was posted."), kRed, 4000);
                      _fetchShiftHistory();
                      break;
                  case ShiftClosing::Recheck::Unanswered: {
                      const QString error = ApiClient::replyError(reply);
                      showMessage(tr("Error: The shift's figures could not be checked (%1). Nothing was posted.")
                                      .arg(error.isEmpty() ? tr("no answer") : AppLocale::isolated(error)),
                                  kRed, 4000);
                      break;
                  }
                  }
                  // Every case except Unchanged ends the attempt here, which lets the button be
                  // pressed again.
                  m_isClosing = false;
                  setLoading(false);
              });
}

void CounterClosingScreen::resetAfterClosing()
{
    // The local opening time is removed, so the next shift does not reuse it.
    SharedPrefsHelper::instance().remove(QString::fromLatin1(kOpeningTimeKey));
    m_isShiftOpen = false;
    m_shiftId.reset();
    m_takings = {};
    m_serverOpeningTime.reset();
    m_counts.clear();
    for (auto& [key, field] : m_countFields)
        field->setText(QStringLiteral("0"));
    m_notesController->clear();
    m_figuresNotice->hide();
    updateHeader();
    updateFigures();
}

void CounterClosingScreen::postClosing()
{
    ShiftClosing::ClosingInputs in;
    in.cashierName = m_cashierController->text();
    in.counterName = m_counterController->text();
    // The opening time is chosen from the server's time, the locally stored one and the current
    // time.
    in.openingTime = ShiftClosing::openingTimeFor(
        m_serverOpeningTime, SharedPrefsHelper::instance().getString(QString::fromLatin1(kOpeningTimeKey)), now());
    in.openingCash = m_openingCash;
    in.takings = m_takings;
    in.counts = m_counts;
    in.notes = m_notesController->toPlainText();
    in.shiftId = m_shiftId;
    const Json body = ShiftClosing::closingRequest(m_user, in);
    whenReady(ShiftsService::saveClosing(body), this, [this](Json reply) {
        // Cleared first, so a failed post can be retried with the same counts and notes, which
        // stay as they were.
        m_isClosing = false;
        if (JsonUtil::isSuccess(reply)) {
            // The slip number is taken from the reply's "closing_no" and kept left to right inside
            // the message.
            showMessage(tr("Shift closed! Slip #%1").arg(AppLocale::leftToRight(JsonUtil::text(reply, "closing_no"))), kGreen, 3000,
                        QStringLiteral("✓"));
            resetAfterClosing();
            setLoading(false);
            _fetchShiftHistory();
            return;
        }
        const QString error = ApiClient::replyError(reply);
        showMessage(tr("Error: Exception: %1")
                        .arg(error.isEmpty() ? tr("Closing failed") : AppLocale::isolated(error)),
                    kRed, 4000);
        setLoading(false);
    });
}
