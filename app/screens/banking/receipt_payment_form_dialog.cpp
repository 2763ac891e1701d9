/*
 * Records one receipt or payment voucher, either new or edited from a registry row, in a modal
 * frameless dialog and posts it through VouchersService::create. The constructor builds the
 * widgets, then fills them from the edit row or proposes a fresh number, and preselects a cash or
 * bank ledger before the first render. refreshView reapplies theme colours and rereads every bound
 * text, so a language switch keeps what was typed and chosen. _submitVoucher checks the fields,
 * then the two accounts, then the amount, before it builds the request from the widgets' current
 * state and sends it asynchronously. The continuation closes the dialog and calls onSaved on
 * success, or shows the server's error while the dialog is still visible.
 */
#include "utils/async.h"
#include "locale/app_locale.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "widgets/style_kit.h"
#include "widgets/voucher_form_kit.h"
#include "vouchers/voucher_amounts.h"

#include "models/registry.h"
#include "services/api_client.h"
#include "services/vouchers_service.h"
#include "theme/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_picker_support.h"
#include "widgets/transient_messages.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using JsonUtil::isSuccess;

// The dialog's own refusals, read again in the language of a switch.
constexpr const char* kBothAccountsMessage =
    QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Please select both Party Account and Bank/Cash Account.");
constexpr const char* kSameAccountsMessage =
    QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Party Account and Bank/Cash Account cannot be the same.");
constexpr const char* kAmountAboveZeroMessage =
    QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Please enter a valid amount greater than zero.");
// Also passed to ApiClient::replyError as the default text when a failed reply is reported.
constexpr const char* kVoucherSaveFailedMessage = QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Failed to save voucher entry.");

