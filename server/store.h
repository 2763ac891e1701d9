#pragma once
// The local server's data: workspaces, users, enrolment codes, the chart of accounts, items,
// currencies, branches, timesheets, tax rates and vouchers in one SQLite file (in WAL mode).
// ServerStore is the front the server holds: it owns the shared database handle
// (store_database.h) and one part per resource over it, and hands each request to its part.
// Every write runs under the writers' lock, in one transaction, and its reply is built only after
// the commit. Reads (lists, details, look-ups) run outside that lock, each on a read connection of
// its own in one read transaction, so they see one committed state and never wait for a write.
#include "api_reply.h"
#include "kept_lists.h"
#include "sign_in_guard.h"
#include "store_accounts.h"
#include "store_branches.h"
#include "store_contacts.h"
#include "store_database.h"
#include "store_documents.h"
#include "store_inventory.h"
#include "store_masters.h"
#include "store_schema.h"
#include "store_seed.h"
#include "store_shifts.h"
#include "store_transfers.h"
#include "store_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ServerStore {
public:
    using DocumentEndpoint = ::DocumentEndpoint;
    using ClassLevel = ::ClassLevel;
    using ListProgress = ::ListProgress;

    ServerStore() = default;
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (creating when needed) the database and brings its schema up to date. Throws
    // ServerDb::DbError.
    void open(const std::string& path);
    bool isOpen() const { return data_.isOpen(); }

    // See StoreDatabase::noteFailure.
    bool noteFailure(const ServerDb::DbError& error) { return data_.noteFailure(error); }
    bool refusesWrites() const { return data_.refusesWrites(); }

    // On an empty database: the demo workspace with a fresh password, returned once.
    std::optional<DemoAccount> seedDemoIfEmpty() { return seed_.seedDemoIfEmpty(); }

    // Accounts and sign-in (store_accounts.h).
    std::string issueEnrolmentCode(const std::optional<std::string>& email = std::nullopt)
    {
        return accounts_.issueEnrolmentCode(email);
    }
    std::optional<std::string> resetPassword(const std::string& email) { return accounts_.resetPassword(email); }
    // Where the server tells its operator things (password reset requests, withdrawn codes).
    void setOperatorNotice(std::function<void(const std::string&)> notice) { data_.setOperatorNotice(std::move(notice)); }
    ApiReply login(const Json& body, const std::string& clientAddress = "127.0.0.1")
    {
        return accounts_.login(body, clientAddress);
    }
    void setSignInPolicy(const SignInThrottle::Policy& policy) { accounts_.setSignInPolicy(policy); }
    void setSignInClock(SignInThrottle::ClockSource clock) { accounts_.setSignInClock(std::move(clock)); }
    std::uint64_t passwordChecks() const { return accounts_.passwordChecks(); }
    ApiReply registerFirm(const Json& body) { return accounts_.registerFirm(body); }
    ApiReply forgotPassword(const Json& body) { return accounts_.forgotPassword(body); }
    ApiReply companySetup(const Json& body) { return accounts_.companySetup(body); }

    // The lists.
    ApiReply listVouchers(std::string_view dataid, const ListProgress& progress = {})
    {
        return documents_.listVouchers(dataid, progress);
    }
    ApiReply listLedgers(std::string_view dataid) { return contacts_.listLedgers(dataid); }
    ApiReply listItems(std::string_view dataid, const ListProgress& progress = {})
    {
        return inventory_.listItems(dataid, progress);
    }
    ApiReply listCurrencies(std::string_view dataid) { return masters_.listCurrencies(dataid); }
    ApiReply listTimesheets(std::string_view dataid) { return masters_.listTimesheets(dataid); }
    ApiReply listBranches(std::string_view dataid, bool includeInactive = false)
    {
        return branches_.listBranches(dataid, includeInactive);
    }
    ApiReply taxRates() { return masters_.taxRates(); }
    // Gives back the memory that connections not in use hold (their page caches) and holds the
    // kept items and voucher lists deflated. For a server that has been idle a while; the next
    // reads fill the caches again from the file, and the next pull of a kept list inflates it.
    void releaseIdleMemory();
    // The bytes the kept lists hold now, deflated or not (for tests and probes).
    std::size_t keptListBytes() { return kept_.bytes(); }
    // See StoreDatabase::listValidator.
    std::string listValidator(std::string_view dataid, std::string_view kind)
    {
        return data_.listValidator(dataid, kind);
    }

    // Documents (store_documents.h).
    ApiReply createDocument(DocumentEndpoint endpoint, const Json& body, const std::optional<std::string>& queryDataid)
    {
        return documents_.createDocument(endpoint, body, queryDataid);
    }
    ApiReply lookupVoucher(std::string_view dataid, const std::optional<std::string>& voucherNo,
                           const std::optional<std::string>& typeId)
    {
        return documents_.lookupVoucher(dataid, voucherNo, typeId);
    }
    ApiReply voucherDetails(std::string_view dataid, std::string_view id) { return documents_.voucherDetails(dataid, id); }
    ApiReply updateInvoiceStatus(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return documents_.updateInvoiceStatus(body, queryDataid);
    }
    ApiReply saveVoucher(const std::optional<std::string>& queryDataid, const Json& body)
    {
        return documents_.saveVoucher(queryDataid, body);
    }
    ApiReply postDocuments(std::string_view dataid, DocumentEndpoint endpoint, const std::vector<Json>& bodies)
    {
        return documents_.postDocuments(dataid, endpoint, bodies);
    }

    // Currencies and timesheets (store_masters.h).
    ApiReply saveCurrency(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return masters_.saveCurrency(body, queryDataid);
    }
    ApiReply createTimesheet(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return masters_.createTimesheet(body, queryDataid);
    }

    // Counter shifts (store_shifts.h).
    ApiReply latestShiftOpening(std::string_view dataid, const std::optional<std::string>& branchId = std::nullopt,
                                const std::optional<std::string>& counterName = std::nullopt)
    {
        return shifts_.latestShiftOpening(dataid, branchId, counterName);
    }
    ApiReply saveShiftOpening(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return shifts_.saveShiftOpening(body, queryDataid);
    }
    ApiReply saveCounterClosing(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return shifts_.saveCounterClosing(body, queryDataid);
    }
    ApiReply listCounterClosings(std::string_view dataid) { return shifts_.listCounterClosings(dataid); }

    // The item master (store_inventory.h).
    ApiReply listClassifications(std::string_view dataid) { return inventory_.listClassifications(dataid); }
    ApiReply addClassification(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return inventory_.addClassification(body, queryDataid);
    }
    ApiReply listClassificationLevel(ClassLevel level, std::string_view dataid)
    {
        return inventory_.listClassificationLevel(level, dataid);
    }
    ApiReply saveClassificationLevel(ClassLevel level, const Json& body, const std::optional<std::string>& queryDataid)
    {
        return inventory_.saveClassificationLevel(level, body, queryDataid);
    }
    ApiReply saveItem(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return inventory_.saveItem(body, queryDataid);
    }
    ApiReply itemTransactions(std::string_view dataid, std::string_view itemId)
    {
        return inventory_.itemTransactions(dataid, itemId);
    }

    // Contacts, branches and stock transfers.
    ApiReply listContacts(std::string_view dataid, std::string_view type) { return contacts_.listContacts(dataid, type); }
    ApiReply saveContact(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return contacts_.saveContact(body, queryDataid);
    }
    ApiReply saveBranch(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return branches_.saveBranch(body, queryDataid);
    }
    ApiReply deactivateBranch(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return branches_.deactivateBranch(body, queryDataid);
    }
    ApiReply listTransfers(std::string_view dataid) { return transfers_.listTransfers(dataid); }
    ApiReply createTransfer(const Json& body, const std::optional<std::string>& queryDataid)
    {
        return transfers_.createTransfer(body, queryDataid);
    }

private:
    StoreDatabase data_;
    KeptLists kept_;
    SchemaStore schema_{data_};
    ShiftStore shifts_{data_};
    DocumentStore documents_{data_, shifts_, kept_};
    WorkspaceSeed seed_{data_, schema_, documents_};
    AccountStore accounts_{data_, seed_};
    InventoryStore inventory_{data_, kept_};
    ContactStore contacts_{data_};
    BranchStore branches_{data_};
    TransferStore transfers_{data_};
    MasterStore masters_{data_};
};
