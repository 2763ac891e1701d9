// The item master: the three classification levels (departments, categories under a department,
// subcategories under a category), item saves with unique codes and barcodes, an item's stock
// movements, and the inventory tables' schema step.
#include "store.h"

#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

using namespace StoreUtil;
using ServerDb::Transaction;

namespace {

constexpr std::size_t kMaxNameLength = 120;
constexpr std::size_t kMaxTextLength = 500;
constexpr int kSalesInvoice = 5;

ApiReply conflict(const std::string& error) { return ApiReply::failure(409, error); }

struct LevelInfo {
    const char* table;
    const char* parentColumn; // nullptr for departments
    const char* parentKey;    // the body key of the parent id
    const char* noun;
};

const LevelInfo& levelInfo(ServerStore::ClassLevel level)
{
    static const LevelInfo departments{"departments", nullptr, nullptr, "department"};
    static const LevelInfo categories{"categories", "department_id", "department_id", "category"};
    static const LevelInfo subcategories{"subcategories", "category_id", "category_id", "subcategory"};
    switch (level) {
    case ServerStore::ClassLevel::Department: return departments;
    case ServerStore::ClassLevel::Category: return categories;
    case ServerStore::ClassLevel::Subcategory: break;
    }
    return subcategories;
}

// A name, code or short label (trimmed): absent or null gives the fallback; any other kind is
// refused, and so is a text that is no valid stored name of at most `limit` characters.
std::optional<ApiReply> textMember(const Json& body, const char* key, std::string& out, std::size_t limit,
                                   const std::string& fallback = {})
{
    const Json* v = member(body, key);
    if (!v) {
        out = fallback;
        return std::nullopt;
    }
    if (!v->is_string()) return ApiReply::badRequest(std::string("\"") + key + "\" must be text.");
    out = trim(v->get<std::string>());
    if (auto refused = NameRules::refusal(out, limit, std::string("\"") + key + "\""))
        return ApiReply::badRequest(*refused);
    return std::nullopt;
}

// A free text (an address, notes), trimmed, of at most `limit` characters.
std::optional<ApiReply> longTextMember(const Json& body, const char* key, std::string& out, std::size_t limit)
{
    const Json* v = member(body, key);
    if (!v) {
        out.clear();
        return std::nullopt;
    }
    if (!v->is_string()) return ApiReply::badRequest(std::string("\"") + key + "\" must be text.");
    out = trim(v->get<std::string>());
    if (RequestChecks::characterCount(out) > limit)
        return ApiReply::badRequest(std::string("\"") + key + "\" is too long (at most " + std::to_string(limit)
                                    + " characters).");
    return std::nullopt;
}

std::optional<ApiReply> numberMember(const Json& body, const char* key, double& out, double fallback, double min,
                                     double max, const std::string& label)
{
    const Json* v = member(body, key);
    if (!v) {
        out = fallback;
        return std::nullopt;
    }
    if (!isFiniteNumber(*v)) return ApiReply::badRequest(label + " must be a number.");
    out = v->get<double>();
    if (out < min || out > max) return ApiReply::badRequest(label + " is out of range.");
    return std::nullopt;
}

// A flag sent as 1/0 or as a boolean.
std::optional<ApiReply> flagMember(const Json& body, const char* key, int& out)
{
    const Json* v = member(body, key);
    out = 0;
    if (!v) return std::nullopt;
    if (v->is_boolean()) {
        out = v->get<bool>() ? 1 : 0;
        return std::nullopt;
    }
    if (isInteger(*v) && (v->get<std::int64_t>() == 0 || v->get<std::int64_t>() == 1)) {
        out = int(v->get<std::int64_t>());
        return std::nullopt;
    }
    return ApiReply::badRequest(std::string("\"") + key + "\" must be 1 or 0.");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Schema

void ServerStore::migrateInventory()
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

void ServerStore::backfillClassifications(std::int64_t workspaceId)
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

// Item keys: every item's code, base barcode and pack-unit barcodes share one space per
// workspace, since the point of sale finds an item by any of them, lower-cased. `item_keys` holds
// each value trimmed and in lower case (ASCII, as SQLite's lower()) with the item that holds it;
// a unique index makes each value one item's, and triggers keep the table in step with every
// write of an item, whoever writes it. An item may hold one value twice (its code equal to its
// own barcode): it is one row.
//
// Values that more than one item already held when the table was first filled stay with the
// first of those items (the lowest id, the one the point of sale finds first); each later holder
// keeps its value in a row marked `held_over`, outside the unique index, so no other item can take
// the value, and its next save is refused until it gets a value of its own. When the owner lets a
// value go, the first held-over holder becomes its owner.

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

// The text of a stock figure in a message: 250, 12.5.
std::string quantityText(double q)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", q + 0.0);
    return buf;
}

bool sameQuantity(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

void ServerStore::migrateItemKeys()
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

// ---------------------------------------------------------------------------------------------
// Classifications

Json ServerStore::classificationRecords(std::int64_t workspaceId, ClassLevel level)
{
    using RowJson::As;
    if (level == ClassLevel::Department) {
        auto st = db().cached("SELECT id, name FROM departments WHERE workspace_id = ? ORDER BY id");
        st.bind(1, workspaceId);
        return RowJson::array(st, {{"id", 0, As::Int}, {"name", 1, As::Text}});
    }
    if (level == ClassLevel::Category) {
        auto st = db().cached("SELECT c.id, c.name, c.department_id, d.name FROM categories c LEFT JOIN departments d "
                             "ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                             "WHERE c.workspace_id = ? ORDER BY c.id");
        st.bind(1, workspaceId);
        return RowJson::array(st, {{"id", 0, As::Int}, {"name", 1, As::Text}, {"department_id", 2, As::Int},
                                   {"department_name", 3, As::TextOrNull}});
    }
    auto st = db().cached("SELECT s.id, s.name, s.category_id, c.name, d.name FROM subcategories s "
                         "LEFT JOIN categories c ON c.workspace_id = s.workspace_id AND c.id = s.category_id "
                         "LEFT JOIN departments d ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                         "WHERE s.workspace_id = ? ORDER BY s.id");
    st.bind(1, workspaceId);
    return RowJson::array(st, {{"id", 0, As::Int}, {"name", 1, As::Text}, {"category_id", 2, As::Int},
                               {"category_name", 3, As::TextOrNull}, {"department_name", 4, As::TextOrNull}});
}

ApiReply ServerStore::listClassificationLevel(ClassLevel level, std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    return listReply(classificationRecords(tenant.id, level));
}

ApiReply ServerStore::listClassifications(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    Json reply = Json::object();
    reply["success"] = true;
    reply["departments"] = classificationRecords(tenant.id, ClassLevel::Department);
    reply["categories"] = classificationRecords(tenant.id, ClassLevel::Category);
    reply["subcategories"] = classificationRecords(tenant.id, ClassLevel::Subcategory);
    return ApiReply::ok(std::move(reply));
}

// The names an item carries for a classification record: its department, category and
// subcategory names (empty below the record's level).
struct ClassPath {
    std::string department;
    std::string category;
    std::string subcategory;
};

std::optional<ApiReply> ServerStore::saveClassificationLocked(const Tenant& tenant, ClassLevel level,
                                                              std::optional<std::int64_t> id, const Json& body,
                                                              Json& saved)
{
    const LevelInfo& info = levelInfo(level);
    const Json* nameValue = member(body, "name");
    if (!nameValue || !nameValue->is_string()) return ApiReply::badRequest("The name is required.");
    const std::string name = trim(nameValue->get<std::string>());
    if (name.empty()) return ApiReply::badRequest("The name is required.");
    if (auto refused = NameRules::refusal(name, kMaxNameLength, "The name")) return ApiReply::badRequest(*refused);

    std::int64_t parentId = 0;
    ClassPath parentPath;
    if (info.parentColumn) {
        const Json* parent = member(body, info.parentKey);
        if (!parent || !isInteger(*parent))
            return ApiReply::badRequest(std::string("A ") + info.noun + " needs an integer \"" + info.parentKey + "\".");
        parentId = parent->get<std::int64_t>();
        if (level == ClassLevel::Category) {
            auto st = db().cached("SELECT name FROM departments WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, parentId);
            if (!st.step()) return ApiReply::badRequest("The department does not exist in this workspace.");
            parentPath.department = st.text(0);
        } else {
            auto st = db().cached("SELECT c.name, COALESCE(d.name, '') FROM categories c LEFT JOIN departments d "
                                 "ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                                 "WHERE c.workspace_id = ? AND c.id = ?");
            st.bind(1, tenant.id).bind(2, parentId);
            if (!st.step()) return ApiReply::badRequest("The category does not exist in this workspace.");
            parentPath.category = st.text(0);
            parentPath.department = st.text(1);
        }
    }

    // The record as it stands before the save (for the rename on the items).
    std::optional<ClassPath> oldPath;
    if (id) {
        if (level == ClassLevel::Department) {
            auto st = db().cached("SELECT name FROM departments WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            if (st.step()) oldPath = ClassPath{st.text(0), {}, {}};
        } else if (level == ClassLevel::Category) {
            auto st = db().cached("SELECT c.name, COALESCE(d.name, '') FROM categories c LEFT JOIN departments d "
                                 "ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                                 "WHERE c.workspace_id = ? AND c.id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            if (st.step()) oldPath = ClassPath{st.text(1), st.text(0), {}};
        } else {
            auto st = db().cached("SELECT s.name, COALESCE(c.name, ''), COALESCE(d.name, '') FROM subcategories s "
                                 "LEFT JOIN categories c ON c.workspace_id = s.workspace_id AND c.id = s.category_id "
                                 "LEFT JOIN departments d ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                                 "WHERE s.workspace_id = ? AND s.id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            if (st.step()) oldPath = ClassPath{st.text(2), st.text(1), st.text(0)};
        }
        if (!oldPath) return ApiReply::badRequest(std::string("The ") + info.noun + " does not exist in this workspace.");
    }

    {
        std::string sql = std::string("SELECT 1 FROM ") + info.table + " WHERE workspace_id = ? AND lower(name) = lower(?)"
            + (info.parentColumn ? std::string(" AND ") + info.parentColumn + " = ?" : std::string())
            + " AND id <> ?";
        auto st = db().cached(sql);
        st.bind(1, tenant.id).bind(2, name);
        int next = 3;
        if (info.parentColumn) st.bind(next++, parentId);
        st.bind(next, id.value_or(-1));
        if (st.step()) return conflict("Duplicate entry.");
    }

    std::int64_t recordId = 0;
    if (id) {
        recordId = *id;
        std::string sql = std::string("UPDATE ") + info.table + " SET name = ?"
            + (info.parentColumn ? std::string(", ") + info.parentColumn + " = ?" : std::string())
            + " WHERE workspace_id = ? AND id = ?";
        auto st = db().cached(sql);
        st.bind(1, name);
        int next = 2;
        if (info.parentColumn) st.bind(next++, parentId);
        st.bind(next++, tenant.id).bind(next, recordId);
        st.run();
    } else {
        auto nextId = db().cached(std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + info.table + " WHERE workspace_id = ?");
        nextId.bind(1, tenant.id);
        nextId.step();
        recordId = nextId.int64(0);
        if (info.parentColumn) {
            auto st = db().cached(std::string("INSERT INTO ") + info.table + "(workspace_id, id, " + info.parentColumn
                                 + ", name) VALUES(?,?,?,?)");
            st.bind(1, tenant.id).bind(2, recordId).bind(3, parentId).bind(4, name);
            st.run();
        } else {
            auto st = db().cached(std::string("INSERT INTO ") + info.table + "(workspace_id, id, name) VALUES(?,?,?)");
            st.bind(1, tenant.id).bind(2, recordId).bind(3, name);
            st.run();
        }
    }

    // Items refer to the records by name: a rename (or a move under another parent) renames the
    // items that carry the old names, so none loses its classification.
    if (oldPath) {
        if (level == ClassLevel::Department) {
            if (oldPath->department != name) {
                auto st = db().cached("UPDATE items SET department = ? WHERE workspace_id = ? AND trim(department) = ?");
                st.bind(1, name).bind(2, tenant.id).bind(3, oldPath->department);
                st.run();
            }
        } else if (level == ClassLevel::Category) {
            auto st = db().cached("UPDATE items SET department = ?, category = ? WHERE workspace_id = ? "
                                 "AND trim(department) = ? AND trim(category) = ?");
            st.bind(1, parentPath.department).bind(2, name).bind(3, tenant.id).bind(4, oldPath->department)
                .bind(5, oldPath->category);
            st.run();
        } else {
            auto st = db().cached("UPDATE items SET department = ?, category = ?, subcategory = ? WHERE workspace_id = ? "
                                 "AND trim(department) = ? AND trim(category) = ? AND trim(subcategory) = ?");
            st.bind(1, parentPath.department).bind(2, parentPath.category).bind(3, name).bind(4, tenant.id)
                .bind(5, oldPath->department).bind(6, oldPath->category).bind(7, oldPath->subcategory);
            st.run();
        }
    }

    saved = Json::object();
    saved["success"] = true;
    saved["id"] = recordId;
    saved["name"] = name;
    return std::nullopt;
}

ApiReply ServerStore::saveClassificationLevel(ClassLevel level, const Json& body,
                                              const std::optional<std::string>& queryDataid)
{
    std::optional<std::int64_t> id;
    if (const Json* given = member(body, "id")) {
        if (!isInteger(*given)) return ApiReply::badRequest("\"id\" must be an integer or null.");
        id = given->get<std::int64_t>();
    }
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    Json saved;
    {
        Transaction tx(db_);
        if (auto refused = saveClassificationLocked(tenant, level, id, body, saved)) return *refused;
        tx.commit();
    }
    return ApiReply::ok(std::move(saved));
}

ApiReply ServerStore::addClassification(const Json& body, const std::optional<std::string>& queryDataid)
{
    const std::string type = textOr(body, "type");
    ClassLevel level;
    if (type == "department") level = ClassLevel::Department;
    else if (type == "category") level = ClassLevel::Category;
    else if (type == "subcategory") level = ClassLevel::Subcategory;
    else return ApiReply::badRequest("\"type\" must be department, category or subcategory.");
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    Json saved;
    {
        Transaction tx(db_);
        if (auto refused = saveClassificationLocked(tenant, level, std::nullopt, body, saved)) return *refused;
        tx.commit();
    }
    return ApiReply::ok(std::move(saved));
}

// ---------------------------------------------------------------------------------------------
// Items

ApiReply ServerStore::saveItem(const Json& body, const std::optional<std::string>& queryDataid)
{
    bool isEdit = false;
    if (const Json* edit = member(body, "is_edit")) {
        if (edit->is_boolean()) isEdit = edit->get<bool>();
        else if (isInteger(*edit) && (edit->get<std::int64_t>() == 0 || edit->get<std::int64_t>() == 1))
            isEdit = edit->get<std::int64_t>() == 1;
        else return ApiReply::badRequest("\"is_edit\" must be true or false.");
    }
    std::optional<std::int64_t> id;
    if (const Json* given = member(body, "id")) {
        if (!isInteger(*given)) return ApiReply::badRequest("\"id\" must be an integer.");
        id = given->get<std::int64_t>();
    }
    if (isEdit && !id) return ApiReply::badRequest("Editing an item needs its id.");

    std::string code, name, barcode, hsn, department, category, subcategory, itemType, unit;
    if (auto r = textMember(body, "item_code", code, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "item_name", name, kMaxTextLength)) return *r;
    if (auto r = textMember(body, "barcode", barcode, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "hsn_code", hsn, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "department", department, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "category", category, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "subcategory", subcategory, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "item_type", itemType, kMaxNameLength, "Product")) return *r;
    if (auto r = textMember(body, "unit", unit, kMaxNameLength)) return *r;
    if (name.empty()) return ApiReply::badRequest("The item name is required.");
    if (code.empty()) return ApiReply::badRequest("The item code is required.");
    if (itemType.empty()) itemType = "Product";

    constexpr double kMaxAmount = 1e12;
    double cost = 0, price = 0, tax = 5, stock = 0;
    if (auto r = numberMember(body, "purchase_price", cost, 0.0, 0.0, kMaxAmount, "The cost price")) return *r;
    if (auto r = numberMember(body, "selling_price", price, 0.0, 0.0, kMaxAmount, "The selling price")) return *r;
    if (auto r = numberMember(body, "tax_rate", tax, 5.0, 0.0, 100.0, "The tax rate")) return *r;
    // On an edit, `stock_qty` is the stock the user set and `stock_loaded` the stock the editor
    // showed before: the save goes through only while the item still holds that stock. A body
    // without `stock_loaded` (the older form) names the stock as its sender saw it.
    const bool stockSent = member(body, "stock_qty") != nullptr;
    if (auto r = numberMember(body, "stock_qty", stock, 0.0, -kMaxAmount, kMaxAmount, "The stock quantity")) return *r;
    double stockLoaded = 0;
    const bool loadedSent = member(body, "stock_loaded") != nullptr;
    if (auto r = numberMember(body, "stock_loaded", stockLoaded, 0.0, -kMaxAmount, kMaxAmount, "The loaded stock quantity"))
        return *r;
    int imei = 0, expiry = 0;
    if (auto r = flagMember(body, "is_imei_tracked", imei)) return *r;
    if (auto r = flagMember(body, "is_expiry_tracked", expiry)) return *r;

    // The item's keys in the order a refusal names them: its code, its barcode, its units' barcodes.
    struct OwnKey {
        std::string key;
        std::string text;
        bool isCode;
    };
    std::vector<OwnKey> keys{{lower(code), code, true}};
    std::set<std::string> ownBarcodes;
    if (!barcode.empty()) {
        keys.push_back({lower(barcode), barcode, false});
        ownBarcodes.insert(lower(barcode));
    }
    Json units = Json::array();
    if (const Json* given = member(body, "alternate_units")) {
        if (!given->is_array()) return ApiReply::badRequest("\"alternate_units\" must be a list.");
        if (given->size() > 100) return ApiReply::badRequest("Too many alternate units.");
        for (const Json& u : *given) {
            if (!u.is_object()) return ApiReply::badRequest("Each alternate unit must be an object.");
            std::string unitName, unitBarcode;
            if (auto r = textMember(u, "unit_name", unitName, kMaxNameLength)) return *r;
            if (unitName.empty()) return ApiReply::badRequest("Each alternate unit needs a unit name.");
            if (auto r = textMember(u, "barcode", unitBarcode, kMaxNameLength)) return *r;
            double factor = 1, buy = 0, sell = 0;
            if (auto r = numberMember(u, "conversion_factor", factor, 1.0, 0.0, kMaxAmount, "A unit's conversion factor"))
                return *r;
            if (factor <= 0) return ApiReply::badRequest("A unit's conversion factor must be above 0.");
            if (auto r = numberMember(u, "purchase_price", buy, 0.0, 0.0, kMaxAmount, "A unit's buy price")) return *r;
            if (auto r = numberMember(u, "selling_price", sell, 0.0, 0.0, kMaxAmount, "A unit's sell price")) return *r;
            if (!unitBarcode.empty()) {
                if (!ownBarcodes.insert(lower(unitBarcode)).second)
                    return conflict("The barcode " + unitBarcode + " is used twice in this item.");
                keys.push_back({lower(unitBarcode), unitBarcode, false});
            }
            Json out = Json::object();
            out["unit_name"] = unitName;
            out["conversion_factor"] = factor;
            out["purchase_price"] = buy;
            out["selling_price"] = sell;
            out["barcode"] = unitBarcode;
            units.push_back(std::move(out));
        }
    }

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    std::int64_t itemId = 0;
    {
        Transaction tx(db_);
        std::string storedType;
        if (isEdit) {
            auto st = db().cached("SELECT item_type FROM items WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            if (!st.step()) return ApiReply::badRequest("The item does not exist in this workspace.");
            storedType = st.text(0);
        }
        const std::int64_t self = isEdit ? *id : -1;
        {
            // One look-up in the unique index for all of the item's values; the first of them that
            // another item owns is named.
            Json sent = Json::array();
            for (const OwnKey& k : keys) sent.push_back(k.key);
            auto st = db().cached("SELECT j.key, i.item_name, i.item_code FROM json_each(?) j "
                                 "JOIN item_keys k ON k.workspace_id = ? AND k.key = j.value AND k.held_over = 0 "
                                 "AND k.item_id <> ? "
                                 "JOIN items i ON i.workspace_id = k.workspace_id AND i.id = k.item_id "
                                 "ORDER BY j.key LIMIT 1");
            st.bind(1, dumpJson(sent)).bind(2, tenant.id).bind(3, self);
            if (st.step()) {
                const OwnKey& mine = keys.at(std::size_t(st.int64(0)));
                const std::string other = st.text(1);
                const bool theirCode = lower(trim(st.textView(2))) == mine.key;
                if (mine.isCode && theirCode)
                    return conflict("The item code " + mine.text + " is already used by another item.");
                if (mine.isCode)
                    return conflict("The item code " + mine.text + " is already a barcode of " + other + ".");
                if (theirCode)
                    return conflict("The barcode " + mine.text + " is already the item code of " + other + ".");
                return conflict("The barcode " + mine.text + " is already used by " + other + ".");
            }
        }
        auto movementsOf = [&](std::int64_t item, const std::string& type) {
            if (type == "Service") return 0.0;
            auto moved = db().cached("SELECT COALESCE(SUM(qty * direction), 0) FROM stock_lines "
                                    "WHERE workspace_id = ? AND item_id = ?");
            moved.bind(1, tenant.id).bind(2, item);
            moved.step();
            return moved.real(0);
        };
        if (isEdit) {
            itemId = *id;
            // The stock moves only when the sender changed it from what the item still holds, so
            // an editor opened before a sale can never put the sold units back.
            std::optional<double> newOpening;
            if (stockSent) {
                double opening = 0.0;
                {
                    auto current = db().cached("SELECT opening_stock FROM items WHERE workspace_id = ? AND id = ?");
                    current.bind(1, tenant.id).bind(2, itemId);
                    current.step();
                    opening = current.real(0);
                }
                const double now = opening + movementsOf(itemId, storedType);
                const double seen = loadedSent ? stockLoaded : stock;
                if (!sameQuantity(now, seen))
                    return conflict("Stock changed since you opened this item (now " + quantityText(now) + ")");
                if (!sameQuantity(stock, now)) newOpening = stock - movementsOf(itemId, itemType);
            }
            auto st = db().cached("UPDATE items SET item_code = ?, item_name = ?, barcode = ?, hsn_code = ?, department = ?, "
                                 "category = ?, subcategory = ?, item_type = ?, unit = ?, purchase_price = ?, "
                                 "selling_price = ?, tax_rate = ?, is_imei_tracked = ?, "
                                 "is_expiry_tracked = ?, alternate_units = ? WHERE workspace_id = ? AND id = ?");
            st.bind(1, code).bind(2, name).bind(3, barcode).bind(4, hsn).bind(5, department).bind(6, category)
                .bind(7, subcategory).bind(8, itemType).bind(9, unit).bind(10, cost).bind(11, price).bind(12, tax)
                .bind(13, imei).bind(14, expiry).bind(15, dumpJson(units)).bind(16, tenant.id).bind(17, itemId);
            st.run();
            if (newOpening) {
                auto write = db().cached("UPDATE items SET opening_stock = ? WHERE workspace_id = ? AND id = ?");
                write.bind(1, *newOpening).bind(2, tenant.id).bind(3, itemId);
                write.run();
            }
        } else {
            {
                auto last = db().cached("SELECT id FROM items WHERE workspace_id = ? ORDER BY id DESC LIMIT 1");
                last.bind(1, tenant.id);
                itemId = last.step() ? last.int64(0) + 1 : 1;
            }
            auto st = db().cached("INSERT INTO items(workspace_id, id, item_code, item_name, barcode, hsn_code, department, "
                                 "category, subcategory, item_type, unit, purchase_price, selling_price, tax_rate, "
                                 "opening_stock, is_imei_tracked, is_expiry_tracked, alternate_units) "
                                 "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            st.bind(1, tenant.id).bind(2, itemId).bind(3, code).bind(4, name).bind(5, barcode).bind(6, hsn)
                .bind(7, department).bind(8, category).bind(9, subcategory).bind(10, itemType).bind(11, unit)
                .bind(12, cost).bind(13, price).bind(14, tax).bind(15, stock).bind(16, imei).bind(17, expiry)
                .bind(18, dumpJson(units));
            st.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["id"] = itemId;
    return ApiReply::ok(std::move(reply));
}

ApiReply ServerStore::itemTransactions(std::string_view dataid, std::string_view itemIdText)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    const auto itemId = idFromText(itemIdText);
    if (!itemId) return ApiReply::badRequest("\"item_id\" must be an item id.");
    {
        auto st = db().cached("SELECT 1 FROM items WHERE workspace_id = ? AND id = ?");
        st.bind(1, tenant.id).bind(2, *itemId);
        if (!st.step()) return ApiReply::badRequest("The item does not exist in this workspace.");
    }
    struct Row {
        std::string date;
        std::int64_t order;
        Json json;
    };
    std::vector<Row> rows;
    {
        auto st = db().cached(
            "SELECT v.voucher_date, v.voucher_no, v.voucher_type_id, v.type_name, "
            "COALESCE(json_extract(v.body, '$.customer_name'), json_extract(v.body, '$.vendor_name'), ''), "
            "s.qty, s.direction, COALESCE(json_extract(s.line, '$.rate'), 0), v.id, s.line_no "
            "FROM stock_lines s JOIN vouchers v ON v.id = s.voucher_id "
            "WHERE s.workspace_id = ? AND s.item_id = ?");
        st.bind(1, tenant.id).bind(2, *itemId);
        while (st.step()) {
            const double qty = st.real(5);
            const bool in = st.int64(6) > 0;
            const double rate = st.real(7);
            Json r = Json::object();
            r["transaction_date"] = st.text(0);
            r["voucher_no"] = st.text(1);
            r["voucher_type"] = st.int64(2) == kSalesInvoice ? std::string("Sales") : st.text(3);
            const std::string party = st.text(4);
            r["party_name"] = party.empty() ? Json() : Json(party);
            r["qty_in"] = in ? qty : 0.0;
            r["qty_out"] = in ? 0.0 : qty;
            r["rate"] = rate;
            r["amount"] = round2(qty * rate);
            rows.push_back({st.text(0), st.int64(8) * 1000 + st.int64(9), std::move(r)});
        }
    }
    {
        auto st = db().cached(
            "SELECT t.transfer_date, t.transfer_no, t.from_branch, t.to_branch, l.qty, l.rate, t.id, l.line_no "
            "FROM transfer_lines l JOIN stock_transfers t ON t.workspace_id = l.workspace_id AND t.id = l.transfer_id "
            "WHERE l.workspace_id = ? AND l.item_id = ?");
        st.bind(1, tenant.id).bind(2, *itemId);
        while (st.step()) {
            const double qty = st.real(4);
            const double rate = st.real(5);
            for (int side = 0; side < 2; ++side) {
                const bool out = side == 0;
                Json r = Json::object();
                r["transaction_date"] = st.text(0);
                r["voucher_no"] = st.text(1);
                r["voucher_type"] = out ? "Transfer Out" : "Transfer In";
                r["party_name"] = out ? st.text(3) : st.text(2);
                r["qty_in"] = out ? 0.0 : qty;
                r["qty_out"] = out ? qty : 0.0;
                r["rate"] = rate;
                r["amount"] = round2(qty * rate);
                rows.push_back({st.text(0), -(st.int64(6) * 1000 + st.int64(7)) * 2 - side, std::move(r)});
            }
        }
    }
    // Newest first: by date, then by the order they were written.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.order > b.order;
    });
    Json data = Json::array();
    for (Row& r : rows) data.push_back(std::move(r.json));
    return listReply(std::move(data));
}

// ---------------------------------------------------------------------------------------------
// Contacts: customers are ledgers under "Sundry Debtors", suppliers under "Sundry Creditors".

namespace {
struct ContactKind {
    const char* groupName;
    const char* groupType;
    const char* codePrefix;
};

std::optional<ContactKind> contactKind(const std::string& type)
{
    if (type == "Customer") return ContactKind{"Sundry Debtors", "Asset", "CUST-"};
    if (type == "Supplier") return ContactKind{"Sundry Creditors", "Liability", "SUP-"};
    return std::nullopt;
}

// The chart's own accounts (ids up to 100) are not contacts, even where they share the group.
constexpr std::int64_t kFirstContactId = 101;
} // namespace

ApiReply ServerStore::listContacts(std::string_view dataid, std::string_view type)
{
    const auto kind = contactKind(std::string(type));
    if (!kind) return ApiReply::badRequest("\"type\" must be Customer or Supplier.");
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT l.id, l.ledger_code, l.name, l.company_name, l.phone, l.email, l.vat_number, l.address, "
                         "l.credit_limit, l.status, " + ledgerBalanceColumn()
                         + " FROM ledgers l WHERE l.workspace_id = ? AND l.group_name = ? AND l.id >= ? ORDER BY l.id");
    st.bind(1, tenant.id).bind(2, kind->groupName).bind(3, kFirstContactId);
    using RowJson::As;
    Json data = Json::array();
    while (st.step()) {
        Json c = RowJson::object(st, {{"id", 0, As::Int}, {"code", 1, As::Text}, {"name", 2, As::Text},
                                      {"company_name", 3, As::Text}, {"phone", 4, As::Text}, {"email", 5, As::Text},
                                      {"vat_number", 6, As::Text}, {"address", 7, As::Text}, {"credit_limit", 8, As::Real},
                                      {"current_balance", 10, As::Money}, {"status", 9, As::Text}});
        c["type"] = std::string(type);
        data.push_back(std::move(c));
    }
    return listReply(std::move(data));
}

ApiReply ServerStore::saveContact(const Json& body, const std::optional<std::string>& queryDataid)
{
    const auto kind = contactKind(textOr(body, "type"));
    if (!kind) return ApiReply::badRequest("\"type\" must be Customer or Supplier.");
    std::string name, company, email, phone, vat, address;
    if (auto r = textMember(body, "name", name, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "company_name", company, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "email", email, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "phone", phone, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "vat_number", vat, kMaxNameLength)) return *r;
    if (auto r = longTextMember(body, "address", address, kMaxTextLength)) return *r;
    if (name.empty()) return ApiReply::badRequest("The contact name is required.");
    double creditLimit = 0;
    if (auto r = numberMember(body, "credit_limit", creditLimit, 0.0, 0.0, 1e12, "The credit limit")) return *r;

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    std::int64_t id = 0;
    std::string code;
    {
        Transaction tx(db_);
        auto next = db().cached("SELECT MAX(COALESCE(MAX(id), 0) + 1, ?) FROM ledgers WHERE workspace_id = ?");
        next.bind(1, kFirstContactId).bind(2, tenant.id);
        next.step();
        id = next.int64(0);
        // The next free number after the type's codes so far.
        int number = 0;
        {
            auto codes = db().cached("SELECT ledger_code FROM ledgers WHERE workspace_id = ? AND ledger_code LIKE ?");
            codes.bind(1, tenant.id).bind(2, std::string(kind->codePrefix) + "%");
            const std::size_t prefix = std::strlen(kind->codePrefix);
            while (codes.step()) {
                const std::string tail = codes.text(0).substr(prefix);
                if (!tail.empty() && tail.size() <= 6 && tail.find_first_not_of("0123456789") == std::string::npos)
                    number = std::max(number, std::stoi(tail));
            }
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%03d", kind->codePrefix, number + 1);
        code = buf;
        auto st = db().cached("INSERT INTO ledgers(workspace_id, id, name, ledger_code, group_type, group_name, company_name, "
                             "email, address, phone, vat_number, credit_limit) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, tenant.id).bind(2, id).bind(3, name).bind(4, code).bind(5, kind->groupType).bind(6, kind->groupName)
            .bind(7, company).bind(8, email).bind(9, address).bind(10, phone).bind(11, vat).bind(12, creditLimit);
        st.run();
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["id"] = id;
    reply["code"] = code;
    return ApiReply::ok(std::move(reply));
}

// ---------------------------------------------------------------------------------------------
// Branches: the code is a branch's key; deactivation keeps the row and its history. A save that
// names a branch by its `id` edits that branch; one without an id adds a branch, and a code
// already held by any branch of the workspace (letter case ignored, deactivated ones too) is
// refused, so an add can never overwrite another branch.

ApiReply ServerStore::saveBranch(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string id, code, name, currency, phone, email, vat, address;
    if (auto r = textMember(body, "id", id, 40)) return *r;
    if (auto r = textMember(body, "branch_code", code, 40)) return *r;
    if (auto r = textMember(body, "name", name, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "currency", currency, 10, "AED")) return *r;
    if (auto r = textMember(body, "phone", phone, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "email", email, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "vat_number", vat, kMaxNameLength)) return *r;
    if (auto r = longTextMember(body, "address", address, kMaxTextLength)) return *r;
    if (name.empty()) return ApiReply::badRequest("The branch name is required.");
    if (!currency.empty() && currency.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return ApiReply::badRequest("The currency must be a code in capital letters.");
    int warehouse = 0;
    if (auto r = flagMember(body, "is_warehouse", warehouse)) return *r;

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    // A branch trades in a currency of its workspace: the base one unless it names another.
    if (currency.empty()) currency = workspaceCurrency(tenant);
    if (currency.empty()) currency = "AED";
    {
        Json named = Json::object();
        named["currency"] = currency;
        if (auto refused = RequestChecks::checkCurrency(named, "currency", workspaceRules(tenant)))
            return ApiReply::badRequest(*refused);
    }
    {
        Transaction tx(db_);
        if (!id.empty()) {
            // An edit: the branch the id names, which keeps its code.
            auto st = db().cached("SELECT id, branch_code, is_active FROM branches WHERE workspace_id = ? AND branch_code = ?");
            st.bind(1, tenant.id).bind(2, id);
            if (!st.step()) return ApiReply::badRequest("The branch " + id + " does not exist in this workspace.");
            const std::int64_t rowId = st.int64(0);
            const std::string stored = st.text(1);
            const bool active = st.int64(2) != 0;
            st.reset();
            if (!active) return ApiReply::badRequest("The branch " + stored + " is deactivated and cannot be edited.");
            if (!code.empty() && lower(code) != lower(stored))
                return ApiReply::badRequest("A branch's code cannot be changed (" + stored + ").");
            code = stored;
            auto update = db().cached("UPDATE branches SET name = ?, currency = ?, phone = ?, email = ?, address = ?, "
                                     "vat_number = ?, is_warehouse = ? WHERE workspace_id = ? AND id = ?");
            update.bind(1, name).bind(2, currency).bind(3, phone).bind(4, email).bind(5, address).bind(6, vat)
                .bind(7, warehouse).bind(8, tenant.id).bind(9, rowId);
            update.run();
        } else {
            auto holder = db().cached("SELECT branch_code, name, is_active FROM branches WHERE workspace_id = ? "
                                     "AND lower(branch_code) = lower(?)");
            if (code.empty()) {
                for (int n = 1;; ++n) {
                    code = "BR-" + std::to_string(n);
                    holder.reset();
                    holder.bind(1, tenant.id).bind(2, code);
                    if (!holder.step()) break;
                }
            } else {
                holder.bind(1, tenant.id).bind(2, code);
                if (holder.step()) {
                    const std::string heldBy = holder.text(1);
                    const bool active = holder.int64(2) != 0;
                    return conflict("Branch code \"" + holder.text(0) + "\" is already used by " +
                                    (active ? "\"" + heldBy + "\"." : "the deactivated branch \"" + heldBy + "\"."));
                }
            }
            holder.reset();
            auto country = db().cached("SELECT country FROM workspaces WHERE id = ?");
            country.bind(1, tenant.id);
            country.step();
            const std::string workspaceCountry = country.text(0);
            auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM branches WHERE workspace_id = ?");
            next.bind(1, tenant.id);
            next.step();
            const std::int64_t rowId = next.int64(0);
            auto st = db().cached("INSERT INTO branches(workspace_id, id, branch_code, name, country, currency, phone, email, "
                                 "address, vat_number, is_warehouse, is_active) VALUES(?,?,?,?,?,?,?,?,?,?,?,1)");
            st.bind(1, tenant.id).bind(2, rowId).bind(3, code).bind(4, name)
                .bind(5, workspaceCountry.empty() ? std::string("UAE") : workspaceCountry).bind(6, currency).bind(7, phone)
                .bind(8, email).bind(9, address).bind(10, vat).bind(11, warehouse);
            st.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["branch_code"] = code;
    return ApiReply::ok(std::move(reply));
}

ApiReply ServerStore::deactivateBranch(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string code;
    if (auto r = textMember(body, "branch_code", code, 40)) return *r;
    if (code.empty()) return ApiReply::badRequest("The branch code is required.");
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    {
        Transaction tx(db_);
        auto st = db().cached("SELECT id, is_active FROM branches WHERE workspace_id = ? AND branch_code = ?");
        st.bind(1, tenant.id).bind(2, code);
        if (!st.step()) return ApiReply::badRequest("The branch " + code + " does not exist in this workspace.");
        const std::int64_t id = st.int64(0);
        const bool active = st.int64(1) != 0;
        if (active) {
            auto count = db().cached("SELECT COUNT(*) FROM branches WHERE workspace_id = ? AND is_active = 1");
            count.bind(1, tenant.id);
            count.step();
            if (count.int64(0) <= 1) return ApiReply::badRequest("The last active branch cannot be deactivated.");
            auto off = db().cached("UPDATE branches SET is_active = 0 WHERE workspace_id = ? AND id = ?");
            off.bind(1, tenant.id).bind(2, id);
            off.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Branch deactivated.";
    return ApiReply::ok(std::move(reply));
}

// ---------------------------------------------------------------------------------------------
// Stock transfers: an Out at the source and an In at the destination, so the workspace's total
// stock is unchanged.

ApiReply ServerStore::createTransfer(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string from, to, date, notes;
    if (auto r = textMember(body, "from_branch", from, 40)) return *r;
    if (auto r = textMember(body, "to_branch", to, 40)) return *r;
    if (auto r = textMember(body, "transfer_date", date, 20)) return *r;
    if (auto r = longTextMember(body, "notes", notes, kMaxTextLength)) return *r;
    if (from.empty() || to.empty()) return ApiReply::badRequest("Choose the source and the destination branch.");
    if (from == to) return ApiReply::badRequest("The source and destination branches must differ.");
    if (!isValidDate(date)) return ApiReply::badRequest("The transfer date must be a date written YYYY-MM-DD.");
    const Json* items = member(body, "items");
    if (!items || !items->is_array() || items->empty()) return ApiReply::badRequest("A transfer needs at least one item line.");
    if (items->size() > 1000) return ApiReply::badRequest("Too many item lines.");
    struct Line {
        std::int64_t itemId;
        double qty;
        double rate;
    };
    std::vector<Line> lines;
    for (const Json& l : *items) {
        if (!l.is_object()) return ApiReply::badRequest("Each item line must be an object.");
        const Json* item = member(l, "item_id");
        if (!item || !isInteger(*item)) return ApiReply::badRequest("Each line needs an integer \"item_id\".");
        const Json* qty = member(l, "qty");
        if (!qty || !isFiniteNumber(*qty) || qty->get<double>() <= 0) return ApiReply::badRequest("Each line's quantity must be above 0.");
        if (!RequestChecks::isBoundedNumber(*qty))
            return ApiReply::badRequest("Each line's quantity must be at most 1000000000000.");
        double rate = 0;
        if (auto r = numberMember(l, "rate", rate, 0.0, 0.0, 1e12, "A line's rate")) return *r;
        lines.push_back({item->get<std::int64_t>(), qty->get<double>(), rate});
    }

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    std::string number;
    {
        Transaction tx(db_);
        for (const std::string& code : {from, to}) {
            auto st = db().cached("SELECT 1 FROM branches WHERE workspace_id = ? AND branch_code = ? AND is_active = 1");
            st.bind(1, tenant.id).bind(2, code);
            if (!st.step()) return ApiReply::badRequest("The branch " + code + " is not an active branch of this workspace.");
        }
        for (const Line& l : lines) {
            auto st = db().cached("SELECT item_type, item_code FROM items WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, l.itemId);
            if (!st.step()) return ApiReply::badRequest("Item " + std::to_string(l.itemId) + " does not exist in this workspace.");
            if (st.text(0) == "Service")
                return ApiReply::badRequest("Item " + st.text(1) + " is a service: it holds no stock to transfer.");
        }
        auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM stock_transfers WHERE workspace_id = ?");
        next.bind(1, tenant.id);
        next.step();
        const std::int64_t id = next.int64(0);
        char buf[32];
        std::snprintf(buf, sizeof buf, "TRF-%04lld", static_cast<long long>(id));
        number = buf;
        auto st = db().cached("INSERT INTO stock_transfers(workspace_id, id, transfer_no, status, from_branch, to_branch, "
                             "transfer_date, notes, created_at) VALUES(?,?,?,'Completed',?,?,?,?,?)");
        st.bind(1, tenant.id).bind(2, id).bind(3, number).bind(4, from).bind(5, to).bind(6, date).bind(7, notes)
            .bind(8, nowSeconds());
        st.run();
        int lineNo = 0;
        for (const Line& l : lines) {
            auto add = db().cached("INSERT INTO transfer_lines(workspace_id, transfer_id, line_no, item_id, qty, rate) "
                                  "VALUES(?,?,?,?,?,?)");
            add.bind(1, tenant.id).bind(2, id).bind(3, ++lineNo).bind(4, l.itemId).bind(5, l.qty).bind(6, l.rate);
            add.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["transfer_no"] = number;
    return ApiReply::ok(std::move(reply));
}

ApiReply ServerStore::listTransfers(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    Json data = Json::array();
    std::vector<std::int64_t> ids;
    {
        auto st = db().cached("SELECT id, transfer_no, status, from_branch, to_branch, transfer_date, notes FROM stock_transfers "
                             "WHERE workspace_id = ? ORDER BY transfer_date DESC, id DESC");
        st.bind(1, tenant.id);
        using RowJson::As;
        while (st.step()) {
            ids.push_back(st.int64(0));
            data.push_back(RowJson::object(st, {{"transfer_no", 1, As::Text}, {"status", 2, As::Text}, {"from_branch", 3, As::Text},
                                                {"to_branch", 4, As::Text}, {"transfer_date", 5, As::Text}, {"notes", 6, As::Text}}));
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto st = db().cached("SELECT i.item_code, i.item_name, l.qty, i.unit, l.rate FROM transfer_lines l "
                             "LEFT JOIN items i ON i.workspace_id = l.workspace_id AND i.id = l.item_id "
                             "WHERE l.workspace_id = ? AND l.transfer_id = ? ORDER BY l.line_no");
        st.bind(1, tenant.id).bind(2, ids[i]);
        Json lines = Json::array();
        while (st.step()) {
            using RowJson::As;
            Json l = RowJson::object(st, {{"item_code", 0, As::Text}, {"item_name", 1, As::Text}, {"qty", 2, As::Real},
                                          {"unit", 3, As::Text}});
            l["amount"] = round2(st.real(2) * st.real(4));
            lines.push_back(std::move(l));
        }
        data[i]["total_items"] = lines.size();
        data[i]["items"] = std::move(lines);
    }
    return listReply(std::move(data));
}
