#pragma once
// A table header whose captions end in an ellipsis when their column is narrower than they are:
// this Qt draws a caption centred in its section and cuts it at both ends, so "Credit Limit
// (AED)" in a narrowed column read "dit Limit (A". The whole caption stays the model's tool tip.
#include <QHeaderView>

class ElidingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ElidingHeader(Qt::Orientation orientation, QWidget* parent = nullptr);
    // The caption of `logicalIndex` as its section shows it now.
    QString shownCaption(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QString fitted(const QStyleOptionHeader& option, int logicalIndex) const;
};
