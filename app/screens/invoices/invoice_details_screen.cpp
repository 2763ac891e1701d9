/*
 * Implements a two-pane invoice screen. The left pane is a searchable list of sales vouchers, and
 * the right pane shows the selected invoice: a header with actions and a status menu, a rendered
 * print page, and a template chooser. Local edits live in m_edited as copies keyed by (list
 * pointer, index), and recordOf always reads through them, so the list, header and page show
 * edited values. Choosing an invoice starts an asynchronous request for its lines; only the reply
 * matching the latest request counter is applied, and it ends with a re-render. render() redraws
 * the list, rebuilds the details pane from scratch, then chooses which panes are visible;
 * resizeEvent calls it only when a width threshold is crossed.
 */
#include "utils/async.h"
#include "screens/invoices/invoice_details_screen.h"
#include "widgets/voucher_form_kit.h"

#include <QDialog>
#include <algorithm>
#include <memory>

#include "screens/invoices/invoice_actions.h"
#include "screens/invoices/invoice_registry_list.h"
#include "screens/invoices/invoice_page_view.h"
#include "screens/invoices/invoice_templates.h"
#include "screens/invoices/template_chooser_card.h"
#include "services/api_client.h"
#include "services/vouchers_service.h"
#include "vouchers/voucher_records.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/box_painter.h"
#include "widgets/chrome_kit.h"
#include "widgets/drop_shadow.h"
#include "widgets/spinner.h"
#include "widgets/widget_lifetime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using JsonUtil::isSuccess;

// Removes a widget from the tree at once and deletes it once control is back in the event loop, so
// a button may replace the view that holds it from its own click.
void clearLayout(QLayout* layout)
{
    // Taking item 0 until none is left empties the layout. A nested layout is emptied before its
    // item is deleted, and deleting a widget's item does not delete the widget itself.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            discard(w);
        else if (QLayout* l = item->layout())
            clearLayout(l);
        delete item;
    }
}

// Plain-text format keeps voucher numbers and other data text from being read as rich-text markup;
// an empty objectName leaves the label unnamed.
QLabel* textLabel(const QString& text, int px, QFont::Weight weight, const QColor& color, const QString& objectName = {})
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(chromeFont(px, weight));
    WidgetLook::setTextColor(l, color);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

// A one-pixel-tall frame whose "themeRole" property lets the style sheet find and colour it.
QFrame* divider()
{
    auto* d = new QFrame;
    d->setProperty("themeRole", "divider");
    d->setFixedHeight(1); // the application's sheet colours dividers
    return d;
}

} // namespace

// Missing voucher or branch lists are replaced by empty ones, so later code dereferences
// m_vouchers and m_branches without checks. The chrome must exist before selection, because
// _loadInvoiceDetails already renders into the list view and panes.
InvoiceDetailsScreen::InvoiceDetailsScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                                           Callback onRefresh, Callback onNewInvoice, QWidget* parent)
    : QWidget(parent),
      m_user(user),
      m_vouchers(workspace.vouchers ? workspace.vouchers : makeSharedRecords<Voucher>()),
      m_branches(workspace.branches ? workspace.branches : std::make_shared<BranchList>()),
      m_activeBranchId(activeBranchId),
      m_baseCurrency(workspace.baseCurrency),
      m_onRefresh(std::move(onRefresh)),
      m_onNewInvoice(std::move(onNewInvoice))
{
    setObjectName(QStringLiteral("invoiceDetailsScreen"));
    // An Arabic locale prints Arabic-only pages; every other locale prints bilingual ones.
    m_printLanguage = AppLocale::currentLocale() == QLatin1String("ar") ? PageLanguage::kArabic : PageLanguage::kBilingual;
    buildChrome();
    _selectFirstInvoice();
    render();
}

InvoiceDetailsScreen::~InvoiceDetailsScreen() = default;

void InvoiceDetailsScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                                        Callback onRefresh, Callback onNewInvoice)
{
    m_user = user;
    m_vouchers = workspace.vouchers ? workspace.vouchers : makeSharedRecords<Voucher>();
    // The list pointer may have changed, so the filter and rows are rebuilt on the next
    // renderList.
    m_listStale = true;
    // A reloaded list holds the edits the server took; the edits of a list no longer shown go.
    std::erase_if(m_edited, [this](const auto& entry) {
        const RecordList<Voucher>* list = entry.first.first;
        return list != m_vouchers.get() && !(m_selected && list == m_selected->list.get());
    });
    m_branches = workspace.branches ? workspace.branches : std::make_shared<BranchList>();
    m_activeBranchId = activeBranchId;
    m_baseCurrency = workspace.baseCurrency;
    m_onRefresh = std::move(onRefresh);
    m_onNewInvoice = std::move(onNewInvoice);
    // An existing selection is kept even if it points into the previous list. Only an empty
    // selection picks the first sales voucher of the new list.
    if (!m_selected)
        _selectFirstInvoice();
    render();
}

// Returns null for a missing list or an out-of-range index, otherwise the edited copy if there is
// one. The pointer stays valid only until m_edited or the list changes.
const Voucher* InvoiceDetailsScreen::recordOf(const VoucherRef& ref) const
{
    if (!ref.list || ref.index >= ref.list->size())
        return nullptr;
    const auto edited = m_edited.find({ref.list.get(), ref.index});
    return edited != m_edited.end() ? &edited->second : &(*ref.list)[ref.index];
}

const Voucher* InvoiceDetailsScreen::recordAt(size_t index) const { return recordOf({m_vouchers, index}); }

// Edits to a list the screen no longer shows, or to an out-of-range index, are ignored silently.
void InvoiceDetailsScreen::editRecord(const VoucherRef& ref, const std::function<void(Voucher&)>& change)
{
    // Only a record the screen still shows: the list it holds, or the selection's.
    const bool shown = ref.list == m_vouchers || (m_selected && ref.list == m_selected->list);
    if (!shown || !recordOf(ref))
        return;
    // The first edit copies the list's record into m_edited; later edits change that same copy, so
    // several changes accumulate.
    Voucher& edited = m_edited.try_emplace({ref.list.get(), ref.index}, (*ref.list)[ref.index]).first->second;
    change(edited);
    // An edited customer is searched as it now reads.
    if (ref.list == m_filter.vouchers()) {
        m_filter.setRecord(ref.index, edited);
        m_listStale = true;
    }
}

const Voucher* InvoiceDetailsScreen::selectedInvoice() const { return m_selected ? recordOf(*m_selected) : nullptr; }

bool InvoiceDetailsScreen::isSalesVoucher(const Voucher& voucher) { return InvoiceRegistryModel::isSalesVoucher(voucher); }

bool InvoiceDetailsScreen::isListed(const Voucher& voucher, const QString& activeBranchId, const QString& searchQuery)
{
    return InvoiceRegistryModel::isListed(voucher, activeBranchId, searchQuery);
}

// The page's narrow mode follows the top-level window's width rather than this widget's, falling
// back to its own when it has no window.
int InvoiceDetailsScreen::layoutWidth() const
{
    const QWidget* w = window();
    return w ? w->width() : width();
}

int InvoiceDetailsScreen::screenWidth() const
{
    // Built inside the shell's body, the screen has no size of its own until the body lays it
    // out; the body's width then tells which panes the first rendering shows.
    if (!testAttribute(Qt::WA_Resized) && parentWidget())
        return parentWidget()->contentsRect().width();
    return width();
}

// Picks the lowest-index sales voucher; if there is none, the selection stays empty and the
// details pane shows its placeholder.
void InvoiceDetailsScreen::_selectFirstInvoice()
{
    for (size_t i = 0; i < m_vouchers->size(); ++i) {
        if (isSalesVoucher(*recordAt(i))) {
            _loadInvoiceDetails(i);
            return;
        }
    }
}

