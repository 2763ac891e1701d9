/*
 * Supplies the party picker. SearchableContactDropdown shows the chosen name and, when clicked,
 * opens a ContactSearchModal over the same shared list. The modal's ContactListModel filters that
 * list through matches as the search text changes, and ContactDelegate paints each visible row. A
 * chosen row becomes a ContactSelection passed to the callback. The field and the modal both ask
 * PickerKeys for the list's search keys, and a QPointer check drops a reply whose receiver is
 * gone.
 */
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"

#include <QCoreApplication>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class ContactDelegate : public PickerRowDelegate {
public:
    explicit ContactDelegate(QObject* parent) : PickerRowDelegate(QSize(200, 60), parent) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, bool rtl) const override
    {
        const QRect r = option.rect;
        const int d = 36;
        // The 36-pixel avatar sits 8 pixels in from the start edge (the right one in right-to-left
        // rows) and is centred vertically, 12 pixels down in a 60-pixel row.
        const QRect avatar(rtl ? r.right() - 8 - d : r.left() + 8, r.top() + (r.height() - d) / 2, d, d);
        QColor tint = AppTheme::accent();
        tint.setAlphaF(0.10);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawEllipse(avatar);
        p->setPen(AppTheme::accent());
        p->setFont(PickerStyle::font(14, QFont::Bold));
        p->drawText(avatar, Qt::AlignCenter, index.data(ContactListModel::AvatarRole).toString());

        // The text takes what is left between the avatar plus a 12-pixel gap and an 8-pixel margin
        // at the far edge.
        const QRect text = rtl ? QRect(r.left() + 8, r.top(), avatar.left() - 12 - r.left() - 8, r.height())
                               : QRect(avatar.right() + 12, r.top(), r.right() - 8 - avatar.right() - 12, r.height());
        // Absolute: the painter of a right-to-left view would mirror a plain left or right again.
        const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
        const QFont nameFont = PickerStyle::font(13, QFont::Bold);
        const QFont subFont = PickerStyle::font(11);
        const QString subtitle = index.data(ContactListModel::SubtitleRole).toString();
        const int nameH = QFontMetrics(nameFont).height();
        const int subH = QFontMetrics(subFont).height();
        // Name and subtitle, with a 2-pixel gap, are centred as one block: with line heights of 17
        // and 14 in a 60-pixel row, the name starts (60 - 33) / 2 = 13 pixels down.
        const int top = r.top() + (r.height() - nameH - 2 - subH) / 2;
        p->setFont(nameFont);
        p->setPen(AppTheme::textPrimary());
        p->drawText(QRect(text.left(), top, text.width(), nameH), align,
                    OwnDirection::elided(QFontMetrics(nameFont), index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        p->setFont(subFont);
        p->setPen(AppTheme::textSecondary());
        p->drawText(QRect(text.left(), top + nameH + 2, text.width(), subH), align,
                    OwnDirection::elided(QFontMetrics(subFont), subtitle, Qt::ElideRight, text.width()));
    }
};

} // namespace

// ---- selection ----

ContactSelection ContactSelection::fromRecord(const Ledger& record)
{
    ContactSelection s;
    // A record that is not an object yields a default-constructed selection.
    if (!record.object)
        return s;
    s.id = record.id;
    s.name = ContactSearchModal::displayName(record);
    s.trn = record.vatOrTrn();
    s.phone = record.phone;
    s.email = record.email;
    s.address = record.address;
    return s;
}

Json ContactSelection::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = JsonUtil::str(name);
    j["trn"] = JsonUtil::str(trn);
    j["phone"] = JsonUtil::str(phone);
    j["email"] = JsonUtil::str(email);
    j["address"] = JsonUtil::str(address);
    return j;
}

// ---- model ----

ContactListModel::ContactListModel(SharedRecords<Ledger> contacts, QObject* parent)
    : PickerRecordsModel(pickerList(std::move(contacts)), &ContactSearchModal::matches, RecordIndexRole, parent)
{
}

// DisplayRole and AccessibleTextRole both give the display name, and the avatar letter is taken
// from that same name, so the row, its accessible text and its letter agree.
QVariant ContactListModel::recordData(const Ledger& record, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ContactSearchModal::displayName(record);
    case SubtitleRole:
        return ContactSearchModal::subtitle(record);
    case AvatarRole:
        return ContactSearchModal::avatarLetter(ContactSearchModal::displayName(record));
    default:
        return {};
    }
}

