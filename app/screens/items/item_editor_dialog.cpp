/*
 * Lets the user add or edit one item in a sheet centred over the items screen, which supplies the
 * items, classification lists, currency and workspace id. The form keeps an ItemDraft. Text fields
 * are copied into it by readFields, while item type, department, category and subcategory are
 * written to it as soon as they are picked. Five sections are built once and placed in one or two
 * columns by applyLayout whenever the window is resized. The pickers and the alternate-unit cards
 * are rebuilt from the draft after every change. Saving checks the draft, builds the request with
 * buildItemSaveRequest, and sends it through ItemsService. Success closes the sheet and reloads
 * the screen's lists; a refusal shows its error in the form.
 */
#include "screens/items/item_editor_dialog.h"

#include "screens/items/barcode_entry_dialog.h"
#include "items/item_numbering.h"
#include "screens/items/items_screen.h"
#include "services/api_client.h"
#include "services/classifications_service.h"
#include "services/items_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "widgets/busy_button.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Outlined icon button with a tooltip and auto-default turned off, so it does not act as an
// automatic default button.
QPushButton* iconButton(const QString& glyph, const QString& tip, QWidget* parent, const QString& objectName)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setProperty("variant", "outlined");
    b->setIcon(Glyphs::icon(glyph, AppTheme::accent(), 18));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// Captions and hints start on the reading side, as the fields and boxes under them do: QLabel
// otherwise follows its English text to the left in Arabic.
void alignEditorLabels(QWidget* root)
{
    // Labels that show a pixmap, or are already centred, right-aligned or absolutely aligned, are
    // left alone. All the others get leading alignment and keep their vertical alignment.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->pixmap().isNull() && !(label->alignment() & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignAbsolute)))
            StyleKit::alignLeading(label, label->alignment() & Qt::AlignVertical_Mask);
}

// Name-only dialog that the classification pickers' add buttons open. Any type other than
// "department" or "category" is treated as a subcategory.
class QuickAddDialog : public QWidget {
public:
    QuickAddDialog(const QString& type, std::function<void(const QString&)> onSave)
        : m_onSave(std::move(onSave))
    {
        setObjectName(QStringLiteral("quickAddDialog"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 20);
        auto* title = new QLabel(titleFor(type), this);
        title->setProperty("textStyle", "titleLarge");
        layout->addWidget(title);
        auto* caption = new QLabel(captionFor(type), this);
        caption->setProperty("textStyle", "inputLabel");
        layout->addWidget(caption);
        m_field = new QLineEdit(this);
        m_field->setObjectName(QStringLiteral("quickAddName"));
        layout->addWidget(m_field);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QCoreApplication::translate("ItemQuickAddDialog", "Cancel"), this);
        cancel->setProperty("variant", "text");
        cancel->setObjectName(QStringLiteral("cancelButton"));
        QObject::connect(cancel, &QPushButton::clicked, this, [this] { ModalSheet::containing(this)->done(0); });
        auto* save = new QPushButton(QCoreApplication::translate("ItemQuickAddDialog", "Save Master"), this);
        save->setObjectName(QStringLiteral("saveMasterButton"));
        QObject::connect(save, &QPushButton::clicked, this, [this] { submit(); });
        QObject::connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
        buttons->addWidget(cancel);
        buttons->addWidget(save);
        layout->addLayout(buttons);
        setFocusProxy(m_field);
    }
    // A blank or spaces-only name does nothing. Otherwise the trimmed name goes to a copy of the
    // callback after the sheet is done.
    void submit()
    {
        const QString name = m_field->text().trimmed();
        if (name.isEmpty())
            return;
        auto onSave = m_onSave;
        ModalSheet::containing(this)->done(1);
        onSave(name);
    }

private:
    static QString titleFor(const QString& type)
    {
        if (type == QLatin1String("department"))
            return QCoreApplication::translate("ItemQuickAddDialog", "Add New Department");
        if (type == QLatin1String("category"))
            return QCoreApplication::translate("ItemQuickAddDialog", "Add New Category");
        return QCoreApplication::translate("ItemQuickAddDialog", "Add New Subcategory");
    }
    static QString captionFor(const QString& type)
    {
        if (type == QLatin1String("department"))
            return QCoreApplication::translate("ItemQuickAddDialog", "New Department Name *");
        if (type == QLatin1String("category"))
            return QCoreApplication::translate("ItemQuickAddDialog", "New Category Name *");
        return QCoreApplication::translate("ItemQuickAddDialog", "New Subcategory Name *");
    }

    std::function<void(const QString&)> m_onSave;
    QLineEdit* m_field = nullptr;
};
} // namespace

