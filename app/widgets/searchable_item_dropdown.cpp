/*
 * Supplies the product picker. SearchableItemDropdown shows the selected item as its name and code
 * and opens an ItemSearchModal over the same shared list. The modal's ItemListModel filters
 * through matches, and ItemDelegate paints price, name, stock and details for each row. The modal
 * also checks the search text for an exact barcode and picks it at once, unless a longer barcode
 * begins with the same characters. Search keys are requested by both the field and the modal and
 * accepted only when made from the list each holds.
 */
#include "widgets/searchable_item_dropdown.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "items/items_registry_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

class ItemDelegate : public PickerRowDelegate {
public:
    explicit ItemDelegate(QObject* parent) : PickerRowDelegate(QSize(240, 58), parent) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, bool rtl) const override
    {
        // The row keeps a 10-pixel margin on both sides; price and stock are drawn at the end edge
        // first, and the name and the details take the width left after them and a 12-pixel gap.
        const QRect r = option.rect.adjusted(10, 0, -10, 0);
        // Absolute: the painter of a right-to-left view would mirror a plain left or right again.
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
        const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;

        const QFont bold13 = PickerStyle::font(13, QFont::Bold);
        const QFont small = PickerStyle::font(11);
        const QFont smallBold = PickerStyle::font(11, QFont::Bold);
        const int h1 = QFontMetrics(bold13).height();
        const int h2 = QFontMetrics(small).height();
        // The two lines, with a 4-pixel gap, are centred as one block in the row.
        const int top = r.top() + (r.height() - h1 - 4 - h2) / 2;
        const QRect line1(r.left(), top, r.width(), h1);
        const QRect line2(r.left(), top + h1 + 4, r.width(), h2);

        const QString price = index.data(ItemListModel::PriceTextRole).toString();
        const int priceW = QFontMetrics(bold13).horizontalAdvance(price);
        p->setFont(bold13);
        p->setPen(AppTheme::accent());
        p->drawText(line1, end, price);
        p->setPen(AppTheme::textPrimary());
        // Clamped at zero, so a price wider than the row leaves no negative width; in
        // right-to-left rows the name box is anchored to the right edge.
        const int nameW = qMax(0, r.width() - priceW - 12);
        const QRect nameRect = rtl ? QRect(r.right() - nameW, line1.top(), nameW, h1) : QRect(r.left(), line1.top(), nameW, h1);
        p->drawText(nameRect, start,
                    OwnDirection::elided(QFontMetrics(bold13), index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameW));

        const QString stock = index.data(ItemListModel::StockTextRole).toString();
        const int stockW = QFontMetrics(smallBold).horizontalAdvance(stock);
        p->setFont(smallBold);
        p->setPen(index.data(ItemListModel::StockColorRole).value<QColor>());
        p->drawText(line2, end, stock);
        const int detailW = qMax(0, r.width() - stockW - 12);
        const QRect detailRect = rtl ? QRect(r.right() - detailW, line2.top(), detailW, h2) : QRect(r.left(), line2.top(), detailW, h2);
        p->setFont(small);
        p->setPen(AppTheme::textSecondary());
        p->drawText(detailRect, start,
                    OwnDirection::elided(QFontMetrics(small), index.data(ItemListModel::DetailTextRole).toString(), Qt::ElideRight, detailW));
    }
};

} // namespace

// ---- model ----

ItemListModel::ItemListModel(SharedItems items, QString currencyCode, bool isPurchase, QObject* parent)
    : PickerRecordsModel(pickerList(std::move(items)), &ItemSearchModal::matches, RecordIndexRole, parent),
      m_currencyCode(std::move(currencyCode)), m_isPurchase(isPurchase)
{
}