void InvoiceDetailsScreen::_loadInvoiceDetails(size_t index)
{
    // An out-of-range index leaves the current selection untouched.
    if (index >= m_vouchers->size())
        return;
    const VoucherRef ref{m_vouchers, index};
    const Voucher& invoice = *recordOf(ref);
    m_selected = ref;
    m_isLoadingDetails = true;
    // An invoice without its own template opens in "Modern".
    m_selectedTemplate = invoice.has(Voucher::HasInvoiceTemplate) ? invoice.invoiceTemplate : QStringLiteral("Modern");
    // The lines shown always belong to the selected invoice: the previous ones go at once.
    m_invoiceLines.clear();
    m_linesState = LinesState::Loading;
    // Example: choosing invoice 3 and then invoice 5 makes requests 7 and 8. If reply 7 arrives
    // last, it no longer matches m_linesRequest and is dropped.
    const quint64 request = ++m_linesRequest;
    // Renders at once so the spinner and the new header show while the request runs.
    render();

    const QString id = invoice.idRequestText();
    whenReady(VouchersService::details(JsonUtil::text(m_user, "dataid"), id),
              this, [this, request](const Json& reply) {
            // A reply for an earlier selection changes nothing.
            if (request != m_linesRequest)
                return;
            // The spinner stays while saves are still pending, even after the lines arrive.
            m_isLoadingDetails = m_pendingSaves > 0;
            m_invoiceLines.clear();
            // No parsed lines means the request failed: the lines stay empty and the state records
            // the failure.
            if (auto lines = VouchersService::detailLines(reply)) {
                m_invoiceLines = std::move(*lines);
                m_linesState = LinesState::Loaded;
            } else {
                m_linesState = LinesState::Failed;
            }
            render();
        });
}

// In the narrow layout an empty selection makes applyPaneVisibility show the list pane again.
void InvoiceDetailsScreen::_clearSelection()
{
    m_selected.reset();
    render();
}

void InvoiceDetailsScreen::setSearchQuery(const QString& query)
{
    // When the text differs, the line edit is set and textChanged re-enters here with matching
    // text, so the query is stored and rendered once.
    if (m_search && m_search->text() != query) {
        m_search->setText(query); // comes back through textChanged
        return;
    }
    m_searchQuery = query;
    m_listStale = true;
    renderList();
}

void InvoiceDetailsScreen::setSelectedTemplate(const QString& name)
{
    m_selectedTemplate = name;
    render();
}

void InvoiceDetailsScreen::setSelectedPaperSize(const QString& name)
{
    m_selectedPaperSize = name;
    render();
}

// Once this property is set, refreshView no longer resets the print language from the locale. An
// open print dialog is redrawn through its callback, if it set one.
void InvoiceDetailsScreen::setPrintLanguage(const QString& language)
{
    setProperty("printLanguageChosen", true); // from now on it no longer follows the screen's
    m_printLanguage = language;
    render();
    if (m_printDialog && m_rerenderPrintDialog)
        m_rerenderPrintDialog();
}

// ---------------------------------------------------------------------------------------------
// Building

void InvoiceDetailsScreen::buildChrome()
{
    // Laid out left to right: the list pane, a vertical divider, then the details pane, which
    // takes all stretch.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_listPane = new QFrame;
    m_listPane->setObjectName(QStringLiteral("invoiceListPane"));
    auto* lp = new QVBoxLayout(m_listPane);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(0);
    auto* top = new QWidget;
    auto* tl = new QHBoxLayout(top);
    tl->setContentsMargins(12, 12, 12, 12);
    tl->setSpacing(8);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("invoiceSearch"));
    m_search->setPlaceholderText(tr("Search Invoices..."));
    m_search->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16), QLineEdit::LeadingPosition);
    // Every keystroke refilters the list through setSearchQuery.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) { setSearchQuery(t); });
    m_newButton = new QPushButton(QStringLiteral("+"));
    m_newButton->setObjectName(QStringLiteral("newInvoiceButton"));
    m_newButton->setToolTip(tr("New Invoice"));
    m_newButton->setFixedSize(44, 44);
    m_newButton->setProperty("glyphButton", true); // no padding, a large glyph (the application's sheet)
    connect(m_newButton, &QPushButton::clicked, this, [this] {
        if (m_onNewInvoice) {
            // Calling a copy keeps the running function alive even if the callback replaces
            // m_onNewInvoice, for instance through setArguments.
            auto cb = m_onNewInvoice;
            cb();
        }
    });
    tl->addWidget(m_search, 1);
    tl->addWidget(m_newButton);
    lp->addWidget(top);
    m_listView = new InvoiceListView;
    m_listView->setObjectName(QStringLiteral("invoiceList"));
    // The model reads rows through recordAt, so edited copies appear in the list.
    m_listView->invoicesModel()->setSource([this](std::size_t index) { return recordAt(index); }, m_baseCurrency);
    connect(m_listView, &InvoiceListView::invoiceChosen, this, [this](std::size_t index) { _loadInvoiceDetails(index); });
    lp->addWidget(m_listView, 1);
    // Shares the list pane and replaces the list view whenever the filter yields no rows.
    m_noInvoices = textLabel(tr("No invoices found."), 13, QFont::Normal, AppTheme::textMuted(), QStringLiteral("noInvoicesLabel"));
    m_noInvoices->setAlignment(Qt::AlignCenter);
    m_noInvoices->hide();
    lp->addWidget(m_noInvoices, 1);

    m_detailsPane = new QFrame;
    m_detailsPane->setObjectName(QStringLiteral("invoiceDetailsPane"));
    // Emptied and refilled by every renderDetails.
    m_detailsLayout = new QVBoxLayout(m_detailsPane);
    m_detailsLayout->setContentsMargins(0, 0, 0, 0);
    m_detailsLayout->setSpacing(0);

    root->addWidget(m_listPane);
    m_paneDivider = new QFrame;
    m_paneDivider->setObjectName(QStringLiteral("invoicePaneDivider"));
    m_paneDivider->setFrameShape(QFrame::VLine); // coloured by the application's sheet
    root->addWidget(m_paneDivider);
    root->addWidget(m_detailsPane, 1);
}

