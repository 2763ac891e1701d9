/*
 * Runs the checkout panel for one sale: the customer, line count and total, a chip per payment
 * mode, that mode's fields, and a submit button that checks the input and posts the invoice.
 * build() makes the widgets once, and refresh() is the one place that redraws them from m_mode,
 * the field texts, m_processing and m_resolving; every field edit calls it. _submitTransaction()
 * either posts through postSale() or, when an earlier post of this sale went unanswered, asks the
 * server through resolvePendingSale() first. A successful post and a sale the server turns out to
 * hold both end in completeSale(), which tells the CounterSession, closes the ModalSheet and calls
 * the completion. Callbacks hold the sheet and the session through QPointer, because either may be
 * destroyed before the reply arrives.
 */
#include "screens/pos/checkout_sheet.h"
#include "widgets/style_kit.h"
#include "locale/plural.h"

#include "pos/checkout_figures.h"
#include "screens/pos/keypad_kit.h"
#include "pos/pos_format.h"
#include "pos/sale_resolution.h"
#include "screens/pos/touch_numpad_modal.h"
#include "services/api_client.h"
#include "services/invoices_service.h"
#include "services/sale_checker.h"
#include "pos/counter_session.h"
#include "locale/app_locale.h"
#include "utils/shared_prefs_helper.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every amount entry (tendered, split cash, split card, points) is made here, so all of them share
// the numeric input hint and the keypad-sized padding; the caller's text is the starting value.
QLineEdit* amountField(const QString& objectName, const QString& text)
{
    auto* f = new QLineEdit(text);
    f->setObjectName(objectName);
    f->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    KeypadKit::fitFieldPadding(f, 40, 16, true);
    return f;
}

} // namespace

// build() must run before refresh(), because refresh() reads every field and label that build()
// creates.
CheckoutSheet::CheckoutSheet(const SaleInput& sale, CounterSession* session, Completion onComplete, QWidget* parent)
    : QWidget(parent), m_sale(sale), m_session(session), m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("posCheckoutSheet"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    refresh();
}

CheckoutSheet* CheckoutSheet::open(QWidget* anchor, const SaleInput& sale, CounterSession* session, Completion onComplete)
{
    auto* content = new CheckoutSheet(sale, session, std::move(onComplete));
    ModalSheet* sheet = ModalSheet::open(anchor, content, 0.92);
    sheet->setMaxPanelWidth(760);
    // The link to the sheet is set only after construction, so the constructor's own refresh()
    // runs before the sheet exists.
    content->m_sheet = sheet;
    // Left while its sale is unresolved, the cart's lines are that sale's: they go from the cart,
    // so they are never posted under another number (the till's bar follows the sale).
    QPointer<CheckoutSheet> guard(content);
    QPointer<CounterSession> owner(session);
    // The handler is owned by the sheet and guards both the content and the session, so it still
    // runs safely after either is gone. It releases the cart only while an unresolved voucher
    // number is still held.
    connect(sheet, &ModalSheet::finished, sheet, [guard, owner] {
        if (guard && owner && !guard->m_unresolvedNo.isEmpty())
            owner->releaseCartOf(guard->m_unresolvedNo);
    });
    // Focus starts in the tendered field with its text selected, so the first digits typed replace
    // the prefilled total.
    content->m_tendered->setFocus(Qt::PopupFocusReason);
    content->m_tendered->selectAll();
    return content;
}

