#include "store.h"

#include "list_packing.h"

#include "crypto.h"
#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

using namespace StoreUtil;
using ServerDb::Statement;
using ServerDb::Transaction;

// ---------------------------------------------------------------------------------------------
// Replies

ApiReply ApiReply::ok(Json body)
{
    ApiReply r;
    r.body = std::move(body);
    return r;
}

ApiReply ApiReply::failure(int status, const std::string& error)
{
    ApiReply r;
    r.status = status;
    r.body = Json::object();
    r.body["success"] = false;
    r.body["error"] = error;
    return r;
}

std::string ApiReply::text() const
{
    if (shared) return *shared;
    if (!raw.empty()) return raw;
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ApiReply::success() const
{
    if (!raw.empty() || shared) return status < 300;
    auto it = body.find("success");
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

namespace {
constexpr int kSchemaVersion = 11;
constexpr std::int64_t kCodeLifetimeSeconds = 24 * 3600;
constexpr int kCodeDigits = 8;
constexpr int kMaxFailedCodes = 10;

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


// A password check for an unknown e-mail costs as much as one for a known one.
const std::string& dummyPasswordHash()
{
    static const std::string hash = ServerCrypto::hashPassword("not-a-password");
    return hash;
}

bool plausibleEmail(const std::string& email)
{
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.size() <= 254
        && email.find_first_of(" \t\r\n") == std::string::npos;
}

// Texts from outside printed on the operator's console lose their control characters.
std::string printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7f) out.push_back(char(c));
    return out;
}

struct Jurisdiction {
    const char* value;
    const char* currency;
};
constexpr Jurisdiction kJurisdictions[] = {
    {"UAE", "AED"}, {"India", "INR"}, {"Oman", "OMR"}, {"US", "USD"}};
} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and schema

void ServerStore::open(const std::string& path)
{
    damaged_ = false; // a file opened anew is judged anew
    WriteLock lock(*this);
    {
        std::lock_guard readers(readersMutex_);
        idleReaders_.clear();
    }
    path_ = path;
    validatorStem_ = ServerCrypto::toHex(ServerCrypto::randomBytes(8));
    db_.open(path);
    db_.exec("PRAGMA journal_mode=WAL");
    db_.exec("PRAGMA synchronous=FULL");
    db_.exec("PRAGMA foreign_keys=ON");
    // Reads of large lists come from memory: a 64 MB page cache and up to 1 GB mapped.
    db_.exec("PRAGMA cache_size=-65536");
    db_.exec("PRAGMA mmap_size=1073741824");
    loadCodeKey(path);
    migrate();
}

RequestChecks::Workspace ServerStore::workspaceRules(const Tenant& tenant)
{
    RequestChecks::Workspace rules;
    const std::int64_t workspaceId = tenant.id;
    rules.hasCurrency = [this, workspaceId](const std::string& code) {
        auto st = db().cached("SELECT 1 FROM currencies WHERE workspace_id = ? AND code = ? "
                              "UNION ALL SELECT 1 FROM workspaces WHERE id = ? AND currency = ? LIMIT 1");
        st.bind(1, workspaceId).bind(2, code).bind(3, workspaceId).bind(4, code);
        return st.step();
    };
    rules.branchTrades = [this, workspaceId](const std::string& code) -> std::optional<bool> {
        auto st = db().cached("SELECT is_active FROM branches WHERE workspace_id = ? AND branch_code = ?");
        st.bind(1, workspaceId).bind(2, code);
        if (!st.step()) return std::nullopt;
        return st.int64(0) != 0;
    };
    return rules;
}

bool ServerStore::noteFailure(const ServerDb::DbError& error)
{
    if (!error.damaged() || refusesWrites()) return refusesWrites();
    std::unique_lock check(checkMutex_, std::try_to_lock);
    if (!check.owns_lock()) return refusesWrites(); // another request is checking the file now
    bool sound = false;
    try {
        ServerDb::Database probe;
        probe.open(path_);
        auto st = probe.prepare("PRAGMA quick_check");
        sound = st.step() && st.text(0) == "ok";
    } catch (const ServerDb::DbError&) {
        sound = false;
    }
    if (!sound && !damaged_.exchange(true))
        notice("The database file " + path_ + " is damaged (PRAGMA quick_check): the server accepts no more "
               "changes to it. Stop the server and restore the file from a backup.");
    return !sound;
}

ServerStore::ReadLease::ReadLease(ServerStore& store) : store_(store)
{
    if (readingStore_ == &store_) return; // the outer lease's connection and read go on
    db_ = store_.takeReader();
    db_->exec("BEGIN");
    readingStore_ = &store_;
    readingDb_ = db_.get();
}

ServerStore::ReadLease::~ReadLease()
{
    if (!db_) return;
    readingStore_ = nullptr;
    readingDb_ = nullptr;
    try {
        db_->exec("COMMIT");
    } catch (const ServerDb::DbError&) {
        return; // a connection whose read could not end is not used again
    }
    store_.giveBackReader(std::move(db_));
}

