#pragma once
// What the till builds from one load's lists, kept for its next opening: the entry field's
// indexes, the catalogue's tiles and the customer pickers' entries. They are built on the
// background pool the first time the till is shown a list and kept with the counter session (a
// child object of it, so signing out lets go of them); a till opened again on the same lists takes
// them at once instead of building them again. Each piece is kept only while it is of the lists
// the till was last handed: the next load's lists replace it.
#include "screens/pos/catalog_model.h"
#include "screens/pos/customer_picker.h"
#include "pos/pos_lookup.h"

#include <QObject>
#include <memory>

class TillListCache : public QObject {
    Q_OBJECT
public:
    // The pieces of one set of lists; a null member is one not built (or not kept).
    struct Pieces {
        std::shared_ptr<const PosLookup::ItemIndex> items;
        std::shared_ptr<const CatalogModel::Data> tiles;
        std::shared_ptr<const PosLookup::LedgerIndex> ledgers;
        std::shared_ptr<const CustomerEntries> customers;
    };

    // The cache of `owner` (the counter session), made on first use.
    static TillListCache* of(QObject* owner);

    // What is kept of these lists as they are now (customer entries only in the current
    // language); the rest of the members are null.
    Pieces piecesOf(const SharedItems& items, const SharedRecords<Ledger>& ledgers) const;
    // Keeps the non-null pieces in place of those kept before (let go of on the background pool).
    void keep(Pieces pieces);
    // Lets go of the kept tiles unless they are of `items` as it is now (a till without its
    // catalogue built takes no tiles of a new list to replace them).
    void dropTilesNotOf(const SharedItems& items);

private:
    explicit TillListCache(QObject* owner);
    Pieces m_pieces;
};
