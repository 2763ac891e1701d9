/*
 * Keeps a row's pairs in a vector searched from the front, so each lookup costs the row's width
 * and keys stay in first-insertion order; the constructor goes through set, so a repeated key
 * keeps its first place and its last value.
 */
#include "registries/registry_row.h"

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
