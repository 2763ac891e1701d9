/*
 * Shows a workspace's customers or suppliers in a table, with a segment toggle, a search field, a
 * header that switches between a compact and a wide arrangement, and a dialog that adds a contact.
 * A list request goes out through _fetchContacts, its rows are decoded on a worker, and the result
 * is applied only if it is newer than the rows already shown; endFetch then settles the loading
 * state. The in-flight counter, the loading flag and the type the loaded rows belong to are shared
 * by fetching, saving and render. render always ends in showRows, which picks the spinner, the
 * empty text or the table page.
 */
#include "screens/contacts/contacts_screen.h"

#include "widgets/column_fit.h"
#include "base/background.h"
#include "services/api_client.h"
#include "services/list_reply.h"
#include "services/contacts_service.h"
#include "services/ledgers_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds every widget before applyLayout, restyle and render run, since all three read them; the
// fetch comes last and sets the spinner page itself.
ContactsScreen::ContactsScreen(const Json& user, const Workspace& workspace, const QString& initialContactType,
                               const QString& viewKey, QWidget* parent)
    : QWidget(parent), m_user(user), m_baseCurrency(workspace.baseCurrency), m_viewKey(viewKey), m_contactType(initialContactType)
{
    setObjectName(QStringLiteral("contactsScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    m_title = new QLabel(tr("Contacts Directory"), this);
    m_title->setProperty("textStyle", "headlineMedium");
    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    m_newButton = new QPushButton(this);
    m_newButton->setObjectName(QStringLiteral("newContactButton"));
    m_newButton->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 18));
    connect(m_newButton, &QPushButton::clicked, this, &ContactsScreen::_showAddContactDialog);
    auto* segments = new QWidget(this);
    segments->setObjectName(QStringLiteral("segments"));
    auto* sl = new QHBoxLayout(segments);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    m_customers = new QPushButton(tr("Customers"), segments);
    m_customers->setObjectName(QStringLiteral("customersSegment"));
    m_suppliers = new QPushButton(tr("Suppliers"), segments);
    m_suppliers->setObjectName(QStringLiteral("suppliersSegment"));
    // The segments are checkable, but render resets both check states from m_contactType, so
    // clicking the checked segment does not leave it unchecked.
    for (QPushButton* b : {m_customers, m_suppliers}) {
        b->setCheckable(true);
        sl->addWidget(b);
    }
    connect(m_customers, &QPushButton::clicked, this, [this] { setContactType(QStringLiteral("Customer")); });
    connect(m_suppliers, &QPushButton::clicked, this, [this] { setContactType(QStringLiteral("Supplier")); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    // Typing only re-filters the rows already loaded through showRows; it never sends a request.
    connect(m_search, &QLineEdit::textChanged, this, [this] { showRows(); });
    m_header = new QGridLayout;
    m_header->setHorizontalSpacing(12);
    layout->addLayout(m_header);
    m_header->addWidget(segments, 3, 0); // placed for real by applyLayout
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("contactsCard"));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(1, 1, 1, 1);
    // These three pages are the spinner, the empty text and the table, and showRows picks one of
    // them on each render.
    m_body = new QStackedWidget(card);
    m_spinnerPage = new QWidget(m_body);
    auto* spl = new QVBoxLayout(m_spinnerPage);
    spl->addWidget(new Spinner(32, m_spinnerPage), 0, Qt::AlignCenter);
    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new ContactsTableView(m_body);
    m_table->setObjectName(QStringLiteral("contactsTable"));
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_table);
    cl->addWidget(m_body);
    layout->addWidget(card, 1);
    // The first call always lays out the header because m_laidOut is still false, whatever the
    // width.
    applyLayout();
    restyle();
    render();
    _fetchContacts();
}

