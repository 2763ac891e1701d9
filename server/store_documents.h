#pragma once
// Documents (see store_documents.cpp): posting, details, status changes, quick edits, the
// counter's repeat check and look-up, and the voucher list.
#include "kept_lists.h"
#include "store_part.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ShiftStore;

class DocumentStore : public StorePart {
public:
    DocumentStore(StoreDatabase& data, ShiftStore& shifts, KeptLists& kept) : StorePart(data), shifts_(shifts), kept_(kept) {}

    ApiReply listVouchers(std::string_view dataid, const ListProgress& progress = {});
    // `queryDataid` is the query's dataid when the request carried one (it must then agree with
    // the body's).
    ApiReply createDocument(DocumentEndpoint endpoint, const Json& body, const std::optional<std::string>& queryDataid);
    // Posts many documents of one workspace in one transaction (bulk loads); stops at the first
    // refusal, which it returns, and then keeps nothing.
    ApiReply postDocuments(std::string_view dataid, DocumentEndpoint endpoint, const std::vector<Json>& bodies);
    // The voucher stored under a number (of one type when `typeId` is given): {"success": true,
    // "data": null} when there is none, else data with id, voucher_no, voucher_type_id and the
    // posted body. A counter whose post went unanswered asks this before it posts again.
    ApiReply lookupVoucher(std::string_view dataid, const std::optional<std::string>& voucherNo,
                           const std::optional<std::string>& typeId);
    ApiReply voucherDetails(std::string_view dataid, std::string_view id);
    ApiReply updateInvoiceStatus(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveVoucher(const std::optional<std::string>& queryDataid, const Json& body);

    // Validates and writes one document inside the caller's transaction; nullopt on success with
    // the new id in `newId`.
    std::optional<ApiReply> postDocumentLocked(const Tenant& tenant, DocumentEndpoint endpoint, const Json& body,
                                               std::int64_t* newId);

private:
    using ListReuse = KeptLists::ListReuse;
    // The voucher list of a workspace, made from the current read.
    ApiReply makeVoucherList(const Tenant& tenant, const ListProgress& progress);
    // A sale (type 5) whose number is stored with this very body: the original success again.
    // Called with the lock held.
    std::optional<ApiReply> repeatedSale(const Tenant& tenant, const Json& body);
    void renderRecord(std::int64_t voucherId);
    // Converts a voucher's journal lines to base cents anew after their amounts changed
    // (`totalCents`: what each side adds up to); a refusal when they grow too large.
    std::optional<ApiReply> reconvertJournal(std::int64_t voucherId, std::int64_t totalCents);
    std::optional<ApiReply> replaceStockLines(const Tenant& tenant, std::int64_t voucherId, int voucherTypeId,
                                              const Json& lines);

    ShiftStore& shifts_;
    KeptLists& kept_;
};
