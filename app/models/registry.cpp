/*
 * Holds the application-wide registry lists and what is needed to show them: view definitions,
 * stat cards, translated captions and values, and the numbers given to new rows.
 * Registries::instance supplies one shared object whose thirteen list pointers are created in the
 * constructor and never reseated, so a screen may keep a list pointer and see later in-place
 * changes. View keys are plain English strings matched exactly by definitionFor, listFor and
 * statsFor, which share the same set of keys. Stored text stays English; the text and caption
 * functions translate only when asked, through QCoreApplication::translate, with the sources
 * marked in this file.
 */
#include "models/registry.h"

#include "locale/plural.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

// Allocated on first call and never deleted, so the object is not destroyed even during static
// teardown at exit.
Registries& Registries::instance()
{
    static Registries* registries = new Registries();
    return *registries;
}

// Every list exists from construction on, so listFor never returns null for a known key, and all
// holders of a registry's pointer share one list.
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
    // Only an empty units registry is filled, so calling seed again keeps any units already there.
    if (unitsRegistry->empty()) {
        // Five units of three columns each, in the units definition's column order: name, abbrev,
        // decimals.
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
    // The braced list copies the shared pointers, but clear acts on the shared lists themselves,
    // so every holder of one of these nine pointers sees it empty.
    for (const auto& list : {quotationsRegistry, purchaseOrdersRegistry, creditNotesRegistry, debitNotesRegistry,
                             requisitionsRegistry, consignmentInRegistry, consignmentOutRegistry, wholesaleRegistry,
                             adjustmentsRegistry})
        list->clear();
}

// Built once on first use; the returned reference stays valid for the whole run. Each entry holds
// the view key, the title source, the entity source, then the column keys. QT_TRANSLATE_NOOP
// leaves the English unchanged and only marks it for extraction.
const QList<RegistryDefinition>& Registries::definitions()
{
    // Titles and entity names are marked for translation and read in the screen's language where shown.
    static const QList<RegistryDefinition> defs = {
        {"Quotations Registry", QT_TRANSLATE_NOOP("Registries", "Quotations & Estimates"), QT_TRANSLATE_NOOP("Registries", "Quotation"), {"quote_no", "customer", "date", "amount", "status"}},
        {"Sales Returns Registry", QT_TRANSLATE_NOOP("Registries", "Sales Returns & Credit Notes"), QT_TRANSLATE_NOOP("Registries", "Credit Note"), {"credit_note", "customer", "date", "refund", "status"}},
        {"Consignment Out Registry", QT_TRANSLATE_NOOP("Registries", "Consignment Out Ledger"), QT_TRANSLATE_NOOP("Registries", "Consignment Out"), {"cons_no", "consignee", "date", "valuation", "status"}},
        {"Wholesale Registry", QT_TRANSLATE_NOOP("Registries", "Wholesale Trade Registry"), QT_TRANSLATE_NOOP("Registries", "Wholesale Contract"), {"ws_no", "distributor", "date", "amount", "status"}},
        {"Purchase Orders Registry", QT_TRANSLATE_NOOP("Registries", "Purchase Orders (PO)"), QT_TRANSLATE_NOOP("Registries", "Purchase Order"), {"po_no", "supplier", "date", "amount", "status"}},
        {"Purchase Returns Registry", QT_TRANSLATE_NOOP("Registries", "Purchase Returns & Debit Notes"), QT_TRANSLATE_NOOP("Registries", "Debit Note"), {"debit_note", "supplier", "date", "debit", "status"}},
        {"Requisitions Registry", QT_TRANSLATE_NOOP("Registries", "Purchase Requisitions"), QT_TRANSLATE_NOOP("Registries", "Requisition"), {"req_no", "dept", "date", "urgency", "status"}},
        {"Consignment In Registry", QT_TRANSLATE_NOOP("Registries", "Consignment In Ledger"), QT_TRANSLATE_NOOP("Registries", "Consignment In"), {"cons_no", "consignor", "date", "valuation", "status"}},
        {"Receipts Registry", QT_TRANSLATE_NOOP("Registries", "Receipt Vouchers (F7)"), QT_TRANSLATE_NOOP("Registries", "Receipt Entry"), {"receipt_no", "from", "date", "amount", "method"}},
        {"Payments Registry", QT_TRANSLATE_NOOP("Registries", "Payment Vouchers (F8)"), QT_TRANSLATE_NOOP("Registries", "Payment Entry"), {"payment_no", "to", "date", "amount", "method"}},
        {"Units Registry", QT_TRANSLATE_NOOP("Registries", "Stock Units"), QT_TRANSLATE_NOOP("Registries", "Unit of Measure"), {"name", "abbrev", "decimals"}},
        {"Adjustments Registry", QT_TRANSLATE_NOOP("Registries", "Inventory Adjustments"), QT_TRANSLATE_NOOP("Registries", "Adjustment Entry"), {"adj_no", "item", "date", "qty", "reason"}},
        {"Chart of Accounts Registry", QT_TRANSLATE_NOOP("Registries", "Chart of Accounts Ledger"), QT_TRANSLATE_NOOP("Registries", "Account Ledger"), {"code", "name", "type", "balance", "status"}},
    };
    return defs;
}

