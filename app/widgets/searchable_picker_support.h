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
template <class Record>
SharedRecords<Record> pickerList(SharedRecords<Record> records)
{
    return records ? std::move(records) : makeSharedRecords<Record>();
}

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
    PickerListModel(int recordIndexRole, QObject* parent);
    // Shows every record the filter keeps for an empty text (the subclass's constructor calls it).
    void showAll();
    // The list, as the subclass holds it: its size, whether the record at a position passes the
    // filter for a folded text, what its row shows, whether keys were made of it.
    virtual int recordCount() const = 0;
    virtual bool recordMatches(int at, const QString& query) const = 0;
    virtual QVariant recordDataAt(int at, int role) const = 0;
    virtual bool keysOfList(const PickerSearchKeys& keys) const = 0;

private:
    void filterInto(const QString& folded, std::vector<int>& out);
    void showRows(std::vector<int> rows);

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

// A picker's list model over one shared list (`Shared` a shared pointer to a vector of records):
// the filter reads a record, the subclass says what its row shows.
template <class Shared>
class PickerRecordsModel : public PickerListModel {
public:
    using Record = typename Shared::element_type::value_type;
    using Filter = bool (*)(const Record& record, const QString& query);

protected:
    PickerRecordsModel(Shared records, Filter filter, int recordIndexRole, QObject* parent)
        : PickerListModel(recordIndexRole, parent), m_records(std::move(records)), m_filter(filter)
    {
        showAll();
    }
    // What a row of `record` shows for `role`.
    virtual QVariant recordData(const Record& record, int role) const = 0;

private:
    int recordCount() const override { return m_records ? int(m_records->size()) : 0; }
    bool recordMatches(int at, const QString& query) const override { return m_filter((*m_records)[size_t(at)], query); }
    QVariant recordDataAt(int at, int role) const override { return recordData((*m_records)[size_t(at)], role); }
    bool keysOfList(const PickerSearchKeys& keys) const override { return keys.madeFrom(m_records); }

    Shared m_records;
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
