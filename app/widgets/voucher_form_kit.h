#pragma once
// The pieces the sales invoice form and the purchase bill form share: labelled fields, the red error
// box, the branch drop-down, the item-row table with its number cells and delete icons, the way a
// refused field is marked and brought into view, and the interface texts that follow a language
// switch while a draft stays open.
#include "records/item.h"
#include "branches/branch.h"
#include "json/json.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The interface texts of an open form or dialog, read again in the language in force on every
// retranslate(): captions, buttons, tooltips, placeholders and the entries of fixed drop-downs. A
// form is not rebuilt on a language switch (that would lose the draft), so it binds each such text
// once, as a function that reads it (tr() is called each time), and what the user typed or chose
// is never touched. A bound widget that is gone is skipped.
class FormTexts {
public:
    using Text = std::function<QString()>;

    // Each shows the text now and again on every retranslate(); they return the widget.
    QLabel* label(QLabel* label, Text text);
    QAbstractButton* button(QAbstractButton* button, Text text);
    void toolTip(QWidget* widget, Text text);
    void toolTip(QAction* action, Text text);
    void placeholder(QLineEdit* field, Text text);
    // A drop-down whose entries are interface texts: each entry's text from its data (the English
    // value the form stores); the current entry stays.
    void entries(QComboBox* combo, std::function<QString(const QVariant& data)> textOf);
    // Anything else: `apply` runs now and on every retranslate() while `owner` lives.
    void bind(QObject* owner, std::function<void()> apply);

    void retranslate();

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_bound;
};

namespace FormKit {

// The small caption above a field.
QLabel* fieldLabel(const QString& text);
// The caption, the field and (optionally) a line under it, stacked.
QWidget* labelled(const QString& label, QWidget* field, QWidget* below = nullptr);
// The same with a caption that follows the language (bound to `texts`).
QWidget* labelled(FormTexts& texts, FormTexts::Text label, QWidget* field, QWidget* below = nullptr);

// `shown` in the current language when it is one of `sources` (English texts of `context`) as
// English or Arabic reads it; anything else (a server's own message) unchanged. For a message a
// form keeps on screen across a language switch.
QString reworded(const QString& shown, const char* context, std::initializer_list<const char*> sources);

// Marks a field as refused (its frame turns red through the stylesheet's error rule) or clears it.
void markError(QWidget* field, bool error);
// Scrolls the form so the field is in view and gives it the focus.
void bringIntoView(QScrollArea* scroll, QWidget* field);

// The refusal of item rows without an item, shared by the voucher forms: marks the item picker
// ("rowItem") of each row whose flag says it lacks one, clears the mark of the others, and, with a
// scroll area, brings the first row lacking one into view with the focus. True when any lacks one.
bool markRowsWithoutItem(const std::vector<std::pair<QWidget*, bool>>& rowsLackingItem, QScrollArea* scroll = nullptr);

// The item id of a picked item: an integer id, a whole number, or a text of digits.
std::optional<qint64> itemIdOf(const Item& item);

// Makes the drop-down's list open tall enough to show its entries (up to a dozen before it scrolls).
void openTall(QComboBox* combo);

// The small red text under a field that says why it was refused.
QLabel* inlineError(const char* objectName);

// The contrast ratio of two colours (1 to 21), by relative luminance.
double contrastRatio(const QColor& a, const QColor& b);
// `wanted` when it reads well on `background` (ratio 4.5 or more), else `fallback`.
QColor readableOn(const QColor& wanted, const QColor& background, const QColor& fallback);

} // namespace FormKit

// The red box at the top of a form; hidden while there is no message.
class FormErrorBox : public QLabel {
public:
    explicit FormErrorBox(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    void applyColours();
};

// A drop-down of branches: the branch's name shown, its id as the value. Its list opens tall enough
// to show every branch (up to a dozen before it scrolls).
class BranchCombo : public QComboBox {
public:
    explicit BranchCombo(std::function<void(const QString& id)> onChosen, QWidget* parent = nullptr);
    void setBranches(const BranchList& branches, const QString& selectedId);
    void select(const QString& id);
};

// The rows of an item table. Each row is a widget named "itemRow" (properties rowIndex and rowKey)
// holding a line of cells and, under it, the row's inline error.
class FormRowTable : public QWidget {
public:
    explicit FormRowTable(int spacing = 8, QWidget* parent = nullptr);
    void clear();

    struct Row {
        QWidget* widget = nullptr;
        QHBoxLayout* cells = nullptr;
        QLabel* error = nullptr;
    };
    Row addRow(int index, quint64 key, QMargins cellMargins = {});
    QWidget* rowAt(int index) const;
    QWidget* rowWithKey(quint64 key) const;
    // The message under the row (empty hides it).
    void setRowError(int index, const QString& message);
    // The rows' delete icons read their tooltip again in the current language.
    void retranslate();

    // A right-aligned number field showing `text`.
    static QLineEdit* numberCell(const char* objectName, const QString& text);
    // The red remove icon of a row.
    static QToolButton* deleteButton(std::function<void()> onClick);

private:
    QVBoxLayout* m_layout = nullptr;
};
