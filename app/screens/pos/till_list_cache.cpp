#include "screens/pos/till_list_cache.h"

#include "locale/app_locale.h"
#include "base/background.h"

#include <vector>

namespace {

template <class Seen, class Shared>
bool keptOfList(const Seen* seen, size_t seenSize, const Shared& list)
{
    return seen == list.get() && seenSize == (list ? list->size() : 0);
}

} // namespace

TillListCache::TillListCache(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("tillListCache"));
}

TillListCache* TillListCache::of(QObject* owner)
{
    if (!owner)
        return nullptr;
    if (auto* cache = owner->findChild<TillListCache*>(QStringLiteral("tillListCache"), Qt::FindDirectChildrenOnly))
        return cache;
    return new TillListCache(owner);
}

TillListCache::Pieces TillListCache::piecesOf(const SharedItems& items, const SharedRecords<Ledger>& ledgers) const
{
    Pieces out;
    // A kept piece holds its list, so a list at the same address is that very list.
    if (m_pieces.items && keptOfList(m_pieces.items->seen, m_pieces.items->seenSize, items))
        out.items = m_pieces.items;
    if (m_pieces.tiles && keptOfList(m_pieces.tiles->seen, m_pieces.tiles->seenSize, items))
        out.tiles = m_pieces.tiles;
    if (m_pieces.ledgers && keptOfList(m_pieces.ledgers->seen, m_pieces.ledgers->seenSize, ledgers))
        out.ledgers = m_pieces.ledgers;
    // The entries hold no list of their own: they count only while the ledger index kept beside
    // them holds that list.
    if (m_pieces.customers && out.ledgers && m_pieces.customers->madeFrom(ledgers.get())
        && m_pieces.customers->language == AppLocale::currentLocale())
        out.customers = m_pieces.customers;
    return out;
}

void TillListCache::keep(Pieces pieces)
{
    std::vector<std::shared_ptr<const void>> replaced;
    const auto take = [&replaced](auto& kept, auto& next) {
        if (next && next != kept) {
            replaced.push_back(std::move(kept));
            kept = std::move(next);
        }
    };
    take(m_pieces.items, pieces.items);
    take(m_pieces.tiles, pieces.tiles);
    take(m_pieces.ledgers, pieces.ledgers);
    take(m_pieces.customers, pieces.customers);
    // Entries of a ledger list other than the one indexed would outlive their list unseen.
    if (m_pieces.customers && (!m_pieces.ledgers || m_pieces.customers->list != m_pieces.ledgers->seen))
        replaced.push_back(std::move(m_pieces.customers));
    dropInBackground(std::move(replaced));
}

void TillListCache::dropTilesNotOf(const SharedItems& items)
{
    if (m_pieces.tiles && !keptOfList(m_pieces.tiles->seen, m_pieces.tiles->seenSize, items))
        dropInBackground(std::move(m_pieces.tiles));
}
