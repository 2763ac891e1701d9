/*
 * Builds a manual-journal entry dialog and a screen that lists posted journals. The dialog keeps
 * its draft lines in m_lines and rebuilds the row widgets from them. Each row's handlers find
 * their line again through a stable key, because positions shift when a line is removed. Every
 * edit updates m_lines and then calls renderBalance, which recomputes the totals through
 * JournalBalance::of and re-enables the post button. Posting checks that every line has an
 * account, builds the request body and sends it through VouchersService::create; a success calls
 * the shared refresh callback. The list screen shows journal vouchers in aligned columns and opens
 * the dialog.
 */
#include "utils/async.h"
#include "screens/banking/manual_journals_screen.h"

#include "vouchers/voucher_amounts.h"

#include <algorithm>

#include "models/registry.h"
#include "services/api_client.h"
#include "services/vouchers_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/widget_lifetime.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The green marks a balanced journal and the list's status badge. The red marks an imbalance, the
// error label and the row delete button; each is passed through StyleKit::legibleOn against the
// surface where it is read.
constexpr QRgb kBalancedGreen = 0xFF0F9D58;
constexpr QRgb kImbalanceRed = 0xFFD93025;

using JsonUtil::isSuccess;

using NumberUtil::amountText;

// The entry dialog's own refusals, read again in the language of a switch.
constexpr const char* kSelectLedgerMessage = QT_TRANSLATE_NOOP("JournalEntryDialog", "Select a ledger for all entry rows.");
// refreshView hands both messages to FormKit::reworded, and _chooseAccount compares m_error with
// tr(kSelectLedgerMessage), so these constants are the single source of those texts.
constexpr const char* kJournalSaveFailedMessage = QT_TRANSLATE_NOOP("JournalEntryDialog", "Saving voucher failed.");

} // namespace

// ---------------------------------------------------------------------------------------------
// Balance

JournalBalance JournalBalance::of(const std::vector<JournalDraftLine>& lines)
{
    JournalBalance b;
    for (const JournalDraftLine& l : lines) {
        // A line with either amount beyond what cents can hold adds nothing to either total, not
        // even its other amount, and only sets tooLarge.
        if (!VoucherAmounts::fitsInCents(l.debit) || !VoucherAmounts::fitsInCents(l.credit)) {
            b.tooLarge = true;
            continue;
        }
        // The totals are summed as Money from each amount, not as doubles.
        b.debit += Money::fromAmount(l.debit);
        b.credit += Money::fromAmount(l.credit);
        if (l.debit < 0.0 || l.credit < 0.0)
            b.hasNegative = true;
    }
    // Every line can fit while the sums do not: two debits each just under kMaxCents add up to
    // more than it, and this sets tooLarge.
    if (b.debit.cents() > VoucherAmounts::kMaxCents || b.credit.cents() > VoucherAmounts::kMaxCents)
        b.tooLarge = true;
    return b;
}

// tooLarge is checked first, so an oversized journal reports "too large" even when its debit and
// credit happen to match. Otherwise the difference is shown with two decimals, passed through
// AppLocale::leftToRight.
QString JournalBalance::statusText() const
{
    if (tooLarge)
        return QCoreApplication::translate("JournalBalance", "Amount is too large.");
    if (isEven())
        return QCoreApplication::translate("JournalBalance", "Double Entry Balanced");
    return QCoreApplication::translate("JournalBalance", "Imbalance: %1").arg(AppLocale::leftToRight(difference().fixed2()));
}

// ---------------------------------------------------------------------------------------------
// Entry dialog

JournalEntryDialog::JournalEntryDialog(const Json& user, const SharedRecords<Ledger>& ledgers, const SharedBranchList& branches,
                                       const QString& activeBranchId, const QString& baseCurrency,
                                       const SharedExchangeRates& exchangeRates, Callback onRefresh, QWidget* parent)
    : QDialog(parent),
      m_user(user),
      m_ledgers(ledgers ? ledgers : makeSharedRecords<Ledger>()),
      m_branches(branches ? branches : std::make_shared<BranchList>()),
      m_exchangeRates(exchangeRates ? exchangeRates : std::make_shared<ExchangeRates>()),
      m_onRefresh(std::move(onRefresh)),
      m_currency(baseCurrency)
{
    // The initializer list turns null shared lists into empty ones, so build and renderLines can
    // walk m_ledgers, m_branches and m_exchangeRates without null checks.
    setObjectName(QStringLiteral("journalEntryDialog"));
    setModal(true);
    setFixedWidth(800);
    // Posting branch: the active one, else the first branch, else "all".
    if (activeBranchId != QLatin1String("all"))
        m_branchId = activeBranchId;
    else if (!m_branches->empty())
        m_branchId = m_branches->front().id;
    else
        m_branchId = QStringLiteral("all");
    // The dialog opens with two empty lines, the minimum that _removeLine keeps. Keys come from
    // m_nextKey and are never reused, so a handler bound to a key cannot reach another line.
    for (int i = 0; i < 2; ++i)
        m_lines.push_back(JournalDraftLine{m_nextKey++, std::nullopt, 0.0, 0.0});
    // build must run first: it creates m_number, the lines layout and m_post, which the following
    // calls use.
    build();
    // Proposes a journal number from the current clock; the field stays editable.
    m_number->setText(VoucherNumberRule::journal().propose(VoucherClock::now()));
    renderLines();
    renderBalance();
    renderError();
}