void InvoiceDetailsScreen::render()
{
    // Classes are 0 tiny, 1 compact and 2 full; resizeEvent compares against this value to decide
    // whether to render again.
    m_lastWidthClass = isTinyHeader() ? 0 : isCompactHeader() ? 1 : 2;
    WidgetLook::setBox(m_listPane, AppTheme::surface(), Qt::transparent, 0, 0);
    WidgetLook::setTextColor(m_noInvoices, AppTheme::textMuted());
    // The texts of the chrome in the current language (shown again in place after a switch).
    m_search->setPlaceholderText(tr("Search Invoices..."));
    m_newButton->setToolTip(tr("New Invoice"));
    WidgetLook::setBox(m_detailsPane, AppTheme::background(), Qt::transparent, 0, 0);
    // Visibility comes last because in the narrow layout it depends on whether a selection
    // survived.
    renderList();
    renderDetails();
    applyPaneVisibility();
}

void InvoiceDetailsScreen::applyPaneVisibility()
{
    m_paneDivider->setVisible(isWide());
    if (isWide()) {
        // Wide: the list gets a fixed width beside the details. Narrow: only one pane shows, the
        // details whenever an invoice is selected.
        m_listPane->setFixedWidth(kListPaneWidth);
        m_listPane->setVisible(true);
        m_detailsPane->setVisible(true);
    } else {
        // Undoes the fixed width from the wide layout so the list can fill the screen.
        m_listPane->setMinimumWidth(0);
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
        const bool showDetails = selectedInvoice() != nullptr;
        m_listPane->setVisible(!showDetails);
        m_detailsPane->setVisible(showDetails);
    }
}

// "Paid", "Partially Paid" and "Overdue" get the success, accent and danger colours with a 10%
// fill. Any other status keeps secondary text on the border colour.
InvoiceDetailsScreen::BadgeLook InvoiceDetailsScreen::badgeLook(const QString& status, const QColor& under)
{
    QColor fg = AppTheme::textSecondary();
    QColor bg = AppTheme::border();
    if (status == QLatin1String("Paid")) {
        fg = QColor::fromRgba(AppThemePalette::kSuccess);
        bg = withOpacity(fg, 0.10);
    } else if (status == QLatin1String("Partially Paid")) {
        fg = AppTheme::accent();
        bg = withOpacity(fg, 0.10);
    } else if (status == QLatin1String("Overdue")) {
        fg = QColor::fromRgba(AppThemePalette::kDanger);
        bg = withOpacity(fg, 0.10);
    }
    // The statuses the server stores, as the badge shows them.
    static const char* const shownStatuses[] = {QT_TR_NOOP("DRAFT"), QT_TR_NOOP("OPEN"), QT_TR_NOOP("PAID"),
                                                QT_TR_NOOP("PARTIALLY PAID"), QT_TR_NOOP("OVERDUE"), QT_TR_NOOP("SENT"),
                                                QT_TR_NOOP("VOID"), QT_TR_NOOP("CANCELLED")};
    // The array exists only so QT_TR_NOOP marks these strings for translation extraction.
    Q_UNUSED(shownStatuses);
    BadgeLook look;
    // The status is upper-cased before lookup: "Partially Paid" becomes "PARTIALLY PAID", one of
    // the marked strings. A status not listed is shown upper-cased as it is.
    look.text = tr(status.toUpper().toUtf8().constData());
    look.badgeColour = fg;
    look.fill = bg;
    // The text in the status colour, deepened (or lightened) where it reads faintly on its tint.
    look.tint = StyleKit::over(bg, 1.0, under.isValid() ? under : AppTheme::surface());
    look.textColour = StyleKit::legibleOn(fg, look.tint);
    return look;
}

