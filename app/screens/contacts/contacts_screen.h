#pragma once
// "Contacts Directory": the workspace's customers or suppliers (ledgers kept by the server, from
// GET "/api/contacts/list?dataid=…&type=…"), with a segment switch between the two, a search and
// a read-only table, and the "Add New" dialog that posts to "/api/contacts/save". Each fetch is
// tagged with its type: only a reply for the segment now shown is applied, and rows show only
// under their own type. A refused save shows the reply's error. The rows are read into records on
// a worker, and replies are applied in the order they came. The table is a model and a view
// (contacts_table.h): a keystroke filters positions, and only the rows in sight become text.
#include "contacts/contacts_model.h"
#include "screens/contacts/contacts_table.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QGridLayout;

class ContactsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    // `viewKey` is the router's key: the view starts anew (type, search, fetch) when it changes.
    // Of the workspace it keeps the base currency (the contacts come from the server, not from it).
    ContactsScreen(const Json& user, const Workspace& workspace, const QString& initialContactType = QStringLiteral("Customer"),
                   const QString& viewKey = QString(), QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, const QString& initialContactType = QStringLiteral("Customer"),
                      const QString& viewKey = QString());

    void refreshView() override;

    bool isLoading() const { return m_isLoading; }
    QString contactType() const { return m_contactType; }
    // The rows shown: those of the last applied fetch when it was for the shown type.
    RecordList<Contact> shownRows() const;
    bool isCompact() const { return m_compact; }
    ContactsTableView* table() const { return m_table; }

    void setContactType(const QString& type);
    void _fetchContacts();
    void _showAddContactDialog();

signals:
    void fetched();
    // After a contact was saved: the workspace's ledgers as the server now lists them.
    void ledgersReplaced(const SharedRecords<Ledger>& ledgers);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void save(const Json& body);
    void fetchLedgers();
    // A fetch ended (applied or not): the spinner goes with the last one pending.
    void endFetch();
    void render();
    // The table or the empty text for the search as typed (a keystroke comes here alone).
    void showRows();
    void restyle();
    void applyLayout();
    void applyHeaderTexts();

    Json m_user;
    QString m_baseCurrency;
    QString m_viewKey;
    QString m_contactType;
    QString m_rowsType;
    SharedRecords<Contact> m_contacts = makeSharedRecords<Contact>();
    int m_arrivals = 0;       // replies with rows come numbered in the order they arrive
    int m_appliedArrival = 0; // the number of the rows shown
    QString m_fittedCurrency;
    bool m_columnsFitted = false;
    bool m_isLoading = false;
    int m_pending = 0;
    bool m_compact = false;
    bool m_laidOut = false;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_customers = nullptr;
    QPushButton* m_suppliers = nullptr;
    QLineEdit* m_search = nullptr;
    QGridLayout* m_header = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_empty = nullptr;
    ContactsTableView* m_table = nullptr;
    QWidget* m_spinnerPage = nullptr;
};