// A ledger id: an integer, or a text that is one.
std::optional<qint64> ledgerIdOf(const Json& value)
{
    // Only a JSON integer counts as a number here: 42 gives 42, but 42.0 gives nullopt because it
    // is not an integer value.
    if (value.is_number_integer())
        return value.get<qint64>();
    // Registry rows store every value as text, so a string is trimmed and parsed: " 42 " gives 42,
    // while "", "4.2" or "abc" give nullopt.
    if (value.is_string()) {
        bool ok = false;
        const qint64 v = JsonUtil::qstr(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

// The first present key's text, else `fallback`.
QString firstOf(const Json& row, std::initializer_list<const char*> keys, const QString& fallback = QString())
{
    // The order of `keys` is the precedence: a row holding both "voucher_no" and "receipt_no"
    // yields the "voucher_no" text, even if that text is empty.
    for (const char* key : keys)
        if (JsonUtil::has(row, key))
            return JsonUtil::text(row, key);
    return fallback;
}

// The "textStyle" dynamic property lets the application style sheet pick this label out as a field
// caption.
QLabel* fieldLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("textStyle", "inputLabel");
    StyleKit::alignLeading(l); // over its field's reading edge in either direction
    return l;
}

// Caption, field and an optional message underneath, with no margins, so that side-by-side columns
// line up at the same top edge.
QWidget* labelled(QLabel* label, QWidget* field, QWidget* below = nullptr)
{
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(label);
    l->addWidget(field);
    if (below)
        l->addWidget(below);
    return box;
}

// An empty `text` hides the message and clears the "error" property. The unpolish and polish calls
// make Qt apply property-based style sheet selectors again; without them the red frame would not
// follow the property.
void markError(QWidget* field, QLabel* message, const QString& text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
    field->setProperty("error", !text.isEmpty());
    field->style()->unpolish(field);
    field->style()->polish(field);
}

// A small calendar: a rounded frame with a header band and two rings.
QIcon calendarIcon(const QColor& color, int size)
{
    // The pixmap is drawn at twice the size with a device pixel ratio of 2, so every coordinate
    // below is in logical units of `size`. For size 16 that gives a 32×32 pixmap and a 1.6-unit
    // pen.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, size / 10.0);
    p.setPen(pen);
    const QRectF body(size * 0.12, size * 0.2, size * 0.76, size * 0.68);
    p.drawRoundedRect(body, size * 0.08, size * 0.08);
    // The filled header band covers the top 0.16 × size of the frame.
    p.fillRect(QRectF(body.left(), body.top(), body.width(), size * 0.16), color);
    // The two rings are short vertical strokes. Each starts above the frame's top edge and ends
    // inside the header band.
    p.drawLine(QPointF(size * 0.32, size * 0.1), QPointF(size * 0.32, size * 0.28));
    p.drawLine(QPointF(size * 0.68, size * 0.1), QPointF(size * 0.68, size * 0.28));
    p.end();
    return QIcon(pm);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rules

const QStringList& ReceiptPaymentFormDialog::paymentMethods()
{
    // Stored in English; the combo shows them translated.
    static const QStringList m{QString::fromLatin1(QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Bank Transfer")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Cash")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Cheque")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Credit Card")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("ReceiptPaymentFormDialog", "Online Payment"))};
    // Built once on first call; the same list feeds the combo items, prefillFrom and
    // _chooseMethod.
    return m;
}

// Sets only the cash or bank side; partyLedgerId stays at its default. An empty ledger list
// returns the default selection unchanged.
VoucherAccountPreselection ReceiptPaymentFormDialog::preselectAccounts(const RecordList<Ledger>& ledgers)
{
    VoucherAccountPreselection out;
    if (ledgers.empty())
        return out;
    // Case-insensitive: "Petty Cash" or a group named "Bank Accounts" both match.
    const auto isCashOrBank = [](const Ledger& l) {
        const QString group = l.groupNameOrType().toLower();
        const QString name = l.name.toLower();
        for (const QString& word : {QStringLiteral("cash"), QStringLiteral("bank")})
            if (group.contains(word) || name.contains(word))
                return true;
        return false;
    };
    bool found = false;
    for (const Ledger& l : ledgers)
        if (isCashOrBank(l)) {
            out.bankLedgerId = l.numericId();
            found = true;
            break;
        }
    // With no cash or bank match, the first ledger is used. Its numericId may itself be empty,
    // which leaves no bank selected.
    if (!found)
        out.bankLedgerId = ledgers.front().numericId();
    return out;
}

VoucherPrefill ReceiptPaymentFormDialog::prefillFrom(const Json& row)
{
    VoucherPrefill p;
    // Receipt and payment rows name their number under different keys, so any of them is accepted.
    p.voucherNo = firstOf(row, {"voucher_no", "receipt_no", "payment_no"});
    // A posted voucher's row carries its plain amount beside the shown, formatted one.
    p.amount = firstOf(row, {"total_amount", "amount"}, QStringLiteral("0.0"));
    // Strips only the exact "AED " prefix and the thousands commas, so "AED 1,250.00" becomes
    // "1250.00". Any other currency prefix stays in the text.
    p.amount.replace(QStringLiteral("AED "), QString());
    p.amount.replace(QStringLiteral(","), QString());
    p.reference = firstOf(row, {"ref_no", "reference_no"});
    p.narration = firstOf(row, {"narration", "notes"});
    const QString method = JsonUtil::text(row, "method");
    // A method outside paymentMethods(), for example an empty text, falls back to "Bank Transfer".
    p.method = paymentMethods().contains(method) ? method : QStringLiteral("Bank Transfer");
    // The party is taken only when the key is present. Even then ledgerIdOf can yield nullopt,
    // which keeps the preselection's party.
    if (JsonUtil::has(row, "party_ledger_id"))
        p.partyLedgerId = ledgerIdOf(row["party_ledger_id"]);
    return p;
}

// Two lines of the same amount, so the voucher always balances. A receipt debits the bank or cash
// account and credits the party; a payment debits the party and credits the bank or cash account.
std::vector<JournalLine> ReceiptPaymentFormDialog::voucherLines(bool isReceipt, qint64 partyLedgerId, qint64 bankLedgerId,
                                                                Money amount)
{
    if (isReceipt)
        return {JournalLine::debitLine(bankLedgerId, amount, QStringLiteral("Money deposited to bank/cash")),
                JournalLine::creditLine(partyLedgerId, amount, QStringLiteral("Receipt received from customer"))};
    return {JournalLine::debitLine(partyLedgerId, amount, QStringLiteral("Payment made to party")),
            JournalLine::creditLine(bankLedgerId, amount, QStringLiteral("Money withdrawn from bank/cash"))};
}

// A window narrower than 600 px gets 95 % of its width (500 gives 475). Any window from 600 px up
// gets a fixed 620.
int ReceiptPaymentFormDialog::widthFor(int windowWidth) { return windowWidth < 600 ? qRound(windowWidth * 0.95) : 620; }

// Every value is written as a JSON string, which is why ids read back from such a row must be
// parsed from text.
Json ReceiptPaymentFormDialog::rowJson(const RegistryRow& row)
{
    Json j = Json::object();
    for (const auto& [key, value] : row.entries())
        j[key.toStdString()] = value.toStdString();
    return j;
}

// ---------------------------------------------------------------------------------------------
// Life

ReceiptPaymentFormDialog::ReceiptPaymentFormDialog(const Json& user, const SharedRecords<Ledger>& ledgers,
                                                   const QString& baseCurrency, const QString& voucherKind,
                                                   std::optional<Json> editRow, Callback onSaved, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_user(user),
      m_ledgers(ledgers ? ledgers : makeSharedRecords<Ledger>()),
      m_baseCurrency(baseCurrency),
      m_voucherKind(voucherKind),
      m_isReceipt(voucherKind == QLatin1String("Receipt")),
      m_editRow(std::move(editRow)),
      m_onSaved(std::move(onSaved))
{
    setObjectName(QStringLiteral("receiptPaymentDialog"));
    // With a translucent background the frameless window shows only the rounded card drawn by
    // refreshView.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The date is set first because, for a new voucher, the proposed number below is derived from
    // it.
    m_voucherDate = VoucherClock::now();
    build();

    // Fields: a new voucher starts empty; an edited one from its registry row. The date and the
    // cash or bank account are never taken from the row; the party is when the row names it.
    if (m_editRow) {
        const VoucherPrefill p = prefillFrom(*m_editRow);
        m_vno->setText(p.voucherNo);
        m_amount->setText(p.amount);
        m_ref->setText(p.reference);
        m_narration->setPlainText(p.narration);
        m_selectedMethod = p.method;
    } else {
        // Receipt and payment have separate numbering rules, each proposing from the voucher date.
        const VoucherNumberRule& rule = m_isReceipt ? VoucherNumberRule::receipt() : VoucherNumberRule::payment();
        m_vno->setText(rule.propose(m_voucherDate));
    }
    // If m_selectedMethod is not among the items, findData gives -1 and the combo shows no
    // selection.
    m_method->setCurrentIndex(m_method->findData(m_selectedMethod));
    // Runs for edits too, so the cash or bank account always comes from the ledger list and never
    // from the row.
    const VoucherAccountPreselection pre = preselectAccounts(*m_ledgers);
    m_bankLedgerId = pre.bankLedgerId;
    m_partyLedgerId = pre.partyLedgerId;
    // Only a party id that parses overrides the preselected one.
    if (m_editRow)
        if (const auto party = prefillFrom(*m_editRow).partyLedgerId)
            m_partyLedgerId = party;
    // Must follow the id assignments above, because partyName() looks the name up from
    // m_partyLedgerId.
    m_party->setSelectedName(partyName());
    renderBankChoices();
    renderDate();
    renderError();
    // Applies theme colours and fills every bound text for the first time.
    refreshView();
}

ReceiptPaymentFormDialog::~ReceiptPaymentFormDialog() = default;

ReceiptPaymentFormDialog* ReceiptPaymentFormDialog::open(QWidget* parent, const Json& user, const SharedRecords<Ledger>& ledgers,
                                                         const QString& baseCurrency, const QString& voucherKind,
                                                         std::optional<Json> editRow, Callback onSaved)
{
    // The dialog is deleted once closed (WA_DeleteOnClose), so a caller holding the returned
    // pointer must not use it after close.
    auto* dialog = new ReceiptPaymentFormDialog(user, ledgers, baseCurrency, voucherKind, std::move(editRow),
                                                std::move(onSaved), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified because this class's own static open() hides QDialog::open. QDialog::open shows
    // the dialog window-modally and returns at once.
    dialog->QDialog::open();
    return dialog;
}

void ReceiptPaymentFormDialog::build()
{
    // A field's caption, read again in the language of a switch.
    const auto caption = [this](FormTexts::Text text) { return m_texts.label(fieldLabel(QString()), std::move(text)); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("voucherCard"));
    outer->addWidget(card);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    // The green plus badge marks a receipt and the red minus badge a payment.
    m_badge = new GlyphBadge(m_isReceipt ? QStringLiteral("add_circle_outline") : QStringLiteral("remove_circle_outline"),
                             QColor::fromRgba(m_isReceipt ? AppThemePalette::kSuccess : AppThemePalette::kDanger), 40, 22, card);
    m_badge->setObjectName(QStringLiteral("kindBadge"));
    header->addWidget(m_badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The title text is computed by titleText(), so it follows both the language and edit mode.
    m_title = m_texts.label(new QLabel(card), [this] { return titleText(); });
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setFont(chromeFont(17, QFont::Bold, true));
    m_subtitle = m_texts.label(new QLabel(card), [this] {
        return m_isReceipt ? tr("Record money collected from customer") : tr("Record payment paid to vendor or expense");
    });
    m_subtitle->setObjectName(QStringLiteral("dialogSubtitle"));
    m_subtitle->setFont(chromeFont(12));
    // Beside the badge, on the reading side whatever the texts' own language.
    StyleKit::alignLeading(m_title);
    StyleKit::alignLeading(m_subtitle);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    m_close = new QToolButton(card);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(20, 20));
    m_texts.toolTip(m_close, [] { return tr("Close"); });
    // Closing counts as a rejection, the same as Cancel.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close, 0, Qt::AlignTop);
    col->addLayout(header);
    m_divider = new QFrame(card);
    m_divider->setProperty("themeRole", "divider");
    m_divider->setFixedHeight(1);
    col->addWidget(m_divider);

    // Error box.
    m_errorBox = new QLabel(card);
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    m_errorBox->setWordWrap(true);
    // Plain text, so a server error message is never interpreted as rich text.
    m_errorBox->setTextFormat(Qt::PlainText);
    m_errorBox->setFont(chromeFont(13, QFont::Bold));
    col->addWidget(m_errorBox);

    // The fields scroll.
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("voucherScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#voucherFields { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("voucherFields"));
    auto* fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 0, 4, 0);
    fields->setSpacing(14);

    // 1. Number and date.
    m_vno = new QLineEdit;
    m_vno->setObjectName(QStringLiteral("voucherNoField"));
    m_vnoError = new QLabel;
    m_vnoError->setObjectName(QStringLiteral("voucherNoError"));
    // Hidden until validateFields assigns a message.
    m_vnoError->hide();
    m_date = new QPushButton;
    m_date->setObjectName(QStringLiteral("dateButton"));
    m_date->setProperty("variant", "outlined");
    m_date->setIconSize(QSize(16, 16));
    connect(m_date, &QPushButton::clicked, this, &ReceiptPaymentFormDialog::_showDatePicker);
    auto* row1 = new QHBoxLayout;
    row1->setSpacing(12);
    row1->addWidget(labelled(caption([] { return tr("Voucher # *"); }), m_vno, m_vnoError), 1, Qt::AlignTop);
    row1->addWidget(labelled(caption([] { return tr("Date *"); }), m_date), 1, Qt::AlignTop);
    fields->addLayout(row1);

    // 2. Party.
    // The picker's party label stays English (the picker translates it); the caption is translated.
    const QString partyLabel = m_isReceipt ? QStringLiteral("Customer / Party") : QStringLiteral("Vendor / Party");
    m_party = new SearchableContactDropdown(QString(), m_ledgers, partyLabel,
                                            [this](const ContactSelection& c) { _choosePartyLedger(c); });
    m_party->setObjectName(QStringLiteral("partyPicker"));
    fields->addWidget(labelled(caption([this] { return m_isReceipt ? tr("Customer / Party") : tr("Vendor / Party"); }), m_party));

    // 3. Cash or bank account.
    m_bank = new QComboBox;
    m_bank->setObjectName(QStringLiteral("bankCombo"));
    // The combo is sized for 12 characters rather than for the longest ledger name; longer names
    // in the list are elided at the right.
    m_bank->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_bank->setMinimumContentsLength(12);
    m_bank->view()->setTextElideMode(Qt::ElideRight);
    // activated fires only on a user choice, never on setCurrentIndex. An item for a ledger
    // without a numeric id carries an invalid QVariant and clears the bank choice.
    connect(m_bank, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_bank->itemData(i);
        _chooseBankLedger(v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
    });
    m_bankLabel = caption([this] {
        return m_isReceipt ? tr("Deposit To Account (Cash / Bank) *") : tr("Paid From Account (Cash / Bank) *");
    });
    fields->addWidget(labelled(m_bankLabel, m_bank));

    // 4. Amount and method.
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A child of the amount field, positioned by eventFilter. It ignores the mouse so that clicks
    // on it still reach the edit.
    auto* prefix = new QLabel(m_baseCurrency + QStringLiteral(" "), m_amount);
    prefix->setObjectName(QStringLiteral("amountPrefix"));
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_amount->installEventFilter(this);
    m_amountError = new QLabel;
    m_amountError->setObjectName(QStringLiteral("amountError"));
    m_amountError->hide();
    // Once a refusal shows, the marks follow the typing: a mended field loses its message.
    for (QLineEdit* e : {m_vno, m_amount})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // isVisibleTo(this) checks visibility relative to the dialog, so this works even
            // before the dialog is shown.
            if (m_vnoError->isVisibleTo(this) || m_amountError->isVisibleTo(this))
                validateFields();
        });
    m_method = new QComboBox;
    m_method->setObjectName(QStringLiteral("methodCombo"));
    // Each item's data holds the English method name that is stored and posted; its visible text
    // is filled in by the entries binding.
    for (const QString& method : paymentMethods())
        m_method->addItem(QString(), method);
    // tr() looks up the Latin-1 English name; the QT_TRANSLATE_NOOP marks in paymentMethods() give
    // these lookups their translations.
    m_texts.entries(m_method, [](const QVariant& method) { return tr(method.toString().toLatin1().constData()); });
    connect(m_method, &QComboBox::activated, this, [this](int i) { _chooseMethod(m_method->itemData(i).toString()); });
    auto* row4 = new QHBoxLayout;
    row4->setSpacing(12);
    row4->addWidget(labelled(caption([this] { return tr("Amount (%1) *").arg(AppLocale::leftToRight(m_baseCurrency)); }),
                             m_amount, m_amountError),
                    1, Qt::AlignTop);
    row4->addWidget(labelled(caption([] { return tr("Payment Method"); }), m_method), 1, Qt::AlignTop);
    fields->addLayout(row4);

    // 5. Reference, 6. narration.
    m_ref = new QLineEdit;
    m_ref->setObjectName(QStringLiteral("referenceField"));
    fields->addWidget(labelled(caption([] { return tr("Reference / Cheque # / Transaction Ref"); }), m_ref));
    m_narration = new QPlainTextEdit;
    m_narration->setObjectName(QStringLiteral("narrationField"));
    m_narration->setTabChangesFocus(true);
    // Two text lines plus 24 px for the frame and padding.
    m_narration->setFixedHeight(m_narration->fontMetrics().lineSpacing() * 2 + 24);
    fields->addWidget(labelled(caption([] { return tr("Narration / Remarks / Memo"); }), m_narration));
    fields->addStretch(1);
    scroll->setWidget(content);
    col->addWidget(scroll, 1);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    footer->addStretch(1);
    m_cancel = new QPushButton(card);
    m_texts.button(m_cancel, [] { return tr("Cancel"); });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", "text");
    // Turning autoDefault off stops Enter in a field from clicking Cancel or Submit when one of
    // those buttons has had focus.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_submit = new BusyButton(QString(), card);
    // The label is bound here, so it is set again on every retranslate and follows edit mode.
    m_texts.bind(m_submit, [this] { m_submit->setLabel(isEdit() ? tr("Save Changes") : tr("Post Voucher")); });
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setAutoDefault(false);
    m_submit->setSpinnerColor(Qt::white);
    connect(m_submit, &QPushButton::clicked, this, &ReceiptPaymentFormDialog::_submitVoucher);
    footer->addWidget(m_cancel);
    footer->addWidget(m_submit);
    col->addLayout(footer);

    content->adjustSize();
    // A short form shows without scrolling; a longer one starts scrolling at 460 px.
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), 460));
}

