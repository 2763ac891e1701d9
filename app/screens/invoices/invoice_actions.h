#pragma once
// The texts and request bodies behind the registry's invoice actions: the status menu, the status
// change, the share summary and payment link, and the quick edit.
#include "records/voucher.h"
#include "json/json.h"

#include <QString>

class QDate;
class QWidget;
#include <optional>
#include <vector>

namespace InvoiceActions {

struct StatusMenuItem {
    QString label;
    QString value;
    QString icon;      // glyph for the three action items, empty for the statuses
    bool dividerAfter = false;
};
// The status menu, in order; the edit/share/print items only for the tiny header.
std::vector<StatusMenuItem> statusMenuItems(bool tiny);

// True once the due date ("YYYY-MM-DD") has passed: an invoice falls overdue the day after it
// is due, never on its due date. A missing or unreadable date is never past.
bool isPastDue(const QString& dueDate, const QDate& today);
// The warning over an invoice marked "Overdue", true to its due date on `today`: the credit
// warning once the date has passed, else what the date really is.
QString overdueWarning(const QString& dueDate, const QDate& today);

// Body of POST "/api/invoices/update_status": dataid, id (unconverted), status.
Json statusChangeBody(const Json& dataid, const Json& id, const QString& status);

// The summary, each line ended by "\n": eleven lines with the seller's VAT number, ten (no TRN line)
// when the seller has none.
QString invoiceSummary(const Voucher& invoice, const QString& baseCurrency, const QString& sellerVat);

// The payment link: the prefix followed by the voucher number as it is.
QString paymentLink(const QString& prefix, const Voucher& invoice);

// The six text fields of the quick edit.
struct QuickEditFields {
    QString customerName;
    QString voucherDate;
    QString dueDate;
    QString salesperson;
    QString shippingCharges;
    QString adjustment;
};
QuickEditFields prefill(const Voucher& invoice);

// A calendar date written exactly as YYYY-MM-DD.
bool isValidDate(const QString& text);
// Why an amount field of the dialog is refused: text that is not a plain number ("1,000", "AED 10")
// or a figure too large to hold in cents; an empty field is 0 and passes.
std::optional<QString> amountProblem(const QString& fieldName, const QString& text);
// The inline error of the dialog, or nullopt when the fields can be saved. The invoice date must be
// a valid date; the due date may be left empty; the amounts must be numbers.
std::optional<QString> validate(const QuickEditFields& fields);

// The total after the edit: the old total less the old shipping and adjustment plus the new ones.
Money editedTotal(const Voucher& invoice, Money shipping, Money adjustment);

// Body of the quick edit. `lines` is the invoice's loaded lines, or null when they did not load:
// `items` is then left out so the server keeps the lines it has.
Json quickEditBody(const Voucher& invoice, const QuickEditFields& fields, const QString& baseCurrency, const JsonList* lines);

// The invoice as a successful quick edit leaves it: the edited texts, and the amounts as `body`
// (quickEditBody's) sent them.
void applyQuickEdit(Voucher& invoice, const QuickEditFields& fields, const Json& body);
// The invoice with the status a successful status change gave it.
void applyStatus(Voucher& invoice, const QString& status);

// A file name for the invoice's PDF that is safe in any folder: "Invoice_<number>.pdf" with every
// character outside letters, digits, "-", "_" and "." replaced by "_".
QString pdfFileName(const QString& voucherNo);

// Gives the system print dialog the plain look of the style, so the application's style sheet
// (its padded fields, filled buttons and palette colours) does not carry into it.
void keepSystemLook(QWidget* dialog);

} // namespace InvoiceActions
