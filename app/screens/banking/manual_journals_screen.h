#pragma once
// "Manual Journals": the list of the company's journal vouchers and the entry dialog that posts a
// new general journal (voucher type 2) to POST "/api/vouchers/create". A journal can be posted
// only while its debits and credits balance to the cent, no amount is negative and the total is
// above zero. After a successful post the screen asks the shell to reload its lists (onRefresh);
// the new journal shows once the shell hands the screen the reloaded vouchers.
#include "workspace/workspace.h"
#include "vouchers/voucher_records.h"
#include "json/json.h"
#include "widgets/live_view.h"
#include "widgets/voucher_form_kit.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// One line of the entry dialog: an account (none until chosen), a debit and a credit. The amounts
// are kept as typed: a field shows its amount back when the lines are laid out again, a debit or
// credit above zero (0.001 too) clears the other side, and a negative one (-0.001 too) refuses the
// post; the balance and the posted lines take their cents.
struct JournalDraftLine {
    quint64 key = 0; // identity of the line while the dialog is open
    std::optional<qint64> ledgerId;
    double debit = 0.0;
    double credit = 0.0;
};

// The totals of the lines as they are posted (each amount in whole cents).
struct JournalBalance {
    Money debit;
    Money credit;
    bool hasNegative = false;
    bool tooLarge = false; // an amount, or a total, beyond what cents can hold

    // |debit - credit|.
    Money difference() const { return debit > credit ? debit - credit : credit - debit; }
    // Debits equal credits to the cent.
    bool isEven() const { return debit == credit; }
    // Even, no negative amount, nothing too large and a total above zero.
    bool isPostable() const { return isEven() && !hasNegative && !tooLarge && debit > Money(); }
    // "Amount is too large.", "Double Entry Balanced" or "Imbalance: <difference>".
    QString statusText() const;

    static JournalBalance of(const std::vector<JournalDraftLine>& lines);
};

class JournalEntryDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    JournalEntryDialog(const Json& user, const SharedRecords<Ledger>& ledgers, const SharedBranchList& branches,
                       const QString& activeBranchId, const QString& baseCurrency, const SharedExchangeRates& exchangeRates,
                       Callback onRefresh, QWidget* parent = nullptr);

    // --- state (read by tests) -------------------------------------------------------------
    const std::vector<JournalDraftLine>& lines() const { return m_lines; }
    QString journalNumber() const;
    QString notes() const;
    QString currency() const { return m_currency; }
    double exchangeRate() const { return m_exchangeRate; }
    QString postingBranchId() const { return m_branchId; }
    QString errorText() const { return m_error; }
    bool isBusy() const { return m_busy; }
    JournalBalance balance() const { return JournalBalance::of(m_lines); }
    bool canPost() const { return !m_busy && balance().isPostable(); }

    // --- operations ------------------------------------------------------------------------
    void _addLine();
    // Only while more than two lines exist.
    void _removeLine(int index);
    void _chooseAccount(int index, std::optional<qint64> ledgerId);
    // The typed text of a Debit or Credit field (empty or unparsable counts as 0). An amount above
    // zero empties the other side of the line.
    void _editDebit(int index, const QString& text);
    void _editCredit(int index, const QString& text);
    void _chooseCurrency(const QString& code);
    void _chooseBranch(const QString& id);
    // Posts when every line has an account.
    void _postJournal();

    // The body a post would send now, dated `today`.
    Json buildRequest(const QDate& today) const;

    void refreshView() override;

private:
    static QString accountText(const Ledger& ledger);
    void build();
    void renderLines();
    void renderBalance();
    void renderError();
    void setBusy(bool busy);
    int indexOfKey(quint64 key) const;
    QWidget* rowOf(quint64 key) const;

    Json m_user;
    SharedRecords<Ledger> m_ledgers;
    SharedBranchList m_branches;
    SharedExchangeRates m_exchangeRates;
    Callback m_onRefresh;

    QString m_currency;
    double m_exchangeRate = 1.0;
    QString m_branchId;
    std::vector<JournalDraftLine> m_lines;
    quint64 m_nextKey = 1;
    QString m_error;
    bool m_busy = false;

    FormTexts m_texts;
    QLabel* m_errorLabel = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_reference = nullptr;
    QComboBox* m_currencyCombo = nullptr;
    QComboBox* m_branchCombo = nullptr;
    QVBoxLayout* m_linesLayout = nullptr;
    QPushButton* m_addLine = nullptr;
    QLabel* m_totals = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_post = nullptr;
};

class ManualJournalsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // Keeps the workspace's vouchers, ledgers, branches, base currency and exchange rates (never
    // the workspace itself).
    ManualJournalsScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
                         QWidget* parent = nullptr);

    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh);

    // The vouchers whose type name contains "journal" in any letter case, in list order.
    static std::vector<const Voucher*> journalsOf(const RecordList<Voucher>& vouchers);
    std::vector<const Voucher*> listedJournals() const { return journalsOf(*m_vouchers); }

    // Opens the entry dialog (fresh state each time); it deletes itself when closed.
    JournalEntryDialog* _showCreateJournalDialog();

    void refreshView() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void renderList();
    void applyColours();
    static void placeColumnCell(QHBoxLayout* row, QWidget* cell, int column);

    Json m_user;
    SharedRecords<Voucher> m_vouchers;
    SharedRecords<Ledger> m_ledgers;
    SharedBranchList m_branches;
    QString m_activeBranchId;
    QString m_baseCurrency;
    SharedExchangeRates m_exchangeRates;
    Callback m_onRefresh;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_newJournal = nullptr;
    QWidget* m_card = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_header = nullptr;
    QScrollArea* m_journalsScroll = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPointer<JournalEntryDialog> m_dialog;
};
