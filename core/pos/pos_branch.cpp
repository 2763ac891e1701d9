/*
 * Picks the counter's branch from the branch list, falling back to a built-in branch, and reads
 * and writes the layout mode in the shared preferences store, loading the store on the first read.
 */
#include "pos/pos_branch.h"

#include "prefs/preferences_store.h"

namespace PosBranch {

Branch builtInBranch()
{
    Branch b;
    b.id = b.branchCode = QStringLiteral("BR-MAIN");
    b.name = QStringLiteral("Main Retail Store");
    b.country = QStringLiteral("UAE");
    b.currency = QStringLiteral("AED");
    b.isWarehouse = false;
    b.isActive = true;
    return b;
}

Branch chipBranch(const BranchList& branches, const QString& activeBranchId)
{
    for (const Branch& b : branches) {
        if (b.id == activeBranchId || b.branchCode == activeBranchId)
            return b;
    }
    if (!branches.empty())
        return branches.front();
    return builtInBranch();
}

} // namespace PosBranch

namespace PosMode {

std::optional<QString> stored()
{
    PreferencesStore& store = PreferencesStore::instance();
    // A store that is not loaded yet is loaded here; when that fails no mode is returned, rather
    // than a default.
    if (!store.isLoaded() && !store.load())
        return std::nullopt;
    const std::optional<QString> value = store.text(QString::fromLatin1(kKey));
    if (value && (*value == QLatin1String("Touch") || *value == QLatin1String("Keyboard")))
        return value;
    return std::nullopt;
}

void store(const QString& mode) { PreferencesStore::instance().setText(QString::fromLatin1(kKey), mode); }

} // namespace PosMode
