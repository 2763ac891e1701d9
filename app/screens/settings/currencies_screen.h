#pragma once
// "Currencies & Rates": the workspace's currencies from the shell's cached list, and the dialog that
// adds or edits one currency through POST "/api/currencies". The screen never fetches the list: after
// a successful save it asks the shell to reload (onRefresh) and shows the list it is handed next.
// A rate that does not read as a number above zero keeps the dialog open and sends nothing (an
// empty rate means 1.0); a refused save shows the server's error.
#include "json/json.h"
#include "records/currency.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Spinner;

// What the currency dialog holds while it is open.
struct CurrencyDraft {
    Json id;              // the edited record's id as it was read; null for a new currency
    QString code;
    QString name;
    QString symbol;
    QString rateText = QStringLiteral("1.0");
    bool isBase = false;

    // The dialog's opening values: empty for a new currency (no record), else the record's.
    static CurrencyDraft forRecord(const Currency* record);
};

namespace CurrencyRules {
// The typed rate: 1.0 for an empty (or blank) text; nullopt for a text that does not read as a
// number or reads as a number not above zero.
std::optional<double> parseRate(const QString& text);

enum class DraftProblem { None, Blank, BadRate };
// Blank: code or name empty after trimming (the save does nothing). BadRate: see parseRate.
DraftProblem check(const CurrencyDraft& draft);
// The body of POST "/api/currencies": dataid, id, code, name, symbol, exchange_rate, is_base.
// Only for a draft that passes check().
Json buildRequest(const Json& user, const CurrencyDraft& draft);
} // namespace CurrencyRules

class CurrencyDialog : public QDialog {
    Q_OBJECT
public:
    // `record` absent: a new currency.
    CurrencyDialog(const Currency* record, std::function<void(const CurrencyDraft&)> onSave, QWidget* parent = nullptr);

    CurrencyDraft draft() const;
    QString errorText() const;
    // The "Save Currency" button: does nothing for a blank code or name, shows the rate error and
    // stays open for a bad rate, else closes and hands the draft on.
    void _save();
    void setBaseTicked(bool ticked);
    // The workspace has posted documents, kept in `baseCode`: a save that would make this
    // currency the base (it is not now) shows why it cannot and stays open.
    void lockBase(const QString& baseCode) { m_lockedBase = baseCode; }

private:
    Json m_id;
    bool m_wasBase = false;
    QString m_lockedBase;
    std::function<void(const CurrencyDraft&)> m_onSave;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_symbol = nullptr;
    QLineEdit* m_rate = nullptr;
    QCheckBox* m_base = nullptr;
    QLabel* m_error = nullptr;
};

class CurrenciesScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // Keeps the workspace's currencies list (not the workspace itself).
    CurrenciesScreen(const Json& user, const Workspace& workspace, Callback onRefresh, QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, Callback onRefresh);

    bool isLoading() const { return m_isLoading; }
    const SharedRecords<Currency>& currencies() const { return m_currencies; }

    // Opens the dialog (a new currency when `currency` is null); it deletes itself when closed.
    CurrencyDialog* _showCurrencyDialog(const Currency* currency = nullptr);
    // Sends the draft; on success the shell reloads, on refusal the error is shown.
    void _saveCurrency(const CurrencyDraft& draft);

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void renderList();
    void renderState();
    void applyColours();

    Json m_user;
    SharedRecords<Currency> m_currencies;
    // A workspace with posted documents keeps its base currency.
    bool m_hasDocuments = false;
    QString m_baseCurrency;
    Callback m_onRefresh;
    bool m_isLoading = false;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_add = nullptr;
    QStackedWidget* m_stack = nullptr;
    Spinner* m_spinner = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyText = nullptr;
    QPushButton* m_emptyAdd = nullptr;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPointer<CurrencyDialog> m_dialog;
};