const RegistryDefinition* Registries::definitionFor(const QString& viewKey)
{
    // A linear scan over the thirteen entries. The returned address points into the static list,
    // so it stays valid.
    for (const auto& def : definitions())
        if (def.viewKey == viewKey)
            return &def;
    return nullptr;
}

SharedRegistryList Registries::listFor(const QString& viewKey) const
{
    // The same keys as definitions, compared exactly and case-sensitively; a key that matches no
    // branch here gets null.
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
    // An unknown key gives no cards.
    if (!list)
        return {};
    // n is the size as text for plain cards; count is the int that selects plural forms.
    const QString n = QString::number(qulonglong(list->size()));
    const int count = int(list->size());
    using namespace MaterialColors;
    // tr translates for the current language now. The untranslated label is also kept as
    // labelSource, so shownLabel can translate it again after a language switch.
    const auto stat = [](const char* label, const QString& value, const QColor& colour, const char* icon) {
        RegistryStat s{tr(label), value, colour, QString::fromLatin1(icon)};
        s.labelSource = label;
        return s;
    };
    const auto counted = [&stat](const char* label, const char* value, int count, const QColor& colour, const char* icon) {
        // tr with a count picks the plural form and fills %n: seven rows in the consignment-out
        // list give "7 Shipments" in English.
        RegistryStat s = stat(label, tr(value, nullptr, count), colour, icon);
        s.valueSource = value;
        s.count = count;
        return s;
    };
    if (viewKey == QLatin1String("Quotations Registry")) {
        // Counts rows whose stored status is exactly the English "Approved"; null rows and any
        // other spelling are not counted.
        const auto approved = std::count_if(list->begin(), list->end(), [](const RegistryRowPtr& row) {
            return row && row->value(QStringLiteral("status")) == QLatin1String("Approved");
        });
        return {stat(QT_TR_NOOP("Total Estimates"), n, indigo(), "description"),
                stat(QT_TR_NOOP("Approved Estimates"), QString::number(qlonglong(approved)), green(), "check")};
    }
    if (viewKey == QLatin1String("Sales Returns Registry")) return {stat(QT_TR_NOOP("Total Credit Notes"), n, red(), "assignment_return")};
    if (viewKey == QLatin1String("Consignment Out Registry")) return {counted(QT_TR_NOOP("Total Dispatched"), QT_TR_N_NOOP("%n Shipments"), count, orange(), "local_shipping")};
    if (viewKey == QLatin1String("Wholesale Registry")) return {stat(QT_TR_NOOP("Total Wholesale Deals"), n, cyan(), "corporate_fare")};
    if (viewKey == QLatin1String("Purchase Orders Registry")) return {stat(QT_TR_NOOP("Total Purchase Orders"), n, deepPurple(), "shopping_basket")};
    if (viewKey == QLatin1String("Purchase Returns Registry")) return {counted(QT_TR_NOOP("Debit Write-offs"), QT_TR_N_NOOP("%n Note(s)"), count, blueGrey(), "replay")};
    if (viewKey == QLatin1String("Requisitions Registry")) return {stat(QT_TR_NOOP("Internal Requisitions"), n, brown(), "task")};
    if (viewKey == QLatin1String("Consignment In Registry")) return {stat(QT_TR_NOOP("Incoming Shipments"), n, blue(), "archive")};
    if (viewKey == QLatin1String("Receipts Registry")) return {stat(QT_TR_NOOP("Total Receipts Posted"), n, green(), "add_circle_outline")};
    if (viewKey == QLatin1String("Payments Registry")) return {stat(QT_TR_NOOP("Total Payments Posted"), n, red(), "remove_circle_outline")};
    if (viewKey == QLatin1String("Units Registry")) return {stat(QT_TR_NOOP("Base Units"), n, purple(), "scale")};
    if (viewKey == QLatin1String("Adjustments Registry")) return {stat(QT_TR_NOOP("Adjustments Recorded"), n, orange(), "edit_note")};
    if (viewKey == QLatin1String("Chart of Accounts Registry")) return {stat(QT_TR_NOOP("Total Ledgers"), n, indigo(), "account_tree")};
    return {};
}

