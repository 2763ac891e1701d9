#include "models/registry.h"

#include <algorithm>

RegistryRow::RegistryRow(std::initializer_list<Entry> entries)
{
    for (const auto& [key, value] : entries)
        set(key, value);
}

QString RegistryRow::value(const QString& key) const
{
    for (const auto& entry : m_entries)
        if (entry.first == key)
            return entry.second;
    return QString();
}

bool RegistryRow::contains(const QString& key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
}

void RegistryRow::set(const QString& key, const QString& value)
{
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.emplace_back(key, value);
}

QStringList RegistryRow::keys() const
{
    QStringList out;
    out.reserve(int(m_entries.size()));
    for (const auto& entry : m_entries)
        out << entry.first;
    return out;
}

Registries& Registries::instance()
{
    static Registries* registries = new Registries();
    return *registries;
}

Registries::Registries(QObject* parent)
    : QObject(parent)
    , quotationsRegistry(std::make_shared<RegistryList>())
    , purchaseOrdersRegistry(std::make_shared<RegistryList>())
    , creditNotesRegistry(std::make_shared<RegistryList>())
    , debitNotesRegistry(std::make_shared<RegistryList>())
    , requisitionsRegistry(std::make_shared<RegistryList>())
    , consignmentInRegistry(std::make_shared<RegistryList>())
    , consignmentOutRegistry(std::make_shared<RegistryList>())
    , wholesaleRegistry(std::make_shared<RegistryList>())
    , receiptsRegistry(std::make_shared<RegistryList>())
    , paymentsRegistry(std::make_shared<RegistryList>())
    , unitsRegistry(std::make_shared<RegistryList>())
    , adjustmentsRegistry(std::make_shared<RegistryList>())
    , chartOfAccountsRegistry(std::make_shared<RegistryList>())
{
}

void Registries::seed()
{
    if (unitsRegistry->empty()) {
        const RegistryRow::Entry units[5][3] = {
            {{"name", "Pieces"}, {"abbrev", "Pcs"}, {"decimals", "0"}},
            {{"name", "Kilogram"}, {"abbrev", "Kg"}, {"decimals", "2"}},
            {{"name", "Box (24 Pcs)"}, {"abbrev", "Box"}, {"decimals", "0"}},
            {{"name", "Litre"}, {"abbrev", "Ltr"}, {"decimals", "2"}},
            {{"name", "Pack"}, {"abbrev", "Pk"}, {"decimals", "0"}},
        };
        for (const auto& unit : units)
            unitsRegistry->push_back(makeRegistryRow({unit[0], unit[1], unit[2]}));
    }
    for (const auto& list : {quotationsRegistry, purchaseOrdersRegistry, creditNotesRegistry, debitNotesRegistry,
                             requisitionsRegistry, consignmentInRegistry, consignmentOutRegistry, wholesaleRegistry,
                             adjustmentsRegistry})
        list->clear();
}

const QList<RegistryDefinition>& Registries::definitions()
{
    static const QList<RegistryDefinition> defs = {
        {"Quotations Registry", "Quotations & Estimates", "Quotation", {"quote_no", "customer", "date", "amount", "status"}},
        {"Sales Returns Registry", "Sales Returns & Credit Notes", "Credit Note", {"credit_note", "customer", "date", "refund", "status"}},
        {"Consignment Out Registry", "Consignment Out Ledger", "Consignment Out", {"cons_no", "consignee", "date", "valuation", "status"}},
        {"Wholesale Registry", "Wholesale Trade Registry", "Wholesale Contract", {"ws_no", "distributor", "date", "amount", "status"}},
        {"Purchase Orders Registry", "Purchase Orders (PO)", "Purchase Order", {"po_no", "supplier", "date", "amount", "status"}},
        {"Purchase Returns Registry", "Purchase Returns & Debit Notes", "Debit Note", {"debit_note", "supplier", "date", "debit", "status"}},
        {"Requisitions Registry", "Purchase Requisitions", "Requisition", {"req_no", "dept", "date", "urgency", "status"}},
        {"Consignment In Registry", "Consignment In Ledger", "Consignment In", {"cons_no", "consignor", "date", "valuation", "status"}},
        {"Receipts Registry", "Receipt Vouchers (F7)", "Receipt Entry", {"receipt_no", "from", "date", "amount", "method"}},
        {"Payments Registry", "Payment Vouchers (F8)", "Payment Entry", {"payment_no", "to", "date", "amount", "method"}},
        {"Units Registry", "Stock Units", "Unit of Measure", {"name", "abbrev", "decimals"}},
        {"Adjustments Registry", "Inventory Adjustments", "Adjustment Entry", {"adj_no", "item", "date", "qty", "reason"}},
        {"Chart of Accounts Registry", "Chart of Accounts Ledger", "Account Ledger", {"code", "name", "type", "balance", "status"}},
    };
    return defs;
}

const RegistryDefinition* Registries::definitionFor(const QString& viewKey)
{
    for (const auto& def : definitions())
        if (def.viewKey == viewKey)
            return &def;
    return nullptr;
}