ItemEditorDialog::ItemEditorDialog(ItemsScreen* registry, const std::optional<Item>& editItem, QWidget* parent)
    : QWidget(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("itemEditor"));
    // The wide and compact flags set here decide how fieldPair lays out the pairs built below;
    // applyLayout later updates the flags but does not rebuild those pairs.
    m_dataid = registry->dataid();
    m_isWide = registry->window()->width() >= kWideFrom;
    m_isCompact = registry->window()->width() < 600;
    // The draft is filled from the edited item, or made blank for a new item when there is none;
    // the item list is passed alongside it.
    m_draft = ItemDraft::fromRecord(editItem ? &*editItem : nullptr, registry->itemList());
    const QString currency = registry->baseCurrency();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header
    auto* header = new QWidget(this);
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(20, 14, 12, 14);
    auto* icon = new QLabel(header);
    Glyphs::setOn(icon, m_draft.isEdit ? QStringLiteral("edit") : QStringLiteral("add"), AppTheme::accent(), 22);
    auto* title = new QLabel(m_draft.isEdit ? tr("Edit Item Master") : tr("Add New Item / Service"), header);
    title->setObjectName(QStringLiteral("editorTitle"));
    title->setProperty("textStyle", "titleLarge");
    m_closeButton = iconButton(QStringLiteral("close"), tr("Close"), header, QStringLiteral("closeButton"));
    m_closeButton->setProperty("variant", "text");
    connect(m_closeButton, &QPushButton::clicked, this, &ItemEditorDialog::close);
    hl->addWidget(icon);
    hl->addWidget(title, 1);
    hl->addWidget(m_closeButton);
    outer->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", "divider");
    divider->setFixedHeight(1);
    outer->addWidget(divider);

    // Columns
    auto* columns = new QWidget(this);
    auto* cl = new QHBoxLayout(columns);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto makeColumn = [columns](QScrollArea** scroll, QVBoxLayout** layout) {
        *scroll = new QScrollArea(columns);
        (*scroll)->setWidgetResizable(true);
        (*scroll)->setFrameShape(QFrame::NoFrame);
        auto* inner = new QWidget;
        *layout = new QVBoxLayout(inner);
        (*layout)->setContentsMargins(20, 16, 20, 16);
        (*layout)->setSpacing(14);
        (*scroll)->setWidget(inner);
    };
    // The section widgets are not added to the columns here. They are collected in m_sections and
    // placed by applyLayout.
    makeColumn(&m_leftScroll, &m_leftColumn);
    makeColumn(&m_rightScroll, &m_rightColumn);
    m_columnDivider = new QFrame(columns);
    m_columnDivider->setFixedWidth(1);
    m_columnDivider->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::border().name()));
    cl->addWidget(m_leftScroll, 1);
    cl->addWidget(m_columnDivider);
    cl->addWidget(m_rightScroll, 1);
    outer->addWidget(columns, 1);

    // 1. Basic identifiers
    {
        QWidget* s = section(tr("1. Basic Identifiers"));
        auto* sl = static_cast<QVBoxLayout*>(s->layout());
        auto* skuButton = iconButton(QStringLiteral("refresh"), tr("Auto-Generate Next Continuous SKU"), s,
                                     QStringLiteral("nextSkuButton"));
        // Fills the code with the next sequential SKU worked out from the screen's current item
        // list.
        connect(skuButton, &QPushButton::clicked, this, [this] {
            if (m_registry)
                m_code->setText(ItemNumbering::nextSequentialSku(m_registry->itemList()));
        });
        auto* barcodeButtons = new QWidget(s);
        auto* bl = new QHBoxLayout(barcodeButtons);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* gen = iconButton(QStringLiteral("auto_awesome"), tr("Generate EAN-13 Barcode"), barcodeButtons,
                               QStringLiteral("generateBarcodeButton"));
        connect(gen, &QPushButton::clicked, this, &ItemEditorDialog::generateBaseBarcode);
        auto* scan = iconButton(QStringLiteral("qr_code_scanner"), tr("Scan Barcode (Camera / USB Scanner)"),
                                barcodeButtons, QStringLiteral("scanBarcodeButton"));
        // The scan dialog is given the barcode field itself.
        connect(scan, &QPushButton::clicked, this, [this] { BarcodeEntryDialog::open(this, m_barcode); });
        bl->addWidget(gen);
        bl->addWidget(scan);
        sl->addWidget(fieldPair(buildField(tr("Item Code / SKU *"), &m_code, QStringLiteral("itemCodeField"), skuButton),
                                buildField(tr("Barcode EAN/UPC"), &m_barcode, QStringLiteral("barcodeField"), barcodeButtons)));
        QWidget* nameBox = buildField(tr("Item Name *"), &m_name, QStringLiteral("itemNameField"));
        m_nameErrorLabel = new QLabel(nameBox);
        m_nameErrorLabel->setObjectName(QStringLiteral("nameError"));
        // The danger colour is made legible against the background first and then against the
        // surface, because the label sits on the surface.
        m_nameErrorLabel->setStyleSheet(
            QStringLiteral("color: %1; font-size: 11px;")
                .arg(cssRgba(StyleKit::legibleOn(StyleKit::legibleOn(MessageColors::danger(), AppTheme::background()), AppTheme::surface()))));
        nameBox->layout()->addWidget(m_nameErrorLabel);
        sl->addWidget(fieldPair(nameBox, buildField(tr("HSN / SAC Code"), &m_hsn, QStringLiteral("hsnField"))));
        // Typing a non-blank name clears only the name message under the field; the form error box
        // keeps its text until the next save.
        connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!m_nameError.isEmpty() && !text.trimmed().isEmpty()) {
                m_nameError.clear();
                showErrors();
            }
        });
        m_sections << s;
    }
    // 2. Classifications
    {
        QWidget* s = section(tr("2. Hierarchical Classifications"));
        auto* sl = static_cast<QVBoxLayout*>(s->layout());
        // Each classification level gets a caption, a combo box and an add button that opens the
        // quick-add dialog for its type.
        auto pickerRow = [this, s, sl](const QString& label, QComboBox** combo, const QString& name, QPushButton** add,
                                       const QString& addName, const QString& type) {
            auto* caption = new QLabel(label, s);
            caption->setProperty("textStyle", "inputLabel");
            sl->addWidget(caption);
            auto* row = new QHBoxLayout;
            *combo = new QComboBox(s);
            (*combo)->setObjectName(name);
            row->addWidget(*combo, 1);
            *add = iconButton(QStringLiteral("add"), QString(), s, addName);
            connect(*add, &QPushButton::clicked, this, [this, type] { promptAddClassification(type); });
            row->addWidget(*add);
            sl->addLayout(row);
        };
        // The department add button stays a local because it is never disabled. The category and
        // subcategory add buttons are members, since rebuildPickers switches them on and off.
        QPushButton* addDepartment = nullptr;
        pickerRow(tr("Department (Parent)"), &m_department, QStringLiteral("departmentPicker"), &addDepartment,
                  QStringLiteral("addDepartmentButton"), QStringLiteral("department"));
        addDepartment->setToolTip(tr("Add New Department"));
        pickerRow(tr("Category (Under Selected Department)"), &m_category, QStringLiteral("categoryPicker"),
                  &m_addCategory, QStringLiteral("addCategoryButton"), QStringLiteral("category"));
        pickerRow(tr("Sub-Category (Under Selected Category)"), &m_subcategory, QStringLiteral("subcategoryPicker"),
                  &m_addSubcategory, QStringLiteral("addSubcategoryButton"), QStringLiteral("subcategory"));
        // Index 0 is the "-- Select --" entry and -1 is an empty choice; both mean nothing picked.
        // Any other entry gives the record's name, which is what the draft stores, not an id.
        auto pickValue = [](QComboBox* c, int index) -> std::optional<QString> {
            if (index <= 0)
                return std::nullopt;
            return c->itemData(index).toString();
        };
        // activated fires only on a user choice, so the programmatic index changes made by
        // rebuildPickers do not call back into these handlers.
        connect(m_department, &QComboBox::activated, this, [this, pickValue](int i) { selectDepartment(pickValue(m_department, i)); });
        connect(m_category, &QComboBox::activated, this, [this, pickValue](int i) { selectCategory(pickValue(m_category, i)); });
        connect(m_subcategory, &QComboBox::activated, this, [this, pickValue](int i) { selectSubcategory(pickValue(m_subcategory, i)); });
        m_sections << s;
    }
    // 3. Pricing and stock
    {
        QWidget* s = section(tr("3. Base Pricing & Inventory"));
        auto* sl = static_cast<QVBoxLayout*>(s->layout());
        auto* typeBox = new QWidget(s);
        auto* tl = new QVBoxLayout(typeBox);
        tl->setContentsMargins(0, 0, 0, 0);
        auto* typeCaption = new QLabel(tr("Item Type"), typeBox);
        typeCaption->setProperty("textStyle", "inputLabel");
        m_itemType = new QComboBox(typeBox);
        m_itemType->setObjectName(QStringLiteral("itemTypePicker"));
        m_itemType->addItem(tr("Product (Stockable)"), QStringLiteral("Product"));
        m_itemType->addItem(tr("Service (Non-Stock)"), QStringLiteral("Service"));
        // An item type not found in the two entries leaves the picker at index -1, showing
        // nothing.
        m_itemType->setCurrentIndex(m_itemType->findData(m_draft.itemType));
        // The type goes into the draft at once; readFields does not read this picker.
        connect(m_itemType, &QComboBox::activated, this, [this](int i) { m_draft.itemType = m_itemType->itemData(i).toString(); });
        tl->addWidget(typeCaption);
        tl->addWidget(m_itemType);
        sl->addWidget(fieldPair(typeBox, buildField(tr("Base Unit (e.g. Pcs, Kg)"), &m_unit, QStringLiteral("unitField"))));
        sl->addWidget(fieldPair(buildField(tr("Base Cost Price (%1)").arg(AppLocale::leftToRight(currency)), &m_cost, QStringLiteral("costField")),
                                buildField(tr("Base Selling Price (%1)").arg(AppLocale::leftToRight(currency)), &m_price, QStringLiteral("priceField"))));
        sl->addWidget(fieldPair(buildField(tr("VAT / Tax Rate (%)"), &m_vat, QStringLiteral("vatField")),
                                buildField(tr("Opening Stock Qty"), &m_stock, QStringLiteral("stockField"))));
        m_sections << s;
    }
    // 4. Tracking
    {
        QWidget* s = section(tr("4. Advanced Serial & Expiry Tracking Controls"));
        auto* sl = static_cast<QVBoxLayout*>(s->layout());
        auto check = [s, sl](const QString& glyph, const QString& text, const QString& line, const QString& name) {
            auto* box = new QCheckBox(text, s);
            box->setObjectName(name);
            // The symbol comes from the icon set: an emoji would need a colour emoji font.
            box->setIcon(Glyphs::icon(glyph, AppTheme::accent(), 16));
            StyleKit::outlineCheckBox(box, AppTheme::surface());
            sl->addWidget(box);
            // The hint sits under the box's text, indented on the reading side as the box is.
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            // A 24-pixel indent on the leading side lines the hint up under the check box's text.
            row->addSpacing(24);
            auto* hint = new QLabel(line, s);
            hint->setObjectName(name + QStringLiteral("Hint"));
            hint->setWordWrap(true);
            hint->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(AppTheme::textSecondary().name()));
            StyleKit::alignLeading(hint, Qt::AlignTop);
            row->addWidget(hint, 1);
            sl->addLayout(row);
            return box;
        };
        m_imei = check(QStringLiteral("qr_code_scanner"), tr("Track IMEI / Serial Numbers"),
                       tr("Required for Mobile Phones, Laptops & Electronics shops"), QStringLiteral("imeiCheck"));
        // The doubled ampersand shows a single "&" in the check box, because one ampersand would
        // mark a shortcut key.
        m_expiry = check(QStringLiteral("hourglass"), tr("Track Batch && Expiry Dates"),
                         tr("Required for FMCG, Foods & Pharmaceuticals"), QStringLiteral("expiryCheck"));
        m_imei->setChecked(m_draft.trackImei);
        m_expiry->setChecked(m_draft.trackExpiry);
        m_sections << s;
    }
    // 5. Alternate units
    {
        // The button is made without a parent; section() reparents it into the section's title
        // row.
        auto* addUnit = new QPushButton(tr("Add Alternate Unit"));
        addUnit->setObjectName(QStringLiteral("addUnitButton"));
        addUnit->setProperty("variant", "outlined");
        addUnit->setAutoDefault(false);
        connect(addUnit, &QPushButton::clicked, this, &ItemEditorDialog::addUnitRow);
        QWidget* s = section(tr("5. Multiple Units & Alternate Prices"), addUnit);
        auto* sl = static_cast<QVBoxLayout*>(s->layout());
        // Shown only while the draft has no alternate units; rebuildUnits sets its visibility.
        m_noUnits = new QLabel(tr("No alternate selling/purchase units configured. Add units like Box, Carton, or Pack to assign custom prices per unit."), s);
        m_noUnits->setObjectName(QStringLiteral("noUnitsText"));
        m_noUnits->setWordWrap(true);
        m_noUnits->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textMuted().name()));
        sl->addWidget(m_noUnits);
        m_unitsLayout = new QVBoxLayout;
        m_unitsLayout->setSpacing(10);
        sl->addLayout(m_unitsLayout);
        m_sections << s;
    }

    // Error box and buttons
    m_errorBox = new QFrame(this);
    m_errorBox->setObjectName(QStringLiteral("formErrorBox"));
    m_errorBox->setStyleSheet(QStringLiteral("QFrame#formErrorBox { background: %1; border: 1px solid %2; border-radius: 8px; }")
                                  .arg(cssRgba(MessageColors::danger(), 0.08), cssRgba(MessageColors::danger(), 0.4)));
    auto* el = new QHBoxLayout(m_errorBox);
    auto* errIcon = new QLabel(m_errorBox);
    Glyphs::setOn(errIcon, QStringLiteral("error"), MessageColors::danger(), 18);
    m_errorText = new QLabel(m_errorBox);
    m_errorText->setObjectName(QStringLiteral("formErrorText"));
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(
        QStringLiteral("color: %1; border: none; background: transparent;")
            .arg(cssRgba(StyleKit::legibleOn(MessageColors::danger(), StyleKit::over(MessageColors::danger(), 0.08, AppTheme::surface())))));
    el->addWidget(errIcon);
    el->addWidget(m_errorText, 1);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 8, 20, 16);
    bottomLayout->addWidget(m_errorBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(tr("Cancel"), bottom);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setProperty("variant", "outlined");
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &ItemEditorDialog::close);
    // While saving, the busy state is set on this button and Cancel and Close are disabled, all
    // through showErrors.
    m_saveButton = new BusyButton(m_draft.isEdit ? tr("Save Changes") : tr("Save Item"), bottom);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAutoDefault(false);
    connect(m_saveButton, &QPushButton::clicked, this, &ItemEditorDialog::save);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    bottomLayout->addLayout(buttons);
    outer->addWidget(bottom);

    m_code->setText(m_draft.itemCode);
    m_barcode->setText(m_draft.barcode);
    m_name->setText(m_draft.itemName);
    m_hsn->setText(m_draft.hsnCode);
    m_unit->setText(m_draft.unit);
    m_cost->setText(m_draft.costPrice);
    m_price->setText(m_draft.sellingPrice);
    m_vat->setText(m_draft.taxRate);
    m_stock->setText(m_draft.stockQty);
    // The unit cards and pickers are built from the draft only after every field exists.
    // showErrors then hides the empty error label and error box.
    rebuildUnits();
    rebuildPickers();
    showErrors();
    // When the screen reloads its lists, the pickers are rebuilt, so newly added classifications
    // show up while the draft keeps its choices.
    connect(registry, &ItemsScreen::listsChanged, this, &ItemEditorDialog::rebuildPickers);
}