// Only "Payment" is translated; any other kind is shown exactly as it was passed in.
QString ReceiptPaymentFormDialog::kindShown() const
{
    // "Payment" (the other kind the registry opens) as the current language names it.
    return m_voucherKind == QLatin1String("Payment") ? tr("Payment") : m_voucherKind;
}

QString ReceiptPaymentFormDialog::titleText() const
{
    if (isEdit())
        return m_isReceipt ? tr("Edit Receipt Entry") : tr("Edit %1 Entry").arg(kindShown());
    // Only titles of new entries show the F7 or F8 shortcut.
    return m_isReceipt ? tr("New Receipt Entry (%1)").arg(AppLocale::leftToRight(QStringLiteral("F7")))
                       : tr("New %1 Entry (%2)").arg(kindShown(), AppLocale::leftToRight(QStringLiteral("F8")));
}

QString ReceiptPaymentFormDialog::voucherNumber() const { return m_vno->text(); }
QString ReceiptPaymentFormDialog::amountText() const { return m_amount->text(); }
QString ReceiptPaymentFormDialog::referenceText() const { return m_ref->text(); }
QString ReceiptPaymentFormDialog::narrationText() const { return m_narration->toPlainText(); }

// Empty when no party is chosen or when no ledger carries that id.
QString ReceiptPaymentFormDialog::partyName() const
{
    if (!m_partyLedgerId)
        return QString();
    for (const Ledger& l : *m_ledgers)
        if (l.numericId() == m_partyLedgerId)
            return l.name;
    return QString();
}

