/*
 * Turns a purchase bill into JSON, picks the bill repository from a stored preference, and appends
 * bills to a list of JSON texts in the preferences store. appendToList checks the stored list,
 * adds the bill's compact text and starts the store's write. It returns a future of its own, which
 * finishes only after a failed write has had its text taken back out. Both repository variants
 * share these static helpers.
 */
#include "services/database/abstraction.h"

#include "services/database/mysql_repository.h"
#include "services/database/sqlite_repository.h"
#include "utils/async.h"
#include "prefs/preferences_store.h"
#include "utils/shared_prefs_helper.h"

#include <QFutureInterface>

namespace {
// Texts are written as UTF-8 strings.
Json textJson(const QString& s) { return Json(s.toStdString()); }
} // namespace

Json BillRecord::toJson() const
{
    Json j = Json::object();
    j["dataid"] = dataid;
    j["voucher_no"] = textJson(voucherNo);
    j["voucher_date"] = textJson(voucherDate);
    j["voucher_type_id"] = voucherTypeId;
    j["narration"] = textJson(narration);
    j["total_amount"] = totalAmount.amount();
    j["currency_code"] = textJson(currencyCode);
    j["exchange_rate"] = exchangeRate;
    j["branch_id"] = textJson(branchId);
    j["status"] = textJson(status);
    j["customer_name"] = textJson(customerName);
    j["due_date"] = textJson(dueDate);
    j["salesperson"] = textJson(salesperson);
    j["shipping_charges"] = shippingCharges.amount();
    // The discount goes out negated: a 5.00 discount becomes an adjustment of -5.0.
    j["adjustment"] = -discount.amount();
    j["customer_notes"] = textJson(customerNotes);
    Json lines = Json::array();
    for (const JournalLine& line : details)
        lines.push_back(line.toJson());
    j["details"] = std::move(lines);
    Json stock = Json::array();
    for (const StockLine& line : items)
        stock.push_back(line.toJson());
    j["items"] = std::move(stock);
    Json breakdown = Json::array();
    for (const auto& row : taxBreakdown) {
        if (!row) {
            // A row without computed tax keeps its place as null, so entries stay aligned with the
            // bill rows.
            breakdown.push_back(nullptr);
            continue;
        }
        Json components = Json::array();
        for (const TaxComponent& c : *row)
            components.push_back(c.toJson());
        breakdown.push_back(std::move(components));
    }
    j["tax_breakdown"] = std::move(breakdown);
    // Without a gift voucher the key is still written, as null.
    j["gift_voucher_code"] = giftVoucherCode ? textJson(*giftVoucherCode) : Json(nullptr);
    return j;
}

std::unique_ptr<BillRepository> BillRepository::forConfiguredBackend()
{
    const QString backend =
        SharedPrefsHelper::instance().getString(QString::fromLatin1(kBackendKey)).value_or(QStringLiteral("sqlite"));
    // The match is exact, so "MySQL" gives the SQLite variant.
    if (backend == QLatin1String("mysql"))
        return std::make_unique<MySQLBillRepository>();
    return std::make_unique<SQLiteBillRepository>();
}

QFuture<bool> BillRepository::appendToList(const QString& key, const Json& bill)
{
    // A bill that is not an object is refused before the store is touched.
    if (!bill.is_object())
        return QtFuture::makeReadyFuture(false);
    PreferencesStore& store = PreferencesStore::instance();
    // Loaded first so the list extended is the one currently stored.
    store.load();
    Json list = Json::array();
    if (auto stored = store.sharedValue(key)) {
        // Someone else's value under the key is left alone rather than overwritten.
        if (!stored->is_array())
            return QtFuture::makeReadyFuture(false);
        // A single element that is not a text, such as a number, refuses the whole append.
        for (const Json& element : *stored) {
            if (!element.is_string())
                return QtFuture::makeReadyFuture(false);
        }
        list = *stored;
    }
    // The exact text is kept so a failed write can find this same entry again.
    std::string text = JsonUtil::dump(bill).toStdString();
    list.push_back(text);
    QFuture<bool> written = store.setValue(key, std::move(list));

    // The returned future finishes only after takeBack has run, so a caller retrying on false
    // never finds the failed copy still listed.
    auto outcome = std::make_shared<QFutureInterface<bool>>();
    outcome->reportStarted();
    afterAll(written, [key, text = std::move(text), outcome](bool ok) {
        if (!ok)
            takeBack(key, text);
        outcome->reportResult(ok);
        outcome->reportFinished();
    });
    return outcome->future();
}

void BillRepository::takeBack(const QString& key, const std::string& text)
{
    // The write failed: the bill is taken back out of memory too (and the file follows), so a retry
    // stores it once. Bills saved meanwhile stay; the last copy of this text is the one just added.
    PreferencesStore& store = PreferencesStore::instance();
    const auto stored = store.sharedValue(key);
    if (!stored || !stored->is_array())
        return;
    Json list = *stored;
    // Searches from the end, so when the same text is stored twice, the later copy, the one just
    // appended, is removed.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].is_string() && list[i].get_ref<const std::string&>() == text) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            // A list left empty removes the key instead of storing an empty array.
            if (list.empty())
                store.remove(key);
            else
                store.setValue(key, std::move(list));
            return;
        }
    }
}
