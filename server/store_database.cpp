#include "store_database.h"

#include "crypto.h"
#include "store_util.h"

#include <algorithm>

using namespace StoreUtil;

void StoreDatabase::open(const std::string& path, const std::function<void()>& thenUnderLock)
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
    if (thenUnderLock) thenUnderLock();
}

RequestChecks::Workspace StoreDatabase::workspaceRules(const Tenant& tenant)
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

bool StoreDatabase::noteFailure(const ServerDb::DbError& error)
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

StoreDatabase::ReadLease::ReadLease(StoreDatabase& store) : store_(store)
{
    if (readingStore_ == &store_) return; // the outer lease's connection and read go on
    db_ = store_.takeReader();
    db_->exec("BEGIN");
    readingStore_ = &store_;
    readingDb_ = db_.get();
}

StoreDatabase::ReadLease::~ReadLease()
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

std::unique_ptr<ServerDb::Database> StoreDatabase::takeReader()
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

void StoreDatabase::releaseIdleMemory()
{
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

void StoreDatabase::giveBackReader(std::unique_ptr<ServerDb::Database> reader)
{
    std::lock_guard lock(readersMutex_);
    if (idleReaders_.size() < kIdleReaders) idleReaders_.push_back(std::move(reader));
}

std::atomic<std::size_t>& StoreDatabase::listHint(const char* kind, std::int64_t workspaceId)
{
    std::lock_guard lock(listBytesMutex_);
    return listBytes_[{kind, workspaceId}];
}

std::optional<StoreDatabase::Tenant> StoreDatabase::findTenant(std::string_view dataid)
{
    if (dataid.empty()) return std::nullopt;
    auto st = db().cached("SELECT id, dataid FROM workspaces WHERE dataid = ?");
    st.bind(1, dataid);
    if (!st.step()) return std::nullopt;
    return Tenant{st.int64(0), st.text(1)};
}

std::optional<ApiReply> StoreDatabase::resolveTenant(std::string_view dataid, Tenant& out)
{
    if (trim(dataid).empty()) return ApiReply::failure(400, "A workspace key (dataid) is required.");
    auto tenant = findTenant(dataid);
    if (!tenant) return ApiReply::failure(403, "Unknown workspace key.");
    out = *tenant;
    return std::nullopt;
}

std::optional<ApiReply> StoreDatabase::resolveBodyTenant(const Json& body, const std::optional<std::string>& queryDataid,
                                                       Tenant& out)
{
    const Json* bodyKey = member(body, "dataid");
    if (bodyKey && !bodyKey->is_string()) return ApiReply::failure(400, "The workspace key (dataid) must be text.");
    const std::string fromBody = bodyKey ? bodyKey->get<std::string>() : std::string();
    if (queryDataid && bodyKey && *queryDataid != fromBody)
        return ApiReply::failure(400, "The workspace keys of the address and the body differ.");
    return resolveTenant(queryDataid ? *queryDataid : fromBody, out);
}

std::string StoreDatabase::listValidator(std::string_view dataid, std::string_view kind)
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

std::string StoreDatabase::workspaceCurrency(const Tenant& tenant)
{
    auto st = db().cached("SELECT currency FROM workspaces WHERE id = ?");
    st.bind(1, tenant.id);
    return st.step() ? st.text(0) : std::string("AED");
}
