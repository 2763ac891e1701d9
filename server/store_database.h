#pragma once
// The database handle the store's parts share: one SQLite file in WAL mode, its writers'
// connection and lock, the read connections, and the look-up of the workspace a request names.
// Every write runs under the writers' lock, in one transaction, and its reply is built only after
// the commit. Reads run outside that lock, each on a read connection of its own in one read
// transaction, so they see one committed state and never wait for a write.
#include "api_reply.h"
#include "request_checks.h"
#include "sqlite_db.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StoreDatabase {
public:
    StoreDatabase() = default;
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Opens (creating when needed) the database file, then runs `thenUnderLock` with the writers'
    // lock still held (the schema's migration). Throws ServerDb::DbError.
    void open(const std::string& path, const std::function<void()>& thenUnderLock = {});
    bool isOpen() const { return db_.isOpen(); }

    // Told of a failed use of the database: when the failure may mean a damaged file, the file is
    // checked (PRAGMA quick_check) and, found damaged, refuses every write from then on, so that
    // nothing more is built on pages that cannot be read back. True while writes are refused.
    bool noteFailure(const ServerDb::DbError& error);
    bool refusesWrites() const { return damaged_.load(std::memory_order_acquire); }

    // Where the server tells its operator things (password reset requests, withdrawn codes).
    void setOperatorNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }
    void notice(const std::string& text) const
    {
        if (notice_) notice_(text);
    }

    // The writers' lock, held for the whole of a write. Releasing it counts one more write, after
    // the write's transaction has ended: a reply made from a read that began before the count was
    // taken is current as long as the count stays.
    class WriteLock {
    public:
        explicit WriteLock(StoreDatabase& data) : data_(data), lock_(data.mutex_)
        {
            if (data.refusesWrites())
                throw ServerDb::DbError("the database file is damaged; the server accepts no more changes to it",
                                        SQLITE_CORRUPT);
        }
        ~WriteLock() { data_.writes_.fetch_add(1, std::memory_order_release); }
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

    private:
        StoreDatabase& data_;
        std::lock_guard<std::mutex> lock_;
    };

    // Holds a read connection for the current thread: while it lives, db() on this thread is that
    // connection, inside one read transaction. Nested holds share the outer one.
    class ReadLease {
    public:
        explicit ReadLease(StoreDatabase& store);
        ~ReadLease();
        ReadLease(const ReadLease&) = delete;
        ReadLease& operator=(const ReadLease&) = delete;

    private:
        StoreDatabase& store_;
        std::unique_ptr<ServerDb::Database> db_;
    };

    // The connection of this thread's request: its read connection while it holds a ReadLease,
    // else the writers' connection (used under the writers' lock only).
    ServerDb::Database& db() { return readingStore_ == this ? *readingDb_ : db_; }
    // The writers' connection itself (under the writers' lock only).
    ServerDb::Database& writer() { return db_; }
    // Writes ended so far (see WriteLock).
    std::uint64_t writes() const { return writes_.load(std::memory_order_acquire); }

    // Gives back the memory that connections not in use hold (their page caches): the idle read
    // connections', and the writers' one unless a write is under way.
    void releaseIdleMemory();

    // The size of the last large list of a kind ("vouchers", "items", "ledgers") of a workspace.
    std::atomic<std::size_t>& listHint(const char* kind, std::int64_t workspaceId);
    // The validator of a workspace's list of a kind ("vouchers", "items", ...) as it stands now,
    // to be taken before the list is read: any write changes it, and so does a restart of the
    // server. Empty when the key names no workspace.
    std::string listValidator(std::string_view dataid, std::string_view kind);

    struct Tenant {
        std::int64_t id = 0;
        std::string dataid;
    };
    std::optional<Tenant> findTenant(std::string_view dataid);
    // The workspace named by the key, or the refusal to send.
    std::optional<ApiReply> resolveTenant(std::string_view dataid, Tenant& out);
    std::optional<ApiReply> resolveBodyTenant(const Json& body, const std::optional<std::string>& queryDataid,
                                              Tenant& out);
    // The workspace's currencies and branches as the shared rules of RequestChecks ask them, read
    // through this thread's connection.
    RequestChecks::Workspace workspaceRules(const Tenant& tenant);
    std::string workspaceCurrency(const Tenant& tenant);

private:
    std::unique_ptr<ServerDb::Database> takeReader();
    void giveBackReader(std::unique_ptr<ServerDb::Database> reader);

    // The writers' lock: every write, and a sale's repeat check with its post, under one hold.
    std::mutex mutex_;
    // Drawn at random for each store, so a validator given before a restart never matches after.
    std::string validatorStem_;
    std::atomic<std::uint64_t> writes_{0};
    ServerDb::Database db_;
    std::string path_;
    // Read connections not in use (at most kIdleReaders are kept).
    static constexpr std::size_t kIdleReaders = 8;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<ServerDb::Database>> idleReaders_;
    inline static thread_local const StoreDatabase* readingStore_ = nullptr;
    inline static thread_local ServerDb::Database* readingDb_ = nullptr;
    std::function<void(const std::string&)> notice_;
    // The file was found damaged (see noteFailure); one check runs at a time.
    std::atomic<bool> damaged_{false};
    std::mutex checkMutex_;
    // Bytes of the last large list of each kind ("vouchers", "items", "ledgers") and workspace,
    // the size of the next one's buffer.
    std::mutex listBytesMutex_;
    std::map<std::pair<std::string, std::int64_t>, std::atomic<std::size_t>> listBytes_;
};
