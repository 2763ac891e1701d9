#pragma once
// The add/rename dialog of one classification level, shown as a centred sheet over the window:
// a title, the parent picker (categories and subcategories), the name field, Cancel and Save.
// Save with a blank name, or without a parent where one is needed, does nothing; otherwise the
// dialog closes first and hands the request body to the caller.
#include "items/classification_model.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;

class ClassificationDialog : public QWidget {
    Q_OBJECT
public:
    using SaveCallback = std::function<void(const Json& body)>;

    ClassificationDialog(ClassificationLevel level, const QString& dataid, const JsonList& parents,
                         const std::optional<Json>& existing, SaveCallback onSave, QWidget* parent = nullptr);

    // Opens the dialog over the anchor's window.
    static ClassificationDialog* open(QWidget* anchor, ClassificationLevel level, const QString& dataid,
                                      const JsonList& parents, const std::optional<Json>& existing, SaveCallback onSave);

    std::optional<qint64> selectedParent() const { return m_parentId; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* parentPicker() const { return m_picker; }
    void save();
    void cancel();

private:
    ClassificationLevel m_level;
    QString m_dataid;
    std::optional<Json> m_existing;
    std::optional<qint64> m_parentId;
    SaveCallback m_onSave;
    QComboBox* m_picker = nullptr;
    QLineEdit* m_name = nullptr;
};
