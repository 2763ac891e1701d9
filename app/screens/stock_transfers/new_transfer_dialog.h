#pragma once
// "New Inter-Branch Stock Transfer": the source and destination branches, the date and notes, and
// the item lines picked from the cached items (valued at their purchase price) with the running
// total. Confirming checks the input (StockTransfersModel::refusal); a refused transfer keeps the
// dialog open with its input, an accepted one closes the dialog and hands the input to the view.
// The input belongs to this one opening and is gone once the dialog closes.
#include "stock/stock_transfers_model.h"

#include <QWidget>
#include <functional>

class FormRowTable;
class QComboBox;
class QLabel;
class QLineEdit;

class NewTransferDialog : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QString fromBranch, toBranch, date, notes;
        std::vector<StockTransfersModel::DraftLine> lines;
    };
    using ConfirmCallback = std::function<void(const Input&)>;

    // `items` are the items a line may take (StockTransfersModel::offeredItems); `today` is the
    // date the field starts with. The dialog starts with the first two branches and, when there is
    // an item, one line of 10 units of the first.
    NewTransferDialog(const BranchList& branches, const RecordList<Item>& items, const QString& baseCurrency, const QString& today,
                      ConfirmCallback onConfirm, QWidget* parent = nullptr);

    const Input& input() const { return m_input; }
    // "+ Add Item Line": a line of 1 unit of the first item; nothing without items.
    void addLine();
    void removeLine(int index);
    // Runs the checks; on success closes the dialog and calls the confirm callback.
    void confirm();
    QString totalText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildRows();
    void updateTotals();
    // The sheet takes the dialog's new height after rows or row messages came or went.
    void fit();
    void applyColours();

    BranchList m_branches;
    RecordList<Item> m_items;
    QString m_baseCurrency;
    ConfirmCallback m_onConfirm;
    Input m_input;

    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_notes = nullptr;
    FormRowTable* m_rows = nullptr;
    QLabel* m_noLines = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_totalValue = nullptr;
    QList<QLabel*> m_amounts;
    QWidget* m_linesBox = nullptr;
    QWidget* m_totalBar = nullptr;
};
