#pragma once
// A row of the business registries (models/registry.h in the application): column key -> text.
// The shell fills the receipts and payments registries with such rows from the posted vouchers.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// One row of a registry: column key -> text, in insertion order. Rows are told apart by identity
// (the shared object), never by content: editing a row replaces that very object in its list.
class RegistryRow {
public:
    using Entry = std::pair<QString, QString>;

    RegistryRow() = default;
    RegistryRow(std::initializer_list<Entry> entries);

    // The value of the key, "" when the row has no such key.
    QString value(const QString& key) const;
    // Replaces the value of an existing key or appends the key at the end.
    void set(const QString& key, const QString& value);
    QStringList keys() const;
    const std::vector<Entry>& entries() const { return m_entries; }

    bool operator==(const RegistryRow&) const = default;

private:
    std::vector<Entry> m_entries;
};

using RegistryRowPtr = std::shared_ptr<RegistryRow>;
using RegistryList = std::vector<RegistryRowPtr>;
// A registry's list is shared by reference: the shell, the registry view and the create-entry
// dialog all hold the same object, and every change happens in place.
using SharedRegistryList = std::shared_ptr<RegistryList>;

inline RegistryRowPtr makeRegistryRow(std::initializer_list<RegistryRow::Entry> entries)
{
    return std::make_shared<RegistryRow>(entries);
}