void CheckoutSheet::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    auto* icon = new QLabel();
    Glyphs::setOn(icon, QStringLiteral("point_of_sale"), AppTheme::accent(), 22);
    auto* title = new QLabel(tr("POS Checkout & Payment"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
    auto* closeButton = new QToolButton();
    closeButton->setObjectName(QStringLiteral("posCheckoutClose"));
    closeButton->setIcon(Glyphs::icon(QStringLiteral("close"), AppTheme::textSecondary(), 18));
    closeButton->setAutoRaise(true);
    closeButton->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &QToolButton::clicked, this, &CheckoutSheet::close);
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(closeButton);
    column->addLayout(header);

    // Stays hidden until refresh() finds a non-empty m_error.
    m_errorBox = new QLabel();
    m_errorBox->setObjectName(QStringLiteral("posCheckoutError"));
    m_errorBox->setWordWrap(true);
    const QColor errorTint = StyleKit::over(MessageColors::danger(), 0.1, AppTheme::surface());
    m_errorBox->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 8px;")
                                  .arg(StyleKit::legibleOn(MessageColors::danger(), errorTint).name(), errorTint.name()));
    m_errorBox->hide();
    column->addWidget(m_errorBox);

    // The figures are taken once from the sale as given. The total label and the opening tender
    // and split values do not follow later edits.
    const SaleFigures f = SaleRequest::figures(m_sale);
    auto* summary = new QFrame();
    summary->setObjectName(QStringLiteral("posCheckoutSummary"));
    summary->setStyleSheet(QStringLiteral("#posCheckoutSummary { border: 1px solid %1; border-radius: 8px; }").arg(AppTheme::border().name()));
    auto* sh = new QHBoxLayout(summary);
    auto* who = new QVBoxLayout();
    // Only the walk-in marker is replaced by a translated label; any other customer text is shown
    // as given, wrapped by AppLocale::isolated.
    const QString customer = m_sale.customer == QLatin1String(PosCart::kWalkIn) ? tr("Walk-in Customer") : m_sale.customer;
    who->addWidget(new QLabel(tr("Customer: %1").arg(AppLocale::isolated(customer))));
    const int lineCount = int(m_sale.lines.size());
    // In Arabic the count uses the translation's %n plural forms; other languages build the phrase
    // with Plural::count.
    who->addWidget(new QLabel(AppLocale::isArabic() ? tr("%n line item(s)", nullptr, lineCount)
                                                    : Plural::count(qint64(lineCount), QStringLiteral("line item"))));
    sh->addLayout(who, 1);
    auto* total = new QLabel(AppLocale::leftToRight(Money::fromCents(f.totalCents).text(m_sale.currency, Money::Format::Plain)));
    total->setObjectName(QStringLiteral("posCheckoutTotal"));
    total->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 800; color: %1;").arg(AppTheme::accent().name()));
    sh->addWidget(total);
    column->addWidget(summary);

    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    // Chip i stands for PaymentMode(i) and is labelled F(i+1), the same numbering keyPressEvent
    // uses for F1-F4 and 1-4, so the chips must stay in the enum's order.
    for (int i = 0; i < PaymentModes::kCount; ++i) {
        const PaymentMode mode = PaymentMode(i);
        auto* chip = new QPushButton(QStringLiteral("%1 (F%2)").arg(PaymentModes::displayLabel(mode)).arg(i + 1));
        chip->setObjectName(QStringLiteral("posPayModeChip%1").arg(i + 1));
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setMinimumHeight(40);
        connect(chip, &QPushButton::clicked, this, [this, mode] { setPaymentMode(mode); });
        chips->addWidget(chip, 1);
        m_chips << chip;
    }
    column->addLayout(chips);

    m_modePane = new QStackedWidget();
    // Cash
    auto* cash = new QWidget();
    auto* cv = new QVBoxLayout(cash);
    cv->setContentsMargins(0, 0, 0, 0);
    auto* cashRow = new QHBoxLayout();
    auto* tenderedBox = new QVBoxLayout();
    tenderedBox->addWidget(new QLabel(tr("Tendered Cash Paid")));
    // The tender starts at the exact total, so an untouched cash sale shows no change due.
    m_tendered = amountField(QStringLiteral("posTenderedField"), Money::fromCents(f.totalCents).fixed2());
    tenderedBox->addWidget(m_tendered);
    attachTouchNumpad(m_tendered, tr("Open Touch Numpad"), [this] { _showTouchNumpadDialog(m_tendered, tr("Tendered Cash")); });
    cashRow->addLayout(tenderedBox, 1);
    auto* changeBox = new QFrame();
    changeBox->setObjectName(QStringLiteral("posChangeBox"));
    const QColor changeTint = StyleKit::over(MessageColors::success(), 0.12, AppTheme::surface());
    const QColor changeText = StyleKit::legibleOn(MessageColors::success(), changeTint);
    changeBox->setStyleSheet(QStringLiteral("#posChangeBox { background: %1; border-radius: 8px; }").arg(changeTint.name()));
    auto* chv = new QVBoxLayout(changeBox);
    auto* changeCaption = new QLabel(tr("CHANGE DUE"));
    changeCaption->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(changeText.name()));
    m_change = new QLabel();
    m_change->setObjectName(QStringLiteral("posChangeDue"));
    m_change->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 800;").arg(changeText.name()));
    chv->addWidget(changeCaption);
    chv->addWidget(m_change);
    cashRow->addWidget(changeBox, 1);
    cv->addLayout(cashRow);
    auto* quick = new QHBoxLayout();
    auto* exact = new QPushButton(tr("Exact"));
    exact->setObjectName(QStringLiteral("posQuickExact"));
    exact->setFocusPolicy(Qt::NoFocus);
    connect(exact, &QPushButton::clicked, this, &CheckoutSheet::_setExactCash);
    m_quickCash << exact;
    quick->addWidget(exact);
    // Each quick amount is in whole currency units and is turned into cents by multiplying by 100:
    // +50 becomes 5000 cents.
    for (int amount : {10, 20, 50, 100, 200, 500}) {
        auto* b = new QPushButton(AppLocale::leftToRight(QStringLiteral("+%1").arg(amount)));
        b->setObjectName(QStringLiteral("posQuick%1").arg(amount));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, amount] { _addQuickCash(Money::fromCents(amount * 100LL)); });
        m_quickCash << b;
        quick->addWidget(b);
    }
    cv->addLayout(quick);
    m_modePane->addWidget(cash);
    // Card and Credit Account: no fields
    m_modePane->addWidget(new QWidget());
    // Split
    auto* split = new QFrame();
    split->setObjectName(QStringLiteral("posSplitBox"));
    split->setStyleSheet(QStringLiteral("#posSplitBox { border: 1px solid %1; border-radius: 8px; }").arg(AppTheme::border().name()));
    auto* sv = new QVBoxLayout(split);
    auto* fields = new QGridLayout();
    // The opening portions add up to the total to the cent.
    const auto [cashPortion, cardPortion] = CheckoutFigures::defaultSplit(f.totalCents);
    m_splitCash = amountField(QStringLiteral("posSplitCash"), Money::fromCents(cashPortion).fixed2());
    m_splitCard = amountField(QStringLiteral("posSplitCard"), Money::fromCents(cardPortion).fixed2());
    m_points = amountField(QStringLiteral("posSplitPoints"), QStringLiteral("0.00"));
    const QString labels[] = {tr("Cash Portion"), tr("Card Portion"), tr("Reward Points")};
    QLineEdit* splitFields[] = {m_splitCash, m_splitCard, m_points};
    // Each split field gets its own numpad, titled with its column's label. The field and the
    // title are captured by value because the loop's locals end with each pass.
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(labels[i]), 0, i);
        fields->addWidget(splitFields[i], 1, i);
        QLineEdit* field = splitFields[i];
        const QString title = labels[i];
        attachTouchNumpad(field, tr("Open Numpad"), [this, field, title] { _showTouchNumpadDialog(field, title); });
    }
    sv->addLayout(fields);
    auto* status = new QHBoxLayout();
    m_splitPaid = new QLabel();
    m_splitPaid->setObjectName(QStringLiteral("posSplitPaid"));
    m_splitStatus = new QLabel();
    m_splitStatus->setObjectName(QStringLiteral("posSplitStatus"));
    status->addWidget(m_splitPaid, 1);
    status->addWidget(m_splitStatus);
    sv->addLayout(status);
    m_modePane->addWidget(split);
    column->addWidget(m_modePane);
    // Every edit runs refresh() again, which works out the change and the split state from the
    // text exactly as typed.
    for (QLineEdit* field : {m_tendered, m_splitCash, m_splitCard, m_points})
        connect(field, &QLineEdit::textChanged, this, &CheckoutSheet::refresh);

    m_submit = new QPushButton();
    m_submit->setObjectName(QStringLiteral("posSubmitButton"));
    m_submit->setFixedHeight(48);
    m_submit->setFocusPolicy(Qt::NoFocus);
    connect(m_submit, &QPushButton::clicked, this, &CheckoutSheet::_submitTransaction);
    column->addWidget(m_submit);
}