// Rebuilds the items from all ledgers. The first item whose id equals m_bankLedgerId becomes
// current; with no match the index is -1 and nothing shows.
void ReceiptPaymentFormDialog::renderBankChoices()
{
    m_bank->clear();
    int current = -1;
    for (const Ledger& l : *m_ledgers) {
        const auto id = l.numericId();
        m_bank->addItem(l.name, id ? QVariant(qlonglong(*id)) : QVariant());
        if (current < 0 && id && id == m_bankLedgerId)
            current = m_bank->count() - 1;
    }
    m_bank->setCurrentIndex(current);
}

void ReceiptPaymentFormDialog::renderDate()
{
    // The date is shown as yyyy-MM-dd, whatever the language.
    m_date->setText(m_voucherDate.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void ReceiptPaymentFormDialog::renderError()
{
    m_errorBox->setText(m_errorMessage);
    m_errorBox->setVisible(!m_errorMessage.isEmpty());
}

void ReceiptPaymentFormDialog::setSaving(bool saving)
{
    // _submitVoucher reads m_isSaving to ignore clicks while a post is under way.
    m_isSaving = saving;
    m_submit->setBusy(saving);
}

void ReceiptPaymentFormDialog::refreshView()
{
    const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
    const auto hex = [](const QColor& c) { return StyleKit::css(c); };
    // The card is found by its object name because the dialog keeps no member for it.
    if (auto* card = findChild<QFrame*>(QStringLiteral("voucherCard")))
        card->setStyleSheet(QStringLiteral("QFrame#voucherCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
    m_subtitle->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textSecondary())));
    m_errorBox->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
                                             "padding: 10px 14px; }")
                                  .arg(cssRgba(danger), cssRgba(danger, 0.08), cssRgba(danger, 0.5)));
    for (QLabel* l : {m_vnoError, m_amountError})
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(cssRgba(danger)));
    if (auto* prefix = m_amount->findChild<QLabel*>(QStringLiteral("amountPrefix")))
        prefix->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssRgba(AppTheme::textSecondary())));
    m_close->setIcon(PickerIcons::icon(PickerIcons::Kind::Close, AppTheme::textSecondary(), 20));
    // Icons are redrawn in the current theme colours, since a theme change arrives through this
    // method.
    m_date->setIcon(calendarIcon(AppTheme::accent(), 16));
    // A language switch reads the interface texts again in place; what was typed and chosen stays.
    m_texts.retranslate();
    m_party->setSelectedName(partyName());
    m_party->refreshView();
    // Revalidates only when a message is already showing, so an untouched form is never marked.
    if (m_vnoError->isVisibleTo(this) || m_amountError->isVisibleTo(this))
        validateFields();
    // A refusal from this dialog that is already on screen is reworded into the new language. The
    // constants list the texts that can be reworded this way.
    m_errorMessage = FormKit::reworded(m_errorMessage, "ReceiptPaymentFormDialog",
                                       {kBothAccountsMessage, kSameAccountsMessage, kAmountAboveZeroMessage, kVoucherSaveFailedMessage});
    renderError();
}

