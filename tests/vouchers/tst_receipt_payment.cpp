// The receipt and payment dialog: account preselection, prefill from a registry row, the order of
// the checks before a post, the two journal lines of each kind and the posted body.
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"

#include "models/registry.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "services/api_client.h"
#include "widgets/busy_button.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/transient_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Tests ReceiptPaymentFormDialog against a local TestServer. Before each test, init starts a new
// server whose create endpoint answers success, fixes the voucher clock at kNow, shows a host
// window, clears transient messages and zeroes saved. open builds the dialog on that host for user
// dataid T-1 in AED, with a save callback that counts into saved. Tests drive the dialog through
// child widgets found by object name, or through its underscore methods, and then read the
// dialog's state or the request body the server recorded. cleanup destroys the host, and with it
// any dialog, before the clock, base URL and server are reset.
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kCreate = kBase + "/api/vouchers/create";
// 2026-01-15 10:30:00.123 local time. newVoucher expects the number suffix to be the
// milliseconds-since-epoch text from the eighth digit on, six digits for a 13-digit count.
const QDateTime kNow(QDate(2026, 1, 15), QTime(10, 30, 0, 123));

// Text that does not parse becomes an empty array, so a bad fixture gives an empty ledger list
// instead of an exception.
SharedRecords<Ledger> ledgersFrom(const QString& json)
{
    JsonList list;
    const Json parsed = JsonUtil::parse(json).value_or(Json::array());
    for (const Json& l : parsed)
        list.push_back(l);
    return Ledger::decodeShared(list);
}

// Ledger 12 is a debtor used as the party; ledger 4 is in Bank Accounts and is what preselection
// picks.
const char* const kTwoLedgers =
    "[{\"id\":12,\"name\":\"Al Noor Trading\",\"group_name\":\"Sundry Debtors\"},"
    "{\"id\":4,\"name\":\"Main Bank Account\",\"group_name\":\"Bank Accounts\"}]";

// Gives "null" for no id, so optional ids can be compared with the text columns of the data
// tables.
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QStringLiteral("null"); }

} // namespace

// Each slot gets its own server, host and counter through init, so registered replies and recorded
// requests never carry over between tests.
class TestReceiptPayment : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    std::unique_ptr<QWidget> host;
    // The number of times the dialog's save callback ran, that is, the number of posts the dialog
    // treated as saved.
    int saved = 0;

    // Returns a QPointer so a test can see the dialog delete itself; passing editRow opens it in
    // edit mode, prefilled from that row.
    QPointer<ReceiptPaymentFormDialog> open(const QString& kind, const SharedRecords<Ledger>& ledgers,
                                            std::optional<Json> editRow = std::nullopt, Json user = Json{{"dataid", "T-1"}})
    {
        return ReceiptPaymentFormDialog::open(host.get(), user, ledgers, "AED", kind, std::move(editRow), [this] { ++saved; });
    }
    static QLineEdit* field(QDialog* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    // Picks the party as the search dialog does.
    static void pickParty(ReceiptPaymentFormDialog* d, qint64 id)
    {
        // Only the id is given; the name and the remaining fields are left empty.
        d->_choosePartyLedger(ContactSelection{Json(id), QString(), {}, {}, {}, {}});
    }
    // Clears the field and then sends real key clicks, so handlers reacting to typed text run as
    // they would for a user; an empty text leaves the field empty.
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }
    // A hidden box counts as no error, even if it still holds text from before.
    static QString errorBoxText(QDialog* d)
    {
        auto* box = d->findChild<QLabel*>("errorBox");
        return box->isVisible() ? box->text() : QString();
    }

