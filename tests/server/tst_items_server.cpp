// The item master in kestrova_server, driven through its request handler with a temporary
// database: the classification records and their rename on the items, item saves with unique
// codes and barcodes (one space for both, held by a unique index) and bounded numbers, the stock
// rule of an edit (a stale editor never undoes a sale), an item's movements, and the schema steps
// that bring an older database up to date without losing its data.
#include "test_main.h"

#include "kestrova_server.h"
#include "row_json.h"
#include "sqlite_db.h"

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Builds one stock line of a voucher: an "Out" of `qty` at `rate`, with no discount and a 5% tax
// rate. posSale puts one in each sale; itemFiguresFollowTheirLines takes one and overwrites its
// type and discount to make returns, receipts and discounted lines.
Json stockLine(std::int64_t item, double qty, double rate)
{
    Json s = Json::object();
    s["item_id"] = item;
    s["qty"] = qty;
    s["rate"] = rate;
    s["type"] = "Out";
    s["discount_percent"] = 0.0;
    s["tax_rate"] = 5.0;
    return s;
}

// One ledger line of a voucher's details. A line carries either a debit or a credit, and the other
// side is passed as 0.0.
Json jline(std::int64_t ledger, double debit, double credit)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = debit;
    l["credit"] = credit;
    return l;
}

// Builds a POS sale body (voucher type 5) of one stock line for `item`. The total and both detail
// lines carry `net = qty * rate`, so ledger 1 is debited exactly what ledger 9 is credited. For
// example, 10 at 3.0 gives 30 on each side. The 5% tax on the stock line is not added to the
// total. A caller that reuses `no` is sending the same sale again, which
// oneSaleSentAtOnceIsStoredOnce relies on.
Json posSale(const std::string& dataid, const std::string& no, std::int64_t item, double qty, double rate)
{
    const double net = qty * rate;
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-15";
    b["voucher_type_id"] = 5;
    b["narration"] = "POS sale";
    b["total_amount"] = net;
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = "BR-DXB";
    b["status"] = "Paid";
    b["customer_name"] = "Walk-in Customer";
    // The debit and the credit are both `net`, so the voucher balances whatever the quantity and
    // rate.
    b["details"] = Json::array({jline(1, net, 0.0), jline(9, 0.0, net)});
    b["items"] = Json::array({stockLine(item, qty, rate)});
    return b;
}

// A stock line of a voucher in a test of the items' figures.
struct Movement {
    // The type decides the route in itemFiguresFollowTheirLines: 5 is posted through
    // /api/invoices/create, and any other type through /api/vouchers/create.
    int voucherType;     // 5: a sale
    const char* type;    // "In" or "Out"
    double qty;
    double rate;
    double discount;     // percent
    const char* currency;
    double exchangeRate; // to the base currency
};

// One alternate (pack) unit with fixed prices of 1 and 2. An empty `barcode` is a unit with no
// barcode, and the tests expect such empty values to repeat freely across items.
Json unit(const char* name, double factor, const char* barcode)
{
    Json u = Json::object();
    u["unit_name"] = name;
    u["conversion_factor"] = factor;
    u["purchase_price"] = 1.0;
    u["selling_price"] = 2.0;
    u["barcode"] = barcode;
    return u;
}

} // namespace

// Declares Movement to Qt's meta-type system, so a data column of `std::vector<Movement>` can
// carry rows into QFETCH.
Q_DECLARE_METATYPE(Movement)

class TestItemsServer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // One server for the whole test case, opened on a file in `dir_`. Every slot writes to the
    // same database, so items pile up from slot to slot. That is why codes come from unique() and
    // counts are compared against a figure read just before.
    std::unique_ptr<KestrovaServer> server_;
    // The workspace key of the demo data seeded when the fresh file is opened. Every request
    // carries it unless a test means to send another.
    std::string dataid_;
    // The running suffix for unique(). It is shared by every prefix, so no two calls in a run
    // return the same text.
    int counter_ = 0;

    // Adds `dataid_` to the query only when the caller gave no `dataid`. This lets a test send a
    // wrong key, as demoClassificationsAreSeeded does with "nope".
    ApiReply get(const std::string& path, std::multimap<std::string, std::string> query = {})
    {
        if (!query.count("dataid")) query.emplace("dataid", dataid_);
        return server_->handle("GET", "/kestrova_backend/index.php" + path, query, {});
    }
    // Unlike get(), this adds nothing to the query: the key travels in the body only, unless the
    // caller passes a query, because the server compares the two when both are present.
    ApiReply post(const std::string& path, const Json& body, std::multimap<std::string, std::string> query = {})
    {
        return server_->handle("POST", "/kestrova_backend/index.php" + path, query, body.dump());
    }
    // The `data` array of the item list, returned by value, so callers may iterate it directly.
    Json items() { return get("/api/masters/items").body["data"]; }
    // A linear search of a fresh list. It returns a null Json when no item has `id`, which is why
    // some tests check `is_object()` before reading fields.
    Json itemById(std::int64_t id)
    {
        for (const Json& i : items())
            if (i["id"] == id) return i;
        return Json();
    }
    // For example, with the counter at 4, unique("TOY-") returns "TOY-5". Because the counter is
    // global, unique("2000000777") yields a digit string that no earlier call produced.
    std::string unique(const char* prefix) { return prefix + std::to_string(++counter_); }

    // A new-item save body whose department and category (Grocery, Beverages) exist in the demo
    // data. It has cost 2, price 3, tax 5% and stock 100. Tests patch single keys over it, and the
    // barcode is empty unless given.
    Json itemBody(const std::string& code, const std::string& name, const std::string& barcode = {})
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["is_edit"] = false;
        b["item_code"] = code;
        b["item_name"] = name;
        b["barcode"] = barcode;
        b["hsn_code"] = "";
        b["department"] = "Grocery";
        b["category"] = "Beverages";
        b["subcategory"] = "";
        b["item_type"] = "Product";
        b["unit"] = "Pcs";
        b["purchase_price"] = 2.0;
        b["selling_price"] = 3.0;
        b["tax_rate"] = 5.0;
        b["stock_qty"] = 100.0;
        b["is_imei_tracked"] = 0;
        b["is_expiry_tracked"] = 0;
        b["alternate_units"] = Json::array();
        return b;
    }
    // Returns the new id, or -1 after logging the reply text. Callers check for an id above zero
    // rather than for -1, so any refusal fails the test.
    std::int64_t addItem(Json body)
    {
        const ApiReply r = post("/api/masters/items", body);
        if (!r.success()) {
            qWarning("%s", r.text().c_str());
            return -1;
        }
        return r.body["id"].get<std::int64_t>();
    }
    // The id of the first row whose `name` matches, or nullopt. Tests use it both as a presence
    // check and to fetch an id.
    static std::optional<std::int64_t> idNamed(const Json& list, const std::string& name)
    {
        for (const Json& r : list)
            if (r["name"] == name) return r["id"].get<std::int64_t>();
        return std::nullopt;
    }

