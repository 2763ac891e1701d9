// The nine reports over a large workspace (100,000 vouchers, 20,000 items, 5,000 ledgers), each
// computed from scratch (the voucher reports from the records a load decoded; the first report
// over records just decoded is a figure of its own), the memory a list of vouchers takes as JSON
// and as records, and the time the general ledger's view takes to open in the reports
// center (screen built, report computed, table laid out and painted once).
#include "reports/report_data.h"
#include "screens/reports/report_document.h"
#include "screens/reports/reports_center_screen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <QElapsedTimer>

#include <cstdio>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kVouchers = 100000;
constexpr int kItems = 20000;
constexpr int kLedgers = 5000;

// A voucher record as the server lists it (about twenty keys).
Json voucherRecord(int n)
{
    static const char* kTypes[] = {"Sales Invoice", "POS Sales", "Purchase Bill", "Receipt Voucher", "Payment Voucher",
                                   "Journal Voucher"};
    char no[32], date[16], customer[32];
    std::snprintf(no, sizeof no, "VCH-%08d", n);
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + n % 6, 1 + n % 12, 1 + n % 28);
    std::snprintf(customer, sizeof customer, "Customer %d", n % 2000);
    const char* type = kTypes[n % 6];
    Json v = Json::object();
    v["id"] = n + 1;
    v["voucher_no"] = no;
    v["voucher_date"] = date;
    v["voucher_type_id"] = n % 6 < 2 ? 5 : 6;
    v["narration"] = "Bulk voucher";
    v["total_amount"] = 10.0 + n % 900;
    v["invoice_template"] = "Modern";
    v["currency_code"] = n % 10 == 0 ? "USD" : "AED";
    v["exchange_rate"] = n % 10 == 0 ? 3.6725 : 1.0;
    v["branch_id"] = n % 2 ? "BR-DXB" : "BR-AUH";
    v["status"] = n % 3 ? "Open" : "Paid";
    v["customer_name"] = customer;
    v["due_date"] = date;
    v["salesperson"] = "Omar Khalid";
    v["shipping_charges"] = 0.0;
    v["adjustment"] = 0.0;
    v["customer_notes"] = "Thank you for your business.";
    v["terms_conditions"] = "Payment due within 30 days.";
    v["voucher_type_name"] = type;
    v["voucher_type"] = type;
    v["tax_amount"] = 1.5;
    return v;
}

Json itemRecord(int n)
{
    char code[32], name[48];
    std::snprintf(code, sizeof code, "SKU-%06d", n);
    std::snprintf(name, sizeof name, "Catalogue item %d", n);
    Json i = Json::object();
    i["id"] = n + 1;
    i["item_code"] = code;
    i["item_name"] = name;
    i["barcode"] = "";
    i["department"] = "General";
    i["category"] = "General";
    i["item_type"] = n % 10 == 0 ? "Service" : "Product";
    i["unit"] = "Pcs";
    i["purchase_price"] = 5.0 + n % 50;
    i["selling_price"] = 9.0 + n % 50;
    i["tax_rate"] = 5.0;
    i["stock_qty"] = double(n % 120);
    i["name"] = name;
    i["sales_rate"] = 9.0 + n % 50;
    i["qty_sold"] = double(n % 7);
    i["sales_revenue"] = (n % 7) * (9.0 + n % 50);
    return i;
}

Json ledgerRecord(int n)
{
    static const char* kGroups[] = {"Asset", "Liability", "Equity", "Income", "Expense"};
    char name[48], code[16];
    std::snprintf(name, sizeof name, "Ledger account %d", n);
    std::snprintf(code, sizeof code, "L%05d", n);
    Json l = Json::object();
    l["id"] = n + 1;
    l["name"] = name;
    l["ledger_code"] = code;
    l["group_type"] = kGroups[n % 5];
    l["group_name"] = kGroups[n % 5];
    l["current_balance"] = (n % 2 ? 1.0 : -1.0) * (100 + n % 1000);
    l["status"] = "Active";
    return l;
}

const Reports::Inputs& workspace()
{
    static const Reports::Inputs in = [] {
        Reports::Inputs w;
        JsonList vouchers, items, ledgers;
        vouchers.reserve(kVouchers);
        for (int i = 0; i < kVouchers; ++i)
            vouchers.push_back(voucherRecord(i));
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i)
            items.push_back(itemRecord(i));
        ledgers.reserve(kLedgers);
        for (int i = 0; i < kLedgers; ++i)
            ledgers.push_back(ledgerRecord(i));
        w.vouchers = makeSharedRecords(Voucher::decodeList(vouchers));
        w.items = makeSharedRecords(ItemRecords::decodeList(items));
        w.ledgers = Ledger::decodeShared(ledgers);
        w.baseCurrency = "AED";
        return w;
    }();
    return in;
}

void BM_Report(benchmark::State& state, const QString& name)
{
    const Reports::Inputs& in = workspace();
    int rows = 0;
    for (auto _ : state) {
        const Reports::Report r = Reports::compute(name, in);
        rows = r.rowCount();
        benchmark::DoNotOptimize(r.figures);
    }
    state.counters["rows"] = rows;
}

