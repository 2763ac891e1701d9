#pragma once
// One listed transfer: its number, status, branches, date and notes, the count of its lines, and,
// once expanded (a click on the card's head), the table of its lines with their valuation.
#include "utils/json.h"

#include <QFrame>

class QLabel;

class TransferCard : public QFrame {
    Q_OBJECT
public:
    TransferCard(const Json& transfer, const QString& baseCurrency, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QString transferNo() const { return m_number; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_number;
    QWidget* m_head = nullptr;
    QWidget* m_details = nullptr;
    QLabel* m_chevron = nullptr;
};
