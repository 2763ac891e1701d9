#pragma once
// The rows of the receipts and payments registries: the workspace's posted receipt and payment
// vouchers, read from the voucher list the shell loads, newest first. The party is the ledger the
// server names in the voucher's listing record, shown by its name in the ledger list; a party the
// ledgers do not name is left blank rather than guessed.
#include "records/voucher.h"
#include "registries/registry_row.h"
#include "json/json.h"
#include "records/ledger.h"

#include <QString>

namespace PostedVouchers {

// The rows of every voucher of `voucherTypeId` (7 receipts, 8 payments) in `vouchers`, newest
// first: by voucher date (YYYY-MM-DD), then by id, the later first. Each row holds the registry's
// columns (receipt_no or payment_no, from or to, date, amount as the currency format, method) and,
// for the voucher dialog, id, voucher_no, total_amount (two decimals), ref_no, narration and
// party_ledger_id.
RegistryList rows(const RecordList<Voucher>& vouchers, int voucherTypeId, const RecordList<Ledger>& ledgers, const QString& baseCurrency);

} // namespace PostedVouchers
