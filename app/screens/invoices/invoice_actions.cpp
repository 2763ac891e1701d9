// The rules of the registry's actions on an invoice: statuses, the quick edit's figures, the share
// text and payment link, the print and PDF output (the screen's members that run them are in
// invoice_details_actions.cpp).
#include "utils/async.h"
#include "screens/invoices/invoice_actions.h"

#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_templates.h"
#include "services/api_client.h"
#include "services/invoices_service.h"
#include "services/vouchers_service.h"
#include "vouchers/voucher_amounts.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "prefs/preferences_store.h"
#include "widgets/style_kit.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/job_progress.h"
#include "widgets/paged_output.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef KESTROVA_CLOUD_HOST
// Used only when the build does not define the cloud host itself; a build-time definition takes
// precedence.
#define KESTROVA_CLOUD_HOST "cloud.kestrova.example"
#endif

namespace InvoiceActions {

// The action items carry lower-case values ("edit", "share", "print"), which _onStatusMenuChoice
// sends to their handlers; every other value is a status name sent to the server as is. The fourth
// field, true on "Print PDF", sets dividerAfter, which separates the three actions from the
// statuses. With tiny set there are seven items, otherwise four. "Partially Paid" and "Sent" are
// never offered here.
std::vector<StatusMenuItem> statusMenuItems(bool tiny)
{
    std::vector<StatusMenuItem> items;
    if (tiny) {
        items.push_back({QCoreApplication::translate("InvoiceActions", "Edit Invoice"), QStringLiteral("edit"), QStringLiteral("\u270E")});
        items.push_back({QCoreApplication::translate("InvoiceActions", "Share"), QStringLiteral("share"), QStringLiteral("\u21AA")});
        items.push_back({QCoreApplication::translate("InvoiceActions", "Print PDF"), QStringLiteral("print"), QStringLiteral("\u25A4"), true});
    }
    items.push_back({QCoreApplication::translate("InvoiceActions", "Mark as Draft"), QStringLiteral("Draft")});
    items.push_back({QCoreApplication::translate("InvoiceActions", "Mark as Sent/Open"), QStringLiteral("Open")});
    items.push_back({QCoreApplication::translate("InvoiceActions", "Record Settlement (Paid)"), QStringLiteral("Paid")});
    items.push_back({QCoreApplication::translate("InvoiceActions", "Mark as Overdue"), QStringLiteral("Overdue")});
    return items;
}

// QDate::fromString with the fixed format gives an invalid date for any other shape, and
// surrounding spaces are trimmed first. The comparison is strict: on the due date itself the
// result is false, and from the following day it is true. An invalid `today` also gives false.
bool isPastDue(const QString& dueDate, const QDate& today)
{
    const QDate due = QDate::fromString(dueDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return due.isValid() && today.isValid() && today > due;
}

// The cases are checked in order: no readable date, then past due, then due today, then a date
// still to come. isPastDue parses the same trimmed text again, so the date compared there is the
// date parsed here.
QString overdueWarning(const QString& dueDate, const QDate& today)
{
    const QString shown = dueDate.trimmed();
    const QDate due = QDate::fromString(shown, QStringLiteral("yyyy-MM-dd"));
    if (!due.isValid())
        return QCoreApplication::translate("InvoiceActions", "This invoice is marked Overdue, but it has no due date.");
    if (isPastDue(shown, today))
        return QCoreApplication::translate("InvoiceActions", "Credit Warning: This customer invoice is past its due date (%1). Action required.").arg(AppLocale::leftToRight(shown));
    if (due == today)
        return QCoreApplication::translate("InvoiceActions", "This invoice is marked Overdue, but it is due today (%1).").arg(AppLocale::leftToRight(shown));
    return QCoreApplication::translate("InvoiceActions", "This invoice is marked Overdue, but it is not due until %1.").arg(AppLocale::leftToRight(shown));
}

// `dataid` goes in as passed, so it is a null Json when the caller found no dataid on the user.
// The status string is wrapped by JsonUtil::str.
Json statusChangeBody(const Json& dataid, const Json& id, const QString& status)
{
    Json j = Json::object();
    j["dataid"] = dataid;
    j["id"] = id;
    j["status"] = JsonUtil::str(status);
    return j;
}

QString invoiceSummary(const Voucher& invoice, const QString& baseCurrency, const QString& sellerVat)
{
    // The statuses the server stores, as the summary and the messages name them.
    static const char* const statuses[] = {
        QT_TRANSLATE_NOOP("InvoiceActions", "Draft"),   QT_TRANSLATE_NOOP("InvoiceActions", "Open"),
        QT_TRANSLATE_NOOP("InvoiceActions", "Paid"),    QT_TRANSLATE_NOOP("InvoiceActions", "Partially Paid"),
        QT_TRANSLATE_NOOP("InvoiceActions", "Overdue"), QT_TRANSLATE_NOOP("InvoiceActions", "Sent"),
    };
    // The array exists only so that Qt's translation tools collect the status names in this
    // context. The "Status:" line below looks the stored status up at run time in the same
    // context, and an unlisted status comes back untranslated, as Qt returns the source text.
    Q_UNUSED(statuses);
    // A rule of 40 '=' characters opens the summary, closes its heading and closes the summary.
    const QString rule(40, QLatin1Char('='));
    // The invoice's own currency code when it has one, otherwise the base currency; it is used
    // only to format the total.
    const QString& currency = Voucher::orElse(invoice.has(Voucher::HasCurrencyCode), invoice.currencyCode, baseCurrency);
    // Empty fields fall back to fixed texts: no due date reads "On Receipt", no customer reads
    // "Walk-In Customer", and no status reads "Draft".
    QStringList lines{
        rule,
        QCoreApplication::translate("InvoiceActions", "KESTROVA - INVOICE SUMMARY"),
        rule,
        QCoreApplication::translate("InvoiceActions", "Invoice #: %1").arg(AppLocale::leftToRight(invoice.voucherNo)),
        QCoreApplication::translate("InvoiceActions", "Date: %1").arg(AppLocale::leftToRight(invoice.voucherDate)),
        QCoreApplication::translate("InvoiceActions", "Due Date: %1")
            .arg(invoice.has(Voucher::HasDueDate) ? AppLocale::leftToRight(invoice.dueDate)
                                                    : QCoreApplication::translate("InvoiceActions", "On Receipt")),
        QCoreApplication::translate("InvoiceActions", "Customer: %1")
            .arg(invoice.has(Voucher::HasCustomerName) ? AppLocale::isolated(invoice.customerName)
                                                         : QCoreApplication::translate("InvoiceActions", "Walk-In Customer")),
        QCoreApplication::translate("InvoiceActions", "Status: %1")
            .arg(QCoreApplication::translate("InvoiceActions", Voucher::orElse(invoice.has(Voucher::HasStatus), invoice.status, QStringLiteral("Draft")).toUtf8().constData())),
        QCoreApplication::translate("InvoiceActions", "Total Amount: %1")
            .arg(AppLocale::leftToRight(invoice.total.text(currency, Money::Format::Grouped))),
    };
    // The seller's own VAT number, or no TRN line at all.
    if (!sellerVat.trimmed().isEmpty())
        lines << QCoreApplication::translate("InvoiceActions", "TRN: %1").arg(AppLocale::leftToRight(sellerVat.trimmed()));
    lines << rule;
    // Every line gets its own '\n', the last one included. The share dialog trims the summary for
    // display but copies this text as it is.
    QString out;
    for (const QString& l : lines)
        out += l + QLatin1Char('\n');
    return out;
}

QString paymentLink(const QString& prefix, const Voucher& invoice) { return prefix + invoice.voucherNo; }

// Shipping and adjustment show their stored text when their flags are set, otherwise "0". The
// other four fields are copied whatever their flags are.
QuickEditFields prefill(const Voucher& invoice)
{
    const QString zero = QStringLiteral("0");
    return {invoice.customerName,
            invoice.voucherDate,
            invoice.dueDate,
            invoice.salesperson,
            Voucher::orElse(invoice.has(Voucher::HasShipping), invoice.shippingText, zero),
            Voucher::orElse(invoice.has(Voucher::HasAdjustment), invoice.adjustmentText, zero)};
}

// The pattern demands exactly four, two and two digits with nothing around them, and no trimming
// is done. QDate then refuses impossible days, such as month 13 or a 31st in a 30-day month.
bool isValidDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return shape.match(text).hasMatch() && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Text made only of spaces counts as empty and passes. Callers that need only a yes or no pass an
// empty name, since the name appears only inside the message.
std::optional<QString> amountProblem(const QString& name, const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt; // an empty amount is 0
    const auto value = NumberUtil::parse(text);
    if (!value)
        return QCoreApplication::translate("InvoiceActions", "%1 must be a plain number, such as 1000.50.").arg(name);
    if (!VoucherAmounts::fitsInCents(*value))
        return QCoreApplication::translate("InvoiceActions", "%1 is too large.").arg(name);
    return std::nullopt;
}

// The first failing check wins, in the order invoice date, due date, shipping, adjustment, so only
// one message is returned. The customer name and salesperson are never checked and may be empty.
std::optional<QString> validate(const QuickEditFields& f)
{
    if (!isValidDate(f.voucherDate))
        return QCoreApplication::translate("InvoiceActions", "Invoice Date must be a valid date in the form YYYY-MM-DD.");
    if (!f.dueDate.isEmpty() && !isValidDate(f.dueDate))
        return QCoreApplication::translate("InvoiceActions", "Due Date must be a valid date in the form YYYY-MM-DD.");
    if (auto p = amountProblem(QCoreApplication::translate("InvoiceActions", "Shipping Charges"), f.shippingCharges))
        return p;
    if (auto p = amountProblem(QCoreApplication::translate("InvoiceActions", "Adjustment"), f.adjustment))
        return p;
    return std::nullopt;
}

// Money arithmetic. For a total of 1000 with shipping 50 and adjustment -20, a new shipping of 80
// and an adjustment of 0 give 1000 - 50 + 20 + 80 + 0 = 1050.
Money editedTotal(const Voucher& invoice, Money shipping, Money adjustment)
{
    return invoice.total - invoice.shipping - invoice.adjustment + shipping + adjustment;
}

Json quickEditBody(const Voucher& invoice, const QuickEditFields& f, const QString& baseCurrency, const JsonList* lines)
{
    // Shipping and adjustment are sent as typed; the total takes their cents.
    const double shipping = NumberUtil::parseOr(f.shippingCharges, 0.0);
    // parseOr gives 0.0 for an empty field. validate is expected to have refused unreadable text
    // before this body is built.
    const double adjustment = NumberUtil::parseOr(f.adjustment, 0.0);
    Json j = Json::object();
    j["id"] = invoice.id;
    // The number keeps the JSON form the record holds.
    j["voucher_no"] = invoice.voucherNoJson();
    j["voucher_type"] = "Sales Invoice";
    j["customer_name"] = JsonUtil::str(f.customerName);
    j["voucher_date"] = JsonUtil::str(f.voucherDate);
    // A cleared due date goes out as an empty string.
    j["due_date"] = JsonUtil::str(f.dueDate);
    j["salesperson"] = JsonUtil::str(f.salesperson);
    j["shipping_charges"] = double(shipping);
    j["adjustment"] = double(adjustment);
    // Money::fromAmount turns both doubles into Money before the total is computed.
    j["total_amount"] = editedTotal(invoice, Money::fromAmount(shipping), Money::fromAmount(adjustment)).amount();
    j["currency_code"] = JsonUtil::str(Voucher::orElse(invoice.has(Voucher::HasCurrencyCode), invoice.currencyCode, baseCurrency));
    // Copied element by element into a JSON array. With lines null the key is absent, not an empty
    // array.
    if (lines) {
        Json items = Json::array();
        for (const Json& l : *lines)
            items.push_back(l);
        j["items"] = items;
    }
    return j;
}

// The amounts are read back from the body rather than reparsed from the fields, so the record
// holds exactly the figures the server was sent. The body must be the one quickEditBody built,
// with numeric "shipping_charges", "adjustment" and "total_amount".
void applyQuickEdit(Voucher& invoice, const QuickEditFields& f, const Json& body)
{
    invoice.customerName = f.customerName;
    invoice.voucherDate = f.voucherDate;
    invoice.dueDate = f.dueDate;
    invoice.salesperson = f.salesperson;
    // All six flags are set even when a field was left empty, so an emptied due date now reads as
    // a present, empty value.
    invoice.flags |= Voucher::HasCustomerName | Voucher::HasVoucherDate | Voucher::HasDueDate | Voucher::HasSalesperson
                     | Voucher::HasShipping | Voucher::HasAdjustment;
    const Json& shipping = body["shipping_charges"];
    const Json& adjustment = body["adjustment"];
    invoice.shippingText = JsonUtil::textForm(shipping);
    invoice.shipping = Money::fromAmount(shipping.get<double>());
    invoice.adjustmentText = JsonUtil::textForm(adjustment);
    invoice.adjustment = Money::fromAmount(adjustment.get<double>());
    invoice.total = Money::fromAmount(body["total_amount"].get<double>());
}

// The StatusPaid flag follows the status text. The case-sensitive "Paid" sets it, and any other
// status clears it, "Partially Paid" included.
void applyStatus(Voucher& invoice, const QString& status)
{
    invoice.status = status;
    invoice.flags |= Voucher::HasStatus;
    if (status == QLatin1String("Paid"))
        invoice.flags |= Voucher::StatusPaid;
    else
        invoice.flags &= ~quint32(Voucher::StatusPaid);
}

// For example, "INV/7 A" becomes "Invoice_INV_7_A.pdf". Each QChar outside ASCII, Arabic letters
// included, becomes one '_', so a character outside the basic plane gives two. The "Invoice_"
// prefix keeps a number such as ".." from standing alone as a path part.
QString pdfFileName(const QString& voucherNo)
{
    QString safe;
    for (QChar c : voucherNo) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
                        || c == QLatin1Char('.');
        safe += ok ? c : QLatin1Char('_');
    }
    return safe.isEmpty() ? QStringLiteral("Invoice.pdf") : QStringLiteral("Invoice_") + safe + QStringLiteral(".pdf");
}

void keepSystemLook(QWidget* dialog)
{
    // The application's style sheet reaches every widget; this one restates, for the dialog and its
    // children, the plain look of the style with its own palette, so the system dialog keeps
    // compact fields and ordinary buttons in every palette.
    const QPalette plain = QApplication::style()->standardPalette();
    dialog->setPalette(plain);
    // The colour's "#rrggbb" name in the palette's current colour group.
    const auto c = [&](QPalette::ColorRole role) { return plain.color(role).name(); };
    // The first arg call fills %1 to %9 and the second fills %10 and %11. Highlight (%6) serves
    // both as the selection colour and as the focused border, and Mid (%5) both as the border and
    // as the pressed-button fill.
    dialog->setStyleSheet(
        QStringLiteral("QDialog { background-color: %1; color: %2; }\n"
                       "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox { background-color: %3; color: %4; "
                       "border: 1px solid %5; border-radius: 2px; padding: 2px 4px; font-size: 12px; "
                       "selection-background-color: %6; selection-color: %7; }\n"
                       "QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus { border: 1px solid %6; padding: 2px 4px; }\n"
                       "QComboBox QAbstractItemView { background-color: %3; color: %4; selection-background-color: %6; }\n"
                       "QPushButton { background-color: %8; color: %9; border: 1px solid %5; border-radius: 3px; "
                       "padding: 4px 12px; font-size: 12px; font-weight: 400; }\n"
                       "QPushButton:hover { background-color: %10; }\n"
                       "QPushButton:pressed { background-color: %5; }\n"
                       "QPushButton:disabled { color: %11; }\n"
                       "QLabel, QCheckBox, QRadioButton, QGroupBox { color: %2; background: transparent; }\n")
            .arg(c(QPalette::Window), c(QPalette::WindowText), c(QPalette::Base), c(QPalette::Text), c(QPalette::Mid),
                 c(QPalette::Highlight), c(QPalette::HighlightedText), c(QPalette::Button), c(QPalette::ButtonText))
            .arg(c(QPalette::Light), plain.color(QPalette::Disabled, QPalette::ButtonText).name()));
}

} // namespace InvoiceActions
