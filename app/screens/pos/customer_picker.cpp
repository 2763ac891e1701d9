/*
 * Shows the cart's customer as a combo box of the customer ledgers, with a walk-in entry on top
 * and search and quick-add buttons that only emit signals. The entries are built as one immutable
 * CustomerEntries, possibly on a worker thread, and swapped into CustomerListModel whole. Each
 * entry has a display text and a ledger name as its value, and the model also keeps a
 * name-to-first-row index. The cart holds the selected name: a user's pick writes it to the cart,
 * and syncSelection copies it back to the combo after every change of entries. While the picker
 * moves the combo itself, m_syncing is set.
 */
#include "screens/pos/customer_picker.h"
#include "widgets/own_direction_delegate.h"

#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "pos/pos_lookup.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "base/background.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/live_text.h"

#include <QComboBox>
#include <QListView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>

namespace {

// The box shows the chosen entry cut short with an ellipsis where it is wider than the box (a
// plain combo box clips it mid-character); the list shows every entry whole.
class CustomerCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Only the label text is elided, to the edit field's width less 2 pixels. The frame and
        // arrow are drawn first from the unchanged option.
        option.currentText = OwnDirection::elided(fontMetrics(), option.currentText, Qt::ElideRight, field.width() - 2);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

CustomerPicker::CustomerPicker(PosCart* cart, QWidget* parent) : QWidget(parent), m_cart(cart)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* person = new QLabel(this);
    Glyphs::setOn(person, QStringLiteral("people_outline"), AppTheme::textSecondary(), 18);
    row->addWidget(person);
    m_combo = new CustomerCombo(this);
    m_combo->setObjectName(QStringLiteral("posCustomerPicker"));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->setMinimumContentsLength(12);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_model = new CustomerListModel(m_combo);
    m_combo->setModel(m_model);
    // Thousands of customers: the list places its rows by the size of the first and measures no
    // other. Otherwise every font change (the screen moved into the shell takes the window's
    // fonts) shapes every entry's text again, over a second for a large workspace's customers.
    if (auto* list = qobject_cast<QListView*>(m_combo->view()))
        list->setUniformItemSizes(true);
    row->addWidget(m_combo, 1);
    auto roundButton = [this, row](const QString& objectName, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(34, 34);
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
        return b;
    };
    m_search = roundButton(QStringLiteral("posCustomerSearchButton"), QString());
    m_add = roundButton(QStringLiteral("posQuickAddCustomerButton"), QString());
    LiveText::bind(m_search, [b = m_search] { b->setToolTip(tr("Search / Scan Customer Code")); });
    LiveText::bind(m_add, [b = m_add] { b->setToolTip(tr("Quick Add Customer")); });
    connect(m_search, &QToolButton::clicked, this, &CustomerPicker::searchRequested);
    connect(m_add, &QToolButton::clicked, this, &CustomerPicker::quickAddRequested);
    refreshColors();
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        // The guard skips changes the picker makes itself, and index -1 (no entry). The value
        // written to the cart is the ledger name stored under Qt::UserRole, not the display text.
        if (m_syncing || index < 0)
            return;
        m_cart->setSelectedCustomer(m_combo->itemData(index).toString());
    });
    QFont bold = m_combo->font();
    bold.setBold(true);
    m_model->setWalkInFont(bold);
    syncSelection();
}

QString CustomerPicker::entryText(const Ledger& ledger, const QString& language)
{
    const QString& name = ledger.name;
    const QString& code = ledger.customerCode();
    const QString& phone = ledger.customerPhone();
    // Read from the translation itself rather than the application's translator: the entries of
    // a large list are made on a worker thread.
    QStringList parts;
    if (!code.isEmpty())
        parts << AppLocale::text(language, "CustomerPicker", QT_TRANSLATE_NOOP("CustomerPicker", "Code: %1")).arg(AppLocale::leftToRight(code, language));
    if (!phone.isEmpty())
        parts << AppLocale::text(language, "CustomerPicker", QT_TRANSLATE_NOOP("CustomerPicker", "Ph: %1")).arg(AppLocale::leftToRight(phone, language));
    // A ledger with neither code nor phone shows its bare name. Otherwise, with name "Ali", code
    // "C12" and no phone, the entry reads as "Ali (Code: C12)", the name isolated from the
    // direction of the parts that follow.
    if (parts.isEmpty())
        return name;
    return AppLocale::isolated(name, language) + QStringLiteral(" (") + parts.join(QStringLiteral(" | ")) + QLatin1Char(')');
}

void CustomerPicker::setLedgers(const SharedRecords<Ledger>& ledgers)
{
    // The model already holds entries made from this very list in the current language, so only
    // the selection is brought back in line with the cart.
    if (shows(ledgers)) {
        syncSelection();
        return;
    }
    // The entries are built here on the calling thread. The entries they replace go to
    // dropInBackground, so freeing a large list is not done inline.
    dropInBackground(setLedgers(ledgers, CustomerEntries::build(ledgers)));
}