// Returns the sale as first given, overlaid with the chosen mode and the raw text of the four
// fields; parsing and checking are left to CheckoutFigures and SaleRequest. The counter name is
// read from the settings on every call.
SaleInput CheckoutSheet::currentInput() const
{
    SaleInput in = m_sale;
    in.mode = m_mode;
    in.tendered = m_tendered->text();
    in.splitCash = m_splitCash->text();
    in.splitCard = m_splitCard->text();
    in.splitPoints = m_points->text();
    in.counterName = SharedPrefsHelper::instance().getCounterName();
    return in;
}

Money CheckoutSheet::_changeDue() const
{
    return Money::fromCents(CheckoutFigures::of(currentInput()).cashChangeCents);
}

void CheckoutSheet::refresh()
{
    // While the sale is being posted (or checked) nothing of it can change: the mode shown is the
    // mode posted, and the amounts are the ones sent.
    for (QPushButton* b : m_quickCash)
        b->setEnabled(!m_processing);
    for (QLineEdit* field : {m_tendered, m_splitCash, m_splitCard, m_points})
        field->setReadOnly(m_processing);
    // Only the chip whose index equals the current mode gets the accent style; during processing
    // every chip is disabled.
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool on = int(m_mode) == i;
        m_chips[i]->setEnabled(!m_processing);
        m_chips[i]->setStyleSheet(on ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; font-weight: 700; }")
                                           .arg(AppTheme::accent().name())
                                     : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; }")
                                           .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::border().name()));
    }
    // Maps the mode to a page in the order build() added them: Cash is page 0, Split is page 2,
    // and any other mode is the empty page 1.
    m_modePane->setCurrentIndex(m_mode == PaymentMode::Cash ? 0 : m_mode == PaymentMode::Split ? 2 : 1);
    // The figures in the cents the sale is posted in, so an exact tender shows no change.
    const CheckoutFigures figures = CheckoutFigures::of(currentInput());
    m_change->setText(AppLocale::leftToRight(Money::fromCents(figures.cashChangeCents).text(m_sale.currency, Money::Format::Plain)));
    m_splitPaid->setText(tr("Total Tendered: %1")
                             .arg(AppLocale::leftToRight(Money::fromCents(figures.splitPaidCents).text(m_sale.currency, Money::Format::Plain))));
    m_splitStatus->setText(figures.splitStatusText(m_sale.currency));
    using Split = CheckoutFigures::SplitState;
    // Due shows as a warning, OverCash as danger, and any other split state as success.
    const QColor statusColor = figures.splitState == Split::Due        ? MessageColors::warning()
                               : figures.splitState == Split::OverCash ? MessageColors::danger()
                                                                       : MessageColors::success();
    // The shade of the state's colour that white text reads on.
    m_splitStatus->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; padding: 6px 10px; font-weight: 700;")
                                     .arg(StyleKit::legibleOn(statusColor, Qt::white).name()));
    // m_resolving is tested first because resolvePendingSale() sets both it and m_processing.
    m_submit->setText(m_resolving    ? tr("CHECKING THE LAST ATTEMPT...")
                      : m_processing ? tr("PROCESSING PAYMENT...")
                                   : tr("COMPLETE TRANSACTION && PRINT RECEIPT (F9 / Enter)"));
    m_submit->setEnabled(!m_processing);
    // This runs before the error box is drawn, so a refusal the fields no longer earn disappears
    // on the same keystroke.
    dropStaleRefusal();
    // The comparison is made before setText, so the sheet is refitted only when the message's
    // visibility or text actually changes; retyping into a field that keeps the same error causes
    // no refit.
    const bool changed = m_errorBox->isHidden() != m_error.isEmpty() || m_errorBox->text() != m_error;
    m_errorBox->setText(m_error);
    m_errorBox->setVisible(!m_error.isEmpty());
    // The message takes room of its own: the sheet grows rather than squeezing the fields together.
    if (m_sheet && changed)
        m_sheet->refit();
}

