/*
 * Builds the widgets the voucher forms share and the helpers that mark, reveal and reword their
 * fields. FormTexts stores each bound text as a closure paired with a QPointer to its owner; it
 * runs the closure once when binding and again on every retranslate(), dropping entries whose
 * owner is gone. FormRowTable stacks row widgets whose rowIndex and rowKey properties are how
 * rowAt, rowWithKey and setRowError find them later. Each row carries an inlineError label named
 * "rowError". markError flips a dynamic "error" property and re-polishes the field;
 * markRowsWithoutItem and bringIntoView build on it to flag item pickers and scroll the first
 * flagged one into view.
 */
#include "widgets/voucher_form_kit.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace FormKit {

namespace {
// A caption on the reading side of the layout, whatever the script of its own text (an English
// caption in the Arabic layout sits on the right), following a change of direction.
class ReadingSideLabel : public QLabel {
public:
    explicit ReadingSideLabel(const QString& text) : QLabel(text) { apply(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            apply();
    }

private:
    void apply()
    {
        // AlignAbsolute makes Left and Right mean screen sides, unmirrored by the layout
        // direction, so the caption goes right under right-to-left and left otherwise, whatever
        // script its own text is in.
        setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                     | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    }
};
} // namespace

QLabel* fieldLabel(const QString& text)
{
    auto* l = new ReadingSideLabel(text);
    l->setProperty("textStyle", "inputLabel");
    return l;
}

namespace {
QWidget* stacked(QLabel* caption, QWidget* field, QWidget* below)
{
    // The box has no parent; the caller's layout takes it.
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(caption);
    l->addWidget(field);
    if (below)
        l->addWidget(below);
    return box;
}
} // namespace

QWidget* labelled(const QString& label, QWidget* field, QWidget* below) { return stacked(fieldLabel(label), field, below); }

QWidget* labelled(FormTexts& texts, FormTexts::Text label, QWidget* field, QWidget* below)
{
    // The caption starts empty; texts.label fills it now and again on each retranslate().
    return stacked(texts.label(fieldLabel(QString()), std::move(label)), field, below);
}

QString reworded(const QString& shown, const char* context, std::initializer_list<const char*> sources)
{
    if (shown.isEmpty())
        return shown;
    // Checks the English and Arabic renderings of each source, in order; the first match comes
    // back in the current language. For example, the Arabic rendering of a source, still shown
    // after a switch to English, returns as that source's English text.
    for (const char* source : sources)
        for (const char* language : {"en", "ar"})
            if (shown == AppLocale::text(QString::fromLatin1(language), context, source))
                return QCoreApplication::translate(context, source);
    return shown;
}

void markError(QWidget* field, bool error)
{
    // A null field is ignored, and setting the value it already has skips the re-polish.
    if (!field || field->property("error").toBool() == error)
        return;
    field->setProperty("error", error);
    // The stylesheet does not re-read a changed dynamic property until the widget is unpolished
    // and polished again.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

bool markRowsWithoutItem(const std::vector<std::pair<QWidget*, bool>>& rowsLackingItem, QScrollArea* scroll)
{
    QWidget* first = nullptr;
    for (const auto& [row, lacking] : rowsLackingItem) {
        // Pickers are found by object name; a row without one yields null, which markError ignores
        // and which never becomes the one brought into view.
        QWidget* picker = row ? row->findChild<QWidget*>(QStringLiteral("rowItem")) : nullptr;
        markError(picker, lacking);
        if (lacking && !first)
            first = picker;
    }
    if (first && scroll)
        bringIntoView(scroll, first);
    // The result comes from the flags alone, so a lacking row without a picker still makes it
    // true.
    return std::any_of(rowsLackingItem.begin(), rowsLackingItem.end(), [](const auto& r) { return r.second; });
}

void bringIntoView(QScrollArea* scroll, QWidget* field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // The focus is already given; scrolling happens only when the field lies inside the area's
    // content widget.
    if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(field))
        return;
    // Once the messages just shown have been laid out, so the field is where it will stay.
    QPointer<QScrollArea> area(scroll);
    QPointer<QWidget> target(field);
    // The scroll area is the timer's context, so the call is dropped if it is destroyed first; 24
    // and 48 are the horizontal and vertical margins kept around the field.
    QTimer::singleShot(0, scroll, [area, target] {
        if (area && target)
            area->ensureWidgetVisible(target, 24, 48);
    });
}

std::optional<qint64> itemIdOf(const Item& item)
{
    const Json& id = item.id;
    // An integer is taken as is; a float is truncated (2.9 gives 2); a string is trimmed, so " 42
    // " gives 42. "4a", null and every other kind give no id.
    if (id.is_number_integer())
        return id.get<qint64>();
    if (id.is_number_float())
        return qint64(id.get<double>());
    if (id.is_string()) {
        bool ok = false;
        const qint64 v = JsonUtil::qstr(id.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

void openTall(QComboBox* combo)
{
    // The stylesheet's item padding is not counted by the list's own size hint, so every entry
    // gets room for its padded height and the list opens showing them all.
    combo->setMaxVisibleItems(std::max(combo->maxVisibleItems(), 12));
    if (QAbstractItemView* list = combo->view()) {
        // Example: 5 entries with 30-pixel rows give a minimum height of 5*30+4 = 154; 20 entries
        // stop at 12 rows, 364.
        const int rowHeight = std::max(list->sizeHintForRow(0), combo->fontMetrics().height() + 16);
        list->setMinimumHeight(std::min(combo->count(), combo->maxVisibleItems()) * rowHeight + 4);
    }
}

QLabel* inlineError(const char* objectName)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(objectName));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // The danger colour is read once, when the label is made.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(cssRgba(QColor::fromRgba(AppThemePalette::kDanger))));
    l->hide();
    return l;
}

namespace {
double luminance(const QColor& c)
{
    // Each channel is linearised (a straight line below the threshold, a power curve above), then
    // weighted with green heaviest.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, each plus 0.05, so argument order does not matter: black on white gives
    // 1.05/0.05 = 21, and identical colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, const QColor& fallback)
{
    // A ratio of exactly 4.5 keeps `wanted`.
    return contrastRatio(wanted, background) >= 4.5 ? wanted : fallback;
}

} // namespace FormKit

// ---------------------------------------------------------------------------------------------

QLabel* FormTexts::label(QLabel* label, Text text)
{
    // The closure holds the raw label pointer, but its entry's owner is that same label, so
    // retranslate() runs it only while the label lives.
    bind(label, [label, text = std::move(text)] { label->setText(text()); });
    return label;
}

QAbstractButton* FormTexts::button(QAbstractButton* button, Text text)
{
    bind(button, [button, text = std::move(text)] { button->setText(text()); });
    return button;
}

void FormTexts::toolTip(QWidget* widget, Text text)
{
    bind(widget, [widget, text = std::move(text)] { widget->setToolTip(text()); });
}

void FormTexts::toolTip(QAction* action, Text text)
{
    bind(action, [action, text = std::move(text)] { action->setToolTip(text()); });
}

void FormTexts::placeholder(QLineEdit* field, Text text)
{
    bind(field, [field, text = std::move(text)] { field->setPlaceholderText(text()); });
}

void FormTexts::entries(QComboBox* combo, std::function<QString(const QVariant& data)> textOf)
{
    // Only texts change; setItemText leaves the current index, and so the user's choice, as it
    // was.
    bind(combo, [combo, textOf = std::move(textOf)] {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, textOf(combo->itemData(i)));
    });
}

void FormTexts::bind(QObject* owner, std::function<void()> apply)
{
    // With no owner nothing is bound and `apply` is not run at all.
    if (!owner)
        return;
    apply();
    // Forms that rebuild their rows bind the new rows' texts each time: the gone ones leave.
    std::erase_if(m_bound, [](const auto& entry) { return entry.first.isNull(); });
    m_bound.emplace_back(owner, std::move(apply));
}

void FormTexts::retranslate()
{
    // Gone owners are dropped first, so no closure runs on a destroyed widget.
    std::erase_if(m_bound, [](const auto& entry) { return entry.first.isNull(); });
    for (const auto& [owner, apply] : m_bound)
        apply();
}

// ---------------------------------------------------------------------------------------------

FormErrorBox::FormErrorBox(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("errorBox"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    hide();
    applyColours();
}

void FormErrorBox::setMessage(const QString& message)
{
    setText(message);
    // An empty message hides the box; any text shows it.
    setVisible(!message.isEmpty());
}

void FormErrorBox::applyColours()
{
    const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
    // Text, background and border all come from the one danger colour, the last two passing 0.08
    // and 0.4 to cssRgba; the colour is read on each call.
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
                                 "padding: 10px 14px; }")
                      .arg(cssRgba(danger), cssRgba(danger, 0.08), cssRgba(danger, 0.4)));
}

// ---------------------------------------------------------------------------------------------

BranchCombo::BranchCombo(std::function<void(const QString& id)> onChosen, QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("branchCombo"));
    // activated fires only on the user's own choice, so setBranches() and select() never call
    // onChosen; a null onChosen makes a choice do nothing.
    connect(this, &QComboBox::activated, this, [this, onChosen = std::move(onChosen)](int i) {
        if (onChosen)
            onChosen(itemData(i).toString());
    });
}