void JournalEntryDialog::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 18);
    root->setSpacing(14);
    // Texts are given as lambdas so that m_texts.retranslate can run them again after a language
    // switch.
    m_texts.bind(this, [this] { setWindowTitle(tr("Post General Journal Ledger")); });
    auto* title = m_texts.label(new QLabel, [] { return tr("Post General Journal Ledger"); });
    title->setObjectName(QStringLiteral("journalDialogTitle"));
    title->setFont(chromeFont(18, QFont::Bold, true));
    root->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("journalScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#journalFields { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("journalFields"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 6, 0);
    col->setSpacing(14);

    // 1. Error.
    m_errorLabel = new QLabel;
    m_errorLabel->setObjectName(QStringLiteral("journalError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setTextFormat(Qt::PlainText);
    // Error text is red, adjusted for legibility on the theme surface.
    m_errorLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 600; }").arg(cssRgba(StyleKit::legibleOn(QColor::fromRgba(kImbalanceRed), AppTheme::surface()))));
    col->addWidget(m_errorLabel);

    // 2. Number and reference.
    m_number = new QLineEdit;
    m_number->setObjectName(QStringLiteral("journalNumberField"));
    m_reference = new QLineEdit;
    m_reference->setObjectName(QStringLiteral("referenceField"));
    auto* row2 = new QHBoxLayout;
    row2->setSpacing(12);
    row2->addWidget(FormKit::labelled(m_texts, [] { return tr("Journal Number *"); }, m_number), 1);
    row2->addWidget(FormKit::labelled(m_texts, [] { return tr("Reference Number"); }, m_reference), 1);
    col->addLayout(row2);

    // 3. Currency (the rate map's codes in its order) and branch.
    m_currencyCombo = new QComboBox;
    m_currencyCombo->setObjectName(QStringLiteral("currencyCombo"));
    for (const ExchangeRates::Entry& rate : m_exchangeRates->entries())
        m_currencyCombo->addItem(rate.first);
    // findText returns -1 when the base currency is not among the rate map's codes, which leaves
    // the combo empty. m_exchangeRate is set only in _chooseCurrency.
    m_currencyCombo->setCurrentIndex(m_currencyCombo->findText(m_currency));
    // activated fires only on a user's choice, not on setCurrentIndex, so the handler's own resync
    // cannot call it again.
    connect(m_currencyCombo, &QComboBox::activated, this, [this](int i) { _chooseCurrency(m_currencyCombo->itemText(i)); });
    m_branchCombo = new QComboBox;
    m_branchCombo->setObjectName(QStringLiteral("branchCombo"));
    for (const Branch& b : *m_branches)
        m_branchCombo->addItem(b.name, b.id);
    // When the branch id is "all" no item has that data, so findData gives -1 and the combo shows
    // no branch.
    m_branchCombo->setCurrentIndex(m_branchCombo->findData(m_branchId));
    connect(m_branchCombo, &QComboBox::activated, this, [this](int i) { _chooseBranch(m_branchCombo->itemData(i).toString()); });
    auto* row3 = new QHBoxLayout;
    row3->setSpacing(12);
    row3->addWidget(FormKit::labelled(m_texts, [] { return tr("Journal Currency"); }, m_currencyCombo), 1);
    row3->addWidget(FormKit::labelled(m_texts, [] { return tr("Posting Branch"); }, m_branchCombo), 1);
    col->addLayout(row3);

    // 4. Lines.
    auto* caption = m_texts.label(new QLabel, [] { return tr("Double-Entry Ledger Lines"); });
    caption->setObjectName(QStringLiteral("linesCaption"));
    caption->setProperty("textStyle", "titleMedium");
    col->addWidget(caption);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("journalLines"));
    m_linesLayout = new QVBoxLayout(lines);
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    m_linesLayout->setSpacing(10);
    col->addWidget(lines);

    // 5. Add line and the balance.
    auto* row5 = new QHBoxLayout;
    m_addLine = new QPushButton;
    m_texts.button(m_addLine, [] { return tr("+  ADD LINE ROW"); });
    m_addLine->setObjectName(QStringLiteral("addLineButton"));
    m_addLine->setProperty("variant", "outlined");
    // The buttons are not auto-default, so pressing Enter in a field neither adds a line nor
    // posts.
    m_addLine->setAutoDefault(false);
    connect(m_addLine, &QPushButton::clicked, this, &JournalEntryDialog::_addLine);
    row5->addWidget(m_addLine, 0, Qt::AlignTop);
    row5->addStretch(1);
    auto* balanceBox = new QVBoxLayout;
    balanceBox->setSpacing(2);
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("journalTotals"));
    m_totals->setFont(chromeFont(14, QFont::Bold));
    m_totals->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("journalBalanceStatus"));
    m_status->setFont(chromeFont(12, QFont::DemiBold));
    m_status->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    balanceBox->addWidget(m_totals);
    balanceBox->addWidget(m_status);
    row5->addLayout(balanceBox);
    col->addLayout(row5);

    // 6. Notes.
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setTabChangesFocus(true);
    // Two lines inside the style sheet's padding (12 px), border (1 px) and the text's margins.
    m_notes->ensurePolished();
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 2 + 2 * (12 + 1)
                            + 2 * int(m_notes->document()->documentMargin()) + 2);
    col->addWidget(FormKit::labelled(m_texts, [] { return tr("Journal Notes / Narration"); }, m_notes));
    col->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    // Actions.
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton;
    m_texts.button(m_cancel, [] { return tr("CANCEL"); });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", "text");
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_post = new QPushButton;
    m_texts.button(m_post, [] { return tr("POST JOURNAL"); });
    m_post->setObjectName(QStringLiteral("postJournalButton"));
    m_post->setAutoDefault(false);
    connect(m_post, &QPushButton::clicked, this, &JournalEntryDialog::_postJournal);
    actions->addWidget(m_cancel);
    actions->addWidget(m_post);
    root->addLayout(actions);
    resize(800, 640);
}

