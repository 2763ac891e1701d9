#pragma once
// The widget side the sales invoice form and the purchase bill form share: the scrolling page with
// its title, close icon and error box, the party picker, the document number with its "Required"
// line, the branch and terms drop-downs, the item-row table with its add button, and the state
// behind them (the arguments, the dates, the chosen branch and terms, the message and the saving
// flag). Each form adds its own fields, rows, totals and saving; the texts it passes are read in
// its own translation context.
#include "vouchers/voucher_form_model.h"
#include "widgets/live_view.h"
#include "widgets/voucher_form_kit.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class SearchableContactDropdown;

class VoucherFormScreen : public QWidget, public LiveView {
public:
    using Callback = VoucherFormArguments::Callback;

    QString selectedBranchId() const { return m_selectedBranchId; }
    QString selectedTerms() const { return m_selectedTerms; }
    QDateTime dueDate() const { return m_dueDate; }
    bool isSaving() const { return m_isSaving; }
    QString errorMessage() const { return m_errorMessage; }
    bool isNarrow() const { return width() < 750; }

    void _chooseBranch(const QString& id);

protected:
    // A form that starts on `terms` and, until its branches say otherwise, `branchId`.
    VoucherFormScreen(const char* objectName, const QString& terms, const QString& branchId,
                      VoucherFormArguments arguments, QWidget* parent);

    // New arguments while the form stays on screen: the party picker's contacts, the branches and
    // the rows follow; everything entered is kept.
    void setFormArguments(VoucherFormArguments arguments);

    // The page in a vertical scroll area (the names are the area's and the page's object names),
    // the title row with the close icon (which cancels) and the error box. The page's column.
    QVBoxLayout* buildPage(const char* scrollName, const char* pageName, int spacing, FormTexts::Text title,
                           FormTexts::Text closeTip);
    // The party picker: `partyLabel` is the English word the picker reads in the current language;
    // `onChosen` gets the chosen name and the chosen record's id.
    void buildPartyPicker(const QString& partyLabel, const char* objectName,
                          std::function<void(const QString&, const Json&)> onChosen);
    // The ledger the document posts its party's amount to: the chosen party's own ledger when she
    // is a contact, else `controlLedger` (PartyLedger::postingLedgerFor).
    qint64 partyPostingLedger(qint64 controlLedger) const;
    // The document number field and the line under it that says it is required (hidden until a
    // save finds the field empty; typing hides it again).
    void buildNumberField(const char* fieldName, const char* errorName, FormTexts::Text required);
    // The branch drop-down, which chooses through _chooseBranch.
    void buildBranchCombo();
    // The terms drop-down: `terms` are the English values, shown through `textOf`; the entry of
    // the current terms is selected and a choice goes to `onChosen`.
    void buildTermsCombo(const QStringList& terms, std::function<QString(const QVariant& value)> textOf,
                         std::function<void(const QString&)> onChosen);
    // The "+ Add Row" button in a look of `variant` (connected by the form).
    void buildAddRow(FormTexts::Text text, const char* variant);

    // An empty number is refused: its field is marked, its line shown and it is brought into
    // view. True when it was refused.
    bool refuseEmptyNumber();
    // The terms chosen and the due date they give from the document date (see voucherDueDate).
    void setTerms(const QString& terms, std::initializer_list<int> netDays);
    // The party picker shows the party again and reads its texts in the current language, as do
    // the form's bound texts and the rows' delete icons.
    void retranslateForm();
    // The item picker of a row shows the row's item.
    static void showRowItem(QWidget* row, std::optional<qint64> itemId);

    // Everything shown, once the form is built and its state set.
    void renderAll();
    virtual void renderRows() = 0;
    virtual void renderTotals() = 0;
    void renderError();
    void renderBranches();
    virtual void applyColours() = 0;
    // The error box's and the required line's colours.
    void applyFormColours();

    VoucherFormArguments m_args;

    // State.
    QDateTime m_date; // the document's date
    QDateTime m_dueDate;
    QString m_selectedTerms;
    QString m_selectedBranchId;
    QString m_partyName; // empty until the user picks one
    Json m_partyId;      // the picked record's id; null when the name came without one
    bool m_isSaving = false;
    QString m_errorMessage;
    bool m_checkShown = false; // refusals are on screen and follow the edits

    // Widgets.
    FormTexts m_texts;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    FormErrorBox* m_errorBox = nullptr;
    SearchableContactDropdown* m_party = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_numberError = nullptr;
    BranchCombo* m_branch = nullptr;
    QComboBox* m_terms = nullptr;
    FormRowTable* m_rowTable = nullptr;
    QPushButton* m_addRow = nullptr;
};
