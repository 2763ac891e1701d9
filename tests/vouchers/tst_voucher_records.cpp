/*
 * Checks how voucher records are numbered, dated and written as JSON, and how sales journals and
 * party ledgers are chosen. Each number test feeds a fixed epoch in milliseconds to a
 * VoucherNumberRule, while injectedClock replaces VoucherClock and must clear it again with an
 * empty function so later tests see real time. The JSON tests build an InvoiceCreateRequest,
 * VoucherCreateRequest, JournalLine or StockLine, dump it with compact and compare the whole text,
 * so key order, key presence and number spelling all count. The journal and party tests build a
 * SalesJournal and check that it balances to the cent and posts the receivable to the expected
 * ledger.
 */
#include "test_main.h"
#include "vouchers/party_ledger.h"
#include "vouchers/voucher_records.h"

#include <QTimeZone>

namespace {
// Whole-text comparison: a change in key order or in how a number is spelt fails the golden tests,
// not just a changed value.
QString compact(const Json& j) { return QString::fromUtf8(JsonUtil::dump(j)); }

// Adds up the whole cents of one side of the lines, so the balance check compares integers and no
// double sums can drift.
long long centsOf(const std::vector<JournalLine>& lines, bool debit)
{
    long long c = 0;
    for (const auto& l : lines)
        c += (debit ? l.debit : l.credit).cents();
    return c;
}
} // namespace