ItemEditorDialog* ItemEditorDialog::open(ItemsScreen* registry, const std::optional<Item>& editItem)
{
    auto* editor = new ItemEditorDialog(registry, editItem);
    auto* sheet = new ModalSheet(registry, editor);
    sheet->setPlacement(ModalSheet::Placement::Center);
    // Only Close, Cancel, Escape or a successful save finish the sheet.
    sheet->setDismissible(false); // a click outside does not close the editor
    QWidget* window = registry->window();
    // The editor watches the screen's window for resizes so its size and columns follow the
    // window.
    window->installEventFilter(editor);
    // The first layout runs before the sheet is presented, so the panel opens at its final size.
    editor->applyLayout();
    sheet->present();
    return editor;
}

bool ItemEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the editor's own window re-run the layout; the event is passed on either
    // way.
    if (event->type() == QEvent::Resize && watched == window())
        applyLayout();
    return QWidget::eventFilter(watched, event);
}

void ItemEditorDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers goes through close(), which does nothing while a save is running.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ItemEditorDialog::applyLayout()
{
    QWidget* host = m_registry ? m_registry->window() : window();
    const int w = host->width();
    const int h = host->height();
    m_isWide = w >= kWideFrom;
    m_isCompact = w < 600;
    // Wide: 90% of the window up to 1100, so a 1400-wide window gives 1100. Compact (under 600):
    // 96%, so 500 gives 480. Otherwise: 720.
    const int width = m_isWide ? qMin(int(0.9 * w), 1100) : m_isCompact ? int(0.96 * w) : 720;
    // Wide: 90% of the height up to 780. Otherwise: 92% up to 850. So a 900-high window gives 780
    // when wide and 828 when not.
    const int height = m_isWide ? qMin(int(0.9 * h), 780) : qMin(int(0.92 * h), 850);
    setFixedHeight(height);
    if (ModalSheet* sheet = ModalSheet::containing(this)) {
        sheet->setMaxPanelWidth(width);
        // The height is turned into a fraction of the window, capped at 1. For example, (780 + 2)
        // / 900 is about 0.87. qMax keeps a zero-height window from dividing by zero.
        sheet->setMaxHeightFraction(qMin(1.0, double(height + 2) / qMax(1, h)));
    }
    // Sections 1 and 2 on the left and 3 to 5 on the right when wide, else all in one column.
    for (QVBoxLayout* column : {m_leftColumn, m_rightColumn})
        while (QLayoutItem* item = column->takeAt(0))
            delete item;
    for (int i = 0; i < m_sections.size(); ++i)
        ((m_isWide && i >= 2) ? m_rightColumn : m_leftColumn)->addWidget(m_sections[i]);
    m_leftColumn->addStretch(1);
    m_rightColumn->addStretch(1);
    // When narrow, the right column and its divider are hidden, and every section sits in the left
    // column.
    m_rightScroll->setVisible(m_isWide);
    m_columnDivider->setVisible(m_isWide);
    // The sections have no parent until they sit in a column, so only from here does findChildren
    // on the editor reach their labels.
    alignEditorLabels(this); // the sections are the editor's from here on
}