QString JournalEntryDialog::journalNumber() const { return m_number->text(); }
QString JournalEntryDialog::notes() const { return m_notes->toPlainText(); }

// Linear search. It returns -1 for a key whose line is gone, and every handler rejects -1 through
// its range check.
int JournalEntryDialog::indexOfKey(quint64 key) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].key == key)
            return int(i);
    return -1;
}

// Searches only the direct children of the lines container that are named journalLine.
QWidget* JournalEntryDialog::rowOf(quint64 key) const
{
    for (QWidget* row : m_linesLayout->parentWidget()->findChildren<QWidget*>(QStringLiteral("journalLine"), Qt::FindDirectChildrenOnly))
        if (row->property("lineKey").toULongLong() == key)
            return row;
    return nullptr;
}

// Rebuilds every row from m_lines. It runs on add and remove, not on each keystroke, since that
// would replace the field being typed in.
void JournalEntryDialog::renderLines()
{
    // Each old row is taken out of the layout and handed to discard before new rows are built.
    while (QLayoutItem* item = m_linesLayout->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    // Amounts are typed as plain non-negative decimals.
    static const QRegularExpression amountPattern(QStringLiteral("\\d*\\.?\\d*"));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const JournalDraftLine& line = m_lines[i];
        const quint64 key = line.key;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("journalLine"));
        // lineIndex is the position at build time. _chooseAccount and _postJournal read it, and it
        // stays right because every add or remove rebuilds all rows.
        row->setProperty("lineIndex", int(i));
        row->setProperty("lineKey", key);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        // Labels count from one: the line at index 0 reads "Ledger Account #1".
        const auto accountLabel = [i] { return tr("Ledger Account #%1").arg(QString::number(i + 1)); };
        auto* account = new QComboBox;
        account->setObjectName(QStringLiteral("lineAccount"));
        m_texts.bind(account, [account, accountLabel] { account->setPlaceholderText(accountLabel()); });
        account->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        account->setMinimumContentsLength(16);
        int current = -1;
        for (const Ledger& ledger : *m_ledgers) {
            const auto id = ledger.numericId();
            // A ledger without a numeric id gets an invalid QVariant. Choosing it sets the line's
            // ledgerId to nullopt, so the line still counts as missing an account.
            account->addItem(accountText(ledger), id ? QVariant(qlonglong(*id)) : QVariant());
            // The first ledger whose id matches is selected. Without a match, current stays -1 and
            // the combo shows its placeholder.
            if (current < 0 && id && id == line.ledgerId)
                current = account->count() - 1;
        }
        account->setCurrentIndex(current);
        // The group of each account follows the language; the choice stays.
        m_texts.bind(account, [this, account] {
            for (int a = 0; a < account->count(); ++a)
                for (const Ledger& ledger : *m_ledgers)
                    if (const auto id = ledger.numericId(); id && account->itemData(a).isValid() && account->itemData(a).toLongLong() == *id) {
                        account->setItemText(a, accountText(ledger));
                        break;
                    }
        });
        // The handler captures the key, not i, and resolves the index when it fires. A line that
        // is gone resolves to -1 and is ignored.
        connect(account, &QComboBox::activated, this, [this, key, account](int index) {
            const QVariant v = account->itemData(index);
            _chooseAccount(indexOfKey(key), v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
        });
        auto* debit = new QLineEdit(amountText(line.debit));
        debit->setObjectName(QStringLiteral("lineDebit"));
        m_texts.placeholder(debit, [] { return tr("Debit"); });
        auto* credit = new QLineEdit(amountText(line.credit));
        credit->setObjectName(QStringLiteral("lineCredit"));
        m_texts.placeholder(credit, [] { return tr("Credit"); });
        for (QLineEdit* e : {debit, credit}) {
            e->setAlignment(Qt::AlignTrailing);
            e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            e->setValidator(new QRegularExpressionValidator(amountPattern, e));
        }
        // textEdited fires only on typing, so the clear() that _editDebit and _editCredit apply to
        // the opposite field does not trigger another edit.
        connect(debit, &QLineEdit::textEdited, this, [this, key](const QString& t) { _editDebit(indexOfKey(key), t); });
        connect(credit, &QLineEdit::textEdited, this, [this, key](const QString& t) { _editCredit(indexOfKey(key), t); });
        auto* del = new QToolButton;
        del->setObjectName(QStringLiteral("lineDelete"));
        del->setText(QStringLiteral("\u2715"));
        m_texts.toolTip(del, [] { return tr("Remove line"); });
        del->setAutoRaise(true);
        del->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(cssRgba(QColor::fromRgba(kImbalanceRed))));
        // Removal goes through the key as well, so the current position of this row's line is
        // erased.
        connect(del, &QToolButton::clicked, this, [this, key] { _removeLine(indexOfKey(key)); });
        l->addWidget(FormKit::labelled(m_texts, accountLabel, account), 3);
        l->addWidget(FormKit::labelled(m_texts, [] { return tr("Debit"); }, debit), 1);
        l->addWidget(FormKit::labelled(m_texts, [] { return tr("Credit"); }, credit), 1);
        l->addWidget(del, 0, Qt::AlignBottom);
        m_linesLayout->addWidget(row);
    }
}