std::shared_ptr<const CustomerEntries> CustomerPicker::setLedgers(const SharedRecords<Ledger>& ledgers,
                                                                  std::shared_ptr<const CustomerEntries> entries)
{
    if (!entries || !entries->madeFrom(ledgers.get()) || entries->language != AppLocale::currentLocale())
        entries = CustomerEntries::build(ledgers); // made of another list (or it grew since), or in another language
    m_ledgers = ledgers;
    // m_syncing stays set over the model reset, so any index change during the reset is not
    // written back to the cart as a customer choice.
    m_syncing = true;
    QFont bold = m_combo->font();
    bold.setBold(true);
    m_model->setWalkInFont(bold);
    std::shared_ptr<const CustomerEntries> replaced = m_model->setEntries(std::move(entries));
    m_syncing = false;
    syncSelection();
    // The old entries are returned, so the caller decides where they are released.
    return replaced;
}

bool CustomerPicker::shows(const SharedRecords<Ledger>& ledgers) const
{
    const auto& entries = m_model->entries();
    return entries && entries->madeFrom(ledgers.get()) && entries->language == AppLocale::currentLocale();
}

void CustomerPicker::syncSelection()
{
    m_syncing = true;
    // A customer that is not in the list gives row -1, and the combo then shows no entry. The
    // cart's selection is left as it was.
    m_combo->setCurrentIndex(m_model->rowOf(m_cart->selectedCustomer()));
    m_syncing = false;
}

void CustomerPicker::refreshColors()
{
    const auto paint = [](QToolButton* b, const QString& glyph, const QColor& color) {
        b->setIcon(Glyphs::icon(glyph, color, 20));
        // Each button takes its glyph's colour, with the border at half opacity and the background
        // at one tenth.
        StyleKit::setSheet(b, QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; background: %2; }")
                             .arg(StyleKit::cssRgba(color, 0.5), StyleKit::cssRgba(color, 0.1)));
    };
    paint(m_search, QStringLiteral("search"), AppTheme::accent());
    paint(m_add, QStringLiteral("add"), MessageColors::success());
}

// ---- entries ----

std::shared_ptr<const CustomerEntries> CustomerEntries::build(const SharedRecords<Ledger>& ledgers)
{
    return build(ledgers, AppLocale::currentLocale());
}

std::shared_ptr<const CustomerEntries> CustomerEntries::build(const SharedRecords<Ledger>& ledgers, const QString& language)
{
    auto entries = std::make_shared<CustomerEntries>();
    entries->list = ledgers.get();
    // The list pointer and its size are both kept, so a later check can tell apart another list
    // and the same list after it grew. A null list gives empty entries with size 0.
    entries->listSize = ledgers ? ledgers->size() : 0;
    entries->language = language;
    if (!ledgers)
        return entries;
    // The customer rule is worked out once for the whole list and then applied to each ledger, so
    // ledgers that are not customers get no entry.
    const PosLookup::CustomerRule rule = PosLookup::customerRuleFor(*ledgers);
    for (const Ledger& ledger : *ledgers) {
        if (!PosLookup::isCustomerLedger(ledger, rule))
            continue;
        const QString& value = ledger.name;
        // With duplicate names, only the first entry's index is kept. texts and values stay
        // parallel, one element per shown customer.
        if (!entries->firstByValue.contains(value))
            entries->firstByValue.insert(value, int(entries->values.size()));
        entries->texts.push_back(CustomerPicker::entryText(ledger, language));
        entries->values.push_back(value);
    }
    return entries;
}

// ---- model ----

CustomerListModel::CustomerListModel(QObject* parent) : QAbstractListModel(parent) {}

std::shared_ptr<const CustomerEntries> CustomerListModel::setEntries(std::shared_ptr<const CustomerEntries> entries)
{
    // The swap happens between the reset notifications, so views never read half-replaced entries.
    // After the swap, `entries` holds the old set, which is returned.
    beginResetModel();
    std::swap(m_entries, entries);
    endResetModel();
    return entries;
}

int CustomerListModel::rowOf(const QString& value) const
{
    // The walk-in value always maps to row 0, even before any entries exist.
    if (value == QLatin1String(PosCart::kWalkIn))
        return 0;
    if (!m_entries)
        return -1;
    const auto it = m_entries->firstByValue.constFind(value);
    // Rows are shifted by one for the walk-in row. For example, a name first found at entries
    // index 4 is row 5, and an unknown name gives -1.
    return it == m_entries->firstByValue.cend() ? -1 : it.value() + 1;
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + (m_entries ? int(m_entries->texts.size()) : 0);
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Only the walk-in text is translated here, on the main thread. Customer texts were made
        // in the entries' language when they were built.
        return row == 0 ? QCoreApplication::translate("CustomerPicker", "Walk-in Customer") : m_entries->texts[size_t(row - 1)];
    case Qt::UserRole:
        return row == 0 ? QString::fromLatin1(PosCart::kWalkIn) : m_entries->values[size_t(row - 1)];
    case Qt::FontRole:
        // Only the walk-in row gets a font, the bold one set by the picker. Other rows use the
        // view's default.
        return row == 0 ? QVariant(m_walkInFont) : QVariant();
    default:
        return {};
    }
}
