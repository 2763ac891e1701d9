// Contacts, branches and stock transfers in kestrova_server, through its request handler with a
// temporary database: contacts are ledgers with generated codes, a branch's code is its key
// (generated when empty; an add never takes a code any branch has, an edit names its branch by
// id), deactivation keeps the row but leaves it out of the list and never takes the last active
// branch, a sale names a trading branch, and a transfer gets a per-workspace "TRF-" number, is
// refused for bad branches, dates, lines, quantities and services, and leaves the workspace's
// total stock unchanged.
#include "test_main.h"

#include "kestrova_server.h"

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Qt Test runs these private slots in declaration order against one server and one database, so
// later slots rely on what earlier ones leave behind: deactivated branches, the WH-1 branch and
// the two transfers.
class TestMasterDataServer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Created once in initTestCase and shared by every slot; each request goes through its handle
    // method, with no network in between.
    std::unique_ptr<KestrovaServer> server_;
    // The seeded demo workspace's id, added to every request that does not name its own.
    std::string dataid_;

    // The query map is taken by value, so adding dataid does not change the caller's map. A caller
    // that passes its own dataid keeps it.
    ApiReply get(const std::string& path, std::multimap<std::string, std::string> query = {})
    {
        if (!query.count("dataid")) query.emplace("dataid", dataid_);
        // Every route sits under the same index.php prefix; a GET sends an empty body.
        return server_->handle("GET", "/kestrova_backend/index.php" + path, query, {});
    }
    ApiReply post(const std::string& path, Json body)
    {
        // The dataid is only added when it is missing, so the "unknown workspace" row in
        // contactRefusals keeps its "nope" value.
        if (!body.contains("dataid")) body["dataid"] = dataid_;
        return server_->handle("POST", "/kestrova_backend/index.php" + path, {}, body.dump());
    }
    Json branchCodes()
    {
        Json codes = Json::array();
        // Json(...) copies the array before the reply temporary ends, so the loop never reads from
        // a destroyed reply. The codes come back in the list's own order, and the tests compare
        // that order.
        for (const Json& b : Json(get("/api/branches/list").body["data"])) codes.push_back(b["branch_code"]);
        return codes;
    }
    // Scans the item list for a matching id and returns that item's stock_qty. It returns -1 when
    // no item has that id.
    double stockOf(std::int64_t id)
    {
        for (const Json& i : Json(get("/api/masters/items").body["data"]))
            if (i["id"] == id) return i["stock_qty"].get<double>();
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        // The database file lives in the temporary directory, so each run starts from a fresh
        // file. If opening fails, the error text becomes the failure message.
        QVERIFY2(server_->open(dir_.filePath("server.sqlite").toStdString(), &error), error.c_str());
        // The seeded demo gives the workspace whose branches, contacts and items the later slots
        // expect.
        dataid_ = server_->seededDemo()->dataid;
    }

    void contactsAreLedgers()
    {
        const ApiReply customers = get("/api/contacts/list", {{"type", "Customer"}});
        QVERIFY(customers.success());
        QCOMPARE(customers.body["data"].size(), std::size_t(3)); // the control account is not a contact
        QCOMPARE(customers.body["data"][0]["code"], Json("CUST-001"));
        QVERIFY(customers.body["data"][0]["current_balance"].is_number());
        QCOMPARE(get("/api/contacts/list", {{"type", "Supplier"}}).body["data"].size(), std::size_t(2));
        // The type is matched case-sensitively, so "customer" gets a 400 instead of an empty list.
        QCOMPARE(get("/api/contacts/list", {{"type", "customer"}}).status, 400);

        Json body = {{"type", "Customer"}, {"name", "  Blue Sea Traders "}, {"company_name", "Blue Sea LLC"}, {"email", ""},
                     {"phone", "0501234567"}, {"vat_number", ""}, {"address", ""}, {"credit_limit", 10000.0}};
        const ApiReply saved = post("/api/contacts/save", body);
        QVERIFY2(saved.success(), saved.text().c_str());
        // With three customers already listed, the next generated code is CUST-004.
        QCOMPARE(saved.body["code"], Json("CUST-004"));
        const Json list = get("/api/contacts/list", {{"type", "Customer"}}).body["data"];
        // The stored name has lost the spaces around " Blue Sea Traders ".
        QCOMPARE(list.back()["name"], Json("Blue Sea Traders"));
        QCOMPARE(list.back()["credit_limit"].get<double>(), 10000.0);
        // The new customer is a ledger the point of sale finds after its reload.
        bool found = false;
        // The Json copy keeps the ledger array alive after the temporary reply is gone.
        for (const Json& l : Json(get("/api/masters/ledgers").body["data"]))
            found = found || (l["name"] == "Blue Sea Traders" && l["group_name"] == "Sundry Debtors");
        QVERIFY(found);
        Json supplier = body;
        supplier["type"] = "Supplier";
        supplier["name"] = "Sand Freight";
        // Suppliers are numbered apart from customers: after the two seeded suppliers, the new one
        // is SUP-003.
        QCOMPARE(post("/api/contacts/save", supplier).body["code"], Json("SUP-003"));
    }

    void contactRefusals_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::newRow("blank name") << R"({"name":"  "})";
        QTest::newRow("unknown type") << R"({"type":"Vendor"})";
        QTest::newRow("negative credit limit") << R"({"credit_limit":-5})";
        QTest::newRow("credit limit as text") << R"({"credit_limit":"5000"})";
        QTest::newRow("unknown workspace") << R"({"dataid":"nope"})";
    }
    void contactRefusals()
    {
        QFETCH(QString, patch);
        Json body = {{"type", "Customer"}, {"name", "X"}, {"credit_limit", 0}};
        // update replaces or adds only the patched keys. Each row therefore sends an otherwise
        // valid contact that breaks one rule.
        body.update(Json::parse(patch.toStdString()));
        const ApiReply r = post("/api/contacts/save", body);
        QVERIFY(!r.success());
        // A 404 or 405 would mean the route or method was not matched. Ruling them out shows the
        // refusal comes from checking the body.
        QVERIFY(r.status != 404 && r.status != 405);
    }

    void branchCodesAndDeactivation()
    {
        QCOMPARE(branchCodes(), Json::array({"BR-DXB", "BR-AUH"}));
        // An empty code gets a unique generated one.
        Json body = {{"branch_code", ""}, {"name", "Sharjah Outlet"}, {"currency", "AED"}, {"is_warehouse", true},
                     {"phone", ""}, {"email", ""}, {"vat_number", ""}, {"address", ""}};
        const ApiReply first = post("/api/branches/save", body);
        QVERIFY2(first.success(), first.text().c_str());
        // An empty branch_code gets a generated code.
        QCOMPARE(first.body["branch_code"], Json("BR-1"));
        // Posting the identical body again adds a second branch, BR-2, rather than colliding with
        // BR-1.
        QCOMPARE(post("/api/branches/save", body).body["branch_code"], Json("BR-2"));
        // An edit names the branch by its id and keeps its code.
        body["id"] = "BR-1";
        body["branch_code"] = "br-1";
        body["name"] = "Sharjah Mega Outlet";
        // The id selects the branch, and a code that differs from it only in case is taken as the
        // same code. The reply still carries the stored BR-1.
        QCOMPARE(post("/api/branches/save", body).body["branch_code"], Json("BR-1"));
        // Without an id, the saves below are adds again.
        body.erase("id");
        Json list = get("/api/branches/list").body["data"];
        // Two seeded branches plus two added ones make four; the edit did not add a row.
        QCOMPARE(list.size(), std::size_t(4));
        QCOMPARE(list[2]["name"], Json("Sharjah Mega Outlet"));
        // A JSON true for is_warehouse is listed as 1.
        QCOMPARE(list[2]["is_warehouse"], Json(1));
        // The body has no country, yet the branch reads "UAE".
        QCOMPARE(list[2]["country"], Json("UAE"));
        // Bad values are refused.
        body["currency"] = "aed";
        // The currency must be given in upper case; "aed" gets a 400.
        QCOMPARE(post("/api/branches/save", body).status, 400);
        body["currency"] = "AED";
        body["name"] = " ";
        // A name of spaces only counts as blank.
        QCOMPARE(post("/api/branches/save", body).status, 400);

        // Deactivating keeps the row, drops it from the list, and never the last active one.
        QVERIFY(post("/api/branches/delete", Json{{"branch_code", "BR-2"}}).success());
        QCOMPARE(branchCodes(), Json::array({"BR-DXB", "BR-AUH", "BR-1"}));
        // Deactivating a code that no branch has is refused.
        QVERIFY(!post("/api/branches/delete", Json{{"branch_code", "BR-9"}}).success());
        QVERIFY(post("/api/branches/delete", Json{{"branch_code", "BR-1"}}).success());
        QVERIFY(post("/api/branches/delete", Json{{"branch_code", "BR-AUH"}}).success());
        // BR-DXB is now the only active branch, so this deactivation must fail.
        const ApiReply last = post("/api/branches/delete", Json{{"branch_code", "BR-DXB"}});
        QVERIFY(!last.success());
        QVERIFY(last.body["error"].get<std::string>().find("last active") != std::string::npos);
        QCOMPARE(branchCodes(), Json::array({"BR-DXB"}));
        // A deactivated code stays taken: an add with it is refused and lists nothing new.
        body["branch_code"] = "BR-AUH";
        body["name"] = "Abu Dhabi again";
        const ApiReply reused = post("/api/branches/save", body);
        // A code held by a deactivated branch still conflicts (409) and does not bring that branch
        // back.
        QCOMPARE(reused.status, 409);
        QCOMPARE(branchCodes(), Json::array({"BR-DXB"}));
        // The list with the deactivated branches: the active first, each with its flag.
        Json all = Json::array();
        for (const Json& b : Json(get("/api/branches/list", {{"include_inactive", "1"}}).body["data"]))
            all.push_back(b["branch_code"].get<std::string>() + ":" + std::to_string(b["is_active"].get<int>()));
        // The active branch comes first, then the deactivated ones in the order BR-AUH, BR-1,
        // BR-2.
        QCOMPARE(all, Json::array({"BR-DXB:1", "BR-AUH:0", "BR-1:0", "BR-2:0"}));
    }

    // Saves that would overwrite another branch, or edit one that is not there, are refused and
    // change nothing. Runs after the deactivations above: BR-DXB trades, BR-AUH is deactivated.
    void branchSaveRefusals_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");
        // A lower-case code collides with an active branch. The message quotes the stored
        // upper-case code and that branch's name.
        QTest::newRow("add with an active code, other case")
            << R"({"branch_code":"br-dxb"})" << 409 << R"(Branch code "BR-DXB" is already used by "Dubai Main Store".)";
        QTest::newRow("add with a deactivated code")
            << R"({"branch_code":"BR-AUH"})" << 409 << R"(already used by the deactivated branch "Abu Dhabi Warehouse")";
        // The code is trimmed and its case folded before the comparison, so " br-auh " still hits
        // BR-AUH.
        QTest::newRow("add with a deactivated code, other case") << R"({"branch_code":" br-auh "})" << 409 << "deactivated";
        QTest::newRow("edit of an unknown id") << R"({"id":"BR-NOPE","branch_code":"BR-NOPE"})" << 400 << "does not exist";
        QTest::newRow("edit that changes the code") << R"({"id":"BR-DXB","branch_code":"BR-NEW"})" << 400 << "cannot be changed";
        QTest::newRow("edit of a deactivated branch") << R"({"id":"BR-AUH","branch_code":"BR-AUH"})" << 400 << "deactivated";
        // A numeric id is refused instead of being converted to text.
        QTest::newRow("id that is not text") << R"({"id":1,"branch_code":"BR-DXB"})" << 400 << "must be text";
    }
    void branchSaveRefusals()
    {
        QFETCH(QString, patch);
        QFETCH(int, status);
        QFETCH(QString, errorPart);
        // The snapshot includes deactivated rows, so a refused save that touched one of them would
        // also show as a difference.
        const Json before = get("/api/branches/list", {{"include_inactive", "1"}}).body["data"];
        Json body = {{"branch_code", ""}, {"name", "Overwritten by add"}, {"currency", "AED"}, {"is_warehouse", 0},
                     {"phone", ""}, {"email", ""}, {"vat_number", ""}, {"address", ""}};
        body.update(Json::parse(patch.toStdString()));
        const ApiReply r = post("/api/branches/save", body);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromStdString(r.body["error"].get<std::string>()).contains(errorPart), r.text().c_str());
        // Comparing the whole list with the snapshot shows the refused save wrote nothing.
        QCOMPARE(Json(get("/api/branches/list", {{"include_inactive", "1"}}).body["data"]), before);
    }

    // A sale (voucher type 5, from the invoice form or the counter) names a branch that trades;
    // so does a journal that names one, which may also stand for the whole workspace ("all").
    void saleBranches_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("branch"); // "-": no branch_id member
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("sale, trading branch") << 5 << "BR-DXB" << 200 << "";
        QTest::newRow("sale, unknown branch") << 5 << "BR-NOPE" << 400 << "The branch BR-NOPE is not a branch of this workspace.";
        QTest::newRow("sale, deactivated branch") << 5 << "BR-AUH" << 400 << "The branch BR-AUH is deactivated.";
        QTest::newRow("sale, consolidated scope") << 5 << "all" << 400 << "not a branch";
        // For a sale, the branch code is matched case-sensitively, unlike on a branch save, so
        // "br-dxb" is not a branch.
        QTest::newRow("sale, code in another case") << 5 << "br-dxb" << 400 << "not a branch";
        QTest::newRow("sale without a branch") << 5 << "-" << 200 << "";
        QTest::newRow("journal, consolidated scope") << 2 << "all" << 200 << "";
        QTest::newRow("journal, trading branch") << 2 << "BR-DXB" << 200 << "";
        QTest::newRow("journal without a branch") << 2 << "-" << 200 << "";
        QTest::newRow("journal, deactivated branch") << 2 << "BR-AUH" << 400 << "The branch BR-AUH is deactivated.";
        QTest::newRow("journal, unknown branch") << 2 << "BR-NOPE" << 400 << "The branch BR-NOPE is not a branch of this workspace.";
    }
    void saleBranches()
    {
        QFETCH(int, type);
        QFETCH(QString, branch);
        QFETCH(int, status);
        QFETCH(QString, errorPart);
        // The static counter gives each row its own voucher number, so a row that saves does not
        // clash with a later row's number. The check on a refused row can then look for exactly
        // its own number.
        static int serial = 0;
        const std::string no = "BRCHK-" + std::to_string(++serial);
        Json b = {{"voucher_no", no}, {"voucher_date", "2026-03-15"}, {"voucher_type_id", type}, {"narration", "Branch check"},
                  {"total_amount", 10.5}, {"currency_code", "AED"}, {"exchange_rate", 1.0}};
        // For the "-" rows, branch_id is left out of the body entirely rather than being sent
        // empty.
        if (branch != "-") b["branch_id"] = branch.toStdString();
        // Two balanced lines: 10.5 debited to ledger 1 and 10.5 credited to ledger 9, matching
        // total_amount.
        b["details"] = Json::array({Json{{"ledger_id", 1}, {"debit", 10.5}, {"credit", 0.0}},
                                    Json{{"ledger_id", 9}, {"debit", 0.0}, {"credit", 10.5}}});
        // Sales (type 5) go through the invoice route; other types go through the voucher route.
        const ApiReply r = post(type == 5 ? "/api/invoices/create" : "/api/vouchers/create", b);
        QCOMPARE(r.status, status);
        if (status != 200) {
            QVERIFY2(QString::fromStdString(r.body["error"].get<std::string>()).contains(errorPart), r.text().c_str());
            // Nothing was written.
            for (const Json& v : Json(get("/api/vouchers/list").body["data"])) QVERIFY(v["voucher_no"] != no);
        }
    }

    void transferRefusals_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("errorPart");
        // The base body's source is BR-DXB, so sending BR-DXB as the destination makes both ends
        // the same.
        QTest::newRow("same branch") << R"({"to_branch":"BR-DXB"})" << "differ";
        QTest::newRow("unknown branch") << R"({"to_branch":"BR-XYZ"})" << "not an active branch";
        QTest::newRow("inactive branch") << R"({"to_branch":"BR-AUH"})" << "not an active branch";
        QTest::newRow("inactive source") << R"({"from_branch":"BR-AUH"})" << "not an active branch";
        // February 30 is not a calendar date, so a date check that only looks at the format is not
        // enough.
        QTest::newRow("bad date") << R"({"transfer_date":"2026-02-30"})" << "date";
        QTest::newRow("no lines") << R"({"items":[]})" << "at least one";
        QTest::newRow("qty 0") << R"({"items":[{"item_id":1,"qty":0,"rate":1}]})" << "above 0";
        QTest::newRow("qty -2") << R"({"items":[{"item_id":1,"qty":-2,"rate":1}]})" << "above 0";
        QTest::newRow("qty as text") << R"({"items":[{"item_id":1,"qty":"x","rate":1}]})" << "above 0";
        QTest::newRow("unknown item") << R"({"items":[{"item_id":999,"qty":1,"rate":1}]})" << "does not exist";
        // An item id sent as the text "1" is refused rather than read as 1.
        QTest::newRow("item id as text") << R"({"items":[{"item_id":"1","qty":1,"rate":1}]})" << "item_id";
        // Quantities above 1000000000000 are refused, and the message states that bound.
        QTest::newRow("qty 1e308") << R"({"items":[{"item_id":1,"qty":1e308,"rate":1}]})" << "at most 1000000000000";
        // Half a unit over the bound is already refused, so the limit is not applied after
        // rounding.
        QTest::newRow("qty just above the bound") << R"({"items":[{"item_id":1,"qty":1000000000000.5,"rate":1}]})" << "at most";
        // The first line is valid. One service line is enough to refuse the whole transfer.
        QTest::newRow("a service") << R"({"items":[{"item_id":1,"qty":1,"rate":1},{"item_id":6,"qty":1,"rate":0}]})"
                                   << "is a service";
    }
    void transferRefusals()
    {
        QFETCH(QString, patch);
        QFETCH(QString, errorPart);
        // Two active branches for the transfers.
        post("/api/branches/save", Json{{"branch_code", "WH-1"}, {"name", "Warehouse"}, {"currency", "AED"}, {"is_warehouse", 1}});
        Json body = {{"from_branch", "BR-DXB"}, {"to_branch", "WH-1"}, {"transfer_date", "2026-03-01"}, {"notes", ""},
                     {"items", Json::array({Json{{"item_id", 1}, {"qty", 10.0}, {"rate", 4.5}}})}};
        body.update(Json::parse(patch.toStdString()));
        const ApiReply r = post("/api/stock-transfers/create", body);
        // Every refusal here, whatever its cause, is a 400. The message is matched without regard
        // to case.
        QCOMPARE(r.status, 400);
        QVERIFY2(QString::fromStdString(r.body["error"].get<std::string>()).contains(errorPart, Qt::CaseInsensitive),
                 r.text().c_str());
    }

    void transfersAreNumberedAndKeepTheTotalStock()
    {
        // WH-1 already exists from transferRefusals, so this add only matters when this slot runs
        // alone.
        post("/api/branches/save", Json{{"branch_code", "WH-1"}, {"name", "Warehouse"}, {"currency", "AED"}, {"is_warehouse", 1}});
        const double before1 = stockOf(1), before3 = stockOf(3);
        Json body = {{"from_branch", "BR-DXB"}, {"to_branch", "WH-1"}, {"transfer_date", "2026-03-01"}, {"notes", " Van-04 "},
                     {"items", Json::array({Json{{"item_id", 1}, {"qty", 10.0}, {"rate", 4.5}},
                                            Json{{"item_id", 3}, {"qty", 1}, {"rate", 12.0}}})}};
        const ApiReply first = post("/api/stock-transfers/create", body);
        QVERIFY2(first.success(), first.text().c_str());
        // The refused transfers took no number, so the first one that is saved gets TRF-0001.
        QCOMPARE(first.body["transfer_no"], Json("TRF-0001"));
        body["transfer_date"] = "2026-03-02";
        QCOMPARE(post("/api/stock-transfers/create", body).body["transfer_no"], Json("TRF-0002"));
        // Each transfer takes stock out of one branch and into another, so the workspace's total
        // stock for an item is the same before and after.
        QCOMPARE(stockOf(1), before1);
        QCOMPARE(stockOf(3), before3);

        const Json list = get("/api/stock-transfers/list").body["data"];
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0]["transfer_no"], Json("TRF-0002")); // newest first
        const Json t = list[1];
        QCOMPARE(t["status"], Json("Completed"));
        QCOMPARE(t["notes"], Json("Van-04"));
        // total_items counts lines (2), not the summed quantity (11).
        QCOMPARE(t["total_items"], Json(2));
        QCOMPARE(t["items"][0]["item_code"], Json("SKU-0001"));
        // Each line's amount is qty times rate: 10 × 4.5 = 45 here, and 1 × 12 = 12 on the next
        // line.
        QCOMPARE(t["items"][0]["amount"].get<double>(), 45.0);
        QCOMPARE(t["items"][1]["amount"].get<double>(), 12.0);
        QCOMPARE(t["items"][1]["unit"], Json("Pcs"));

        // Both sides show in the item's movements.
        const Json moves = get("/api/items/transactions", {{"item_id", "3"}}).body["data"];
        int outs = 0, ins = 0;
        for (const Json& m : moves) {
            if (m["voucher_type"] == "Transfer Out") ++outs;
            if (m["voucher_type"] == "Transfer In") ++ins;
        }
        // Two transfers each carried item 3, and each wrote one Transfer Out and one Transfer In
        // movement for it.
        QCOMPARE(outs, 2);
        QCOMPARE(ins, 2);
    }

    // Each list's rows carry their members in a fixed order and kind ("i" whole number, "n"
    // number, "s" text, "b" flag, "z" text or null); the first row (and, for transfers, its first
    // line) is checked. Runs after the transfers above, so their list has rows.
    void listMembersInOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("members");
        // The same contact members appear on a ledger row, after its accounting members.
        QTest::newRow("ledgers") << "/api/masters/ledgers" << ""
                                 << "id:i name:s ledger_code:s code:s group_type:s group_name:s current_balance:n status:s "
                                    "company_name:s email:s address:s phone:s vat_number:s";
        QTest::newRow("currencies") << "/api/currencies/list" << "" << "id:i code:s name:s symbol:s exchange_rate:n is_base:i";
        QTest::newRow("timesheets") << "/api/timesheets/list" << ""
                                    << "id:i date:s project_name:s customer_name:s task_name:s user_name:s duration_minutes:i "
                                       "billing_status:s";
        QTest::newRow("branches") << "/api/branches/list" << ""
                                  << "id:s branch_code:s name:s country:s currency:s phone:s email:s address:s vat_number:s "
                                     "is_warehouse:i is_active:i sales_count:i total_sales:n stock_items_count:i";
        QTest::newRow("tax rates") << "/api/tax-rates" << "" << "id:s country:s name:s rate:n isActive:b";
        QTest::newRow("contacts") << "/api/contacts/list" << "Customer"
                                  << "id:i code:s name:s company_name:s phone:s email:s vat_number:s address:s credit_limit:n "
                                     "current_balance:n status:s type:s";
        QTest::newRow("departments") << "/api/departments" << "" << "id:i name:s";
        QTest::newRow("categories") << "/api/categories" << "" << "id:i name:s department_id:i department_name:z";
        QTest::newRow("subcategories") << "/api/subcategories" << ""
                                       << "id:i name:s category_id:i category_name:z department_name:z";
        // The text after " | " lists the members of the first row's first line in its items array.
        QTest::newRow("transfers") << "/api/stock-transfers/list" << ""
                                   << "transfer_no:s status:s from_branch:s to_branch:s transfer_date:s notes:s total_items:i "
                                      "items:a | item_code:s item_name:s qty:n unit:s amount:n";
    }
    void listMembersInOrder()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, members);
        std::multimap<std::string, std::string> q;
        // The query column is only ever sent as the type parameter.
        if (!query.isEmpty()) q.emplace("type", query.toStdString());
        const ApiReply r = get(path.toStdString(), q);
        QVERIFY2(r.success(), r.text().c_str());
        const Json& data = r.body["data"];
        // The array must not be empty, because only data[0] is checked.
        QVERIFY(data.is_array() && !data.empty());
        auto kindOf = [](const Json& v) -> QString {
            if (v.is_boolean()) return "b";
            // Whole numbers are tested before is_number, which is also true for integers.
            // Otherwise every integer would be reported as "n".
            if (v.is_number_integer() || v.is_number_unsigned()) return "i";
            if (v.is_number()) return "n";
            if (v.is_string()) return "s";
            // A null gets its own kind, so it fails wherever the expected kind is not "z".
            if (v.is_null()) return "null";
            if (v.is_array()) return "a";
            return "o";
        };
        // Builds "key:kind" entries in the row's own member order. Comparing them with the
        // expected list checks names, order, count and kinds all at once.
        auto shape = [&](const Json& row, const QStringList& expected) {
            QStringList got;
            int k = 0;
            for (auto it = row.begin(); it != row.end(); ++it, ++k) {
                QString kind = kindOf(*it);
                // Position k lines each member up with the expected entry in the same place. The k
                // < size check means extra members do not index past the expected list, and they
                // then fail the comparison.
                if (k < expected.size() && expected[k].endsWith(":z") && (kind == "s" || kind == "null"))
                    kind = "z";
                got << QString::fromStdString(it.key()) + ":" + kind;
            }
            return got;
        };
        // Without " | ", parts has a single entry and only the row itself is checked.
        const QStringList parts = members.split(" | ");
        const QStringList rowMembers = parts[0].split(' ');
        QCOMPARE(shape(data[0], rowMembers), rowMembers);
        if (parts.size() > 1) {
            const Json& lines = data[0]["items"];
            QVERIFY(lines.is_array() && !lines.empty());
            const QStringList lineMembers = parts[1].split(' ');
            // The first line of the first transfer is checked the same way as the row, with its
            // own expected list.
            QCOMPARE(shape(lines[0], lineMembers), lineMembers);
        }
    }
};

KESTROVA_TEST_MAIN(TestMasterDataServer)
#include "tst_master_data_server.moc"
