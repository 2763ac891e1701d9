// One item save in kestrova_server (through its request handler, so the time is the time the
// store's lock is held) in workspaces of 100 to 20,000 items: the uniqueness of codes and barcodes
// is a look-up in their index, so the save takes as long at 20,000 items as at 100. The fitted
// complexity printed after each family should read O(1) (or lgN).
//
// The workspaces are grown over a second connection to the same file before the saves begin: one
// transaction, bound parameters only, each item with a code, a barcode and (every third) a pack
// unit's barcode, like the demo's.
#include "kestrova_server.h"
#include "sqlite_db.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

struct Workspace {
    QTemporaryDir dir;
    KestrovaServer server;
    std::string dataid;
    std::int64_t editedId = 0;
    std::string lastBarcode; // the barcode of the last item, which the edits leave alone
    int adds = 0;
    bool ready = false;

    explicit Workspace(int items)
    {
        std::string error;
        const std::string path = dir.filePath("bench.sqlite").toStdString();
        if (!dir.isValid() || !server.open(path, &error) || !server.seededDemo()) {
            std::fprintf(stderr, "cannot open the server: %s\n", error.c_str());
            return;
        }
        dataid = server.seededDemo()->dataid;
        ServerDb::Database db;
        db.open(path);
        ServerDb::Transaction tx(db);
        std::int64_t ws = 0, have = 0;
        {
            auto st = db.prepare("SELECT workspace_id, COUNT(*) FROM items GROUP BY workspace_id");
            if (!st.step()) return;
            ws = st.int64(0);
            have = st.int64(1);
        }
        auto st = db.prepare("INSERT INTO items(workspace_id, id, item_code, item_name, barcode, item_type, unit, "
                             "purchase_price, selling_price, tax_rate, opening_stock, alternate_units) "
                             "VALUES(?,?,?,?,?,'Product','Pcs',?,?,5,?,?)");
        for (std::int64_t n = have; n < items; ++n) {
            char code[24], name[48], barcode[24], unitBarcode[24];
            std::snprintf(code, sizeof code, "SKU-B%05lld", static_cast<long long>(n));
            std::snprintf(name, sizeof name, "Bulk Product %05lld 500g", static_cast<long long>(n));
            std::snprintf(barcode, sizeof barcode, "62919%08lld", static_cast<long long>(n));
            std::snprintf(unitBarcode, sizeof unitBarcode, "62918%08lld", static_cast<long long>(n));
            std::string units = "[]";
            if (n % 3 == 0)
                units = Json::array({Json{{"unit_name", "Carton"}, {"conversion_factor", 12.0}, {"purchase_price", 30.0},
                                          {"selling_price", 42.0}, {"barcode", unitBarcode}}})
                            .dump();
            st.bind(1, ws).bind(2, 100000 + n).bind(3, code).bind(4, name).bind(5, barcode).bind(6, 2.5)
                .bind(7, 3.5).bind(8, double(n % 250)).bind(9, units);
            st.run();
            st.reset();
        }
        tx.commit();
        editedId = 100000 + items / 2;
        char last[24];
        std::snprintf(last, sizeof last, "62919%08lld", static_cast<long long>(items - 1));
        lastBarcode = last;
        ready = true;
    }

    Json body(const std::string& code, const std::string& barcode, const std::string& unitBarcode) const
    {
        Json b = Json::object();
        b["dataid"] = dataid;
        b["is_edit"] = false;
        b["item_code"] = code;
        b["item_name"] = "Bench item " + code;
        b["barcode"] = barcode;
        b["hsn_code"] = "2106";
        b["department"] = "Grocery";
        b["category"] = "Staples";
        b["subcategory"] = "";
        b["item_type"] = "Product";
        b["unit"] = "Pcs";
        b["purchase_price"] = 2.5;
        b["selling_price"] = 3.5;
        b["tax_rate"] = 5.0;
        b["stock_qty"] = 10.0;
        b["is_imei_tracked"] = 0;
        b["is_expiry_tracked"] = 0;
        b["alternate_units"] = Json::array({Json{{"unit_name", "Carton"}, {"conversion_factor", 12.0},
                                                 {"purchase_price", 30.0}, {"selling_price", 42.0},
                                                 {"barcode", unitBarcode}}});
        return b;
    }
    bool save(const Json& b)
    {
        return server.handle("POST", "/kestrova_backend/api/masters/items", {{"dataid", dataid}}, b.dump()).success();
    }
};

Workspace& workspace(int items)
{
    static std::map<int, std::unique_ptr<Workspace>> made;
    auto& w = made[items];
    if (!w) w = std::make_unique<Workspace>(items);
    return *w;
}

// An edit of one item that changes its barcode and its unit's each time (so its index entries are
// rewritten) and keeps its stock.
void BM_ItemEdit(benchmark::State& state)
{
    Workspace& w = workspace(int(state.range(0)));
    if (!w.ready) return state.SkipWithError("no workspace");
    Json b = w.body("SKU-EDITED", "", "");
    b["is_edit"] = true;
    b["id"] = w.editedId;
    b.erase("stock_qty");
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        b["barcode"] = "2000000" + std::to_string(turn % 2);
        b["alternate_units"][0]["barcode"] = "2100000" + std::to_string(turn % 2);
        if (!w.save(b)) return state.SkipWithError("the edit was refused");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemEdit)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

// A new item with a code, a barcode and a unit barcode. A fixed number of adds, so the workspace
// grows by at most that much while it is measured.
void BM_ItemAdd(benchmark::State& state)
{
    Workspace& w = workspace(int(state.range(0)));
    if (!w.ready) return state.SkipWithError("no workspace");
    for (auto _ : state) {
        const std::string n = std::to_string(++w.adds);
        if (!w.save(w.body("SKU-NEW" + n, "2200000" + n, "2300000" + n))) return state.SkipWithError("the add was refused");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemAdd)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(200)->Unit(benchmark::kMicrosecond)->Complexity();

// A refused add (its barcode is another item's): the whole cost of the check, with no write.
void BM_ItemAddRefused(benchmark::State& state)
{
    Workspace& w = workspace(int(state.range(0)));
    if (!w.ready) return state.SkipWithError("no workspace");
    const Json b = w.body("SKU-REFUSED", w.lastBarcode, "");
    for (auto _ : state)
        if (w.save(b)) return state.SkipWithError("the duplicate was accepted");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemAddRefused)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