// "%1 (%2)" lets a translation reorder the name and the group. The name is passed through
// AppLocale::isolated, and the group text comes from the "type" registry.
QString JournalEntryDialog::accountText(const Ledger& ledger)
{
    // The account's name as entered, its group in the language of the screen.
    return tr("%1 (%2)").arg(AppLocale::isolated(ledger.name),
                             Registries::valueText(QStringLiteral("type"), ledger.groupType));
}

void JournalEntryDialog::refreshView()
{
    // A language switch reads the interface texts again in place; the lines, amounts, number,
    // reference and notes typed so far stay as they are.
    m_texts.retranslate();
    // Only a refusal raised by this dialog is given to FormKit::reworded with its source texts;
    // the shown error is then rendered again.
    m_error = FormKit::reworded(m_error, "JournalEntryDialog", {kSelectLedgerMessage, kJournalSaveFailedMessage});
    renderError();
    renderBalance();
}

// Recomputed from m_lines on every call, so the totals never drift from the model.
void JournalEntryDialog::renderBalance()
{
    const JournalBalance b = balance();
    m_totals->setText(tr("Dr: %1 | Cr: %2")
                          .arg(AppLocale::leftToRight(b.debit.fixed2()),
                               AppLocale::leftToRight(b.credit.fixed2())));
    m_status->setText(b.statusText());
    // Green only when the debits equal the credits and neither total is too large; red otherwise.
    m_status->setStyleSheet(QStringLiteral("QLabel { color: %1; }")
                                .arg(cssRgba(StyleKit::legibleOn(QColor::fromRgba(b.isEven() && !b.tooLarge ? kBalancedGreen : kImbalanceRed),
                                                                 AppTheme::surface()))));
    m_totals->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
    // The post button follows canPost after every recalculation.
    m_post->setEnabled(canPost());
}

void JournalEntryDialog::renderError()
{
    m_errorLabel->setText(m_error);
    m_errorLabel->setVisible(!m_error.isEmpty());
}

// Cancel is disabled while a request is in flight; the post button is re-evaluated through canPost
// with the new m_busy.
void JournalEntryDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_cancel->setEnabled(!busy);
    m_post->setEnabled(canPost());
}