void ContactsScreen::setArguments(const Json& user, const Workspace& workspace, const QString& initialContactType,
                                  const QString& viewKey)
{
    m_user = user;
    m_baseCurrency = workspace.baseCurrency;
    // With the same key, the rows and the search text are kept; a changed base currency is picked
    // up by showRows, which refits the columns when m_fittedCurrency differs.
    if (viewKey != m_viewKey) {
        // Another of the directory's keys: the view starts anew on that key's type.
        m_viewKey = viewKey;
        m_contactType = initialContactType;
        m_search->clear();
        // An empty record set takes the old key's rows out of the model, and clearing m_rowsType
        // makes shownRows and showRows treat the type as unloaded until the new reply is applied.
        m_contacts = makeSharedRecords<Contact>();
        m_table->contactsModel()->setContacts(m_contacts);
        m_columnsFitted = false;
        m_rowsType.clear();
        _fetchContacts();
    }
    render();
}

// Re-applies the translated texts, the theme's styles and the current page, for a language or
// theme change.
void ContactsScreen::refreshView()
{
    applyHeaderTexts();
    restyle();
    render();
}

void ContactsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Layout follows the base class resize, so width() already holds the new size.
    applyLayout();
}

void ContactsScreen::applyLayout()
{
    // A width of 640 is compact and 650 is wide; the early return keeps each resize within one
    // mode from removing and re-adding the header widgets.
    const bool compact = width() < 650;
    if (m_laidOut && compact == m_compact)
        return;
    m_laidOut = true;
    m_compact = compact;
    QWidget* segments = findChild<QWidget*>(QStringLiteral("segments"));
    // All five header widgets leave the grid before being added to their new cells, so none sits
    // in two cells.
    for (QWidget* w : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(m_newButton), segments,
                       static_cast<QWidget*>(m_search)})
        m_header->removeWidget(w);
    // The texts depend on m_compact, so they are applied only after it has been set above.
    applyHeaderTexts();
    if (compact) {
        // Caps the subtitle at two lines: with a line spacing of 18 px, the cap is 18 × 2 + 4 = 40
        // px.
        m_subtitle->setMaximumHeight(m_subtitle->fontMetrics().lineSpacing() * 2 + 4);
        m_header->addWidget(m_title, 0, 0);
        m_header->addWidget(m_subtitle, 1, 0);
        m_header->addWidget(m_newButton, 2, 0, Qt::AlignLeft);
        m_header->addWidget(segments, 3, 0, Qt::AlignLeft);
        m_header->addWidget(m_search, 4, 0);
        m_header->setColumnStretch(1, 0);
    } else {
        m_subtitle->setMaximumHeight(QWIDGETSIZE_MAX);
        m_header->addWidget(m_title, 0, 0);
        m_header->addWidget(m_subtitle, 1, 0);
        // In wide mode, the new-contact button spans rows 0 and 1 of column 1 and sits level with
        // the title and subtitle.
        m_header->addWidget(m_newButton, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        m_header->addWidget(segments, 2, 0, Qt::AlignLeft);
        m_header->addWidget(m_search, 2, 1);
        // The stretch gives the spare width to the search field's column; compact mode uses only
        // column 0, so the stretch goes back to 0.
        m_header->setColumnStretch(1, 1);
    }
}

// The header's texts for the current layout, in the current language (the screen outlives a
// language switch).
void ContactsScreen::applyHeaderTexts()
{
    m_title->setText(tr("Contacts Directory"));
    m_customers->setText(tr("Customers"));
    m_suppliers->setText(tr("Suppliers"));
    if (m_compact) {
        m_subtitle->setText(tr("Manage Customers, Suppliers, Credit Limits, and Ledger Balances."));
        // Compact mode offers only the short hint.
        ColumnFit::fitPlaceholder(m_search, {tr("Search contacts...")});
    } else {
        m_subtitle->setText(tr("Manage Customers, Suppliers, Credit Limits, and Outstanding Ledger Balances."));
        // The whole hint where the field is wide enough, a short one where it is not.
        ColumnFit::fitPlaceholder(m_search, {tr("Search by contact name, company, or phone..."), tr("Search contacts...")});
    }
}

