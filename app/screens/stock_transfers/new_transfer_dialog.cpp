/*
 * Builds the dialog for a stock transfer between two branches: two branch pickers, a date and
 * notes field, a table of item lines with a running total, and Cancel and Confirm buttons. The
 * form sits in a scroll area that grows with its content. Edits write straight into m_input, which
 * holds the branch codes, date, notes and draft lines. The line rows are thrown away and rebuilt
 * from m_input.lines whenever a line is added or removed, and updateTotals rewrites the amounts
 * from the same lines. Confirm reads the fields back and asks the model for a refusal; it then
 * either marks the failing row and stays open, or closes the sheet and calls the callback.
 */
#include "screens/stock_transfers/new_transfer_dialog.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A scroll area as tall as its content wants, so the dialog grows with its lines until the
// window's limit, and scrolls from there on.
class GrowingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Reports the content's own size hint plus the frame on both sides, so a layout gives the area
    // as much room as the content asks for. With NoFrame, as the dialog sets, frameWidth is zero,
    // so a 600 x 400 body yields 600 x 400.
    QSize sizeHint() const override
    {
        const QSize inner = widget() ? widget()->sizeHint() : QSize();
        const int frame = 2 * frameWidth();
        return {inner.width() + frame, inner.height() + frame};
    }

protected:
    // QScrollArea watches its content widget through this filter. A LayoutRequest there means the
    // content's hint may have changed, and updateGeometry makes the enclosing layout query
    // sizeHint again, so the dialog grows or shrinks with its rows.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The content's layout changed: so did this area's size hint.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// Makes a label that shows one glyph in the given colour and size. It is used for the title icon,
// the pickers' icons and the arrow between the pickers.
QLabel* glyphLabel(const QString& glyph, const QColor& color, int size, QWidget* parent)
{
    auto* l = new QLabel(parent);
    Glyphs::setOn(l, glyph, color, size);
    return l;
}

// A drop-down with an icon before it.
QWidget* iconed(QLabel* icon, QWidget* field)
{
    auto* box = new QWidget;
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    // The branch row creates its icons without a parent; they are adopted here, so they are
    // deleted with the box.
    icon->setParent(box);
    h->addWidget(icon);
    // Stretch 1 gives the picker all spare width, while the icon keeps its own size.
    h->addWidget(field, 1);
    return box;
}

// A branch picker whose visible text is the model's label for each branch and whose item data is
// the branch code, the value the dialog stores and sends. Entries follow the order of the list
// given.
QComboBox* branchCombo(const BranchList& branches, const char* objectName)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(objectName));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    for (const Branch& b : branches)
        combo->addItem(StockTransfersModel::branchLabel(b), b.branchCode);
    FormKit::openTall(combo);
    return combo;
}
} // namespace