QWidget* ItemEditorDialog::section(const QString& title, QWidget* trailing)
{
    // The section is returned without a parent; the caller adds it to m_sections and applyLayout
    // places it.
    auto* s = new QWidget;
    auto* layout = new QVBoxLayout(s);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(title, s);
    caption->setProperty("textStyle", "titleMedium");
    row->addWidget(caption, 1);
    if (trailing) {
        trailing->setParent(s);
        row->addWidget(trailing);
    }
    layout->addLayout(row);
    return s;
}

// The new line edit is handed back through the field pointer. An optional trailing widget such as
// a button group is moved into the box and placed after the field.
QWidget* ItemEditorDialog::buildField(const QString& label, QLineEdit** field, const QString& objectName, QWidget* trailing)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setProperty("textStyle", "inputLabel");
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    *field = new QLineEdit(box);
    (*field)->setObjectName(objectName);
    row->addWidget(*field, 1);
    if (trailing) {
        trailing->setParent(box);
        row->addWidget(trailing);
    }
    layout->addLayout(row);
    return box;
}

QWidget* ItemEditorDialog::fieldPair(QWidget* first, QWidget* second)
{
    auto* pair = new QWidget;
    // Compact windows stack the two fields vertically with 10 pixels between them; otherwise they
    // sit side by side 12 pixels apart.
    QBoxLayout* layout = m_isCompact ? static_cast<QBoxLayout*>(new QVBoxLayout(pair)) : new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m_isCompact ? 10 : 12);
    first->setParent(pair);
    second->setParent(pair);
    // Side by side the two start level: a message under one field does not push the other down.
    const Qt::Alignment top = m_isCompact ? Qt::Alignment() : Qt::AlignTop;
    layout->addWidget(first, 1, top);
    layout->addWidget(second, 1, top);
    return pair;
}

