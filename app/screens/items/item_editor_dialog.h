#pragma once
// The item editor: a modal dialog over the item registry that adds or edits one item and posts
// the whole record to POST "/api/masters/items?dataid=…" (ItemDraft / buildItemSaveRequest hold
// the values and the request). It reads the registry's current item list (for the numbering) and
// classification lists (for its three pickers) at each rebuild, and can add a department,
// category or subcategory on the spot. A click outside does not close it. On success it closes,
// shows "Item added successfully!" / "Item updated successfully!", reloads the registry and calls
// onRefresh; a refusal keeps every value and shows the reply's error in the red box.
#include "items/item_editor_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class BusyButton;
class ItemsScreen;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class ItemEditorDialog : public QWidget {
    Q_OBJECT
public:
    ItemEditorDialog(ItemsScreen* registry, const std::optional<Item>& editItem, QWidget* parent = nullptr);
    // Opens the editor over the registry's window.
    static ItemEditorDialog* open(ItemsScreen* registry, const std::optional<Item>& editItem);

    // --- state (read by tests) -------------------------------------------------------------
    const ItemDraft& draft();
    bool isSaving() const { return m_isSaving; }
    QString nameError() const { return m_nameError; }
    QString formError() const { return m_formError; }
    bool isWide() const { return m_isWide; }
    // From this window width the editor shows its sections in two columns.
    static constexpr int kWideFrom = 1100;
    std::optional<qint64> departmentId() const;
    std::optional<qint64> categoryId() const;

    // --- operations ------------------------------------------------------------------------
    void save();
    void close();
    void addUnitRow();
    void removeUnitRow(int index);
    void generateBaseBarcode();
    void generateUnitBarcode(int index);
    void selectDepartment(const std::optional<QString>& name);
    void selectCategory(const std::optional<QString>& name);
    void selectSubcategory(const std::optional<QString>& name);
    void promptAddClassification(const QString& type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the editor as it closes the other dialogs (not while a save is under way);
    // only a click outside is ignored.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct UnitRowWidgets {
        QWidget* card = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* factor = nullptr;
        QLineEdit* buy = nullptr;
        QLineEdit* sell = nullptr;
        QLineEdit* barcode = nullptr;
    };

    QWidget* buildField(const QString& label, QLineEdit** field, const QString& objectName, QWidget* trailing = nullptr);
    QWidget* fieldPair(QWidget* first, QWidget* second);
    QWidget* section(const QString& title, QWidget* trailing = nullptr);
    void readFields();
    void rebuildPickers();
    void rebuildUnits();
    void showErrors();
    void applyLayout();
    QSet<QString> takenBarcodes(const QLineEdit* target) const;

    QPointer<ItemsScreen> m_registry;
    ItemDraft m_draft;
    QString m_dataid;
    bool m_isSaving = false;
    bool m_isWide = false;
    bool m_isCompact = false;
    QString m_nameError;
    QString m_formError;

    QLineEdit* m_code = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_hsn = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_vat = nullptr;
    QLineEdit* m_stock = nullptr;
    QComboBox* m_department = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_subcategory = nullptr;
    QComboBox* m_itemType = nullptr;
    QPushButton* m_addCategory = nullptr;
    QPushButton* m_addSubcategory = nullptr;
    QCheckBox* m_imei = nullptr;
    QCheckBox* m_expiry = nullptr;
    QLabel* m_nameErrorLabel = nullptr;
    QFrame* m_errorBox = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    BusyButton* m_saveButton = nullptr;
    QVBoxLayout* m_unitsLayout = nullptr;
    QLabel* m_noUnits = nullptr;
    std::vector<UnitRowWidgets> m_unitRows;
    QList<QWidget*> m_sections;
    QScrollArea* m_leftScroll = nullptr;
    QScrollArea* m_rightScroll = nullptr;
    QVBoxLayout* m_leftColumn = nullptr;
    QVBoxLayout* m_rightColumn = nullptr;
    QFrame* m_columnDivider = nullptr;
};
