// Posted figures stay exact: journal lines in another currency are turned into base cents once,
// when they are posted, so every voucher's base debits equal its base credits and the workspace's
// balances add up to exactly zero, as the server lists them and as the client's trial balance
// adds them; the voucher list gives the total the lines were posted at, not the number as sent.
// kestrova_server runs in-process on a loopback port over a temporary database.
#include "test_main.h"

#include "base_currency.h"
#include "kestrova_server.h"
#include "loopback_demo_server.h"
#include "reports/report_data.h"
#include "sqlite_db.h"
#include "money/money.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

using Cents = std::vector<qint64>;

using Reply = ServerReply;

Json line(std::int64_t ledger, std::int64_t debitCents, std::int64_t creditCents)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = double(debitCents) / 100.0;
    l["credit"] = double(creditCents) / 100.0;
    l["narration"] = "Line";
    return l;
}

// A document of `type` (2 journal, 5 sales invoice, 7 receipt, 8 payment) in `currency` at `rate`
// with the given lines and total as sent.
Json document(const std::string& dataid, int type, const std::string& no, const char* currency, double rate,
              Json details, Json total)
{
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-10";
    b["voucher_type_id"] = type;
    b["narration"] = "Exact figures";
    b["total_amount"] = std::move(total);
    b["currency_code"] = currency;
    b["exchange_rate"] = rate;
    if (type == 5) {
        b["status"] = "Open";
        b["customer_name"] = "Gulf Star Trading";
        b["due_date"] = "2026-04-10";
    }
    b["details"] = std::move(details);
    return b;
}

std::string endpoint(int type)
{
    return type == 5 ? "/kestrova_backend/index.php/api/invoices/create" : "/kestrova_backend/index.php/api/vouchers/create";
}

// `total` cents cut into `parts` positive amounts at random.
std::vector<std::int64_t> split(std::mt19937_64& random, std::int64_t total, int parts)
{
    std::vector<std::int64_t> cuts{0, total};
    while (int(cuts.size()) < parts + 1) {
        const std::int64_t cut = std::uniform_int_distribution<std::int64_t>(1, total - 1)(random);
        if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::int64_t> out;
    for (std::size_t i = 1; i < cuts.size(); ++i) out.push_back(cuts[i] - cuts[i - 1]);
    return out;
}

} // namespace