QVariant ItemListModel::recordData(const Item& record, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return record.itemName.text();
    case PriceTextRole:
        // The price depends on the currency and the purchase flag given to the model, so one model
        // shows only purchase prices or only selling prices.
        return ItemSearchModal::priceText(record, m_currencyCode, m_isPurchase);
    case DetailTextRole:
        return ItemSearchModal::detailText(record);
    case StockTextRole:
        return ItemSearchModal::stockText(record);
    case StockColorRole:
        return ItemSearchModal::stockColor(record);
    default:
        return {};
    }
}

// ---- dialog ----

bool ItemSearchModal::matches(const Item& record, const QString& query)
{
    // The texts the search keys hold, read from the record.
    QStringList texts;
    // A record the keys would not hold is rejected even for an empty query.
    if (!ItemSearchKeys::fields(record, texts))
        return false;
    const QString q = PickerSearchKeys::fold(query);
    return q.isEmpty() || std::any_of(texts.cbegin(), texts.cend(), [&q](const QString& t) { return t.toLower().contains(q); });
}

const Item* ItemSearchModal::exactBarcodeMatch(const RecordList<Item>& items, const QString& text)
{
    // Both the typed text and each barcode are trimmed, and empty text matches nothing, so items
    // without a barcode are never picked this way; only main barcodes are compared, and the first
    // match in list order wins.
    const QString code = text.trimmed();
    if (code.isEmpty())
        return nullptr;
    for (const Item& record : items) {
        if (record.isObject && record.barcode.text().trimmed() == code)
            return &record;
    }
    return nullptr;
}

bool ItemSearchModal::longerBarcodeBegins(const RecordList<Item>& items, const QString& text, const Item* except)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return false;
    // Only a strictly longer barcode counts: with "123" typed, "1234567" extends it but "123"
    // itself does not.
    auto extends = [&code](const QString& barcode) { return barcode.size() > code.size() && barcode.startsWith(code); };
    for (const Item& record : items) {
        // The matched record is skipped by address, its alternate-unit barcodes included, and so
        // are records that are not objects.
        if (&record == except || !record.isObject)
            continue;
        if (extends(record.barcode.text().trimmed()))
            return true;
        for (const ItemUnit& unit : record.alternateUnits) {
            if (extends(unit.barcode.text().trimmed()))
                return true;
        }
    }
    return false;
}

QString ItemSearchModal::priceText(const Item& record, const QString& currencyCode, bool isPurchase)
{
    // The purchase price is used for purchases, else the selling price, with 0.0 passed as the
    // fallback.
    const double price = (isPurchase ? record.purchasePrice : record.sellingPrice).number(0.0);
    return Money::text(currencyCode, price, Money::Format::Plain);
}

QString ItemSearchModal::detailText(const Item& record)
{
    // An absent SKU or barcode shows as "-".
    const QString code = record.itemCode.text(QStringLiteral("-"));
    const QString barcode = record.barcode.text(QStringLiteral("-"));
    const auto units = record.alternateUnits.size();
    QString out = tr("SKU: %1 | Barcode: %2 ").arg(AppLocale::leftToRight(code), AppLocale::leftToRight(barcode));
    // Nothing is appended without alternate units; for three, %n selects the plural form and the
    // digits "3" are then replaced by their left-to-right form.
    if (units > 0)
        // One alternate unit reads "(+1 unit)"; the count reads left to right in either language.
        out += tr("(+%n units)", nullptr, int(units))
                   .replace(QString::number(units), AppLocale::leftToRight(QString::number(units)));
    return out;
}

QString ItemSearchModal::stockText(const Item& record)
{
    // A service has no stock to count ("Stock: 0 Hr" in red would read as sold out).
    if (!ItemsRegistryModel::keepsStock(record))
        return QString();
    // -0.4 rounds to -0.0, which compares equal to 0.0, so the assignment below stores a plain
    // zero.
    double whole = std::round(record.stockQty.number(0.0)); // halves away from zero
    if (whole == 0.0)
        whole = 0.0; // no "-0" for a small negative stock
    // The quantity is shown without decimals, and the unit defaults to "Pcs" when absent.
    const QString unit = record.unit.text(QStringLiteral("Pcs"));
    return tr("Stock: %1 %2").arg(AppLocale::leftToRight(QString::number(whole, 'f', 0)), AppLocale::isolated(unit));
}