void CheckoutSheet::setPaymentMode(PaymentMode mode)
{
    if (m_processing)
        return; // the mode being posted stays the one shown
    m_mode = mode;
    refresh();
    // The focus stays inside the sheet so its keys keep working.
    QWidget* f = focusWidget();
    // A chip click can hide the page that holds the focused field. The chips themselves take no
    // focus, so focus moves to the sheet, which accepts strong focus, and F-keys and Return keep
    // reaching keyPressEvent.
    if (!f || !f->isVisible())
        setFocus(Qt::OtherFocusReason);
}

void CheckoutSheet::_addQuickCash(Money amount)
{
    if (m_processing)
        return;
    // Added to the tender as typed, so the field reads as it would after typing the sum.
    m_tendered->setText(NumberUtil::fixed2(NumberUtil::parseOr(m_tendered->text(), 0.0) + amount.amount()));
}

void CheckoutSheet::_showTouchNumpadDialog(QLineEdit* controller, const QString& title)
{
    if (m_processing)
        return;
    QPointer<CheckoutSheet> self(this);
    // The numpad's callback holds a QPointer, so if the sheet is destroyed while the numpad is
    // open, refresh() is simply not called.
    showTouchNumpadModal(this, controller, true, [self] { if (self) self->refresh(); }, title);
}

