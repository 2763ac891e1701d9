#pragma once
// "IMEI / Serial Numbers": the numbers attached to one cart line. "Add" and Return in the field
// (a scanner ends each number with Return) append the trimmed number unless it is empty or listed
// already, and never close the dialog; the save button writes the list to the line and raises its
// quantity to the number of entries when that is higher. "Cancel" keeps the line's former list.
#include "pos/line_editors.h"
#include "screens/pos/pos_overlay.h"

#include <QPointer>

class PosCart;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

class ImeiSerialDialog : public PosOverlay {
    Q_OBJECT
public:
    ImeiSerialDialog(QWidget* anchor, PosCart* cart, int lineIndex);
    QLineEdit* field() const { return m_field; }
    const QStringList& workingSerials() const { return m_list.workingSerials; }
    int rowCount() const;

    void add();
    void removeAt(int index);
    void save();

private:
    void refresh();

    QPointer<PosCart> m_cart;
    int m_lineIndex;
    SerialList m_list;
    QLineEdit* m_field = nullptr;
    QStackedWidget* m_box = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};
