/*
 * Keeps a list of tax rates loaded through TaxService, shows it as a filterable table, and edits
 * single rates in a modal dialog. TaxTable holds the rules that need no widgets (rate text,
 * country list, filtering, column alignment, reading an entry); TaxRateDialog reads one entry and
 * hands it to a callback; TaxRatesScreen owns m_rates and redraws through render() after each
 * change. Each add, edit or delete changes m_rates and publishes the whole list through
 * TaxService::replaceRates, while "Save All" sends it through saveRates and reports the outcome.
 * Rows and dialog callbacks name a rate by its position in m_rates plus its id, so a change whose
 * position now holds another rate is dropped.
 */
#include "utils/async.h"
#include "screens/settings/tax_rates_screen.h"

#include "services/tax/tax_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"
#include "widgets/widget_lifetime.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Replaces the wall clock for new rate ids; left empty, the current epoch milliseconds are used.
std::function<qint64()> s_clock;

qint64 nowMs() { return s_clock ? s_clock() : QDateTime::currentMSecsSinceEpoch(); }

// The colour as #AARRGGBB, so stylesheet colours keep their alpha.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

// Shows one transient message; the glyph stays empty unless a caller passes one.
void showMessage(const QString& text, const QColor& background, int durationMs, const QString& glyph = QString())
{
    TransientMessage m;
    m.text = text;
    m.background = background;
    m.durationMs = durationMs;
    m.glyph = glyph;
    TransientMessages::instance().show(m);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Table rules

QString TaxTable::rateText(double rate)
{
    // Strips trailing zeros and then a bare dot from the two-decimal text: "12.50" becomes "12.5"
    // and "10.00" becomes "10", so a stored 0.125 shows as 12.5% and 0.1 as 10%.
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    QString s = NumberUtil::fixed2(rate * 100.0);
    s.remove(trailing);
    return s + QLatin1Char('%');
}

// The dialog edits a percentage, not the stored fraction: 0.125 is shown as 12.5 written with two
// decimals, and readEntry divides by 100 on the way back.
QString TaxTable::percentFieldText(double rate) { return NumberUtil::fixed2(rate * 100.0); }

// Gives each distinct country once, sorted, behind the "ALL" entry: rates for UAE, IND and UAE
// give ALL, IND, UAE, and an empty list gives just ALL.
QStringList TaxTable::countries(const QList<TaxRate>& rates)
{
    QStringList distinct;
    for (const TaxRate& r : rates)
        if (!distinct.contains(r.country))
            distinct.append(r.country);
    // Character-code order, as QString's operator< compares.
    std::sort(distinct.begin(), distinct.end());
    distinct.prepend(QStringLiteral("ALL"));
    return distinct;
}

// Returns positions in rates, not copies, so callers can find the rate again. The country must
// match exactly unless the filter is "ALL"; the search matches name or country case-insensitively
// as a substring, and an empty search passes every rate.
QList<int> TaxTable::filtered(const QList<TaxRate>& rates, const QString& countryFilter, const QString& searchQuery)
{
    const QString query = searchQuery.toLower();
    QList<int> out;
    for (int i = 0; i < rates.size(); ++i) {
        const TaxRate& r = rates[i];
        if (countryFilter != QLatin1String("ALL") && countryFilter != r.country)
            continue;
        if (!query.isEmpty() && !r.name.toLower().contains(query) && !r.country.toLower().contains(query))
            continue;
        out.append(i);
    }
    return out;
}

// AlignAbsolute stops Qt from mirroring Left and Right in a right-to-left layout: country and name
// sit on the reading side, the rate always on the right, and the number, status and actions
// columns are centred.
Qt::Alignment TaxTable::columnAlignment(Column column, Qt::LayoutDirection direction)
{
    const bool rtl = direction == Qt::RightToLeft;
    switch (column) {
    case Column::Country:
    case Column::Name: return Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    case Column::Rate: return Qt::AlignAbsolute | Qt::AlignVCenter | Qt::AlignRight;
    case Column::Number:
    case Column::Status:
    case Column::Actions: break;
    }
    return Qt::AlignCenter;
}

// n is both the number shown and the plural selector of the "%n rates" translation.
QString TaxTable::countText(int n)
{
    // English keeps its two forms; Arabic has its own for every count.
    if (AppLocale::isArabic())
        return QCoreApplication::translate("TaxTable", "%n rates", nullptr, n);
    return QString::number(n) + (n == 1 ? QStringLiteral(" rate") : QStringLiteral(" rates"));
}

// Country is trimmed and upper-cased and name trimmed; a missing country or name is reported
// before the rate is looked at. An empty rate means 0%, and otherwise the text as
// NumberUtil::parse reads it is a percentage: " uae ", "VAT", "12.5" gives country UAE and rate
// 0.125. out may be null to check only; it is written only when the result is None.
TaxTable::EntryProblem TaxTable::readEntry(const QString& country, const QString& name, const QString& rateText, bool active,
                                           Entry* out)
{
    Entry e;
    e.country = country.trimmed().toUpper();
    e.name = name.trimmed();
    e.isActive = active;
    if (e.country.isEmpty() || e.name.isEmpty())
        return EntryProblem::MissingCountryOrName;
    double percent = 0.0;
    if (!rateText.trimmed().isEmpty()) {
        const auto parsed = NumberUtil::parse(rateText);
        if (!parsed)
            return EntryProblem::BadRate;
        percent = *parsed;
    }
    e.rate = percent / 100.0;
    if (out)
        *out = e;
    return EntryProblem::None;
}

// ---------------------------------------------------------------------------------------------
// Rate dialog

TaxRateDialog::TaxRateDialog(const std::optional<TaxRate>& existing, std::function<void(const TaxTable::Entry&)> onConfirm,
                             QWidget* parent)
    : QDialog(parent), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("taxRateDialog"));
    setModal(true);
    setFixedWidth(440);
    // An existing rate switches title, icon, confirm text and the prefilled fields to edit mode.
    const bool edit = existing.has_value();
    setWindowTitle(edit ? tr("Edit Tax Rate") : tr("Add Tax Rate"));
    setStyleSheet(QStringLiteral("QDialog#taxRateDialog { background: %1; }").arg(hex(AppTheme::surface())));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 20);
    root->setSpacing(14);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel;
    Glyphs::setOn(icon, edit ? QStringLiteral("edit") : QStringLiteral("add_circle_outline"), AppTheme::accent(), 22);
    head->addWidget(icon);
    auto* title = new QLabel(windowTitle());
    title->setObjectName(QStringLiteral("taxRateDialogTitle"));
    title->setFont(chromeFont(18, QFont::Bold, true));
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(primaryTextColor())));
    alignLeading(title); // captions and title next to their glyphs, on the reading side
    head->addWidget(title, 1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("taxRateDialogClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close);
    root->addLayout(head);

    // Adds a caption row (glyph and label) and a line edit to the dialog's column, returning the
    // edit; rows appear in call order.
    auto field = [&](const char* name, const QString& label, const QString& glyph, const QString& hint) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        auto* caption = new QHBoxLayout;
        caption->setSpacing(6);
        auto* g = new QLabel;
        Glyphs::setOn(g, glyph, AppTheme::textMuted(), 14);
        caption->addWidget(g);
        auto* l = new QLabel(label);
        l->setProperty("textStyle", "inputLabel");
        alignLeading(l);
        caption->addWidget(l, 1);
        box->addLayout(caption);
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setPlaceholderText(hint);
        box->addWidget(e);
        root->addLayout(box);
        return e;
    };
    m_country = field("taxCountryField", tr("Country Code"), QStringLiteral("location_pin"),
                      tr("e.g. UAE, IND, OMN"));
    // Accepts up to ten letters of either case; upper-casing happens in the textEdited handler
    // below.
    m_country->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,10}")), m_country));
    m_country->setMaxLength(10);
    // textEdited fires only on typing, not on setText, so rewriting the text here does not call
    // back into this handler. The cursor is put back where it was, since setText would move it to
    // the end.
    connect(m_country, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int cursor = m_country->cursorPosition();
            m_country->setText(up);
            m_country->setCursorPosition(cursor);
        }
    });
    m_name = field("taxNameField", tr("Tax Name"), QStringLiteral("edit_note"), tr("e.g. VAT 5%, CGST 9%"));
    m_rate = field("taxRateField", tr("Rate (%)"), QStringLiteral("calculate"), tr("e.g. 5, 9, 15"));
    // Only digits and dots pass, so signs and commas cannot be typed; a text such as "1.2.3" still
    // passes here and is left to readEntry's number check.
    m_rate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_rate));
    m_rate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    auto* activeRow = new QHBoxLayout;
    auto* toggle = new QLabel;
    Glyphs::setOn(toggle, QStringLiteral("tune"), AppTheme::textMuted(), 14);
    activeRow->addWidget(toggle);
    auto* activeText = new QLabel(tr("Active"));
    alignLeading(activeText);
    activeRow->addWidget(activeText, 1);
    m_active = new QCheckBox;
    m_active->setObjectName(QStringLiteral("taxActiveSwitch"));
    activeRow->addWidget(m_active);
    root->addLayout(activeRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("taxRateCancelButton"));
    cancel->setProperty("variant", "outlined");
    // With auto-default off on both buttons, Enter in a field presses neither button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* confirm = new QPushButton(edit ? tr("Save Changes") : tr("Add Rate"));
    confirm->setObjectName(QStringLiteral("taxRateConfirmButton"));
    confirm->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &TaxRateDialog::_confirm);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    root->addLayout(buttons);

    if (edit) {
        m_country->setText(existing->country);
        m_name->setText(existing->name);
        m_rate->setText(TaxTable::percentFieldText(existing->rate));
        m_active->setChecked(existing->isActive);
    } else {
        // A new rate starts active.
        m_active->setChecked(true);
    }
}