// --- values ----------------------------------------------------------------------------------

void ItemEditorDialog::readFields()
{
    m_draft.itemCode = m_code->text();
    m_draft.barcode = m_barcode->text();
    m_draft.itemName = m_name->text();
    m_draft.hsnCode = m_hsn->text();
    m_draft.unit = m_unit->text();
    m_draft.costPrice = m_cost->text();
    m_draft.sellingPrice = m_price->text();
    m_draft.taxRate = m_vat->text();
    m_draft.stockQty = m_stock->text();
    m_draft.trackImei = m_imei->isChecked();
    m_draft.trackExpiry = m_expiry->isChecked();
    // Stops at the shorter of the widget rows and draft rows, so a mismatch between them cannot
    // index past either list.
    for (std::size_t i = 0; i < m_unitRows.size() && i < m_draft.units.size(); ++i) {
        const UnitRowWidgets& w = m_unitRows[i];
        m_draft.units[i] = {w.name->text(), w.factor->text(), w.buy->text(), w.sell->text(), w.barcode->text()};
    }
}

// Not const, because the draft is refreshed from the fields before it is returned.
const ItemDraft& ItemEditorDialog::draft()
{
    readFields();
    return m_draft;
}

std::optional<qint64> ItemEditorDialog::departmentId() const
{
    // The department is stored by name, and its id is looked up in the screen's department list.
    // With no screen or no match, there is no id.
    return m_registry ? classificationIdByName(m_registry->departmentList(), m_draft.department) : std::nullopt;
}