// ---------------------------------------------------------------------------------------------
// Width and the amount's prefix

void ReceiptPaymentFormDialog::fitWidth()
{
    // Sizes against the parent's top-level window when it differs from the dialog; otherwise
    // against the screen's available area.
    QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    int windowWidth = 0;
    QRect area;
    if (host && host != this) {
        windowWidth = host->width();
        area = host->geometry();
    } else if (QScreen* s = screen()) {
        area = s->availableGeometry();
        windowWidth = area.width();
    }
    // With no usable width, for example a window not laid out yet, the current size is kept.
    if (windowWidth <= 0)
        return;
    setFixedWidth(widthFor(windowWidth));
    // The height is the size hint, capped at the area height minus 48 but never below 320: an area
    // 700 px high caps it at 652, and one 300 px high at 320.
    const int h = qMin(sizeHint().height(), qMax(320, area.height() - 48));
    resize(width(), h);
    // Centres the dialog over the area just measured.
    move(area.center() - QPoint(width() / 2, h / 2));
}

void ReceiptPaymentFormDialog::showEvent(QShowEvent* event)
{
    // Sizing before the base showEvent means the first frame already appears at its final width
    // and position.
    fitWidth();
    // Watching the host window lets eventFilter refit the dialog whenever that window is resized.
    if (QWidget* host = parentWidget() ? parentWidget()->window() : nullptr)
        host->installEventFilter(this);
    QDialog::showEvent(event);
}

