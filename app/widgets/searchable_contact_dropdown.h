#pragma once
// The party field of the voucher forms: shows the chosen party's name and, when tapped, opens a
// search dialog over a list of party records (the shell's cached ledgers); the chosen record comes
// back as a ContactSelection.
#include "json/json.h"
#include "records/ledger.h"
#include "widgets/searchable_picker_support.h"

#include <QString>
#include <functional>
#include <vector>

class QLabel;

// The party handed back to the form.
struct ContactSelection {
    Json id;         // the record's id unchanged (null when absent)
    QString name;    // name, else company_name
    QString trn;     // vat_number, else trn
    QString phone;
    QString email;
    QString address; // line breaks kept

    static ContactSelection fromRecord(const Ledger& record);
    // {"id", "name", "trn", "phone", "email", "address"} in this order.
    Json toJson() const;
    bool operator==(const ContactSelection&) const = default;
};

// The visible records of a contact list for one search text.
class ContactListModel : public PickerRecordsModel<SharedRecords<Ledger>> {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, AvatarRole, RecordIndexRole };

    explicit ContactListModel(SharedRecords<Ledger> contacts, QObject* parent = nullptr);

protected:
    QVariant recordData(const Ledger& record, int role) const override;
};

// The search dialog (modal). The selection callback runs when an entry is tapped; the dialog then
// closes. The close button and Escape close it without a selection.
class ContactSearchModal : public PickerDialog {
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const ContactSelection&)>;

    ContactSearchModal(SharedRecords<Ledger> contacts, const QString& partyLabel, SelectionCallback onSelect,
                       QWidget* parent = nullptr);

    QString searchQuery() const { return m_searchQuery; }
    ContactListModel* model() const { return m_model; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    // Taps the visible entry at `row`.
    void chooseRow(int row) { rowChosen(row); }

    // Filter: a record with an empty name is never shown; a query of blanks shows every other one;
    // otherwise the lower-cased query must occur in the name, email, phone or VAT number (else trn).
    static bool matches(const Ledger& record, const QString& query);
    // name, else company_name, as text ("" when both are absent).
    static QString displayName(const Ledger& record);
    // "TRN: …", "Phone: …", "Addr: …" (line breaks as ", "), the non-empty ones joined by " | ".
    static QString subtitle(const Ledger& record);
    // The first character of the name, upper-cased.
    static QString avatarLetter(const QString& name);

    // The party label ("Customer", "Supplier / Vendor"...) as the current language reads it.
    static QString partyShown(const QString& partyLabel);
    static QString titleFor(const QString& partyLabel) { return tr("Search & Select %1").arg(partyShown(partyLabel)); }
    static QString hintFor(const QString& partyLabel)
    {
        return tr("Search %1 name, TRN, phone, email...").arg(partyShown(partyLabel));
    }
    static QString emptyTextFor(const QString& partyLabel)
    {
        return tr("No %1s found matching search.").arg(partyShown(partyLabel).toLower());
    }

protected:
    void rowChosen(int row) override;
    void refreshOwnColours() override;

private:
    SharedRecords<Ledger> m_contacts;
    QString m_partyLabel;
    SelectionCallback m_onSelect;
    QString m_searchQuery;
    ContactListModel* m_model = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyLabel = nullptr;
};

class SearchableContactDropdown : public PickerField {
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const ContactSelection&)>;

    SearchableContactDropdown(const QString& selectedName, SharedRecords<Ledger> contacts, const QString& partyLabel,
                              SelectionCallback onSelected, QWidget* parent = nullptr);

    // The field keeps nothing of a choice: the form shows it by passing the new name.
    void setSelectedName(const QString& name);
    void setContacts(SharedRecords<Ledger> contacts);
    void setOnSelected(SelectionCallback onSelected) { m_onSelected = std::move(onSelected); }
    const SelectionCallback& onSelected() const { return m_onSelected; }

    QString selectedName() const { return m_selectedName; }
    // The text shown: the name, or "Search & Select <party>..." when it is blank.
    QString displayText() const { return text(); }

    // Opens the search dialog over the form (what a tap does); it deletes itself when closed.
    ContactSearchModal* _showSearchDialog();

    // The search keys of the field's list once they are made (null until then).
    const std::shared_ptr<const ContactSearchKeys>& keys() const { return m_keys; }

private:
    void updateDisplay();
    void holdKeys();
    QString m_selectedName;
    SharedRecords<Ledger> m_contacts;
    std::shared_ptr<const ContactSearchKeys> m_keys;
    QString m_partyLabel;
    SelectionCallback m_onSelected;
};