// Each slot runs on its own; slots with a _data twin run once per row added there.
class TestVoucherRecords : public QObject {
    Q_OBJECT
private slots:
    // The rows show that invoice, bill and journal keep the last eight digits of the epoch
    // milliseconds (1768464000123 gives 64000123), while receipt and payment keep the last six
    // after a fixed prefix (000123).
    void numberRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<qlonglong>("epochMs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invoice") << "invoice" << 1768464000123LL << "INV-64000123";
        QTest::newRow("bill") << "bill" << 1768464000123LL << "BILL-64000123";
        QTest::newRow("journal") << "journal" << 1768464000123LL << "JV-64000123";
        QTest::newRow("receipt") << "receipt" << 1768464000123LL << "RC-2026-000123";
        QTest::newRow("payment") << "payment" << 1768464000123LL << "PV-2026-000123";
        // Leading zeros of the kept digits stay.
        QTest::newRow("invoice zeros") << "invoice" << 1700000000042LL << "INV-00000042";
        // The same digits come back after 100,000 seconds (1,000 seconds for receipts).
        QTest::newRow("invoice wraps") << "invoice" << 1768464000123LL + 100000000LL << "INV-64000123";
        // Six kept digits repeat every 1,000,000 ms, so adding exactly that returns the same
        // number.
        QTest::newRow("receipt wraps") << "receipt" << 1768464000123LL + 1000000LL << "RC-2026-000123";
        // The year in the receipt prefix is fixed text.
        QTest::newRow("receipt in 2031") << "receipt" << 1925000000999LL << "RC-2026-000999";
    }
    // The final branch is the fallback, so any rule name other than the four tested earlier picks
    // the payment rule.
    void numberRule()
    {
        QFETCH(QString, rule);
        QFETCH(qlonglong, epochMs);
        QFETCH(QString, expected);
        const VoucherNumberRule& r = rule == "invoice" ? VoucherNumberRule::invoice()
                                     : rule == "bill"  ? VoucherNumberRule::bill()
                                     : rule == "journal" ? VoucherNumberRule::journal()
                                     : rule == "receipt" ? VoucherNumberRule::receipt()
                                                         : VoucherNumberRule::payment();
        QCOMPARE(r.propose(epochMs), expected);
    }

    // The fixed moment is built without a zone, so it is local time; its 13-digit epoch string cut
    // from index 5 gives the eight digits the invoice rule keeps.
    void injectedClock()
    {
        const QDateTime fixed(QDate(2026, 1, 15), QTime(23, 30, 0, 123));
        VoucherClock::setForTesting([fixed] { return fixed; });
        const QString expected = "INV-" + QString::number(fixed.toMSecsSinceEpoch()).mid(5);
        QCOMPARE(VoucherNumberRule::invoice().propose(VoucherClock::now()), expected);
        QCOMPARE(documentDate(VoucherClock::now()), QStringLiteral("2026-01-15"));
        // An empty function restores the real clock; the check below allows five seconds of drift
        // between the two readings.
        VoucherClock::setForTesting({});
        QVERIFY(qAbs(VoucherClock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()) < 5000);
    }

    // Half past midnight local is chosen so that, in zones ahead of UTC, the UTC moment falls on
    // the previous day and only a local conversion yields March 1.
    void documentDateIsLocal()
    {
        // A moment given in UTC is written as the local calendar date.
        const QDateTime local(QDate(2026, 3, 1), QTime(0, 30));
        QCOMPARE(documentDate(local.toUTC()), QStringLiteral("2026-03-01"));
    }

    // Revenue is 180 + 10 shipping - 5 adjustment = 185 and VAT is 9, so the journal's total and
    // receivable debit are 194 while the two credits are 185 and 9.
    void formInvoiceGolden()
    {
        InvoiceCreateRequest r;
        r.dataid = "T1";
        r.voucherNo = "INV-12345678";
        r.voucherDate = "2026-01-15";
        r.narration = "Thanks for your business.";
        const SalesJournal journal = salesInvoiceJournal(Money::fromAmount(180.0 + 10.0 - 5.0), Money::fromAmount(9.0));
        r.totalAmount = journal.total;
        r.invoiceTemplate = "Modern";
        r.currencyCode = "AED";
        r.exchangeRate = 1.0;
        r.branchId = "BR-MAIN";
        r.status = "Open";
        r.customerName = "Varek Olendar Customer";
        // The form fields are written as the six keys from due_date to terms_conditions, placed
        // after customer_name and before details.
        r.form = InvoiceFormFields{"2026-01-15", "Doran Eskwith", 10.0, -5.0, "Thanks for your business.", ""};
        r.details = journal.details;
        // Only the item's type, discount and tax are set beyond id, quantity and rate, and all six
        // keys appear in the items entry.
        r.items.push_back(StockLine{11, 2.0, 100.0, QString(StockLine::Out), 10.0, 5.0});
        QCOMPARE(compact(r.toJson()),
                 QStringLiteral(
                     R"({"dataid":"T1","voucher_no":"INV-12345678","voucher_date":"2026-01-15","voucher_type_id":5,)"
                     R"("narration":"Thanks for your business.","total_amount":194.0,"invoice_template":"Modern",)"
                     R"("currency_code":"AED","exchange_rate":1.0,"branch_id":"BR-MAIN","status":"Open",)"
                     R"("customer_name":"Varek Olendar Customer","due_date":"2026-01-15","salesperson":"Doran Eskwith",)"
                     R"("shipping_charges":10.0,"adjustment":-5.0,"customer_notes":"Thanks for your business.",)"
                     R"("terms_conditions":"","details":[)"
                     R"({"ledger_id":3,"debit":194.0,"credit":0.0,"narration":"Invoice total receivable"},)"
                     R"({"ledger_id":9,"debit":0.0,"credit":185.0,"narration":"Sales revenue generated"},)"
                     R"({"ledger_id":7,"debit":0.0,"credit":9.0,"narration":"VAT output tax component"}],)"
                     R"("items":[{"item_id":11,"qty":2.0,"rate":100.0,"type":"Out","discount_percent":10.0,"tax_rate":5.0}]})"));
    }

    // With no form fields set, the six invoice form keys are left out, leaving fourteen top-level
    // keys in a fixed order.
    void pointOfSaleShapeHasFourteenKeys()
    {
        InvoiceCreateRequest r;
        r.dataid = "T1";
        r.voucherNo = "POS-1";
        r.voucherDate = "2026-01-15";
        r.status = "Paid";
        // The Cash ledger is written as ledger_id 1 in the line checked below.
        r.details.push_back(JournalLine::debitLine(PostingLedger::Cash, Money(), QString("x")));
        const Json j = r.toJson();
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"dataid", "voucher_no", "voucher_date", "voucher_type_id", "narration",
                                    "total_amount", "invoice_template", "currency_code", "exchange_rate",
                                    "branch_id", "status", "customer_name", "details", "items"}));
        // A zero amount is 0.0 on both sides.
        QCOMPARE(compact(j["details"][0]), QStringLiteral(R"({"ledger_id":1,"debit":0.0,"credit":0.0,"narration":"x"})"));
    }

    // A journal voucher writes no status, customer or items keys, and lines made without a
    // narration have no narration key.
    void journalGolden()
    {
        VoucherCreateRequest r;
        r.dataid = "T1";
        r.voucherNo = "JV-00000042";
        r.voucherDate = "2026-01-15";
        r.voucherTypeId = VoucherType::Journal;
        r.narration = "Accrual";
        r.totalAmount = Money::fromAmount(250.5);
        r.currencyCode = "AED";
        r.exchangeRate = 1.0;
        r.branchId = "BR-MAIN";
        r.details = {JournalLine::debitLine(12, Money::fromAmount(250.5)), JournalLine::creditLine(4, Money::fromAmount(250.5))};
        QCOMPARE(compact(r.toJson()),
                 QStringLiteral(
                     R"({"dataid":"T1","voucher_no":"JV-00000042","voucher_date":"2026-01-15","voucher_type_id":2,)"
                     R"("narration":"Accrual","total_amount":250.5,"currency_code":"AED","exchange_rate":1.0,)"
                     R"("branch_id":"BR-MAIN","details":[{"ledger_id":12,"debit":250.5,"credit":0.0},)"
                     R"({"ledger_id":4,"debit":0.0,"credit":250.5}]})"));
    }

    // A typed amount becomes whole cents once, and every amount key writes the number of those
    // cents: the line's side, the other side's 0.0 and total_amount alike.
    void amountNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "100" << "100.0";
        QTest::newRow("half") << "250.5" << "250.5";
        QTest::newRow("cents") << "1234.56" << "1234.56";
        QTest::newRow("one cent") << "0.01" << "0.01";
        QTest::newRow("tie away from zero") << "0.125" << "0.13";
        QTest::newRow("stored just below the tie") << "2.675" << "2.67";
        QTest::newRow("sub-cent") << "19.994999" << "19.99";
        QTest::newRow("negative tie") << "-2.125" << "-2.13";
        QTest::newRow("negative zero") << "-0.001" << "0.0";
        QTest::newRow("exponent") << "1.5e3" << "1500.0";
        QTest::newRow("large") << "12345678901.23" << "12345678901.23";
        // Near the largest amount a form takes the number is the double nearest the cents.
        QTest::newRow("near the largest") << "90071992547409.91" << "90071992547409.9";
    }
    // The same Money goes through debit and credit lines and through the total of both request
    // types, so all four writers must spell the cents alike.
    void amountNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // value() assumes the text parses; every row here is a valid amount.
        const Money amount = Money::fromText(typed).value();
        const QString other = QStringLiteral("0.0");
        QCOMPARE(compact(JournalLine::debitLine(3, amount).toJson()),
                 QStringLiteral(R"({"ledger_id":3,"debit":%1,"credit":%2})").arg(written, other));
        QCOMPARE(compact(JournalLine::creditLine(3, amount).toJson()),
                 QStringLiteral(R"({"ledger_id":3,"debit":%1,"credit":%2})").arg(other, written));
        VoucherCreateRequest journal;
        journal.totalAmount = amount;
        QCOMPARE(compact(journal.toJson()["total_amount"]), written);
        InvoiceCreateRequest invoice;
        invoice.totalAmount = amount;
        QCOMPARE(compact(invoice.toJson()["total_amount"]), written);
    }

    // Both rows share number, date, amount and lines; only the type (7 for receipt, 8 for payment)
    // and the id differ, showing that the body does not follow the type.
    void receiptPaymentGolden_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("voucherId"); // JSON text of the id
        QTest::addColumn<QString>("expected");
        QTest::newRow("new receipt")
            << VoucherType::Receipt << "null"
            << QStringLiteral(
                   R"({"dataid":"","voucher_id":null,"voucher_no":"RC-2026-000123","voucher_date":"2026-01-15",)"
                   R"("voucher_type_id":7,"total_amount":100.0,"narration":"","method":"Cash","ref_no":"",)"
                   R"("details":[{"ledger_id":4,"debit":100.0,"credit":0.0,"narration":"Money deposited to bank/cash"},)"
                   R"({"ledger_id":12,"debit":0.0,"credit":100.0,"narration":"Receipt received from customer"}],)"
                   R"("status":"Approved"})");
        QTest::newRow("edited payment")
            << VoucherType::Payment << "31"
            << QStringLiteral(
                   R"({"dataid":"","voucher_id":31,"voucher_no":"RC-2026-000123","voucher_date":"2026-01-15",)"
                   R"("voucher_type_id":8,"total_amount":100.0,"narration":"","method":"Cash","ref_no":"",)"
                   R"("details":[{"ledger_id":4,"debit":100.0,"credit":0.0,"narration":"Money deposited to bank/cash"},)"
                   R"({"ledger_id":12,"debit":0.0,"credit":100.0,"narration":"Receipt received from customer"}],)"
                   R"("status":"Approved"})");
    }
    // An empty dataid is still written as an empty string, and status comes after details at the
    // end.
    void receiptPaymentGolden()
    {
        QFETCH(int, type);
        QFETCH(QString, voucherId);
        QFETCH(QString, expected);
        VoucherCreateRequest r;
        r.dataid = "";
        // The id is taken from JSON text, so "null" gives a JSON null written as voucher_id null
        // and "31" gives a number; the parse result is dereferenced without a check.
        r.voucherId = *JsonUtil::parse(voucherId);
        r.voucherNo = "RC-2026-000123";
        r.voucherDate = "2026-01-15";
        r.voucherTypeId = type;
        r.totalAmount = Money::fromAmount(100);
        r.method = "Cash";
        r.details = {JournalLine::debitLine(4, Money::fromAmount(100), QString("Money deposited to bank/cash")),
                     JournalLine::creditLine(12, Money::fromAmount(100), QString("Receipt received from customer"))};
        QCOMPARE(compact(r.toJson()), expected);
    }

    // The type key appears only when a type is given, and a whole quantity such as 3 is written as
    // 3.0.
    void stockLineShapes()
    {
        QCOMPARE(compact(StockLine{7, 3, 12.5}.toJson()), QStringLiteral(R"({"item_id":7,"qty":3.0,"rate":12.5})"));
        QCOMPARE(compact(StockLine{7, 1, 0, QString(StockLine::In)}.toJson()),
                 QStringLiteral(R"({"item_id":7,"qty":1.0,"rate":0.0,"type":"In"})"));
    }

    // Rows pass raw doubles; Money::fromAmount turns each into cents before the journal is built.
    void salesJournalBalances_data()
    {
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("credits"); // revenue;vat as posted
        QTest::addColumn<QString>("total");
        QTest::newRow("whole") << 185.0 << 9.0 << "185.00;9.00" << "194.00";
        // Each credit is rounded on its own; the receivable is their sum, not the rounded raw sum (0.25).
        QTest::newRow("ties") << 0.125 << 0.125 << "0.13;0.13" << "0.26";
        // 33.333333 becomes 33.33 and 1.6666665 becomes 1.67, so the receivable is 35.00.
        QTest::newRow("fractions") << 33.333333 << 1.6666665 << "33.33;1.67" << "35.00";
        // A negative revenue gives a negative receivable debit of -2.13, which still equals the
        // credits.
        QTest::newRow("negative adjustment") << -2.125 << 0.0 << "-2.13;0.00" << "-2.13";
        QTest::newRow("zero") << 0.0 << 0.0 << "0.00;0.00" << "0.00";
    }
    // Lines come in a fixed order: receivable debit first, then revenue and VAT credits.
    void salesJournalBalances()
    {
        QFETCH(double, revenue);
        QFETCH(double, vat);
        QFETCH(QString, credits);
        QFETCH(QString, total);
        const SalesJournal j = salesInvoiceJournal(Money::fromAmount(revenue), Money::fromAmount(vat));
        QCOMPARE(int(j.details.size()), 3);
        QCOMPARE(j.details[0].ledgerId, (long long)PostingLedger::AccountsReceivable);
        QCOMPARE(j.details[1].ledgerId, (long long)PostingLedger::SalesRevenue);
        QCOMPARE(j.details[2].ledgerId, (long long)PostingLedger::VatOutput);
        QCOMPARE(j.details[1].credit.fixed2() + ";" + j.details[2].credit.fixed2(), credits);
        QCOMPARE(j.total.fixed2(), total);
        QCOMPARE(centsOf(j.details, true), centsOf(j.details, false));
        QCOMPARE(j.details[0].debit, j.total);
        // The written text of each amount has exactly the cents.
        const Json body = j.details[0].toJson();
        // Parsing the written debit back to cents must give the stored cents, so the dumped double
        // never lands on a neighbouring cent.
        QCOMPARE(NumberUtil::toCents(body["debit"].get<double>()), j.total.cents());
    }

    // Which ledger a party is posted to: a contact's own, anyone else the control ledger given.
    void partyLedger_data()
    {
        QTest::addColumn<QString>("chosenId"); // JSON text; "null" when the name alone is known
        QTest::addColumn<QString>("name");
        QTest::addColumn<qlonglong>("posted");
        QTest::newRow("customer contact by id") << "101" << "Al Noor" << 101LL;
        QTest::newRow("supplier contact by id") << "201" << "Emirates Wholesale" << 201LL;
        QTest::newRow("by name without an id") << "null" << "Al Noor" << 101LL;
        QTest::newRow("company name without a name") << "null" << "Gulf Star FZE" << 102LL;
        QTest::newRow("the id decides over the name") << "11" << "Al Noor" << 3LL;
        QTest::newRow("a bank ledger is no contact") << "11" << "Main Bank" << 3LL;
        QTest::newRow("the receivables ledger itself") << "3" << "Accounts Receivable" << 3LL;
        QTest::newRow("the payables ledger itself") << "5" << "Vendor Payables" << 3LL;
        QTest::newRow("group spelt otherwise") << "104" << "Lower Case" << 104LL;
        QTest::newRow("text id is no ledger id") << "\"101\"" << "Al Noor" << 3LL;
        QTest::newRow("unknown id") << "999" << "Al Noor" << 3LL;
        QTest::newRow("unknown name") << "null" << "Walk-in Customer" << 3LL;
        QTest::newRow("no party") << "null" << "" << 3LL;
    }
    // postingLedgerFor takes the ledger list, the chosen id, the party name and the fallback
    // ledger; only ledgers in the debtors or creditors group count as contacts, and the two
    // control ledgers 3 and 5 never do.
    void partyLedger()
    {
        QFETCH(QString, chosenId);
        QFETCH(QString, name);
        QFETCH(qlonglong, posted);
        // Ledger 102 has only a company name and ledger 104 gives its group under type with other
        // case and spacing; both still count as contacts.
        const RecordList<Ledger> ledgers = Ledger::decodeList(
            {Json{{"id", 3}, {"name", "Accounts Receivable"}, {"group_name", "Sundry Debtors"}},
             Json{{"id", 5}, {"name", "Vendor Payables"}, {"group_name", "Sundry Creditors"}},
             Json{{"id", 11}, {"name", "Main Bank"}, {"group_name", "Bank Accounts"}},
             Json{{"id", 101}, {"name", "Al Noor"}, {"group_name", "Sundry Debtors"}},
             Json{{"id", 102}, {"company_name", "Gulf Star FZE"}, {"group_name", "Sundry Debtors"}},
             Json{{"id", 104}, {"name", "Lower Case"}, {"type", " sundry debtors "}},
             Json{{"id", 201}, {"name", "Emirates Wholesale"}, {"group_name", "Sundry Creditors"}}});
        // Only a JSON number is an id: a quoted "101" fails to match, and an id that matches no
        // contact returns the fallback without trying the name.
        const Json id = Json::parse(chosenId.toStdString());
        QCOMPARE(PartyLedger::postingLedgerFor(ledgers, id, name, PostingLedger::AccountsReceivable), posted);
        // The invoice's receivable line follows it, and still balances.
        const SalesJournal j = salesInvoiceJournal(Money::fromAmount(100.0), Money::fromAmount(5.0), PartyLedger::postingLedgerFor(ledgers, id, name, 3));
        QCOMPARE(j.details[0].ledgerId, posted);
        QCOMPARE(j.details[0].debit.cents(), 10500LL);
    }
};

// Builds the test program's entry for this class; the moc include that follows is needed because
// the Q_OBJECT class is declared in this source file.
KESTROVA_TEST_MAIN(TestVoucherRecords)
#include "tst_voucher_records.moc"