bool ReceiptPaymentFormDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The prefix is laid out again whenever the field's size, visibility, style or font changes.
    if (watched == m_amount && (event->type() == QEvent::Resize || event->type() == QEvent::Show
                                || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)) {
        if (auto* prefix = m_amount->findChild<QLabel*>(QStringLiteral("amountPrefix"))) {
            prefix->adjustSize();
            const int left = 8;
            // Placed 8 px in from the left edge and centred vertically.
            prefix->move(left, (m_amount->height() - prefix->height()) / 2);
            // The left text margin is the prefix width plus 2: a 40 px prefix gives 42, so typed
            // digits start past the prefix.
            m_amount->setTextMargins(prefix->width() + 2, 0, 0, 0);
        }
    } else if (event->type() == QEvent::Resize && parentWidget() && watched == parentWidget()->window() && isVisible()) {
        fitWidth();
    }
    // Always defers to the base class, so every event still reaches its target.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Operations

void ReceiptPaymentFormDialog::_choosePartyLedger(const ContactSelection& contact)
{
    // A contact id that does not parse clears the party, and the picker then shows an empty name.
    // The error mark is removed only for a valid id.
    m_partyLedgerId = ledgerIdOf(contact.id);
    m_party->setSelectedName(partyName());
    if (m_partyLedgerId)
        FormKit::markError(m_party, false);
}