// Stores the status and colours as properties on the badge, and fixes its size so the header row
// cannot stretch it.
QLabel* InvoiceDetailsScreen::_buildStatusBadge(const QString& status, const QColor& under) const
{
    const BadgeLook look = badgeLook(status, under);
    auto* badge = new QLabel(look.text);
    badge->setObjectName(QStringLiteral("statusBadge"));
    badge->setProperty("status", status);
    badge->setProperty("badgeColor", look.badgeColour.name(QColor::HexArgb));
    badge->setProperty("textColour", look.textColour);
    badge->setProperty("tintColour", look.tint);
    badge->setTextFormat(Qt::PlainText);
    badge->setFont(chromeFont(11, QFont::Bold));
    WidgetLook::setTextColor(badge, look.textColour);
    WidgetLook::setBox(badge, look.fill, Qt::transparent, 4, 0);
    badge->setContentsMargins(6, 2, 6, 2);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

void InvoiceDetailsScreen::renderList()
{
    InvoiceListModel* model = m_listView->invoicesModel();
    // The source is set again each time because setArguments may have replaced m_vouchers.
    model->setSource([this](std::size_t index) { return recordAt(index); }, m_baseCurrency);
    // A row is highlighted only when the selection belongs to the list being shown.
    const Voucher* chosen = m_selected && m_selected->list == m_vouchers ? selectedInvoice() : nullptr;
    model->setSelectedId(chosen ? chosen->id : Json());
    if (m_listStale) {
        // The keys are read once per list (and again for a record edited since).
        const bool newList = m_filter.vouchers() != m_vouchers;
        if (newList) {
            m_filter.setVouchers(m_vouchers);
            for (const auto& [key, record] : m_edited)
                if (key.first == m_vouchers.get())
                    m_filter.setRecord(key.second, record);
        }
        const int scroll = m_listView->verticalScrollBar()->value();
        // reset is true when the filtered rows differ from those already in the model.
        const bool reset = model->rows() != m_filter.apply(m_activeBranchId, m_searchQuery);
        model->setRows(m_filter.rows());
        // A reloaded list stays where it was scrolled to; a new search starts at its top.
        if (reset && newList && scroll > 0)
            QTimer::singleShot(0, m_listView, [view = m_listView, scroll] { view->verticalScrollBar()->setValue(scroll); });
        else if (reset)
            m_listView->scrollToTop();
        m_listStale = false;
    } else {
        // The rows are unchanged, so the model only refreshes the ones it has, picking up the new
        // selection and values read through recordAt.
        model->refreshRows();
    }
    const bool none = model->rows().empty();
    // Set again so a language switch shows the translated text.
    m_noInvoices->setText(tr("No invoices found."));
    m_listView->setVisible(!none);
    m_noInvoices->setVisible(none);
}

QWidget* InvoiceDetailsScreen::_buildCreditWarning()
{
    // Assumes an invoice is selected; renderDetails calls this only after checking that.
    const Voucher& inv = *selectedInvoice();
    const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("creditWarning"));
    WidgetLook::setBox(box, withOpacity(danger, 0.06), withOpacity(danger, 0.3), 8, 1);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(10);
    l->addWidget(textLabel(QStringLiteral("\u26A0"), 18, QFont::Bold, danger), 0, Qt::AlignTop);
    // The warning text is built from the due date and today's date.
    QLabel* text = textLabel(InvoiceActions::overdueWarning(inv.dueDate, VoucherClock::now().date()),
                             12, QFont::DemiBold, danger, QStringLiteral("creditWarningText"));
    text->setWordWrap(true);
    l->addWidget(text, 1);
    return box;
}