void JournalEntryDialog::_addLine()
{
    // A new line is empty, so the totals do not change, but the rows must be rebuilt to show it.
    m_lines.push_back(JournalDraftLine{m_nextKey++, std::nullopt, 0.0, 0.0});
    renderLines();
    renderBalance();
}

void JournalEntryDialog::_removeLine(int index)
{
    // A journal never drops below two lines. Out-of-range indices, including -1 from indexOfKey,
    // are ignored.
    if (m_lines.size() <= 2 || index < 0 || index >= int(m_lines.size()))
        return;
    m_lines.erase(m_lines.begin() + index);
    renderLines();
    renderBalance();
}

void JournalEntryDialog::_chooseAccount(int index, std::optional<qint64> ledgerId)
{
    if (index < 0 || index >= int(m_lines.size()))
        return;
    m_lines[size_t(index)].ledgerId = ledgerId;
    // Only the chosen row loses its error mark, and only when an account was actually chosen.
    for (QWidget* row : findChildren<QWidget*>(QStringLiteral("journalLine")))
        if (row->property("lineIndex").toInt() == index && ledgerId)
            FormKit::markError(row->findChild<QComboBox*>(QStringLiteral("lineAccount")), false);
    // The refusal for lines without an account goes once every line has one.
    if (m_error == tr(kSelectLedgerMessage)
        && std::all_of(m_lines.begin(), m_lines.end(), [](const JournalDraftLine& l) { return bool(l.ledgerId); })) {
        m_error.clear();
        renderError();
    }
}

void JournalEntryDialog::_editDebit(int index, const QString& text)
{
    if (index < 0 || index >= int(m_lines.size()))
        return;
    JournalDraftLine& line = m_lines[size_t(index)];
    // Text that cannot be parsed, such as "." or "", counts as 0.0.
    line.debit = NumberUtil::parseOr(text, 0.0);
    // A positive debit zeroes and clears the credit, so each line is one-sided. With credit 50,
    // typing debit 20 gives debit 20 and credit 0, and Dr rises by 20 while Cr falls by 50. Typing
    // 0 leaves the credit alone.
    if (line.debit > 0.0) {
        line.credit = 0.0;
        if (QWidget* row = rowOf(line.key))
            if (auto* credit = row->findChild<QLineEdit*>(QStringLiteral("lineCredit")))
                credit->clear();
    }
    renderBalance();
}

void JournalEntryDialog::_editCredit(int index, const QString& text)
{
    if (index < 0 || index >= int(m_lines.size()))
        return;
    JournalDraftLine& line = m_lines[size_t(index)];
    // Mirror of _editDebit: a positive credit zeroes and clears the debit.
    line.credit = NumberUtil::parseOr(text, 0.0);
    if (line.credit > 0.0) {
        line.debit = 0.0;
        if (QWidget* row = rowOf(line.key))
            if (auto* debit = row->findChild<QLineEdit*>(QStringLiteral("lineDebit")))
                debit->clear();
    }
    renderBalance();
}

void JournalEntryDialog::_chooseCurrency(const QString& code)
{
    m_currency = code;
    // The rate is looked up once per choice and sent with the request. The balance is not
    // recalculated, since amounts stay in the journal currency.
    m_exchangeRate = m_exchangeRates->rateOf(code);
    m_currencyCombo->setCurrentIndex(m_currencyCombo->findText(code));
}

void JournalEntryDialog::_chooseBranch(const QString& id)
{
    m_branchId = id;
    m_branchCombo->setCurrentIndex(m_branchCombo->findData(id));
}

// The date is passed in rather than read here, so the caller decides which clock and time zone
// apply.
Json JournalEntryDialog::buildRequest(const QDate& today) const
{
    VoucherCreateRequest r;
    // dataid is copied only when the user JSON is an object that has it; otherwise a null Json is
    // sent.
    r.dataid = m_user.is_object() && m_user.contains("dataid") ? m_user["dataid"] : Json();
    r.voucherNo = m_number->text().trimmed();
    r.voucherDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    r.voucherTypeId = VoucherType::Journal;
    r.narration = m_notes->toPlainText().trimmed();
    // The total is the debit sum. _postJournal runs only when canPost allows it.
    r.totalAmount = balance().debit;
    r.currencyCode = m_currency;
    r.exchangeRate = m_exchangeRate;
    r.branchId = m_branchId;
    for (const JournalDraftLine& l : m_lines)
        r.details.push_back(JournalLine{l.ledgerId.value_or(0), Money::fromAmount(l.debit), Money::fromAmount(l.credit), std::nullopt});
    Json body = r.toJson();
    // The reference goes where the server keeps it for the list (as the receipts' reference does).
    const QString reference = m_reference->text().trimmed();
    if (!reference.isEmpty())
        body["ref_no"] = reference.toStdString();
    return body;
}

