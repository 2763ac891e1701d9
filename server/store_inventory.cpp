// The item master: the three classification levels (departments, categories under a department,
// subcategories under a category), item saves with unique codes and barcodes, an item's stock
// movements, and the items list (kept for the next pull while nothing is written).
#include "store_inventory.h"

#include "kept_lists.h"
#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_members.h"
#include "store_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

using namespace StoreUtil;
using ServerDb::Transaction;
using namespace StoreMembers;

namespace {

// The voucher type of a sale: itemTransactions labels these rows "Sales", and makeItemsList's sale
// query names the same type by its literal value.
constexpr int kSaleVoucherType = 5;

// The names an item carries for a classification record: its department, category and
// subcategory names (empty below the record's level).
struct ClassPath {
    // Each name is the record's text as stored; the look-ups that fill a path turn a missing
    // parent into an empty string, so items are then matched on an empty department or category.
    std::string department;
    std::string category;
    std::string subcategory;
};

// The SQL in saveClassificationLocked is assembled from these texts, so they are table and column
// names taken only from levelInfo's fixed records, never bound values.
struct LevelInfo {
    const char* table;
    const char* parentColumn; // nullptr for departments
    const char* parentKey;    // the body key of the parent id
    const char* noun;
};

// Returns a reference to a function-local static, so the record outlives the call; Subcategory and
// any value not handled by the switch fall through to the subcategories record.
const LevelInfo& levelInfo(ClassLevel level)
{
    static const LevelInfo departments{"departments", nullptr, nullptr, "department"};
    static const LevelInfo categories{"categories", "department_id", "department_id", "category"};
    static const LevelInfo subcategories{"subcategories", "category_id", "category_id", "subcategory"};
    switch (level) {
    case ClassLevel::Department: return departments;
    case ClassLevel::Category: return categories;
    case ClassLevel::Subcategory: break;
    }
    return subcategories;
}

// The text of a stock figure in a message: 250, 12.5.
std::string quantityText(double q)
{
    char buf[40];
    // Adding 0.0 turns a negative zero into a plain zero, so "-0" never appears; 15 significant
    // digits drop binary noise, giving "12.5" for 12.5 and "250" for 250.
    std::snprintf(buf, sizeof buf, "%.15g", q + 0.0);
    return buf;
}

bool sameQuantity(double a, double b)
{
    // A relative tolerance of 1e-9 of the larger figure, and never less than 1e-9 absolute: 1000
    // and 1000.0000005 differ by 5e-7, within 1e-6, so they count as the same stock.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

// One query per level, ordered by id; the LEFT JOINs, matched on the workspace as well, keep a
// child whose parent row is missing, and its parent names then come out as null.
Json InventoryStore::classificationRecords(std::int64_t workspaceId, ClassLevel level)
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

// The ReadLease is held until the reply is built; a tenant refusal from resolveTenant is returned
// unchanged.
ApiReply InventoryStore::listClassificationLevel(ClassLevel level, std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    return listReply(classificationRecords(tenant.id, level));
}

// All three levels are read under the same ReadLease and sent as separate arrays beside "success".
ApiReply InventoryStore::listClassifications(std::string_view dataid)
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

// Expects the caller's write lock and open transaction. Every refusal comes before the first
// write, so a refused call leaves nothing of its own for the transaction to undo. Order: name,
// parent, the record's old path on an edit, the duplicate check, the write, then the renames on
// the items.
std::optional<ApiReply> InventoryStore::saveClassificationLocked(const Tenant& tenant, ClassLevel level,
                                                              std::optional<std::int64_t> id, const Json& body,
                                                              Json& saved)
{
    const LevelInfo& info = levelInfo(level);
    const Json* nameValue = member(body, "name");
    if (!nameValue || !nameValue->is_string()) return ApiReply::badRequest("The name is required.");
    // Trimmed before the empty check, so a name of spaces alone is refused as missing.
    const std::string name = trim(nameValue->get<std::string>());
    if (name.empty()) return ApiReply::badRequest("The name is required.");
    if (auto refused = NameRules::refusal(name, kMaxNameLength, "The name")) return ApiReply::badRequest(*refused);

    // Stays 0, with an empty path, for departments; for the lower levels the parent must exist in
    // the same workspace.
    std::int64_t parentId = 0;
    ClassPath parentPath;
    if (info.parentColumn) {
        const Json* parent = member(body, info.parentKey);
        if (!parent || !isInteger(*parent))
            return ApiReply::badRequest(std::string("A ") + info.noun + " needs an integer \"" + info.parentKey + "\".");
        parentId = parent->get<std::int64_t>();
        // A category's parent is a department; a subcategory's parent is a category, whose
        // department name comes through a LEFT JOIN and is empty when that department is missing.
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
    // Only an edit has an old path; an id with no matching record in this workspace is refused
    // rather than created.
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
            // The columns come back name first, so they are placed crosswise: column 1 is the
            // department, column 0 the category.
            if (st.step()) oldPath = ClassPath{st.text(1), st.text(0), {}};
        } else {
            auto st = db().cached("SELECT s.name, COALESCE(c.name, ''), COALESCE(d.name, '') FROM subcategories s "
                                 "LEFT JOIN categories c ON c.workspace_id = s.workspace_id AND c.id = s.category_id "
                                 "LEFT JOIN departments d ON d.workspace_id = c.workspace_id AND d.id = c.department_id "
                                 "WHERE s.workspace_id = ? AND s.id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            // Columns are subcategory, category, department, and are filled into the path in
            // reverse.
            if (st.step()) oldPath = ClassPath{st.text(2), st.text(1), st.text(0)};
        }
        if (!oldPath) return ApiReply::badRequest(std::string("The ") + info.noun + " does not exist in this workspace.");
    }

    {
        // The duplicate check ignores case and, for categories and subcategories, is scoped to the
        // parent: "Juice" under department 1 and "juice" under department 2 may both exist, but
        // not twice under one.
        std::string sql = std::string("SELECT 1 FROM ") + info.table + " WHERE workspace_id = ? AND lower(name) = lower(?)"
            + (info.parentColumn ? std::string(" AND ") + info.parentColumn + " = ?" : std::string())
            + " AND id <> ?";
        auto st = db().cached(sql);
        st.bind(1, tenant.id).bind(2, name);
        // The parameter count varies by level (three for departments, four otherwise), so the
        // index after the optional parent bind is counted rather than fixed.
        int next = 3;
        if (info.parentColumn) st.bind(next++, parentId);
        // A new record binds -1, which excludes no row, because new ids are handed out from 1
        // upward.
        st.bind(next, id.value_or(-1));
        if (st.step()) return conflict("Duplicate entry.");
    }

    std::int64_t recordId = 0;
    // An edit rewrites the name and, for the lower levels, the parent as well, so a save can also
    // move a record under another parent.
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
        // Ids are per workspace: one past the workspace's highest id, or 1 when it has none yet,
        // taken under the caller's write lock and transaction.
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
        // Items are matched on their trimmed stored names, so an item saved with stray spaces is
        // renamed too and gets the trimmed new name.
        if (level == ClassLevel::Department) {
            if (oldPath->department != name) {
                auto st = db().cached("UPDATE items SET department = ? WHERE workspace_id = ? AND trim(department) = ?");
                st.bind(1, name).bind(2, tenant.id).bind(3, oldPath->department);
                st.run();
            }
        } else if (level == ClassLevel::Category) {
            // Runs even when the name is unchanged, so a move is carried to the items: category
            // "Juice" moved from "Drinks" to "Food" turns items with "Drinks"/"Juice" into
            // "Food"/"Juice".
            auto st = db().cached("UPDATE items SET department = ?, category = ? WHERE workspace_id = ? "
                                 "AND trim(department) = ? AND trim(category) = ?");
            st.bind(1, parentPath.department).bind(2, name).bind(3, tenant.id).bind(4, oldPath->department)
                .bind(5, oldPath->category);
            st.run();
        } else {
            // Rewrites all three names so a subcategory moved under another category, and so under
            // that category's department, keeps its items with it.
            auto st = db().cached("UPDATE items SET department = ?, category = ?, subcategory = ? WHERE workspace_id = ? "
                                 "AND trim(department) = ? AND trim(category) = ? AND trim(subcategory) = ?");
            st.bind(1, parentPath.department).bind(2, parentPath.category).bind(3, name).bind(4, tenant.id)
                .bind(5, oldPath->department).bind(6, oldPath->category).bind(7, oldPath->subcategory);
            st.run();
        }
    }

    // The reply carries the trimmed name as saved, with the record's id.
    saved = Json::object();
    saved["success"] = true;
    saved["id"] = recordId;
    saved["name"] = name;
    return std::nullopt;
}

// The id is parsed before the write lock is taken, so a malformed body is refused without waiting;
// without an id the record is created.
ApiReply InventoryStore::saveClassificationLevel(ClassLevel level, const Json& body,
                                              const std::optional<std::string>& queryDataid)
{
    std::optional<std::int64_t> id;
    // When present, the id must be an integer; its absence is what makes the save a creation.
    if (const Json* given = member(body, "id")) {
        if (!isInteger(*given)) return ApiReply::badRequest("\"id\" must be an integer or null.");
        id = given->get<std::int64_t>();
    }
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    Json saved;
    {
        Transaction tx(writer());
        if (auto refused = saveClassificationLocked(tenant, level, id, body, saved)) return *refused;
        tx.commit();
    }
    return ApiReply::ok(std::move(saved));
}

// Always creates, even when the body carries an id; the level comes only from the exact text of
// "type".
ApiReply InventoryStore::addClassification(const Json& body, const std::optional<std::string>& queryDataid)
{
    const std::string type = textOr(body, "type");
    ClassLevel level;
    // Matching is exact and case-sensitive: "Department" is refused.
    if (type == "department") level = ClassLevel::Department;
    else if (type == "category") level = ClassLevel::Category;
    else if (type == "subcategory") level = ClassLevel::Subcategory;
    else return ApiReply::badRequest("\"type\" must be department, category or subcategory.");
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    Json saved;
    {
        Transaction tx(writer());
        if (auto refused = saveClassificationLocked(tenant, level, std::nullopt, body, saved)) return *refused;
        tx.commit();
    }
    return ApiReply::ok(std::move(saved));
}

// All body checks run before the write lock; the lock, the tenant and the transaction then cover
// the key checks, the stock check and the write, so a refusal at any point leaves nothing written.
ApiReply InventoryStore::saveItem(const Json& body, const std::optional<std::string>& queryDataid)
{
    bool isEdit = false;
    // Accepts a boolean or the integers 0 and 1; any other value, such as 2 or "yes", is refused.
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
    // A creation ignores any id in the body; its own id is handed out below.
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
    // An item_type sent as an empty string is saved as "Product", like one left out.
    if (itemType.empty()) itemType = "Product";

    // Prices are bounded to 0..1e12 and the tax rate to 0..100 with 5 as the default; stock may be
    // negative down to -1e12.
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
    // Presence is recorded before parsing because the defaults of 0 cannot tell "sent as 0" from
    // "not sent".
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
    // The code always comes first; keys are lower-cased, so "AB1" and "ab1" count as the same
    // value. The order here is the order of the refusals below.
    std::vector<OwnKey> keys{{lower(code), code, true}};
    // Catches a barcode repeated within this item, ignoring case, before the database is asked.
    std::set<std::string> ownBarcodes;
    if (!barcode.empty()) {
        keys.push_back({lower(barcode), barcode, false});
        ownBarcodes.insert(lower(barcode));
    }
    Json units = Json::array();
    if (const Json* given = member(body, "alternate_units")) {
        if (!given->is_array()) return ApiReply::badRequest("\"alternate_units\" must be a list.");
        // At most 100 alternate units are taken in one item.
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
            // The range check lets 0 through, so a factor of 0 is refused here.
            if (factor <= 0) return ApiReply::badRequest("A unit's conversion factor must be above 0.");
            if (auto r = numberMember(u, "purchase_price", buy, 0.0, 0.0, kMaxAmount, "A unit's buy price")) return *r;
            if (auto r = numberMember(u, "selling_price", sell, 0.0, 0.0, kMaxAmount, "A unit's sell price")) return *r;
            if (!unitBarcode.empty()) {
                if (!ownBarcodes.insert(lower(unitBarcode)).second)
                    return conflict("The barcode " + unitBarcode + " is used twice in this item.");
                keys.push_back({lower(unitBarcode), unitBarcode, false});
            }
            // Each unit is rebuilt from the five checked fields alone, so any other keys a unit
            // carried are not stored.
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
        Transaction tx(writer());
        std::string storedType;
        // The stored type is read before the update, because the stock the item holds now is
        // counted under its old type.
        if (isEdit) {
            auto st = db().cached("SELECT item_type FROM items WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, *id);
            if (!st.step()) return ApiReply::badRequest("The item does not exist in this workspace.");
            storedType = st.text(0);
        }
        // A creation binds -1, which excludes no item from the owner look-up.
        const std::int64_t self = isEdit ? *id : -1;
        {
            // One look-up in the unique index for all of the item's values; the first of them that
            // another item owns is named.
            Json sent = Json::array();
            for (const OwnKey& k : keys) sent.push_back(k.key);
            // json_each turns the sent array into rows whose key is the array index; only keys not
            // held over and owned by another item match, and ORDER BY j.key with LIMIT 1 picks the
            // earliest of this item's values.
            auto st = db().cached("SELECT j.key, i.item_name, i.item_code FROM json_each(?) j "
                                 "JOIN item_keys k ON k.workspace_id = ? AND k.key = j.value AND k.held_over = 0 "
                                 "AND k.item_id <> ? "
                                 "JOIN items i ON i.workspace_id = k.workspace_id AND i.id = k.item_id "
                                 "ORDER BY j.key LIMIT 1");
            st.bind(1, dumpJson(sent)).bind(2, tenant.id).bind(3, self);
            if (st.step()) {
                // The index maps back into keys: with keys ["a1" code, "b7" barcode], a clash on
                // "b7" returns key 1 and so names the barcode.
                const OwnKey& mine = keys.at(std::size_t(st.int64(0)));
                const std::string other = st.text(1);
                // Tells whether the clashing value is the other item's code (its code trimmed and
                // lower-cased) or one of its barcodes, which picks among the four messages.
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
        // The net stock the lines moved, qty × direction summed, for this item; a Service keeps no
        // stock, so it counts 0 whatever its lines.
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
            // Without stock_qty the opening stock is left as it is.
            if (stockSent) {
                double opening = 0.0;
                {
                    auto current = db().cached("SELECT opening_stock FROM items WHERE workspace_id = ? AND id = ?");
                    current.bind(1, tenant.id).bind(2, itemId);
                    current.step();
                    opening = current.real(0);
                }
                // The stock as it stands: opening 10 and lines moving -3 give 7.
                const double now = opening + movementsOf(itemId, storedType);
                // A body without stock_loaded names its stock_qty as the stock it saw, so it can
                // only confirm the current figure; any other figure is refused below.
                const double seen = loadedSent ? stockLoaded : stock;
                // Editor showed 7 but a sale since left 6: the save is refused and names 6, so the
                // user can reopen and see it.
                if (!sameQuantity(now, seen))
                    return conflict("Stock changed since you opened this item (now " + quantityText(now) + ")");
                // The opening is moved so the new stock shows: set to 12 with lines moving -3, the
                // opening becomes 15. It is counted under the new type, so a change to Service
                // makes the opening the figure itself.
                if (!sameQuantity(stock, now)) newOpening = stock - movementsOf(itemId, itemType);
            }
            // opening_stock is not part of this update; it changes only in the separate write
            // below, when newOpening is set.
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
                // One past the workspace's highest item id, or 1 for its first item; a new item's
                // stock_qty becomes its opening stock as given.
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

// Lists an item's movements from vouchers' stock lines and from stock transfers, newest first; the
// item must exist in the workspace.
ApiReply InventoryStore::itemTransactions(std::string_view dataid, std::string_view itemIdText)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    // A text that is not an item id is refused before any query.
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
        // The party is the body's customer_name, else its vendor_name, else empty (sent as null);
        // a line without a rate counts 0.
        auto st = db().cached(
            "SELECT v.voucher_date, v.voucher_no, v.voucher_type_id, v.type_name, "
            "COALESCE(json_extract(v.body, '$.customer_name'), json_extract(v.body, '$.vendor_name'), ''), "
            "s.qty, s.direction, COALESCE(json_extract(s.line, '$.rate'), 0), v.id, s.line_no "
            "FROM stock_lines s JOIN vouchers v ON v.id = s.voucher_id "
            "WHERE s.workspace_id = ? AND s.item_id = ?");
        st.bind(1, tenant.id).bind(2, *itemId);
        while (st.step()) {
            const double qty = st.real(5);
            // A positive direction is stock in; anything else is stock out.
            const bool in = st.int64(6) > 0;
            const double rate = st.real(7);
            Json r = Json::object();
            r["transaction_date"] = st.text(0);
            r["voucher_no"] = st.text(1);
            // Sales always show as "Sales"; other vouchers show their stored type name.
            r["voucher_type"] = st.int64(2) == kSaleVoucherType ? std::string("Sales") : st.text(3);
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
            // Each transfer line gives two rows, first the out side and then the in side, because
            // the transfer moves the item out of one branch and into another.
            for (int side = 0; side < 2; ++side) {
                const bool out = side == 0;
                Json r = Json::object();
                r["transaction_date"] = st.text(0);
                r["voucher_no"] = st.text(1);
                r["voucher_type"] = out ? "Transfer Out" : "Transfer In";
                // The out row names the branch it went to and the in row the branch it came from.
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
        // Dates are compared as text, so this is newest first only while stored dates sort that
        // way as text; rows of one date follow the ranks above, highest first.
        if (a.date != b.date) return a.date > b.date;
        return a.order > b.order;
    });
    Json data = Json::array();
    for (Row& r : rows) data.push_back(std::move(r.json));
    return listReply(std::move(data));
}

namespace {
// What one item's stock lines add up to: the quantity they moved (in positive), and what it sold
// on sales vouchers (quantity out, less any taken back on a sale, and revenue after the line
// discount, before VAT, in base cents, each line rounded as its document posted it, so the items'
// revenue adds up to the documents'). Added in the order of the stock lines' index by item.
struct ItemMovements {
    // Set when the group is started; lines arrive ordered by item, so one item's lines are
    // consecutive.
    std::int64_t itemId = 0;
    // Net movement, qty × direction: 5 in and 2 out give 3.
    double moved = 0;
    // Quantity out on sales less any taken back: 4 sold and 1 returned give 3.
    double soldQty = 0;
    // Kept in integer cents so adding many lines gathers no floating error.
    std::int64_t soldRevenueCents = 0;
    bool sold = false;
};

// Whole cents of an amount, half away from zero, decided on the amount's exact value as the
// client's forms round it (1.005 is 1.00499999... and gives 100 cents, 0.125 gives 13).
std::int64_t exactCents(double amount)
{
    // Away from a half, or for magnitudes of 9e15 and beyond, std::round already rounds half away
    // from zero; the slow path is needed only where the double lies just beside a half.
    const double scaled = amount * 100.0;
    if (!std::isfinite(scaled)) return 0;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    // A non-finite amount gives 0 cents before this test.
    if (std::fabs(scaled) >= 9.0e15 || std::fabs(fraction - 0.5) > 1e-6) return std::int64_t(std::round(scaled));
    // Near a half: the decimal expansion of the double itself says which way.
    char text[400];
    // 60 decimals of the magnitude show the double's exact value; the slow path's magnitude stays
    // below 9e13, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%.60f", std::fabs(amount));
    const char* dot = std::strchr(text, '.');
    std::int64_t cents = 0;
    for (const char* p = text; p < dot; ++p) cents = cents * 10 + (*p - '0');
    // The integer digits followed by the first two decimals: "1.0049..." gives 100.
    cents = cents * 100 + (dot[1] - '0') * 10 + (dot[2] - '0');
    // The third decimal decides: "0.125000..." gives 12 and then 13, while "1.00499..." stays 100.
    if (dot[3] >= '5') ++cents;
    // The sign comes back last: -1.005 gives -100.
    return std::signbit(amount) ? -cents : cents;
}

// What one sale line took in revenue, in base cents: its net after the line discount, rounded to
// cents as the document posted it (qty x rate less the discount's share of it), then converted at
// the document's rate. A line taken back (stock in on a sale) counts negative.
std::int64_t soldRevenueCents(double qty, double rate, double discountPercent, double voucherRate, std::int64_t direction)
{
    // qty 2 at rate 10.25 gives a gross of 20.5.
    const double gross = qty * rate;
    // The discount's share is taken from the gross before rounding: 10% of 20.5 leaves 18.45, so
    // 1845 cents.
    const std::int64_t net = exactCents(gross - discountPercent / 100.0 * gross);
    // A rate of exactly 1 skips the conversion; otherwise the document's cents are multiplied by
    // the rate and rounded to whole base cents.
    const std::int64_t base = voucherRate == 1.0 ? net : std::int64_t(std::round(double(net) * voucherRate));
    // On a sale, stock going out is revenue: the normal out line comes back positive, and a line
    // taken back comes back negative.
    return direction > 0 ? -base : base;
}
} // namespace

// Serves a kept copy when one was made for this workspace at the same write count, else builds the
// list and keeps it.
ApiReply InventoryStore::listItems(std::string_view dataid, const ListProgress& progress)
{
    // Taken before the read begins: a write that ends after this point counts as unseen, whether
    // or not the read saw it, so the list is never kept as current when it may not be.
    const std::uint64_t writesBefore = writesSoFar();
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    ListReuse packed;
    {
        std::lock_guard reuse(kept_.mutex);
        // A match with its raw text is sent at once; a match held packed is copied out and
        // unpacked after the mutex is released.
        for (const ListReuse& kept : kept_.items)
            if (kept.workspaceId == tenant.id && kept.writes == writesBefore) {
                // The reply shares the kept text rather than building a new one.
                if (kept.raw) {
                    ApiReply reply;
                    reply.shared = kept.raw;
                    return reply;
                }
                // A packed copy whose unpacking gives nothing falls through to a new build.
                packed = kept;
            }
    }
    // A kept list held deflated while the server was idle: the same text again.
    if (packed.packed)
        if (auto text = kept_.unpack(kept_.items, packed, progress)) {
            ApiReply reply;
            reply.shared = std::move(text);
            return reply;
        }
    ApiReply reply = makeItemsList(tenant.id, progress);
    // Only a successful reply with text is kept.
    if (reply.status == 200 && !reply.raw.empty()) {
        // The reply and the kept list are one text.
        auto raw = std::make_shared<const std::string>(std::move(reply.raw));
        reply.raw.clear();
        reply.shared = raw;
        std::lock_guard reuse(kept_.mutex);
        // Drops this workspace's older entry and any entry made at another write count, which can
        // no longer match.
        std::erase_if(kept_.items, [&](const ListReuse& kept) {
            return kept.workspaceId == tenant.id || kept.writes != writesBefore;
        });
        // At the cap the front entry goes; entries are appended at the back, so it is the oldest.
        if (kept_.items.size() >= KeptLists::kItemLists) kept_.items.erase(kept_.items.begin());
        // Keeps the list under the write count taken before the read, so a write that ended in
        // between leaves this entry unmatched.
        kept_.items.push_back({tenant.id, writesBefore, std::move(raw)});
    }
    return reply;
}

// Builds the list in two passes over the stock lines and the items, both ordered by item id, and
// merges them as it writes each item.
ApiReply InventoryStore::makeItemsList(std::int64_t workspaceId, const ListProgress& progress)
{
    Tenant tenant;
    tenant.id = workspaceId;
    // The workspace's sales, read from the index of voucher numbers alone: one mark per voucher
    // id from the first sale's to the last's.
    std::vector<bool> isSale;
    // Stays 0 with an empty isSale when the workspace has no sales, so saleVoucher is then false
    // for every id.
    std::int64_t firstSale = 0;
    {
        std::vector<std::int64_t> ids;
        auto st = db().cached("SELECT id FROM vouchers WHERE workspace_id = ? AND voucher_type_id = 5");
        st.bind(1, tenant.id);
        while (st.step()) ids.push_back(st.int64(0));
        if (!ids.empty()) {
            const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
            firstSale = *low;
            // One mark per id from the lowest sale to the highest: sales 40 and 42 give [true,
            // false, true] from 40.
            isSale.assign(std::size_t(*high - firstSale + 1), false);
            for (const std::int64_t id : ids) isSale[std::size_t(id - firstSale)] = true;
        }
    }
    // Ids below the first sale or past the last fall outside the marks and are not sales.
    const auto saleVoucher = [&](std::int64_t id) {
        return id >= firstSale && id - firstSale < std::int64_t(isSale.size()) && isSale[std::size_t(id - firstSale)];
    };
    // Every stock line once, in item order, from the index by item alone (no voucher is read).
    std::vector<ItemMovements> movements;
    {
        // Each stock line is read once; voucher_id is only looked up in the marks.
        auto st = db().cached("SELECT item_id, qty, direction, line_rate, line_discount, voucher_rate, voucher_id "
                              "FROM stock_lines WHERE workspace_id = ? ORDER BY item_id");
        st.bind(1, tenant.id);
        while (st.step()) {
            const std::int64_t itemId = st.int64(0);
            // A change of item id starts a new group, so the groups come out in ascending item
            // order.
            if (movements.empty() || movements.back().itemId != itemId) movements.push_back({itemId});
            ItemMovements& m = movements.back();
            const double qty = st.real(1);
            const std::int64_t direction = st.int64(2);
            m.moved += qty * double(direction);
            if (saleVoucher(st.int64(6))) {
                // A sale's out line (direction -1) adds its qty; a line taken back (direction +1)
                // subtracts.
                const double out = double(-direction) * qty;
                m.soldQty += out;
                m.soldRevenueCents += soldRevenueCents(qty, st.real(3), st.real(4), st.real(5), direction);
                m.sold = true;
            }
        }
    }
    // Items are read in ascending id order, the same order as the groups, so one forward walk
    // pairs them.
    auto st = db().cached(
        "SELECT id, item_code, item_name, barcode, hsn_code, department, category, subcategory, item_type, unit, "
        "purchase_price, selling_price, tax_rate, opening_stock, is_imei_tracked, is_expiry_tracked, alternate_units "
        "FROM items WHERE workspace_id = ? ORDER BY id");
    st.bind(1, tenant.id);
    RowJson::ListWriter list(&listHint("items", tenant.id), progress);
    // The cursor only moves forward: groups for ids no item has are stepped over, and an item with
    // no lines gets no group.
    auto next = movements.cbegin();
    while (st.step()) {
        const std::int64_t id = st.int64(0);
        while (next != movements.cend() && next->itemId < id) ++next;
        // Null when the item has no stock lines; its stock is then the opening stock alone.
        const ItemMovements* m = next != movements.cend() && next->itemId == id ? &*next : nullptr;
        const std::string_view name = st.textView(2);
        const std::string_view category = st.textView(6);
        const std::string_view type = st.textView(8);
        const double sellingPrice = st.real(11);
        const double taxRate = st.real(12);
        RowJson::ObjectWriter item(list.next());
        // The editor's keys, in its order
        item.integer("id", id);
        item.text("item_code", st.textView(1));
        item.text("item_name", name);
        item.text("barcode", st.textView(3));
        item.text("hsn_code", st.textView(4));
        item.text("department", st.textView(5));
        item.text("category", category);
        item.text("subcategory", st.textView(7));
        item.text("item_type", type);
        item.text("unit", st.textView(9));
        item.real("purchase_price", st.real(10));
        item.real("selling_price", sellingPrice);
        item.real("tax_rate", taxRate);
        // A service keeps no stock.
        item.real("stock_qty", st.real(13) + (m && type != "Service" ? m->moved : 0.0));
        item.integer("is_imei_tracked", st.int64(14));
        item.integer("is_expiry_tracked", st.int64(15));
        RowJson::appendStoredArray(item.key("alternate_units"), st.textView(16));
        // The names the point of sale, the transfers and the reports look for first
        item.text("name", name);
        item.real("sales_rate", sellingPrice);
        item.real("tax_percent", taxRate);
        item.text("category_name", category);
        const bool sold = m && m->sold;
        // Adding 0.0 turns a negative zero into plain 0 in the reply.
        item.real("qty_sold", sold ? m->soldQty + 0.0 : 0.0);
        // Whole cents back to currency: 1845 cents gives 18.45.
        item.real("sales_revenue", sold ? double(m->soldRevenueCents) / 100.0 + 0.0 : 0.0);
        item.close();
    }
    return list.finish();
}