// Seeds m_input before any widget is built, so each widget can start from it. With branches A, B
// and C the transfer starts from A to B. With only A, the destination code stays empty and its
// picker below shows no selection.
NewTransferDialog::NewTransferDialog(const BranchList& branches, const RecordList<Item>& items, const QString& baseCurrency,
                                     const QString& today, ConfirmCallback onConfirm, QWidget* parent)
    : QWidget(parent), m_branches(branches), m_items(items), m_baseCurrency(baseCurrency), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("newTransferDialog"));
    m_input.fromBranch = branches.size() > 0 ? branches[0].branchCode : QString();
    m_input.toBranch = branches.size() > 1 ? branches[1].branchCode : QString();
    m_input.date = today;
    if (!m_items.empty())
        m_input.lines.push_back(StockTransfersModel::lineFor(m_items.front(), 10.0));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 20, 24, 12);
    titleRow->setSpacing(12);
    auto* titleIcon = glyphLabel(QStringLiteral("sync_alt"), AppTheme::accent(), 22, this);
    titleIcon->setObjectName(QStringLiteral("titleIcon"));
    titleIcon->setFixedSize(40, 40);
    titleIcon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("New Inter-Branch Stock Transfer"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    titleRow->addWidget(titleIcon);
    titleRow->addWidget(title, 1);
    root->addLayout(titleRow);

    auto* scroll = new GrowingScrollArea(this);
    scroll->setObjectName(QStringLiteral("transferScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(24, 4, 24, 12);
    l->setSpacing(14);

    // Source -> destination.
    auto* branchRow = new QHBoxLayout;
    branchRow->setSpacing(10);
    m_from = branchCombo(branches, "sourceBranch");
    m_to = branchCombo(branches, "destinationBranch");
    // Index -1 clears a picker's selection, which matches the empty code seeded for a missing
    // branch.
    m_from->setCurrentIndex(branches.size() > 0 ? 0 : -1);
    m_to->setCurrentIndex(branches.size() > 1 ? 1 : -1);
    // activated fires only when the user makes a choice, not on the setCurrentIndex calls above,
    // so m_input is kept in step here. confirm still reads both pickers again before checking.
    connect(m_from, &QComboBox::activated, this, [this] { m_input.fromBranch = m_from->currentData().toString(); });
    connect(m_to, &QComboBox::activated, this, [this] { m_input.toBranch = m_to->currentData().toString(); });
    branchRow->addWidget(FormKit::labelled(tr("Source Facility (Transfer FROM) *"),
                                           iconed(glyphLabel(QStringLiteral("outbox"), AppTheme::indigo(), 18, nullptr), m_from)), 1);
    // The arrow points towards the destination in the reading direction. Its direction is chosen
    // once, from the layout direction at construction.
    branchRow->addWidget(glyphLabel(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                                    AppTheme::textMuted(), 20, body), 0, Qt::AlignBottom);
    branchRow->addWidget(FormKit::labelled(tr("Destination Facility (Transfer TO) *"),
                                           iconed(glyphLabel(QStringLiteral("move_to_inbox"), MessageColors::success(), 18, nullptr), m_to)),
                         1);
    l->addLayout(branchRow);

    // Date and notes.
    auto* detailRow = new QHBoxLayout;
    detailRow->setSpacing(12);
    m_date = new QLineEdit(today);
    m_date->setObjectName(QStringLiteral("transferDate"));
    m_date->addAction(Glyphs::icon(QStringLiteral("calendar_today"), AppTheme::textSecondary(), 16), QLineEdit::LeadingPosition);
    // textEdited fires only for user edits, so the seeded date stays in m_input until the user
    // types. confirm rereads the field anyway.
    connect(m_date, &QLineEdit::textEdited, this, [this](const QString& t) { m_input.date = t; });
    m_notes = new QLineEdit;
    m_notes->setObjectName(QStringLiteral("transferNotes"));
    m_notes->setPlaceholderText(tr("e.g. Van-04, Dispatched for restocking"));
    connect(m_notes, &QLineEdit::textEdited, this, [this](const QString& t) { m_input.notes = t; });
    detailRow->addWidget(FormKit::labelled(tr("Transfer Date"), m_date), 2);
    detailRow->addWidget(FormKit::labelled(tr("Manifest / Vehicle / Logistics Notes"), m_notes), 3);
    l->addLayout(detailRow);

    // The lines.
    auto* linesHeader = new QHBoxLayout;
    auto* caption = new QLabel(tr("ITEMS FOR TRANSFER"), body);
    caption->setObjectName(QStringLiteral("linesCaption"));
    StyleKit::alignLeading(caption);
    linesHeader->addWidget(caption, 1);
    auto* add = new QPushButton(tr("+ Add Item Line"), body);
    add->setObjectName(QStringLiteral("addLineButton"));
    add->setProperty("variant", "text");
    connect(add, &QPushButton::clicked, this, &NewTransferDialog::addLine);
    linesHeader->addWidget(add);
    l->addLayout(linesHeader);

    m_linesBox = new QFrame(body);
    m_linesBox->setObjectName(QStringLiteral("linesBox"));
    auto* bl = new QVBoxLayout(m_linesBox);
    bl->setContentsMargins(12, 8, 12, 8);
    m_noLines = new QLabel(tr("No item lines added. Tap \"+ Add Item Line\" to specify inventory."), m_linesBox);
    m_noLines->setObjectName(QStringLiteral("noLinesText"));
    m_noLines->setAlignment(Qt::AlignCenter);
    m_noLines->setWordWrap(true);
    bl->addWidget(m_noLines);
    m_rows = new FormRowTable(6, m_linesBox);
    bl->addWidget(m_rows);
    l->addWidget(m_linesBox);

    m_totalBar = new QFrame(body);
    m_totalBar->setObjectName(QStringLiteral("totalBar"));
    auto* tl = new QHBoxLayout(m_totalBar);
    tl->setContentsMargins(14, 10, 14, 10);
    m_totalLabel = new QLabel(m_totalBar);
    m_totalLabel->setObjectName(QStringLiteral("totalLabel"));
    StyleKit::alignLeading(m_totalLabel);
    m_totalValue = new QLabel(m_totalBar);
    m_totalValue->setObjectName(QStringLiteral("totalValue"));
    tl->addWidget(m_totalLabel, 1);
    tl->addWidget(m_totalValue);
    l->addWidget(m_totalBar);
    // The body is set only after all its parts are in place; from here on, GrowingScrollArea's
    // size hint follows it.
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(24, 8, 24, 20);
    actions->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    // Cancel closes the containing sheet with result 0 and never calls the confirm callback.
    // Outside a sheet it does nothing.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (ModalSheet* sheet = ModalSheet::containing(this))
            sheet->done(0);
    });
    auto* ok = new QPushButton(tr("Confirm && Execute Transfer"), this);
    ok->setObjectName(QStringLiteral("confirmTransferButton"));
    ok->setIcon(Glyphs::icon(QStringLiteral("check"), Qt::white, 16));
    connect(ok, &QPushButton::clicked, this, &NewTransferDialog::confirm);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    root->addLayout(actions);

    // Rows are built last because buildRows uses m_rows, m_noLines and the total labels created
    // above.
    applyColours();
    buildRows();
}