std::unique_ptr<ServerDb::Database> ServerStore::takeReader()
{
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    auto reader = std::make_unique<ServerDb::Database>();
    reader->open(path_);
    // A read connection never writes: a write through it fails instead of slipping past the
    // writers' lock. It reads through a small cache of its own rather than a mapping of the
    // file: every connection's mapping would count the file's pages again in the server's
    // resident memory, for as long as the connection lives.
    reader->exec("PRAGMA query_only=ON");
    reader->exec("PRAGMA cache_size=-8192");
    reader->exec("PRAGMA mmap_size=0");
    return reader;
}

void ServerStore::releaseIdleMemory()
{
    packKeptLists();
    {
        std::lock_guard lock(readersMutex_);
        for (const auto& reader : idleReaders_) sqlite3_db_release_memory(reader->handle());
    }
    std::unique_lock writer(mutex_, std::try_to_lock);
    if (!writer.owns_lock() || !db_.isOpen()) return;
    sqlite3_db_release_memory(db_.handle());
    // The writers' connection reads the file through a mapping, whose pages count in the resident
    // memory for as long as it stays: mapped anew, it holds only the pages read from now on.
    try {
        db_.exec("PRAGMA mmap_size=0");
        db_.exec("PRAGMA mmap_size=1073741824");
    } catch (const ServerDb::DbError&) {
    }
}

void ServerStore::packKeptLists()
{
    std::vector<std::shared_ptr<const std::string>> texts;
    {
        std::lock_guard reuse(reuseMutex_);
        for (const auto* lists : {&reusedItems_, &reusedVouchers_})
            for (const ListReuse& kept : *lists)
                if (kept.raw && !kept.raw->empty()) texts.push_back(kept.raw);
    }
    for (auto& text : texts) {
        auto packed = std::make_shared<const std::string>(ListPacking::pack(*text));
        if (packed->empty()) continue;
        std::lock_guard reuse(reuseMutex_);
        // Only a text that no reply still holds: new holders take it under this lock, and the
        // kept entry and `texts` are the two left.
        if (text.use_count() != 2) continue;
        for (auto* lists : {&reusedItems_, &reusedVouchers_})
            for (ListReuse& kept : *lists)
                if (kept.raw == text) {
                    kept.rawBytes = text->size();
                    kept.packed = packed;
                    kept.raw.reset();
                }
    }
}

std::shared_ptr<const std::string> ServerStore::unpackKept(std::vector<ListReuse>& lists, const ListReuse& kept,
                                                           const ListProgress& progress)
{
    const std::shared_ptr<const std::string> packed = kept.packed;
    auto text = std::make_shared<const std::string>(ListPacking::unpack(*packed, kept.rawBytes, progress));
    std::lock_guard reuse(reuseMutex_);
    for (ListReuse& entry : lists)
        if (entry.packed == packed) {
            if (text->size() != entry.rawBytes) {
                entry = ListReuse();
                continue;
            }
            if (entry.raw) return entry.raw; // inflated meanwhile by another pull
            entry.raw = text;
            entry.packed.reset();
        }
    std::erase_if(lists, [](const ListReuse& entry) { return !entry.raw && !entry.packed; });
    if (text->empty()) return {};
    return text;
}

std::size_t ServerStore::keptListBytes()
{
    std::lock_guard reuse(reuseMutex_);
    std::size_t bytes = 0;
    for (const auto* lists : {&reusedItems_, &reusedVouchers_})
        for (const ListReuse& kept : *lists) bytes += kept.raw ? kept.raw->size() : kept.packed ? kept.packed->size() : 0;
    return bytes;
}

void ServerStore::giveBackReader(std::unique_ptr<ServerDb::Database> reader)
{
    std::lock_guard lock(readersMutex_);
    if (idleReaders_.size() < kIdleReaders) idleReaders_.push_back(std::move(reader));
}

std::atomic<std::size_t>& ServerStore::listHint(const char* kind, std::int64_t workspaceId)
{
    std::lock_guard lock(listBytesMutex_);
    return listBytes_[{kind, workspaceId}];
}

void ServerStore::migrate()
{
    int version = 0;
    {
        auto st = db().prepare("PRAGMA user_version");
        if (st.step()) version = int(st.int64(0));
    }
    if (version > kSchemaVersion)
        throw ServerDb::DbError("the database was written by a newer kestrova_server");
    if (version == kSchemaVersion) return;
    Transaction tx(db_);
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
    db_.exec("PRAGMA user_version=" + std::to_string(kSchemaVersion));
    tx.commit();
}

std::string ServerStore::codeHash(const std::string& code) const
{
    return ServerCrypto::toHex(ServerCrypto::hmacSha256(codeKey_, "kestrova-enrolment:" + code));
}