void JournalEntryDialog::_postJournal()
{
    if (!canPost())
        return;
    // 1. Every line needs an account: the lines without one are marked, the first brought into view.
    QWidget* first = nullptr;
    int firstIndex = int(m_lines.size());
    // Every row is marked or unmarked. The lowest index is tracked so the topmost missing account
    // is scrolled to, whatever order findChildren returns.
    for (QWidget* row : findChildren<QWidget*>(QStringLiteral("journalLine"))) {
        const int index = row->property("lineIndex").toInt();
        if (index < 0 || index >= int(m_lines.size()))
            continue;
        auto* account = row->findChild<QComboBox*>(QStringLiteral("lineAccount"));
        const bool missing = !m_lines[size_t(index)].ledgerId;
        FormKit::markError(account, missing);
        if (missing && account && index < firstIndex) {
            first = account;
            firstIndex = index;
        }
    }
    // The decision uses the model, not the row scan, so a row without a combo still counts.
    if (std::any_of(m_lines.begin(), m_lines.end(), [](const JournalDraftLine& l) { return !l.ledgerId; })) {
        m_error = tr(kSelectLedgerMessage);
        renderError();
        FormKit::bringIntoView(findChild<QScrollArea*>(QStringLiteral("journalScroll")), first);
        return;
    }
    // 2.
    m_error.clear();
    renderError();
    setBusy(true);
    // The voucher date is taken from the local calendar day.
    const Json body = buildRequest(VoucherClock::now().toLocalTime().date());
    // The continuation belongs to the application: a success reloads the shell's lists even when
    // the dialog is gone by then.
    QPointer<JournalEntryDialog> self(this);
    const Callback onRefresh = m_onRefresh;
    afterAll(VouchersService::create(body), [self, onRefresh](const Json& reply) {
        if (self)
            self->setBusy(false);
        // A success refreshes the lists even if the dialog is gone, and accepts only while the
        // dialog is still shown.
        if (isSuccess(reply)) {
            if (onRefresh)
                onRefresh();
            if (self && self->isVisible())
                self->accept();
            return;
        }
        // A failure is reported only while the dialog exists, using the server's message or the
        // local fallback.
        if (!self)
            return;
        self->m_error = ApiClient::replyError(reply, tr(kJournalSaveFailedMessage));
        self->renderError();
    });
}

// ---------------------------------------------------------------------------------------------
// The list

ManualJournalsScreen::ManualJournalsScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                                           Callback onRefresh, QWidget* parent)
    : QWidget(parent)
{
    // build creates the widgets that setArguments' renderList and applyColours then fill and
    // style.
    setObjectName(QStringLiteral("manualJournalsScreen"));
    build();
    setArguments(user, workspace, activeBranchId, std::move(onRefresh));
    applyColours();
}

// Can be called again with new data. Null workspace lists become empty, and the list is rebuilt at
// the end.
void ManualJournalsScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                                        Callback onRefresh)
{
    m_user = user;
    m_vouchers = workspace.vouchers ? workspace.vouchers : makeSharedRecords<Voucher>();
    m_ledgers = workspace.ledgers ? workspace.ledgers : makeSharedRecords<Ledger>();
    m_branches = workspace.branches ? workspace.branches : std::make_shared<BranchList>();
    m_activeBranchId = activeBranchId;
    m_baseCurrency = workspace.baseCurrency;
    m_exchangeRates = workspace.exchangeRates ? workspace.exchangeRates : std::make_shared<ExchangeRates>();
    m_onRefresh = std::move(onRefresh);
    renderList();
}

// Returns pointers into the given records, valid only while that list is not changed or replaced.
std::vector<const Voucher*> ManualJournalsScreen::journalsOf(const RecordList<Voucher>& vouchers)
{
    std::vector<const Voucher*> out;
    for (const Voucher& v : vouchers)
        if (v.has(Voucher::Journal))
            out.push_back(&v);
    return out;
}