void TaxRateDialog::_confirm()
{
    TaxTable::Entry entry;
    // readEntry reports one problem at a time; on a problem the dialog shows a message and stays
    // open.
    switch (TaxTable::readEntry(m_country->text(), m_name->text(), m_rate->text(), m_active->isChecked(), &entry)) {
    case TaxTable::EntryProblem::MissingCountryOrName:
        showMessage(tr("Country and name are required"), MessageColors::danger(), 4000);
        return;
    case TaxTable::EntryProblem::BadRate:
        showMessage(tr("Enter the rate as a number, e.g. 5 or 12.5"), MessageColors::danger(), 4000);
        m_rate->setFocus();
        return;
    case TaxTable::EntryProblem::None:
        break;
    }
    // The callback runs before accept(), so the screen changes its list while the dialog still
    // exists.
    if (m_onConfirm)
        m_onConfirm(entry);
    accept();
}

// ---------------------------------------------------------------------------------------------
// Screen

TaxRatesScreen::TaxRatesScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("taxRatesScreen"));
    // build() creates every widget that applyColours() and _loadRates() touch, so it must come
    // first; the texts set in build() are already translated.
    build();
    applyColours();
    _loadRates();
}

// The clock is shared by every screen instance and stays set until replaced.
void TaxRatesScreen::setClockForTesting(std::function<qint64()> clock) { s_clock = std::move(clock); }