void ServerStore::loadCodeKey(const std::string& dbPath)
{
    // The key lives beside the database, readable by its owner only: the database file alone
    // then tells nothing about the outstanding codes (8 digits are quickly searched otherwise).
    const std::string keyPath = dbPath + ".codekey";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buf[128];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            ::close(fd);
            std::vector<std::uint8_t> key;
            if (n > 0 && ServerCrypto::fromHex(trim(std::string_view(buf, std::size_t(n))), key) && key.size() >= 32) {
                codeKey_.assign(key.begin(), key.end());
                return;
            }
            throw ServerDb::DbError("the enrolment key file " + keyPath + " is damaged");
        }
        const int out = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) {
            if (errno == EEXIST) continue; // written meanwhile by another process: read it
            throw ServerDb::DbError("cannot write the enrolment key file " + keyPath + ": " + std::strerror(errno),
                                    SQLITE_CANTOPEN, errno);
        }
        const std::string hex = ServerCrypto::toHex(ServerCrypto::randomBytes(32)) + "\n";
        errno = 0;
        const bool written = ::write(out, hex.data(), hex.size()) == ssize_t(hex.size()) && ::fsync(out) == 0;
        const int writeErrno = written ? 0 : errno != 0 ? errno : ENOSPC; // a short write: no room
        ::close(out);
        if (!written) {
            ::unlink(keyPath.c_str()); // a part of a key is no key: the next start writes it anew
            throw ServerDb::DbError("cannot write the enrolment key file " + keyPath + ": " + std::strerror(writeErrno),
                                    SQLITE_IOERR, writeErrno);
        }
    }
    throw ServerDb::DbError("cannot read the enrolment key file " + keyPath);
}

void ServerStore::seedTaxRates()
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

// ---------------------------------------------------------------------------------------------
// Tenants

std::optional<ServerStore::Tenant> ServerStore::findTenant(std::string_view dataid)
{
    if (dataid.empty()) return std::nullopt;
    auto st = db().cached("SELECT id, dataid FROM workspaces WHERE dataid = ?");
    st.bind(1, dataid);
    if (!st.step()) return std::nullopt;
    return Tenant{st.int64(0), st.text(1)};
}

std::optional<ApiReply> ServerStore::resolveTenant(std::string_view dataid, Tenant& out)
{
    if (trim(dataid).empty()) return ApiReply::failure(400, "A workspace key (dataid) is required.");
    auto tenant = findTenant(dataid);
    if (!tenant) return ApiReply::failure(403, "Unknown workspace key.");
    out = *tenant;
    return std::nullopt;
}

std::optional<ApiReply> ServerStore::resolveBodyTenant(const Json& body, const std::optional<std::string>& queryDataid,
                                                       Tenant& out)
{
    const Json* bodyKey = member(body, "dataid");
    if (bodyKey && !bodyKey->is_string()) return ApiReply::failure(400, "The workspace key (dataid) must be text.");
    const std::string fromBody = bodyKey ? bodyKey->get<std::string>() : std::string();
    if (queryDataid && bodyKey && *queryDataid != fromBody)
        return ApiReply::failure(400, "The workspace keys of the address and the body differ.");
    return resolveTenant(queryDataid ? *queryDataid : fromBody, out);
}

// ---------------------------------------------------------------------------------------------
// Enrolment codes and passwords

std::string ServerStore::issueEnrolmentCode(const std::optional<std::string>& email)
{
    const std::optional<std::string> forEmail = email ? std::optional(lower(trim(*email))) : std::nullopt;
    WriteLock lock(*this);
    const std::int64_t now = nowSeconds();
    for (;;) {
        const std::string code = ServerCrypto::generateDigits(kCodeDigits);
        Transaction tx(db_);
        auto exists = db().cached("SELECT 1 FROM enrolment_codes WHERE code_hash = ?");
        exists.bind(1, codeHash(code));
        if (exists.step()) continue; // the transaction rolls back; draw again
        db().cached("DELETE FROM enrolment_codes WHERE expires_at < ?").bind(1, now).run();
        auto st = db().cached(
            "INSERT INTO enrolment_codes(code_hash, created_at, expires_at, email) VALUES(?,?,?,?)");
        st.bind(1, codeHash(code)).bind(2, now).bind(3, now + kCodeLifetimeSeconds).bind(4, forEmail);
        st.run();
        db().cached("INSERT INTO meta(key, value) VALUES('failed_codes', '0') "
                   "ON CONFLICT(key) DO UPDATE SET value = '0'").run();
        tx.commit();
        return code;
    }
}

std::optional<ServerStore::EnrolmentCode> ServerStore::consumeEnrolmentCode(const std::string& code,
                                                                           std::int64_t now)
{
    std::optional<EnrolmentCode> found;
    {
        auto st = db().cached("SELECT id, email FROM enrolment_codes "
                             "WHERE code_hash = ? AND used_at IS NULL AND expires_at >= ?");
        st.bind(1, codeHash(trim(code))).bind(2, now);
        if (!st.step()) return std::nullopt;
        found = EnrolmentCode{st.int64(0), st.isNull(1) ? std::nullopt : std::optional(st.text(1))};
    }
    db().cached("UPDATE enrolment_codes SET used_at = ? WHERE id = ?").bind(1, now).bind(2, found->id).run();
    return found;
}