void NewTransferDialog::addLine()
{
    if (m_items.empty())
        return;
    // A new line always starts on the first offered item; the user can pick another item in its
    // row.
    m_input.lines.push_back(StockTransfersModel::lineFor(m_items.front(), 1.0));
    buildRows();
}

void NewTransferDialog::removeLine(int index)
{
    // Indices outside the current lines are ignored.
    if (index < 0 || index >= int(m_input.lines.size()))
        return;
    m_input.lines.erase(m_input.lines.begin() + index);
    buildRows();
}

// Returns the total text as last written by updateTotals, grouped in the base currency.
QString NewTransferDialog::totalText() const { return m_totalValue->text(); }

// Throws away every row and amount label, then makes one row per draft line, in order: an item
// picker, a quantity field with its unit, the line amount and a delete button. Each handler
// captures the line index i, which holds only until the next rebuild, so the handlers check i
// against the current line count before using it.
void NewTransferDialog::buildRows()
{
    m_rows->clear();
    m_amounts.clear();
    // Only one of the empty-state text and the row table is visible at a time.
    m_noLines->setVisible(m_input.lines.empty());
    m_rows->setVisible(!m_input.lines.empty());
    for (int i = 0; i < int(m_input.lines.size()); ++i) {
        const StockTransfersModel::DraftLine& line = m_input.lines[size_t(i)];
        FormRowTable::Row row = m_rows->addRow(i, quint64(i));
        // Rows after the first get a one-pixel divider at the top of their layout.
        if (i > 0) {
            auto* divider = new QFrame(row.widget);
            divider->setObjectName(QStringLiteral("lineDivider"));
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(StyleKit::css(AppTheme::border())));
            static_cast<QVBoxLayout*>(row.widget->layout())->insertWidget(0, divider);
        }
        auto* item = new QComboBox(row.widget);
        item->setObjectName(QStringLiteral("lineItem"));
        item->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        item->setMinimumContentsLength(16);
        item->setFrame(false);
        item->setFont(StyleKit::bodyFont(16));
        // Selects the first offered item whose id matches the line's item. When none matches, the
        // picker stays at -1 and shows no item, while the line keeps its own data.
        int selected = -1;
        for (int k = 0; k < int(m_items.size()); ++k) {
            item->addItem(StockTransfersModel::itemLabel(m_items[size_t(k)]), k);
            if (selected < 0 && StockTransfersModel::itemId(m_items[size_t(k)]) == line.itemId)
                selected = k;
        }
        item->setCurrentIndex(selected);
        FormKit::openTall(item);
        // k is the chosen position, which equals the index into m_items because items were added
        // in that order. The line takes the item, and this row's unit label is updated in place
        // without a rebuild.
        connect(item, &QComboBox::activated, this, [this, i](int k) {
            if (k < 0 || k >= int(m_items.size()) || i >= int(m_input.lines.size()))
                return;
            StockTransfersModel::chooseItem(m_input.lines[size_t(i)], m_items[size_t(k)]);
            if (QWidget* r = m_rows->rowAt(i))
                if (auto* unit = r->findChild<QLabel*>(QStringLiteral("lineUnit")))
                    unit->setText(m_input.lines[size_t(i)].unit);
            updateTotals();
        });
        row.cells->addWidget(item, 5);

        auto* qtyBox = new QWidget(row.widget);
        qtyBox->setFixedWidth(110);
        auto* ql = new QHBoxLayout(qtyBox);
        ql->setContentsMargins(0, 0, 0, 0);
        ql->setSpacing(4);
        // The quantity is kept as the typed text, not as a number; the draft line's own methods
        // read it when amounts, totals and checks are made.
        QLineEdit* qty = FormRowTable::numberCell("lineQty", line.qtyText);
        qty->setParent(qtyBox);
        qty->setMinimumWidth(0);
        auto* unit = new QLabel(line.unit, qtyBox);
        unit->setObjectName(QStringLiteral("lineUnit"));
        unit->setStyleSheet(QStringLiteral("color: %1;").arg(StyleKit::css(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()))));
        ql->addWidget(qty, 1);
        ql->addWidget(unit);
        // Each keystroke stores the text and clears the field's error mark. If the row's message
        // is showing, it is removed and the sheet is refit, because the row became shorter.
        connect(qty, &QLineEdit::textEdited, this, [this, i, qty](const QString& text) {
            if (i >= int(m_input.lines.size()))
                return;
            m_input.lines[size_t(i)].qtyText = text;
            FormKit::markError(qty, false);
            if (QWidget* r = m_rows->rowAt(i))
                if (auto* error = r->findChild<QLabel*>(QStringLiteral("rowError")); error && !error->isHidden()) {
                    m_rows->setRowError(i, QString());
                    fit();
                }
            updateTotals();
        });
        row.cells->addWidget(qtyBox);

        auto* amount = new QLabel(row.widget);
        amount->setObjectName(QStringLiteral("lineAmount"));
        amount->setFixedWidth(130);
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        amount->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(StyleKit::css(StyleKit::legibleOn(AppTheme::accent(), AppTheme::background()))));
        // m_amounts is filled in row order, so entry i is the amount label of line i for
        // updateTotals.
        m_amounts << amount;
        row.cells->addWidget(amount);
        row.cells->addWidget(FormRowTable::deleteButton([this, i] { removeLine(i); }));
        // Cells added to a row already on screen would show only from the event loop; show them
        // now so the dialog's size counts them (the row's hidden message stays hidden).
        for (QWidget* cell : row.widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!cell->testAttribute(Qt::WA_WState_ExplicitShowHide))
                cell->show();
    }
    // Amounts are written once all labels exist, then the sheet is refit to the new height.
    updateTotals();
    fit();
}

