// The entry field: the exact code/barcode pass first, the quick-entry grammar (with an empty cart
// and with lines), customer matching, exact -> partial -> chooser, the SET QTY action, the
// catalogue filter, and that the lookup indexes follow list changes.
#include "screens/pos/catalog_model.h"
#include "pos/entry_grammar.h"
#include "pos/pos_format.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

// Registering Json with Qt's meta-type system allows tiles_data to use it as a QTest data column.
Q_DECLARE_METATYPE(Json)

namespace {

// The items mix the key spellings the loader accepts: barcodes as strings or numbers,
// category_name or category, sales_rate, rate or selling_price, and a text id "t4". Codes "12-345"
// and "2x4" look like grammar and a name "5+" looks like a quantity. Item 7's barcode ends one
// ledger's phone. Item 10's own barcode is also item 11's Box barcode.
SharedItems demoItems()
{
    return ItemRecords::shared({
        Json::parse(R"({"id":1,"item_code":"SKU-0001","barcode":"6291041500213","name":"Arabica Coffee","sales_rate":55,"category_name":"Beverages","stock_qty":120})"),
        Json::parse(R"({"id":2,"item_code":"SKU-0002","barcode":6291001200059,"name":"Fresh Milk 1L","sales_rate":6.5,"category":"Snacks & Dairy","stock_qty":10})"),
        Json::parse(R"({"id":3,"item_code":"SKU-0003","name":"Milk Powder","rate":30})"),
        Json::parse(R"({"id":"t4","code":"12-345","name":"Hinge 12-345","selling_price":4})"),
        Json::parse(R"({"id":5,"item_code":"2x4","name":"Timber 2x4","sales_rate":9})"),
        Json::parse(R"({"id":6,"item_code":"ABC123","name":"Widget","sales_rate":1})"),
        Json::parse(R"({"id":7,"item_code":"K-9","barcode":"5012345","name":"Dog Food"})"),
        Json::parse(R"({"id":8,"item_code":"NM","name":"5+"})"),
        Json::parse(R"({"id":9,"item_code":"SK-345","name":"Bracket"})"),
        Json::parse(R"({"id":10,"item_code":"RICE-5","barcode":"6291055500315","name":"Basmati Rice 5kg","sales_rate":34.5,)"
                    R"("alternate_units":[{"unit_name":"Sack","conversion_factor":4,"selling_price":0,"barcode":"6291055500322"},)"
                    R"({"unit_name":"Pallet","conversion_factor":40,"selling_price":1311,"barcode":6291055501312}]})"),
        Json::parse(R"({"id":11,"item_code":"TEA","name":"Green Tea","alternate_units":[{"unit_name":"Box","barcode":"6291055500315"},)"
                    R"({"unit_name":"Case","conversion_factor":24,"barcode":"6291055500339"}]})"),
    });
}

// There are accounting ledgers (cash, bank, receivables, supplier) and customers in Sundry
// Debtors. The bank ledger has the same phone as customer 20. Customer 21 uses the cust_code,
// mobile and type keys. Customer 22's group has blanks and lower case. Customer 23's phone ends
// with item 7's barcode.
SharedRecords<Ledger> demoLedgers()
{
    return Ledger::decodeShared({
        Json::parse(R"({"id":1,"name":"Cash in Hand","code":"1001","group_name":"Cash-in-Hand"})"),
        Json::parse(R"({"id":2,"name":"Card Receipts","phone":"+971 50 123 4567","group_name":"Bank Accounts"})"),
        Json::parse(R"({"id":3,"name":"Accounts Receivable","code":"1100","group_name":"Sundry Debtors"})"),
        Json::parse(R"({"id":201,"name":"Emirates Wholesale","code":"SUP-001","phone":"0521112222","group_name":"Sundry Creditors"})"),
        Json::parse(R"({"id":20,"name":"Ali Hassan","code":"CUST-001","phone":"+971 50 123 4567","group_name":"Sundry Debtors"})"),
        Json::parse(R"({"id":21,"name":"Sara Ali","cust_code":"C-22","mobile":"0559876543","type":"Sundry Debtors"})"),
        Json::parse(R"({"id":22,"name":"Widget Buyer","code":"abc123x","group_name":" sundry debtors "})"),
        Json::parse(R"({"id":23,"name":"Kennel Club","phone":"000 5012345","group_name":"Sundry Debtors"})"),
    });
}

} // namespace

class TstPosEntry : public QObject {
    Q_OBJECT

    SharedItems m_items = demoItems();
    SharedRecords<Ledger> m_ledgers = demoLedgers();
    // Built once in initTestCase from the two lists above and shared by every data row that uses
    // it.
    PosLookup m_lookup;