void ServerStore::recordFailedCode()
{
    Transaction tx(db_);
    db().cached("INSERT INTO meta(key, value) VALUES('failed_codes', '1') "
               "ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + 1").run();
    auto st = db().cached("SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'failed_codes'");
    const std::int64_t failed = st.step() ? st.int64(0) : 0;
    bool withdrawn = false;
    if (failed >= kMaxFailedCodes) {
        db().cached("UPDATE enrolment_codes SET used_at = ? WHERE used_at IS NULL").bind(1, nowSeconds()).run();
        withdrawn = db().changes() > 0;
        db().cached("UPDATE meta SET value = '0' WHERE key = 'failed_codes'").run();
    }
    tx.commit();
    if (withdrawn)
        notice("Too many wrong enrolment codes: the outstanding codes were withdrawn. "
               "Issue a new one with: kestrova_server otp");
}

std::optional<std::string> ServerStore::resetPassword(const std::string& email)
{
    WriteLock lock(*this);
    const std::string password = ServerCrypto::generatePassword();
    const std::string hash = ServerCrypto::hashPassword(password);
    Transaction tx(db_);
    auto st = db().cached("UPDATE users SET password_hash = ? WHERE email = ?");
    st.bind(1, hash).bind(2, lower(trim(email)));
    st.run();
    if (db().changes() != 1) return std::nullopt;
    tx.commit();
    return password;
}

// ---------------------------------------------------------------------------------------------
// Sign-in, registration, setup

Json ServerStore::userRecord(std::int64_t userId)
{
    auto st = db().cached(
        "SELECT u.id, u.name, u.email, u.role, u.status, w.company_name, w.currency, w.vat_number, w.dataid "
        "FROM users u JOIN workspaces w ON w.id = u.workspace_id WHERE u.id = ?");
    st.bind(1, userId);
    Json user = Json::object();
    if (!st.step()) return user;
    user["id"] = st.int64(0);
    user["name"] = st.text(1);
    user["email"] = st.text(2);
    user["role"] = st.text(3);
    user["status"] = st.int64(4);
    user["company_name"] = st.text(5);
    user["currency"] = st.text(6);
    user["vat_number"] = st.text(7);
    user["dataid"] = st.text(8);
    return user;
}

namespace {
ApiReply busy()
{
    return ApiReply::failure(503, "The server is busy checking passwords. Please try again in a moment.");
}
} // namespace

ApiReply ServerStore::login(const Json& body, const std::string& clientAddress)
{
    const std::string email = lower(trim(textOr(body, "email")));
    const std::string password = textOr(body, "password");
    if (email.empty() || password.empty()) return ApiReply::failure(400, "E-mail and password are required.");
    // The attempt takes its place in the throttle before the slow check, so parallel guesses
    // cannot all start before the first of them is counted. Locked accounts and addresses are
    // answered before any hashing, so guessing costs the server nothing while the lock lasts; an
    // unknown e-mail is throttled and checked exactly like a known one.
    SignInThrottle::Attempt attempt = throttle_.begin(email, clientAddress);
    if (attempt.busy()) return busy();
    if (!attempt.admitted()) {
        const long long wait = attempt.waitSeconds();
        return ApiReply::failure(429, "Too many failed sign-ins. Please try again in " + std::to_string(wait)
                                          + (wait == 1 ? " second." : " seconds."));
    }
    std::optional<std::int64_t> userId;
    std::string hash;
    {
        ReadLease read(*this);
        auto st = db().cached("SELECT id, password_hash FROM users WHERE email = ?");
        st.bind(1, email);
        if (st.step()) {
            userId = st.int64(0);
            hash = st.text(1);
        }
    }
    // The slow check runs without the lock and through the hashing gate, so other requests go on
    // meanwhile. An existing account's check goes ahead of checks for e-mails no account has,
    // so a flood of made-up e-mails never keeps a real user waiting. Turned away by the gate, an
    // existing account's attempt gives its place back as it goes (the server is busy); one for
    // an e-mail no account has is a failed sign-in however it is checked, and is answered so
    // without its stand-in check.
    bool matches = false;
    const auto lane = userId ? HashingGate::Lane::First : HashingGate::Lane::Second;
    if (!HashingGate::shared().run(
            [&] {
                passwordChecks_.fetch_add(1, std::memory_order_relaxed);
                matches = ServerCrypto::verifyPassword(password, userId ? hash : dummyPasswordHash());
            },
            lane)) {
        if (userId) return busy();
        attempt.failed();
        return ApiReply::failure(401, "Invalid email or password.");
    }
    if (!userId || !matches) {
        attempt.failed();
        return ApiReply::failure(401, "Invalid email or password.");
    }
    attempt.succeeded();
    Json reply = Json::object();
    reply["success"] = true;
    {
        ReadLease read(*this);
        reply["user"] = userRecord(*userId);
    }
    return ApiReply::ok(std::move(reply));
}

