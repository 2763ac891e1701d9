#include "services/database/abstraction.h"

#include "services/database/mysql_repository.h"
#include "services/database/sqlite_repository.h"
#include "utils/preferences_store.h"
#include "utils/shared_prefs_helper.h"

namespace {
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
    j["total_amount"] = totalAmount;
    j["currency_code"] = textJson(currencyCode);
    j["exchange_rate"] = exchangeRate;
    j["branch_id"] = textJson(branchId);
    j["status"] = textJson(status);
    j["customer_name"] = textJson(customerName);
    j["due_date"] = textJson(dueDate);
    j["salesperson"] = textJson(salesperson);
    j["shipping_charges"] = shippingCharges;
    j["adjustment"] = adjustment;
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
            breakdown.push_back(nullptr);
            continue;
        }
        Json components = Json::array();
        for (const TaxComponent& c : *row)
            components.push_back(c.toJson());
        breakdown.push_back(std::move(components));
    }
    j["tax_breakdown"] = std::move(breakdown);
    j["gift_voucher_code"] = giftVoucherCode ? textJson(*giftVoucherCode) : Json(nullptr);
    return j;
}

std::unique_ptr<BillRepository> BillRepository::forConfiguredBackend()
{
    const QString backend =
        SharedPrefsHelper::instance().getString(QString::fromLatin1(kBackendKey)).value_or(QStringLiteral("sqlite"));
    if (backend == QLatin1String("mysql"))
        return std::make_unique<MySQLBillRepository>();
    return std::make_unique<SQLiteBillRepository>();
}

bool BillRepository::appendToList(const QString& key, const Json& bill)
{
    if (!bill.is_object())
        return false;
    PreferencesStore& store = PreferencesStore::instance();
    store.load();
    Json list = Json::array();
    if (auto stored = store.value(key)) {
        // Someone else's value under the key is left alone rather than overwritten.
        if (!stored->is_array())
            return false;
        for (const Json& element : *stored) {
            if (!element.is_string())
                return false;
        }
        list = *stored;
    }
    const std::optional<Json> before = store.value(key);
    list.push_back(JsonUtil::dump(bill).toStdString());
    if (store.setValue(key, list))
        return true;
    // The write failed: the bill is taken back out of memory too, so a retry stores it once.
    if (before)
        store.setValue(key, *before);
    else
        store.remove(key);
    return false;
}