private slots:
    // The success reply is registered before any dialog opens, and the clock is fixed, so voucher
    // numbers and dates are predictable.
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}));
        VoucherClock::setForTesting([] { return kNow; });
        host = std::make_unique<QWidget>();
        host->resize(1200, 800);
        host->show();
        TestSupport::freshTransientMessages();
        saved = 0;
    }
    // The host goes first, taking any open dialog with it, so no dialog outlives the clock
    // override or the server.
    void cleanup()
    {
        host.reset();
        VoucherClock::setForTesting({});
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // ---------------------------------------------------------------------------- opening

    // The cash or bank account is preselected; the party never is (the user picks it).
    void preselection_data()
    {
        // Each row gives ledger JSON and the bank and party ids expected after preselection, as
        // text with "null" for none.
        QTest::addColumn<QString>("ledgers");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("party");
        // With no ledgers, neither account is set.
        QTest::newRow("empty list") << "[]" << "null" << "null";
        QTest::newRow("single ledger") << "[{\"id\":5,\"name\":\"Only\"}]" << "5" << "null";
        QTest::newRow("no cash or bank: the first")
            << "[{\"id\":7,\"name\":\"Rent\"},{\"id\":8,\"name\":\"Sales\"}]" << "7" << "null";
        QTest::newRow("group name") << kTwoLedgers << "4" << "null";
        QTest::newRow("type when no group name")
            << "[{\"id\":3,\"name\":\"A\"},{\"id\":9,\"name\":\"B\",\"type\":\"Cash-in-Hand\"}]" << "9" << "null";
        // Ledger 3 has group "Debtors" and type "Bank", and it is not picked, so its group name
        // decides. Ledger 9 has only the name "Petty CASH" and is picked, so the name match
        // ignores case.
        QTest::newRow("group name wins over type")
            << "[{\"id\":3,\"name\":\"A\",\"group_name\":\"Debtors\",\"type\":\"Bank\"},{\"id\":9,\"name\":\"Petty CASH\"}]" << "9" << "null";
        // Both "Cash in Hand" and the bank clearing ledger would match, and the first in list
        // order wins. Nothing is ever picked as the party.
        QTest::newRow("first match in list order, a bank after it is no party")
            << "[{\"id\":1,\"name\":\"Cash in Hand\"},{\"id\":2,\"name\":\"Card Receipts Bank Clearing\"},{\"id\":101,\"name\":\"Al Noor\"}]"
            << "1" << "null";
    }
    void preselection()
    {
        QFETCH(QString, ledgers);
        QFETCH(QString, bank);
        QFETCH(QString, party);
        const SharedRecords<Ledger> list = ledgersFrom(ledgers);
        // The static preselection and the opened dialog must agree.
        const VoucherAccountPreselection p = ReceiptPaymentFormDialog::preselectAccounts(*list);
        QCOMPARE(idText(p.bankLedgerId), bank);
        QCOMPARE(idText(p.partyLedgerId), party);
        auto d = open("Receipt", list);
        QCOMPARE(idText(d->bankLedgerId()), bank);
        QCOMPARE(idText(d->partyLedgerId()), party);
        auto* combo = d->findChild<QComboBox*>("bankCombo");
        // The combo lists every ledger, and its current item's data is the preselected bank id, or
        // invalid when there is none.
        QCOMPARE(combo->count(), int(list->size()));
        QCOMPARE(combo->currentData().isValid() ? QString::number(combo->currentData().toLongLong()) : QStringLiteral("null"), bank);
    }

    // Every kind other than "Receipt" is treated as a payment: PV prefix, F8 and the vendor
    // prompt. The kind's own text still appears in the title ("New Refund Entry").
    void newVoucher_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("bankLabel");
        QTest::addColumn<QString>("partyPrompt");
        QTest::newRow("receipt") << "Receipt" << "RC-2026-" << "New Receipt Entry (F7)" << "Deposit To Account (Cash / Bank) *"
                                 << "Search & Select Customer / Party...";
        QTest::newRow("payment") << "Payment" << "PV-2026-" << "New Payment Entry (F8)" << "Paid From Account (Cash / Bank) *"
                                 << "Search & Select Vendor / Party...";
        QTest::newRow("other kind is a payment") << "Refund" << "PV-2026-" << "New Refund Entry (F8)"
                                                 << "Paid From Account (Cash / Bank) *" << "Search & Select Vendor / Party...";
    }
    void newVoucher()
    {
        QFETCH(QString, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        QFETCH(QString, bankLabel);
        QFETCH(QString, partyPrompt);
        // With an empty ledger list the test looks only at the fields that do not depend on
        // accounts.
        auto d = open(kind, makeSharedRecords<Ledger>());
        // With a 13-digit millisecond count, mid(7) keeps the last six digits, which the next line
        // checks.
        QCOMPARE(d->voucherNumber(), prefix + QString::number(kNow.toMSecsSinceEpoch()).mid(7));
        QCOMPARE(d->voucherNumber().size(), prefix.size() + 6);
        QCOMPARE(d->titleText(), title);
        QCOMPARE(d->findChild<QLabel*>("dialogTitle")->text(), title);
        QCOMPARE(d->findChild<BusyButton*>("submitButton")->label(), QStringLiteral("Post Voucher"));
        QVERIFY(d->amountText().isEmpty());
        QVERIFY(d->referenceText().isEmpty());
        QVERIFY(d->narrationText().isEmpty());
        // A new voucher defaults to Bank Transfer and to today's date from the fixed clock.
        QCOMPARE(d->selectedMethod(), QStringLiteral("Bank Transfer"));
        QCOMPARE(d->findChild<QPushButton*>("dateButton")->text(), QStringLiteral("2026-01-15"));
        bool labelFound = false;
        for (QLabel* l : d->findChildren<QLabel*>())
            labelFound = labelFound || l->text() == bankLabel;
        QVERIFY(labelFound);
        QCOMPARE(d->findChild<SearchableContactDropdown*>("partyPicker")->displayText(), partyPrompt);
    }

    // Rules shown by the rows: voucher_no wins over receipt_no and payment_no. Grouping commas and
    // the "AED " prefix are dropped, but another currency prefix stays ("USD 1,000" gives "USD
    // 1000"). A missing amount reads "0.0". ref_no wins over reference_no and narration over
    // notes. "Cash" and "Online Payment" are kept, while "Wire" leaves Bank Transfer.
    void prefill_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("narration");
        QTest::addColumn<QString>("method");
        QTest::newRow("receipt row") << "{\"receipt_no\":\"RCP-0001\",\"from\":\"Al Noor\",\"amount\":\"AED 1,250.50\",\"method\":\"Cash\"}"
                                     << "RCP-0001" << "1250.50" << "" << "" << "Cash";
        QTest::newRow("voucher_no first") << "{\"payment_no\":\"P-1\",\"voucher_no\":\"V-1\",\"amount\":\"10\"}"
                                          << "V-1" << "10" << "" << "" << "Bank Transfer";
        QTest::newRow("other currency stays") << "{\"payment_no\":\"P-2\",\"amount\":\"USD 1,000\",\"method\":\"Wire\"}"
                                              << "P-2" << "USD 1000" << "" << "" << "Bank Transfer";
        QTest::newRow("total_amount and fallbacks")
            << "{\"total_amount\":\"AED 75\",\"reference_no\":\"R-9\",\"notes\":\"Note\",\"method\":\"Online Payment\"}"
            << "" << "75" << "R-9" << "Note" << "Online Payment";
        QTest::newRow("nothing") << "{}" << "" << "0.0" << "" << "" << "Bank Transfer";
        QTest::newRow("first keys win") << "{\"ref_no\":\"A\",\"reference_no\":\"B\",\"narration\":\"N\",\"notes\":\"M\"}"
                                        << "" << "0.0" << "A" << "N" << "Bank Transfer";
    }
    void prefill()
    {
        QFETCH(QString, row);
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, reference);
        QFETCH(QString, narration);
        QFETCH(QString, method);
        // Opening with a row puts the dialog in edit mode as a payment.
        auto d = open("Payment", ledgersFrom(kTwoLedgers), JsonUtil::parse(row).value());
        QCOMPARE(d->voucherNumber(), number);
        QCOMPARE(d->amountText(), amount);
        QCOMPARE(d->referenceText(), reference);
        QCOMPARE(d->narrationText(), narration);
        QCOMPARE(d->selectedMethod(), method);
        QCOMPARE(d->findChild<QComboBox*>("methodCombo")->currentText(), method);
        // The date and the accounts are never taken from the row.
        QCOMPARE(d->voucherDate(), kNow);
        QCOMPARE(d->bankLedgerId(), std::optional<qint64>(4));
        QCOMPARE(d->titleText(), QStringLiteral("Edit Payment Entry"));
        QCOMPARE(d->findChild<BusyButton*>("submitButton")->label(), QStringLiteral("Save Changes"));
    }

    void registryRowAsJson()
    {
        RegistryRow row{{"receipt_no", "RCP-0002"}, {"from", "Gulf Star"}, {"amount", "AED 2,000"}};
        // The dump keeps the row's key order, so the JSON type in use keeps insertion order rather
        // than sorting keys.
        QCOMPARE(ReceiptPaymentFormDialog::rowJson(row).dump(),
                 std::string("{\"receipt_no\":\"RCP-0002\",\"from\":\"Gulf Star\",\"amount\":\"AED 2,000\"}"));
    }

    void widthFollowsTheWindow()
    {
        // 500 gives 475 and 599 gives 569, while 600 jumps to a fixed 620; on the 1200-wide host
        // the open dialog settles at 620.
        QCOMPARE(ReceiptPaymentFormDialog::widthFor(500), 475);
        QCOMPARE(ReceiptPaymentFormDialog::widthFor(599), 569);
        QCOMPARE(ReceiptPaymentFormDialog::widthFor(600), 620);
        auto d = open("Receipt", makeSharedRecords<Ledger>());
        QTRY_COMPARE(d->width(), 620);
    }

    // ---------------------------------------------------------------------------- checks

    // The checks run in order and the first failing one decides; nothing is posted.
    void checkOrder_data()
    {
        // Each row gives the ledgers, the typed number and amount, the expected field messages and
        // error box, the widget that should hold focus and be marked with the "error" property,
        // and a party to pick first.
        QTest::addColumn<QString>("ledgers");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("numberError");
        QTest::addColumn<QString>("amountError");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("focused"); // the field the refusal leaves the user at, marked
        QTest::addColumn<qint64>("party");    // the party picked first, 0 for none
        const QString none = QStringLiteral("[]");
        const QString one = QStringLiteral("[{\"id\":5,\"name\":\"Only\"}]");
        const QString two = QString::fromLatin1(kTwoLedgers);
        // A number of only spaces counts as blank.
        QTest::newRow("blank number") << two << "   " << "10" << "Required" << "" << "" << "voucherNoField" << qint64(0);
        QTest::newRow("empty amount") << two << "RC-1" << "  " << "" << "Enter amount" << "" << "amountField" << qint64(0);
        // Both field messages show at once, and focus goes to the first field, the number.
        QTest::newRow("both fields") << two << "" << "" << "Required" << "Enter amount" << "" << "voucherNoField" << qint64(0);
        // A comma is not accepted as the decimal point.
        QTest::newRow("invalid number") << two << "RC-1" << "12,50" << "" << "Invalid number" << "" << "amountField" << qint64(0);
        // With no ledgers at all, an unparsable amount is still reported first, so field checks
        // run before account checks.
        QTest::newRow("fields before accounts") << none << "RC-1" << "abc" << "" << "Invalid number" << "" << "amountField" << qint64(0);
        QTest::newRow("no party picked") << two << "RC-1" << "10" << "" << ""
                                         << "Please select both Party Account and Bank/Cash Account." << "partyPicker" << qint64(0);
        QTest::newRow("no ledgers") << none << "RC-1" << "10" << "" << ""
                                    << "Please select both Party Account and Bank/Cash Account." << "partyPicker" << qint64(0);
        // With one ledger, ledger 5 is both the preselected bank and the picked party. The "same
        // account" refusal beats the zero amount, and focus goes to the bank combo.
        QTest::newRow("accounts before amount") << one << "RC-1" << "0" << "" << ""
                                                << "Party Account and Bank/Cash Account cannot be the same." << "bankCombo" << qint64(5);
        QTest::newRow("zero") << two << "RC-1" << "0" << "" << "" << "Please enter a valid amount greater than zero." << "amountField" << qint64(12);
        QTest::newRow("negative") << two << "RC-1" << "-5" << "" << "" << "Please enter a valid amount greater than zero." << "amountField" << qint64(12);
        // 0.004 is below a cent and is refused like zero.
        QTest::newRow("below a cent") << two << "RC-1" << "0.004" << "" << "" << "Please enter a valid amount greater than zero." << "amountField" << qint64(12);
    }
    void checkOrder()
    {
        QFETCH(QString, ledgers);
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, numberError);
        QFETCH(QString, amountError);
        QFETCH(QString, box);
        QFETCH(QString, focused);
        QFETCH(qint64, party);
        auto d = open("Receipt", ledgersFrom(ledgers));
        if (party)
            pickParty(d, party);
        // The dialog must be the active window for focus checks to mean anything.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        type(field(d, "voucherNoField"), number);
        type(field(d, "amountField"), amount);
        QTest::mouseClick(d->findChild<QAbstractButton*>("submitButton"), Qt::LeftButton);
        auto* expected = d->findChild<QWidget*>(focused);
        QVERIFY(expected);
        // Focus on a child of the expected widget also counts, for composite widgets such as the
        // party picker.
        const auto focusIsAt = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == expected || expected->isAncestorOf(f));
        };
        // On failure, the message names the widget that does hold focus.
        QTRY_VERIFY2(focusIsAt(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        QVERIFY(expected->property("error").toBool());
        auto shown = [&](const char* name) {
            auto* l = d->findChild<QLabel*>(name);
            return l->isVisible() ? l->text() : QString();
        };
        QCOMPARE(shown("voucherNoError"), numberError);
        QCOMPARE(shown("amountError"), amountError);
        QCOMPARE(errorBoxText(d), box);
        QCOMPARE(d->errorMessage(), box);
        QVERIFY(!d->isSaving());
        // A short wait lets any request that did go out reach the server before the zero count is
        // checked.
        QTest::qWait(30);
        QCOMPARE(server->requestCount(kCreate), 0);
        QCOMPARE(saved, 0);
        QVERIFY(d->isVisible());
    }

    // A refused field loses its message as soon as it is mended.
    void fieldMessageGoesWhenMended()
    {
        // The refused amount is mended by typing alone; the message and the field's error mark go
        // without another submit.
        auto d = open("Receipt", ledgersFrom(QString::fromLatin1(kTwoLedgers)));
        type(field(d, "amountField"), "12,50");
        d->findChild<QAbstractButton*>("submitButton")->click();
        auto* error = d->findChild<QLabel*>("amountError");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Invalid number"));
        QVERIFY(field(d, "amountField")->property("error").toBool());
        type(field(d, "amountField"), "12.50");
        QVERIFY(!error->isVisible());
        QVERIFY(!field(d, "amountField")->property("error").toBool());
        // 1e300 parses as a number but is refused with its own message.
        type(field(d, "amountField"), "1e300");
        d->findChild<QAbstractButton*>("submitButton")->click();
        QCOMPARE(error->text(), QStringLiteral("Amount is too large"));
    }

    // A failed field check leaves an earlier error box as it was.
    void earlierBoxStaysOnFieldFailure()
    {
        // With no ledgers, a valid amount passes the field checks and the first submit fails on
        // accounts.
        auto d = open("Receipt", makeSharedRecords<Ledger>());
        type(field(d, "amountField"), "10");
        d->_submitVoucher();
        QCOMPARE(errorBoxText(d), QStringLiteral("Please select both Party Account and Bank/Cash Account."));
        // Emptying the amount makes the second submit fail a field check, which leaves the earlier
        // accounts message in the box.
        type(field(d, "amountField"), "");
        d->_submitVoucher();
        QCOMPARE(d->findChild<QLabel*>("amountError")->text(), QStringLiteral("Enter amount"));
        QCOMPARE(errorBoxText(d), QStringLiteral("Please select both Party Account and Bank/Cash Account."));
    }

    // ---------------------------------------------------------------------------- posting

    void bodyLines_data()
    {
        // A receipt debits the bank or cash ledger and credits the party; a payment debits the
        // party and credits the bank or cash ledger.
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("lines");
        QTest::newRow("receipt") << true
                                 << "[{\"ledger_id\":4,\"debit\":100.0,\"credit\":0.0,\"narration\":\"Money deposited to bank/cash\"},"
                                    "{\"ledger_id\":12,\"debit\":0.0,\"credit\":100.0,\"narration\":\"Receipt received from customer\"}]";
        QTest::newRow("payment") << false
                                 << "[{\"ledger_id\":12,\"debit\":100.0,\"credit\":0.0,\"narration\":\"Payment made to party\"},"
                                    "{\"ledger_id\":4,\"debit\":0.0,\"credit\":100.0,\"narration\":\"Money withdrawn from bank/cash\"}]";
    }
    void bodyLines()
    {
        QFETCH(bool, receipt);
        QFETCH(QString, lines);
        Json out = Json::array();
        // Party 12, bank 4 and 10000 cents, which is 100.00 on each line.
        for (const JournalLine& l : ReceiptPaymentFormDialog::voucherLines(receipt, 12, 4, Money::fromCents(10000)))
            out.push_back(l.toJson());
        QCOMPARE(QString::fromStdString(out.dump()), lines);
    }

    void postReceipt()
    {
        auto d = open("Receipt", ledgersFrom(kTwoLedgers));
        // A party must be picked, because the dialog never sets one itself.
        pickParty(d, 12); // the party is never preselected
        const QString number = d->voucherNumber();
        type(field(d, "amountField"), "100");
        // The spaces around the reference and narration are trimmed in the posted body.
        type(field(d, "referenceField"), " CHQ-1 ");
        d->findChild<QPlainTextEdit*>("narrationField")->setPlainText("  Advance  ");
        d->_chooseMethod("Cheque");
        d->findChild<QAbstractButton*>("submitButton")->click();
        // The post is asynchronous; while it runs the dialog reports saving and the submit button
        // is disabled.
        QVERIFY(d->isSaving());
        QVERIFY(!d->findChild<QAbstractButton*>("submitButton")->isEnabled());
        // Success runs the callback once, closes the dialog and leaves exactly one transient
        // message.
        QTRY_COMPARE(saved, 1);
        QTRY_VERIFY(d.isNull());
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Receipt Voucher posted successfully!"});
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.path, kCreate);
        // A new voucher posts voucher_id null, type 7 for a receipt, the date as yyyy-MM-dd and
        // status "Approved", with the bank line first.
        const QString expected =
            QStringLiteral("{\"dataid\":\"T-1\",\"voucher_id\":null,\"voucher_no\":\"%1\",\"voucher_date\":\"2026-01-15\","
                           "\"voucher_type_id\":7,\"total_amount\":100.0,\"narration\":\"Advance\",\"method\":\"Cheque\","
                           "\"ref_no\":\"CHQ-1\",\"details\":["
                           "{\"ledger_id\":4,\"debit\":100.0,\"credit\":0.0,\"narration\":\"Money deposited to bank/cash\"},"
                           "{\"ledger_id\":12,\"debit\":0.0,\"credit\":100.0,\"narration\":\"Receipt received from customer\"}],"
                           "\"status\":\"Approved\"}")
                .arg(number);
        QCOMPARE(QString::fromUtf8(r.body), expected);
    }

    void postPaymentChoices()
    {
        // This user has no dataid, and the body then carries an empty string for it.
        auto d = open("Payment", ledgersFrom(kTwoLedgers), std::nullopt, Json{{"name", "No tenant"}});
        // The padded amount " 12.125 " is trimmed and posted rounded to 12.13.
        type(field(d, "amountField"), " 12.125 ");
        // Pick the other way round: the bank is ledger 12, the party ledger 4.
        auto* combo = d->findChild<QComboBox*>("bankCombo");
        // Index 0 is ledger 12, the first in list order, so the accounts are the other way round
        // from the preselection.
        combo->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which fires only for user choices in Qt,
        // so the signal is emitted by hand for the dialog to take the choice.
        emit combo->activated(0);
        // Row 1 of the search dialog is Main Bank Account, ledger 4, as the next two checks
        // confirm.
        d->findChild<SearchableContactDropdown*>("partyPicker")->_showSearchDialog()->chooseRow(1);
        QCOMPARE(d->partyLedgerId(), std::optional<qint64>(4));
        QCOMPARE(d->findChild<SearchableContactDropdown*>("partyPicker")->selectedName(), QStringLiteral("Main Bank Account"));
        d->_setVoucherDate(QDate(2026, 2, 28));
        d->_submitVoucher();
        QTRY_COMPARE(saved, 1);
        const Json body = server->lastRequest().json();
        QCOMPARE(body["dataid"].dump(), std::string("\"\""));
        QCOMPARE(body["voucher_type_id"].get<int>(), 8);
        QCOMPARE(body["voucher_date"].get<std::string>(), std::string("2026-02-28"));
        QCOMPARE(body["total_amount"].get<double>(), 12.13);
        // For a payment the party (4) is debited first and the bank (12) credited.
        QCOMPARE(body["details"][0]["ledger_id"].get<int>(), 4);
        QCOMPARE(body["details"][0]["debit"].get<double>(), 12.13);
        QCOMPARE(body["details"][1]["ledger_id"].get<int>(), 12);
        QCOMPARE(body["details"][1]["credit"].get<double>(), 12.13);
        // The method was never touched, so the default Bank Transfer is posted.
        QCOMPARE(body["method"].get<std::string>(), std::string("Bank Transfer"));
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Payment Voucher posted successfully!"});
    }

    void editPosts_data()
    {
        // Each row is an edit row and the voucher_id expected in the body, as JSON text.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("voucherId");
        QTest::newRow("no id: like a new voucher") << "{\"receipt_no\":\"RCP-0001\",\"amount\":\"AED 500\"}" << "null";
        // An id given as integer text is posted as the integer 42, while other text such as "R-7"
        // is posted unchanged as a string.
        QTest::newRow("integer text id") << "{\"id\":\"42\",\"receipt_no\":\"RCP-0001\",\"amount\":\"500\"}" << "42";
        QTest::newRow("other id unchanged") << "{\"id\":\"R-7\",\"receipt_no\":\"RCP-0001\",\"amount\":\"500\"}" << "\"R-7\"";
    }
    void editPosts()
    {
        QFETCH(QString, row);
        QFETCH(QString, voucherId);
        auto d = open("Receipt", ledgersFrom(kTwoLedgers), JsonUtil::parse(row).value());
        pickParty(d, 12); // the party is never preselected
        // Only the party is picked; the number and amount come from the row, "AED 500" posting as
        // 500.
        d->_submitVoucher();
        QTRY_COMPARE(saved, 1);
        const Json body = server->lastRequest().json();
        QCOMPARE(QString::fromStdString(body["voucher_id"].dump()), voucherId);
        QCOMPARE(body["voucher_no"].get<std::string>(), std::string("RCP-0001"));
        QCOMPARE(body["total_amount"].get<double>(), 500.0);
        // An edit reports "updated" instead of "posted".
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Receipt Voucher updated successfully!"});
    }

    void failedPost_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("box");
        // The server's error text is shown when present; without it, or when success is anything
        // but true, such as "yes", the generic message is shown.
        QTest::newRow("server error") << "{\"success\":false,\"error\":\"Voucher number RC-1 is already used.\"}"
                                      << "Voucher number RC-1 is already used.";
        QTest::newRow("no error text") << "{\"success\":false}" << "Failed to save voucher entry.";
        QTest::newRow("success not true") << "{\"success\":\"yes\"}" << "Failed to save voucher entry.";
    }
    void failedPost()
    {
        QFETCH(QString, reply);
        QFETCH(QString, box);
        // The failing reply comes with status 400, replacing the success reply registered in init.
        server->on("POST", kCreate, Reply(400, JsonUtil::parse(reply).value()));
        auto d = open("Receipt", ledgersFrom(kTwoLedgers));
        pickParty(d, 12); // the party is never preselected
        type(field(d, "amountField"), "100");
        d->_submitVoucher();
        // After a failure the dialog stays open with its input kept and the submit button enabled
        // again, and no callback or transient message happens.
        QTRY_VERIFY(!d->isSaving());
        QCOMPARE(errorBoxText(d), box);
        QVERIFY(d->findChild<QAbstractButton*>("submitButton")->isEnabled());
        QCOMPARE(d->amountText(), QStringLiteral("100"));
        QCOMPARE(saved, 0);
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    void failedConnection()
    {
        // The connection is dropped with no reply; after up to 20 s the dialog must stop saving
        // and show some error.
        server->on("POST", kCreate, Reply::drop());
        auto d = open("Payment", ledgersFrom(kTwoLedgers));
        pickParty(d, 12); // the party is never preselected
        type(field(d, "amountField"), "5");
        d->_submitVoucher();
        QTRY_VERIFY_WITH_TIMEOUT(!d->isSaving(), 20000);
        QVERIFY(!d->errorMessage().isEmpty());
        QCOMPARE(saved, 0);
    }

    // Closed while the post runs: a success still reloads; a failure is dropped.
    void closedWhilePosting_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << true;
        QTest::newRow("failure") << false;
    }
    // The reply is held back 300 ms, so the dialog can be cancelled while the post is in flight.
    void closedWhilePosting()
    {
        QFETCH(bool, success);
        server->on("POST", kCreate, Reply(200, Json{{"success", success}, {"error", "Nope"}}).withDelay(300));
        auto d = open("Receipt", ledgersFrom(kTwoLedgers));
        pickParty(d, 12); // the party is never preselected
        type(field(d, "amountField"), "100");
        d->_submitVoucher();
        QVERIFY(d->isSaving());
        // Cancel stays usable while saving.
        d->findChild<QAbstractButton*>("cancelButton")->click();
        // Cancel closes and deletes the dialog even while it is saving.
        QTRY_VERIFY(d.isNull());
        QVERIFY(server->waitForRequests(1));
        // Waiting 600 ms lets the delayed reply arrive after the dialog is gone. A success still
        // runs the save callback, but neither outcome shows a transient message.
        QTest::qWait(600);
        QCOMPARE(saved, success ? 1 : 0);
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    // The close button and the cancel button both discard the dialog without a request or a save.
    void cancelAndCloseDiscard()
    {
        auto d = open("Receipt", ledgersFrom(kTwoLedgers));
        d->findChild<QAbstractButton*>("closeButton")->click();
        QTRY_VERIFY(d.isNull());
        auto e = open("Receipt", ledgersFrom(kTwoLedgers));
        e->findChild<QAbstractButton*>("cancelButton")->click();
        QTRY_VERIFY(e.isNull());
        QCOMPARE(saved, 0);
        QCOMPARE(server->requestCount(kCreate), 0);
    }

    // The picker's calendar allows 2020-01-01 to 2035-01-01 and starts on the current voucher
    // date. Cancel keeps the old date; OK sets the date, the button text and the request's
    // voucher_date.
    void datePicker()
    {
        auto d = open("Receipt", ledgersFrom(kTwoLedgers));
        QPointer<QDialog> picker = d->_showDatePicker();
        auto* calendar = picker->findChild<QCalendarWidget*>("dateCalendar");
        QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 15));
        calendar->setSelectedDate(QDate(2026, 3, 2));
        picker->findChild<QAbstractButton*>("dateCancel")->click();
        QTRY_VERIFY(picker.isNull());
        QCOMPARE(d->voucherDate().date(), QDate(2026, 1, 15));
        picker = d->_showDatePicker();
        picker->findChild<QCalendarWidget*>("dateCalendar")->setSelectedDate(QDate(2026, 3, 2));
        picker->findChild<QAbstractButton*>("dateOk")->click();
        QTRY_VERIFY(picker.isNull());
        QCOMPARE(d->voucherDate().date(), QDate(2026, 3, 2));
        QCOMPARE(d->findChild<QPushButton*>("dateButton")->text(), QStringLiteral("2026-03-02"));
        QCOMPARE(JsonUtil::text(d->buildRequest(), "voucher_date"), QStringLiteral("2026-03-02"));
    }
};

KESTROVA_TEST_MAIN(TestReceiptPayment)
#include "tst_receipt_payment.moc"
