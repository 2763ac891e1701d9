// One submission of the counter's entry field with 100,000 items (every fourth with a Carton whose
// barcode scans too) and 10,000 ledgers cached: the decision (exact code/barcode, pack barcode,
// grammar, customer rules, item matches) plus the cart change and
// the totals, against the same work done by walking the lists on every scan. The lookup indexes
// are built once per list change (reported as its own figure).
#include "pos/entry_grammar.h"
#include "pos/pos_format.h"

#include <benchmark/benchmark.h>

#include <QRegularExpression>

namespace {

constexpr int kItems = 100000;
constexpr int kLedgers = 10000;

SharedItems makeItems()
{
    JsonList list;
    list.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        Json j = Json::object();
        j["id"] = i + 1;
        char code[16];
        std::snprintf(code, sizeof code, "SKU-%06d", i + 1);
        j["item_code"] = code;
        j["barcode"] = 6290000000000LL + i; // numbers, as some servers send them
        j["name"] = "Product " + std::to_string(i + 1) + " Assorted";
        j["sales_rate"] = 1.0 + i % 97;
        j["tax_percent"] = 5.0;
        if (i % 4 == 0)
            j["alternate_units"] = Json::array({Json{{"unit_name", "Carton"}, {"conversion_factor", 12.0}, {"selling_price", 0.0},
                                                      {"barcode", std::to_string(6280000000000LL + i)}}});
        list.push_back(std::move(j));
    }
    return makeSharedRecords(ItemRecords::decodeList(list));
}

SharedRecords<Ledger> makeLedgers()
{
    JsonList list;
    for (int i = 0; i < kLedgers; ++i) {
        Json j = Json::object();
        j["id"] = i + 1;
        j["name"] = i % 10 == 0 ? "Bank Account " + std::to_string(i) : "Customer " + std::to_string(i);
        j["code"] = "CUST-" + std::to_string(100000 + i);
        j["phone"] = "+971 50 " + std::to_string(1000000 + i);
        j["group_name"] = i % 10 == 0 ? "Bank Accounts" : "Sundry Debtors";
        list.push_back(std::move(j));
    }
    return Ledger::decodeShared(list);
}

const SharedItems& items()
{
    static SharedItems list = makeItems();
    return list;
}
const SharedRecords<Ledger>& ledgers()
{
    static SharedRecords<Ledger> list = makeLedgers();
    return list;
}

// The scans: barcodes and codes of items spread over the list, and the grammar.
QStringList scans()
{
    QStringList out;
    for (int i = 0; i < 64; ++i) {
        const int n = (i * 1543) % kItems;
        if (i % 8 == 7)
            out << QString::number(6280000000000LL + n / 4 * 4); // a Carton
        else if (i % 3 == 0)
            out << QString::number(6290000000000LL + n);
        else if (i % 3 == 1)
            out << QStringLiteral("SKU-%1").arg(n + 1, 6, 10, QLatin1Char('0'));
        else
            out << QStringLiteral("3x sku-%1").arg(n + 1, 6, 10, QLatin1Char('0'));
    }
    return out;
}

void BM_ScanIndexed(benchmark::State& state)
{
    PosLookup lookup;
    lookup.setItems(items());
    lookup.setLedgers(ledgers());
    const QStringList inputs = scans();
    PosCart cart;
    int i = 0;
    for (auto _ : state) {
        const QString& input = inputs[i++ % inputs.size()];
        const EntryDecision d = EntryGrammar::decide(input, !cart.isEmpty(), lookup);
        EntryGrammar::apply(d, input, cart, lookup);
        benchmark::DoNotOptimize((cart.subtotal() + cart.vatTotal() + cart.grandTotal()).cents());
        if (cart.count() > 50)
            cart.clear();
    }
}
BENCHMARK(BM_ScanIndexed)->Unit(benchmark::kMicrosecond);

// The same submissions, walking the lists at every scan as a plain implementation would.
void BM_ScanLinear(benchmark::State& state)
{
    const RecordList<Item>& list = *items();
    const RecordList<Ledger>& ledgerList = *ledgers();
    const QStringList inputs = scans();
    static const QRegularExpression b(QStringLiteral("^([+-]?\\d+(\\.\\d+)?)\\s*([*xX/+-])\\s*(.+)$"));
    PosCart cart;
    const PosLookup::CustomerRule customerRule = PosLookup::customerRuleFor(ledgerList);
    int i = 0;
    for (auto _ : state) {
        QString q = inputs[i++ % inputs.size()].trimmed().toLower();
        double n = 1;
        if (auto m = b.match(q); m.hasMatch()) {
            n = m.captured(1).toDouble();
            q = m.captured(4).trimmed();
        }
        bool customer = false;
        for (size_t l = 0; l < ledgerList.size() && !customer; ++l) {
            if (!PosLookup::isCustomerLedger(ledgerList[l], customerRule))
                continue;
            customer = PosLookup::customerMatches(PosLookup::customerKeysOf(ledgerList[l], int(l)), q);
        }
        if (!customer) {
            for (const Item& item : list) {
                const PosLookup::ItemKeys k = PosLookup::itemKeysOf(item);
                if (k.code == q || k.barcode == q || k.name == q) {
                    cart.addItem(item, n);
                    break;
                }
                bool pack = false;
                for (const ItemUnit& u : item.alternateUnits) {
                    if (u.barcode.matchText().toLower() == q) {
                        cart.addItemInUnit(item, u, n);
                        pack = true;
                        break;
                    }
                }
                if (pack)
                    break;
            }
        }
        benchmark::DoNotOptimize((cart.subtotal() + cart.vatTotal() + cart.grandTotal()).cents());
        if (cart.count() > 50)
            cart.clear();
    }
}
BENCHMARK(BM_ScanLinear)->Unit(benchmark::kMillisecond);

// One submission of each kind of input on its own: a scanned barcode, code or pack barcode, a
// quantity with a code, a customer's code, phone, phone ending or name, a code that is nobody's
// (every rule tried, then the items' partial matches) and part of an item name.
void BM_ScanKind(benchmark::State& state, const QString& input)
{
    static PosLookup lookup = [] {
        PosLookup l;
        l.setItems(items());
        l.setLedgers(ledgers());
        return l;
    }();
    PosCart cart;
    for (auto _ : state) {
        const EntryDecision d = EntryGrammar::decide(input, !cart.isEmpty(), lookup);
        EntryGrammar::apply(d, input, cart, lookup);
        benchmark::DoNotOptimize((cart.subtotal() + cart.vatTotal() + cart.grandTotal()).cents());
        if (cart.count() > 50)
            cart.clear();
    }
}
BENCHMARK_CAPTURE(BM_ScanKind, barcode, QStringLiteral("6290000054321"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, code, QStringLiteral("SKU-054322"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, carton, QStringLiteral("6280000054320"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, quantity_and_code, QStringLiteral("3x sku-054322"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, customer_code, QStringLiteral("CUST-109001"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, phone, QStringLiteral("+971 50 1009001"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, phone_ending, QStringLiteral("1009001"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, customer_name, QStringLiteral("cust-customer 9001"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, unknown_code, QStringLiteral("ZZ-9999999"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanKind, item_name_part, QStringLiteral("product 99999 "))->Unit(benchmark::kMicrosecond);

// Building the indexes once after a list change.
void BM_BuildIndexes(benchmark::State& state)
{
    for (auto _ : state) {
        PosLookup lookup;
        lookup.setItems(items());
        lookup.setLedgers(ledgers());
        benchmark::DoNotOptimize(lookup.itemKeys().size());
    }
}
BENCHMARK(BM_BuildIndexes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