private slots:
    // A fresh file must come back with seeded demo data. olderDatabaseIsBroughtUpToDate checks the
    // opposite, that reopening a file with data seeds nothing.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(server_->open(dir_.filePath("server.sqlite").toStdString(), &error), error.c_str());
        QVERIFY(server_->seededDemo().has_value());
        dataid_ = server_->seededDemo()->dataid;
    }

    void demoClassificationsAreSeeded()
    {
        const ApiReply r = get("/api/classifications");
        QVERIFY(r.success());
        // The demo data holds exactly three departments. Other slots add more later, but this slot
        // runs first in declaration order.
        QCOMPARE(r.body["departments"].size(), std::size_t(3));
        QVERIFY(idNamed(r.body["departments"], "Grocery"));
        QVERIFY(idNamed(r.body["departments"], "Services"));
        // The service item has no subcategory: none is made for it.
        bool sawCoffee = false;
        for (const Json& s : r.body["subcategories"]) {
            QVERIFY(!s["name"].get<std::string>().empty());
            if (s["name"] == "Coffee") {
                sawCoffee = true;
                QCOMPARE(s["category_name"], Json("Beverages"));
                QCOMPARE(s["department_name"], Json("Grocery"));
                QVERIFY(s["category_id"].is_number_integer());
            }
        }
        QVERIFY(sawCoffee);
        for (const Json& c : r.body["categories"])
            QVERIFY(c["department_id"].is_number_integer());
        // The level endpoints list the same records.
        QCOMPARE(get("/api/categories").body["data"], r.body["categories"]);
        // An unknown key is refused, never answered with 404.
        const ApiReply refused = get("/api/classifications", {{"dataid", "nope"}});
        QVERIFY(!refused.success());
        QVERIFY(refused.status != 404 && refused.status != 405);
    }

    // Each row posts a body to a classification endpoint and expects a status. 400 means a
    // malformed request: a blank name after trimming, an id or parent id that is text or unknown,
    // a missing parent, or a quick-add with no type. 409 means a name that matches an existing one
    // after trimming and ignoring case.
    void classificationRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("blank name") << "/api/departments" << R"({"id":null,"name":"   "})" << 400;
        QTest::newRow("duplicate ignoring case") << "/api/departments" << R"({"id":null,"name":" grocery "})" << 409;
        QTest::newRow("unknown id") << "/api/departments" << R"({"id":999,"name":"Toys"})" << 400;
        QTest::newRow("id as text") << "/api/departments" << R"({"id":"1","name":"Toys"})" << 400;
        QTest::newRow("category without parent") << "/api/categories" << R"({"id":null,"name":"Toys"})" << 400;
        QTest::newRow("category with text parent") << "/api/categories" << R"({"id":null,"department_id":"1","name":"Toys"})" << 400;
        QTest::newRow("category with unknown parent") << "/api/categories" << R"({"id":null,"department_id":77,"name":"Toys"})" << 400;
        QTest::newRow("subcategory with unknown parent") << "/api/subcategories" << R"({"id":null,"category_id":77,"name":"Toys"})" << 400;
        QTest::newRow("quick-add without type") << "/api/classifications" << R"({"name":"Toys"})" << 400;
        QTest::newRow("quick-add category without parent") << "/api/classifications" << R"({"type":"category","name":"Toys"})" << 400;
    }
    void classificationRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        // The row's JSON is parsed and the key is added to it, since post() sends no query.
        Json b = Json::parse(body.toStdString());
        b["dataid"] = dataid_;
        const ApiReply r = post(path.toStdString(), b);
        QCOMPARE(r.status, status);
        QVERIFY(!r.success());
        QVERIFY(!r.body["error"].get<std::string>().empty());
        // A duplicate gets this exact message; other refusals only need a non-empty error.
        if (status == 409)
            QCOMPARE(r.body["error"], Json("Duplicate entry."));
    }

    void createAndRenameKeepsItemsClassified()
    {
        // A new department with a category and a subcategory, through both endpoints.
        Json dept = {{"dataid", dataid_}, {"id", nullptr}, {"name", "  Toys  "}};
        const ApiReply d = post("/api/departments", dept);
        QVERIFY2(d.success(), d.text().c_str());
        QCOMPARE(d.body["name"], Json("Toys"));
        const std::int64_t deptId = d.body["id"].get<std::int64_t>();
        Json cat = {{"dataid", dataid_}, {"type", "category"}, {"name", "Puzzles"}, {"department_id", deptId}};
        // A category added through the quick-add endpoint names its level in `type` and its parent
        // in `department_id`. Here the key is also passed in the query.
        const ApiReply c = post("/api/classifications", cat, {{"dataid", dataid_}});
        QVERIFY2(c.success(), c.text().c_str());
        const std::int64_t catId = c.body["id"].get<std::int64_t>();
        // The same category name under another department is allowed.
        const auto grocery = idNamed(get("/api/departments").body["data"], "Grocery");
        // A second "Puzzles" under Grocery is allowed: names need only be unique among siblings.
        Json twin = {{"dataid", dataid_}, {"id", nullptr}, {"department_id", *grocery}, {"name", "Puzzles"}};
        QVERIFY(post("/api/categories", twin).success());
        Json sub = {{"dataid", dataid_}, {"id", nullptr}, {"category_id", catId}, {"name", "Jigsaw"}};
        const ApiReply s = post("/api/subcategories", sub);
        QVERIFY2(s.success(), s.text().c_str());

        Json body = itemBody(unique("TOY-"), "Castle puzzle");
        body["department"] = "Toys";
        body["category"] = "Puzzles";
        body["subcategory"] = "Jigsaw";
        const std::int64_t itemId = addItem(body);
        QVERIFY(itemId > 0);

        // Renaming each level renames it on the item in the same save.
        QVERIFY(post("/api/departments", Json{{"dataid", dataid_}, {"id", deptId}, {"name", "Games & Toys"}}).success());
        QCOMPARE(itemById(itemId)["department"], Json("Games & Toys"));
        QVERIFY(post("/api/categories", Json{{"dataid", dataid_}, {"id", catId}, {"department_id", deptId}, {"name", "Puzzle Games"}}).success());
        QCOMPARE(itemById(itemId)["category"], Json("Puzzle Games"));
        QVERIFY(post("/api/subcategories", Json{{"dataid", dataid_}, {"id", s.body["id"]}, {"category_id", catId}, {"name", "3D Jigsaw"}}).success());
        const Json item = itemById(itemId);
        QCOMPARE(item["department"], Json("Games & Toys"));
        QCOMPARE(item["category"], Json("Puzzle Games"));
        QCOMPARE(item["subcategory"], Json("3D Jigsaw"));
        // The other department's "Puzzles" keeps its name; the demo items keep theirs.
        QVERIFY(idNamed(get("/api/categories").body["data"], "Puzzles"));
        // Item 1 is a demo item in Grocery. The rename of Toys must not touch items of other
        // departments.
        QCOMPARE(itemById(1)["department"], Json("Grocery"));

        // Moving the category under another department moves its items along.
        QVERIFY(post("/api/categories", Json{{"dataid", dataid_}, {"id", catId}, {"department_id", *grocery}, {"name", "Puzzle Games"}}).success());
        QCOMPARE(itemById(itemId)["department"], Json("Grocery"));
        // The reply is copied into a Json so the range-for holds a value whose lifetime is
        // extended. Ranging over `.body["data"]` of a temporary reply would refer into an object
        // already destroyed.
        for (const Json& r : Json(get("/api/subcategories").body["data"]))
            if (r["name"] == "3D Jigsaw") QCOMPARE(r["department_name"], Json("Grocery"));
    }

    // Each row is patched over a fresh item body and must be refused with the status shown, and
    // with an error containing `errorPart` in any case. The demo items' codes (SKU-0001…) and
    // barcodes are the taken values. Comparison ignores case and surrounding blanks, whether the
    // value is an item code, a base barcode or a unit barcode.
    void itemRefusals_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("code of another item, other case and blanks") << R"({"item_code":" sku-0001 "})" << 409 << "SKU-0001";
        QTest::newRow("base barcode of another item") << R"({"barcode":"6291041500213"})" << 409 << "Arabica";
        QTest::newRow("unit barcode of another item")
            << R"({"alternate_units":[{"unit_name":"Box","conversion_factor":6,"barcode":"6291041501210"}]})" << 409 << "6291041501210";
        // Codes and barcodes share one space: the point of sale finds an item by either.
        QTest::newRow("code that is another item's barcode") << R"({"item_code":"6291041500213"})" << 409 << "barcode of Arabica";
        QTest::newRow("code that is another item's unit barcode") << R"({"item_code":" 6291041501210"})" << 409 << "barcode of Arabica";
        QTest::newRow("barcode that is another item's code, other case") << R"({"barcode":" sku-0002 "})" << 409 << "item code of Mineral";
        QTest::newRow("unit barcode that is another item's code")
            << R"({"alternate_units":[{"unit_name":"Box","conversion_factor":6,"barcode":"SKU-0003"}]})" << 409 << "item code of USB-C";
        QTest::newRow("own barcode twice, other case")
            << R"({"barcode":"PK-AB","alternate_units":[{"unit_name":"Box","conversion_factor":6,"barcode":"pk-ab"}]})" << 409 << "twice";
        QTest::newRow("own barcode twice")
            << R"({"barcode":"2000000009999","alternate_units":[{"unit_name":"Box","conversion_factor":6,"barcode":"2000000009999"}]})"
            << 409 << "twice";
        // Numbers must be JSON numbers: "12,50" as text is refused rather than read. Negative
        // prices, tax above 100 and a unit factor of zero fall outside their ranges.
        QTest::newRow("price as text") << R"({"selling_price":"12,50"})" << 400 << "selling price";
        QTest::newRow("negative cost") << R"({"purchase_price":-1})" << 400 << "cost price";
        QTest::newRow("tax above 100") << R"({"tax_rate":150})" << 400 << "tax rate";
        QTest::newRow("unit factor zero")
            << R"({"alternate_units":[{"unit_name":"Box","conversion_factor":0,"barcode":""}]})" << 400 << "factor";
        QTest::newRow("unit without name")
            << R"({"alternate_units":[{"unit_name":" ","conversion_factor":2,"barcode":""}]})" << 400 << "unit name";
        // Tracking flags accept only 0 or 1 (itemSaveStoresEverything shows `true` is taken as 1),
        // so 2 is refused.
        QTest::newRow("flag 2") << R"({"is_imei_tracked":2})" << 400 << "is_imei_tracked";
        QTest::newRow("blank name") << R"({"item_name":"  "})" << 400 << "name";
        QTest::newRow("blank code") << R"({"item_code":""})" << 400 << "code";
        QTest::newRow("edit without id") << R"({"is_edit":true})" << 400 << "id";
        QTest::newRow("edit of an unknown id") << R"({"is_edit":true,"id":4242})" << 400 << "does not exist";
        QTest::newRow("id as text") << R"({"is_edit":true,"id":"1"})" << 400 << "id";
        // The body's key differs from the query's, which itemRefusals sets to `dataid_`, and the
        // request must be refused rather than saved under either key.
        QTest::newRow("keys of address and body differ") << R"({"dataid":"other"})" << 400 << "differ";
    }
    void itemRefusals()
    {
        QFETCH(QString, patch);
        QFETCH(int, status);
        QFETCH(QString, errorPart);
        Json body = itemBody(unique("NEW-"), "Refused item");
        // `update` replaces top-level keys only, so a patched `alternate_units` replaces the whole
        // default empty list.
        body.update(Json::parse(patch.toStdString()));
        // Counted before the save, so the final check proves a refused save adds no item.
        const std::size_t before = items().size();
        // Calls `handle` directly to put the key in the query as well as the body. This is what
        // gives the "keys … differ" row something to compare.
        const ApiReply r = server_->handle("POST", "/kestrova_backend/index.php/api/masters/items",
                                           {{"dataid", dataid_}}, body.dump());
        QCOMPARE(r.status, status);
        QVERIFY(!r.success());
        QVERIFY2(QString::fromStdString(r.body["error"].get<std::string>()).contains(errorPart, Qt::CaseInsensitive),
                 r.text().c_str());
        QCOMPARE(items().size(), before);
    }

    void itemSaveStoresEverything()
    {
        Json body = itemBody(unique("PACK-"), "Orange juice 1L", "2000000001234");
        body["alternate_units"] = Json::array({unit("Box", 6, "2000000001241"), unit("Carton", 24, "")});
        // A JSON boolean is accepted for a flag and read back as 1.
        body["is_imei_tracked"] = true;
        body["tax_rate"] = 0;
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        const Json item = itemById(id);
        QCOMPARE(item["item_name"], Json("Orange juice 1L"));
        QCOMPARE(item["is_imei_tracked"], Json(1));
        QCOMPARE(item["tax_rate"].get<double>(), 0.0);
        QCOMPARE(item["stock_qty"].get<double>(), 100.0);
        QCOMPARE(item["alternate_units"].size(), std::size_t(2));
        QCOMPARE(item["alternate_units"][0]["barcode"], Json("2000000001241"));
        QCOMPARE(item["alternate_units"][1]["unit_name"], Json("Carton"));
        // The keys the point of sale and the reports read are still there.
        QCOMPARE(item["name"], Json("Orange juice 1L"));
        QCOMPARE(item["sales_rate"].get<double>(), 3.0);
        QCOMPARE(item["tax_percent"].get<double>(), 0.0);
        QCOMPARE(item["category_name"], Json("Beverages"));
        // An empty barcode may repeat; an edit may keep its own barcodes; an item's code may be its
        // own barcode (the point of sale reaches the one item either way).
        QVERIFY(addItem(itemBody(unique("PACK-"), "No barcode either")) > 0);
        const std::string selfCode = unique("2000000777");
        // The barcode is the item's own code with a leading blank. After trimming it is the same
        // value, and it is accepted because both belong to the one item.
        QVERIFY(addItem(itemBody(selfCode, "Code is its barcode", " " + selfCode)) > 0);
        // The edit re-sends the item's own barcode and Box barcode, which must not count as taken.
        body["is_edit"] = true;
        body["id"] = id;
        body["item_name"] = "Orange juice 1 L";
        const ApiReply edit = post("/api/masters/items", body);
        QVERIFY2(edit.success(), edit.text().c_str());
        QCOMPARE(edit.body["id"], Json(id));
        QCOMPARE(itemById(id)["item_name"], Json("Orange juice 1 L"));
    }

    void editKeepsTheStockWhereItWas()
    {
        Json body = itemBody(unique("STK-"), "Stocked tea");
        body["stock_qty"] = 100.0;
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        // A sale of 10 at 3.0 takes the stock from 100 to 90.
        const ApiReply sale = post("/api/invoices/create", posSale(dataid_, unique("POS-T"), id, 10, 3.0));
        QVERIFY2(sale.success(), sale.text().c_str());
        QCOMPARE(itemById(id)["stock_qty"].get<double>(), 90.0);

        // The editor sends the listed stock back unchanged: the stock stays at 90.
        body["is_edit"] = true;
        body["id"] = id;
        // With no `stock_loaded`, the figure is read as the stock the editor saw. It equals the
        // current 90, so nothing changes.
        body["stock_qty"] = 90.0;
        body["item_name"] = "Stocked green tea";
        QVERIFY(post("/api/masters/items", body).success());
        QCOMPARE(itemById(id)["stock_qty"].get<double>(), 90.0);
        // A changed figure, sent beside the figure it was changed from, is the new current stock.
        body["stock_qty"] = 95.0;
        // `stock_loaded` 90 matches the stock now held, so 95 is written as the new stock.
        body["stock_loaded"] = 90.0;
        QVERIFY(post("/api/masters/items", body).success());
        // Removed so the saves below do not carry the old pair along.
        body.erase("stock_loaded");
        QCOMPARE(itemById(id)["stock_qty"].get<double>(), 95.0);
        // Without a figure the stock is left alone.
        body.erase("stock_qty");
        QVERIFY(post("/api/masters/items", body).success());
        QCOMPARE(itemById(id)["stock_qty"].get<double>(), 95.0);

        // The sale shows among the item's movements, as "Sales".
        const ApiReply moves = get("/api/items/transactions", {{"item_id", std::to_string(id)}});
        QVERIFY(moves.success());
        QCOMPARE(moves.body["data"].size(), std::size_t(1));
        const Json row = moves.body["data"][0];
        QCOMPARE(row["voucher_type"], Json("Sales"));
        QCOMPARE(row["qty_out"].get<double>(), 10.0);
        QCOMPARE(row["qty_in"].get<double>(), 0.0);
        QCOMPARE(row["rate"].get<double>(), 3.0);
        QCOMPARE(row["amount"].get<double>(), 30.0);
        QCOMPARE(row["party_name"], Json("Walk-in Customer"));
        QCOMPARE(row["transaction_date"], Json("2026-03-15"));
    }

    // An editor opened at 260, then 10 sold: what each save writes. A refusal writes nothing, not
    // even the new price.
    void staleEditorNeverUndoesSales_data()
    {
        // Each row starts from an item created with stock 260, sells `sold`, then edits the price
        // to 4.5 with the row's stock keys. With 10 sold the stock is 250, and the rows show the
        // rule. With no `stock_qty`, nothing is written. With `stock_loaded` equal to the current
        // stock, `stock_qty` is written. With a stale `stock_loaded` (260), the save is refused
        // with 409 even if nothing changed. Without `stock_loaded`, `stock_qty` stands for it. A
        // loaded figure given as text, or out of range (1e300), gets 400.
        QTest::addColumn<QString>("stockKeys");
        QTest::addColumn<double>("sold");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<double>("stockAfter");
        QTest::newRow("price only") << R"({})" << 10.0 << 200 << "" << 250.0;
        QTest::newRow("loaded figure alone writes no stock") << R"({"stock_loaded":260})" << 10.0 << 200 << "" << 250.0;
        QTest::newRow("change against the stock still held") << R"({"stock_qty":300,"stock_loaded":250})" << 10.0 << 200 << "" << 300.0;
        QTest::newRow("change back to the figure still held") << R"({"stock_qty":250,"stock_loaded":250})" << 10.0 << 200 << "" << 250.0;
        QTest::newRow("change against a stale figure") << R"({"stock_qty":300,"stock_loaded":260})" << 10.0 << 409
                                                       << "Stock changed since you opened this item (now 250)" << 250.0;
        QTest::newRow("stale figure sent back unchanged")
            << R"({"stock_qty":260,"stock_loaded":260})" << 10.0 << 409 << "Stock changed since you opened this item (now 250)" << 250.0;
        // 260 − 12.5 = 247.5, and the message shows the fraction as it stands.
        QTest::newRow("fraction sold") << R"({"stock_qty":300,"stock_loaded":260})" << 12.5 << 409
                                       << "Stock changed since you opened this item (now 247.5)" << 247.5;
        // The older form names only the figure: it is the stock as its sender saw it.
        QTest::newRow("older form, stale figure") << R"({"stock_qty":260})" << 10.0 << 409
                                                  << "Stock changed since you opened this item (now 250)" << 250.0;
        QTest::newRow("older form, current figure") << R"({"stock_qty":250})" << 10.0 << 200 << "" << 250.0;
        QTest::newRow("loaded figure as text") << R"({"stock_qty":300,"stock_loaded":"250"})" << 10.0 << 400 << "loaded stock" << 250.0;
        QTest::newRow("loaded figure out of range") << R"({"stock_qty":300,"stock_loaded":1e300})" << 10.0 << 400 << "loaded stock" << 250.0;
    }
    void staleEditorNeverUndoesSales()
    {
        QFETCH(QString, stockKeys);
        QFETCH(double, sold);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(double, stockAfter);
        Json body = itemBody(unique("STALE-"), "Stale tea");
        // The stock the editor "opened" the item at, before the sale below.
        body["stock_qty"] = 260.0;
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        QVERIFY(post("/api/invoices/create", posSale(dataid_, unique("POS-S"), id, sold, 3.0)).success());

        body["is_edit"] = true;
        body["id"] = id;
        body["selling_price"] = 4.5;
        // The create body's stock is removed before the row's keys are merged, so "price only"
        // truly sends no stock.
        body.erase("stock_qty");
        body.update(Json::parse(stockKeys.toStdString()));
        const ApiReply r = post("/api/masters/items", body);
        QCOMPARE(r.status, status);
        const Json item = itemById(id);
        // The stock is checked on both branches: a refusal must leave the post-sale figure in
        // place.
        QCOMPARE(item["stock_qty"].get<double>(), stockAfter);
        if (status == 200) {
            QVERIFY2(r.success(), r.text().c_str());
            QCOMPARE(item["selling_price"].get<double>(), 4.5);
        } else {
            QVERIFY(!r.success());
            QVERIFY2(QString::fromStdString(r.body["error"].get<std::string>()).contains(error), r.text().c_str());
            // A refused save writes nothing, so the price is still the 3.0 from itemBody.
            QCOMPARE(item["selling_price"].get<double>(), 3.0);
        }
    }

    // A value an item gives up is free again; the one it takes is no longer anybody else's.
    void valuesFollowEveryWrite()
    {
        // Two fresh barcodes: the item holds `first`, then moves to `second`.
        const std::string first = unique("FREE-A"), second = unique("FREE-B");
        Json body = itemBody(unique("MOVE-"), "Moving barcode", first);
        body["alternate_units"] = Json::array({unit("Box", 6, "FREE-BOX")});
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        // While the item holds it, `first` is refused to a new item.
        QCOMPARE(post("/api/masters/items", itemBody(unique("X-"), "Taker", first)).status, 409);
        body["is_edit"] = true;
        body["id"] = id;
        body["barcode"] = second;
        // Emptying the units gives up "FREE-BOX" as well as `first`.
        body["alternate_units"] = Json::array();
        QVERIFY(post("/api/masters/items", body).success());
        QVERIFY(addItem(itemBody(unique("X-"), "Takes the old barcode", first)) > 0);
        // The freed unit barcode, in other case, is now accepted as another item's code.
        QVERIFY(addItem(itemBody("free-box", "Takes the old unit barcode as its code")) > 0);
        const ApiReply taken = post("/api/masters/items", itemBody(unique("X-"), "Taker", second));
        QCOMPARE(taken.status, 409);
        // `second` is taken by the edited item, and the refusal names its holder.
        QVERIFY(QString::fromStdString(taken.body["error"].get<std::string>()).contains("Moving barcode"));
    }

    // A list pulled again with nothing written between is the same text; after any write, or a
    // refused one, it is what the store holds now (the server may send a list it kept).
    void listFollowsWritesBetweenPulls_data()
    {
        // After the sale of 4, the stock is 100 − 4 = 96. A refused save changes neither name nor
        // stock, and only a new item adds a row.
        QTest::addColumn<QString>("write");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("name");
        QTest::newRow("a sale") << "sale" << 96.0 << "Pulled twice";
        QTest::newRow("an edit") << "edit" << 100.0 << "Pulled twice, renamed";
        QTest::newRow("a refused save") << "refused" << 100.0 << "Pulled twice";
        QTest::newRow("a new item") << "new" << 100.0 << "Pulled twice";
    }
    void listFollowsWritesBetweenPulls()
    {
        QFETCH(QString, write);
        QFETCH(double, stock);
        QFETCH(QString, name);
        Json body = itemBody(unique("PULL-"), "Pulled twice", unique("PULL-BC-"));
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        const ApiReply before = get("/api/masters/items");
        // Two pulls with no write between must give byte-identical text.
        QCOMPARE(get("/api/masters/items").text(), before.text());
        const std::size_t count = before.body["data"].size();
        if (write == "sale") {
            QVERIFY(post("/api/invoices/create", posSale(dataid_, unique("POS-PULL"), id, 4, 3.0)).success());
        } else if (write == "edit") {
            body["is_edit"] = true;
            body["id"] = id;
            body["item_name"] = "Pulled twice, renamed";
            QVERIFY(post("/api/masters/items", body).success());
        } else if (write == "refused") {
            // A new item with this item's own barcode, refused with 409. A refused save must not
            // change what the list shows.
            QCOMPARE(post("/api/masters/items", itemBody(unique("X-"), "Taker", body["barcode"].get<std::string>())).status, 409);
        } else {
            QVERIFY(addItem(itemBody(unique("PULL-NEW-"), unique("Pulled beside "))) > 0);
        }
        const Json after = get("/api/masters/items").body["data"];
        // The count rises by one only when an item was added.
        QCOMPARE(after.size(), count + (write == "new" ? 1 : 0));
        const Json item = itemById(id);
        QCOMPARE(item["stock_qty"].get<double>(), stock);
        QCOMPARE(QString::fromStdString(item["item_name"].get<std::string>()), name);
    }

    // The list's text is what the JSON library would write for the same values, whatever they hold.
    void listTextIsTheLibrarysText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << QByteArray("Bulk Product 00001 500g");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("quote and backslash") << QByteArray("5\" pipe \\ elbow");
        QTest::newRow("control characters") << QByteArray("line\nbreak\ttab\x01\x1f");
        QTest::newRow("delete character") << QByteArray("a\x7f" "b");
        QTest::newRow("arabic") << QByteArray("\xd9\x82\xd9\x87\xd9\x88\xd8\xa9 \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9");
        QTest::newRow("invalid utf-8") << QByteArray("caf\xe9 au lait");
        QTest::newRow("cut utf-8") << QByteArray("\xd9");
    }
    void listTextIsTheLibrarysText()
    {
        QFETCH(QByteArray, text);
        // Built with an explicit size so that embedded bytes, and the empty row, pass through
        // whole.
        const std::string value(text.constData(), std::size_t(text.size()));
        std::string out;
        RowJson::appendText(out, value);
        // The reference is the library's compact dump with non-ASCII bytes left as they are
        // (`ensure_ascii` false). The replace handler substitutes invalid UTF-8 instead of
        // throwing, so the "invalid utf-8" and "cut utf-8" rows have a defined expected text.
        QCOMPARE(out, Json(value).dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    // Values chosen to test the writer's output: negative zero, fractions with no short decimal
    // form, whole values large enough to need exponents, extremes, and the two non-finite cases.
    void listNumbersReadBackExactly_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("whole") << 5.0;
        QTest::newRow("negative whole") << -250.0;
        QTest::newRow("cents") << 12.35;
        QTest::newRow("a tenth") << 0.1;
        QTest::newRow("a third") << 1.0 / 3.0;
        QTest::newRow("hundred thousand") << 100000.0;
        QTest::newRow("large whole") << 123456789012.0;
        QTest::newRow("beyond whole digits") << 1e17;
        QTest::newRow("tiny") << 1e-7;
        QTest::newRow("huge") << 1.7e308;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void listNumbersReadBackExactly()
    {
        QFETCH(double, value);
        std::string out;
        RowJson::appendReal(out, value);
        const Json library(value);
        // Parses without a callback and without exceptions, so text the parser cannot read comes
        // back as a discarded value instead of throwing.
        const Json read = Json::parse(out, nullptr, false);
        QVERIFY2(!read.is_discarded(), out.c_str());
        if (!std::isfinite(value)) {
            // A non-finite double is written as null by the library, so that is what appendReal
            // must write too.
            QCOMPARE(out, library.dump()); // as the library writes it: null
            return;
        }
        // A whole double such as 5.0 must come back as a float, not an integer, so it stays a
        // decimal when a client reads it.
        QVERIFY2(read.is_number_float(), out.c_str()); // a decimal stays a decimal in the reply
        QCOMPARE(read.get<double>(), value);
        // `-0.0 == 0.0` holds, so the sign is compared separately to catch a writer that drops it.
        QCOMPARE(std::signbit(read.get<double>()), std::signbit(value));
        QCOMPARE(out, library.dump());
    }

    // Pack units are sent as they are stored when they read as a list, else as none.
    void storedUnitsAreSentAsAList_data()
    {
        // Each row is raw text written into the item's `alternate_units` column and the list the
        // reply must show for it. Text that parses as exactly one JSON array is sent re-serialised
        // compactly, like the "spaced" row. Anything else is sent as an empty list: an object, a
        // string, a cut or trailing-text value, invalid UTF-8, or empty text.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("none") << QByteArray("[]") << QByteArray("[]");
        QTest::newRow("one unit") << QByteArray(R"([{"unit_name":"Box","conversion_factor":6.0}])")
                                  << QByteArray(R"([{"unit_name":"Box","conversion_factor":6.0}])");
        QTest::newRow("spaced") << QByteArray(R"(  [ {"unit_name": "Box"} ] )") << QByteArray(R"([{"unit_name":"Box"}])");
        QTest::newRow("an object") << QByteArray(R"({"unit_name":"Box"})") << QByteArray("[]");
        QTest::newRow("text") << QByteArray(R"("Box")") << QByteArray("[]");
        QTest::newRow("cut short") << QByteArray(R"([{"unit_name":"Box")") << QByteArray("[]");
        QTest::newRow("list and more") << QByteArray("[] []") << QByteArray("[]");
        QTest::newRow("invalid utf-8") << QByteArray("[\"Bo\xe9\"]") << QByteArray("[]");
        QTest::newRow("empty") << QByteArray("") << QByteArray("[]");
    }
    void storedUnitsAreSentAsAList()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, sent);
        const std::int64_t id = addItem(itemBody(unique("UNITS-"), unique("Stored units ")));
        QVERIFY(id > 0);
        {
            ServerDb::Database db;
            db.open(dir_.filePath("server.sqlite").toStdString());
            auto st = db.prepare("UPDATE items SET alternate_units = ? WHERE id = ?");
            // Bound with an explicit length so that empty text and invalid bytes are stored
            // exactly as given.
            st.bind(1, std::string_view(stored.constData(), std::size_t(stored.size()))).bind(2, id);
            st.run();
        }
        const ApiReply list = get("/api/masters/items");
        // Whatever one row holds, the whole reply must still parse as JSON.
        QVERIFY2(list.body.is_object(), "the list must read as JSON");
        const Json item = itemById(id);
        QVERIFY(item.is_object());
        QCOMPARE(item["alternate_units"], Json::parse(sent.toStdString()));
    }

    // An item's stock, quantity sold and sales revenue from the lines of every voucher it is on:
    // sales count what left (less what came back on a sale) after their discount, in the base
    // currency; other vouchers move the stock only; a service keeps no stock.
    void itemFiguresFollowTheirLines_data()
    {
        // Traces of each row, from 100 in stock. Two sales give 3×10 + 2×4.5 = 39. A 10% discount
        // turns 4×25 into 90. Dollars are 2×10×3.6725 = 73.45. An "In" on a sale gives sold 5−2 =
        // 3 and revenue 50−20 = 30. A journal receipt adds stock 107 and no sales. A service sells
        // 3 and keeps its 100.
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<std::vector<Movement>>("movements");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("revenue");
        QTest::newRow("never moved") << "Product" << std::vector<Movement>{} << 100.0 << 0.0 << 0.0;
        QTest::newRow("two sales") << "Product"
                                   << std::vector<Movement>{{5, "Out", 3, 10, 0, "AED", 1}, {5, "Out", 2, 4.5, 0, "AED", 1}}
                                   << 95.0 << 5.0 << 39.0;
        QTest::newRow("discounted sale") << "Product" << std::vector<Movement>{{5, "Out", 4, 25, 10, "AED", 1}}
                                         << 96.0 << 4.0 << 90.0;
        QTest::newRow("sale in dollars") << "Product" << std::vector<Movement>{{5, "Out", 2, 10, 0, "USD", 3.6725}}
                                         << 98.0 << 2.0 << 73.45;
        QTest::newRow("taken back on a sale") << "Product"
                                              << std::vector<Movement>{{5, "Out", 5, 10, 0, "AED", 1}, {5, "In", 2, 10, 0, "AED", 1}}
                                              << 97.0 << 3.0 << 30.0;
        QTest::newRow("received on a journal") << "Product" << std::vector<Movement>{{2, "In", 7, 3, 0, "AED", 1}}
                                               << 107.0 << 0.0 << 0.0;
        QTest::newRow("service") << "Service" << std::vector<Movement>{{5, "Out", 3, 50, 0, "AED", 1}}
                                 << 100.0 << 3.0 << 150.0;
        // Each line's net in cents as its sale posted it (0.125 is 0.13), not the sum rounded once.
        QTest::newRow("lines rounded one by one") << "Product"
                                                  << std::vector<Movement>{{5, "Out", 1, 0.125, 0, "AED", 1},
                                                                           {5, "Out", 1, 0.125, 0, "AED", 1},
                                                                           {5, "Out", 1, 0.125, 0, "AED", 1}}
                                                  << 97.0 << 3.0 << 0.39;
        QTest::newRow("dollar line in its own cents first") << "Product"
                                                            << std::vector<Movement>{{5, "Out", 1, 0.125, 0, "USD", 3.6725}}
                                                            << 99.0 << 1.0 << 0.48;
    }
    void itemFiguresFollowTheirLines()
    {
        QFETCH(QString, itemType);
        QFETCH(std::vector<Movement>, movements);
        QFETCH(double, stock);
        QFETCH(double, sold);
        QFETCH(double, revenue);
        Json body = itemBody(unique("FIG-"), unique("Figures "));
        body["item_type"] = itemType.toStdString();
        const std::int64_t id = addItem(body);
        QVERIFY(id > 0);
        // Another item on the same vouchers, so each item adds up its own lines only.
        const std::int64_t other = addItem(itemBody(unique("FIG-OTHER-"), unique("Figures beside ")));
        QVERIFY(other > 0);
        for (const Movement& m : movements) {
            Json line = stockLine(id, m.qty, m.rate);
            line["type"] = m.type;
            line["discount_percent"] = m.discount;
            // Starts from a sale of one unit of `other` at 1, then sets the voucher's type and
            // currency and appends the tested item's line.
            Json voucher = posSale(dataid_, unique("FIG-V-"), other, 1, 1);
            voucher["voucher_type_id"] = m.voucherType;
            voucher["currency_code"] = m.currency;
            voucher["exchange_rate"] = m.exchangeRate;
            voucher["items"].push_back(line);
            // The total is the other item's 1 plus this line's quantity times rate, in cents. The
            // discount is not taken off here. For example, 4 at 25 gives 101.00, and 1 at 0.125
            // gives round(112.5)/100 = 1.13.
            const double amount = std::round((1 + m.qty * m.rate) * 100.0) / 100.0;
            voucher["total_amount"] = amount;
            voucher["details"] = Json::array({jline(1, amount, 0.0), jline(9, 0.0, amount)});
            // Only type 5 goes to the invoice route; the journal row (type 2) goes to the voucher
            // route.
            const ApiReply posted = post(m.voucherType == 5 ? "/api/invoices/create" : "/api/vouchers/create", voucher);
            QVERIFY2(posted.success(), posted.text().c_str());
        }
        const Json item = itemById(id);
        QVERIFY(item.is_object());
        QCOMPARE(item["stock_qty"].get<double>(), stock);
        QCOMPARE(item["qty_sold"].get<double>(), sold);
        QCOMPARE(item["sales_revenue"].get<double>(), revenue);
    }

    // Reads run beside the posts: every list a reader gets is whole and one committed state
    // (a till's sales never vanish from a later list), and every sale is there once at the end.
    void listsReadWhileTillsPost()
    {
        const std::int64_t id = addItem(itemBody(unique("RUSH-"), unique("Rush hour ")));
        QVERIFY(id > 0);
        // Three tills each post 15 one-unit sales, 45 in all, while two readers pull lists until
        // the last till is done.
        constexpr int kTills = 3, kSales = 15, kReaders = 2;
        // A fresh prefix, so counting voucher numbers that start with it ignores vouchers from
        // other slots.
        const std::string prefix = unique("RUSH-V-") + "-";
        std::atomic<bool> posting{true};
        // Failures inside the threads are counted in atomics and checked on the test's own thread
        // after the joins.
        std::atomic<int> refusedPosts{0}, brokenLists{0}, shrunk{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r)
            readers.emplace_back([&, r] {
                int seen = 0;
                do {
                    const ApiReply list = get(r % 2 ? "/api/vouchers/list" : "/api/masters/items");
                    if (!list.body.is_object() || !list.body["data"].is_array()) {
                        ++brokenLists;
                        // In a do-while, `continue` goes to the `posting` check, so a broken list
                        // does not keep the reader from stopping.
                        continue;
                    }
                    if (r % 2 == 0) continue;
                    int count = 0;
                    for (const Json& v : list.body["data"])
                        if (v.value("voucher_no", std::string()).rfind(prefix, 0) == 0) ++count;
                    if (count < seen) ++shrunk;
                    seen = count;
                } while (posting);
            });
        std::vector<std::thread> tills;
        for (int t = 0; t < kTills; ++t)
            tills.emplace_back([&, t] {
                for (int n = 0; n < kSales; ++n) {
                    // Numbers such as "<prefix>2-14" are distinct across tills and sales, so none
                    // of these posts is a resend.
                    const std::string no = prefix + std::to_string(t) + "-" + std::to_string(n);
                    if (!post("/api/invoices/create", posSale(dataid_, no, id, 1, 2)).success()) ++refusedPosts;
                }
            });
        for (auto& t : tills) t.join();
        // Cleared only after every till has joined. Each reader finishes its current pull and
        // makes at least one pull, since its loop is a do-while.
        posting = false;
        for (auto& r : readers) r.join();
        QCOMPARE(refusedPosts.load(), 0);
        QCOMPARE(brokenLists.load(), 0);
        QCOMPARE(shrunk.load(), 0);
        int stored = 0;
        const ApiReply vouchers = get("/api/vouchers/list");
        for (const Json& v : vouchers.body["data"])
            if (v.value("voucher_no", std::string()).rfind(prefix, 0) == 0) ++stored;
        QCOMPARE(stored, kTills * kSales);
        // Each sale was one unit, so the item must show exactly 45 sold.
        QCOMPARE(itemById(id)["qty_sold"].get<double>(), double(kTills * kSales));
    }

    // A sale a till sends again on several connections at once is stored once, and every send
    // gets its success with the one voucher's id.
    void oneSaleSentAtOnceIsStoredOnce()
    {
        const std::int64_t id = addItem(itemBody(unique("ONCE-"), unique("Sent at once ")));
        QVERIFY(id > 0);
        const std::string no = unique("ONCE-V-");
        // One body, voucher number included, sent by every thread, so each send is the same sale.
        const Json sale = posSale(dataid_, no, id, 2, 5);
        constexpr int kSends = 6;
        // Sized before the threads start, so each thread writes only its own slot and the vector
        // never reallocates.
        std::vector<ApiReply> replies(kSends);
        std::vector<std::thread> sends;
        for (int i = 0; i < kSends; ++i)
            sends.emplace_back([&, i] { replies[std::size_t(i)] = post("/api/invoices/create", sale); });
        for (auto& s : sends) s.join();
        for (const ApiReply& r : replies) {
            QVERIFY2(r.success(), r.text().c_str());
            // Every send must succeed with the same voucher id as the first, rather than being
            // refused as a duplicate.
            QCOMPARE(r.body["id"], replies.front().body["id"]);
        }
        int stored = 0;
        const ApiReply vouchers = get("/api/vouchers/list");
        for (const Json& v : vouchers.body["data"])
            if (v.value("voucher_no", std::string()) == no) ++stored;
        QCOMPARE(stored, 1);
        // Two units, counted once, though six sends carried them.
        QCOMPARE(itemById(id)["qty_sold"].get<double>(), 2.0);
    }

    // The index holds for every writer, not only for the item save.
    void theIndexRefusesADirectDuplicate()
    {
        ServerDb::Database db;
        db.open(dir_.filePath("server.sqlite").toStdString());
        // Inserts straight into `items` under item 1's workspace, with the next free id. This goes
        // around the item save, so only the database itself can refuse.
        auto insert = [&](const char* code, const char* barcode, const char* units) {
            auto st = db.prepare("INSERT INTO items(workspace_id, id, item_code, item_name, barcode, alternate_units) "
                                 "SELECT workspace_id, (SELECT MAX(id) + 1 FROM items), ?, 'Direct', ?, ? FROM items WHERE id = 1");
            st.bind(1, code).bind(2, barcode).bind(3, units);
            st.run();
        };
        // The code equals a demo item's barcode, so the shared space refuses it at the insert.
        QVERIFY_THROWS_EXCEPTION(ServerDb::DbError, insert("6291041500213", "", "[]"));
        // A barcode padded with a blank that matches a demo item's code is still refused by the
        // index.
        QVERIFY_THROWS_EXCEPTION(ServerDb::DbError, insert("DIRECT-1", " SKU-0001", "[]"));
        // A barcode inside the units JSON is checked too.
        QVERIFY_THROWS_EXCEPTION(ServerDb::DbError, insert("DIRECT-1", "", R"([{"unit_name":"Box","barcode":"6291041501210"}])"));
        // The row's own code may also be its own barcode. Units entries that are not objects, or
        // whose barcode is not text, are accepted without error. The unit barcode "direct-1-box"
        // is still held, which the item save below meets in other case.
        insert("DIRECT-1", "DIRECT-1", R"([{"unit_name":"Box","barcode":"direct-1-box"}, 7, {"barcode": 5}])");
        QCOMPARE(post("/api/masters/items", itemBody("NEW-DIRECT", "Taker", "Direct-1-Box")).status, 409);
    }

    void transactionsRefusals_data()
    {
        QTest::addColumn<QString>("itemId");
        // The "absent" row still sends `item_id`, with an empty value. Every row must get an error
        // string and a status other than not found or method not allowed.
        QTest::newRow("absent") << "";
        QTest::newRow("text") << "abc";
        QTest::newRow("unknown") << "99999";
        QTest::newRow("negative") << "-1";
    }
    void transactionsRefusals()
    {
        QFETCH(QString, itemId);
        const ApiReply r = get("/api/items/transactions", {{"item_id", itemId.toStdString()}});
        QVERIFY(!r.success());
        QVERIFY(r.status != 404 && r.status != 405);
        QVERIFY(r.body["error"].is_string());
    }

    void routesTakeGetAndPostOnOnePath()
    {
        // A method the route does not take gets 400, not 405. This path also has no "index.php" in
        // it.
        const ApiReply put = server_->handle("PUT", "/kestrova_backend/api/departments", {{"dataid", dataid_}}, "{}");
        QCOMPARE(put.status, 400);
        QVERIFY(get("/api/masters/items").success());
        // POST on a route that takes only GET is also answered with 400.
        const ApiReply getOnly = server_->handle("POST", "/kestrova_backend/api/items/transactions", {}, "{}");
        QCOMPARE(getOnly.status, 400);
    }

    void olderDatabaseIsBroughtUpToDate()
    {
        // A database as the previous schema left it: no classification tables, no credit limits.
        const std::string path = dir_.filePath("old.sqlite").toStdString();
        std::string dataid;
        {
            // A first server makes the schema and seeds demo data in a new file. Closing its scope
            // releases the file before it is altered.
            KestrovaServer first;
            std::string error;
            QVERIFY2(first.open(path, &error), error.c_str());
            dataid = first.seededDemo()->dataid;
        }
        {
            ServerDb::Database db;
            db.open(path);
            // Puts the file back to an older shape: the classification and transfer tables gone,
            // the ledgers' credit limit column gone, and schema version 2.
            db.exec("DROP TABLE departments; DROP TABLE categories; DROP TABLE subcategories; "
                    "DROP TABLE transfer_lines; DROP TABLE stock_transfers; "
                    "ALTER TABLE ledgers DROP COLUMN credit_limit; PRAGMA user_version=2;");
        }
        KestrovaServer again;
        std::string error;
        QVERIFY2(again.open(path, &error), error.c_str());
        // The file already has data, so opening it seeds nothing.
        QVERIFY(!again.seededDemo().has_value());
        const ApiReply list = again.handle("GET", "/kestrova_backend/api/classifications", {{"dataid", dataid}}, {});
        QVERIFY2(list.success(), list.text().c_str());
        // The classification tables come back filled, with the same three departments, and the six
        // demo items are still listed.
        QCOMPARE(list.body["departments"].size(), std::size_t(3));
        QVERIFY(!list.body["subcategories"].empty());
        const ApiReply itemsReply = again.handle("GET", "/kestrova_backend/api/masters/items", {{"dataid", dataid}}, {});
        QCOMPARE(itemsReply.body["data"].size(), std::size_t(6));
        ServerDb::Database db;
        db.open(path);
        auto st = db.prepare("PRAGMA user_version");
        QVERIFY(st.step());
        // Opening must have recorded a schema version of at least 3.
        QVERIFY(st.int64(0) >= 3);
    }

    // A database from before codes and barcodes had their index, where some are already shared:
    // it opens, each shared value stays with its first item, and the others must take values of
    // their own at their next save; when the first item lets a value go, the next holder owns it.
    void sharedValuesCarryOverAnUpgrade()
    {
        const std::string path = dir_.filePath("shared.sqlite").toStdString();
        std::string dataid;
        {
            KestrovaServer first;
            std::string error;
            QVERIFY2(first.open(path, &error), error.c_str());
            dataid = first.seededDemo()->dataid;
        }
        {
            ServerDb::Database db;
            db.open(path);
            // Removes the key table and its three triggers and sets version 8, the shape before
            // codes and barcodes shared one index. The inserts below can then share values.
            db.exec("DROP TRIGGER item_keys_on_insert; DROP TRIGGER item_keys_on_update; DROP TRIGGER item_keys_on_delete; "
                    "DROP TABLE item_keys; PRAGMA user_version=8;");
            // 101 shares Arabica's barcode; 102 has Mineral Water's code as its barcode; 103 and
            // 104 share a unit barcode.
            db.exec("INSERT INTO items(workspace_id, id, item_code, item_name, barcode, alternate_units) "
                    "SELECT workspace_id, 101, 'OLD-101', 'Old copy', '6291041500213', '[]' FROM items WHERE id = 1; "
                    "INSERT INTO items(workspace_id, id, item_code, item_name, barcode, alternate_units) "
                    "SELECT workspace_id, 102, 'OLD-102', 'Old water', ' sku-0002', '[]' FROM items WHERE id = 1; "
                    "INSERT INTO items(workspace_id, id, item_code, item_name, barcode, alternate_units) "
                    "SELECT workspace_id, 103, 'OLD-103', 'Old first', '', '[{\"unit_name\":\"Box\",\"barcode\":\"OLD-BOX\"}]' FROM items WHERE id = 1; "
                    "INSERT INTO items(workspace_id, id, item_code, item_name, barcode, alternate_units) "
                    "SELECT workspace_id, 104, 'OLD-104', 'Old second', 'old-box', 'not json' FROM items WHERE id = 1;");
        }
        KestrovaServer again;
        std::vector<std::string> notices;
        // Set before open() so the upgrade's notice is caught. Exactly one notice is expected,
        // counting the three shared values of 101, 102 and 104.
        again.setOperatorNotice([&](const std::string& n) { notices.push_back(n); });
        std::string error;
        QVERIFY2(again.open(path, &error), error.c_str());
        QCOMPARE(notices.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(notices[0]).startsWith("3 item code(s) or barcode(s)"));
        {
            ServerDb::Database db;
            db.open(path);
            auto st = db.prepare("PRAGMA user_version");
            QVERIFY(st.step());
            // The upgrade must have brought the version to 10 or above.
            QVERIFY(st.int64(0) >= 10);
        }
        // An id above zero makes an edit without `stock_qty`, so the stock is left alone; zero
        // makes a new item. Units default to none, so a save without `units` gives up any unit
        // barcode the item held.
        auto save = [&](std::int64_t id, const std::string& code, const std::string& name, const std::string& barcode,
                        Json units = Json::array()) {
            Json b = itemBody(code, name, barcode);
            b["dataid"] = dataid;
            b["alternate_units"] = std::move(units);
            if (id > 0) {
                b["is_edit"] = true;
                b["id"] = id;
                b.erase("stock_qty");
            }
            return again.handle("POST", "/kestrova_backend/api/masters/items", {{"dataid", dataid}}, b.dump());
        };
        // Empty text when the reply has no "error".
        auto errorOf = [](const ApiReply& r) { return QString::fromStdString(r.body.value("error", std::string())); };
        const Json box = Json::array({unit("Box", 6, "OLD-BOX")});

        // The first holders save as they are; the later ones are refused, naming the first.
        QVERIFY(save(1, "SKU-0001", "Arabica Coffee Beans 1kg", "6291041500213").success());
        const ApiReply copy = save(101, "OLD-101", "Old copy", "6291041500213");
        QCOMPARE(copy.status, 409);
        QVERIFY(errorOf(copy).contains("already used by Arabica"));
        QVERIFY(errorOf(save(102, "OLD-102", "Old water", "sku-0002")).contains("item code of Mineral Water"));
        QVERIFY(errorOf(save(104, "OLD-104", "Old second", "old-box")).contains("already used by Old first"));
        // No new item takes a shared value, even one held over.
        QCOMPARE(save(0, "NEW-1", "New", "OLD-BOX").status, 409);
        // A later holder with a value of its own saves.
        QVERIFY(save(101, "OLD-101", "Old copy", "2000000101017").success());
        // The first holder lets its value go: the next holder now owns it, and keeps it.
        QVERIFY(save(103, "OLD-103", "Old first", "").success());
        QVERIFY(save(104, "OLD-104", "Old second", "old-box").success());
        const ApiReply taken = save(103, "OLD-103", "Old first", "", box);
        QCOMPARE(taken.status, 409);
        QVERIFY(errorOf(taken).contains("already used by Old second"));
    }

    // A database from before the stock lines kept their rates as numbers: the upgrade fills them
    // in, so what each item sold reads the same, and later sales add to it.
    void salesFiguresCarryOverAnUpgrade()
    {
        const std::string path = dir_.filePath("sold.sqlite").toStdString();
        std::string dataid;
        std::int64_t item = 0;
        Json before;
        // A null body is sent as empty text, which is what the GET below passes.
        auto call = [&](KestrovaServer& s, const char* method, const std::string& api, const Json& body) {
            return s.handle(method, "/kestrova_backend/index.php" + api, {{"dataid", dataid}}, body.is_null() ? "" : body.dump());
        };
        // The item's [qty_sold, sales_revenue] pair from the list, or null when the item is not
        // listed. This makes the figures before and after the upgrade comparable as one value.
        auto soldOf = [&](KestrovaServer& s) {
            const ApiReply list = call(s, "GET", "/api/masters/items", Json());
            for (const Json& i : list.body["data"])
                if (i["id"] == item) return Json{i["qty_sold"], i["sales_revenue"]};
            return Json();
        };
        {
            KestrovaServer first;
            std::string error;
            QVERIFY2(first.open(path, &error), error.c_str());
            dataid = first.seededDemo()->dataid;
            Json body = itemBody("SOLD-1", "Sold tea");
            body["dataid"] = dataid;
            const ApiReply added = call(first, "POST", "/api/masters/items", body);
            QVERIFY2(added.success(), added.text().c_str());
            item = added.body["id"].get<std::int64_t>();
            Json sale = posSale(dataid, "POS-SOLD-1", item, 4, 2.5);
            // The sale is taken at an exchange rate of 3.5, so its revenue is 4 × 2.5 × 3.5 = 35
            // in the base currency.
            sale["exchange_rate"] = 3.5;
            QVERIFY(call(first, "POST", "/api/invoices/create", sale).success());
            before = soldOf(first);
            QCOMPARE(before, (Json{4.0, 35.0})); // 4 x 2.50 at 3.5
        }
        {
            ServerDb::Database db;
            db.open(path);
            // Removes the stored rate columns, their three triggers and the index built with them,
            // then recreates the index in its older form and sets version 6. Only the upgrade can
            // bring the rates back.
            db.exec("DROP TRIGGER stock_lines_rates; DROP TRIGGER stock_lines_line_rates; DROP TRIGGER vouchers_stock_rate; "
                    "DROP INDEX stock_by_item; CREATE INDEX stock_by_item ON stock_lines(workspace_id, item_id, qty, direction); "
                    "ALTER TABLE stock_lines DROP COLUMN line_rate; ALTER TABLE stock_lines DROP COLUMN line_discount; "
                    "ALTER TABLE stock_lines DROP COLUMN voucher_rate; PRAGMA user_version=6;");
        }
        KestrovaServer again;
        std::string error;
        QVERIFY2(again.open(path, &error), error.c_str());
        // The upgrade must refill the rates, so the figures read exactly as before.
        QCOMPARE(soldOf(again), before);
        // posSale's exchange rate is 1, so this sale adds 1 unit and 2.5, giving 5 units and 37.5.
        QVERIFY(call(again, "POST", "/api/invoices/create", posSale(dataid, "POS-SOLD-2", item, 1, 2.5)).success());
        QCOMPARE(soldOf(again), (Json{5.0, 37.5}));
    }
};

KESTROVA_TEST_MAIN(TestItemsServer)
#include "tst_items_server.moc"