std::optional<qint64> ItemEditorDialog::categoryId() const
{
    if (!m_registry)
        return std::nullopt;
    // The search covers only categories under the selected department, so a category name used
    // under two departments resolves to the one under the current department.
    const JsonList choices = childrenOf(m_registry->categoryList(), "department_id", departmentId());
    return classificationIdByName(choices, m_draft.category);
}

void ItemEditorDialog::rebuildPickers()
{
    if (!m_registry)
        return;
    // Each picker starts with a placeholder whose data is an empty string, followed by one entry
    // per record with the name as both text and data.
    auto fill = [](QComboBox* combo, const QString& first, const JsonList& records, const std::optional<QString>& selected) {
        combo->clear();
        combo->addItem(first, QString());
        for (const Json& r : records) {
            const QString name = JsonUtil::text(r, "name");
            combo->addItem(name, name);
        }
        // A selected name that is not among the entries shows as no selection.
        const int index = selected ? combo->findData(*selected) : 0;
        // With nothing selected, the placeholder at 0 is shown. With a selected name that findData
        // does not find, the picker is set to -1 and shows blank. For example, "Tools" missing
        // from the list gives -1, while the draft still keeps "Tools".
        combo->setCurrentIndex(index > 0 ? index : (selected ? -1 : 0));
    };
    fill(m_department, tr("-- Select Department --"), m_registry->departmentList(), m_draft.department);
    const auto deptId = departmentId();
    fill(m_category, tr("-- Select Category --"), childrenOf(m_registry->categoryList(), "department_id", deptId),
         m_draft.category);
    const auto catId = categoryId();
    fill(m_subcategory, tr("-- Select Sub-Category --"),
         childrenOf(m_registry->subcategoryList(), "category_id", catId), m_draft.subcategory);
    // A level's picker can be used once its parent has a name in the draft. Its add button also
    // needs that parent's id, because the new record is sent with it.
    m_category->setEnabled(m_draft.department.has_value());
    m_subcategory->setEnabled(m_draft.category.has_value());
    m_addCategory->setEnabled(m_draft.department.has_value() && deptId.has_value());
    m_addCategory->setToolTip(m_draft.department ? tr("Add New Category") : tr("Select Department first"));
    // The add icon turns grey when the parent level has no name chosen.
    m_addCategory->setIcon(Glyphs::icon(QStringLiteral("add"), m_draft.department ? AppTheme::accent() : QColor(Qt::gray), 18));
    m_addSubcategory->setEnabled(m_draft.category.has_value() && catId.has_value());
    m_addSubcategory->setToolTip(m_draft.category ? tr("Add New Sub-Category") : tr("Select Category first"));
    m_addSubcategory->setIcon(Glyphs::icon(QStringLiteral("add"), m_draft.category ? AppTheme::accent() : QColor(Qt::gray), 18));
}

void ItemEditorDialog::selectDepartment(const std::optional<QString>& name)
{
    m_draft.department = name;
    // The category and subcategory belonged to the old department, so both are cleared before the
    // pickers are rebuilt.
    m_draft.category.reset();
    m_draft.subcategory.reset();
    rebuildPickers();
}

void ItemEditorDialog::selectCategory(const std::optional<QString>& name)
{
    m_draft.category = name;
    // The subcategory belonged to the old category, so it is cleared.
    m_draft.subcategory.reset();
    rebuildPickers();
}

void ItemEditorDialog::selectSubcategory(const std::optional<QString>& name)
{
    m_draft.subcategory = name;
    rebuildPickers();
}