ApiReply ServerStore::registerFirm(const Json& body)
{
    const std::string name = trim(textOr(body, "name"));
    const std::string email = lower(trim(textOr(body, "email")));
    const std::string company = trim(textOr(body, "company_name"));
    const std::string code = trim(textOr(body, "otp"));
    for (const char* key : {"name", "company_name"})
        if (auto refused = NameRules::check(body, key, RequestChecks::kShortText))
            return ApiReply::failure(400, *refused);
    if (auto refused = RequestChecks::checkText(body, "otp", RequestChecks::kShortText))
        return ApiReply::failure(400, *refused);
    if (name.empty()) return ApiReply::failure(400, "Full name is required.");
    if (!plausibleEmail(email)) return ApiReply::failure(400, "A valid e-mail is required.");
    if (code.empty()) return ApiReply::failure(400, "The verification code is required.");

    const std::string password = ServerCrypto::generatePassword();
    std::string hash;
    // Behind the sign-ins of existing accounts: a flood of registrations cannot hold them up.
    if (!HashingGate::shared().run([&] { hash = ServerCrypto::hashPassword(password); }, HashingGate::Lane::Second))
        return busy();
    const std::string dataid = ServerCrypto::toHex(ServerCrypto::randomBytes(16));
    const std::int64_t now = nowSeconds();

    WriteLock lock(*this);
    {
        Transaction tx(db_);
        if (const auto matched = consumeEnrolmentCode(code, now)) {
            // From here on every refusal keeps the code used: one code answers one question.
            if (matched->email && *matched->email != email) {
                tx.commit();
                return ApiReply::failure(403, "This verification code was issued for another e-mail.");
            }
            auto taken = db().cached("SELECT 1 FROM users WHERE email = ?");
            taken.bind(1, email);
            if (taken.step()) {
                tx.commit();
                return ApiReply::failure(409, "This e-mail is already registered.");
            }
            auto ws = db().cached("INSERT INTO workspaces(dataid, company_name, created_at) VALUES(?,?,?)");
            ws.bind(1, dataid).bind(2, company).bind(3, now);
            ws.run();
            const std::int64_t workspaceId = db().lastInsertId();
            auto user = db().cached("INSERT INTO users(workspace_id, name, email, role, status, password_hash, "
                                    "created_at) VALUES(?,?,?,'Admin',0,?,?)");
            user.bind(1, workspaceId).bind(2, name).bind(3, email).bind(4, hash).bind(5, now);
            user.run();
            tx.commit();
            Json reply = Json::object();
            reply["success"] = true;
            reply["message"] = "Workspace registered. Sign in with the generated password, then set it up.";
            reply["generated_password"] = password;
            return ApiReply::ok(std::move(reply));
        }
    }
    recordFailedCode();
    return ApiReply::failure(403, "Invalid or expired verification code.");
}

ApiReply ServerStore::forgotPassword(const Json& body)
{
    const std::string email = lower(trim(textOr(body, "email")));
    if (!plausibleEmail(email)) return ApiReply::failure(400, "A valid e-mail is required.");
    {
        ReadLease read(*this);
        auto st = db().cached("SELECT 1 FROM users WHERE email = ?");
        st.bind(1, email);
        if (st.step())
            notice("Password reset asked for " + printable(email)
                   + ". Issue a new password with: kestrova_server reset-password " + printable(email));
    }
    // The same answer whether or not the address is known.
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "If this e-mail belongs to a workspace user, the server's operator can issue a new "
                       "password for it. Please contact your administrator.";
    return ApiReply::ok(std::move(reply));
}

ApiReply ServerStore::companySetup(const Json& body)
{
    const Json* userIdValue = member(body, "user_id");
    const std::optional<std::int64_t> userId = userIdValue ? idFromJson(*userIdValue) : std::nullopt;
    const std::string company = trim(textOr(body, "company_name"));
    const std::string country = trim(textOr(body, "country"));
    const std::string address = trim(textOr(body, "address"));
    const std::string vat = trim(textOr(body, "vat_number"));
    const std::string code = trim(textOr(body, "otp"));
    if (auto refused = NameRules::check(body, "company_name", RequestChecks::kShortText))
        return ApiReply::failure(400, *refused);
    for (const char* key : {"country", "vat_number", "otp"})
        if (auto refused = RequestChecks::checkText(body, key, RequestChecks::kShortText))
            return ApiReply::failure(400, *refused);
    if (auto refused = RequestChecks::checkText(body, "address", RequestChecks::kLongText))
        return ApiReply::failure(400, *refused);
    if (!userId) return ApiReply::failure(400, "The user id is required.");
    if (company.empty()) return ApiReply::failure(400, "The company name is required.");
    const Jurisdiction* jurisdiction = nullptr;
    for (const Jurisdiction& j : kJurisdictions)
        if (country == j.value) jurisdiction = &j;
    if (!jurisdiction) return ApiReply::failure(400, "Unknown jurisdiction: choose UAE, India, Oman or US.");
    if (code.empty()) return ApiReply::failure(400, "The workspace passcode is required.");

    WriteLock lock(*this);
    {
        Transaction tx(db_);
        if (const auto matched = consumeEnrolmentCode(code, nowSeconds())) {
            // A setup code names the account it is for, so a code cannot set up another user's
            // workspace; every refusal keeps the code used, so one code cannot probe users.
            auto st = db().cached("SELECT workspace_id, status, email FROM users WHERE id = ?");
            st.bind(1, *userId);
            const bool known = st.step();
            if (!known || !matched->email || *matched->email != st.text(2)) {
                tx.commit();
                return ApiReply::failure(403, "This workspace passcode was not issued for this account. Ask the "
                                              "server's operator for a passcode for your e-mail.");
            }
            const std::int64_t workspaceId = st.int64(0);
            if (st.int64(1) != 0) {
                tx.commit();
                return ApiReply::failure(409, "This workspace is already set up.");
            }
            auto ws = db().cached("UPDATE workspaces SET company_name = ?, country = ?, address = ?, "
                                  "vat_number = ?, currency = ? WHERE id = ?");
            ws.bind(1, company).bind(2, country).bind(3, address).bind(4, vat).bind(5, jurisdiction->currency)
                .bind(6, workspaceId);
            ws.run();
            provisionWorkspace(workspaceId, country, address, vat, jurisdiction->currency, false);
            db().cached("UPDATE users SET status = 1 WHERE id = ?").bind(1, *userId).run();
            tx.commit();
            Json reply = Json::object();
            reply["success"] = true;
            reply["message"] = "Workspace initialized.";
            reply["user"] = userRecord(*userId);
            return ApiReply::ok(std::move(reply));
        }
    }
    recordFailedCode();
    return ApiReply::failure(403, "Invalid or expired workspace passcode.");
}