void NewTransferDialog::fit()
{
    // Outside a sheet nothing is refit.
    if (ModalSheet* sheet = ModalSheet::containing(this))
        sheet->refit();
}

void NewTransferDialog::updateTotals()
{
    // The loop is bounded by both counts, so it never indexes past the label list or the line
    // list.
    for (int i = 0; i < m_amounts.size() && i < int(m_input.lines.size()); ++i)
        m_amounts[i]->setText(m_input.lines[size_t(i)].amount().text(m_baseCurrency, Money::Format::Grouped));
    m_totalLabel->setText(StockTransfersModel::totalLabel(m_input.lines));
    m_totalValue->setText(StockTransfersModel::total(m_input.lines).text(m_baseCurrency, Money::Format::Grouped));
}

void NewTransferDialog::confirm()
{
    // The fields are read back here because the pickers' activated handlers do not run for index
    // changes made in code, and the date and notes handlers only see user edits.
    m_input.fromBranch = m_from->currentData().toString();
    m_input.toBranch = m_to->currentData().toString();
    m_input.date = m_date->text();
    m_input.notes = m_notes->text();
    // refusal yields a message when the transfer cannot go ahead, and no value when it can.
    if (const auto refused = StockTransfersModel::refusal(m_input.fromBranch, m_input.toBranch, m_input.lines)) {
        // The first line whose quantity is refused is marked; the dialog stays open with its input.
        for (int i = 0; i < int(m_input.lines.size()); ++i)
            if (const auto problem = m_input.lines[size_t(i)].qtyProblem(); problem && m_input.fromBranch != m_input.toBranch) {
                if (QWidget* r = m_rows->rowAt(i))
                    FormKit::markError(r->findChild<QLineEdit*>(QStringLiteral("lineQty")), true);
                m_rows->setRowError(i, *problem);
                fit();
                break;
            }
        // The refusal message is shown whether or not a row was marked.
        TransientMessages::instance().show({*refused});
        return;
    }
    // The input and callback are copied before the sheet is told to close, so the call below reads
    // no member of this dialog after done(1).
    const Input input = m_input;
    const ConfirmCallback onConfirm = m_onConfirm;
    if (ModalSheet* sheet = ModalSheet::containing(this))
        sheet->done(1);
    // Without a callback the sheet still closes, and nothing is handed on.
    if (onConfirm)
        onConfirm(input);
}

void NewTransferDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Looks are given once the dialog sits in its sheet, whose styling would otherwise reset them.
    applyColours();
}

void NewTransferDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Palette changes while the dialog is hidden are skipped, because showEvent applies the
    // colours once it is shown.
    if (event->type() == QEvent::PaletteChange && isVisible())
        applyColours();
}

// Restyles the title, caption, empty text, add button, lines box and total bar from the current
// theme colours. It only sets styles, so it can run on every show and palette change.
void NewTransferDialog::applyColours()
{
    StyleKit::styleBox(findChild<QLabel*>(QStringLiteral("titleIcon")), StyleKit::withAlpha(AppTheme::accent(), 0.12), Qt::transparent, 8, 0);
    if (auto* title = findChild<QLabel*>(QStringLiteral("dialogTitle")))
        StyleKit::styleLabel(title, StyleKit::bodyFont(16 * 4 / 3.0, 700), AppTheme::textPrimary());
    if (auto* caption = findChild<QLabel*>(QStringLiteral("linesCaption")))
        StyleKit::styleLabel(caption, StyleKit::bodyFont(12 * 4 / 3.0, 700), AppTheme::textSecondary());
    // The lines lie on the page colour: muted and accent texts deepened where they read faintly.
    StyleKit::styleLabel(m_noLines, StyleKit::bodyFont(13), StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()));
    if (auto* add = findChild<QPushButton*>(QStringLiteral("addLineButton")))
        add->setStyleSheet(QStringLiteral("QPushButton { color: %1; }")
                               .arg(StyleKit::css(StyleKit::legibleOn(AppTheme::accent(), AppTheme::background()))));
    StyleKit::styleLabel(m_totalLabel, StyleKit::bodyFont(11 * 4 / 3.0, 700), AppTheme::textSecondary());
    StyleKit::styleLabel(m_totalValue, StyleKit::bodyFont(15 * 4 / 3.0, 700), AppTheme::accent());
    StyleKit::styleBox(m_linesBox, Qt::transparent, AppTheme::border(), 8);
    StyleKit::styleBox(m_totalBar, StyleKit::withAlpha(AppTheme::accent(), 0.08), StyleKit::withAlpha(AppTheme::accent(), 0.25), 8);
}