QColor ItemSearchModal::stockColor(const Item& record)
{
    // The raw quantity is compared, not the rounded one: exactly 5 is low, while 5.4, shown as
    // "Stock: 5", is high.
    return QColor::fromRgba(record.stockQty.number(0.0) > 5 ? kStockHigh : kStockLow);
}

ItemSearchModal::ItemSearchModal(SharedItems items, const QString& currencyCode, bool isPurchase,
                                 SelectionCallback onSelect, QWidget* parent)
    : PickerDialog(600, 520, parent), m_items(pickerList(std::move(items))),
      m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("itemSearchDialog"));
    setWindowTitle(tr("Search Product / SKU / Barcode"));

    m_scannerIcon = new QLabel;
    m_scannerIcon->setObjectName(QStringLiteral("itemScannerIcon"));
    m_scannerIcon->setFixedSize(22, 22);

    m_emptyLabel = emptyText(tr("No products found matching search query."), QStringLiteral("itemEmptyLabel"));

    m_model = new ItemListModel(m_items, currencyCode, isPurchase, this);
    buildFrame(m_scannerIcon, tr("Search Product / SKU / Barcode"),
               tr("Type Product Name, SKU, HSN or Scan Barcode..."), m_model, new ItemDelegate(this),
               m_emptyLabel);
    searchField()->setObjectName(QStringLiteral("itemSearchField"));
    listView()->setObjectName(QStringLiteral("itemList"));

    // Typing refilters and checks for a barcode; Return confirms an exact match that typing left
    // pending.
    connect(searchField(), &QLineEdit::textChanged, this, &ItemSearchModal::onTextChanged);
    connect(searchField(), &QLineEdit::returnPressed, this, &ItemSearchModal::onReturnPressed);
    // The list's keys, made once per list (the field asked for them when it was given the list):
    // until they are here the search reads the records.
    QPointer<ItemSearchModal> self(this);
    PickerKeys::request<ItemSearchKeys>(m_items, this, [self](std::shared_ptr<const ItemSearchKeys> keys) {
        // A reply is ignored when the dialog is gone or the keys were made from another list;
        // otherwise the dialog keeps them for barcode lookups and the model gets them for
        // filtering.
        if (!self || !keys || !keys->madeFrom(self->m_items))
            return;
        self->m_keys = keys;
        self->m_model->setKeys(std::move(keys));
    });
}

const Item* ItemSearchModal::exactMatchFor(const QString& text) const
{
    // The keys answer directly; without them every record is scanned.
    return m_keys ? m_keys->exactBarcode(text) : exactBarcodeMatch(*m_items, text);
}

void ItemSearchModal::refreshOwnColours()
{
    m_scannerIcon->setPixmap(PickerIcons::pixmap(PickerIcons::Kind::QrScanner, AppTheme::accent(), 22, devicePixelRatioF()));
    m_emptyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textMuted().name()));
}

void ItemSearchModal::onTextChanged(const QString& text)
{
    m_searchQuery = text;
    m_model->setQuery(text);
    // Any edit cancels a pending pick; it is set again below only if the new text still waits on a
    // longer barcode.
    m_pickPending = false;
    const Item* match = exactMatchFor(text);
    if (!match)
        return;
    // "123" must not be picked while a scanner is still typing "1234567".
    if (m_keys ? m_keys->longerBarcodeBegins(text, match) : longerBarcodeBegins(*m_items, text, match)) {
        // The flag marks an exact match left unpicked; the next edit clears it, and Return picks
        // it.
        m_pickPending = true;
        return;
    }
    pick(*match);
}