// ---------------------------------------------------------------------------------------------
// Lists

std::string ServerStore::listValidator(std::string_view dataid, std::string_view kind)
{
    // Taken before the read that finds the workspace, as a list's own count is: a write that ends
    // later changes the validator the next request is given.
    const std::uint64_t writes = writes_.load(std::memory_order_acquire);
    ReadLease read(*this);
    Tenant tenant;
    if (resolveTenant(dataid, tenant)) return {};
    std::string tag = "\"";
    tag += validatorStem_;
    tag += '-';
    tag += kind;
    tag += '-';
    tag += std::to_string(tenant.id);
    tag += '-';
    tag += std::to_string(writes);
    tag += '"';
    return tag;
}

ApiReply ServerStore::listVouchers(std::string_view dataid, const ListProgress& progress)
{
    // Taken before the read begins, as for the items list.
    const std::uint64_t writesBefore = writes_.load(std::memory_order_acquire);
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    const std::pair<std::int64_t, std::uint64_t> key{tenant.id, writesBefore};
    ListReuse packed;
    {
        std::unique_lock reuse(reuseMutex_);
        // One list of a workspace and state is made at a time; the others take its text.
        voucherListMade_.wait(reuse, [&] {
            return std::find(vouchersBeingMade_.begin(), vouchersBeingMade_.end(), key) == vouchersBeingMade_.end();
        });
        for (const ListReuse& kept : reusedVouchers_)
            if (kept.workspaceId == tenant.id && kept.writes == writesBefore) {
                if (kept.raw) {
                    ApiReply reply;
                    reply.shared = kept.raw;
                    return reply;
                }
                packed = kept;
            }
        vouchersBeingMade_.push_back(key);
    }
    struct Made {
        ServerStore& store;
        std::pair<std::int64_t, std::uint64_t> key;
        ~Made()
        {
            {
                std::lock_guard reuse(store.reuseMutex_);
                std::erase(store.vouchersBeingMade_, key);
            }
            store.voucherListMade_.notify_all();
        }
    } made{*this, key};
    // A kept list held deflated while the server was idle: the same text again.
    if (packed.packed)
        if (auto text = unpackKept(reusedVouchers_, packed, progress)) {
            ApiReply reply;
            reply.shared = std::move(text);
            return reply;
        }
    ApiReply reply = makeVoucherList(tenant, progress);
    if (reply.status == 200 && !reply.raw.empty()) {
        auto raw = std::make_shared<const std::string>(std::move(reply.raw));
        reply.raw.clear();
        reply.shared = raw;
        std::lock_guard reuse(reuseMutex_);
        std::erase_if(reusedVouchers_, [&](const ListReuse& kept) {
            return kept.workspaceId == tenant.id || kept.writes != writesBefore;
        });
        if (reusedVouchers_.size() >= kReusedVoucherLists) reusedVouchers_.erase(reusedVouchers_.begin());
        reusedVouchers_.push_back({tenant.id, writesBefore, std::move(raw)});
    }
    return reply;
}

ApiReply ServerStore::makeVoucherList(const Tenant& tenant, const ListProgress& progress)
{
    auto st = db().cached("SELECT record FROM vouchers WHERE workspace_id = ? ORDER BY voucher_date DESC, id DESC");
    st.bind(1, tenant.id);
    // Sized from this workspace's last list, so a large list is written into one buffer instead
    // of being copied through every doubling (and its fresh pages faulted in each time); its
    // first part goes out while the rest is read.
    RowJson::ListWriter list(&listHint("vouchers", tenant.id), progress);
    while (st.step()) list.next() += st.textView(0);
    return list.finish();
}

