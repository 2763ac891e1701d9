#pragma once
// One level of the classification masters as a list: a model over the screen's records that
// produces a row's badge, title and subtitle (ClassificationModel) when the view asks, and a view
// whose rows (badge, two lines, the edit button) are painted by a delegate, not built as widgets,
// so 2,000 records a level open as fast as 2.
#include "items/classification_model.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

class ClassificationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, BadgeRole };

    explicit ClassificationListModel(ClassificationLevel level, QObject* parent = nullptr);

    ClassificationLevel level() const { return m_level; }
    // The screen's list for this level; it stays the screen's and must outlive the rows shown.
    void setRecords(const JsonList* records);
    const Json* recordAt(int row) const;
    // How many times a row's texts were produced (the view asks only for the rows it shows).
    int producedRows() const { return m_produced; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Texts {
        QString title, subtitle, badge;
    };
    const Texts& textsOf(int row) const;

    ClassificationLevel m_level;
    const JsonList* m_records = nullptr;
    mutable int m_cachedRow = -1;
    mutable Texts m_cached;
    mutable int m_produced = 0;
};

class ClassificationListView;

// Paints a row: the round badge with the title's letter, the title over the subtitle, the edit
// button at the row's end (mirrored right to left) and the divider under every row but the last.
class ClassificationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ClassificationRowDelegate(ClassificationListView* view);

    // Where the edit button stands in a row.
    QRect editRect(const QRect& row, Qt::LayoutDirection direction) const;
    int rowHeight() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    ClassificationListView* m_view;
};

class ClassificationListView : public QListView {
    Q_OBJECT
public:
    explicit ClassificationListView(ClassificationLevel level, QWidget* parent = nullptr);

    ClassificationListModel* listModel() const { return m_model; }
    // The edit button of a shown row, in the viewport's coordinates (empty when not laid out).
    QRect editRect(int row) const;
    int hoveredRow() const { return m_hoverRow; }

signals:
    void editRequested(int row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setHover(int row);
    ClassificationListModel* m_model = nullptr;
    ClassificationRowDelegate* m_delegate = nullptr;
    int m_hoverRow = -1;
};
