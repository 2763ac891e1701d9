#pragma once
// The thirteen registries of business records (quotations, credit notes, consignments, wholesale
// contracts, purchase orders, debit notes, requisitions, receipts, payments, units of measure,
// inventory adjustments and the chart of accounts): their rows, their definitions, their stat cards
// and the numbering of new rows. Nothing here is sent to the server or stored; the shell fills the
// chart of accounts from the ledgers and the receipts and payments from the posted vouchers.
#include "registries/registry_row.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One stat card of a registry view.
struct RegistryStat {
    QString label;
    QString value;
    QColor color;
    QString icon; // a glyph name (see widgets/chrome_kit.h)
    // The English sources of the label and of a worded value ("%n Shipments", with its count):
    // a view that outlives a language switch reads them again (empty: the text stays as it is).
    QByteArray labelSource;
    QByteArray valueSource;
    int count = 0;

    // The label and the value in the current language.
    QString shownLabel() const;
    QString shownValue() const;

    bool operator==(const RegistryStat&) const = default;
};

// The fixed description of one registry view.
struct RegistryDefinition {
    QString viewKey;
    QString title;
    QString entityName;
    QStringList columns;
};

// The standard material colours the stat cards use.
namespace MaterialColors {
inline QColor indigo() { return QColor(0xFF3F51B5u); }
inline QColor green() { return QColor(0xFF4CAF50u); }
inline QColor red() { return QColor(0xFFF44336u); }
inline QColor orange() { return QColor(0xFFFF9800u); }
inline QColor cyan() { return QColor(0xFF00BCD4u); }
inline QColor deepPurple() { return QColor(0xFF673AB7u); }
inline QColor blueGrey() { return QColor(0xFF607D8Bu); }
inline QColor brown() { return QColor(0xFF795548u); }
inline QColor blue() { return QColor(0xFF2196F3u); }
inline QColor purple() { return QColor(0xFF9C27B0u); }
} // namespace MaterialColors

class Registries : public QObject {
    Q_OBJECT
public:
    // The registries of the running application.
    static Registries& instance();

    explicit Registries(QObject* parent = nullptr);

    // The thirteen lists; each object lives as long as this instance and changes only in place.
    const SharedRegistryList quotationsRegistry;
    const SharedRegistryList purchaseOrdersRegistry;
    const SharedRegistryList creditNotesRegistry;
    const SharedRegistryList debitNotesRegistry;
    const SharedRegistryList requisitionsRegistry;
    const SharedRegistryList consignmentInRegistry;
    const SharedRegistryList consignmentOutRegistry;
    const SharedRegistryList wholesaleRegistry;
    const SharedRegistryList receiptsRegistry;
    const SharedRegistryList paymentsRegistry;
    const SharedRegistryList unitsRegistry;
    const SharedRegistryList adjustmentsRegistry;
    const SharedRegistryList chartOfAccountsRegistry;

    // Start-up seed: the five default units when the units registry is empty; the nine business
    // registries emptied; receipts, payments and the chart of accounts left as they are.
    void seed();

    // The thirteen views, in the router's order.
    static const QList<RegistryDefinition>& definitions();
    // The definition of a view key (compared exactly), or null when the key names no registry.
    static const RegistryDefinition* definitionFor(const QString& viewKey);
    static bool isRegistryView(const QString& viewKey) { return definitionFor(viewKey) != nullptr; }

    // The list shown under a view key; null when the key names no registry.
    SharedRegistryList listFor(const QString& viewKey) const;
    // The stat cards of a view key, counted over the whole list at this moment.
    QList<RegistryStat> statsFor(const QString& viewKey) const;

    // What the registry screens show, in the language of the screen (the English as it always
    // read when no translation is installed). The definitions, the rows and the keys stay English.
    // A definition's title and entity name.
    static QString titleText(const QString& title);
    static QString entityText(const QString& entityName);
    // The entity in the plural, lower case in English ("receipt entries", "units of measure").
    static QString entityPluralText(const QString& entityName);
    // A column's caption over the table and its field label in the entry dialog, in words
    // ("QUOTE NO." for quote_no, "CONSIGNMENT NO." for cons_no, "CUSTOMER" for customer).
    static QString columnCaption(const QString& columnKey);
    static QString fieldCaption(const QString& columnKey);
    // A cell value as shown: the statuses, payment methods, account types and default units the
    // application itself writes read in the language of the screen; anything else as stored.
    static QString valueText(const QString& columnKey, const QString& value);

    // The number a new row of the entity receives in its first column when the registry holds
    // `rowCount` rows; nullopt for an entity without numbering.
    static std::optional<QString> registryNumbering(const QString& entityName, int rowCount);

    // Tells listeners (the shell, which rebuilds its body) that a list changed.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

};