// Returns nothing while the loaded rows belong to the other type; otherwise maps the model's rows
// that match the search back to their records in m_contacts.
RecordList<Contact> ContactsScreen::shownRows() const
{
    if (m_rowsType != m_contactType)
        return {};
    RecordList<Contact> out;
    for (int row : m_table->contactsModel()->shownRows())
        out.push_back((*m_contacts)[std::size_t(row)]);
    return out;
}

// render runs first so the segment and the button text switch at once; the fetch follows even when
// the type is unchanged.
void ContactsScreen::setContactType(const QString& type)
{
    m_contactType = type;
    render();
    _fetchContacts();
}

void ContactsScreen::_fetchContacts()
{
    // Without a dataid, no request goes out and the loading state is left as it was.
    const QString dataid = JsonUtil::text(m_user, "dataid");
    if (dataid.isEmpty())
        return;
    // The type is copied so that the reply can be matched against the segment that is current when
    // it arrives.
    const QString type = m_contactType;
    // m_pending counts the requests in flight, so overlapping fetches keep the spinner until the
    // last one ends.
    ++m_pending;
    m_isLoading = true;
    render();
    whenReady(ContactsService::list(dataid, type), this,
              [this, type](Json reply) {
                  // A reply for the other segment is dropped.
                  if (!(type == m_contactType && ListReply::hasRows(reply))) {
                      endFetch();
                      return;
                  }
                  auto rows = std::make_shared<JsonList>(ListReply::takeRows(reply));
                  // Arrival numbers follow the order in which the list replies come in; if the
                  // worker for reply 2 finishes before the worker for reply 1, reply 2 is applied
                  // and reply 1's result is then discarded.
                  const int arrival = ++m_arrivals;
                  // The records are made on a worker, the JSON rows freed there, and what the
                  // search and the column fit read of them made there too.
                  struct Read {
                      SharedRecords<Contact> contacts;
                      std::shared_ptr<const ContactsTableModel::Prepared> prepared;
                  };
                  const QString currency = m_baseCurrency;
                  whenReady(inBackground([rows, currency] {
                                // A worker's heap grows a page at a time unless its room is taken at once.
                                MemoryUtil::reserveThreadHeap(rows->size() * (sizeof(Contact) + 512));
                                Read read;
                                read.contacts = makeSharedRecords(Contact::decodeList(*rows));
                                *rows = JsonList();
                                // Uses the currency copied at 313, so the worker never reads the
                                // screen's members.
                                read.prepared = ContactsTableModel::prepare(*read.contacts, currency);
                                return read;
                            }),
                            this, [this, type, arrival](Read read) {
                                // Rows that came before the ones shown are not shown over them.
                                if (arrival > m_appliedArrival) {
                                    m_appliedArrival = arrival;
                                    m_contacts = std::move(read.contacts);
                                    // The currency is set before the contacts so the model formats
                                    // the new rows with it.
                                    m_table->contactsModel()->setCurrency(m_baseCurrency);
                                    m_table->contactsModel()->setContacts(m_contacts, std::move(read.prepared));
                                    // Newly applied rows make the next showRows fit the columns
                                    // again.
                                    m_columnsFitted = false;
                                    m_rowsType = type;
                                }
                                // Runs for applied and discarded results alike, so every increment
                                // of m_pending is matched.
                                endFetch();
                            });
              });
}

// Decrements the in-flight count and stays loading while any fetch is still pending; fetched is
// emitted after render, so listeners see the final page.
void ContactsScreen::endFetch()
{
    --m_pending;
    m_isLoading = m_pending > 0;
    render();
    emit fetched();
}