void ManualJournalsScreen::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 24);
    root->setSpacing(16);

    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(tr("Manual Journals"));
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(chromeFont(24, QFont::Bold, true));
    m_subtitle = new QLabel(tr("Review manual audit adjustments and ledger entries."));
    m_subtitle->setObjectName(QStringLiteral("screenSubtitle"));
    m_subtitle->setFont(chromeFont(13));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    head->addLayout(texts, 1);
    m_newJournal = new QPushButton(tr("NEW JOURNAL"));
    m_newJournal->setObjectName(QStringLiteral("newJournalButton"));
    connect(m_newJournal, &QPushButton::clicked, this, [this] { _showCreateJournalDialog(); });
    head->addWidget(m_newJournal, 0, Qt::AlignVCenter);
    root->addLayout(head);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("journalsCard"));
    m_card = card;
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    m_stack = new QStackedWidget;
    cl->addWidget(m_stack);
    m_empty = new QLabel(tr("No manual journals recorded."));
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_empty);

    auto* table = new QWidget;
    auto* tl = new QVBoxLayout(table);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("journalsHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    auto* hl = new QHBoxLayout(m_header);
    hl->setContentsMargins(16, 10, 16, 10);
    hl->setSpacing(12);
    // The English captions are marked for translation but kept as source text, so refreshView can
    // translate them again.
    const char* heads[] = {QT_TR_NOOP("DATE"),   QT_TR_NOOP("JOURNAL #"), QT_TR_NOOP("REFERENCE NUMBER"),
                           QT_TR_NOOP("STATUS"), QT_TR_NOOP("NOTES"),     QT_TR_NOOP("AMOUNT")};
    // Six columns; only the amount column (index 5) aligns to the trailing edge.
    for (int i = 0; i < 6; ++i) {
        auto* h = new QLabel(tr(heads[i]));
        // The untranslated caption is stored here for refreshView to translate again.
        h->setProperty("caption", QByteArray(heads[i])); // read again in the language of a switch
        h->setObjectName(QStringLiteral("journalsHeaderLabel"));
        h->setProperty("column", i);
        h->setFont(chromeFont(11, QFont::Bold));
        if (i == 5)
            h->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        placeColumnCell(hl, h, i);
    }
    tl->addWidget(m_header);
    auto* scroll = new QScrollArea;
    m_journalsScroll = scroll;
    // The rows lose the scroll bar's width when it shows; the header gives up the same.
    scroll->viewport()->installEventFilter(this);
    scroll->setObjectName(QStringLiteral("journalsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("journalsRows"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    tl->addWidget(scroll, 1);
    m_stack->addWidget(table);
    root->addWidget(card, 1);
}

// Every cell of a column takes the column's share of the row whatever its text, so the header and
// each row, laid out over the same width with the same margins and spacing, line up: the first
// four columns one share each, the notes three, the amount a fixed 120.
void ManualJournalsScreen::placeColumnCell(QHBoxLayout* row, QWidget* cell, int column)
{
    // The amount column takes 120 px and no stretch share.
    if (column == 5) {
        cell->setFixedWidth(120);
        row->addWidget(cell);
        return;
    }
    // An Ignored horizontal policy makes the width depend only on the stretch factor. With 700 px
    // to share, the seven shares give 100 px to each of the first four columns and 300 px to the
    // notes, within the minimums that renderList sets.
    cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
    row->addWidget(cell, column == 4 ? 3 : 1);
}

bool ManualJournalsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (m_journalsScroll && watched == m_journalsScroll->viewport() && event->type() == QEvent::Resize) {
        // The scroll area's width minus its viewport's is the bar's width: 800 − 788 gives 12, so
        // the header's right margin becomes 28.
        const int bar = qMax(0, m_journalsScroll->width() - m_journalsScroll->viewport()->width());
        if (auto* l = m_header->layout()) {
            const QMargins m = l->contentsMargins();
            // The margin is set only when it changes, so the filter does not trigger needless
            // relayouts.
            if (m.right() != 16 + bar)
                l->setContentsMargins(m.left(), m.top(), 16 + bar, m.bottom());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ManualJournalsScreen::renderList()
{
    // Everything but the closing stretch.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        discard(item->widget());
        delete item;
    }
    const std::vector<const Voucher*> journals = listedJournals();
    // Page 0 is the empty text and page 1 the table.
    m_stack->setCurrentIndex(journals.empty() ? 0 : 1);
    const QColor green = QColor::fromRgba(kBalancedGreen);
    int position = 0;
    // The cells of each column, header first, to give them one least width below.
    QList<QWidget*> columnCells[5];
    for (QLabel* h : m_header->findChildren<QLabel*>(QStringLiteral("journalsHeaderLabel"))) {
        const int c = h->property("column").toInt();
        if (c >= 0 && c < 5)
            columnCells[c] << h;
    }
    for (const Voucher* journal : journals) {
        const Voucher& v = *journal;
        // Dividers go only between rows, never before the first.
        if (position > 0) {
            auto* divider = new QFrame;
            divider->setProperty("themeRole", "divider");
            divider->setFixedHeight(1);
            // Inserted before the closing stretch, so the rows stay packed at the top.
            m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, divider);
        }
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("journalRow"));
        row->setProperty("rowIndex", position++);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(16, 10, 16, 10);
        l->setSpacing(12);
        int column = 0;
        // The lambda advances the shared column counter, so cells must be made in header order.
        auto cell = [&](const char* name, const QString& text) {
            auto* c = new QLabel(text);
            c->setObjectName(QLatin1String(name));
            c->setTextFormat(Qt::PlainText);
            c->setFont(chromeFont(13));
            c->setToolTip(text);
            columnCells[column] << c;
            placeColumnCell(l, c, column++);
            return c;
        };
        cell("cellDate", v.voucherDate);
        QLabel* number = cell("cellNumber", v.voucherNo);
        // Bold in the text colour, not the accent: the number opens nothing, so it must not
        // look like a link.
        number->setFont(chromeFont(13, QFont::Bold));
        // "N/A" is shown when the voucher carries no reference number.
        cell("cellReference", v.has(Voucher::HasReferenceNo) ? v.referenceNo : tr("N/A"));
        auto* statusBox = new QWidget;
        auto* sl = new QHBoxLayout(statusBox);
        sl->setContentsMargins(0, 0, 0, 0);
        // Every listed journal gets the same PUBLISHED badge.
        auto* badge = new QLabel(tr("PUBLISHED"));
        badge->setObjectName(QStringLiteral("cellStatus"));
        badge->setFont(chromeFont(11, QFont::Bold));
        const QColor badgeFill = StyleKit::over(green, 0.1, AppTheme::surface()); // on the card
        badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 8px; }")
                                 .arg(StyleKit::css(StyleKit::legibleOn(green, badgeFill)), StyleKit::css(badgeFill)));
        sl->addWidget(badge, 0, Qt::AlignLeading | Qt::AlignVCenter);
        sl->addStretch(1);
        columnCells[column] << statusBox;
        placeColumnCell(l, statusBox, column++);
        QLabel* notes = cell("cellNotes", v.narration);
        notes->setWordWrap(true);
        // Wrapped text would follow the note's own script: an English note on an Arabic screen
        // started at the far edge of its column, away from its header.
        notes->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute
                            | Qt::AlignVCenter);
        // The voucher's own currency is used when present, else the base currency.
        const QString& currency = Voucher::orElse(v.has(Voucher::HasCurrencyCode), v.currencyCode, m_baseCurrency);
        auto* amount = new QLabel(v.total.text(currency, Money::Format::Grouped));
        amount->setObjectName(QStringLiteral("cellAmount"));
        amount->setFont(chromeFont(13, QFont::Bold));
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        placeColumnCell(l, amount, column++);
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
    // A column is never narrower than its widest date, number, reference or badge, nor than its
    // header, in the header and every row alike, so the rows still line up and a narrow window
    // wraps the notes before it cuts anything. The notes column keeps only its header's width.
    for (int c = 0; c < 5; ++c) {
        int least = 0;
        for (QWidget* w : columnCells[c])
            if (c != 4 || w->objectName() == QLatin1String("journalsHeaderLabel"))
                least = qMax(least, w->sizeHint().width());
        for (QWidget* w : columnCells[c])
            w->setMinimumWidth(least);
    }
}