// ---- dialog ----

bool ContactSearchModal::matches(const Ledger& record, const QString& query)
{
    // The texts the search keys hold, read from the record.
    QStringList texts;
    // A record whose fields the keys would not hold is rejected before the query is looked at, so
    // it stays hidden even for an empty query.
    if (!ContactSearchKeys::fields(record, texts))
        return false;
    const QString q = PickerSearchKeys::fold(query);
    // The folded query is compared with each lower-cased text; an empty folded query keeps every
    // record that passed the first test.
    return q.isEmpty() || std::any_of(texts.cbegin(), texts.cend(), [&q](const QString& t) { return t.toLower().contains(q); });
}

QString ContactSearchModal::displayName(const Ledger& record) { return record.nameOrCompany(); }

QString ContactSearchModal::partyShown(const QString& partyLabel)
{
    // The party labels the forms pass, so the translation knows them.
    static const char* const known[] = {
        QT_TRANSLATE_NOOP("ContactSearchModal", "Customer"),
        QT_TRANSLATE_NOOP("ContactSearchModal", "Supplier"),
        QT_TRANSLATE_NOOP("ContactSearchModal", "Supplier / Vendor"),
        QT_TRANSLATE_NOOP("ContactSearchModal", "Customer / Party"),
        QT_TRANSLATE_NOOP("ContactSearchModal", "Vendor / Party"),
    };
    Q_UNUSED(known);
    // The array above only makes these labels visible to the translation tools, and Q_UNUSED
    // quiets its warning; the lookup is by the label text itself, so a label with no translation
    // comes back unchanged.
    return QCoreApplication::translate("ContactSearchModal", partyLabel.toUtf8().constData());
}

QString ContactSearchModal::subtitle(const Ledger& record)
{
    QStringList parts;
    const QString& trn = record.vatOrTrn();
    const QString& phone = record.phone;
    QString address = record.address;
    if (!trn.isEmpty())
        parts << tr("TRN: %1").arg(AppLocale::leftToRight(trn));
    if (!phone.isEmpty())
        parts << tr("Phone: %1").arg(AppLocale::leftToRight(phone));
    if (!address.isEmpty()) {
        // The CR LF pair is replaced first, so it becomes one separator rather than two; lone LF
        // and CR are handled after it.
        address.replace(QLatin1String("\r\n"), QLatin1String(", "));
        address.replace(QLatin1Char('\n'), QLatin1String(", "));
        address.replace(QLatin1Char('\r'), QLatin1String(", "));
        parts << tr("Addr: %1").arg(AppLocale::isolated(address));
    }
    return parts.join(QStringLiteral(" | "));
}

QString ContactSearchModal::avatarLetter(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, so both are kept
    // when the first is a high surrogate; a lone unit is still taken as one.
    const qsizetype n = (name[0].isHighSurrogate() && name.size() > 1) ? 2 : 1;
    return name.left(n).toUpper();
}

ContactSearchModal::ContactSearchModal(SharedRecords<Ledger> contacts, const QString& partyLabel, SelectionCallback onSelect,
                                       QWidget* parent)
    : PickerDialog(550, 500, parent), m_contacts(pickerList(std::move(contacts))),
      m_partyLabel(partyLabel), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("contactSearchDialog"));
    setWindowTitle(titleFor(partyLabel));

    m_badge = new QLabel;
    m_badge->setObjectName(QStringLiteral("contactSearchBadge"));
    m_badge->setFixedSize(28, 28);
    m_badge->setAlignment(Qt::AlignCenter);

    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("contactEmptyState"));
    auto* emptyColumn = new QVBoxLayout(empty);
    // Stretches above and below centre the icon and the label vertically in the empty-state
    // widget.
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel(empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyIcon);
    m_emptyLabel = emptyText(emptyTextFor(partyLabel), QStringLiteral("contactEmptyLabel"), empty);
    emptyColumn->addWidget(m_emptyLabel);
    emptyColumn->addStretch(1);

    // The model must exist before buildFrame, which receives it with the delegate and the
    // empty-state widget.
    m_model = new ContactListModel(m_contacts, this);
    buildFrame(m_badge, titleFor(partyLabel), hintFor(partyLabel), m_model, new ContactDelegate(this), empty);
    searchField()->setObjectName(QStringLiteral("contactSearchField"));
    listView()->setObjectName(QStringLiteral("contactList"));

    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchQuery = text;
        m_model->setQuery(text);
    });
    // The list's keys, made once per list (the field asked for them when it was given the list):
    // until they are here the search reads the records.
    QPointer<ContactListModel> model(m_model);
    // The QPointer lets a late reply be dropped when the model has already been destroyed.
    PickerKeys::request<ContactSearchKeys>(m_contacts, this, [model](std::shared_ptr<const ContactSearchKeys> keys) {
        if (model)
            model->setKeys(std::move(keys));
    });
}