SharedRegistryList Registries::listFor(const QString& viewKey) const
{
    if (viewKey == QLatin1String("Quotations Registry")) return quotationsRegistry;
    if (viewKey == QLatin1String("Sales Returns Registry")) return creditNotesRegistry;
    if (viewKey == QLatin1String("Consignment Out Registry")) return consignmentOutRegistry;
    if (viewKey == QLatin1String("Wholesale Registry")) return wholesaleRegistry;
    if (viewKey == QLatin1String("Purchase Orders Registry")) return purchaseOrdersRegistry;
    if (viewKey == QLatin1String("Purchase Returns Registry")) return debitNotesRegistry;
    if (viewKey == QLatin1String("Requisitions Registry")) return requisitionsRegistry;
    if (viewKey == QLatin1String("Consignment In Registry")) return consignmentInRegistry;
    if (viewKey == QLatin1String("Receipts Registry")) return receiptsRegistry;
    if (viewKey == QLatin1String("Payments Registry")) return paymentsRegistry;
    if (viewKey == QLatin1String("Units Registry")) return unitsRegistry;
    if (viewKey == QLatin1String("Adjustments Registry")) return adjustmentsRegistry;
    if (viewKey == QLatin1String("Chart of Accounts Registry")) return chartOfAccountsRegistry;
    return nullptr;
}

QList<RegistryStat> Registries::statsFor(const QString& viewKey) const
{
    const SharedRegistryList list = listFor(viewKey);
    if (!list)
        return {};
    const QString n = QString::number(qulonglong(list->size()));
    using namespace MaterialColors;
    if (viewKey == QLatin1String("Quotations Registry")) {
        const auto approved = std::count_if(list->begin(), list->end(), [](const RegistryRowPtr& row) {
            return row && row->value(QStringLiteral("status")) == QLatin1String("Approved");
        });
        return {{"Total Estimates", n, indigo(), "description"},
                {"Approved Estimates", QString::number(qlonglong(approved)), green(), "check"}};
    }
    if (viewKey == QLatin1String("Sales Returns Registry")) return {{"Total Credit Notes", n, red(), "assignment_return"}};
    if (viewKey == QLatin1String("Consignment Out Registry")) return {{"Total Dispatched", n + " Shipments", orange(), "local_shipping"}};
    if (viewKey == QLatin1String("Wholesale Registry")) return {{"Total Wholesale Deals", n, cyan(), "corporate_fare"}};
    if (viewKey == QLatin1String("Purchase Orders Registry")) return {{"Total Purchase Orders", n, deepPurple(), "shopping_basket"}};
    if (viewKey == QLatin1String("Purchase Returns Registry")) return {{"Debit Write-offs", n + " Note(s)", blueGrey(), "replay"}};
    if (viewKey == QLatin1String("Requisitions Registry")) return {{"Internal Requisitions", n, brown(), "task"}};
    if (viewKey == QLatin1String("Consignment In Registry")) return {{"Incoming Shipments", n, blue(), "archive"}};
    if (viewKey == QLatin1String("Receipts Registry")) return {{"Total Receipts Posted", n, green(), "add_circle_outline"}};
    if (viewKey == QLatin1String("Payments Registry")) return {{"Total Payments Posted", n, red(), "remove_circle_outline"}};
    if (viewKey == QLatin1String("Units Registry")) return {{"Base Units", n, purple(), "scale"}};
    if (viewKey == QLatin1String("Adjustments Registry")) return {{"Adjustments Recorded", n, orange(), "edit_note"}};
    if (viewKey == QLatin1String("Chart of Accounts Registry")) return {{"Total Ledgers", n, indigo(), "account_tree"}};
    return {};
}

std::optional<QString> Registries::registryNumbering(const QString& entityName, int rowCount)
{
    const qlonglong n = rowCount;
    const auto filled = [](qlonglong value, int digits) { return QString::number(value).rightJustified(digits, QLatin1Char('0')); };
    if (entityName == QLatin1String("Quotation")) return "QT-2026-" + filled(n + 1, 3);
    if (entityName == QLatin1String("Credit Note")) return "CN-2026-" + filled(n + 1, 2);
    if (entityName == QLatin1String("Consignment Out")) return "COUT-" + QString::number(n + 101);
    if (entityName == QLatin1String("Wholesale Contract")) return "WS-" + QString::number(n + 5001);
    if (entityName == QLatin1String("Purchase Order")) return "PO-2026-" + QString::number(n + 101);
    if (entityName == QLatin1String("Debit Note")) return "DN-2026-" + filled(n + 1, 2);
    if (entityName == QLatin1String("Requisition")) return "REQ-" + QString::number(n + 8801);
    if (entityName == QLatin1String("Consignment In")) return "CIN-" + QString::number(n + 901);
    if (entityName == QLatin1String("Unit of Measure")) return "Box-" + QString::number(n + 1);
    if (entityName == QLatin1String("Adjustment Entry")) return "ADJ-" + QString::number(n + 101);
    if (entityName == QLatin1String("Account Ledger")) return QString::number(n * 10 + 10000);
    return std::nullopt;
}