void BranchCombo::setBranches(const BranchList& branches, const QString& selectedId)
{
    clear();
    for (const Branch& b : branches)
        addItem(b.name, b.id);
    // An id not in the list makes findData return -1, leaving no entry selected.
    select(selectedId);
    FormKit::openTall(this);
}

void BranchCombo::select(const QString& id) { setCurrentIndex(findData(id)); }

// ---------------------------------------------------------------------------------------------

FormRowTable::FormRowTable(int spacing, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("itemRows"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void FormRowTable::clear()
{
    // Each widget is hidden and detached at once, so it leaves the screen now and drops out of
    // findChildren lookups; deletion waits for the event loop, so a clear() started by a row's own
    // delete button does not destroy that button while its click is still being handled.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

FormRowTable::Row FormRowTable::addRow(int index, quint64 key, QMargins cellMargins)
{
    Row r;
    r.widget = new QWidget;
    r.widget->setObjectName(QStringLiteral("itemRow"));
    // rowIndex is the row's position as the caller numbers it; rowKey is the identity rowWithKey
    // searches by.
    r.widget->setProperty("rowIndex", index);
    r.widget->setProperty("rowKey", key);
    auto* col = new QVBoxLayout(r.widget);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    r.cells = new QHBoxLayout;
    r.cells->setContentsMargins(cellMargins);
    r.cells->setSpacing(8);
    col->addLayout(r.cells);
    r.error = FormKit::inlineError("rowError");
    r.error->setContentsMargins(cellMargins.left(), 0, cellMargins.right(), 0);
    col->addWidget(r.error);
    m_layout->addWidget(r.widget);
    // A row added while the table is on screen shows at once (its messages and marks with it).
    if (isVisible())
        r.widget->show();
    return r;
}

QWidget* FormRowTable::rowAt(int index) const
{
    // Only direct children are searched; with duplicate indexes the first match wins, and an
    // unknown one gives null.
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("itemRow"), Qt::FindDirectChildrenOnly))
        if (w->property("rowIndex").toInt() == index)
            return w;
    return nullptr;
}

QWidget* FormRowTable::rowWithKey(quint64 key) const
{
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("itemRow"), Qt::FindDirectChildrenOnly))
        if (w->property("rowKey").toULongLong() == key)
            return w;
    return nullptr;
}

