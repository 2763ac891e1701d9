#pragma once
// "Tax Configuration": the device's table of tax rates by country. The rates come from the tax
// service; every add, edit and delete replaces the service's shared list at once (so the next tax
// calculation anywhere in the program uses it) without storing it; "Save All" stores the table and
// "Reload from server" reads it afresh, dropping what was not saved. The view never talks to the
// server itself. The shell keeps one instance and calls reopen() each time it shows it again.
// Rows are addressed by their position in the table: two rates may share an id.
#include "tax/tax_rate.h"
#include "widgets/live_view.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Spinner;

namespace TaxTable {
// rate × 100 with two decimals, trailing zeros (and a bare point) cut, then "%": 0.05 -> "5%",
// 0.125 -> "12.5%", 0 -> "0%".
QString rateText(double rate);
// rate × 100 with exactly two decimals, as the dialog's field starts ("5.00").
QString percentFieldText(double rate);
// "ALL" followed by the distinct countries in ascending character-code order.
QStringList countries(const QList<TaxRate>& rates);
// Positions (in table order) of the rates that pass the country filter ("ALL" or equal) and the
// search (empty, or a case-insensitive substring of the name or the country; not trimmed).
QList<int> filtered(const QList<TaxRate>& rates, const QString& countryFilter, const QString& searchQuery);
// "<n> rate" or "<n> rates".
QString countText(int n);

// The table's columns, in reading order.
enum class Column { Number, Country, Name, Rate, Status, Actions };
inline constexpr int kColumnCount = 6;
// Where a column's header and its cells put their text: one rule for both, so a header stands
// over its values. Country and name keep to the reading side, rates to the right as figures do
// (the reading side in Arabic), the rest are centred. Absolute: English text in an Arabic layout
// goes to the same side as Arabic text.
Qt::Alignment columnAlignment(Column column, Qt::LayoutDirection direction);

// What the rate dialog's confirm reads from its fields.
struct Entry {
    QString country; // trimmed, upper case
    QString name;    // trimmed
    double rate = 0; // a fraction
    bool isActive = true;
};
enum class EntryProblem { None, MissingCountryOrName, BadRate };
// An empty rate text is 0 %; a text that does not read as a number is refused.
EntryProblem readEntry(const QString& country, const QString& name, const QString& rateText, bool active, Entry* out);
} // namespace TaxTable

class TaxRateDialog : public QDialog {
    Q_OBJECT
public:
    // `existing` absent: a new rate.
    TaxRateDialog(const std::optional<TaxRate>& existing, std::function<void(const TaxTable::Entry&)> onConfirm,
                  QWidget* parent = nullptr);
    // The confirm button ("Add Rate" / "Save Changes").
    void _confirm();
    QLineEdit* countryField() const { return m_country; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* rateField() const { return m_rate; }

private:
    std::function<void(const TaxTable::Entry&)> m_onConfirm;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_rate = nullptr;
    QCheckBox* m_active = nullptr;
};

class TaxRatesScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    explicit TaxRatesScreen(QWidget* parent = nullptr);

    // Shown again by the shell: filter and search start afresh and the rates load again (without
    // forcing, so unsaved changes still show).
    void reopen();

    // --- state (read by tests) -------------------------------------------------------------
    const QList<TaxRate>& rates() const { return m_rates; }
    bool isLoading() const { return m_isLoading; }
    QString countryFilter() const { return m_countryFilter; }
    QString searchQuery() const { return m_searchQuery; }
    QStringList _countries() const { return TaxTable::countries(m_rates); }
    QList<int> _filtered() const { return TaxTable::filtered(m_rates, m_countryFilter, m_searchQuery); }

    // --- operations ------------------------------------------------------------------------
    void _loadRates(bool forceRefresh = false);
    void _saveRates();
    // Opens the confirmation for the rate at `position` in the table.
    QDialog* _deleteRate(int position);
    // Opens the rate dialog: for the rate at `position`, or for a new rate when it is -1.
    TaxRateDialog* _showEditDialog(int position = -1);
    void setCountryFilter(const QString& country);
    void setSearchQuery(const QString& text);

    // Changes to the table; each one becomes the tax service's list at once.
    void addRate(const TaxTable::Entry& entry);
    // Only while the row still holds the rate with `id`.
    void updateRate(int position, const QString& id, const TaxTable::Entry& entry);
    void removeRateAt(int position, const QString& id);

    // The clock of new ids ("tax_" + epoch milliseconds).
    static void setClockForTesting(std::function<qint64()> clock);

    void refreshView() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void alignHeads();
    void retranslate();
    void render();
    void renderTable();
    void renderCountries();
    void applyColours();
    void publish();

    QList<TaxRate> m_rates;
    bool m_isLoading = true;
    QString m_countryFilter = QStringLiteral("ALL");
    QString m_searchQuery;
    int m_loadGeneration = 0;

    QWidget* m_headerBar = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QToolButton* m_reload = nullptr;
    QPushButton* m_saveAll = nullptr;
    QPushButton* m_addRate = nullptr;
    QWidget* m_filterBar = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_country = nullptr;
    QLabel* m_count = nullptr;
    QStackedWidget* m_stack = nullptr;
    Spinner* m_spinner = nullptr;
    QLabel* m_loadingText = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyText = nullptr;
    QPushButton* m_addFirst = nullptr;
    QWidget* m_tableCard = nullptr;
    QWidget* m_tableHead = nullptr;
    QList<QLabel*> m_headLabels; // one per column
    QVBoxLayout* m_rowsLayout = nullptr;
    QPointer<QDialog> m_dialog;
};