ApiReply ServerStore::listLedgers(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT l.id, l.name, l.ledger_code, l.group_type, l.group_name, l.status, l.company_name, l.email, "
                         "l.address, l.phone, l.vat_number, " + ledgerBalanceColumn()
                         + " FROM ledgers l WHERE l.workspace_id = ? ORDER BY l.id");
    st.bind(1, tenant.id);
    using RowJson::As;
    return RowJson::listReply(st, &listHint("ledgers", tenant.id), {{"id", 0, As::Int}, {"name", 1, As::Text}, {"ledger_code", 2, As::Text},
                                         {"code", 2, As::Text}, {"group_type", 3, As::Text}, {"group_name", 4, As::Text},
                                         {"current_balance", 11, As::Money}, {"status", 5, As::Text},
                                         {"company_name", 6, As::Text}, {"email", 7, As::Text}, {"address", 8, As::Text},
                                         {"phone", 9, As::Text}, {"vat_number", 10, As::Text}});
}

namespace {
// What one item's stock lines add up to: the quantity they moved (in positive), and what it sold
// on sales vouchers (quantity out, less any taken back on a sale, and revenue after the line
// discount, before VAT, in base cents, each line rounded as its document posted it, so the items'
// revenue adds up to the documents'). Added in the order of the stock lines' index by item.
struct ItemMovements {
    std::int64_t itemId = 0;
    double moved = 0;
    double soldQty = 0;
    std::int64_t soldRevenueCents = 0;
    bool sold = false;
};

// Whole cents of an amount, half away from zero, decided on the amount's exact value as the
// client's forms round it (1.005 is 1.00499999... and gives 100 cents, 0.125 gives 13).
std::int64_t exactCents(double amount)
{
    const double scaled = amount * 100.0;
    if (!std::isfinite(scaled)) return 0;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(scaled) >= 9.0e15 || std::fabs(fraction - 0.5) > 1e-6) return std::int64_t(std::round(scaled));
    // Near a half: the decimal expansion of the double itself says which way.
    char text[400];
    std::snprintf(text, sizeof text, "%.60f", std::fabs(amount));
    const char* dot = std::strchr(text, '.');
    std::int64_t cents = 0;
    for (const char* p = text; p < dot; ++p) cents = cents * 10 + (*p - '0');
    cents = cents * 100 + (dot[1] - '0') * 10 + (dot[2] - '0');
    if (dot[3] >= '5') ++cents;
    return std::signbit(amount) ? -cents : cents;
}

// What one sale line took in revenue, in base cents: its net after the line discount, rounded to
// cents as the document posted it (qty x rate less the discount's share of it), then converted at
// the document's rate. A line taken back (stock in on a sale) counts negative.
std::int64_t soldRevenueCents(double qty, double rate, double discountPercent, double voucherRate, std::int64_t direction)
{
    const double gross = qty * rate;
    const std::int64_t net = exactCents(gross - discountPercent / 100.0 * gross);
    const std::int64_t base = voucherRate == 1.0 ? net : std::int64_t(std::round(double(net) * voucherRate));
    return direction > 0 ? -base : base;
}
} // namespace

ApiReply ServerStore::listItems(std::string_view dataid, const ListProgress& progress)
{
    // Taken before the read begins: a write that ends after this point counts as unseen, whether
    // or not the read saw it, so the list is never kept as current when it may not be.
    const std::uint64_t writesBefore = writes_.load(std::memory_order_acquire);
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    ListReuse packed;
    {
        std::lock_guard reuse(reuseMutex_);
        for (const ListReuse& kept : reusedItems_)
            if (kept.workspaceId == tenant.id && kept.writes == writesBefore) {
                if (kept.raw) {
                    ApiReply reply;
                    reply.shared = kept.raw;
                    return reply;
                }
                packed = kept;
            }
    }
    // A kept list held deflated while the server was idle: the same text again.
    if (packed.packed)
        if (auto text = unpackKept(reusedItems_, packed, progress)) {
            ApiReply reply;
            reply.shared = std::move(text);
            return reply;
        }
    ApiReply reply = makeItemsList(tenant.id, progress);
    if (reply.status == 200 && !reply.raw.empty()) {
        // The reply and the kept list are one text.
        auto raw = std::make_shared<const std::string>(std::move(reply.raw));
        reply.raw.clear();
        reply.shared = raw;
        std::lock_guard reuse(reuseMutex_);
        std::erase_if(reusedItems_, [&](const ListReuse& kept) {
            return kept.workspaceId == tenant.id || kept.writes != writesBefore;
        });
        if (reusedItems_.size() >= kReusedLists) reusedItems_.erase(reusedItems_.begin());
        reusedItems_.push_back({tenant.id, writesBefore, std::move(raw)});
    }
    return reply;
}