void TaxRatesScreen::reopen()
{
    // An open edit or delete dialog is closed first so it cannot act on the list being reloaded.
    if (m_dialog)
        m_dialog->close();
    m_countryFilter = QStringLiteral("ALL");
    m_searchQuery.clear();
    // If the field held text, clearing it emits textChanged and so runs setSearchQuery("") and a
    // render.
    m_search->clear();
    refreshView();
    _loadRates();
}

// Builds the header, the filter bar and a three-page stack: 0 loading, 1 empty, 2 table; render()
// picks the page by those indices.
void TaxRatesScreen::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // 1. Header bar.
    m_headerBar = new QWidget;
    m_headerBar->setObjectName(QStringLiteral("taxHeaderBar"));
    m_headerBar->setAttribute(Qt::WA_StyledBackground);
    auto* hl = new QHBoxLayout(m_headerBar);
    hl->setContentsMargins(20, 14, 20, 14);
    hl->setSpacing(12);
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("taxHeaderIcon"));
    m_icon->setFixedSize(40, 40);
    m_icon->setAlignment(Qt::AlignCenter);
    hl->addWidget(m_icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(tr("Tax Configuration"));
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(chromeFont(20, QFont::Bold, true));
    m_subtitle = new QLabel(tr("Manage VAT / GST / Sales Tax rates by country"));
    m_subtitle->setObjectName(QStringLiteral("screenSubtitle"));
    m_subtitle->setFont(chromeFont(12));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    hl->addLayout(texts, 1);
    m_reload = new QToolButton;
    m_reload->setObjectName(QStringLiteral("reloadRatesButton"));
    m_reload->setToolTip(tr("Reload from server"));
    m_reload->setAutoRaise(true);
    // The reload button asks for a forced refresh; the constructor and reopen() load without one.
    connect(m_reload, &QToolButton::clicked, this, [this] { _loadRates(true); });
    hl->addWidget(m_reload);
    m_saveAll = new QPushButton(tr("Save All"));
    m_saveAll->setObjectName(QStringLiteral("saveAllButton"));
    connect(m_saveAll, &QPushButton::clicked, this, &TaxRatesScreen::_saveRates);
    hl->addWidget(m_saveAll);
    m_addRate = new QPushButton(tr("Add Rate"));
    m_addRate->setObjectName(QStringLiteral("addRateButton"));
    connect(m_addRate, &QPushButton::clicked, this, [this] { _showEditDialog(); });
    hl->addWidget(m_addRate);
    root->addWidget(m_headerBar);

    // 2. Filter bar.
    m_filterBar = new QWidget;
    m_filterBar->setObjectName(QStringLiteral("taxFilterBar"));
    m_filterBar->setAttribute(Qt::WA_StyledBackground);
    auto* fl = new QHBoxLayout(m_filterBar);
    fl->setContentsMargins(20, 12, 20, 12);
    fl->setSpacing(12);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("taxSearchField"));
    m_search->setPlaceholderText(tr("Search name or country…"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40); // and as high as its text and padding need, descenders included
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) { setSearchQuery(t); });
    fl->addWidget(m_search, 1);
    m_country = new QComboBox;
    m_country->setObjectName(QStringLiteral("taxCountryFilter"));
    m_country->setMinimumWidth(150);
    // activated fires only on a user's choice, so the programmatic index changes in
    // renderCountries() do not feed back here; the item data is the raw country code or "ALL".
    connect(m_country, &QComboBox::activated, this, [this](int i) { setCountryFilter(m_country->itemData(i).toString()); });
    fl->addWidget(m_country);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("taxCountChip"));
    fl->addWidget(m_count);
    root->addWidget(m_filterBar);

    // 3. Table area.
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("taxTableArea"));
    auto* loading = new QWidget;
    auto* ll = new QVBoxLayout(loading);
    ll->addStretch(1);
    m_spinner = new Spinner(32, loading);
    ll->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_loadingText = new QLabel(tr("Loading tax rates…"));
    m_loadingText->setObjectName(QStringLiteral("taxLoadingText"));
    ll->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    ll->addStretch(1);
    m_stack->addWidget(loading);

    auto* empty = new QWidget;
    auto* el = new QVBoxLayout(empty);
    el->addStretch(1);
    m_emptyIcon = new QLabel(QStringLiteral("%"));
    m_emptyIcon->setObjectName(QStringLiteral("taxEmptyIcon"));
    m_emptyIcon->setFont(chromeFont(48, QFont::Bold));
    el->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    m_emptyText = new QLabel(tr("No tax rates found"));
    m_emptyText->setObjectName(QStringLiteral("taxEmptyText"));
    m_emptyText->setFont(chromeFont(15));
    el->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    m_addFirst = new QPushButton(tr("Add First Rate"));
    m_addFirst->setObjectName(QStringLiteral("addFirstRateButton"));
    connect(m_addFirst, &QPushButton::clicked, this, [this] { _showEditDialog(); });
    el->addWidget(m_addFirst, 0, Qt::AlignHCenter);
    el->addStretch(1);
    m_stack->addWidget(empty);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("taxTableScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("taxTableHolder"));
    auto* hol = new QVBoxLayout(holder);
    hol->setContentsMargins(20, 16, 20, 20);
    m_tableCard = new QFrame;
    m_tableCard->setObjectName(QStringLiteral("taxTableCard"));
    auto* tl = new QVBoxLayout(m_tableCard);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    m_tableHead = new QWidget;
    m_tableHead->setObjectName(QStringLiteral("taxTableHead"));
    m_tableHead->setAttribute(Qt::WA_StyledBackground);
    auto* thl = new QHBoxLayout(m_tableHead);
    thl->setContentsMargins(12, 10, 12, 10);
    thl->setSpacing(8);
    struct Head {
        const char* text;
        int width; // 0: the rest
    };
    // A width of 0 marks the name column, which takes the stretch; the others are fixed and match
    // the cell widths in renderTable().
    const Head heads[TaxTable::kColumnCount] = {{"#", 50},
                                                {QT_TR_NOOP("COUNTRY"), 120},
                                                {QT_TR_NOOP("TAX NAME"), 0},
                                                {QT_TR_NOOP("RATE"), 120},
                                                {QT_TR_NOOP("STATUS"), 90},
                                                {QT_TR_NOOP("ACTIONS"), 110}};
    for (int column = 0; column < TaxTable::kColumnCount; ++column) {
        const Head& h = heads[column];
        auto* l = new QLabel(tr(h.text));
        l->setObjectName(QStringLiteral("taxHeadLabel"));
        // The English caption is kept so retranslate() can translate it again.
        l->setProperty("caption", QByteArray(h.text)); // read again in the language of a switch
        // The column index lets alignHeads() recompute each header's alignment after a direction
        // change.
        l->setProperty("taxColumn", column);
        l->setFont(chromeFont(12, QFont::Bold, true, 0.8));
        l->setAlignment(TaxTable::columnAlignment(TaxTable::Column(column), layoutDirection()));
        if (h.width)
            l->setFixedWidth(h.width);
        thl->addWidget(l, h.width ? 0 : 1);
        m_headLabels << l;
    }
    tl->addWidget(m_tableHead);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("taxRows"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    tl->addWidget(rows);
    hol->addWidget(m_tableCard);
    hol->addStretch(1);
    scroll->setWidget(holder);
    m_stack->addWidget(scroll);
    root->addWidget(m_stack, 1);
}

void TaxRatesScreen::_loadRates(bool forceRefresh)
{
    // The spinner page shows at once, before any reply.
    m_isLoading = true;
    render();
    // Only the newest request may land: if a load with generation 1 is answered after generation 2
    // started, its reply is ignored.
    const int generation = ++m_loadGeneration;
    whenReady(TaxService().fetchRates(forceRefresh), this, [this, generation](const TaxRateList& list) {
        if (generation != m_loadGeneration)
            return;
        // A null list from the service leaves the screen with no rates rather than keeping the old
        // ones.
        m_rates = list ? *list : QList<TaxRate>();
        m_isLoading = false;
        render();
    });
}

// Sends the current list to TaxService::replaceRates; called after every add, edit and delete.
void TaxRatesScreen::publish() { TaxService().replaceRates(makeTaxRateList(m_rates)); }

void TaxRatesScreen::_saveRates()
{
    // The reply only reports through a message: success for two seconds, failure for four.
    whenReady(TaxService().saveRates(makeTaxRateList(m_rates)), this, [](bool written) {
        if (written)
            showMessage(tr("Tax rates saved successfully"), MessageColors::success(), 2000, QStringLiteral("\u2713"));
        else
            showMessage(tr("Tax rates could not be saved"), MessageColors::danger(), 4000);
    });
}

void TaxRatesScreen::addRate(const TaxTable::Entry& entry)
{
    // The id is "tax_" plus the current milliseconds: with a test clock returning 42, the id is
    // tax_42.
    m_rates.append(TaxRate(QStringLiteral("tax_") + QString::number(nowMs()), entry.country, entry.name, entry.rate,
                           entry.isActive));
    publish();
    render();
}

void TaxRatesScreen::updateRate(int position, const QString& id, const TaxTable::Entry& entry)
{
    // The position came from the table or dialog when it was opened; if the list was reloaded
    // since and that position now holds another id, nothing changes.
    if (position < 0 || position >= m_rates.size() || m_rates[position].id != id)
        return;
    m_rates[position] = m_rates[position].copyWith(entry.country, entry.name, entry.rate, entry.isActive);
    publish();
    render();
}

void TaxRatesScreen::removeRateAt(int position, const QString& id)
{
    if (position < 0 || position >= m_rates.size() || m_rates[position].id != id)
        return;
    m_rates.removeAt(position);
    publish();
    render();
}

TaxRateDialog* TaxRatesScreen::_showEditDialog(int position)
{
    // One dialog at a time: any open edit or delete dialog is closed first.
    if (m_dialog)
        m_dialog->close();
    std::optional<TaxRate> existing;
    // A position outside the list, as from the add buttons, opens the dialog for a new rate.
    if (position >= 0 && position < m_rates.size())
        existing = m_rates[position];
    else
        position = -1;
    const QString id = existing ? existing->id : QString();
    QPointer<TaxRatesScreen> self(this);
    // The callback holds a guarded pointer to the screen and the position and id as of opening; if
    // the screen is gone it does nothing, and the id check in updateRate guards a reloaded list.
    auto* dialog = new TaxRateDialog(existing, [self, position, id](const TaxTable::Entry& entry) {
        if (!self)
            return;
        if (position < 0)
            self->addRate(entry);
        else
            self->updateRate(position, id, entry);
    }, this);
    // The dialog deletes itself when closed, leaving nothing for the screen to free.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->open();
    return dialog;
}

QDialog* TaxRatesScreen::_deleteRate(int position)
{
    // An out-of-range position opens nothing and returns null, leaving any open dialog as it is.
    if (position < 0 || position >= m_rates.size())
        return nullptr;
    if (m_dialog)
        m_dialog->close();
    const TaxRate rate = m_rates[position];
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("deleteTaxRateDialog"));
    dialog->setWindowTitle(tr("Delete Tax Rate"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setMinimumWidth(400); // the question on one line, as wide as the other questions
    dialog->setStyleSheet(QStringLiteral("QDialog#deleteTaxRateDialog { background: %1; }").arg(hex(AppTheme::surface())));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 20, 24, 18);
    l->setSpacing(14);
    auto* title = new QLabel(tr("Delete Tax Rate"));
    title->setFont(chromeFont(18, QFont::Bold, true));
    l->addWidget(title);
    // Name and country are escaped because the label renders rich text; the name is bidi-isolated
    // and the country forced left to right so mixed-direction text stays in order.
    auto* text = new QLabel(tr("Are you sure you want to delete <b>%1 (%2)</b>?")
                                .arg(AppLocale::isolated(rate.name.toHtmlEscaped()), AppLocale::leftToRight(rate.country.toHtmlEscaped())));
    text->setObjectName(QStringLiteral("deleteTaxRateText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    l->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("deleteCancelButton"));
    cancel->setProperty("variant", "text");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* del = new QPushButton(tr("Delete"));
    del->setObjectName(QStringLiteral("deleteConfirmButton"));
    del->setAutoDefault(false);
    del->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(MessageColors::danger())));
    const QString id = rate.id;
    QPointer<TaxRatesScreen> self(this);
    // Removal goes through removeRateAt's position and id check, and the dialog closes whether or
    // not anything was removed.
    connect(del, &QPushButton::clicked, dialog, [self, dialog, position, id] {
        if (self)
            self->removeRateAt(position, id);
        dialog->accept();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(del);
    l->addLayout(buttons);
    m_dialog = dialog;
    dialog->open();
    return dialog;
}

void TaxRatesScreen::setCountryFilter(const QString& country)
{
    // An empty filter means every country.
    m_countryFilter = country.isEmpty() ? QStringLiteral("ALL") : country;
    render();
}

void TaxRatesScreen::setSearchQuery(const QString& text)
{
    // When called from code, the field is updated to match; its textChanged then re-enters here,
    // finds the field already equal and does not set it again, so the render runs twice but never
    // loops.
    if (m_search->text() != text)
        m_search->setText(text); // comes back here through textChanged
    m_searchQuery = text;
    render();
}

void TaxRatesScreen::renderCountries()
{
    // The combo is rebuilt on each render, so its countries always follow m_rates.
    QStringList entries = _countries();
    // The chosen country stays chosen even when no rate has it any more.
    if (!entries.contains(m_countryFilter))
        entries.append(m_countryFilter);
    m_country->clear();
    for (const QString& c : entries)
        m_country->addItem(c == QLatin1String("ALL") ? tr("All Countries") : c, c);
    m_country->setCurrentIndex(m_country->findData(m_countryFilter));
}

void TaxRatesScreen::render()
{
    renderCountries();
    const QList<int> shown = _filtered();
    // The count chip is updated even while loading, from the positions _filtered() gives.
    m_count->setText(TaxTable::countText(int(shown.size())));
    if (m_isLoading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // No shown rate selects the empty page, which happens also when a filter hides every rate.
    m_stack->setCurrentIndex(shown.isEmpty() ? 1 : 2);
    renderTable();
}

void TaxRatesScreen::renderTable()
{
    // Old row widgets go to discard() and their layout items are deleted before the rows are
    // rebuilt from the current filter.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    const QList<int> shown = _filtered();
    const QColor accent = AppTheme::accent();
    const QColor muted = AppTheme::textMuted();
    const QColor green = MessageColors::success();
    const QColor danger = MessageColors::danger();
    const QColor primaryText = primaryTextColor();
    const Qt::LayoutDirection direction = layoutDirection();
    for (int i = 0; i < shown.size(); ++i) {
        const int position = shown[i];
        const TaxRate& rate = m_rates[position];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("taxRow"));
        // The row records its position in m_rates, which differs from its displayed number once a
        // filter hides rows.
        row->setProperty("tablePosition", position);
        row->setAttribute(Qt::WA_StyledBackground);
        // Every colour of the row in the shade that reads on the row's own (opaque) fill.
        const QColor rowFill = i % 2 == 0 ? AppTheme::surface() : StyleKit::over(AppTheme::background(), 0.4, AppTheme::surface());
        // Picks the shade of a text colour that stays readable on the given opaque fill.
        const auto on = [](const QColor& text, const QColor& fill) { return hex(StyleKit::legibleOn(text, fill)); };
        row->setStyleSheet(QStringLiteral("QWidget#taxRow { background: %1; border-bottom: 1px solid %2; }")
                               .arg(hex(rowFill), hex(AppTheme::border())));
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(12, 10, 12, 10);
        l->setSpacing(8);
        // The number counts shown rows from 1, not positions in the list.
        auto* number = new QLabel(QString::number(i + 1));
        number->setObjectName(QStringLiteral("cellNumber"));
        number->setFixedWidth(50);
        number->setAlignment(TaxTable::columnAlignment(TaxTable::Column::Number, direction));
        // Thin digits read fainter than their colour: the secondary text tone, not the muted one.
        number->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(on(AppTheme::textSecondary(), rowFill)));
        l->addWidget(number);
        auto* countryBox = new QWidget;
        countryBox->setFixedWidth(120);
        auto* cbl = new QHBoxLayout(countryBox);
        cbl->setContentsMargins(0, 0, 0, 0);
        auto* chip = new QLabel(rate.country);
        chip->setObjectName(QStringLiteral("cellCountry"));
        chip->setTextFormat(Qt::PlainText);
        chip->setFont(chromeFont(12, QFont::Bold, true));
        const QColor chipFill = StyleKit::over(accent, 0.10, rowFill);
        chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 3px 8px; }")
                                .arg(on(accent, chipFill), hex(chipFill)));
        cbl->addWidget(chip);
        cbl->addStretch(1);
        l->addWidget(countryBox);
        auto* name = new QLabel(rate.name);
        name->setObjectName(QStringLiteral("cellName"));
        name->setTextFormat(Qt::PlainText);
        name->setFont(chromeFont(13, QFont::Medium));
        name->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(on(primaryText, rowFill)));
        name->setAlignment(TaxTable::columnAlignment(TaxTable::Column::Name, direction));
        l->addWidget(name, 1);
        auto* rateLabel = new QLabel(TaxTable::rateText(rate.rate));
        rateLabel->setObjectName(QStringLiteral("cellRate"));
        rateLabel->setFixedWidth(120);
        rateLabel->setAlignment(TaxTable::columnAlignment(TaxTable::Column::Rate, direction));
        rateLabel->setFont(chromeFont(14, QFont::Bold, true));
        // A rate not above zero is drawn muted and flagged as such.
        rateLabel->setProperty("muted", !(rate.rate > 0));
        rateLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(on(rate.rate > 0 ? primaryText : muted, rowFill)));
        l->addWidget(rateLabel);
        auto* statusBox = new QWidget;
        statusBox->setFixedWidth(90);
        auto* sbl = new QHBoxLayout(statusBox);
        sbl->setContentsMargins(0, 0, 0, 0);
        auto* pill = new QLabel(rate.isActive ? tr("Active") : tr("Disabled"));
        pill->setObjectName(QStringLiteral("cellStatus"));
        pill->setFont(chromeFont(11, QFont::Bold));
        const QColor tone = rate.isActive ? green : muted;
        // Active pills are tinted 12% and disabled ones 10% over the row's fill.
        const QColor pillFill = StyleKit::over(tone, rate.isActive ? 0.12 : 0.10, rowFill);
        pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 2px 10px; }")
                                .arg(on(tone, pillFill), hex(pillFill)));
        sbl->addWidget(pill, 0, Qt::AlignCenter);
        l->addWidget(statusBox);
        auto* actions = new QWidget;
        actions->setFixedWidth(110);
        auto* al = new QHBoxLayout(actions);
        al->setContentsMargins(0, 0, 0, 0);
        al->setSpacing(6);
        al->addStretch(1);
        // Builds a 30-pixel glyph button tinted with the colour at 10%, 20% on hover, and adds it
        // to the actions cell.
        auto action = [&](const char* objectName, const QColor& colour, const QString& glyph, const QString& tip) {
            auto* b = new QToolButton;
            b->setObjectName(QLatin1String(objectName));
            b->setText(glyph);
            b->setToolTip(tip);
            b->setFixedSize(30, 30);
            b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; border: none; border-radius: 6px; }"
                                            "QToolButton:hover { background: %3; }")
                                 .arg(hex(colour), cssRgba(colour, 0.10), cssRgba(colour, 0.2)));
            al->addWidget(b);
            return b;
        };
        QToolButton* edit = action("editRateButton", accent, QStringLiteral("\u270E"), tr("Edit"));
        QToolButton* del = action("deleteRateButton", danger, QStringLiteral("\u2716"), tr("Delete"));
        al->addStretch(1);
        // Buttons capture the position as of this render; every change to m_rates renders again,
        // so the positions are refreshed with it.
        connect(edit, &QToolButton::clicked, this, [this, position] { _showEditDialog(position); });
        connect(del, &QToolButton::clicked, this, [this, position] { _deleteRate(position); });
        l->addWidget(actions);
        m_rowsLayout->addWidget(row);
    }
}