void CheckoutSheet::_setExactCash()
{
    if (m_processing)
        return;
    // The total comes from the sale as given, not from the fields, so Exact always restores the
    // full amount.
    m_tendered->setText(Money::fromCents(SaleRequest::figures(m_sale).totalCents).fixed2());
}

// Storing the message as m_refusal along with the current mode lets dropStaleRefusal() recognise a
// local check's message. A server message is set only in m_error, so it no longer matches
// m_refusal (unless the texts happen to be equal) and is kept.
void CheckoutSheet::setError(const QString& error)
{
    // Only the sheet's own checks come here; the server's answers are kept until the next post.
    m_error = error;
    m_refusal = error;
    m_refusalMode = m_mode;
    refresh();
}

void CheckoutSheet::dropStaleRefusal()
{
    if (m_error.isEmpty() || m_error != m_refusal)
        return;
    // A refusal follows the fields: mended (or another mode chosen) it goes; still refused in
    // the same mode it shows the figures as they are now.
    std::optional<QString> now;
    // In another mode the refusal is dropped outright. In the same mode it is checked again, so
    // its text follows the new figures, and input that now passes clears it.
    if (m_mode == m_refusalMode)
        now = SaleRequest::refusal(currentInput());
    m_error = now.value_or(QString());
    // m_refusal is kept equal to m_error, so the next refresh recognises the updated message as a
    // local refusal again.
    m_refusal = m_error;
}

void CheckoutSheet::setProcessing(bool processing)
{
    // Besides locking the controls through refresh(), processing stops the sheet from being
    // dismissed and marks the session's sale as in flight. _submitTransaction() checks that flag
    // before starting another post.
    m_processing = processing;
    if (m_sheet)
        m_sheet->setDismissible(!processing);
    if (m_session)
        m_session->setSaleInFlight(processing);
    refresh();
}

// Reached from the close button and from Escape; both do nothing while a post or check is running.
void CheckoutSheet::close()
{
    if (m_processing)
        return; // a sale being posted cannot be abandoned
    if (m_sheet)
        m_sheet->done(0);
}