void ContactsScreen::_showAddContactDialog()
{
    // The type is fixed when the dialog opens, so switching segments while it is open still saves
    // the type named in its title.
    const QString type = m_contactType;
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("addContactDialog"));
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(24, 20, 24, 20);
    auto* title = new QLabel(type == QLatin1String("Supplier") ? tr("Add New Supplier") : tr("Add New Customer"), dialog);
    title->setProperty("textStyle", "titleLarge");
    outer->addWidget(title);
    // Puts a caption above a line edit in one box, adds the box to the given layout and returns
    // the edit.
    auto field = [dialog](const QString& label, const QString& name, QLayout* into) {
        auto* box = new QWidget(dialog);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(label, box);
        caption->setProperty("textStyle", "inputLabel");
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        l->addWidget(caption);
        l->addWidget(edit);
        into->addWidget(box);
        return edit;
    };
    QLineEdit* name = field(tr("Contact Name *"), QStringLiteral("nameField"), outer);
    QLineEdit* company = field(tr("Company / Business Name"), QStringLiteral("companyField"), outer);
    auto* row1 = new QHBoxLayout;
    QLineEdit* email = field(tr("Email Address"), QStringLiteral("emailField"), row1);
    QLineEdit* phone = field(tr("Phone Number"), QStringLiteral("phoneField"), row1);
    phone->setLayoutDirection(Qt::LeftToRight); // "+971…" keeps its sign in front in Arabic too
    outer->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    QLineEdit* vat = field(tr("TRN / VAT Number"), QStringLiteral("vatField"), row2);
    QLineEdit* limit = field(tr("Credit Limit (%1)").arg(AppLocale::leftToRight(m_baseCurrency)), QStringLiteral("creditLimitField"), row2);
    limit->setText(QStringLiteral("10000.00"));
    outer->addLayout(row2);
    auto* addressCaption = new QLabel(tr("Full Address (Building, Street, PO Box, City, Country)"), dialog);
    addressCaption->setProperty("textStyle", "inputLabel");
    outer->addWidget(addressCaption);
    auto* address = new QPlainTextEdit(dialog);
    address->setObjectName(QStringLiteral("addressField"));
    // Three lines inside the style sheet's padding (12 px), border (1 px) and the text's margins.
    address->ensurePolished();
    // ensurePolished applies the style sheet's font before it is measured; with a line spacing of
    // 20 and a margin of 4, the height is 60 + 26 + 8 + 2 = 96 px.
    address->setFixedHeight(address->fontMetrics().lineSpacing() * 3 + 2 * (12 + 1)
                            + 2 * int(address->document()->documentMargin()) + 2);
    outer->addWidget(address);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    auto* saveButton = new QPushButton(tr("Save Contact"), dialog);
    saveButton->setObjectName(QStringLiteral("saveContactButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { ModalSheet::containing(dialog)->done(0); });
    // The sheet can outlive the screen, so save runs only while the screen still exists.
    QPointer<ContactsScreen> guard(this);
    // The connection's context is the dialog, so this handler and its captured edit pointers go
    // away with it.
    connect(saveButton, &QPushButton::clicked, dialog, [=, this] {
        ContactsModel::ContactForm form{name->text(),  company->text(),           email->text(), phone->text(),
                                        vat->text(),   address->toPlainText(),    limit->text()};
        // An empty or blank name leaves the dialog open with no message.
        if (form.name.trimmed().isEmpty())
            return;
        if (const auto refused = ContactsModel::limitRefusal(form)) {
            TransientMessages::instance().showError(*refused);
            limit->setFocus();
            return; // the dialog stays open with its input
        }
        const auto body = ContactsModel::saveRequest(JsonUtil::text(m_user, "dataid"), type, form);
        // When no request body can be built, the dialog likewise stays open without a message.
        if (!body)
            return;
        // The sheet closes with result 1 before the request is sent.
        ModalSheet::containing(dialog)->done(1);
        if (guard)
            guard->save(*body);
    });
    ModalSheet::openDialog(this, dialog, 500 + 48);
}

void ContactsScreen::save(const Json& body)
{
    m_isLoading = true;
    render();
    whenReady(ContactsService::save(body), this, [this](Json reply) {
        // Only a reply object whose success field is exactly true counts as saved; anything else
        // shows the server's error or the default text.
        if (reply.is_object() && reply.value("success", Json()) == Json(true)) {
            _fetchContacts();
            fetchLedgers();
        } else {
            TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Failed to save contact.")));
        }
        m_isLoading = m_pending > 0;
        render();
    });
}

void ContactsScreen::fetchLedgers()
{
    // The saved contact is a ledger: the new ledger list goes to the shell, so every party picker
    // offers it at once (and a document made out to it posts to its own ledger).
    const QString dataid = JsonUtil::text(m_user, "dataid");
    // Uses the same dataid as the contacts but does not check it; a reply without rows changes
    // nothing, and the ledgers are decoded on a worker before being emitted.
    whenReady(LedgersService::list(dataid), this, [this](Json reply) {
        if (!ListReply::hasRows(reply))
            return;
        auto rows = std::make_shared<JsonList>(ListReply::takeRows(reply));
        whenReady(inBackground([rows] { return Ledger::decodeShared(*rows); }), this,
                  [this](SharedRecords<Ledger> ledgers) { emit ledgersReplaced(ledgers); });
    });
}

void ContactsScreen::restyle()
{
    // Style sheets re-polish their widgets: set when the theme or the language changes, never
    // per keystroke.
    const QString segmentStyle = QStringLiteral("QPushButton { border-radius: 0; padding: 8px 16px; background: %1; color: %2; }"
                                                "QPushButton:checked { background: %3; color: %4; }")
                                     .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::accent().name())
                                     .arg(StyleKit::legibleOn(Qt::white, AppTheme::accent()).name());
    m_customers->setStyleSheet(segmentStyle);
    m_suppliers->setStyleSheet(segmentStyle);
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 12pt; color: %1;").arg(AppTheme::textSecondary().name()));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    // The title and its line start on the reading side (QLabel follows its English text left).
    StyleKit::alignLeading(m_title);
    StyleKit::alignLeading(m_subtitle, Qt::AlignTop);
    // The card is found by its object name because no member holds it.
    if (QFrame* card = findChild<QFrame*>(QStringLiteral("contactsCard")))
        AppTheme::cardDecoration().applyTo(card);
    m_table->viewport()->update(); // the palette's colours
}