void ContactSearchModal::refreshOwnColours()
{
    // A round accent badge with a white person-search icon.
    QPixmap badge(QSize(28, 28) * devicePixelRatioF());
    // The pixmap holds 28 times the ratio device pixels per side but draws as 28 logical pixels,
    // so the badge stays sharp on high-density screens.
    badge.setDevicePixelRatio(devicePixelRatioF());
    // A transparent fill leaves the corners outside the circle showing the background.
    badge.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished before the pixmap is handed to
        // the label; the 16-pixel icon at (6, 6) is centred in the 28-pixel circle.
        QPainter p(&badge);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        p.drawEllipse(QRectF(0, 0, 28, 28));
        p.drawPixmap(QRect(6, 6, 16, 16), PickerIcons::pixmap(PickerIcons::Kind::PersonSearch, Qt::white, 16, devicePixelRatioF()));
    }
    m_badge->setPixmap(badge);
    m_emptyIcon->setPixmap(PickerIcons::pixmap(PickerIcons::Kind::PersonOff, AppTheme::textMuted(), 36, devicePixelRatioF()));
    m_emptyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textMuted().name()));
}

void ContactSearchModal::rowChosen(int row)
{
    // recordIndex turns a visible row into a position in the full list; a negative value means the
    // row has no record, and nothing is chosen.
    const int recordAt = m_model->recordIndex(row);
    if (recordAt < 0)
        return;
    const ContactSelection selection = ContactSelection::fromRecord((*m_contacts)[size_t(recordAt)]);
    finishWith([this, &selection] {
        if (m_onSelect)
            m_onSelect(selection);
    });
}

// ---- field ----

SearchableContactDropdown::SearchableContactDropdown(const QString& selectedName, SharedRecords<Ledger> contacts,
                                                     const QString& partyLabel, SelectionCallback onSelected,
                                                     QWidget* parent)
    : PickerField(PickerIcons::Kind::PersonSearch, parent), m_selectedName(selectedName),
      m_contacts(pickerList(std::move(contacts))), m_partyLabel(partyLabel),
      m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("contactPicker"));
    // A click opens the search dialog; holdKeys runs at once so the keys may be ready by the time
    // it opens.
    connect(this, &QAbstractButton::clicked, this, [this] { _showSearchDialog(); });
    holdKeys();
    updateDisplay();
}

void SearchableContactDropdown::holdKeys()
{
    // Asked for as soon as the list is given, so that they are made by the time the dialog opens.
    QPointer<SearchableContactDropdown> self(this);
    PickerKeys::request<ContactSearchKeys>(m_contacts, this, [self](std::shared_ptr<const ContactSearchKeys> keys) {
        // A reply is kept only when the field is alive and the keys were made from the list it
        // holds now, so a reply for a list replaced by setContacts is dropped.
        if (self && keys && keys->madeFrom(self->m_contacts))
            self->m_keys = std::move(keys);
    });
}

void SearchableContactDropdown::setSelectedName(const QString& name)
{
    m_selectedName = name;
    updateDisplay();
}

void SearchableContactDropdown::setContacts(SharedRecords<Ledger> contacts)
{
    m_contacts = pickerList(std::move(contacts));
    // Keys built from the previous list are dropped, keys that still match are kept, and a new
    // request is made only when none are held.
    if (m_keys && !m_keys->madeFrom(m_contacts))
        m_keys.reset();
    if (!m_keys)
        holdKeys();
}

void SearchableContactDropdown::updateDisplay()
{
    // A name of only blanks counts as no choice and shows the prompt naming the translated party.
    if (m_selectedName.trimmed().isEmpty())
        setDisplay(tr("Search & Select %1...").arg(ContactSearchModal::partyShown(m_partyLabel)), false);
    else
        setDisplay(m_selectedName, true);
}

ContactSearchModal* SearchableContactDropdown::_showSearchDialog()
{
    return openPickerDialog<ContactSearchModal>(this, m_contacts, m_partyLabel);
}