void ItemSearchModal::onReturnPressed()
{
    // Return picks the exact match even when longer barcodes begin with the text, which is how a
    // pending pick is confirmed; with no match it does nothing.
    if (const Item* match = exactMatchFor(searchField()->text()))
        pick(*match);
}

void ItemSearchModal::rowChosen(int row)
{
    // A negative record index means the row has no record.
    const int recordAt = m_model->recordIndex(row);
    if (recordAt >= 0)
        pick((*m_items)[size_t(recordAt)]);
}

void ItemSearchModal::pick(const Item& record)
{
    // Keep the list alive for the callback even if the form swaps its own list meanwhile.
    const SharedItems keep = m_items;
    // record refers into the shared list, which keep holds for the rest of this call; inside the
    // finishing step the pending flag is cleared before the callback runs.
    finishWith([this, &record] {
        m_pickPending = false;
        if (m_onSelect)
            m_onSelect(record);
    });
}

// ---- field ----

SearchableItemDropdown::SearchableItemDropdown(std::optional<qint64> selectedItemId, SharedItems items,
                                               const QString& currencyCode, SelectionCallback onSelected,
                                               bool isPurchase, QWidget* parent)
    : PickerField(PickerIcons::Kind::Search, parent), m_selectedItemId(selectedItemId),
      m_items(pickerList(std::move(items))), m_currencyCode(currencyCode),
      m_onSelected(std::move(onSelected)), m_isPurchase(isPurchase)
{
    setObjectName(QStringLiteral("itemPicker"));
    // A click opens the dialog; keys are requested at once, and the display is set from the id
    // given.
    connect(this, &QAbstractButton::clicked, this, [this] { _showSearchDialog(); });
    holdKeys();
    updateDisplay();
}

void SearchableItemDropdown::holdKeys()
{
    // Asked for as soon as the list is given, so that they are made by the time the dialog opens;
    // every field of the same list shares one set.
    QPointer<SearchableItemDropdown> self(this);
    PickerKeys::request<ItemSearchKeys>(m_items, this, [self](std::shared_ptr<const ItemSearchKeys> keys) {
        // Keys for a list other than the one held are ignored; accepted keys trigger updateDisplay
        // again, since they can find the selected id by position.
        if (!self || !keys || !keys->madeFrom(self->m_items))
            return;
        self->m_keys = std::move(keys);
        self->updateDisplay();
    });
}

void SearchableItemDropdown::setSelectedItemId(std::optional<qint64> id)
{
    m_selectedItemId = id;
    updateDisplay();
}


void SearchableItemDropdown::updateDisplay()
{
    const auto show = [this](const Item& record) {
        setDisplay(AppLocale::isolated(record.itemName.text()) + QStringLiteral(" (")
                       + AppLocale::leftToRight(record.itemCode.text()) + QLatin1Char(')'),
                   true);
    };
    // The keys find an item by its id at once; an id they do not hold (a float id) is looked for.
    if (m_selectedItemId && m_keys && m_keys->madeFrom(m_items)) {
        // A negative position means the keys do not hold this id, and the lookup falls through to
        // the scan below.
        if (const int at = m_keys->positionOfId(*m_selectedItemId); at >= 0) {
            show((*m_items)[size_t(at)]);
            return;
        }
    }
    // The scan compares the id as Json only with numeric ids of object records, and the first
    // equal one is shown.
    if (m_selectedItemId) {
        const Json id = Json(*m_selectedItemId);
        for (const Item& record : *m_items) {
            if (record.isObject && record.id.is_number() && record.id == id) {
                show(record);
                return;
            }
        }
    }
    // No id, or an id found neither way, shows the prompt with false.
    setDisplay(tr(kPrompt), false);
}

ItemSearchModal* SearchableItemDropdown::_showSearchDialog()
{
    // The dialog gets the field's list, currency and purchase flag.
    return openPickerDialog<ItemSearchModal>(this, m_items, m_currencyCode, m_isPurchase);
}