QString RegistryStat::shownLabel() const
{
    // Registries::tr uses the same "Registries" context as the tr calls in statsFor, so the lookup
    // finds the same entry.
    return labelSource.isEmpty() ? label : Registries::tr(labelSource.constData());
}

QString RegistryStat::shownValue() const
{
    // The stored count is passed again, so the plural form matches the one chosen when the stat
    // was built.
    return valueSource.isEmpty() ? value : Registries::tr(valueSource.constData(), nullptr, count);
}

namespace {

// The texts below are looked up by their English at run time; listed here so that the translation
// holds them.
[[maybe_unused]] const char* const kRegistryPhrases[] = {
    // Entities in the plural (Plural::ofPhrase, lower case).
    QT_TRANSLATE_NOOP("Registries", "quotations"),
    QT_TRANSLATE_NOOP("Registries", "credit notes"),
    QT_TRANSLATE_NOOP("Registries", "consignments out"),
    QT_TRANSLATE_NOOP("Registries", "wholesale contracts"),
    QT_TRANSLATE_NOOP("Registries", "purchase orders"),
    QT_TRANSLATE_NOOP("Registries", "debit notes"),
    QT_TRANSLATE_NOOP("Registries", "requisitions"),
    QT_TRANSLATE_NOOP("Registries", "consignments in"),
    QT_TRANSLATE_NOOP("Registries", "receipt entries"),
    QT_TRANSLATE_NOOP("Registries", "payment entries"),
    QT_TRANSLATE_NOOP("Registries", "units of measure"),
    QT_TRANSLATE_NOOP("Registries", "adjustment entries"),
    QT_TRANSLATE_NOOP("Registries", "account ledgers"),
    // Column captions, as the entry dialog labels its fields.
    QT_TRANSLATE_NOOP("RegistryColumns", "QUOTE NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CUSTOMER"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DATE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "AMOUNT"),
    QT_TRANSLATE_NOOP("RegistryColumns", "STATUS"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CREDIT NOTE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "REFUND"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CONS NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CONSIGNEE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "VALUATION"),
    QT_TRANSLATE_NOOP("RegistryColumns", "WS NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DISTRIBUTOR"),
    QT_TRANSLATE_NOOP("RegistryColumns", "PO NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "SUPPLIER"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DEBIT NOTE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DEBIT"),
    QT_TRANSLATE_NOOP("RegistryColumns", "REQ NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DEPT"),
    QT_TRANSLATE_NOOP("RegistryColumns", "URGENCY"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CONSIGNOR"),
    QT_TRANSLATE_NOOP("RegistryColumns", "RECEIPT NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "FROM"),
    QT_TRANSLATE_NOOP("RegistryColumns", "METHOD"),
    QT_TRANSLATE_NOOP("RegistryColumns", "PAYMENT NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "TO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "NAME"),
    QT_TRANSLATE_NOOP("RegistryColumns", "ABBREV"),
    QT_TRANSLATE_NOOP("RegistryColumns", "DECIMALS"),
    QT_TRANSLATE_NOOP("RegistryColumns", "ADJ NO"),
    QT_TRANSLATE_NOOP("RegistryColumns", "ITEM"),
    QT_TRANSLATE_NOOP("RegistryColumns", "QTY"),
    QT_TRANSLATE_NOOP("RegistryColumns", "REASON"),
    QT_TRANSLATE_NOOP("RegistryColumns", "CODE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "TYPE"),
    QT_TRANSLATE_NOOP("RegistryColumns", "BALANCE"),
};

// Values the application writes into registry rows, by the columns that hold them.
const char* const kRegistryStatusValues[] = {
    QT_TRANSLATE_NOOP("RegistryValues", "Active"),   QT_TRANSLATE_NOOP("RegistryValues", "Inactive"),
    QT_TRANSLATE_NOOP("RegistryValues", "Paid"),     QT_TRANSLATE_NOOP("RegistryValues", "Completed"),
    QT_TRANSLATE_NOOP("RegistryValues", "Approved"), QT_TRANSLATE_NOOP("RegistryValues", "Pending"),
    QT_TRANSLATE_NOOP("RegistryValues", "Draft"),    QT_TRANSLATE_NOOP("RegistryValues", "Overdue"),
    QT_TRANSLATE_NOOP("RegistryValues", "Rejected"),
};
// Payment methods as written into the method column. valueText matches these strings character for
// character, so each entry has to equal the stored English exactly.
const char* const kRegistryMethodValues[] = {
    QT_TRANSLATE_NOOP("RegistryValues", "Bank Transfer"), QT_TRANSLATE_NOOP("RegistryValues", "Cash"),
    QT_TRANSLATE_NOOP("RegistryValues", "Cheque"),        QT_TRANSLATE_NOOP("RegistryValues", "Credit Card"),
    QT_TRANSLATE_NOOP("RegistryValues", "Online Payment"),
};
// Singular and plural type names are both listed, so either spelling in a type cell is translated.
const char* const kRegistryTypeValues[] = {
    QT_TRANSLATE_NOOP("RegistryValues", "Asset"),     QT_TRANSLATE_NOOP("RegistryValues", "Assets"),
    QT_TRANSLATE_NOOP("RegistryValues", "Liability"), QT_TRANSLATE_NOOP("RegistryValues", "Liabilities"),
    QT_TRANSLATE_NOOP("RegistryValues", "Equity"),    QT_TRANSLATE_NOOP("RegistryValues", "Income"),
    QT_TRANSLATE_NOOP("RegistryValues", "Expense"),   QT_TRANSLATE_NOOP("RegistryValues", "Expenses"),
};
// The default units the start-up seed writes.
const char* const kRegistryUnitNames[] = {
    QT_TRANSLATE_NOOP("RegistryValues", "Pieces"), QT_TRANSLATE_NOOP("RegistryValues", "Kilogram"),
    QT_TRANSLATE_NOOP("RegistryValues", "Box (24 Pcs)"), QT_TRANSLATE_NOOP("RegistryValues", "Litre"),
    QT_TRANSLATE_NOOP("RegistryValues", "Pack"),
};
const char* const kRegistryUnitAbbreviations[] = {
    QT_TRANSLATE_NOOP("RegistryValues", "Pcs"), QT_TRANSLATE_NOOP("RegistryValues", "Kg"),
    QT_TRANSLATE_NOOP("RegistryValues", "Box"), QT_TRANSLATE_NOOP("RegistryValues", "Ltr"),
    QT_TRANSLATE_NOOP("RegistryValues", "Pk"),
};

// N is deduced from the array, so each list is scanned in full with no separate length. A match is
// translated in the "RegistryValues" context; a value matching no entry, such as a name the user
// typed, is returned unchanged.
template <std::size_t N>
QString registryValueFrom(const char* const (&known)[N], const QString& value)
{
    for (const char* source : known)
        if (value == QLatin1String(source))
            return QCoreApplication::translate("RegistryValues", source);
    return value;
}

QString registryTranslated(const char* context, const QString& source)
{
    // translate takes a C string, and the UTF-8 bytes keep non-ASCII sources intact. With no
    // matching translation, translate returns the source, so the English reads as before.
    const QByteArray utf8 = source.toUtf8();
    return QCoreApplication::translate(context, utf8.constData());
}

} // namespace

QString Registries::titleText(const QString& title) { return registryTranslated("Registries", title); }

QString Registries::entityText(const QString& entityName) { return registryTranslated("Registries", entityName); }

QString Registries::entityPluralText(const QString& entityName)
{
    // Lower-cased after pluralising, so the lookup meets the lower-case plural sources listed in
    // kRegistryPhrases.
    return registryTranslated("Registries", Plural::ofPhrase(entityName).toLower());
}

namespace {

// A column's key with its underscores as blanks, upper-cased: the caption's source text, which
// carries its Arabic ("QUOTE NO").
QString captionSource(const QString& columnKey)
{
    // receipt_no becomes RECEIPT NO, which is the text marked in the "RegistryColumns" list.
    QString english = columnKey;
    english.replace(QLatin1Char('_'), QLatin1Char(' '));
    return english.toUpper();
}

// The English caption in words where the key is shortened or names a number ("QUOTE NO." for
// quote_no, "CREDIT NOTE NO." for credit_note); any other key reads as its source text.
QString englishCaption(const QString& columnKey)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("quote_no"), QStringLiteral("QUOTE NO.")},
        {QStringLiteral("credit_note"), QStringLiteral("CREDIT NOTE NO.")},
        {QStringLiteral("debit_note"), QStringLiteral("DEBIT NOTE NO.")},
        {QStringLiteral("cons_no"), QStringLiteral("CONSIGNMENT NO.")},
        {QStringLiteral("ws_no"), QStringLiteral("CONTRACT NO.")},
        {QStringLiteral("po_no"), QStringLiteral("ORDER NO.")},
        {QStringLiteral("req_no"), QStringLiteral("REQUISITION NO.")},
        {QStringLiteral("receipt_no"), QStringLiteral("RECEIPT NO.")},
        {QStringLiteral("payment_no"), QStringLiteral("PAYMENT NO.")},
        {QStringLiteral("adj_no"), QStringLiteral("ADJUSTMENT NO.")},
        {QStringLiteral("dept"), QStringLiteral("DEPARTMENT")},
        {QStringLiteral("abbrev"), QStringLiteral("ABBREVIATION")},
    };
    // The key is lower-cased for the lookup, so PO_NO and po_no both give ORDER NO. A key not in
    // the table, such as customer, falls back to CUSTOMER.
    const auto found = words.constFind(columnKey.toLower());
    return found != words.constEnd() ? *found : captionSource(columnKey);
}

QString caption(const QString& columnKey)
{
    const QString source = captionSource(columnKey);
    const QString translated = registryTranslated("RegistryColumns", source);
    // Equality with the source means no translation was found, as when English is shown: cons_no
    // then reads CONSIGNMENT NO. rather than CONS NO. A translation that is found is used as it
    // is.
    return translated == source ? englishCaption(columnKey) : translated;
}

} // namespace