    static QString kindName(EntryDecision::Kind k)
    {
        switch (k) {
        case EntryDecision::Kind::Nothing: return "nothing";
        case EntryDecision::Kind::OpenCheckout: return "checkout";
        case EntryDecision::Kind::SetQty: return "setqty";
        case EntryDecision::Kind::SelectCustomer: return "customer";
        case EntryDecision::Kind::AddItem: return "add";
        case EntryDecision::Kind::AddSilently: return "addsilent";
        case EntryDecision::Kind::Choose: return "choose";
        case EntryDecision::Kind::NoMatch: return "nomatch";
        }
        return {};
    }
    // The decision in a short form: kind, n, and the item id / ledger id / candidate ids.
    QString describe(const EntryDecision& d) const
    {
        // The quantity is printed in its shortest form, e.g. 2.5 or -5.
        QString s = kindName(d.kind) + ' ' + NumberUtil::shortest(d.n);
        // An item id is printed as its JSON dump, so the text id comes out quoted as "t4" while
        // numeric ids stay bare.
        if (d.kind == EntryDecision::Kind::AddItem || d.kind == EntryDecision::Kind::AddSilently)
            s += ' ' + QString::fromStdString((*m_items)[size_t(d.index)].id.dump());
        // A unit index of 0 or more means one of the item's alternate units.
        if (d.unit >= 0)
            s += QStringLiteral(" unit %1").arg(d.unit);
        if (d.kind == EntryDecision::Kind::SelectCustomer)
            s += ' ' + QString::fromStdString((*m_ledgers)[size_t(d.index)].id.dump());
        // Candidates are the chooser's item indexes, in order, each printed as its item's id.
        for (int c : d.candidates)
            s += ' ' + QString::fromStdString((*m_items)[size_t(c)].id.dump());
        return s;
    }

private slots:
    void initTestCase()
    {
        // The lookup indexes are built here, before any test row runs.
        m_lookup.setItems(m_items);
        m_lookup.setLedgers(m_ledgers);
    }

    void grammar_data()
    {
        QTest::addColumn<QString>("input");
        // Tells the grammar whether the cart already has lines; a quantity action such as "5+"
        // needs a line to act on.
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("expected");
        // exact code / barcode of the whole text comes first
        QTest::newRow("code with dash scans") << "SKU-0001" << true << "add 1 1";
        QTest::newRow("code, blanks and case ignored") << "  abc123 " << false << "add 1 6";
        // "12-345" could read as quantity 12, a minus and the rest "345". The exact code pass runs
        // first, so the text adds the item with that code.
        QTest::newRow("grammar-shaped code 12-345") << "12-345" << true << "add 1 \"t4\"";
        QTest::newRow("grammar-shaped code 2x4") << "2X4" << false << "add 1 5";
        QTest::newRow("barcode sent as a number") << "6291001200059" << false << "add 1 2";
        // "5012345" is item 7's barcode and also the end of customer 23's phone; the barcode wins.
        QTest::newRow("barcode beats a phone ending") << "5012345" << false << "add 1 7";
        // a pack unit's barcode adds the item in that unit
        QTest::newRow("pack barcode scans") << "6291055500322" << true << "add 1 10 unit 0";
        QTest::newRow("pack barcode sent as a number") << "6291055501312" << false << "add 1 10 unit 1";
        QTest::newRow("pack barcode with a quantity") << "3x 6291055501312" << false << "add 3 10 unit 1";
        QTest::newRow("pack barcode taken back") << "2-6291055500339" << true << "add -2 11 unit 1";
        // This barcode is item 10's own and item 11's Box barcode. The item's own barcode wins and
        // no unit is set.
        QTest::newRow("an item's own barcode beats a pack's") << "6291055500315" << false << "add 1 10";
        QTest::newRow("pack barcodes are not partial-matched") << "629105550" << false << "nomatch 1";
        // A: set the selected line's quantity
        QTest::newRow("5+ with lines") << "5+" << true << "setqty 5";
        QTest::newRow("2.5+ with lines") << "2.5+" << true << "setqty 2.5";
        QTest::newRow("0+ with lines") << "0+" << true << "setqty 0";
        QTest::newRow("5- with lines") << "5-" << true << "setqty -5";
        // Two minus signs cancel, so the selected line is set to 5.
        QTest::newRow("-5- with lines") << "-5-" << true << "setqty 5";
        // With no line to set, the whole text "5+" is looked up and matches the item whose name is
        // "5+".
        QTest::newRow("5+ with an empty cart is looked up whole") << "5+" << false << "add 5 8";
        // No item matches, but the decision still carries the quantity -6.
        QTest::newRow("6- with an empty cart") << "6-" << false << "nomatch -6";
        // a number beyond what a line takes is no quantity: the text is looked up whole
        QTest::newRow("the largest quantity +") << "1000000000000+" << true << "setqty 1000000000000";
        QTest::newRow("a quantity too large +") << "1000000000001+" << true << "nomatch 1";
        QTest::newRow("a 1 with 30 zeros -") << "1" + QString(30, QLatin1Char('0')) + "-" << true << "nomatch 1";
        QTest::newRow("a 1 with 30 zeros x code") << "1" + QString(30, QLatin1Char('0')) + "x SKU-0003" << false << "nomatch 1";
        QTest::newRow("the largest quantity x code") << "1000000000000x SKU-0003" << false << "add 1000000000000 3";
        // B: quantity, operator, rest
        QTest::newRow("5x code") << "5x SKU-0003" << true << "add 5 3";
        QTest::newRow("5 * code") << "5 * sku-0003" << false << "add 5 3";
        QTest::newRow("2/code") << "2/Widget" << false << "add 2 6";
        QTest::newRow("5+code") << "5+SKU-0003" << false << "add 5 3";
        QTest::newRow("5-code adds -5") << "5-sku-0003" << true << "add -5 3";
        // The rest after the quantity matches an item name exactly, ignoring case.
        QTest::newRow("3x name exact") << "3x dog food" << false << "add 3 7";
        // a counted code or barcode is the item's, even where its digits end a customer's phone
        QTest::newRow("counted barcode that ends a phone") << "2x5012345" << false << "add 2 7";
        // prefixes
        QTest::newRow("-12 looked up as is") << "-12" << false << "nomatch 1";
        QTest::newRow("+12 looked up as is") << "+12" << false << "nomatch 1";
        QTest::newRow("-code adds -1") << "-Widget" << true << "add -1 6";
        QTest::newRow("+code adds 1") << "+widget" << true << "add 1 6";
        // partial matches
        QTest::newRow("one partial adds silently") << "coffee" << false << "addsilent 1 1";
        // "milk" matches items 2 and 3, so the chooser opens and keeps the quantity -5 from the
        // prefix.
        QTest::newRow("several partials open the chooser with n") << "5-milk" << true << "choose -5 2 3";
        QTest::newRow("-milk chooses with -1") << "-milk" << true << "choose -1 2 3";
        // A leading part of a barcode never matches by itself.
        QTest::newRow("barcodes are not partial-matched") << "629104150" << false << "nomatch 1";
        // "345" is part of both "12-345" and "SK-345", so both items are offered.
        QTest::newRow("partial on code") << "345" << false << "choose 1 \"t4\" 9";
        // blanks
        QTest::newRow("blanks, empty cart") << "   " << false << "nothing 1";
        // Blanks with lines in the cart open checkout; with an empty cart they do nothing.
        QTest::newRow("blanks, lines") << "  " << true << "checkout 1";
    }
    void grammar()
    {
        QFETCH(QString, input);
        QFETCH(bool, lines);
        QFETCH(QString, expected);
        // Each row's decision is reduced to its short form and compared as text.
        QCOMPARE(describe(EntryGrammar::decide(input, lines, m_lookup)), expected);
    }

