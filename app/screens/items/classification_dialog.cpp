/*
 * Builds one add/rename dialog for a department, category or subcategory, then turns its fields
 * into a request body when Save is pressed. The level picks the texts and whether a parent picker
 * is shown; the picker lists the given parents by integer id. ClassificationModel::saveRequest
 * decides whether the current name and parent make a valid body. When they do, the hosting sheet
 * is finished before the caller's callback receives that body.
 */
#include "screens/items/classification_dialog.h"

#include "widgets/modal_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ClassificationDialog::ClassificationDialog(ClassificationLevel level, const QString& dataid, const JsonList& parents,
                                           const std::optional<Json>& existing, SaveCallback onSave, QWidget* parent)
    : QWidget(parent), m_level(level), m_dataid(dataid), m_existing(existing), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("classificationDialog"));
    // An existing record means renaming: the title reads "Edit", and the record is passed on to
    // saveRequest.
    const bool editing = existing.has_value();
    QString title, nameLabel, saveLabel, parentLabel;
    // Stays null for departments, and that null is what leaves the parent picker and its caption
    // out of the layout.
    const char* parentKey = nullptr;
    switch (level) {
    case ClassificationLevel::Department:
        title = editing ? tr("Edit Department") : tr("Add New Department");
        nameLabel = tr("Department Name *");
        saveLabel = tr("Save Department");
        break;
    case ClassificationLevel::Category:
        title = editing ? tr("Edit Category") : tr("Add New Category");
        nameLabel = tr("Category Name *");
        saveLabel = tr("Save Category");
        parentLabel = tr("Select Department *");
        parentKey = "department_id";
        break;
    case ClassificationLevel::Subcategory:
        title = editing ? tr("Edit Subcategory") : tr("Add New Subcategory");
        nameLabel = tr("Subcategory Name *");
        saveLabel = tr("Save Subcategory");
        parentLabel = tr("Select Category *");
        parentKey = "category_id";
        break;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setProperty("textStyle", "titleLarge");
    layout->addWidget(heading);

    if (parentKey) {
        auto* label = new QLabel(parentLabel, this);
        label->setProperty("textStyle", "inputLabel");
        layout->addWidget(label);
        m_picker = new QComboBox(this);
        m_picker->setObjectName(QStringLiteral("parentPicker"));
        for (const Json& p : parents) {
            const auto id = JsonUtil::has(p, "id") ? ClassificationModel::integerId(p["id"]) : std::nullopt;
            if (!id)
                continue; // a record without an integer id cannot be offered
            // Subcategory parents are categories, so their entries use categoryOptionLabel.
            // Category parents are departments and show only their name.
            const QString text = level == ClassificationLevel::Subcategory ? ClassificationModel::categoryOptionLabel(p)
                                                                            : JsonUtil::text(p, "name");
            // The entry's data is the parent's integer id, which the activated handler reads back.
            m_picker->addItem(text, QVariant::fromValue(*id));
        }
        // The starting parent comes from initialParent, using the existing record (if any) and the
        // level's parent key. It is then looked up among the entries; if findData finds no match,
        // the picker shows no selection.
        m_parentId = ClassificationModel::initialParent(parents, existing ? &*existing : nullptr, parentKey);
        m_picker->setCurrentIndex(m_parentId ? m_picker->findData(QVariant::fromValue(*m_parentId)) : -1);
        // activated fires only on a user choice, so m_parentId changes only when the user picks an
        // entry. The programmatic setCurrentIndex above does not trigger it.
        connect(m_picker, &QComboBox::activated, this, [this](int index) {
            m_parentId = index >= 0 ? std::optional<qint64>(m_picker->itemData(index).toLongLong()) : std::nullopt;
        });
        layout->addWidget(m_picker);
    }

    auto* nameCaption = new QLabel(nameLabel, this);
    nameCaption->setProperty("textStyle", "inputLabel");
    layout->addWidget(nameCaption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameField"));
    if (existing)
        m_name->setText(JsonUtil::text(*existing, "name"));
    // Pressing Return in the name field saves, the same as the Save button.
    connect(m_name, &QLineEdit::returnPressed, this, &ClassificationDialog::save);
    layout->addWidget(m_name);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setProperty("variant", "text");
    connect(cancelButton, &QPushButton::clicked, this, &ClassificationDialog::cancel);
    auto* saveButton = new QPushButton(saveLabel, this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(saveButton, &QPushButton::clicked, this, &ClassificationDialog::save);
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
    // Focusing the dialog puts the cursor in the name field.
    setFocusProxy(m_name);
}

ClassificationDialog* ClassificationDialog::open(QWidget* anchor, ClassificationLevel level, const QString& dataid,
                                                 const JsonList& parents, const std::optional<Json>& existing,
                                                 SaveCallback onSave)
{
    auto* dialog = new ClassificationDialog(level, dataid, parents, existing, std::move(onSave));
    // The sheet width is 398 for departments and 428 for the two levels that have a parent picker.
    ModalSheet::openDialog(anchor, dialog, level == ClassificationLevel::Department ? 350 + 48 : 380 + 48);
    return dialog;
}

void ClassificationDialog::save()
{
    const auto body = ClassificationModel::saveRequest(m_level, m_dataid, m_existing ? &*m_existing : nullptr,
                                                       m_parentId, m_name->text());
    // When saveRequest gives no body, the dialog stays open and nothing is sent.
    if (!body)
        return;
    // The callback is copied into a local first, so the call below does not read the dialog's
    // members once the sheet is done.
    SaveCallback onSave = m_onSave;
    if (ModalSheet* sheet = ModalSheet::containing(this))
        sheet->done(1);
    if (onSave)
        onSave(*body);
}

void ClassificationDialog::cancel()
{
    // Cancel finishes the sheet with 0 and never calls the save callback.
    if (ModalSheet* sheet = ModalSheet::containing(this))
        sheet->done(0);
}