// Both captions come from the same lookup, so a table header and its dialog field read the same.
QString Registries::fieldCaption(const QString& columnKey) { return caption(columnKey); }

QString Registries::columnCaption(const QString& columnKey) { return caption(columnKey); }

QString Registries::valueText(const QString& columnKey, const QString& value)
{
    // The column key is compared case-insensitively; the value is compared exactly.
    const QString key = columnKey.toLower();
    if (key == QLatin1String("status"))
        return registryValueFrom(kRegistryStatusValues, value);
    if (key == QLatin1String("method"))
        return registryValueFrom(kRegistryMethodValues, value);
    if (key == QLatin1String("type"))
        return registryValueFrom(kRegistryTypeValues, value);
    // Any column named name is checked against the five unit names only, so in other registries a
    // cell changes only when its value equals one of those names.
    if (key == QLatin1String("name"))
        return registryValueFrom(kRegistryUnitNames, value);
    if (key == QLatin1String("abbrev"))
        return registryValueFrom(kRegistryUnitAbbreviations, value);
    return value;
}

std::optional<QString> Registries::registryNumbering(const QString& entityName, int rowCount)
{
    // Widened to 64 bits before the arithmetic. n is the row count before the new row, so the
    // first row gets the offset itself.
    const qlonglong n = rowCount;
    // rightJustified pads but never truncates: filled(7, 3) gives 007, and filled(100, 2) stays
    // 100.
    const auto filled = [](qlonglong value, int digits) { return QString::number(value).rightJustified(digits, QLatin1Char('0')); };
    // A registry holding four quotations gives the next one 005 after its fixed prefix.
    if (entityName == QLatin1String("Quotation")) return "QT-2026-" + filled(n + 1, 3);
    if (entityName == QLatin1String("Credit Note")) return "CN-2026-" + filled(n + 1, 2);
    // With no rows the first number is COUT-101; with ten rows already present the next is
    // COUT-111.
    if (entityName == QLatin1String("Consignment Out")) return "COUT-" + QString::number(n + 101);
    if (entityName == QLatin1String("Wholesale Contract")) return "WS-" + QString::number(n + 5001);
    if (entityName == QLatin1String("Purchase Order")) return "PO-2026-" + QString::number(n + 101);
    if (entityName == QLatin1String("Debit Note")) return "DN-2026-" + filled(n + 1, 2);
    if (entityName == QLatin1String("Requisition")) return "REQ-" + QString::number(n + 8801);
    if (entityName == QLatin1String("Consignment In")) return "CIN-" + QString::number(n + 901);
    if (entityName == QLatin1String("Unit of Measure")) return "Box-" + QString::number(n + 1);
    if (entityName == QLatin1String("Adjustment Entry")) return "ADJ-" + QString::number(n + 101);
    // Account numbers step by ten: no rows gives 10000, three rows give 10030.
    if (entityName == QLatin1String("Account Ledger")) return QString::number(n * 10 + 10000);
    // Receipt Entry, Payment Entry and any unknown entity get no number.
    return std::nullopt;
}