    void customers_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code exact") << "cust-001" << "customer 1 20";
        QTest::newRow("cust_code") << "C-22" << "customer 1 21";
        QTest::newRow("phone exact") << "+971 50 123 4567" << "customer 1 20";
        // Seven digits are matched against the end of a phone, so "1234567" finds "+971 50 123
        // 4567".
        QTest::newRow("seven digits match the phone's end") << "1234567" << "customer 1 20";
        QTest::newRow("six characters do not") << "234567" << "nomatch 1";
        QTest::newRow("mobile ending") << "9876543" << "customer 1 21";
        QTest::newRow("cust- name") << "cust-ali" << "customer 1 20";
        // "cust-" with no name picks the first customer in list order.
        QTest::newRow("cust- alone picks the first customer") << "cust-" << "customer 1 20";
        QTest::newRow("accounting ledgers are not customers") << "cash" << "nomatch 1";
        QTest::newRow("cash in hand's code 1001") << "1001" << "nomatch 1";
        // The bank ledger and customer 20 share this phone; only the customer is returned.
        QTest::newRow("bank ledger's phone goes to the customer") << "+971 50 123 4567" << "customer 1 20";
        QTest::newRow("accounts receivable's code") << "1100" << "nomatch 1";
        QTest::newRow("supplier's code") << "sup-001" << "nomatch 1";
        QTest::newRow("supplier's phone ending") << "1112222" << "nomatch 1";
        QTest::newRow("group by type, blanks and case ignored") << "abc123x" << "customer 1 22";
        // The quantity 5 is kept, and the rest "abc123x" is customer 22's code. The customer is
        // selected rather than the item "ABC123".
        QTest::newRow("customer code over item name") << "5xabc123x" << "customer 5 22";
        QTest::newRow("seven letters never match by phone") << "abcdefg" << "nomatch 1";
    }
    void customers()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Every customer row runs against an empty cart.
        QCOMPARE(describe(EntryGrammar::decide(input, false, m_lookup)), expected);
    }

    // Ledger 1's phone ends in 2223333 and ledger 2's code is exactly 2223333. The result is index
    // 0, because list order decides before the kind of rule.
    void customerRulesLinear()
    {
        // First customer in list order wins across rules: the suffix rule on an earlier customer
        // beats an exact code on a later one.
        auto ledgers = Ledger::decodeShared({
            Json::parse(R"({"id":1,"name":"First","phone":"111 2223333","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":2,"name":"Second","code":"2223333","group_name":"Sundry Debtors"})"),
        });
        PosLookup lookup;
        lookup.setLedgers(ledgers);
        QCOMPARE(lookup.matchCustomer(QStringLiteral("2223333")), std::optional<int>(0));
    }

    // The indexed customer match against the rules applied to each customer in list order, over
    // phones with leading zeros, separators, letters, non-ASCII digits and more digits than a
    // packed ending holds. `id` is the ledger found, 0 for none.
    void customerIndexAgreesWithTheRules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("id");
        QTest::newRow("seven digits of an ending") << "0001234" << 1;
        QTest::newRow("separators in the query") << "000 1234" << 1;
        QTest::newRow("four digits are too short") << "1234" << 0;
        // Letters count toward the seven characters of an ending.
        QTest::newRow("letters count toward the seven") << "abc1234" << 1;
        QTest::newRow("one digit among letters") << "abcdef4" << 1;
        QTest::newRow("one digit, a later customer") << "abcdef6" << 4;
        // "0000000" is ledger 8's mobile exactly. No earlier customer's phone ends with it.
        QTest::newRow("all zeros, exact and ending") << "0000000" << 8;
        QTest::newRow("more zeros than the phone has") << "00000000" << 0;
        // "00001234" is ledger 9's whole phone, but it is also the end of ledger 1's digits
        // 0500001234. Ledger 1 comes first and wins.
        QTest::newRow("an earlier ending beats an exact phone") << "00001234" << 1;
        QTest::newRow("ending inside a long phone") << "0123456" << 5;
        // Long queries must still match the last digits of ledger 5's 23-digit phone.
        QTest::newRow("seventeen digits") << "01234567890123456" << 5;
        QTest::newRow("eighteen digits") << "501234567890123456" << 5;
        QTest::newRow("every digit of a long phone") << "00971501234567890123456" << 5;
        // The query has 24 digits and ledger 5's phone has 23, so it cannot be an ending.
        QTest::newRow("one digit more than the phone") << "100971501234567890123456" << 0;
        QTest::newRow("long phone exact") << "+00 971 50 1234 5678 9012 3456" << 5;
        QTest::newRow("arabic digits exact") << "٠٥٠١٢٣٤٥٦٧" << 10;
        // Seven Arabic-Indic digits do not count as a phone ending, though the full number matches
        // exactly.
        QTest::newRow("arabic digits are no ending") << "٠٥٠١٢٣٤" << 0;
        // "9988776" ends ledger 4's phone, which comes before ledger 11's identical code.
        QTest::newRow("an ending beats a later code") << "9988776" << 4;
        QTest::newRow("cust- name") << "cust-long" << 5;
        QTest::newRow("cust- alone") << "cust-" << 1;
        QTest::newRow("cust- nobody") << "cust-zz" << 0;
        QTest::newRow("cust- digits end a phone") << "cust-0001234" << 1;
        QTest::newRow("code") << "p-6" << 6;
        QTest::newRow("phone sent as a number") << "501234567" << 12;
        QTest::newRow("short phone exact") << "12" << 13;
        // The bank ledger's phone ends in these digits, but banks are not customers.
        QTest::newRow("a bank's phone ending") << "1231234" << 0;
    }
    // Walking customers() with customerMatches in list order gives the reference answer. The
    // indexed matchCustomer must return the same index.
    void customerIndexAgreesWithTheRules()
    {
        QFETCH(QString, query);
        QFETCH(int, id);
        // Static, so the list is decoded once and shared by all rows of this test.
        static const SharedRecords<Ledger> ledgers = Ledger::decodeShared({
            Json::parse(R"({"id":1,"name":"Zero Lead","phone":"050 000 1234","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":2,"name":"Same Ending Later","phone":"+971-55-000-1234","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":13,"name":"Short","phone":"12","group_name":"Sundry Debtors"})"), // id 3 is the receivables account
            Json::parse(R"({"id":4,"name":"Letters","phone":"ext. 77 (office) 9988776","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":5,"name":"Long","phone":"+00 971 50 1234 5678 9012 3456","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":6,"name":"No Phone","code":"P-6","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":7,"name":"Bank","phone":"0501231234","group_name":"Bank Accounts"})"),
            Json::parse(R"({"id":8,"name":"Mobile Only","mobile":"0000000","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":9,"name":"Zeros Twin","phone":"00001234","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":10,"name":"Arabic Digits","phone":"٠٥٠١٢٣٤٥٦٧","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":11,"name":"Code Like A Phone","code":"9988776","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":12,"name":"Numeric Phone","phone":501234567,"group_name":"Sundry Debtors"})"),
        });
        PosLookup lookup;
        lookup.setLedgers(ledgers);
        std::optional<int> walked;
        for (const PosLookup::CustomerKeys& c : lookup.customers()) {
            if (PosLookup::customerMatches(c, query)) {
                walked = c.ledgerIndex;
                break;
            }
        }
        const std::optional<int> found = lookup.matchCustomer(query);
        QCOMPARE(found, walked);
        // The index found is mapped back to the ledger's integer id; "none" maps to 0.
        QCOMPARE(found ? int((*ledgers)[size_t(*found)].integerId().value_or(0)) : 0, id);
    }

    // Items whose name or code holds the text, in list order, as each item's texts tested on their
    // own; never a match across an item's name and code or across two items.
    void partialItemsAgreeWithEachItem_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("a word") << "milk";
        QTest::newRow("code digits") << "000";
        QTest::newRow("code and name together") << "coffeesku";
        QTest::newRow("two items together") << "coffeesku-0002";
        QTest::newRow("one character") << "e";
        QTest::newRow("the whole of a code") << "sku-0003";
        QTest::newRow("the end mark") << QStringLiteral("a") + QChar(0xFFFF);
        QTest::newRow("nothing") << "zzz";
        QTest::newRow("empty") << "";
    }
    void partialItemsAgreeWithEachItem()
    {
        QFETCH(QString, query);
        std::vector<int> expected;
        // The expected list tests each item's name and code keys on their own, with a plain
        // contains, in list order.
        for (size_t i = 0; i < m_lookup.itemKeys().size(); ++i) {
            const PosLookup::ItemKeys& k = m_lookup.itemKeys()[i];
            if (k.name.contains(query) || k.code.contains(query))
                expected.push_back(int(i));
        }
        QCOMPARE(m_lookup.partialItems(query), expected);
    }

    // The same agreement over texts that end after one or two characters, Arabic and mixed
    // scripts, for the entry field's partial match and the catalogue's search alike: a text of one
    // or two characters is matched at the very end of a name or code too, and never across two.
    void runMatchesAgreeWithEachItem_data()
    {
        QTest::addColumn<QString>("query");
        // Short Latin texts, some of them only the last one or two characters of a name or code.
        for (const char* q : {"x", "a", "b", "ab", "c", "ac", "ca", "zb", "k", "lk", "ea ", "1", "91", "629", "tea"})
            QTest::newRow(q) << QString::fromLatin1(q);
        // Arabic letters (kaf, alif, sheen, yeh, alif with hamza), alone and beside Latin ones.
        for (const char16_t* q : {u"\u0643", u"\u0643a", u"a\u0643", u"\u0627", u"\u0634\u0627", u"\u0634\u0627\u064A",
                                  u"\u064A \u0623", u"a \u0643"})
            QTest::newRow(QString::fromUtf16(q).toUtf8().constData()) << QString::fromUtf16(q);
    }
    // Six items cover Arabic and mixed names, codes of one or two characters, a numeric barcode
    // and an item with no code. The entry field's partial match and the catalogue's search must
    // each agree with their own per-item check.
    void runMatchesAgreeWithEachItem()
    {
        QFETCH(QString, query);
        const QString& q = query;
        auto items = ItemRecords::shared({
            Json::parse(R"({"id":1,"item_code":"AR-1","barcode":"6291","name":"شاي أخضر"})"),
            Json::parse(R"({"id":2,"item_code":"a","name":"x"})"),
            Json::parse(R"({"id":3,"item_code":"ab","name":"Tea ك"})"),
            Json::parse(R"({"id":4,"item_code":"Zb","name":"ac","barcode":91})"),
            Json::parse(R"({"id":5,"item_code":"k","name":"Milk"})"),
            Json::parse(R"({"id":6,"name":"كa شاي"})"),
        });
        PosLookup lookup;
        lookup.setItems(items);
        std::vector<int> expected;
        for (size_t i = 0; i < lookup.itemKeys().size(); ++i) {
            const PosLookup::ItemKeys& k = lookup.itemKeys()[i];
            if (k.name.contains(q) || k.code.contains(q))
                expected.push_back(int(i));
        }
        QCOMPARE(lookup.partialItems(q), expected);
        CatalogModel model;
        model.setItems(items);
        // The model takes "All" and compares it without case; the per-tile check below is given
        // the lower-case "all".
        model.setFilter(QStringLiteral("All"), q);
        std::vector<int> tiles;
        for (size_t i = 0; i < items->size(); ++i)
            if (CatalogModel::passes(CatalogModel::tileOf((*items)[i]), q, QStringLiteral("all")))
                tiles.push_back(int(i));
        QCOMPARE(model.rows(), tiles);
    }

    void applyMessages_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("clears");
        // Columns: message text, tone, how long it shows in ms, and whether it clears other
        // notices.
        QTest::newRow("set qty") << "2.5+" << "Set \"Arabica Coffee\" QTY to 2.5" << int(PosNotice::Tone::Success) << 900 << true;
        // A negative quantity gives a Warning tone instead of Success, with the same 900 ms.
        QTest::newRow("set negative qty") << "5-" << "Set \"Arabica Coffee\" QTY to -5" << int(PosNotice::Tone::Warning) << 900 << true;
        QTest::newRow("added") << "3x dog food" << "Added 3x \"Dog Food\" to cart" << int(PosNotice::Tone::Success) << 900 << true;
        QTest::newRow("added negative") << "-widget" << "Added -1x \"Widget\" to cart" << int(PosNotice::Tone::Warning) << 900 << true;
        // Selecting a customer shows for 2000 ms in the Accent tone.
        QTest::newRow("customer") << "cust-sara" << "Customer Selected: Sara Ali" << int(PosNotice::Tone::Accent) << 2000 << true;
        QTest::newRow("added in a pack unit") << "2x6291055501312" << "Added 2x \"Basmati Rice 5kg\" (Pallet) to cart"
                                              << int(PosNotice::Tone::Success) << 900 << true;
        // No match quotes the input untrimmed, uses the Error tone for 2000 ms and leaves other
        // notices in place.
        QTest::newRow("no match quotes the raw input") << "  Nothing Here " << "No item found matching \"  Nothing Here \""
                                                       << int(PosNotice::Tone::Error) << 2000 << false;
    }
    void applyMessages()
    {
        QFETCH(QString, input);
        PosCart cart;
        // One line (item 1) is in the cart and selected, so the quantity rows act on it.
        cart.addItem((*m_items)[0]);
        const EntryDecision d = EntryGrammar::decide(input, true, m_lookup);
        const std::optional<PosNotice> n = EntryGrammar::apply(d, input, cart, m_lookup);
        QVERIFY(n.has_value());
        QTEST(n->text, "text");
        QTEST(int(n->tone), "tone");
        QTEST(n->durationMs, "duration");
        QTEST(n->clearOthers, "clears");
    }

    // In Arabic the messages are Arabic sentences in which a quantity reads left to right (a
    // negative one keeps its sign in front) and a name or typed text keeps its own direction.
    void applyMessagesInArabic_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("pieces");
        // These are the Unicode isolates LRI, FSI and PDI. A quantity is wrapped in LRI...PDI so
        // it reads left to right, and a name or typed text in FSI...PDI so it keeps its own
        // direction.
        const QString lri(QChar(0x2066)), fsi(QChar(0x2068)), pdi(QChar(0x2069));
        QTest::newRow("set qty") << "2.5+" << QStringList{fsi + "Arabica Coffee" + pdi, lri + "2.5" + pdi};
        // A negative quantity comes from AppLocale::leftToRight, so its minus sign stays in front.
        QTest::newRow("set negative qty") << "5-" << QStringList{fsi + "Arabica Coffee" + pdi, AppLocale::leftToRight("-5", "ar")};
        QTest::newRow("added negative") << "-widget" << QStringList{fsi + "Widget" + pdi, AppLocale::leftToRight("-1", "ar")};
        QTest::newRow("added in a pack unit") << "2x6291055501312"
                                              << QStringList{fsi + "Basmati Rice 5kg" + pdi, fsi + "Pallet" + pdi, lri + "2" + pdi};
        QTest::newRow("customer") << "cust-sara" << QStringList{fsi + "Sara Ali" + pdi};
        QTest::newRow("no match") << "  Nothing Here " << QStringList{fsi + "  Nothing Here " + pdi};
    }
    void applyMessagesInArabic()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, pieces);
        TempPrefs prefs;
        // The locale is switched to Arabic only around decide and apply.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        PosCart cart;
        cart.addItem((*m_items)[0]);
        const EntryDecision d = EntryGrammar::decide(input, true, m_lookup);
        const std::optional<PosNotice> n = EntryGrammar::apply(d, input, cart, m_lookup);
        // English is restored before any check runs, so a failing check cannot leave Arabic in
        // place for later tests.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY(n.has_value());
        for (const QString& piece : pieces)
            QVERIFY2(n->text.contains(piece), qPrintable(n->text));
        // At least one character from the Arabic block U+0600–U+06FF must appear in the message.
        QVERIFY2(n->text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(n->text));
    }

    // A pack barcode adds the item in that unit: its own line (not merged with the base unit's),
    // the unit's factor, and its price, else the base price x factor.
    void packUnitLines_data()
    {
        QTest::addColumn<QStringList>("scans");
        // Each line prints as unit, factor, rate and qty; lines are joined with "; ".
        QTest::addColumn<QString>("lines"); // unit factor rate qty per line
        QTest::newRow("pallet at its own price") << QStringList{"6291055501312"} << "Pallet 40 1311 1";
        // The Sack has no price, so its rate is the base price times the factor: 34.5 × 4 = 138.
        QTest::newRow("sack without a price: base x factor") << QStringList{"6291055500322"} << "Sack 4 138 1";
        QTest::newRow("pack and base lines apart, packs merge")
            << QStringList{"6291055501312", "RICE-5", "2x6291055501312"} << "Pallet 40 1311 3; Pcs 1 34.5 1";
        // Neither the Case nor the item has a price, so both lines are priced at 0.
        QTest::newRow("no price on the unit or the item") << QStringList{"6291055500339", "TEA"} << "Case 24 0 1; Pcs 1 0 1";
    }
    void packUnitLines()
    {
        QFETCH(QStringList, scans);
        PosCart cart;
        for (const QString& scan : scans)
            EntryGrammar::apply(EntryGrammar::decide(scan, !cart.isEmpty(), m_lookup), scan, cart, m_lookup);
        QStringList lines;
        for (const CartLine& l : cart.lines())
            lines << QStringLiteral("%1 %2 %3 %4").arg(l.unit, NumberUtil::shortest(l.factor), NumberUtil::shortest(l.rate), NumberUtil::shortest(l.qty));
        QTEST(lines.join(QStringLiteral("; ")), "lines");
    }

    void applyChangesCart()
    {
        PosCart cart;
        auto run = [&](const QString& input) { EntryGrammar::apply(EntryGrammar::decide(input, !cart.isEmpty(), m_lookup), input, cart, m_lookup); };
        run(QStringLiteral("SKU-0001"));
        run(QStringLiteral("Widget"));
        QCOMPARE(cart.count(), 2);
        // The line added most recently is the selected one.
        QCOMPARE(cart.selectedRowIndex(), 1);
        run(QStringLiteral("4+")); // selected line := 4, not added
        QCOMPARE(cart.lines()[1].qty, 4.0);
        QCOMPARE(cart.lines()[0].qty, 1.0);
        // A quantity of 0 keeps the line in the cart.
        run(QStringLiteral("0+")); // kept at 0
        QCOMPARE(cart.count(), 2);
        QCOMPARE(cart.lines()[1].qty, 0.0);
        cart.setSelectedRowIndex(7); // past the end: clamped for the grammar
        run(QStringLiteral("3+"));
        QCOMPARE(cart.lines()[1].qty, 3.0);
        run(QStringLiteral("cust-sara"));
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Sara Ali"));
        run(QStringLiteral("1-sku-0001")); // merge to 0 removes the line
        QCOMPARE(cart.count(), 1);
        QCOMPARE(cart.lines()[0].name, QStringLiteral("Widget"));
    }

    void typedQty_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << " 5 " << true << 5.0 << "Updated \"Widget\" QTY to 5";
        QTest::newRow("negative") << "-2" << true << -2.0 << "Updated \"Widget\" QTY to -2";
        // Zero, empty, text and nan are not quantities: the line keeps qty 1 and a hint is shown.
        QTest::newRow("zero") << "0" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
        QTest::newRow("empty") << "" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
        QTest::newRow("text") << "abc" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
        QTest::newRow("nan") << "nan" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
        // The limit is 1e12 in size, checked here with a negative value.
        QTest::newRow("the largest") << "-1e12" << true << -1e12 << "Updated \"Widget\" QTY to -1000000000000";
        // 1e19 and -1e30 are beyond the limit and are rejected in the same way as text.
        QTest::newRow("too large") << "1e19" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
        QTest::newRow("too large, negative") << "-1e30" << false << 1.0 << "Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons";
    }
    void typedQty()
    {
        QFETCH(QString, field);
        QFETCH(bool, consumed);
        QFETCH(double, qty);
        PosCart cart;
        cart.addItem((*m_items)[5]);
        // Starts at true, so a row that expects false shows that the call wrote the flag.
        bool used = true;
        const auto n = EntryGrammar::applyTypedQty(field, cart, &used);
        QCOMPARE(used, consumed);
        QCOMPARE(cart.lines()[0].qty, qty);
        QTEST(n->text, "text");
        PosCart empty;
        // With an empty cart no notice is returned at all.
        QVERIFY(!EntryGrammar::applyTypedQty(field, empty, &used).has_value());
    }

    // The chooser's price reads sales_rate or rate. An item priced only by selling_price shows
    // "0".
    void chooserTexts()
    {
        QCOMPARE(EntryGrammar::chooserTitle(-5), QStringLiteral("Select Item (qty -5)"));
        QCOMPARE(EntryGrammar::chooserPrice(Item::fromJson(Json::parse(R"({"sales_rate":12})"))), QStringLiteral("12"));
        QCOMPARE(EntryGrammar::chooserPrice(Item::fromJson(Json::parse(R"({"rate":12.5})"))), QStringLiteral("12.5"));
        QCOMPARE(EntryGrammar::chooserPrice(Item::fromJson(Json::parse(R"({"selling_price":7})"))), QStringLiteral("0"));
    }

    // The chooser lays out its first matches only and counts the rest on a line of their own.
    void chooserCapsItsEntries_data()
    {
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << 0 << QString();
        QTest::newRow("a few") << 3 << 3 << QString();
        QTest::newRow("just the cap") << 200 << 200 << QString();
        QTest::newRow("one past") << 201 << 200 << QStringLiteral("… and 1 more — type more to narrow");
        QTest::newRow("a whole list") << 19994 << 200 << QStringLiteral("… and 19,794 more — type more to narrow");
    }
    void chooserCapsItsEntries()
    {
        QFETCH(int, matches);
        QFETCH(int, shown);
        QFETCH(QString, more);
        QCOMPARE(EntryGrammar::chooserShown(matches), shown);
        QCOMPARE(EntryGrammar::chooserMoreText(matches), more);
    }

    // buildCount counts index rebuilds. Passing the same shared list again must not rebuild.
    void indexesFollowListChanges()
    {
        auto items = ItemRecords::shared({Json::parse(R"({"id":1,"item_code":"A"})")});
        auto ledgers = makeSharedRecords<Ledger>();
        PosLookup lookup;
        lookup.setItems(items);
        lookup.setLedgers(ledgers);
        const int builds = lookup.buildCount();
        lookup.setItems(items); // same list: no rebuild
        lookup.setLedgers(ledgers);
        QCOMPARE(lookup.buildCount(), builds);
        // A quick customer comes in a new list, the old one with the customer appended.
        RecordList<Ledger> grown = *ledgers;
        grown.push_back(Ledger::fromJson(Json::parse(R"({"id":99,"name":"Quick One","code":"CUST-777","group_name":"Sundry Debtors"})")));
        // A new list object causes one rebuild. The old list was empty, so the added customer sits
        // at index 0.
        lookup.setLedgers(makeSharedRecords(std::move(grown)));
        QCOMPARE(lookup.buildCount(), builds + 1);
        QCOMPARE(lookup.matchCustomer(QStringLiteral("cust-777")), std::optional<int>(0));
        auto next = ItemRecords::shared({Json::parse(R"({"id":2,"item_code":"B"})")});
        // After the item list is replaced, code "A" is gone and "B" is found at index 0.
        lookup.setItems(next);
        QVERIFY(!lookup.exactItem(QStringLiteral("a")));
        QCOMPARE(lookup.exactItem(QStringLiteral("b")), std::optional<int>(0));
    }

    // exactItem also matches names, so item 0 wins through its name "zz". exactCodeOrBarcode
    // ignores names and finds item 1 by its code.
    void firstItemInListOrderWins()
    {
        // One item's name equals another's later code: the earlier item wins.
        auto items = ItemRecords::shared({Json::parse(R"({"id":1,"item_code":"X1","name":"zz"})"),
                                     Json::parse(R"({"id":2,"item_code":"zz","name":"Other"})")});
        PosLookup lookup;
        lookup.setItems(items);
        QCOMPARE(lookup.exactItem(QStringLiteral("zz")), std::optional<int>(0));
        QCOMPARE(lookup.exactCodeOrBarcode(QStringLiteral("zz")), std::optional<int>(1));
    }

    void catalogFilter_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("ids");
        // Ids are compared as JSON dumps, so the text id appears quoted.
        QTest::newRow("all") << "All" << "" << "1,2,3,\"t4\",5,6,7,8,9,10,11";
        QTest::newRow("category without case") << "beverages" << "" << "1";
        // The category can come from the "category" key as well as from "category_name".
        QTest::newRow("category from the category key") << "Snacks & Dairy" << "" << "2";
        QTest::newRow("search by name, case") << "All" << "MILK" << "2,3";
        // The search is not trimmed: " milk" matches "Fresh Milk 1L" but not "Milk Powder", whose
        // "Milk" starts the name.
        QTest::newRow("search not trimmed") << "All" << " milk" << "2";
        // Item 2's barcode is stored as a number, yet the search still matches its digits.
        QTest::newRow("search by barcode digits") << "All" << "62910012" << "2";
        QTest::newRow("search by code") << "All" << "sku-000" << "1,2,3";
        QTest::newRow("nothing") << "Household" << "" << "";
    }
    void catalogFilter()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        CatalogModel model;
        model.setItems(m_items);
        model.setFilter(category, search);
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << QString::fromStdString((*m_items)[size_t(model.itemIndexAt(row))].id.dump());
        QTEST(ids.join(','), "ids");
    }

    // Keystrokes one after the other ("category|search" each): every step shows what a fresh
    // filter shows (each tile tested on its own), the rows change without a model reset, and a
    // tile that stays keeps its index.
    void catalogFilterSteps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("typing on") << QStringList{"All|m", "All|mi", "All|mil", "All|milk", "All|milk "};
        QTest::newRow("typing back") << QStringList{"All|milk", "All|mil", "All|m", "All|"};
        QTest::newRow("a text that holds the last one elsewhere") << QStringList{"All|1", "All|12", "All|-12", "All|12-"};
        QTest::newRow("no match across a tile's texts") << QStringList{"All|coffee", "All|coffeesku", "All|1lsku"};
        QTest::newRow("category, then search") << QStringList{"Beverages|", "Beverages|c", "Snacks & Dairy|c", "All|c"};
        QTest::newRow("search, then category") << QStringList{"All|sku", "snacks & dairy|sku", "snacks & dairy|sku-0002"};
        QTest::newRow("the texts' end mark typed") << QStringList{"All|a", QStringLiteral("All|a") + QChar(0xFFFF), "All|"};
        QTest::newRow("nothing, then all") << QStringList{"All|zzz", "All|zzzz", "All|"};
    }
    void catalogFilterSteps()
    {
        QFETCH(QStringList, steps);
        CatalogModel model;
        model.setItems(m_items);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        for (const QString& step : steps) {
            const QString category = step.section(QLatin1Char('|'), 0, 0);
            const QString search = step.section(QLatin1Char('|'), 1);
            // The rows and persistent indexes are taken before each step, to check what happens to
            // them after it.
            const std::vector<int> rowsBefore = model.rows();
            std::vector<QPersistentModelIndex> kept;
            for (int row = 0; row < model.rowCount(); ++row)
                kept.emplace_back(model.index(row));
            model.setFilter(category, search);
            std::vector<int> expected;
            for (size_t i = 0; i < m_items->size(); ++i)
                if (CatalogModel::passes(CatalogModel::tileOf((*m_items)[i]), search.toLower(), category.toLower()))
                    expected.push_back(int(i));
            QCOMPARE(model.rows(), expected);
            for (size_t k = 0; k < kept.size(); ++k) {
                const int item = rowsBefore[k];
                const bool stays = std::find(expected.begin(), expected.end(), item) != expected.end();
                // A persistent index stays valid exactly when its item is still shown, and it must
                // then point at the same item.
                QCOMPARE(kept[k].isValid(), stays);
                if (stays)
                    QCOMPARE(model.itemIndexAt(kept[k].row()), item);
            }
        }
        // All steps together must never reset the model.
        QCOMPARE(resets.count(), 0);
    }

    void tiles_data()
    {
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<double>("price");
        // The badge is the item code; the stock is truncated, so 10.9 shows 10.
        QTest::newRow("stock 10") << Json::parse(R"({"id":1,"item_code":"A","stock_qty":10.9,"sales_rate":2})") << "A" << qint64(10) << 2.0;
        // Without a code the badge is "SKU"; the stock can come from "quantity" and the price from
        // "selling_price".
        QTest::newRow("quantity key") << Json::parse(R"({"id":1,"quantity":11,"selling_price":3})") << "SKU" << qint64(11) << 3.0;
        // With no stock key the tile shows 99; the price comes from "rate".
        QTest::newRow("default 99") << Json::parse(R"({"id":1,"rate":4})") << "SKU" << qint64(99) << 4.0;
    }
    void tiles()
    {
        QFETCH(Json, item);
        const CatalogModel::Tile t = CatalogModel::tileOf(Item::fromJson(item));
        QTEST(t.badge, "badge");
        QTEST(t.stock, "stock");
        QTEST(t.price, "price");
    }
};

KESTROVA_TEST_MAIN(TstPosEntry)
#include "tst_pos_entry.moc"