void TaxRatesScreen::applyColours()
{
    const QColor accent = AppTheme::accent();
    m_headerBar->setStyleSheet(QStringLiteral("QWidget#taxHeaderBar { background: %1; border-bottom: 1px solid %2; }")
                                   .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    // The glyph is drawn at the screen's pixel ratio so it stays sharp on high-density displays.
    m_icon->setPixmap(Glyphs::pixmap(QStringLiteral("calculate"), Qt::white, 22, devicePixelRatioF()));
    m_icon->setStyleSheet(QStringLiteral("QLabel { border-radius: 10px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                         "stop:0 %1, stop:1 %2); }")
                              .arg(hex(accent), hex(accent.darker(130))));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(primaryTextColor())));
    m_subtitle->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(hex(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()))));
    alignLeading(m_title);
    alignLeading(m_subtitle);
    m_reload->setIcon(Glyphs::icon(QStringLiteral("download"), AppTheme::textMuted(), 20));
    // The save button's fill is the success colour in a shade on which white text reads.
    m_saveAll->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }")
                                 .arg(hex(StyleKit::legibleOn(MessageColors::success(), Qt::white))));
    m_addRate->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(accent)));
    m_filterBar->setStyleSheet(QStringLiteral("QWidget#taxFilterBar { background: %1; }").arg(hex(AppTheme::background())));
    // The count chip is the accent at 12% over the filter bar's background, with the accent shade
    // that reads on it.
    const QColor countFill = StyleKit::over(accent, 0.12, AppTheme::background());
    m_count->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px; padding: 4px 12px; "
                                          "font-weight: 600; }")
                               .arg(hex(StyleKit::legibleOn(accent, countFill)), hex(countFill)));
    m_spinner->setColor(accent);
    m_loadingText->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textMuted())));
    m_emptyIcon->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textMuted(), 0.4)));
    m_emptyText->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textMuted())));
    m_addFirst->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(accent)));
    m_tableCard->setStyleSheet(QStringLiteral("QFrame#taxTableCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                   .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    m_tableHead->setStyleSheet(QStringLiteral("QWidget#taxTableHead { background: %1; border-bottom: 1px solid %2; } "
                                              "QLabel { color: %3; }")
                                   .arg(hex(AppTheme::background()), hex(AppTheme::border()),
                                        hex(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()))));
    // Found by object name since no member holds the scroll area; the transparent background lets
    // the filter bar's background show around the card.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("taxTableScroll")))
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#taxTableHolder { background: transparent; }"));
}