int InvoiceDetailsScreen::headerRoom() const
{
    // The details pane: the screen less the list beside it in the wide layout.
    return std::max(0, width() - (isWide() ? kListPaneWidth : 0));
}

// Example: the window allows class 2, m_headerNeeds holds 720 for class 2 and 480 for class 1, and
// the pane has 600. Class 2 fails, class 1 fits, so 1 is returned. Class 0 is never measured and
// is taken as the last resort.
int InvoiceDetailsScreen::fittingHeaderClass() const
{
    // The window's class at most, and no wider than the pane holds without scrolling sideways.
    const int windowClass = isTinyHeader() ? 0 : isCompactHeader() ? 1 : 2;
    const int room = headerRoom();
    int cls = windowClass;
    while (cls > 0 && m_headerNeeds[size_t(cls)] > room)
        --cls;
    return cls;
}

QWidget* InvoiceDetailsScreen::_buildDetailsHeader()
{
    // What each class of the header needs, so the widest that fits is shown (and a resize that
    // changes it shows another).
    for (int cls = 1; cls <= 2; ++cls) {
        // Probe rows are built only to be measured and are deleted at the end of each pass, so
        // every header build creates three rows.
        std::unique_ptr<QWidget> probe(buildHeaderRow(cls));
        m_headerNeeds[size_t(cls)] = probe->sizeHint().width();
    }
    m_headerClass = fittingHeaderClass();
    QWidget* content = buildHeaderRow(m_headerClass);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("detailsHeader"));
    scroller->setWidget(content);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The header's height is fixed to its content, since vertical scrolling is off.
    scroller->setFixedHeight(content->sizeHint().height() + 2);
    WidgetLook::setBox(scroller->viewport(), AppTheme::surface(), Qt::transparent, 0, 0);
    WidgetLook::setBox(content, AppTheme::surface(), Qt::transparent, 0, 0);
    // A minimum width at the content's preferred width makes the area scroll sideways instead of
    // squeezing the row.
    content->setMinimumWidth(content->sizeHint().width());
    return scroller;
}

