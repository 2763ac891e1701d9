#pragma once
// The rows of "Recent Shift Closings History" in the server's order: eight columns, amounts with
// the currency code, the variance with two decimals coloured by sign.
#include "closing/shift_closing_model.h"

#include <QAbstractTableModel>
#include <vector>

class ClosingHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ClosingNo, Cashier, Counter, ClosingTime, Expected, Actual, Variance, Status, ColumnCount };

    explicit ClosingHistoryModel(QObject* parent = nullptr);

    void setRows(const Json& list);
    void setCurrency(const QString& code);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The captions and the states shown again in the current language (after a language switch).
    void refreshTexts();
    // A recorded state ("Closed") as the history shows it in the current language.
    static QString statusText(const QString& status);

    // Green at 0, blue above, red below.
    static QColor varianceColor(Money variance);

private:
    std::vector<ShiftClosing::ClosingRecord> m_rows;
    QString m_currency;
};
