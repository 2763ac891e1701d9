#pragma once
// What the contact and item pickers share: the field-like button that shows the selection, the
// frame of the search dialog (header, search field, list or empty state) and their small icons.
#include "utils/json.h"
#include "widgets/live_view.h"
#include "widgets/style_kit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QStyledItemDelegate>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;
class QAbstractItemModel;
class QAction;

namespace PickerIcons {
enum class Kind { Search, PersonSearch, PersonOff, Close, QrScanner };
// A line icon `size` logical pixels square, drawn in `color`.
QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(Kind kind, const QColor& color, int size);
} // namespace PickerIcons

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
    // Re-colours the subclass's own pieces.
    virtual void refreshOwnColours() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    int m_preferredWidth;
    int m_preferredHeight;
    bool m_focusedOnce = false;
    QFrame* m_card = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_searchIcon = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// The pickers style themselves with the shared kit (font(px, weight), paintDivider).
namespace PickerStyle = StyleKit;