// Class 0 shows a back button, the number, the badge and the status menu. Class 1 adds glyph-only
// action buttons. Class 2 drops the back button and shows outlined buttons with text. Assumes an
// invoice is selected.
QWidget* InvoiceDetailsScreen::buildHeaderRow(int cls)
{
    const Voucher& inv = *selectedInvoice();
    const bool compact = cls < 2;
    const bool tiny = cls == 0;
    const bool ready = actionsReady();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsHeaderRow"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    if (compact) {
        auto* back = new QToolButton;
        back->setObjectName(QStringLiteral("backButton"));
        // "Back" points to where the reading started: left in English, right in Arabic.
        back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("\u2192") : QStringLiteral("\u2190"));
        back->setToolTip(tr("Back"));
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, &InvoiceDetailsScreen::_clearSelection);
        row->addWidget(back);
    }
    row->addWidget(textLabel(inv.voucherNo, 16, QFont::Bold, AppTheme::textPrimary(), QStringLiteral("headerVoucherNo")));
    // An invoice without a status shows as "Draft".
    row->addWidget(_buildStatusBadge(inv.has(Voucher::HasStatus) ? inv.status : QStringLiteral("Draft")));
    row->addStretch(1);

    if (!tiny) {
        struct Act {
            const char* name;
            QString text;
            QString glyph;
            void (InvoiceDetailsScreen::*handler)();
        };
        const Act acts[] = {{"editButton", tr("Edit"), QStringLiteral("\u270E"), &InvoiceDetailsScreen::_handleEditInvoice},
                            {"shareButton", tr("Share"), QStringLiteral("\u21AA"), &InvoiceDetailsScreen::_handleShareInvoice},
                            {"printButton", tr("Print PDF"), QStringLiteral("\u25A4"), &InvoiceDetailsScreen::_handlePrintPdfInvoice}};
        for (const Act& a : acts) {
            QAbstractButton* b = nullptr;
            if (compact) {
                auto* tb = new QToolButton;
                tb->setText(a.glyph);
                tb->setToolTip(a.text);
                tb->setAutoRaise(true);
                b = tb;
            } else {
                auto* pb = new QPushButton(a.glyph + QStringLiteral("  ") + a.text);
                pb->setProperty("variant", "outlined");
                pb->setProperty("dense", true); // smaller padding (the application's sheet)
                b = pb;
            }
            b->setObjectName(QLatin1String(a.name));
            // The actions stay disabled until actionsReady reports true.
            b->setEnabled(ready);
            // Each button is connected straight to its member-function handler.
            connect(b, &QAbstractButton::clicked, this, a.handler);
            row->addWidget(b);
        }
    }

    auto* status = new QPushButton((compact ? tr("Record") : tr("Record Payment")) + QStringLiteral("  \u25BE"));
    status->setObjectName(QStringLiteral("statusMenuButton"));
    status->setProperty("pill", true); // a rounded filled button without a menu arrow (the application's sheet)
    auto* menu = new QMenu(status);
    menu->setObjectName(QStringLiteral("statusMenu"));
    // Menu items that have an icon follow actionsReady; items without one stay enabled unless the
    // due-date check below applies.
    for (const auto& item : InvoiceActions::statusMenuItems(tiny)) {
        QAction* act = menu->addAction(item.icon.isEmpty() ? item.label : item.icon + QStringLiteral("  ") + item.label);
        act->setData(item.value);
        act->setObjectName(QStringLiteral("statusMenu:") + item.value);
        if (!item.icon.isEmpty())
            act->setEnabled(ready);
        // An invoice falls overdue only after its due date.
        if (item.value == QLatin1String("Overdue")
            && !InvoiceActions::isPastDue(inv.dueDate, VoucherClock::now().date())) {
            act->setEnabled(false);
            act->setToolTip(tr("Not yet past its due date"));
        }
        // The value is captured by copy, so each action keeps its own choice.
        const QString value = item.value;
        connect(act, &QAction::triggered, this, [this, value] { _onStatusMenuChoice(value); });
        if (item.dividerAfter)
            menu->addSeparator();
    }
    status->setMenu(menu);
    row->addWidget(status);
    return content;
}

// A printed page is narrow according to the chosen paper size, an on-screen page when the window
// is under 650 pixels. With no selection the page is built from a default Voucher.
InvoicePrint::PageInput InvoiceDetailsScreen::pageInput(bool forPrint) const
{
    const Voucher* inv = selectedInvoice();
    InvoicePrint::PageInput in;
    in.invoice = inv ? *inv : Voucher();
    in.lines = m_invoiceLines;
    in.user = m_user;
    in.branches = *m_branches;
    in.baseCurrency = m_baseCurrency;
    in.templateName = m_selectedTemplate;
    in.printLanguage = m_printLanguage;
    in.narrow = forPrint ? InvoicePrint::paperLayout(m_selectedPaperSize).narrow : layoutWidth() < 650;
    in.now = VoucherClock::now();
    return in;
}

QFrame* InvoiceDetailsScreen::_buildInvoicePrintTemplate() const
{
    QFrame* page = InvoicePrint::buildPage(pageInput(false), AppTheme::currentThemeData());
    if (InvoicePrint::layoutFor(m_selectedTemplate) == InvoicePrint::Layout::Modern) {
        // Painted beside the page once it is placed, not an effect that re-renders the page.
        DropShadow* shadow = DropShadow::attach(page);
        shadow->setColor(QColor(0, 0, 0, 10));
        shadow->setOffset(QPointF(0, 4));
        shadow->setBlurRadius(10);
    }
    return page;
}