// The first voucher report after a load: over records just decoded (nothing read of them before).
void BM_FirstVoucherReportAfterLoad(benchmark::State& state)
{
    const Reports::Inputs& loaded = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        Reports::Inputs in = loaded;
        in.vouchers = makeSharedRecords(RecordList<Voucher>(*loaded.vouchers)); // a list just loaded
        state.ResumeTiming();
        const Reports::Report r = Reports::compute(Reports::kArAging, in);
        benchmark::DoNotOptimize(r.figures);
        state.PauseTiming();
        in.vouchers.reset();
        state.ResumeTiming();
    }
}

// Screen created with the workspace, the general ledger opened, laid out and painted once.
void BM_GeneralLedgerViewOpens(benchmark::State& state)
{
    const Reports::Inputs& in = workspace();
    for (auto _ : state) {
        QWidget host;
        host.resize(1280, 800);
        auto* layout = new QVBoxLayout(&host);
        auto* screen = new ReportsCenterScreen(Json::object({{"company_name", "Bench LLC"}}),
                                               Workspace{.vouchers = in.vouchers, .ledgers = in.ledgers, .items = in.items,
                                                         .branches = std::make_shared<BranchList>(), .baseCurrency = in.baseCurrency},
                                               "all");
        layout->addWidget(screen);
        host.show();
        screen->setActiveReport(Reports::kGeneralLedger);
        QApplication::processEvents();
        auto* table = screen->findChild<QTableView*>("reportTable");
        if (!table || table->model()->rowCount() != kVouchers + 1) { // the vouchers and the totals row
            state.SkipWithError("the general ledger table did not open");
            break;
        }
        benchmark::DoNotOptimize(host.grab());
    }
}

// What a list of 50,000 vouchers holds in memory: the JSON values of the list's reply as the loader
// parses it, and the records decoded from them (heap bytes in use, per voucher), with the time the
// decoding takes on the load's worker.
void BM_VoucherListMemory(benchmark::State& state)
{
    constexpr int kListed = 50000;
    std::string reply = R"({"success":true,"data":[)";
    for (int i = 0; i < kListed; ++i) {
        if (i)
            reply += ',';
        reply += voucherRecord(i).dump();
    }
    reply += "]}";
    const auto heapInUse = [] {
#if defined(__GLIBC__)
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd); // in use, mapped blocks included
#else
        return 0.0;
#endif
    };
    double jsonBytes = 0, recordBytes = 0, decodeMs = 0, directBytes = 0, directMs = 0;
    for (auto _ : state) {
        const double start = heapInUse();
        std::optional<Json> parsed = JsonUtil::parse(QByteArray::fromStdString(reply));
        JsonList json = std::move(parsed->at("data").get_ref<Json::array_t&>());
        parsed.reset();
        const double withJson = heapInUse();
        QElapsedTimer timer;
        timer.start();
        RecordList<Voucher> records = Voucher::decodeList(json);
        decodeMs = double(timer.nsecsElapsed()) / 1e6;
        const double withBoth = heapInUse();
        json = JsonList();
        benchmark::DoNotOptimize(records.data());
        jsonBytes = (withJson - start) / kListed;
        recordBytes = (withBoth - withJson) / kListed;
        // The same records read straight from the reply's text, without its JSON.
        const QByteArray text = QByteArray::fromStdString(reply);
        records = RecordList<Voucher>();
        const double beforeDirect = heapInUse();
        timer.start();
        Voucher::ReplyReading direct = Voucher::readReply(text);
        directMs = double(timer.nsecsElapsed()) / 1e6;
        directBytes = (heapInUse() - beforeDirect) / kListed;
        benchmark::DoNotOptimize(direct.list->data());
    }
    state.counters["json_bytes_per_voucher"] = jsonBytes;
    state.counters["record_bytes_per_voucher"] = recordBytes;
    state.counters["decode_ms"] = decodeMs;
    state.counters["direct_record_bytes_per_voucher"] = directBytes;
    state.counters["direct_read_ms"] = directMs;
}

// The first page of the general ledger's PDF (the document is paginated as a whole).
void BM_GeneralLedgerPdf(benchmark::State& state)
{
    const Reports::Inputs& in = workspace();
    auto report = std::make_shared<const Reports::Report>(Reports::generalLedger(in));
    int pages = 0;
    for (auto _ : state) {
        Reports::ReportDocument doc(report, Reports::PrintHeader{"General Ledger Transactions"});
        pages = doc.layoutPages(QSizeF(760, 1040));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.scale(qreal(painter.viewport().width()) / 760, qreal(painter.viewport().width()) / 760);
        doc.paintPage(painter, 0, QSizeF(760, 1040));
        painter.end();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["pages"] = pages;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    for (const QString& name : Reports::reportNames())
        benchmark::RegisterBenchmark(("BM_Report/" + name.toStdString()).c_str(), BM_Report, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FirstVoucherReportAfterLoad", BM_FirstVoucherReportAfterLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GeneralLedgerViewOpens", BM_GeneralLedgerViewOpens)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GeneralLedgerPdf/first page", BM_GeneralLedgerPdf)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VoucherListMemory", BM_VoucherListMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