void ManualJournalsScreen::applyColours()
{
    // Colours come from AppTheme at each call, so applyColours can run again when the theme or
    // language changes.
    const auto hex = [](const QColor& c) { return StyleKit::css(c); };
    m_card->setStyleSheet(QStringLiteral("QFrame#journalsCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                         "QScrollArea#journalsScroll, QWidget#journalsRows { background: transparent; }")
                              .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    m_header->setStyleSheet(QStringLiteral("QWidget#journalsHeader { background: %1; border-top-left-radius: 12px; "
                                           "border-top-right-radius: 12px; } QLabel { color: %2; }")
                                .arg(hex(AppTheme::background()), hex(AppTheme::textSecondary())));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textPrimary())));
    m_subtitle->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textSecondary())));
    m_empty->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textMuted())));
    // The icon is drawn white at 16 px.
    m_newJournal->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 16));
}

void ManualJournalsScreen::refreshView()
{
    // The screen outlives a language switch: its texts are read again.
    m_title->setText(tr("Manual Journals"));
    m_subtitle->setText(tr("Review manual audit adjustments and ledger entries."));
    m_newJournal->setText(tr("NEW JOURNAL"));
    m_empty->setText(tr("No manual journals recorded."));
    for (QLabel* h : m_header->findChildren<QLabel*>(QStringLiteral("journalsHeaderLabel")))
        h->setText(tr(h->property("caption").toByteArray().constData()));
    applyColours();
    // Rebuilding the list reads the translated "N/A" and "PUBLISHED" again.
    renderList();
}

JournalEntryDialog* ManualJournalsScreen::_showCreateJournalDialog()
{
    auto* dialog = new JournalEntryDialog(m_user, m_ledgers, m_branches, m_activeBranchId, m_baseCurrency, m_exchangeRates,
                                          m_onRefresh, this);
    // The dialog deletes itself on close, which nulls the QPointer in _postJournal. open() shows
    // it window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->open();
    return dialog;
}