void InvoiceDetailsScreen::renderDetails()
{
    int scroll = 0;
    // The old body's scroll position is read before clearing, because clearLayout removes it from
    // the pane at once.
    if (auto* old = m_detailsPane->findChild<QScrollArea*>(QStringLiteral("detailsBody"), Qt::FindDirectChildrenOnly))
        scroll = old->verticalScrollBar()->value();
    clearLayout(m_detailsLayout);
    // With no selection, only a placeholder is shown. While loading, the header and a spinner are
    // shown. Otherwise the full body is built.
    if (!selectedInvoice()) {
        QLabel* none = textLabel(tr("Select an invoice to view details."), 13, QFont::Normal, AppTheme::textMuted(),
                                 QStringLiteral("noSelectionLabel"));
        none->setAlignment(Qt::AlignCenter);
        m_detailsLayout->addWidget(none, 1);
        return;
    }
    m_detailsLayout->addWidget(_buildDetailsHeader());
    m_detailsLayout->addWidget(divider());
    if (m_isLoadingDetails) {
        auto* spinner = new Spinner(28);
        spinner->setObjectName(QStringLiteral("detailsSpinner"));
        spinner->setColor(AppTheme::accent());
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->addStretch(1);
        hl->addWidget(spinner, 0, Qt::AlignCenter);
        hl->addStretch(1);
        m_detailsLayout->addWidget(holder, 1);
        return;
    }
    // The body and its content are in place before the page goes in: under the application's
    // style sheet every widget moved to a new parent has its whole subtree styled again (and
    // each label laid out again), so the page, the largest part of the screen, is moved once.
    auto* body = new QScrollArea;
    body->setObjectName(QStringLiteral("detailsBody"));
    body->setWidgetResizable(true);
    body->setFrameShape(QFrame::NoFrame);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_detailsLayout->addWidget(body, 1);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsBodyContent"));
    WidgetLook::setBox(content, AppTheme::background(), Qt::transparent, 0, 0);
    body->setWidget(content);
    auto* col = new QVBoxLayout(content);
    // Under 650 pixels of window width the padding is halved, from 24 to 12.
    const int pad = layoutWidth() < 650 ? 12 : 24;
    col->setContentsMargins(pad, pad, pad, pad);
    col->setSpacing(16);
    // The warning appears only for the literal status "Overdue", read from the record as it is
    // stored.
    if (selectedInvoice()->status == QLatin1String("Overdue"))
        col->addWidget(_buildCreditWarning());
    col->addWidget(_buildInvoicePrintTemplate());
    col->addSpacing(24 - col->spacing());
    auto* chooser = new TemplateChooserCard;
    // The chooser starts on the screen's current choices; each signal it emits sets one choice and
    // renders the whole screen again.
    chooser->setSelection(m_selectedTemplate, m_selectedPaperSize, m_printLanguage);
    connect(chooser, &TemplateChooserCard::templateChosen, this, &InvoiceDetailsScreen::setSelectedTemplate);
    connect(chooser, &TemplateChooserCard::paperSizeChosen, this, &InvoiceDetailsScreen::setSelectedPaperSize);
    connect(chooser, &TemplateChooserCard::printLanguageChosen, this, &InvoiceDetailsScreen::setPrintLanguage);
    col->addWidget(chooser);
    col->addStretch(1);
    if (scroll > 0)
        QTimer::singleShot(0, body, [body, scroll] { body->verticalScrollBar()->setValue(scroll); });
}

void InvoiceDetailsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Renders again only when the width class changes, the header's fitting class changes, or the
    // page crosses 650 pixels. Example: going from 700 to 600 flips "narrowPage" to true. Before
    // the first set, the property reads as false.
    const int cls = isTinyHeader() ? 0 : isCompactHeader() ? 1 : 2;
    // The page itself turns narrow below 650.
    static constexpr int kNarrowPage = 650;
    const bool narrowPage = layoutWidth() < kNarrowPage;
    // Checked only when an invoice is selected and m_headerClass is not negative.
    const bool headerChanges = selectedInvoice() && m_headerClass >= 0 && fittingHeaderClass() != m_headerClass;
    if (cls != m_lastWidthClass || headerChanges || narrowPage != property("narrowPage").toBool()) {
        setProperty("narrowPage", narrowPage);
        render();
    }
}

// Reapplies the chrome texts and, if the user never picked a print language, resets it from the
// locale before a full render.
void InvoiceDetailsScreen::refreshView()
{
    // What was set once when the screen was built follows a language switch too, and so does a
    // print language nobody chose.
    m_search->setPlaceholderText(tr("Search Invoices..."));
    m_newButton->setToolTip(tr("New Invoice"));
    if (!property("printLanguageChosen").toBool())
        m_printLanguage = AppLocale::currentLocale() == QLatin1String("ar") ? PageLanguage::kArabic : PageLanguage::kBilingual;
    render();
}
