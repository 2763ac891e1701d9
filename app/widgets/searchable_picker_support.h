#pragma once
// What the contact and item pickers share: the field-like button that shows the selection, the
// frame of the search dialog (header, search field, list or empty state), the list model that
// filters the records, the frame of a row's painting and their small icons.
#include "json/json.h"
#include "widgets/filtered_rows_model.h"
#include "widgets/live_view.h"
#include "widgets/searchable_search_keys.h"
#include "widgets/style_kit.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;
class QAbstractItemModel;
class QAction;

// The list a picker is given, or an empty one for none.
inline SharedJsonList pickerList(SharedJsonList records) { return records ? std::move(records) : makeSharedList(); }
inline SharedItems pickerList(SharedItems records) { return records ? std::move(records) : makeSharedRecords<Item>(); }

namespace PickerIcons {
enum class Kind { Search, PersonSearch, PersonOff, Close, QrScanner };
// A line icon `size` logical pixels square, drawn in `color`.
QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(Kind kind, const QColor& color, int size);
} // namespace PickerIcons

// The visible records of a picker's list for one search text: those the filter keeps, in list
// order. A subclass says what a row shows; `recordIndexRole` reads a row's position in the list.
// Given the list's search keys (searchable_search_keys.h) a keystroke reads them instead of the
// records: a text typed a moment ago takes its rows again (a backspace), a longer text looks only
// at the rows of a shorter one it holds; until the keys are given the filter reads the records. The rows change under a layout change, not a reset, so the current row
// stays where it is still shown.
class PickerListModel : public FilteredRowsModel {
    Q_OBJECT
public:
    void setQuery(const QString& query);
    // Searches with these keys from now on when they are of the model's list (others are
    // ignored); the rows are filtered again.
    void setKeys(std::shared_ptr<const PickerSearchKeys> keys);
    bool hasKeys() const { return bool(m_keys); }
    // The position in the list of a visible row; -1 for none.
    int recordIndex(int row) const { return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : -1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    // A model over a list of `size` records at `list` (the subclass holds the list).
    PickerListModel(const void* list, size_t size, int recordIndexRole, QObject* parent);
    // Filters the rows for the empty text; the subclass calls it once it is made.
    void showFirstRows() { filterInto(QString(), m_rows); }
    // Whether the filter keeps record `at` for the folded text, and what its row shows for `role`.
    virtual bool recordPasses(size_t at, const QString& folded) const = 0;
    virtual QVariant recordDataAt(size_t at, int role) const = 0;

private:
    void filterInto(const QString& folded, std::vector<int>& out);
    void showRows(std::vector<int> rows);

    const void* m_list;
    size_t m_size;
    int m_recordIndexRole;
    std::shared_ptr<const PickerSearchKeys> m_keys;
    QString m_query;       // as given
    QString m_rowsFolded;  // what m_rows were filtered by, folded
    std::vector<int> m_rows;
    // The rows the keys found for the last few texts, oldest first.
    struct Found {
        QString folded;
        std::vector<int> rows;
    };
    static constexpr size_t kRecent = 8;
    std::vector<Found> m_recent;
};

// A picker model over one kind of shared record list (`SharedList` a shared pointer to a vector
// of records): `filter` decides which records a text keeps, the subclass what a row shows.
template <class SharedList>
class PickerRecordsModel : public PickerListModel {
public:
    using Record = typename SharedList::element_type::value_type;
    using Filter = bool (*)(const Record& record, const QString& query);

protected:
    PickerRecordsModel(SharedList records, Filter filter, int recordIndexRole, QObject* parent)
        : PickerListModel(records.get(), records ? records->size() : 0, recordIndexRole, parent),
          m_records(std::move(records)), m_filter(filter)
    {
        showFirstRows();
    }
    // What a row of `record` shows for `role`.
    virtual QVariant recordData(const Record& record, int role) const = 0;

private:
    bool recordPasses(size_t at, const QString& folded) const final { return m_filter((*m_records)[at], folded); }
    QVariant recordDataAt(size_t at, int role) const final { return recordData((*m_records)[at], role); }

    SharedList m_records;
    Filter m_filter;
};

// A picker's row: the hovered or selected row on the raised surface, the divider under it; the
// subclass paints the row's content in the painter's saved state.
class PickerRowDelegate : public QStyledItemDelegate {
public:
    PickerRowDelegate(QSize rowSize, QObject* parent) : QStyledItemDelegate(parent), m_rowSize(rowSize) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_rowSize; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const final;

protected:
    virtual void paintRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, bool rtl) const = 0;

private:
    QSize m_rowSize;
};

// A bordered box with one line of text (cut with an ellipsis) and an icon at its end; tapping it
// (click, Space) emits clicked().
class PickerField : public QAbstractButton, public LiveView {
    Q_OBJECT
public:
    explicit PickerField(PickerIcons::Kind icon, QWidget* parent = nullptr);

    // The text shown and whether it is a selection (semi-bold, main text colour) or the prompt
    // (normal weight, muted colour).
    void setDisplay(const QString& text, bool isSelection);
    bool showsSelection() const { return m_isSelection; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void refreshView() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PickerIcons::Kind m_icon;
    bool m_isSelection = false;
};

// The frame of a search dialog: a card with rounded corners, a header (an icon widget, the title, a
// close button), a search field with a leading search icon and a clear button while it holds text,
// and under it either the result list or an empty-state widget.
class PickerDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return m_search; }
    QListView* listView() const { return m_list; }
    QWidget* emptyState() const { return m_empty; }
    QToolButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }
    // Whether the list (true) or the empty state (false) is shown.
    bool showsList() const;

    void refreshView() override;

protected:
    PickerDialog(int preferredWidth, int preferredHeight, QWidget* parent);
    // Builds the frame; the subclass gives its header icon, title, hint, model, delegate and empty
    // state.
    void buildFrame(QWidget* headerIcon, const QString& title, const QString& hint, QAbstractItemModel* model,
                    QAbstractItemDelegate* delegate, QWidget* emptyState);
    // Shows the list when it has rows, else the empty state.
    void updateResults();
    // Called with the model row of a tapped entry (or Enter on the current entry).
    virtual void rowChosen(int row) = 0;
    // The first choice only: runs `deliver` (the selection callback), then closes the dialog
    // unless the callback deleted it. False when a choice was made already.
    bool finishWith(const std::function<void()>& deliver);
    // The centred, wrapping text of an empty state, named `objectName`.
    static QLabel* emptyText(const QString& text, const QString& objectName, QWidget* parent = nullptr);
    // Re-colours the subclass's own pieces.
    virtual void refreshOwnColours() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    int m_preferredWidth;
    int m_preferredHeight;
    bool m_focusedOnce = false;
    bool m_done = false;
    QFrame* m_card = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_searchIcon = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// Opens a picker's search dialog over its field (modal; deleted when closed). The dialog's
// selection reaches the field's callback of that moment, not once the field is gone.
template <class Dialog, class Field, class... Args>
Dialog* openPickerDialog(Field* field, Args&&... args)
{
    QPointer<Field> self(field);
    auto* dialog = new Dialog(std::forward<Args>(args)..., [self](const auto& selection) {
        if (!self || !self->onSelected())
            return;
        const auto callback = self->onSelected(); // the form may replace it meanwhile
        callback(selection);
    }, field);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// The pickers style themselves with the shared kit (font(px, weight), paintDivider).
namespace PickerStyle = StyleKit;