void CheckoutSheet::_submitTransaction()
{
    // The session's in-flight flag also blocks a second post started from outside this sheet.
    if (m_processing || !m_session || m_session->isSaleInFlight())
        return;
    // An earlier post of this sale went unanswered: it may be stored, so ask before posting.
    if (!m_unresolvedNo.isEmpty()) {
        if (m_session->unresolvedSale(m_unresolvedNo)) {
            resolvePendingSale(true);
            return;
        }
        // Settled and done with at the till meanwhile: nothing of it is posted from here.
        m_unresolvedNo.clear();
        // m_unresolvedNo is cleared first, so the sheet's finished handler has no cart left to
        // release.
        close();
        return;
    }
    const SaleInput in = currentInput();
    if (const std::optional<QString> refused = SaleRequest::refusal(in)) {
        setError(*refused);
        return;
    }
    postSale(in);
}

void CheckoutSheet::postSale(const SaleInput& in)
{
    const QString voucherNo = m_session->saleNumber(SaleResolution::cartKey(in));
    const Json body = SaleRequest::build(in, voucherNo, QDate::currentDate());
    // The attempt is recorded with the very body that will be sent, before processing starts and
    // before the request goes out.
    m_session->recordSaleAttempt(in, body);
    m_error.clear();
    setProcessing(true);
    QPointer<CheckoutSheet> self(this);
    QPointer<CounterSession> session = m_session;
    // The completion is copied into the reply handler, so it can still run after the sheet is
    // destroyed.
    Completion complete = m_onComplete;
    // The reply belongs to the session: the sheet stays open while it runs, but the sale must be
    // finished even if the window goes away.
    whenReady(InvoicesService::create(body), m_session.data(),
              [self, session, complete, in, voucherNo](Json reply) {
                  // The post counts as successful only when the reply is an object whose "success"
                  // is exactly true; any other shape goes down the failure path.
                  const bool ok = reply.is_object() && reply.contains("success") && reply["success"] == true;
                  if (ok) {
                      completeSale(self, session, complete, in, voucherNo);
                      return;
                  }
                  if (session && (ApiClient::isOutcomeUnknown(reply) || SaleResolution::refusesNumber(reply, voucherNo))) {
                      // The server may hold the sale: it is unresolved until the server says, and
                      // nothing of it is posted again before then.
                      const QString number = session->setPendingSaleUnresolved();
                      SaleChecker::of(session);
                      // An empty number means no unresolved sale was set, and the reply is handled
                      // as an ordinary failure.
                      if (self && !number.isEmpty()) {
                          self->m_unresolvedNo = number;
                          self->resolvePendingSale(false);
                          return;
                      }
                      session->releaseCartOf(number); // the sheet is gone: the bar has the sale
                  }
                  // Every failure path clears the session's in-flight flag, including an
                  // unresolved sale whose sheet has gone. When the reply carries no error text,
                  // the message falls back to the connection hint.
                  if (session)
                      session->setSaleInFlight(false);
                  if (!self)
                      return;
                  self->m_error = ApiClient::replyError(reply, tr("Checkout failed. Please check connection."));
                  self->setProcessing(false);
              });
}