void ItemEditorDialog::promptAddClassification(const QString& type)
{
    if (!m_registry)
        return;
    // The parent id is fixed when the dialog opens: the department's for a new category, the
    // category's for a new subcategory, and none for a department.
    std::optional<qint64> parent;
    if (type == QLatin1String("category"))
        parent = departmentId();
    else if (type == QLatin1String("subcategory"))
        parent = categoryId();
    // The reply may come after the editor or the screen has gone, so both are held as guarded
    // pointers and checked before use.
    QPointer<ItemEditorDialog> editor(this);
    QPointer<ItemsScreen> registry(m_registry);
    const QString dataid = m_dataid;
    auto* dialog = new QuickAddDialog(type, [editor, registry, dataid, type, parent](const QString& name) {
        if (!registry)
            return;
        const Json body = classificationAddRequest(dataid, type, name, parent);
        whenReady(ClassificationsService::add(dataid, body), registry.data(),
                  [editor, registry, type](Json reply) {
                      // Anything but an object with "success" equal to true counts as a refusal.
                      // Its error is shown, with "Duplicate entry." when the reply gives none.
                      if (!(reply.is_object() && reply.value("success", Json()) == Json(true))) {
                          TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Duplicate entry.")));
                          return;
                      }
                      const bool named = reply.contains("name") && reply["name"].is_string();
                      const QString added = named ? JsonUtil::qstr(reply["name"].get<std::string>()) : QString();
                      // The screen's lists are reloaded first. The new name is selected only
                      // afterwards, once it can be found in the pickers, and only if the reply
                      // carried it as a string and the editor still exists.
                      registry->_fetchItemsAndClassifications([editor, type, named, added] {
                          if (!editor || !named)
                              return;
                          if (type == QLatin1String("department"))
                              editor->selectDepartment(added);
                          else if (type == QLatin1String("category"))
                              editor->selectCategory(added);
                          else
                              editor->selectSubcategory(added);
                      });
                  });
    });
    // The quick-add sheet is 428 wide.
    ModalSheet::openDialog(this, dialog, 380 + 48);
}

// --- alternate units -----------------------------------------------------------------------

void ItemEditorDialog::addUnitRow()
{
    // Fields are read first because rebuildUnits deletes and recreates every card, and values
    // typed into existing rows would otherwise be lost.
    readFields();
    m_draft.units.push_back(ItemDraft::newUnitRow());
    rebuildUnits();
}

void ItemEditorDialog::removeUnitRow(int index)
{
    readFields();
    // The index comes from the card's button. After the rebuild the cards are numbered again, so
    // their buttons capture the new positions.
    if (index < 0 || index >= int(m_draft.units.size()))
        return;
    m_draft.units.erase(m_draft.units.begin() + index);
    rebuildUnits();
}

void ItemEditorDialog::rebuildUnits()
{
    // Deleting a card also deletes every widget inside it; the widget rows are then rebuilt from
    // the draft in order.
    for (UnitRowWidgets& w : m_unitRows)
        delete w.card;
    m_unitRows.clear();
    const QString currency = m_registry ? m_registry->baseCurrency() : QString();
    for (std::size_t i = 0; i < m_draft.units.size(); ++i) {
        const AlternateUnitRow& row = m_draft.units[i];
        UnitRowWidgets w;
        w.card = new QFrame;
        w.card->setObjectName(QStringLiteral("unitRow"));
        w.card->setProperty("rowIndex", int(i));
        w.card->setStyleSheet(QStringLiteral("QFrame#unitRow { border: 1px solid %1; border-radius: 8px; }").arg(AppTheme::border().name()));
        auto* l = new QVBoxLayout(w.card);
        auto* del = new QPushButton(w.card);
        del->setObjectName(QStringLiteral("removeUnitButton"));
        del->setIcon(Glyphs::icon(QStringLiteral("delete"), MessageColors::danger(), 18));
        del->setProperty("variant", "text");
        del->setAutoDefault(false);
        const int index = int(i);
        // The captured index identifies this card's row in the draft for removing it and for
        // generating its barcode.
        connect(del, &QPushButton::clicked, this, [this, index] { removeUnitRow(index); });
        auto* line1 = new QHBoxLayout;
        QWidget* nameBox = buildField(tr("Unit Name (e.g. Box)"), &w.name, QStringLiteral("unitNameField"));
        QWidget* factorBox = buildField(tr("Qty in Base Unit"), &w.factor, QStringLiteral("unitFactorField"));
        line1->addWidget(nameBox, 1);
        line1->addWidget(factorBox, 1);
        line1->addWidget(del, 0, Qt::AlignBottom);
        l->addLayout(line1);
        l->addWidget(fieldPair(buildField(tr("Buy Price (%1)").arg(AppLocale::leftToRight(currency)), &w.buy, QStringLiteral("unitBuyField")),
                               buildField(tr("Sell Price (%1)").arg(AppLocale::leftToRight(currency)), &w.sell, QStringLiteral("unitSellField"))));
        auto* buttons = new QWidget;
        auto* bl = new QHBoxLayout(buttons);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* gen = iconButton(QStringLiteral("auto_awesome"), tr("Generate EAN-13 Barcode for Unit"), buttons,
                               QStringLiteral("generateUnitBarcodeButton"));
        connect(gen, &QPushButton::clicked, this, [this, index] { generateUnitBarcode(index); });
        auto* scan = iconButton(QStringLiteral("qr_code_scanner"), tr("Scan Unit Barcode"), buttons,
                                QStringLiteral("scanUnitBarcodeButton"));
        bl->addWidget(gen);
        bl->addWidget(scan);
        l->addWidget(buildField(tr("Alternate Unit Barcode EAN/UPC"), &w.barcode, QStringLiteral("unitBarcodeField"), buttons));
        QLineEdit* barcodeField = w.barcode;
        connect(scan, &QPushButton::clicked, this, [this, barcodeField] { BarcodeEntryDialog::open(this, barcodeField); });
        for (QWidget* child : w.card->findChildren<QWidget*>())
            if (!child->parentWidget())
                child->setParent(w.card);
        w.name->setText(row.unitName);
        w.factor->setText(row.factor);
        w.buy->setText(row.buyPrice);
        w.sell->setText(row.sellPrice);
        w.barcode->setText(row.barcode);
        m_unitsLayout->addWidget(w.card);
        m_unitRows.push_back(w);
    }
    m_noUnits->setVisible(m_draft.units.empty());
}

