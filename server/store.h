#pragma once
// The local server's data: workspaces, users, enrolment codes, the chart of accounts, items,
// currencies, branches, timesheets, tax rates and vouchers in one SQLite file (in WAL mode). Every
// write runs under the writers' lock, in one transaction, and its reply is built only after the
// commit. Reads (lists, details, look-ups) run outside that lock, each on a read connection of its
// own in one read transaction, so they see one committed state and never wait for a write.
#include "request_checks.h"
#include "sign_in_guard.h"
#include "sqlite_db.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

// An answer to one request: a status and either a JSON object or an already rendered JSON text
// (held, or shared with a list the store keeps).
struct ApiReply {
    int status = 200;
    Json body;
    std::string raw;
    std::shared_ptr<const std::string> shared;
    // The list's validator, sent as its ETag (empty: none).
    std::string etag;

    static ApiReply ok(Json body);
    static ApiReply failure(int status, const std::string& error);
    static ApiReply badRequest(const std::string& error) { return failure(400, error); }
    std::string text() const;
    bool success() const;
};

struct DemoAccount {
    std::string email;
    std::string password;
    std::string dataid;
};

class ServerStore {
public:
    // Document endpoints that share one posting path.
    enum class DocumentEndpoint { InvoicesCreate, VouchersCreate };

    ServerStore() = default;
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (creating when needed) the database and brings its schema up to date. Throws
    // ServerDb::DbError.
    void open(const std::string& path);
    bool isOpen() const { return db_.isOpen(); }

    // Told of a failed use of the database: when the failure may mean a damaged file, the file is
    // checked (PRAGMA quick_check) and, found damaged, refuses every write from then on, so that
    // nothing more is built on pages that cannot be read back. True while writes are refused.
    bool noteFailure(const ServerDb::DbError& error);
    bool refusesWrites() const { return damaged_.load(std::memory_order_acquire); }

    // On an empty database: the demo workspace with a fresh password, returned once.
    std::optional<DemoAccount> seedDemoIfEmpty();

    // A fresh single-use enrolment code (kept only as a keyed hash, valid for a day). A code
    // without an e-mail serves registration; one issued for an e-mail serves that account's
    // registration and its workspace setup, and nothing else.
    std::string issueEnrolmentCode(const std::optional<std::string>& email = std::nullopt);
    // A fresh password for the user with that e-mail; nullopt when there is none.
    std::optional<std::string> resetPassword(const std::string& email);

    // Where the server tells its operator things (password reset requests, withdrawn codes).
    void setOperatorNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

    // `clientAddress` is the peer's address, for the throttle of failed sign-ins.
    ApiReply login(const Json& body, const std::string& clientAddress = "127.0.0.1");
    void setSignInPolicy(const SignInThrottle::Policy& policy) { throttle_.setPolicy(policy); }
    // Where the sign-in throttle reads the time (empty: the steady clock).
    void setSignInClock(SignInThrottle::ClockSource clock) { throttle_.setClock(std::move(clock)); }
    // Password checks started by sign-ins so far.
    std::uint64_t passwordChecks() const { return passwordChecks_.load(std::memory_order_relaxed); }
    ApiReply registerFirm(const Json& body);
    ApiReply forgotPassword(const Json& body);
    ApiReply companySetup(const Json& body);