class TstExactFigures : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;

    std::string dbPath() const { return srv_.dbPath(); }
    std::string unique(const char* prefix) { return srv_.unique(prefix); }
    Reply post(const std::string& path, const Json& body) { return srv_.post(path, body); }
    Json list(const char* path)
    {
        const Reply r = srv_.get(path);
        return r.ok() ? r.body["data"] : Json::array();
    }
    Json voucherRecord(const std::string& no)
    {
        for (const Json& v : list("/api/vouchers/list"))
            if (v.value("voucher_no", std::string()) == no) return v;
        return Json();
    }
    // The workspace's ledger balances in cents, each as the ledgers list gives it.
    std::map<std::int64_t, long long> balances()
    {
        std::map<std::int64_t, long long> out;
        for (const Json& l : list("/api/masters/ledgers"))
            out[l["id"].get<std::int64_t>()] = NumberUtil::toCents(l["current_balance"].get<double>());
        return out;
    }
    static long long sum(const std::map<std::int64_t, long long>& b)
    {
        long long s = 0;
        for (const auto& [id, cents] : b) s += cents;
        return s;
    }
    // Per voucher number: its base debits and credits as stored with its lines, and how many of
    // its lines carry no base amount.
    struct StoredBase {
        long long debits = 0, credits = 0, missing = 0;
    };
    std::map<std::string, StoredBase> storedBase()
    {
        ServerDb::Database db;
        db.open(dbPath());
        auto st = db.prepare("SELECT v.voucher_no, COALESCE(SUM(j.base_debit_cents), 0), COALESCE(SUM(j.base_credit_cents), 0), "
                             "SUM(j.base_debit_cents IS NULL OR j.base_credit_cents IS NULL) FROM vouchers v "
                             "JOIN journal_lines j ON j.voucher_id = v.id GROUP BY v.id");
        std::map<std::string, StoredBase> out;
        while (st.step()) out[st.text(0)] = {st.int64(1), st.int64(2), st.int64(3)};
        return out;
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("figures.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
    }
    void cleanupTestCase()
    {
        srv_.stop();
    }

    // --- The conversion of one voucher's lines --------------------------------------------------

    void linesConvertToBalancedBaseCents_data()
    {
        QTest::addColumn<Cents>("debits");  // per line, in the voucher's currency (0: a credit line)
        QTest::addColumn<Cents>("credits");
        QTest::addColumn<double>("rate");
        QTest::addColumn<Cents>("baseDebits");
        QTest::addColumn<Cents>("baseCredits");
        // Rounded one by one: 4 + 4 against 7. The first of the equal debits takes the cent.
        QTest::newRow("0.01 + 0.01 against 0.02 at 3.6725") << Cents{1, 1, 0} << Cents{0, 0, 2} << 3.6725
                                                            << Cents{3, 4, 0} << Cents{0, 0, 7};
        QTest::newRow("the largest line takes the remainder") << Cents{5, 0, 0, 0} << Cents{0, 1, 1, 3} << 3.6725
                                                              << Cents{18, 0, 0, 0} << Cents{0, 4, 4, 10};
        QTest::newRow("the base currency leaves the cents alone") << Cents{12345, 0, 0} << Cents{0, 12000, 345} << 1.0
                                                                  << Cents{12345, 0, 0} << Cents{0, 12000, 345};
        QTest::newRow("one line a side") << Cents{100, 0} << Cents{0, 100} << 0.2724 << Cents{27, 0} << Cents{0, 27};
        // Each 0.50 at 0.01 rounds up to a cent, 2.50 to 3 cents: two cents too many, taken from the
        // largest lines one cent each so none goes below zero.
        QTest::newRow("a surplus larger than the largest line") << Cents{50, 50, 50, 50, 50, 0} << Cents{0, 0, 0, 0, 0, 250}
                                                                << 0.01 << Cents{0, 0, 1, 1, 1, 0} << Cents{0, 0, 0, 0, 0, 3};
        QTest::newRow("a rate that makes nothing of it") << Cents{1, 0} << Cents{0, 1} << 0.0001 << Cents{0, 0} << Cents{0, 0};
        QTest::newRow("a large rate") << Cents{333, 667, 0} << Cents{0, 0, 1000} << 1234.56789
                                      << Cents{411111, 823457, 0} << Cents{0, 0, 1234568};
    }
    void linesConvertToBalancedBaseCents()
    {
        QFETCH(Cents, debits);
        QFETCH(Cents, credits);
        QFETCH(double, rate);
        QFETCH(Cents, baseDebits);
        QFETCH(Cents, baseCredits);
        std::vector<BaseCurrency::Line> lines;
        std::int64_t total = 0;
        for (std::size_t i = 0; i < debits.size(); ++i) {
            lines.push_back({debits[i], credits[i]});
            total += debits[i];
        }
        const auto base = BaseCurrency::convertLines(lines, total, rate);
        QVERIFY(base);
        Cents gotDebits, gotCredits;
        for (const BaseCurrency::Converted& c : *base) {
            gotDebits.push_back(c.debitCents);
            gotCredits.push_back(c.creditCents);
        }
        QCOMPARE(gotDebits, baseDebits);
        QCOMPARE(gotCredits, baseCredits);
    }

    void amountsTooLargeInTheBaseCurrencyAreRefused_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("refused");
        // 1,000,000,000 in the voucher's currency.
        QTest::newRow("at rate 1") << 1.0 << false;
        QTest::newRow("up to the largest amount") << 1000.0 << false;
        QTest::newRow("beyond it") << 1000.01 << true;
        QTest::newRow("the largest rate") << 1e9 << true;
    }
    void amountsTooLargeInTheBaseCurrencyAreRefused()
    {
        QFETCH(double, rate);
        QFETCH(bool, refused);
        const std::int64_t cents = 100'000'000'000;
        QCOMPARE(!BaseCurrency::convertLines({{cents, 0}, {0, cents}}, cents, rate), refused);
        const Json body = document(dataid_, 2, unique("FX-BIG-"), "USD", rate,
                                   Json::array({line(11, cents, 0), line(13, 0, cents)}), double(cents) / 100.0);
        const Reply r = post(endpoint(2), body);
        QCOMPARE(r.ok(), !refused);
        if (refused) {
            QCOMPARE(r.status, 400);
            QVERIFY2(r.body.value("error", std::string()).find("base currency") != std::string::npos, r.body.dump().c_str());
        }
    }

    // --- Through the server ---------------------------------------------------------------------

    // Vouchers of every kind in several currencies at random rates and amounts (seeded, so a
    // failure repeats): each stores base debits equal to its base credits, the base total the
    // client's reports take for it is what its lines were posted at, and the balances still add
    // up to what they did before (the demo workspace's own add up to zero).
    void randomVouchersKeepTheBalancesExact_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("seed 1") << quint64(1) << 40;
        QTest::newRow("seed 20261216") << quint64(20261216) << 40;
        QTest::newRow("seed 7 small amounts") << quint64(7) << 40;
    }
    void randomVouchersKeepTheBalancesExact()
    {
        QFETCH(quint64, seed);
        QFETCH(int, count);
        const auto before = balances();
        QCOMPARE(sum(before), 0LL);

        std::mt19937_64 random(seed);
        std::vector<std::int64_t> ledgers;
        for (const auto& [id, cents] : before) ledgers.push_back(id);
        QVERIFY(ledgers.size() >= 4);
        struct Currency {
            const char* code;
            double rate;
        };
        const Currency currencies[] = {{"USD", 3.6725}, {"EUR", 4.02}, {"GBP", 4.65}, {"INR", 0.044}, {"OMR", 9.55}};
        const int types[] = {2, 5, 7, 8};
        const bool small = seed == 7;
        std::vector<std::string> numbers;
        for (int n = 0; n < count; ++n) {
            const Currency& c = currencies[random() % std::size(currencies)];
            // The workspace's rate, or one of the voucher's own with up to six decimals.
            double rate = c.rate;
            if (random() % 3 != 0) rate = double(std::uniform_int_distribution<int>(1, 20'000'000)(random)) / 1e6;
            const int type = types[random() % std::size(types)];
            const int debitLines = 1 + int(random() % 4), creditLines = 1 + int(random() % 4);
            const std::int64_t total = std::uniform_int_distribution<std::int64_t>(
                std::max(debitLines, creditLines) + 1, small ? 40 : 5'000'000)(random);
            Json details = Json::array();
            std::vector<Json> lines;
            for (std::int64_t d : split(random, total, debitLines))
                lines.push_back(line(ledgers[random() % ledgers.size()], d, 0));
            for (std::int64_t cr : split(random, total, creditLines))
                lines.push_back(line(ledgers[random() % ledgers.size()], 0, cr));
            std::shuffle(lines.begin(), lines.end(), random);
            for (Json& l : lines) details.push_back(std::move(l));
            const std::string no = unique("FX-");
            const Json body = document(dataid_, type, no, c.code, rate, std::move(details), double(total) / 100.0);
            const Reply r = post(endpoint(type), body);
            QVERIFY2(r.ok(), (body.dump() + " -> " + r.body.dump()).c_str());
            numbers.push_back(no);
        }

        const auto after = balances();
        QCOMPARE(sum(after), 0LL);
        // The client's trial balance over the same list: its two sides are equal to the cent.
        Reports::Inputs in;
        JsonList ledgerRows;
        for (const Json& l : list("/api/masters/ledgers")) ledgerRows.push_back(l);
        in.ledgers = Ledger::decodeShared(ledgerRows);
        const Reports::Report trial = Reports::trialBalance(in);
        QCOMPARE(trial.figures.totalDebit.cents(), trial.figures.totalCredit.cents());

        const auto stored = storedBase();
        std::map<std::string, Json> records;
        for (const Json& v : list("/api/vouchers/list")) records[v.value("voucher_no", std::string())] = v;
        for (const std::string& no : numbers) {
            QVERIFY2(stored.count(no), no.c_str());
            const StoredBase& b = stored.at(no);
            QCOMPARE(b.missing, 0LL);
            QVERIFY2(b.debits == b.credits, (no + ": " + std::to_string(b.debits) + " against " + std::to_string(b.credits)).c_str());
            QVERIFY(records.count(no));
            QCOMPARE(Voucher::fromJson(records.at(no)).baseAmount(QStringLiteral("AED")).cents(), b.debits);
        }
    }

    // The journal of the report: 0.01 + 0.01 against 0.02 at 3.6725 left the balances 0.01 apart.
    void aOneCentJournalInDollarsLeavesNoCent()
    {
        const std::string no = unique("FX-CENT-");
        const Json body = document(dataid_, 2, no, "USD", 3.6725,
                                   Json::array({line(11, 1, 0), line(12, 1, 0), line(13, 0, 2)}), 0.02);
        QVERIFY(post(endpoint(2), body).ok());
        QCOMPARE(sum(balances()), 0LL);
        const StoredBase b = storedBase().at(no);
        QCOMPARE(b.debits, 7LL);
        QCOMPARE(b.credits, 7LL);
    }

    // A voucher stored before lines kept their base amounts reads as it always did: its lines are
    // converted with their rate when the balances are listed.
    void linesWithoutBaseAmountsAreConvertedAsBefore()
    {
        const auto before = balances();
        const std::string no = unique("FX-OLD-");
        QVERIFY(post(endpoint(2), document(dataid_, 2, no, "USD", 2.5, Json::array({line(11, 1000, 0), line(13, 0, 1000)}), 10.0)).ok());
        {
            ServerDb::Database db;
            db.open(dbPath());
            db.exec("UPDATE journal_lines SET base_debit_cents = NULL, base_credit_cents = NULL, rate = 2.0 WHERE voucher_id = "
                    "(SELECT id FROM vouchers WHERE voucher_no = '" + no + "')");
        }
        auto after = balances();
        QCOMPARE(after.at(11) - before.at(11), 2000LL);
        QCOMPARE(after.at(13) - before.at(13), -2000LL);
    }

    // --- The total that was posted --------------------------------------------------------------

    void theListGivesThePostedTotal_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("counterSale"); // a sale without the invoice form's keys
        QTest::addColumn<QByteArray>("sent");  // total_amount as written in the request
        QTest::addColumn<qint64>("cents");     // what the lines are posted at
        QTest::addColumn<QByteArray>("listed");
        QTest::newRow("journal 100.0000001") << 2 << false << QByteArray("100.0000001") << qint64(10000) << QByteArray("100.0");
        QTest::newRow("receipt 0.30000000000000004") << 7 << false << QByteArray("0.30000000000000004") << qint64(30)
                                                     << QByteArray("0.3");
        QTest::newRow("payment 19.999999999") << 8 << false << QByteArray("19.999999999") << qint64(2000) << QByteArray("20.0");
        QTest::newRow("invoice 1234.5600000001") << 5 << false << QByteArray("1234.5600000001") << qint64(123456)
                                                 << QByteArray("1234.56");
        QTest::newRow("counter sale 0.30000000000000004") << 5 << true << QByteArray("0.30000000000000004") << qint64(30)
                                                          << QByteArray("0.3");
        QTest::newRow("counter sale 49.99999999999") << 5 << true << QByteArray("49.99999999999") << qint64(5000)
                                                     << QByteArray("50.0");
        QTest::newRow("a whole total keeps its form") << 2 << false << QByteArray("5") << qint64(500) << QByteArray("5");
        QTest::newRow("an exact total keeps its form") << 7 << false << QByteArray("12.5") << qint64(1250) << QByteArray("12.5");
    }
    void theListGivesThePostedTotal()
    {
        QFETCH(int, type);
        QFETCH(bool, counterSale);
        QFETCH(QByteArray, sent);
        QFETCH(qint64, cents);
        QFETCH(QByteArray, listed);
        const std::string no = unique("TOT-");
        Json body = document(dataid_, type, no, "AED", 1.0, Json::array({line(11, cents, 0), line(13, 0, cents)}),
                             Json::parse(sent.toStdString()));
        if (counterSale) body.erase("due_date");
        const auto before = balances();
        const Reply r = post(endpoint(type), body);
        QVERIFY2(r.ok(), r.body.dump().c_str());
        const Json record = voucherRecord(no);
        QVERIFY(record.is_object());
        QCOMPARE(QByteArray::fromStdString(record["total_amount"].dump()), listed);
        QCOMPARE(NumberUtil::toCents(record["total_amount"].get<double>()), cents);
        // The record keeps its keys in their order.
        QCOMPARE(QByteArray::fromStdString(record.begin().key()), QByteArray("id"));
        const auto after = balances();
        QCOMPARE(after.at(11) - before.at(11), cents);
    }

    // A quick edit of an invoice's total in another currency: the list gives the posted total and
    // the lines are converted anew, still balanced in base cents.
    void aQuickEditKeepsTheFiguresExact()
    {
        const std::string no = unique("FX-EDIT-");
        const Json body = document(dataid_, 5, no, "USD", 3.6725,
                                   Json::array({line(3, 2, 0), line(9, 0, 1), line(7, 0, 1)}), 0.02);
        QVERIFY(post(endpoint(5), body).ok());
        const Json record = voucherRecord(no);
        QVERIFY(record.is_object());
        Json edit = Json::object();
        edit["dataid"] = dataid_;
        edit["id"] = record["id"];
        edit["total_amount"] = 0.30000000000000004;
        const Reply r = post("/kestrova_backend/index.php/api/vouchers/save", edit);
        QVERIFY2(r.ok(), r.body.dump().c_str());
        QCOMPARE(QByteArray::fromStdString(voucherRecord(no)["total_amount"].dump()), QByteArray("0.3"));
        const StoredBase b = storedBase().at(no);
        QCOMPARE(b.missing, 0LL);
        QCOMPARE(b.debits, b.credits);
        QCOMPARE(b.debits, qint64(std::round(30 * 3.6725)));
        QCOMPARE(sum(balances()), 0LL);
    }
};

KESTROVA_TEST_MAIN(TstExactFigures)
#include "tst_exact_figures.moc"