// Barcodes used by the screen's items, plus the trimmed, non-blank base and unit barcodes typed in
// this editor. The target field itself is left out, so its own current value can be replaced.
QSet<QString> ItemEditorDialog::takenBarcodes(const QLineEdit* target) const
{
    QSet<QString> taken = m_registry ? ItemNumbering::usedBarcodes(m_registry->itemList()) : QSet<QString>();
    auto add = [&](const QLineEdit* field) {
        if (field != target && !field->text().trimmed().isEmpty())
            taken.insert(field->text().trimmed());
    };
    add(m_barcode);
    for (const UnitRowWidgets& w : m_unitRows)
        add(w.barcode);
    return taken;
}

void ItemEditorDialog::generateBaseBarcode()
{
    // The base barcode is generated from the item list, avoiding every taken barcode except the
    // field's own.
    if (m_registry)
        m_barcode->setText(ItemNumbering::baseBarcode(m_registry->itemList(), takenBarcodes(m_barcode)));
}

void ItemEditorDialog::generateUnitBarcode(int index)
{
    // Ignored with no screen or an index outside the current cards.
    if (!m_registry || index < 0 || index >= int(m_unitRows.size()))
        return;
    QLineEdit* field = m_unitRows[std::size_t(index)].barcode;
    // The unit's index is passed to unitBarcode along with the taken set, so each alternate unit
    // gets its own code.
    field->setText(ItemNumbering::unitBarcode(m_registry->itemList(), index, takenBarcodes(field)));
}

// --- saving --------------------------------------------------------------------------------

void ItemEditorDialog::showErrors()
{
    // Brings the labels, error box, "error" property and button states into line with m_nameError,
    // m_formError and m_isSaving. Every change to those goes through here.
    m_nameErrorLabel->setText(m_nameError);
    m_nameErrorLabel->setVisible(!m_nameError.isEmpty());
    m_name->setProperty("error", !m_nameError.isEmpty());
    m_errorText->setText(m_formError);
    m_errorBox->setVisible(!m_formError.isEmpty());
    m_saveButton->setBusy(m_isSaving);
    m_cancelButton->setEnabled(!m_isSaving);
    m_closeButton->setEnabled(!m_isSaving);
}

void ItemEditorDialog::close()
{
    // While a save is running, the sheet cannot be closed.
    if (m_isSaving)
        return;
    if (ModalSheet* sheet = ModalSheet::containing(this))
        sheet->done(0);
}

void ItemEditorDialog::save()
{
    // A second Save while one is in flight is ignored.
    if (m_isSaving)
        return;
    readFields();
    // A blank or spaces-only name stops the save and shows both the field message and the form
    // message.
    if (m_draft.itemName.trimmed().isEmpty()) {
        m_nameError = tr("Item Name is required");
        m_formError = tr("Please enter an Item Name before saving.");
        showErrors();
        return;
    }
    // A blank code is filled with the next sequential SKU, written into the field so the user sees
    // it, before the request is built.
    if (m_draft.itemCode.trimmed().isEmpty() && m_registry) {
        m_code->setText(ItemNumbering::nextSequentialSku(m_registry->itemList()));
        m_draft.itemCode = m_code->text();
    }
    const ItemSaveBuild built = buildItemSaveRequest(m_dataid, m_draft);
    // When buildItemSaveRequest gives no body, its error goes into the form and nothing is sent.
    if (!built.body) {
        m_formError = built.error;
        showErrors();
        return;
    }
    m_isSaving = true;
    m_formError.clear();
    m_nameError.clear();
    showErrors();
    const bool editing = m_draft.isEdit;
    // The reply callback is tied to the editor; the editing flag is captured so the success
    // message matches the mode the save began in.
    whenReady(ItemsService::save(m_dataid, *built.body), this,
              [this, editing](Json reply) {
                  if (reply.is_object() && reply.value("success", Json()) == Json(true)) {
                      // The screen pointer is copied before the sheet is done, and afterwards only
                      // that copy is used, never the editor's members.
                      QPointer<ItemsScreen> registry(m_registry);
                      m_isSaving = false;
                      if (ModalSheet* sheet = ModalSheet::containing(this))
                          sheet->done(1);
                      if (!registry)
                          return;
                      TransientMessages::instance().showSuccess(editing ? tr("Item updated successfully!")
                                                                        : tr("Item added successfully!"));
                      // The screen reloads its items and classifications, then runs its refresh
                      // callback if one is set.
                      registry->_fetchItemsAndClassifications();
                      if (const auto refresh = registry->onRefresh())
                          refresh();
                      return;
                  }
                  // On failure the editor stays open with the reply's error, or "Failed to save
                  // item." when the reply gives none. The buttons are enabled again.
                  m_isSaving = false;
                  m_formError = ApiClient::replyError(reply, tr("Failed to save item."));
                  showErrors();
              });
}
