#pragma once
// The one list screen of every in-memory registry: title and "new" button, stat cards, a search
// bar, and the table of rows with an edit action per row. It keeps nothing but the search text;
// the rows are the registry's own list, read at each build. Also here: the create-entry dialog
// that adds and edits rows, and the arguments the router hands a registry view.
#include "models/registry.h"
#include "widgets/live_view.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class AspectGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The rows of a registry that pass the search text, as a table: one column per column key, then
// the edit column.
class RegistryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // StoredValueRole: the value as the row holds it (the display role shows it translated).
    enum Roles { RowRole = Qt::UserRole + 1, IsStatusRole, IsFirstColumnRole, IsEditColumnRole, StoredValueRole };

    explicit RegistryTableModel(QObject* parent = nullptr);

    void setSource(const QStringList& columns, const SharedRegistryList& rows, const QString& query);
    // A row passes when the query is empty or any of its values (every key, shown or not)
    // contains the query, ignoring case; the query is not trimmed.
    static bool rowMatches(const RegistryRow& row, const QString& query);

    RegistryRowPtr rowAt(int row) const;
    int editColumn() const { return int(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    RegistryList m_visible;
};

// Draws the cells: the first column bold in the primary colour, "status" values as a toned badge,
// the edit glyph in the last column, and a divider under every row.
class RegistryCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The tone of a status value: success, warning, danger, or invalid for the neutral badge.
    static QColor statusTone(const QString& value);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GenericRegistryScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using NewCallback = std::function<void()>;
    using EditCallback = std::function<void(const RegistryRowPtr&)>;

    GenericRegistryScreen(const QString& title, const QString& entityName, const QStringList& columns, const SharedRegistryList& rows,
                          const QList<RegistryStat>& stats, NewCallback onNew, EditCallback onEdit, QWidget* parent = nullptr);

    // New arguments for the shown screen; the search text stays as typed.
    void setArguments(const QString& title, const QString& entityName, const QStringList& columns, const SharedRegistryList& rows,
                      const QList<RegistryStat>& stats, NewCallback onNew, EditCallback onEdit);

    QString searchQuery() const { return m_searchQuery; }
    QString title() const { return m_title; }
    QString entityName() const { return m_entityName; }
    const QList<RegistryStat>& stats() const { return m_stats; }
    RegistryTableModel* tableModel() const { return m_model; }
    QTableView* tableView() const { return m_table; }

    // Stat grid shape by available width: below 600 one per row (5), below 900 two per row (4),
    // else all in one row (4.5).
    struct GridShape {
        int columns;
        qreal ratio;
        bool operator==(const GridShape&) const = default;
    };
    static GridShape statGridShape(int availableWidth, int statCount);
    // The stat cards are at most this high (their ratio decides below it).
    static constexpr int kStatCardMaxHeight = 88;
    static QString subtitleFor(const QString& entityName);
    static QString newButtonText(const QString& entityName);


    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void render();
    void renderStats();
    void applyWidths();
    void updateEmptyState();

    QString m_title;
    QString m_entityName;
    QStringList m_columns;
    SharedRegistryList m_rows;
    QList<RegistryStat> m_stats;
    NewCallback m_onNew;
    EditCallback m_onEdit;
    QString m_searchQuery;

    QLabel* m_titleLabel = nullptr;
    QLabel* m_subtitleLabel = nullptr;
    QPushButton* m_newButton = nullptr;
    AspectGrid* m_statGrid = nullptr;
    QWidget* m_searchCard = nullptr;
    QLineEdit* m_search = nullptr;
    QWidget* m_tableCard = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_empty = nullptr;
    RegistryTableModel* m_model = nullptr;
};

// The modal dialog that adds a row to a registry or edits one.
class CreateEntryDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    // `editRow` null: a new row (numbered, today's date filled in); otherwise that row is edited.
    // `onSaved` runs after the list changed (the shell rebuilds then).
    CreateEntryDialog(const QString& entityName, const SharedRegistryList& rows, const QStringList& columns, const RegistryRowPtr& editRow,
                      const QDate& today, std::function<void()> onSaved, QWidget* parent = nullptr);

    bool isEdit() const { return m_editRow != nullptr; }
    QLineEdit* field(const QString& columnKey) const;
    // The label of a field: the key with "_" as blanks, upper-cased (in the screen's language).
    static QString fieldLabel(const QString& columnKey);

    // Saves the fields into the list and closes: a new row goes first, an edited row is replaced in
    // place (an edited row no longer in the list changes nothing); then the confirmation.
    void save();

    void refreshView() override;

private:
    QString m_entityName;
    SharedRegistryList m_rows;
    QStringList m_columns;
    RegistryRowPtr m_editRow;
    std::function<void()> m_onSaved;
    QList<QLineEdit*> m_fields;
    QList<QLabel*> m_labels;
    QLabel* m_titleIcon = nullptr;
    QLabel* m_titleText = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the create-entry dialog over `parent` and returns at once.
CreateEntryDialog* showCreateEntryModal(QWidget* parent, const QString& entityName, const SharedRegistryList& rows,
                                        const QStringList& columns, const RegistryRowPtr& editRow, std::function<void()> onSaved,
                                        const QDate& today = QDate::currentDate());

