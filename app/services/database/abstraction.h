#pragma once
// Purchase bills are kept locally: a bill repository appends each saved bill, as one compact JSON
// text, to a list of texts in the preferences store. Nothing reads these lists back.
#include "tax/tax_rate.h"
#include "vouchers/voucher_records.h"
#include "json/json.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A purchase bill as the bill form hands it over; toJson() writes the members in this order, with
// voucher_type_id an integer and every amount a floating number (105.0, 0.0), Money from its cents.
struct BillRecord {
    Json dataid;                 // the workspace's tenant key, as in the user record
    QString voucherNo;           // trimmed bill number
    QString voucherDate;         // "YYYY-MM-DD"
    int voucherTypeId = VoucherType::PurchaseBill;
    QString narration = QStringLiteral("Purchase bill");
    Money totalAmount;           // the bill total payable
    QString currencyCode;
    double exchangeRate = 1.0;
    QString branchId;
    QString status;              // "Final" or "Draft"
    QString customerName;        // the supplier, trimmed
    QString dueDate;             // "YYYY-MM-DD"
    QString salesperson;         // the "Permit #" text, trimmed
    Money shippingCharges;
    Money discount;              // written as the adjustment: its amount with the sign reversed (-0.0 for none)
    QString customerNotes = QStringLiteral("Bill adjustments posted.");
    std::vector<JournalLine> details;
    std::vector<StockLine> items;
    // One entry per bill row: its tax components, or nullopt for a row whose tax was never computed.
    QList<std::optional<QList<TaxComponent>>> taxBreakdown;
    std::optional<QString> giftVoucherCode;

    Json toJson() const;
};

class BillRepository {
public:
    virtual ~BillRepository() = default;

    // Appends the bill (a JSON object) to the variant's list; yields the outcome of the store's
    // write (made off the UI thread): false when the file could not be written (the bill is then
    // taken out again, so nothing is left behind), or when the bill is no object or the stored
    // list is not a list of texts (then nothing is written).
    virtual QFuture<bool> saveBill(const Json& bill) = 0;
    QFuture<bool> saveBill(const BillRecord& bill) { return saveBill(bill.toJson()); }

    // The preference key the variant writes.
    virtual QString storageKey() const = 0;

    // The variant the preference "databaseBackend" names (read through SharedPrefsHelper, "sqlite"
    // when absent): exactly "mysql" gives the MySQL variant, anything else the SQLite one.
    static std::unique_ptr<BillRepository> forConfiguredBackend();

    static constexpr const char* kBackendKey = "databaseBackend";

protected:
    // The shared work of both variants. A bill whose write failed is taken back out of the list.
    static QFuture<bool> appendToList(const QString& key, const Json& bill);

private:
    static void takeBack(const QString& key, const std::string& text);
};