void CheckoutSheet::resolvePendingSale(bool postWhenAbsent)
{
    // The number is copied because m_unresolvedNo may be cleared before the check answers.
    const QString voucherNo = m_unresolvedNo;
    m_resolving = true;
    m_error.clear();
    setProcessing(true);
    QPointer<CheckoutSheet> self(this);
    QPointer<CounterSession> session = m_session;
    Completion complete = m_onComplete;
    // The callback gets no reply; it reads the outcome back from the session's unresolved-sale
    // record for this number.
    SaleChecker::of(m_session)->checkNow(voucherNo, [self, session, complete, voucherNo, postWhenAbsent] {
        if (!session)
            return;
        session->setSaleInFlight(false);
        if (!self)
            return; // the till's bar shows what becomes of it
        // Back to idle with a message; the sheet may ask or post again.
        auto idle = [&](const QString& message) {
            self->m_resolving = false;
            self->m_error = message;
            self->setProcessing(false);
        };
        const UnresolvedSale* sale = session->unresolvedSale(voucherNo);
        // If the record is gone, for example because the sale was settled at the till in the
        // meantime, the sheet returns to idle with no message.
        if (!sale) {
            idle(QString());
            return;
        }
        if (sale->isOpen()) {
            idle(tr("The reply to sale %1 was lost, and the server could not be asked whether it recorded it. "
                    "The till keeps asking and shows the answer above the cart; nothing of this sale is posted "
                    "again before the server answers. Press again to ask now.")
                     .arg(AppLocale::leftToRight(voucherNo)));
            return;
        }
        if (sale->state == UnresolvedSale::State::Recorded) {
            // A recorded sale is completed with the input the session kept as posted, when there
            // is one; otherwise the record's own input is used.
            const SaleInput posted = sale->posted.value_or(sale->input());
            session->removeUnresolvedSale(voucherNo);
            self->m_unresolvedNo.clear();
            completeSale(self, session, complete, posted, voucherNo);
            return;
        }
        // Not recorded: the sale is the sheet's again, to be posted under its number.
        const bool taken = sale->numberTaken;
        session->resumeUnresolvedSale(voucherNo);
        self->m_unresolvedNo.clear();
        if (taken) {
            idle(tr("Voucher number %1 is already used by another sale. Press again to post "
                    "this sale under a new number.")
                     .arg(AppLocale::leftToRight(voucherNo)));
            return;
        }
        // This path is taken when the cashier pressed submit again. The flags are cleared first,
        // and the session's in-flight flag was already reset above, so the guard in
        // _submitTransaction() passes and the sale is posted afresh.
        if (postWhenAbsent) {
            self->m_resolving = false;
            self->setProcessing(false);
            self->_submitTransaction();
            return;
        }
        idle(tr("Sale %1 was not recorded: the server's reply never arrived. Check the "
                "payment and press again to post it.")
                 .arg(AppLocale::leftToRight(voucherNo)));
    });
}

// Works from guards and copies rather than from this, so it can finish a sale whose sheet is
// already gone: the session is told and the completion runs either way. The flags are reset
// directly rather than through setProcessing(), so no refresh runs on a sheet that is closing.
void CheckoutSheet::completeSale(const QPointer<CheckoutSheet>& self, const QPointer<CounterSession>& session,
                                 const Completion& complete, const SaleInput& posted, const QString& voucherNo)
{
    // The result is stamped with the current time in milliseconds since the epoch.
    const Json result = SaleRequest::saleResult(posted, voucherNo, QDateTime::currentMSecsSinceEpoch());
    if (session) {
        session->setSaleInFlight(false);
        session->saleCompleted();
    }
    if (self) {
        self->m_processing = false;
        self->m_resolving = false;
        if (self->m_sheet)
            self->m_sheet->done(1);
    }
    if (complete)
        complete(result);
}

void CheckoutSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Redraws on every show, so the chips, fields and error box match the current state.
    refresh();
}

void CheckoutSheet::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused control left: an amount field keeps its digits, so 1-4 pick a mode only
    // while the focus is elsewhere in the sheet; F1-F4 always do.
    const int key = event->key();
    // Keypad digits never pick a mode, so the numeric keypad always types amounts.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F4) {
        // F1 selects PaymentMode(0), and F3 selects PaymentMode(2).
        setPaymentMode(PaymentMode(key - Qt::Key_F1));
    } else if (key >= Qt::Key_1 && key <= Qt::Key_4 && !keypad && !qobject_cast<QLineEdit*>(focusWidget())) {
        setPaymentMode(PaymentMode(key - Qt::Key_1));
    } else if (key == Qt::Key_Left) {
        // Left stops at Cash and Right stops at Split, which relies on Cash being the first mode
        // and Split the last.
        if (m_mode != PaymentMode::Cash)
            setPaymentMode(PaymentMode(int(m_mode) - 1));
    } else if (key == Qt::Key_Right) {
        if (m_mode != PaymentMode::Split)
            setPaymentMode(PaymentMode(int(m_mode) + 1));
    } else if (key == Qt::Key_F9 || (key == Qt::Key_Return && !(event->modifiers() & Qt::ShiftModifier))) {
        if (!m_processing)
            _submitTransaction();
    } else if (key == Qt::Key_Escape) {
        close();
    } else {
        // Keys not handled here go to QWidget and are not accepted by the sheet.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