void FormRowTable::setRowError(int index, const QString& message)
{
    // An unknown index, or a row without its error label, changes nothing.
    if (QWidget* row = rowAt(index))
        if (auto* e = row->findChild<QLabel*>(QStringLiteral("rowError"))) {
            e->setText(message);
            e->setVisible(!message.isEmpty());
        }
}

void FormRowTable::retranslate()
{
    // Searches every descendant, so a delete button nested inside a row's cells is found.
    for (QToolButton* del : findChildren<QToolButton*>(QStringLiteral("rowDelete")))
        del->setToolTip(QCoreApplication::translate("FormRowTable", "Remove row"));
}

QLineEdit* FormRowTable::numberCell(const char* objectName, const QString& text)
{
    auto* e = new QLineEdit(text);
    e->setObjectName(QLatin1String(objectName));
    // Trailing alignment puts numbers on the right in left-to-right layouts and on the left in
    // right-to-left ones.
    e->setAlignment(Qt::AlignTrailing);
    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    e->setMinimumWidth(60);
    return e;
}

QToolButton* FormRowTable::deleteButton(std::function<void()> onClick)
{
    auto* del = new QToolButton;
    del->setObjectName(QStringLiteral("rowDelete"));
    del->setText(QStringLiteral("\u2715"));
    del->setToolTip(QCoreApplication::translate("FormRowTable", "Remove row"));
    del->setAutoRaise(true);
    del->setFixedWidth(32);
    del->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(cssRgba(QColor::fromRgba(AppThemePalette::kDanger))));
    // The connection lives as long as the button; a null onClick makes the click do nothing.
    QObject::connect(del, &QToolButton::clicked, del, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return del;
}