    // Where a long list's text goes while it is written: given the text so far, each time
    // longer, so that its first part can be sent before the last row is read.
    using ListProgress = std::function<void(const std::string& textSoFar)>;
    ApiReply listVouchers(std::string_view dataid, const ListProgress& progress = {});
    ApiReply listLedgers(std::string_view dataid);
    ApiReply listItems(std::string_view dataid, const ListProgress& progress = {});
    ApiReply listCurrencies(std::string_view dataid);
    ApiReply listTimesheets(std::string_view dataid);
    // The active branches; with `includeInactive` the deactivated ones too (after them, each with
    // is_active 0), for a check of codes across every branch the workspace ever had.
    ApiReply listBranches(std::string_view dataid, bool includeInactive = false);
    ApiReply taxRates();
    // Gives back the memory that connections not in use hold (their page caches): the idle read
    // connections', and the writers' one unless a write is under way; and holds the kept items
    // and voucher lists deflated. For a server that has been idle a while; the next reads fill
    // the caches again from the file, and the next pull of a kept list inflates it.
    void releaseIdleMemory();
    // The bytes the kept lists hold now, deflated or not (for tests and probes).
    std::size_t keptListBytes();
    // The validator of a workspace's list of a kind ("vouchers", "items", ...) as it stands now,
    // to be taken before the list is read: any write changes it, and so does a restart of the
    // server. Empty when the key names no workspace.
    std::string listValidator(std::string_view dataid, std::string_view kind);

