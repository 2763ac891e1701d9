#include "screens/pos/pos_customers.h"

#include "contacts/contacts_model.h"
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "pos/pos_lookup.h"
#include "services/api_client.h"
#include "locale/app_locale.h"

#include <QCoreApplication>

namespace PosCustomers {

RecordList<Ledger> customerLedgers(const RecordList<Ledger>& ledgers)
{
    RecordList<Ledger> out;
    const PosLookup::CustomerRule rule = PosLookup::customerRuleFor(ledgers);
    for (const Ledger& ledger : ledgers) {
        if (PosLookup::isCustomerLedger(ledger, rule))
            out.push_back(ledger);
    }
    return out;
}

std::optional<qint64> ledgerIdFor(const RecordList<Ledger>& ledgers, const QString& customerName)
{
    if (customerName.isEmpty() || customerName == QLatin1String(PosCart::kWalkIn))
        return std::nullopt;
    // Only a list that files its customers under a group says which ledgers are contacts; a
    // ledger that is a customer by its name alone may be any account, and the sale is then owed
    // on the receivables control account.
    if (PosLookup::customerRuleFor(ledgers) != PosLookup::CustomerRule::ByGroup)
        return std::nullopt;
    for (const Ledger& ledger : ledgers) {
        if (!PosLookup::isCustomerLedger(ledger, PosLookup::CustomerRule::ByGroup) || ledger.name != customerName)
            continue;
        if (ledger.local)
            return std::nullopt;
        return ledger.integerId();
    }
    return std::nullopt;
}

RecordList<Ledger> search(const RecordList<Ledger>& customers, const QString& text)
{
    const QString q = text.trimmed().toLower();
    if (q.isEmpty())
        return customers;
    RecordList<Ledger> out;
    for (const Ledger& c : customers) {
        if (c.name.toLower().contains(q) || c.customerCode().toLower().contains(q) || c.customerPhone().toLower().contains(q))
            out.push_back(c);
    }
    return out;
}

QString resultTitle(const Ledger& ledger)
{
    return ledger.has(Ledger::Name) ? ledger.name : QStringLiteral("Unknown Customer");
}

QString resultSubtitle(const Ledger& ledger, int position)
{
    QString code = ledger.customerCode();
    if (!ledger.has(Ledger::Code) && !ledger.has(Ledger::CustCode))
        code = QStringLiteral("CUST-") + QString::number(position);
    QString text = QCoreApplication::translate("PosCustomers", "Code: %1").arg(AppLocale::leftToRight(code)) + QLatin1Char(' ');
    const QString& phone = ledger.customerPhone();
    if (!phone.isEmpty())
        text += QStringLiteral("\u2022 ") + AppLocale::leftToRight(phone);
    return text;
}

QString avatarLetter(const Ledger& ledger)
{
    const QString name = resultTitle(ledger);
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

std::optional<Json> saveRequest(const QString& dataid, const QuickCustomerForm& form)
{
    ContactsModel::ContactForm contact;
    contact.name = form.name;
    contact.email = form.email;
    contact.phone = form.phone;
    contact.vat = form.vat;
    return ContactsModel::saveRequest(dataid, QStringLiteral("Customer"), contact);
}

std::optional<Json> savedRecord(const QuickCustomerForm& form, const Json& reply, qint64 nowMs,
                               const std::optional<QString>& customerGroup)
{
    if (!JsonUtil::isSuccess(reply))
        return std::nullopt;
    const QString phone = form.phone.trimmed();
    Json record = Json::object();
    const bool serverId = JsonUtil::has(reply, "id") && (reply.at("id").is_number_integer() || reply.at("id").is_string());
    if (serverId)
        record["id"] = reply.at("id");
    else
        record["id"] = nowMs;
    record["name"] = JsonUtil::str(form.name.trimmed());
    const QString serverCode = JsonUtil::has(reply, "code") && reply.at("code").is_string() ? JsonUtil::text(reply, "code") : QString();
    if (!serverCode.isEmpty())
        record["code"] = JsonUtil::str(serverCode);
    else
        record["code"] = JsonUtil::str(QStringLiteral("CUST-") + (phone.isEmpty() ? QString::number(nowMs).mid(7) : phone));
    record["phone"] = JsonUtil::str(phone);
    record["email"] = JsonUtil::str(form.email.trimmed());
    record["vat_no"] = JsonUtil::str(form.vat.trimmed());
    if (customerGroup)
        record["group_name"] = JsonUtil::str(*customerGroup);
    if (!serverId)
        record["local"] = true;
    return record;
}

QString saveError(const Json& reply)
{
    return ApiClient::replyError(reply, QCoreApplication::translate("PosCustomers", "Failed to save customer."));
}

QString addedMessage(const QString& name)
{
    return QCoreApplication::translate("PosCustomers", "Customer \"%1\" added & selected successfully!").arg(AppLocale::isolated(name));
}

} // namespace PosCustomers