void ContactsScreen::render()
{
    // Sets the button text and the segment checks from m_contactType before the page is chosen.
    const bool suppliers = m_contactType == QLatin1String("Supplier");
    m_newButton->setText(suppliers ? tr("New Supplier") : tr("New Customer"));
    m_customers->setChecked(m_contactType == QLatin1String("Customer"));
    m_suppliers->setChecked(m_contactType == QLatin1String("Supplier"));
    showRows();
}

void ContactsScreen::showRows()
{
    // While a fetch or a save is running, only the spinner shows; the search is applied once
    // loading ends, because that path calls render again.
    if (m_isLoading) {
        m_body->setCurrentWidget(m_spinnerPage);
        return;
    }
    ContactsTableModel* model = m_table->contactsModel();
    // The search is applied before rows are counted, so a search that matches nothing shows the
    // empty text.
    model->applySearch(m_search->text());
    if (m_rowsType != m_contactType || model->rowCount() == 0) {
        const bool suppliers = m_contactType == QLatin1String("Supplier");
        m_empty->setText(suppliers ? tr("No Supplier records found.") : tr("No Customer records found."));
        m_body->setCurrentWidget(m_empty);
        return;
    }
    model->setCurrency(m_baseCurrency);
    // Columns are fitted once per applied list and once per currency change, not on every
    // keystroke.
    if (!m_columnsFitted || m_fittedCurrency != m_baseCurrency) {
        m_columnsFitted = true;
        m_fittedCurrency = m_baseCurrency;
        m_table->fitColumns();
    }
    m_body->setCurrentWidget(m_table);
}