    // `queryDataid` is the query's dataid when the request carried one (it must then agree with
    // the body's).
    ApiReply createDocument(DocumentEndpoint endpoint, const Json& body,
                            const std::optional<std::string>& queryDataid);
    // The voucher stored under a number (of one type when `typeId` is given): {"success": true,
    // "data": null} when there is none, else data with id, voucher_no, voucher_type_id and the
    // posted body. A counter whose post went unanswered asks this before it posts again.
    ApiReply lookupVoucher(std::string_view dataid, const std::optional<std::string>& voucherNo,
                           const std::optional<std::string>& typeId);
    ApiReply voucherDetails(std::string_view dataid, std::string_view id);
    ApiReply updateInvoiceStatus(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveVoucher(const std::optional<std::string>& queryDataid, const Json& body);
    // POST /api/currencies and POST /api/timesheets/create (store_masters.cpp).
    ApiReply saveCurrency(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply createTimesheet(const Json& body, const std::optional<std::string>& queryDataid);

    // Counter shifts (store_shifts.cpp). `branchId` and `counterName` narrow the latest opening
    // to one counter when given.
    ApiReply latestShiftOpening(std::string_view dataid, const std::optional<std::string>& branchId = std::nullopt,
                                const std::optional<std::string>& counterName = std::nullopt);
    ApiReply saveShiftOpening(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveCounterClosing(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply listCounterClosings(std::string_view dataid);

    // Posts many documents of one workspace in one transaction (bulk loads); stops at the first
    // refusal, which it returns, and then keeps nothing.
    ApiReply postDocuments(std::string_view dataid, DocumentEndpoint endpoint, const std::vector<Json>& bodies);

    // The item master: classifications, item saves, an item's movements (store_inventory.cpp).
    enum class ClassLevel { Department, Category, Subcategory };
    ApiReply listClassifications(std::string_view dataid);
    ApiReply addClassification(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply listClassificationLevel(ClassLevel level, std::string_view dataid);
    ApiReply saveClassificationLevel(ClassLevel level, const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveItem(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply itemTransactions(std::string_view dataid, std::string_view itemId);
    // Contacts (ledgers), branch saves and deactivation, stock transfers (store_inventory.cpp).
    ApiReply listContacts(std::string_view dataid, std::string_view type);
    ApiReply saveContact(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveBranch(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply deactivateBranch(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply listTransfers(std::string_view dataid);
    ApiReply createTransfer(const Json& body, const std::optional<std::string>& queryDataid);

private:
    // The writers' lock, held for the whole of a write. Releasing it counts one more write, after
    // the write's transaction has ended: a reply made from a read that began before the count was
    // taken is current as long as the count stays.
    class WriteLock {
    public:
        explicit WriteLock(ServerStore& store) : store_(store), lock_(store.mutex_)
        {
            if (store.refusesWrites())
                throw ServerDb::DbError("the database file is damaged; the server accepts no more changes to it",
                                        SQLITE_CORRUPT);
        }
        ~WriteLock() { store_.writes_.fetch_add(1, std::memory_order_release); }
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

    private:
        ServerStore& store_;
        std::lock_guard<std::mutex> lock_;
    };

    // Holds a read connection of the store for the current thread: while it lives, db() on this
    // thread is that connection, inside one read transaction. Nested holds share the outer one.
    class ReadLease {
    public:
        explicit ReadLease(ServerStore& store);
        ~ReadLease();
        ReadLease(const ReadLease&) = delete;
        ReadLease& operator=(const ReadLease&) = delete;

    private:
        ServerStore& store_;
        std::unique_ptr<ServerDb::Database> db_;
    };
    // The connection of this thread's request: its read connection while it holds a ReadLease of
    // this store, else the writers' connection (used under mutex_ only).
    ServerDb::Database& db()
    {
        return readingStore_ == this ? *readingDb_ : db_;
    }
    std::unique_ptr<ServerDb::Database> takeReader();
    void giveBackReader(std::unique_ptr<ServerDb::Database> reader);
    // The size of the last large list of a kind ("vouchers", "items", "ledgers") of a workspace.
    std::atomic<std::size_t>& listHint(const char* kind, std::int64_t workspaceId);
    // The items list of a workspace, made from the current read.
    ApiReply makeItemsList(std::int64_t workspaceId, const ListProgress& progress);

    struct Tenant {
        std::int64_t id = 0;
        std::string dataid;
    };
    // The voucher list of a workspace, made from the current read.
    ApiReply makeVoucherList(const Tenant& tenant, const ListProgress& progress);

    void migrate();
    void seedTaxRates();
    // The inventory step of the schema, and classification records made from the items' names.
    void migrateInventory();
    void backfillClassifications(std::int64_t workspaceId);
    // The look-up table of item codes and barcodes and the triggers that keep it in step.
    void migrateItemKeys();
    // The workspace's currencies and branches as the shared rules of RequestChecks ask them, read
    // through this thread's connection.
    RequestChecks::Workspace workspaceRules(const Tenant& tenant);
    std::optional<Tenant> findTenant(std::string_view dataid);
    // The workspace named by the key, or the refusal to send.
    std::optional<ApiReply> resolveTenant(std::string_view dataid, Tenant& out);
    std::optional<ApiReply> resolveBodyTenant(const Json& body, const std::optional<std::string>& queryDataid,
                                              Tenant& out);
    // A sale (type 5) whose number is stored with this very body: the original success again.
    // Called with the lock held.
    std::optional<ApiReply> repeatedSale(const Tenant& tenant, const Json& body);

    // Marks the code used, inside the caller's transaction, when it is known, unused and
    // unexpired, and returns it; nullopt for any other code.
    struct EnrolmentCode {
        std::int64_t id = 0;
        std::optional<std::string> email;
    };
    std::optional<EnrolmentCode> consumeEnrolmentCode(const std::string& code, std::int64_t now);
    std::string codeHash(const std::string& code) const;
    void loadCodeKey(const std::string& dbPath);
    void recordFailedCode();

    Json userRecord(std::int64_t userId);
    void provisionWorkspace(std::int64_t workspaceId, const std::string& country, const std::string& address,
                            const std::string& vatNumber, const std::string& currency, bool demo);

    // Validates and writes one document inside the caller's transaction; nullopt on success with
    // the new id in `newId`.
    std::optional<ApiReply> postDocumentLocked(const Tenant& tenant, DocumentEndpoint endpoint, const Json& body,
                                               std::int64_t* newId);
    void renderRecord(std::int64_t voucherId);
    // Converts a voucher's journal lines to base cents anew after their amounts changed
    // (`totalCents`: what each side adds up to); a refusal when they grow too large.
    std::optional<ApiReply> reconvertJournal(std::int64_t voucherId, std::int64_t totalCents);
    // Counter shifts (store_shifts.cpp): the open shift a counter sale of this branch belongs to
    // (one opened for the branch, else one opened for "all"), and a shift's takings added up from
    // the debits of the sales tagged with it.
    std::optional<std::int64_t> openShiftFor(const Tenant& tenant, const std::string& counterName,
                                             const std::string& branchId);
    struct ShiftFigures {
        std::int64_t cashCents = 0;
        std::int64_t cardCents = 0;
        std::int64_t creditCents = 0;
        std::int64_t salesCount = 0;
    };
    ShiftFigures shiftFigures(std::int64_t shiftId);
    std::string workspaceCurrency(const Tenant& tenant);
    std::optional<ApiReply> replaceStockLines(const Tenant& tenant, std::int64_t voucherId, int voucherTypeId,
                                              const Json& lines);

    Json classificationRecords(std::int64_t workspaceId, ClassLevel level);
    std::optional<ApiReply> saveClassificationLocked(const Tenant& tenant, ClassLevel level,
                                                     std::optional<std::int64_t> id, const Json& body, Json& saved);

    void notice(const std::string& text) const
    {
        if (notice_) notice_(text);
    }

    // The writers' lock: every write, and a sale's repeat check with its post, under one hold.
    std::mutex mutex_;
    // Drawn at random for each store, so a validator given before a restart never matches after.
    std::string validatorStem_;
    // Writes ended so far (see WriteLock).
    std::atomic<std::uint64_t> writes_{0};
    // The last items lists made, each with the count of writes before its read began: tills that
    // re-sync while nothing was written are sent the same bytes without the list being made again.
    struct ListReuse {
        std::int64_t workspaceId = 0;
        std::uint64_t writes = 0;
        std::shared_ptr<const std::string> raw;
        // While the server is idle a kept list is held deflated instead (`raw` empty), and
        // inflated again, to the same text, by its next pull.
        std::shared_ptr<const std::string> packed;
        std::size_t rawBytes = 0;
    };
    // Deflates the kept lists that no reply is sending (see releaseIdleMemory).
    void packKeptLists();
    // The text of a kept list that is held deflated, inflated and kept as it was made (streamed
    // through `progress` meanwhile); empty when the list is gone or cannot be read back.
    std::shared_ptr<const std::string> unpackKept(std::vector<ListReuse>& lists, const ListReuse& kept,
                                                  const ListProgress& progress);
    static constexpr std::size_t kReusedLists = 4;
    std::mutex reuseMutex_;
    std::vector<ListReuse> reusedItems_;
    // The same for the voucher lists, the largest replies: requests for one list that arrive
    // together wait for the one being made and share its text, so however many connections ask
    // for it (and however slowly they read), the server holds it once.
    static constexpr std::size_t kReusedVoucherLists = 2;
    std::vector<ListReuse> reusedVouchers_;
    std::vector<std::pair<std::int64_t, std::uint64_t>> vouchersBeingMade_; // under reuseMutex_
    std::condition_variable voucherListMade_;
    ServerDb::Database db_;
    std::string path_;
    // Read connections not in use (at most kIdleReaders are kept).
    static constexpr std::size_t kIdleReaders = 8;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<ServerDb::Database>> idleReaders_;
    inline static thread_local const ServerStore* readingStore_ = nullptr;
    inline static thread_local ServerDb::Database* readingDb_ = nullptr;
    std::function<void(const std::string&)> notice_;
    std::string codeKey_;
    SignInThrottle throttle_;
    // The file was found damaged (see noteFailure); one check runs at a time.
    std::atomic<bool> damaged_{false};
    std::mutex checkMutex_;
    std::atomic<std::uint64_t> passwordChecks_{0};
    // Bytes of the last large list of each kind ("vouchers", "items", "ledgers") and workspace,
    // the size of the next one's buffer.
    std::mutex listBytesMutex_;
    std::map<std::pair<std::string, std::int64_t>, std::atomic<std::size_t>> listBytes_;
};