void ReceiptPaymentFormDialog::_chooseBankLedger(std::optional<qint64> id)
{
    m_bankLedgerId = id;
    if (id)
        FormKit::markError(m_bank, false);
    int index = -1;
    // With no id the loop never runs, so the index stays -1.
    for (int i = 0; i < m_bank->count() && id; ++i)
        if (m_bank->itemData(i).isValid() && m_bank->itemData(i).toLongLong() == *id) {
            index = i;
            break;
        }
    m_bank->setCurrentIndex(index);
}

void ReceiptPaymentFormDialog::_chooseMethod(const QString& method)
{
    // A method outside paymentMethods() is ignored and the previous choice stays.
    if (!paymentMethods().contains(method))
        return;
    m_selectedMethod = method;
    m_method->setCurrentIndex(m_method->findData(method));
}

void ReceiptPaymentFormDialog::_setVoucherDate(const QDate& date)
{
    // An invalid date is ignored. A valid one is stored at midnight.
    if (!date.isValid())
        return;
    m_voucherDate = QDateTime(date, QTime(0, 0));
    renderDate();
}

QDialog* ReceiptPaymentFormDialog::_showDatePicker()
{
    // A child dialog that deletes itself when closed.
    auto* picker = new QDialog(this);
    picker->setObjectName(QStringLiteral("datePicker"));
    picker->setWindowTitle(tr("Date"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(picker);
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("dateCalendar"));
    if (AppLocale::isArabic()) // the month's and the days' names in Arabic too
        calendar->setLocale(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates));
    // Dates can be picked only between 2020-01-01 and 2035-01-01.
    calendar->setMinimumDate(QDate(2020, 1, 1));
    calendar->setMaximumDate(QDate(2035, 1, 1));
    calendar->setSelectedDate(m_voucherDate.date());
    l->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), picker);
    cancel->setObjectName(QStringLiteral("dateCancel"));
    cancel->setProperty("variant", "text");
    auto* ok = new QPushButton(tr("OK"), picker);
    ok->setObjectName(QStringLiteral("dateOk"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, picker, &QDialog::reject);
    connect(ok, &QPushButton::clicked, picker, &QDialog::accept);
    // Double-clicking a day, or pressing Enter on it, accepts just like OK.
    connect(calendar, &QCalendarWidget::activated, picker, &QDialog::accept);
    // The guard covers an accepted signal that arrives after this dialog has gone.
    QPointer<ReceiptPaymentFormDialog> self(this);
    connect(picker, &QDialog::accepted, this, [self, calendar] {
        if (self)
            self->_setVoucherDate(calendar->selectedDate());
    });
    // open() returns at once, so the chosen date is applied only through the accepted handler.
    picker->open();
    return picker;
}

// Marks both fields on every call. The amount must be present, parse as a number and fit in cents;
// a zero or negative amount passes here and is refused later by _submitVoucher.
bool ReceiptPaymentFormDialog::validateFields()
{
    const QString number = m_vno->text().trimmed();
    markError(m_vno, m_vnoError, number.isEmpty() ? tr("Required") : QString());
    const QString amount = m_amount->text().trimmed();
    QString amountError;
    if (amount.isEmpty())
        amountError = tr("Enter amount");
    else if (!NumberUtil::parse(amount))
        amountError = tr("Invalid number");
    else if (!VoucherAmounts::fitsInCents(*NumberUtil::parse(amount)))
        amountError = tr("Amount is too large");
    markError(m_amount, m_amountError, amountError);
    // True only when both fields passed.
    return !number.isEmpty() && amountError.isEmpty();
}