ApiReply ServerStore::makeItemsList(std::int64_t workspaceId, const ListProgress& progress)
{
    Tenant tenant;
    tenant.id = workspaceId;
    // The workspace's sales, read from the index of voucher numbers alone: one mark per voucher
    // id from the first sale's to the last's.
    std::vector<bool> isSale;
    std::int64_t firstSale = 0;
    {
        std::vector<std::int64_t> ids;
        auto st = db().cached("SELECT id FROM vouchers WHERE workspace_id = ? AND voucher_type_id = 5");
        st.bind(1, tenant.id);
        while (st.step()) ids.push_back(st.int64(0));
        if (!ids.empty()) {
            const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
            firstSale = *low;
            isSale.assign(std::size_t(*high - firstSale + 1), false);
            for (const std::int64_t id : ids) isSale[std::size_t(id - firstSale)] = true;
        }
    }
    const auto saleVoucher = [&](std::int64_t id) {
        return id >= firstSale && id - firstSale < std::int64_t(isSale.size()) && isSale[std::size_t(id - firstSale)];
    };
    // Every stock line once, in item order, from the index by item alone (no voucher is read).
    std::vector<ItemMovements> movements;
    {
        auto st = db().cached("SELECT item_id, qty, direction, line_rate, line_discount, voucher_rate, voucher_id "
                              "FROM stock_lines WHERE workspace_id = ? ORDER BY item_id");
        st.bind(1, tenant.id);
        while (st.step()) {
            const std::int64_t itemId = st.int64(0);
            if (movements.empty() || movements.back().itemId != itemId) movements.push_back({itemId});
            ItemMovements& m = movements.back();
            const double qty = st.real(1);
            const std::int64_t direction = st.int64(2);
            m.moved += qty * double(direction);
            if (saleVoucher(st.int64(6))) {
                const double out = double(-direction) * qty;
                m.soldQty += out;
                m.soldRevenueCents += soldRevenueCents(qty, st.real(3), st.real(4), st.real(5), direction);
                m.sold = true;
            }
        }
    }
    auto st = db().cached(
        "SELECT id, item_code, item_name, barcode, hsn_code, department, category, subcategory, item_type, unit, "
        "purchase_price, selling_price, tax_rate, opening_stock, is_imei_tracked, is_expiry_tracked, alternate_units "
        "FROM items WHERE workspace_id = ? ORDER BY id");
    st.bind(1, tenant.id);
    RowJson::ListWriter list(&listHint("items", tenant.id), progress);
    auto next = movements.cbegin();
    while (st.step()) {
        const std::int64_t id = st.int64(0);
        while (next != movements.cend() && next->itemId < id) ++next;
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
        item.real("qty_sold", sold ? m->soldQty + 0.0 : 0.0);
        item.real("sales_revenue", sold ? double(m->soldRevenueCents) / 100.0 + 0.0 : 0.0);
        item.close();
    }
    return list.finish();
}

ApiReply ServerStore::listCurrencies(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT id, code, name, symbol, exchange_rate, is_base FROM currencies "
                          "WHERE workspace_id = ? ORDER BY is_base DESC, id");
    st.bind(1, tenant.id);
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Int}, {"code", 1, As::Text}, {"name", 2, As::Text},
                                         {"symbol", 3, As::Text}, {"exchange_rate", 4, As::Real}, {"is_base", 5, As::Int}});
}

ApiReply ServerStore::listTimesheets(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT id, date, project_name, customer_name, task_name, user_name, duration_minutes, "
                          "billing_status FROM timesheets WHERE workspace_id = ? ORDER BY date DESC, id DESC");
    st.bind(1, tenant.id);
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Int}, {"date", 1, As::Text}, {"project_name", 2, As::Text},
                                         {"customer_name", 3, As::Text}, {"task_name", 4, As::Text}, {"user_name", 5, As::Text},
                                         {"duration_minutes", 6, As::Int}, {"billing_status", 7, As::Text}});
}

ApiReply ServerStore::listBranches(std::string_view dataid, bool includeInactive)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached(
        "SELECT b.branch_code, b.name, b.country, b.currency, b.phone, b.email, b.address, b.vat_number, "
        "b.is_warehouse, b.is_active, "
        "(SELECT COUNT(*) FROM vouchers v WHERE v.workspace_id = b.workspace_id AND v.branch_id = b.branch_code "
        " AND v.voucher_type_id = 5), "
        "(SELECT COALESCE(SUM(v.total_amount), 0) FROM vouchers v WHERE v.workspace_id = b.workspace_id "
        " AND v.branch_id = b.branch_code AND v.voucher_type_id = 5), "
        "(SELECT COUNT(*) FROM items i WHERE i.workspace_id = b.workspace_id AND i.item_type <> 'Service') "
        "FROM branches b WHERE b.workspace_id = ? AND b.is_active >= ? ORDER BY b.is_active DESC, b.id");
    st.bind(1, tenant.id).bind(2, includeInactive ? 0 : 1);
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Text}, {"branch_code", 0, As::Text}, {"name", 1, As::Text},
                                         {"country", 2, As::Text}, {"currency", 3, As::Text}, {"phone", 4, As::Text},
                                         {"email", 5, As::Text}, {"address", 6, As::Text}, {"vat_number", 7, As::Text},
                                         {"is_warehouse", 8, As::Int}, {"is_active", 9, As::Int}, {"sales_count", 10, As::Int},
                                         {"total_sales", 11, As::Money}, {"stock_items_count", 12, As::Int}});
}

ApiReply ServerStore::taxRates()
{
    ReadLease read(*this);
    auto st = db().cached("SELECT id, country, name, rate, is_active FROM tax_rates ORDER BY position");
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Text}, {"country", 1, As::Text}, {"name", 2, As::Text},
                                         {"rate", 3, As::Real}, {"isActive", 4, As::Flag}});
}