void TaxRatesScreen::alignHeads()
{
    for (QLabel* head : std::as_const(m_headLabels))
        head->setAlignment(TaxTable::columnAlignment(TaxTable::Column(head->property("taxColumn").toInt()), layoutDirection()));
}

void TaxRatesScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A language switch turned the layout round: headers and cells take the new side together.
    if (event->type() == QEvent::LayoutDirectionChange && !m_headLabels.isEmpty()) {
        alignHeads();
        renderTable();
    }
}

// The screen lives on across a language switch: its texts are read again in the new language.
void TaxRatesScreen::retranslate()
{
    // Every fixed text is set again from its English source; the header captions come from their
    // stored property.
    m_title->setText(tr("Tax Configuration"));
    m_subtitle->setText(tr("Manage VAT / GST / Sales Tax rates by country"));
    m_reload->setToolTip(tr("Reload from server"));
    m_saveAll->setText(tr("Save All"));
    m_addRate->setText(tr("Add Rate"));
    m_search->setPlaceholderText(tr("Search name or country…"));
    m_loadingText->setText(tr("Loading tax rates…"));
    m_emptyText->setText(tr("No tax rates found"));
    m_addFirst->setText(tr("Add First Rate"));
    for (QLabel* head : std::as_const(m_headLabels)) {
        head->setText(tr(head->property("caption").toByteArray().constData()));
        head->setFont(chromeFont(12, QFont::Bold, true, 0.8)); // spaced letters in English only
    }
}

void TaxRatesScreen::refreshView()
{
    // Texts first, then alignment and colours, then render(), which rebuilds the combo items and
    // rows in the new language and theme.
    retranslate();
    alignHeads();
    applyColours();
    render();
}
