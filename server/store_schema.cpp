// The database's schema and its migrations: the tables a new file starts with, each step that
// brings an older file up to date (the inventory tables, the look-up table of item codes and
// barcodes and the triggers that keep it in step), the tax rates every file carries, and the
// classification records made from the items' names.
#include "store_schema.h"

#include "store_util.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace StoreUtil;
using ServerDb::Transaction;

namespace {
constexpr int kSchemaVersion = 11;

const char* kSchema = R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE workspaces(
  id INTEGER PRIMARY KEY,
  dataid TEXT NOT NULL UNIQUE,
  company_name TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  vat_number TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL DEFAULT 'AED',
  created_at INTEGER NOT NULL);
CREATE TABLE users(
  id INTEGER PRIMARY KEY,
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE,
  role TEXT NOT NULL,
  status INTEGER NOT NULL,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE enrolment_codes(
  id INTEGER PRIMARY KEY,
  code_hash TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used_at INTEGER);
CREATE TABLE ledgers(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  name TEXT NOT NULL,
  ledger_code TEXT NOT NULL,
  group_type TEXT NOT NULL,
  group_name TEXT NOT NULL,
  opening_balance REAL NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT 'Active',
  company_name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  vat_number TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE items(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  item_code TEXT NOT NULL,
  item_name TEXT NOT NULL,
  barcode TEXT NOT NULL DEFAULT '',
  hsn_code TEXT NOT NULL DEFAULT '',
  department TEXT NOT NULL DEFAULT '',
  category TEXT NOT NULL DEFAULT '',
  subcategory TEXT NOT NULL DEFAULT '',
  item_type TEXT NOT NULL DEFAULT 'Product',
  unit TEXT NOT NULL DEFAULT 'Pcs',
  purchase_price REAL NOT NULL DEFAULT 0,
  selling_price REAL NOT NULL DEFAULT 0,
  tax_rate REAL NOT NULL DEFAULT 5,
  opening_stock REAL NOT NULL DEFAULT 0,
  is_imei_tracked INTEGER NOT NULL DEFAULT 0,
  is_expiry_tracked INTEGER NOT NULL DEFAULT 0,
  alternate_units TEXT NOT NULL DEFAULT '[]',
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE currencies(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  symbol TEXT NOT NULL DEFAULT '',
  exchange_rate REAL NOT NULL,
  is_base INTEGER NOT NULL,
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE branches(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  branch_code TEXT NOT NULL,
  name TEXT NOT NULL,
  country TEXT NOT NULL DEFAULT 'UAE',
  currency TEXT NOT NULL DEFAULT 'AED',
  phone TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  vat_number TEXT NOT NULL DEFAULT '',
  is_warehouse INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY(workspace_id, id),
  UNIQUE(workspace_id, branch_code)) WITHOUT ROWID;
CREATE TABLE timesheets(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  date TEXT NOT NULL,
  project_name TEXT NOT NULL DEFAULT '',
  customer_name TEXT NOT NULL DEFAULT '',
  task_name TEXT NOT NULL DEFAULT '',
  user_name TEXT NOT NULL DEFAULT '',
  duration_minutes INTEGER NOT NULL DEFAULT 0,
  billing_status TEXT NOT NULL DEFAULT 'Unbilled',
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE tax_rates(
  position INTEGER PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,
  country TEXT NOT NULL,
  name TEXT NOT NULL,
  rate REAL NOT NULL,
  is_active INTEGER NOT NULL);
CREATE TABLE vouchers(
  id INTEGER PRIMARY KEY,
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  voucher_type_id INTEGER NOT NULL,
  voucher_no TEXT NOT NULL,
  voucher_date TEXT NOT NULL,
  branch_id TEXT,
  total_amount REAL NOT NULL,
  type_name TEXT NOT NULL,
  tax_amount REAL NOT NULL,
  created_at INTEGER NOT NULL,
  record TEXT NOT NULL,
  body TEXT NOT NULL,
  UNIQUE(workspace_id, voucher_type_id, voucher_no));
CREATE INDEX vouchers_by_date ON vouchers(workspace_id, voucher_date DESC, id DESC, record);
CREATE INDEX vouchers_by_branch ON vouchers(workspace_id, branch_id, voucher_type_id, total_amount);
CREATE TABLE journal_lines(
  voucher_id INTEGER NOT NULL REFERENCES vouchers(id) ON DELETE CASCADE,
  line_no INTEGER NOT NULL,
  workspace_id INTEGER NOT NULL,
  ledger_id INTEGER NOT NULL,
  debit REAL NOT NULL,
  credit REAL NOT NULL,
  rate REAL NOT NULL,
  narration TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(voucher_id, line_no)) WITHOUT ROWID;
CREATE INDEX journal_by_ledger ON journal_lines(workspace_id, ledger_id, debit, credit, rate);
CREATE TABLE stock_lines(
  voucher_id INTEGER NOT NULL REFERENCES vouchers(id) ON DELETE CASCADE,
  line_no INTEGER NOT NULL,
  workspace_id INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  qty REAL NOT NULL,
  direction INTEGER NOT NULL,
  line TEXT NOT NULL,
  PRIMARY KEY(voucher_id, line_no)) WITHOUT ROWID;
CREATE INDEX stock_by_item ON stock_lines(workspace_id, item_id, qty, direction);
)SQL";

} // namespace

void SchemaStore::migrate()
{
    int version = 0;
    {
        auto st = db().prepare("PRAGMA user_version");
        if (st.step()) version = int(st.int64(0));
    }
    if (version > kSchemaVersion)
        throw ServerDb::DbError("the database was written by a newer kestrova_server");
    if (version == kSchemaVersion) return;
    Transaction tx(writer());
    if (version == 0) {
        db().exec(kSchema);
        seedTaxRates();
    }
    if (version < 2) {
        // Enrolment codes are kept as a keyed hash and may name the account they are for;
        // codes kept the old way are withdrawn.
        db().exec("DELETE FROM enrolment_codes");
        db().exec("ALTER TABLE enrolment_codes ADD COLUMN email TEXT");
    }
    if (version < 3) {
        // Classifications, stock transfers and contacts' credit limits.
        migrateInventory();
    }
    if (version < 6) {
        // Counter shifts: at most one open shift per counter and branch; closings numbered per
        // workspace.
        db().exec("CREATE TABLE IF NOT EXISTS shift_openings(id INTEGER PRIMARY KEY, workspace_id INTEGER NOT NULL, "
                 "branch_id TEXT NOT NULL, counter_name TEXT NOT NULL, cashier_name TEXT NOT NULL, "
                 "opening_cash_cents INTEGER NOT NULL, notes TEXT NOT NULL, opening_time TEXT NOT NULL, "
                 "closed INTEGER NOT NULL DEFAULT 0)");
        db().exec("CREATE UNIQUE INDEX IF NOT EXISTS shift_openings_one_open ON shift_openings(workspace_id, branch_id, "
                 "counter_name) WHERE closed = 0");
        db().exec("CREATE TABLE IF NOT EXISTS counter_closings(id INTEGER PRIMARY KEY, workspace_id INTEGER NOT NULL, "
                 "closing_no TEXT NOT NULL, opening_id INTEGER NOT NULL, record TEXT NOT NULL, "
                 "UNIQUE(workspace_id, closing_no))");
    }
    if (version < 7) {
        // Each stock line keeps its rate, its discount and its voucher's exchange rate as numbers,
        // so that the items list adds up what was sold without reading stored JSON line by line.
        // Triggers keep them in step with every write of a line or of a voucher's record.
        bool added = false;
        {
            auto columns = db().prepare("SELECT 1 FROM pragma_table_info('stock_lines') WHERE name = 'line_rate'");
            added = columns.step();
        }
        if (!added) {
            db().exec("ALTER TABLE stock_lines ADD COLUMN line_rate REAL NOT NULL DEFAULT 0");
            db().exec("ALTER TABLE stock_lines ADD COLUMN line_discount REAL NOT NULL DEFAULT 0");
            db().exec("ALTER TABLE stock_lines ADD COLUMN voucher_rate REAL NOT NULL DEFAULT 1");
        }
        const std::string lineRates = "line_rate = COALESCE(json_extract(line, '$.rate'), 0), "
                                      "line_discount = COALESCE(json_extract(line, '$.discount_percent'), 0)";
        const std::string voucherRate = "voucher_rate = COALESCE((SELECT json_extract(v.record, '$.exchange_rate') "
                                        "FROM vouchers v WHERE v.id = stock_lines.voucher_id), 1)";
        db().exec("UPDATE stock_lines SET " + lineRates + ", " + voucherRate);
        db().exec("CREATE TRIGGER IF NOT EXISTS stock_lines_rates AFTER INSERT ON stock_lines BEGIN UPDATE stock_lines SET "
                 + lineRates + ", " + voucherRate
                 + " WHERE voucher_id = NEW.voucher_id AND line_no = NEW.line_no; END");
        db().exec("CREATE TRIGGER IF NOT EXISTS stock_lines_line_rates AFTER UPDATE OF line ON stock_lines BEGIN UPDATE stock_lines SET "
                 + lineRates + " WHERE voucher_id = NEW.voucher_id AND line_no = NEW.line_no; END");
        db().exec("CREATE TRIGGER IF NOT EXISTS vouchers_stock_rate AFTER UPDATE OF record ON vouchers BEGIN UPDATE stock_lines SET "
                 + voucherRate + " WHERE voucher_id = NEW.id; END");
    }
    if (version < 8) {
        // The index of stock lines by item also holds their rates, so that the items list adds
        // up what was sold from the index alone, without reading each line's row.
        db().exec("DROP INDEX IF EXISTS stock_by_item");
        db().exec("CREATE INDEX stock_by_item ON stock_lines(workspace_id, item_id, qty, direction, line_rate, "
                 "line_discount, voucher_rate)");
    }
    if (version < 9) {
        // A counter sale carries its counter and the shift that was open there when it was
        // posted, so a shift's takings are added up from its own vouchers. Sales stored before
        // have neither and count in no shift.
        bool added = false;
        {
            auto columns = db().prepare("SELECT 1 FROM pragma_table_info('vouchers') WHERE name = 'shift_id'");
            added = columns.step();
        }
        if (!added) {
            db().exec("ALTER TABLE vouchers ADD COLUMN counter_name TEXT");
            db().exec("ALTER TABLE vouchers ADD COLUMN shift_id INTEGER");
        }
        db().exec("CREATE INDEX IF NOT EXISTS vouchers_by_shift ON vouchers(shift_id) WHERE shift_id IS NOT NULL");
    }
    if (version < 10) {
        // Item codes and barcodes in one unique look-up table per workspace, filled from the items.
        migrateItemKeys();
    }
    if (version < 11) {
        // Journal lines keep their amounts in the base currency as whole cents, converted once
        // when the voucher is posted. Lines stored before have none (NULL) and are read as before.
        bool added = false;
        {
            auto columns = db().prepare("SELECT 1 FROM pragma_table_info('journal_lines') WHERE name = 'base_debit_cents'");
            added = columns.step();
        }
        if (!added) {
            db().exec("ALTER TABLE journal_lines ADD COLUMN base_debit_cents INTEGER");
            db().exec("ALTER TABLE journal_lines ADD COLUMN base_credit_cents INTEGER");
        }
        db().exec("DROP INDEX IF EXISTS journal_by_ledger");
        db().exec("CREATE INDEX journal_by_ledger ON journal_lines(workspace_id, ledger_id, debit, credit, rate, "
                 "base_debit_cents, base_credit_cents)");
    }
    writer().exec("PRAGMA user_version=" + std::to_string(kSchemaVersion));
    tx.commit();
}

void SchemaStore::seedTaxRates()
{
    struct Rate {
        const char* id;
        const char* country;
        const char* name;
        double rate;
    };
    static const Rate rates[] = {
        {"AE_0", "AE", "VAT 5%", 0.05},        {"IN_0", "IN", "CGST 9%", 0.09},
        {"IN_1", "IN", "SGST 9%", 0.09},       {"OM_0", "OM", "VAT 5%", 0.05},
        {"SA_0", "SA", "VAT 15%", 0.15},       {"US_0", "US", "Sales Tax 10%", 0.10},
        {"DEFAULT_0", "DEFAULT", "VAT 5%", 0.05},
    };
    auto st = db().cached("INSERT INTO tax_rates(id, country, name, rate, is_active) VALUES(?,?,?,?,1)");
    for (const Rate& r : rates) {
        st.reset();
        st.bind(1, r.id).bind(2, r.country).bind(3, r.name).bind(4, r.rate);
        st.run();
    }
}

void SchemaStore::migrateInventory()
{
    db().exec(R"SQL(
CREATE TABLE IF NOT EXISTS departments(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS categories(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  department_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS subcategories(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  category_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(workspace_id, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS stock_transfers(
  workspace_id INTEGER NOT NULL REFERENCES workspaces(id),
  id INTEGER NOT NULL,
  transfer_no TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'Completed',
  from_branch TEXT NOT NULL,
  to_branch TEXT NOT NULL,
  transfer_date TEXT NOT NULL,
  notes TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  PRIMARY KEY(workspace_id, id),
  UNIQUE(workspace_id, transfer_no)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS transfer_lines(
  workspace_id INTEGER NOT NULL,
  transfer_id INTEGER NOT NULL,
  line_no INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  qty REAL NOT NULL,
  rate REAL NOT NULL,
  PRIMARY KEY(workspace_id, transfer_id, line_no)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS transfer_lines_by_item ON transfer_lines(workspace_id, item_id);
ALTER TABLE ledgers ADD COLUMN credit_limit REAL NOT NULL DEFAULT 0;
)SQL");
    auto workspaces = db().prepare("SELECT id FROM workspaces ORDER BY id");
    while (workspaces.step())
        backfillClassifications(workspaces.int64(0));
}

void SchemaStore::backfillClassifications(std::int64_t workspaceId)
{
    // Every distinct department, category within its department and subcategory within its
    // category that the items carry becomes a record, unless it exists already.
    auto items = db().prepare("SELECT DISTINCT trim(department), trim(category), trim(subcategory) FROM items "
                             "WHERE workspace_id = ? AND trim(department) <> '' ORDER BY id");
    items.bind(1, workspaceId);
    auto findOrAdd = [&](const char* table, const char* parentColumn, std::int64_t parentId,
                         const std::string& name) -> std::int64_t {
        const std::string where = std::string("workspace_id = ? AND lower(name) = lower(?)")
            + (parentColumn ? std::string(" AND ") + parentColumn + " = ?" : std::string());
        auto find = db().prepare(std::string("SELECT id FROM ") + table + " WHERE " + where);
        find.bind(1, workspaceId).bind(2, name);
        if (parentColumn) find.bind(3, parentId);
        if (find.step()) return find.int64(0);
        auto next = db().prepare(std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + table + " WHERE workspace_id = ?");
        next.bind(1, workspaceId);
        next.step();
        const std::int64_t id = next.int64(0);
        if (parentColumn) {
            auto add = db().prepare(std::string("INSERT INTO ") + table + "(workspace_id, id, " + parentColumn
                                   + ", name) VALUES(?,?,?,?)");
            add.bind(1, workspaceId).bind(2, id).bind(3, parentId).bind(4, name);
            add.run();
        } else {
            auto add = db().prepare(std::string("INSERT INTO ") + table + "(workspace_id, id, name) VALUES(?,?,?)");
            add.bind(1, workspaceId).bind(2, id).bind(3, name);
            add.run();
        }
        return id;
    };
    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    while (items.step()) rows.emplace_back(items.text(0), items.text(1), items.text(2));
    for (const auto& [department, category, subcategory] : rows) {
        const std::int64_t departmentId = findOrAdd("departments", nullptr, 0, department);
        if (category.empty()) continue;
        const std::int64_t categoryId = findOrAdd("categories", "department_id", departmentId, category);
        if (subcategory.empty()) continue;
        findOrAdd("subcategories", "category_id", categoryId, subcategory);
    }
}

namespace {

std::string sqlKey(const std::string& expr)
{
    return "lower(trim(" + expr + ", ' ' || char(9, 10, 11, 12, 13)))";
}

// The pack units of the item row `row` ("NEW", "OLD" or an alias) as json_each rows `u`; text
// that is not a JSON list counts as none.
std::string unitsOf(const std::string& row)
{
    const std::string units = row + ".alternate_units";
    return "json_each(CASE WHEN json_valid(" + units + ") AND json_type(" + units + ") = 'array' THEN " + units
        + " ELSE '[]' END) u";
}

const std::string kUnitBarcodeRows = "u.type = 'object' AND json_type(u.value, '$.barcode') = 'text'";

// The distinct non-empty keys of the item row `row`, as one column `k`.
std::string keysOf(const std::string& row)
{
    return "SELECT k FROM (SELECT " + sqlKey(row + ".item_code") + " AS k UNION SELECT " + sqlKey(row + ".barcode")
        + " UNION SELECT " + sqlKey("json_extract(u.value, '$.barcode')") + " FROM " + unitsOf(row) + " WHERE "
        + kUnitBarcodeRows + ") WHERE k <> ''";
}

std::string insertKeysOf(const std::string& row)
{
    return "INSERT INTO item_keys(workspace_id, key, item_id, held_over) SELECT " + row + ".workspace_id, k, " + row
        + ".id, 0 FROM (" + keysOf(row) + ");";
}

std::string releaseKeysOf(const std::string& row)
{
    return "DELETE FROM item_keys WHERE workspace_id = " + row + ".workspace_id AND item_id = " + row + ".id;";
}

// The first held-over holder of each of OLD's values that no item owns any more takes it over.
std::string promoteHeldOverOf()
{
    return "UPDATE item_keys SET held_over = 0 WHERE workspace_id = OLD.workspace_id AND key IN (" + keysOf("OLD")
        + ") AND held_over = 1 AND item_id = (SELECT MIN(h.item_id) FROM item_keys h WHERE h.workspace_id = "
          "item_keys.workspace_id AND h.key = item_keys.key AND h.held_over = 1) AND NOT EXISTS (SELECT 1 FROM "
          "item_keys o WHERE o.workspace_id = item_keys.workspace_id AND o.key = item_keys.key AND o.held_over = 0);";
}

} // namespace

void SchemaStore::migrateItemKeys()
{
    db().exec(R"SQL(
CREATE TABLE IF NOT EXISTS item_keys(
  workspace_id INTEGER NOT NULL,
  key TEXT NOT NULL,
  item_id INTEGER NOT NULL,
  held_over INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(workspace_id, key, item_id)) WITHOUT ROWID;
DELETE FROM item_keys;
DROP TRIGGER IF EXISTS item_keys_on_insert;
DROP TRIGGER IF EXISTS item_keys_on_update;
DROP TRIGGER IF EXISTS item_keys_on_delete;
DROP INDEX IF EXISTS item_keys_unique;
CREATE INDEX IF NOT EXISTS item_keys_by_item ON item_keys(workspace_id, item_id);
)SQL");
    // Every holder of every value, the first holder of each owning it.
    db().exec("INSERT INTO item_keys(workspace_id, key, item_id, held_over) "
             "SELECT workspace_id, k, id, id <> MIN(id) OVER (PARTITION BY workspace_id, k) FROM ("
             "SELECT DISTINCT workspace_id, id, k FROM ("
             "SELECT workspace_id, id, " + sqlKey("item_code") + " AS k FROM items "
             "UNION ALL SELECT workspace_id, id, " + sqlKey("barcode") + " FROM items "
             "UNION ALL SELECT i.workspace_id, i.id, " + sqlKey("json_extract(u.value, '$.barcode')") + " FROM items i, "
             + unitsOf("i") + " WHERE " + kUnitBarcodeRows + ") WHERE k <> '')");
    db().exec("CREATE UNIQUE INDEX item_keys_unique ON item_keys(workspace_id, key) WHERE held_over = 0");
    db().exec("CREATE TRIGGER item_keys_on_insert AFTER INSERT ON items BEGIN " + insertKeysOf("NEW") + " END");
    // The new values go in before any held-over holder is promoted, so an item that keeps a value
    // keeps owning it.
    db().exec("CREATE TRIGGER item_keys_on_update AFTER UPDATE OF workspace_id, id, item_code, barcode, alternate_units "
             "ON items BEGIN " + releaseKeysOf("OLD") + " " + insertKeysOf("NEW") + " " + promoteHeldOverOf() + " END");
    db().exec("CREATE TRIGGER item_keys_on_delete AFTER DELETE ON items BEGIN " + releaseKeysOf("OLD") + " "
             + promoteHeldOverOf() + " END");
    auto shared = db().prepare("SELECT COUNT(DISTINCT workspace_id || ' ' || key) FROM item_keys WHERE held_over = 1");
    if (shared.step() && shared.int64(0) > 0)
        notice(std::to_string(shared.int64(0)) + " item code(s) or barcode(s) are held by more than one item; each "
               "stays with its first item, and the others must get values of their own at their next save.");
}
