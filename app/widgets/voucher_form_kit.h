#pragma once
// The pieces the sales invoice form and the purchase bill form share: labelled fields, the red error
// box, the branch drop-down, the item-row table with its number cells and delete icons, and the way a
// refused field is marked and brought into view.
#include "models/branch.h"
#include "utils/json.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace FormKit {

// The small caption above a field.
QLabel* fieldLabel(const QString& text);
// The caption, the field and (optionally) a line under it, stacked.
QWidget* labelled(const QString& label, QWidget* field, QWidget* below = nullptr);

// Marks a field as refused (its frame turns red through the stylesheet's error rule) or clears it.
void markError(QWidget* field, bool error);
// Scrolls the form so the field is in view and gives it the focus.
void bringIntoView(QScrollArea* scroll, QWidget* field);

// The refusal of item rows without an item, shared by the voucher forms: marks the item picker
// ("rowItem") of each row whose flag says it lacks one, clears the mark of the others, and, with a
// scroll area, brings the first row lacking one into view with the focus. True when any lacks one.
bool markRowsWithoutItem(const std::vector<std::pair<QWidget*, bool>>& rowsLackingItem, QScrollArea* scroll = nullptr);

// The item id of a picked item: an integer id, a whole number, or a text of digits.
std::optional<qint64> itemIdOf(const Json& item);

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
    QString message() const { return text(); }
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

    // A right-aligned number field showing `text`.
    static QLineEdit* numberCell(const char* objectName, const QString& text);
    // The red remove icon of a row.
    static QToolButton* deleteButton(std::function<void()> onClick);

private:
    QVBoxLayout* m_layout = nullptr;
};