Json ReceiptPaymentFormDialog::buildRequest() const
{
    // Reads the widgets at call time. An unparsable amount becomes 0.
    const Money amount = Money::fromAmount(NumberUtil::parseOr(m_amount->text().trimmed(), 0.0));
    VoucherCreateRequest r;
    // Falls back to an empty dataid text when the user record has none.
    r.dataid = JsonUtil::has(m_user, "dataid") ? m_user["dataid"] : Json("");
    if (m_editRow && JsonUtil::has(*m_editRow, "id")) {
        // Rows hold texts; the server knows its vouchers by integer ids.
        const Json& id = (*m_editRow)["id"];
        const auto asInteger = ledgerIdOf(id);
        // An id that does not parse is sent exactly as it came in the row. A new voucher sends a
        // null id.
        r.voucherId = asInteger ? Json(*asInteger) : id;
    } else {
        r.voucherId = nullptr;
    }
    r.voucherNo = m_vno->text().trimmed();
    r.voucherDate = documentDate(m_voucherDate);
    r.voucherTypeId = m_isReceipt ? VoucherType::Receipt : VoucherType::Payment;
    r.totalAmount = amount;
    r.narration = m_narration->toPlainText().trimmed();
    r.method = m_selectedMethod;
    r.refNo = m_ref->text().trimmed();
    // A missing account becomes 0 here; only _submitVoucher makes sure both are set before a post.
    r.details = voucherLines(m_isReceipt, m_partyLedgerId.value_or(0), m_bankLedgerId.value_or(0), amount);
    r.status = QStringLiteral("Approved");
    return r.toJson();
}

void ReceiptPaymentFormDialog::_submitVoucher()
{
    // Ignores clicks while a post is under way.
    if (m_isSaving)
        return;
    // A refusal leaves the user at the first field in error, marked and in view.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("voucherScroll"));
    // Clears both account marks first, so only the failures found below stay marked.
    FormKit::markError(m_party, false);
    FormKit::markError(m_bank, false);
    // 1. The fields.
    if (!validateFields()) {
        // Scrolls to the voucher number when it is marked, otherwise to the amount.
        FormKit::bringIntoView(scroll, m_vno->property("error").toBool() ? static_cast<QWidget*>(m_vno) : m_amount);
        return;
    }
    // 2-4. The accounts and the amount.
    if (!m_partyLedgerId || !m_bankLedgerId) {
        m_errorMessage = tr(kBothAccountsMessage);
        renderError();
        FormKit::markError(m_party, !m_partyLedgerId);
        FormKit::markError(m_bank, !m_bankLedgerId);
        FormKit::bringIntoView(scroll, !m_partyLedgerId ? static_cast<QWidget*>(m_party) : m_bank);
        return;
    }
    // Refused when the same ledger is picked as both party and cash or bank account.
    if (*m_partyLedgerId == *m_bankLedgerId) {
        m_errorMessage = tr(kSameAccountsMessage);
        renderError();
        FormKit::markError(m_bank, true);
        FormKit::bringIntoView(scroll, m_bank);
        return;
    }
    const double amount = NumberUtil::parseOr(m_amount->text().trimmed(), 0.0);
    // The amount is posted in whole cents, so it must come to at least one cent.
    if (!(amount > 0.0) || NumberUtil::toCents(amount) <= 0) {
        m_errorMessage = tr(kAmountAboveZeroMessage);
        renderError();
        FormKit::markError(m_amount, true);
        FormKit::bringIntoView(scroll, m_amount);
        return;
    }
    // 5.
    setSaving(true);
    m_errorMessage.clear();
    renderError();

    // Built before the request is sent, so the continuation needs nothing from the dialog to show
    // it.
    const QString message = m_isReceipt ? (isEdit() ? tr("Receipt Voucher updated successfully!")
                                                    : tr("Receipt Voucher posted successfully!"))
                                        : (isEdit() ? tr("%1 Voucher updated successfully!").arg(kindShown())
                                                    : tr("%1 Voucher posted successfully!").arg(kindShown()));
    QFuture<Json> reply;
    // Catches an exception thrown while the request is being started; the busy state is undone so
    // the user can retry.
    try {
        reply = VouchersService::create(buildRequest());
    } catch (const std::exception& e) {
        m_errorMessage = tr("Error saving voucher: %1").arg(QString::fromUtf8(e.what()));
        renderError();
        setSaving(false);
        return;
    }
    // The continuation belongs to the application: a success still reaches onSaved when the
    // dialog was closed meanwhile; everything else only happens while the dialog is shown.
    QPointer<ReceiptPaymentFormDialog> self(this);
    // Copied so that it still exists if the dialog is deleted before the reply arrives.
    const Callback onSaved = m_onSaved;
    afterAll(reply, [self, onSaved, message](const Json& result) {
        // A dialog closed or deleted meanwhile counts as not shown.
        const bool shown = self && self->isVisible();
        if (isSuccess(result)) {
            if (shown) {
                self->setSaving(false);
                self->accept();
                TransientMessages::instance().show({message, MessageColors::success()});
            }
            if (onSaved)
                onSaved();
            return;
        }
        if (!shown)
            return;
        // The server's error text, or the default failure message, goes into the error box and the
        // button becomes usable again.
        self->m_errorMessage = ApiClient::replyError(result, tr(kVoucherSaveFailedMessage));
        self->renderError();
        self->setSaving(false);
    });
}
