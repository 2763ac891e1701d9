/*
 * Runs the stock transfer page: a header with the new-transfer button, a notice when the model
 * reports a single facility, a filter card with search and from/to branch pickers, and a stacked
 * body that shows a spinner, an empty state or the transfer list. render alone chooses what the
 * body shows, based on m_isLoading and on the list model filtered by the search text and the two
 * filter codes. Transfers are fetched for the user's dataid, and each fetch takes a new generation
 * number so that only the newest reply updates the list. A confirmed new-transfer dialog submits a
 * create request; on success the list is refetched and then the owner's refresh callback runs.
 */
#include "screens/stock_transfers/stock_transfers_screen.h"

#include "widgets/column_fit.h"
#include "screens/stock_transfers/new_transfer_dialog.h"
#include "stock/stock_transfers_model.h"
#include "screens/stock_transfers/transfer_list.h"
#include "services/api_client.h"
#include "services/list_reply.h"
#include "services/stock_transfers_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A compact picker for a branch filter; fillBranchFilters fills in its entries later.
QComboBox* filterCombo(const char* objectName, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    FormKit::openTall(combo);
    return combo;
}
} // namespace

// Missing branch or item lists in the workspace become empty shared lists, so later code
// dereferences m_branches and m_items without null checks. m_today supplies the new dialog's
// starting date.
StockTransfersScreen::StockTransfersScreen(const Json& user, const Workspace& workspace, std::function<void()> onRefresh,
                                           QWidget* parent)
    : QWidget(parent), m_user(user), m_branches(workspace.branches ? workspace.branches : std::make_shared<BranchList>()),
      m_items(workspace.items ? workspace.items : makeSharedRecords<Item>()), m_baseCurrency(workspace.baseCurrency),
      m_onRefresh(std::move(onRefresh)),
      m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("stockTransfersScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(this);
    m_title->setProperty("textStyle", "headlineMedium");
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    m_newButton = new QPushButton(this);
    m_newButton->setObjectName(QStringLiteral("newTransferButton"));
    m_newButton->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 18));
    connect(m_newButton, &QPushButton::clicked, this, &StockTransfersScreen::_showNewTransferDialog);
    header->addWidget(m_newButton, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_notice = new QFrame(this);
    m_notice->setObjectName(QStringLiteral("singleFacilityNotice"));
    auto* nl = new QHBoxLayout(m_notice);
    nl->setContentsMargins(14, 10, 14, 10);
    nl->setSpacing(10);
    m_noticeIcon = new QLabel(m_notice);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("noticeText"));
    m_noticeText->setWordWrap(true);
    m_noticeText->setTextFormat(Qt::PlainText);
    nl->addWidget(m_noticeIcon, 0, Qt::AlignTop);
    nl->addWidget(m_noticeText, 1);
    layout->addWidget(m_notice);

    m_filterCard = new QFrame(this);
    m_filterCard->setObjectName(QStringLiteral("filterCard"));
    auto* fl = new QHBoxLayout(m_filterCard);
    fl->setContentsMargins(14, 10, 14, 10);
    fl->setSpacing(12);
    m_search = new QLineEdit(m_filterCard);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16), QLineEdit::LeadingPosition);
    // textChanged also fires for text set in code, so any change to the search field re-filters
    // the list.
    connect(m_search, &QLineEdit::textChanged, this, [this] { render(); });
    fl->addWidget(m_search, 4);
    m_from = filterCombo("fromFilter", m_filterCard);
    m_to = filterCombo("toFilter", m_filterCard);
    connect(m_from, &QComboBox::activated, this, [this] { setFromFilter(m_from->currentData().toString()); });
    connect(m_to, &QComboBox::activated, this, [this] { setToFilter(m_to->currentData().toString()); });
    // Each picker is wrapped with an empty label. The wrapper's first QLabel child is kept so that
    // retranslate can set its text.
    QWidget* from = FormKit::labelled(QString(), m_from);
    QWidget* to = FormKit::labelled(QString(), m_to);
    m_fromLabel = from->findChild<QLabel*>();
    m_toLabel = to->findChild<QLabel*>();
    fl->addWidget(from, 3);
    fl->addWidget(to, 3);
    m_refresh = new QPushButton(m_filterCard);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setProperty("variant", "text");
    connect(m_refresh, &QPushButton::clicked, this, [this] { _fetchTransfers(); });
    fl->addWidget(m_refresh, 0, Qt::AlignBottom);
    layout->addWidget(m_filterCard);

    m_body = new QStackedWidget(this);
    m_spinnerPage = new QWidget(m_body);
    auto* sp = new QVBoxLayout(m_spinnerPage);
    sp->addWidget(new Spinner(32, m_spinnerPage), 0, Qt::AlignCenter);
    m_emptyPage = new QWidget(m_body);
    m_emptyPage->setObjectName(QStringLiteral("emptyState"));
    auto* ep = new QVBoxLayout(m_emptyPage);
    ep->setSpacing(8);
    ep->addStretch(1);
    auto* emptyIcon = new QLabel(m_emptyPage);
    emptyIcon->setObjectName(QStringLiteral("emptyIcon"));
    ep->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    auto* emptyText = new QLabel(m_emptyPage);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    ep->addWidget(emptyText, 0, Qt::AlignHCenter);
    auto* emptyHint = new QLabel(m_emptyPage);
    emptyHint->setObjectName(QStringLiteral("emptyHint"));
    ep->addWidget(emptyHint, 0, Qt::AlignHCenter);
    auto* first = new QPushButton(m_emptyPage);
    first->setObjectName(QStringLiteral("firstTransferButton"));
    connect(first, &QPushButton::clicked, this, &StockTransfersScreen::_showNewTransferDialog);
    ep->addSpacing(6);
    ep->addWidget(first, 0, Qt::AlignHCenter);
    ep->addStretch(1);
    m_list = new TransferListView(m_body);
    m_list->setObjectName(QStringLiteral("transferList"));
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_emptyPage);
    m_body->addWidget(m_list);
    layout->addWidget(m_body, 1);

    // Texts, filter entries and colours are set before the first render, which shows whatever the
    // model already holds. The fetch then switches the body to the spinner until its reply
    // arrives.
    retranslate();
    fillBranchFilters();
    applyColours();
    render();
    _fetchTransfers();
}

void StockTransfersScreen::retranslate()
{
    m_title->setText(tr("Inter-Branch Stock Transfers"));
    m_subtitle->setText(tr("Record inventory movements between warehouses, retail stores, and sales outlets."));
    m_newButton->setText(tr("NEW STOCK TRANSFER"));
    // The whole hint where the field is wide enough, a short one where it is not.
    ColumnFit::fitPlaceholder(m_search, {tr("Search transfers by number, branch, or notes..."), tr("Search transfers...")});
    if (m_fromLabel)
        m_fromLabel->setText(tr("From Branch"));
    if (m_toLabel)
        m_toLabel->setText(tr("To Branch"));
    m_refresh->setToolTip(tr("Refresh Transfers"));
    if (auto* text = findChild<QLabel*>(QStringLiteral("emptyText")))
        text->setText(tr("No stock transfers recorded yet."));
    if (auto* hint = findChild<QLabel*>(QStringLiteral("emptyHint")))
        hint->setText(tr("Transfer items between warehouses and retail branches seamlessly."));
    if (auto* first = findChild<QPushButton*>(QStringLiteral("firstTransferButton")))
        first->setText(tr("Execute First Transfer"));
}

// Takes new workspace data without fetching again. The filters are refilled, keeping a chosen
// branch only while it is still listed, and the page is re-rendered.
void StockTransfersScreen::setArguments(const Json& user, const Workspace& workspace, std::function<void()> onRefresh)
{
    m_user = user;
    m_branches = workspace.branches ? workspace.branches : std::make_shared<BranchList>();
    m_items = workspace.items ? workspace.items : makeSharedRecords<Item>();
    m_baseCurrency = workspace.baseCurrency;
    m_onRefresh = std::move(onRefresh);
    fillBranchFilters();
    render();
}

// Re-applies language and theme to every part, including the list's own look, then re-renders.
void StockTransfersScreen::refreshView()
{
    retranslate();
    fillBranchFilters(); // "All Sources" in the current language
    applyColours();
    m_list->refreshLook();
    render();
}

// Returns the full fetched list, before the search and branch filters are applied.
const JsonList& StockTransfersScreen::transfers() const { return m_list->transfersModel()->transfers(); }

JsonList StockTransfersScreen::visibleTransfers() const
{
    // Uses the same trimmed search text and filter codes that render passes to the list model.
    return StockTransfersModel::visible(transfers(), m_search->text().trimmed(), m_fromFilter, m_toFilter);
}

void StockTransfersScreen::setFromFilter(const QString& code)
{
    // An empty code means no filter and is stored as "All", the data of each picker's first entry.
    // A code that the picker does not list selects that first entry.
    m_fromFilter = code.isEmpty() ? QStringLiteral("All") : code;
    m_from->setCurrentIndex(qMax(0, m_from->findData(m_fromFilter)));
    render();
}

void StockTransfersScreen::setToFilter(const QString& code)
{
    m_toFilter = code.isEmpty() ? QStringLiteral("All") : code;
    m_to->setCurrentIndex(qMax(0, m_to->findData(m_toFilter)));
    render();
}

void StockTransfersScreen::fillBranchFilters()
{
    // Both pickers are rebuilt the same way. The filter is reached through a pointer so that a
    // code no longer listed can be reset. For example, a source filter "B2" with branches B1 and
    // B3 becomes "All", and the picker shows All Sources.
    for (auto [combo, all, filter] : {std::tuple{m_from, tr("All Sources"), &m_fromFilter},
                                      std::tuple{m_to, tr("All Destinations"), &m_toFilter}}) {
        combo->clear();
        // The first entry is the all-branches choice; its data "All" is the value the filter
        // stores for it.
        combo->addItem(all, QStringLiteral("All"));
        for (const Branch& b : *m_branches)
            combo->addItem(b.name, b.branchCode);
        const int at = combo->findData(*filter);
        if (at < 0)
            *filter = QStringLiteral("All"); // the branch is no longer cached
        combo->setCurrentIndex(qMax(0, at));
    }
}

void StockTransfersScreen::_fetchTransfers(std::function<void()> done)
{
    // Without a dataid nothing is fetched, but the completion callback still runs at once.
    const QString dataid = JsonUtil::text(m_user, "dataid");
    if (dataid.isEmpty()) {
        if (done)
            done();
        return;
    }
    m_isLoading = true;
    render();
    // Each fetch takes the next generation. For example, after fetches 3 and 4, reply 3 finds
    // generation 4 current and is ignored, and the spinner stays until reply 4 arrives. done runs
    // for every reply, whether stale or current.
    const quint64 generation = ++m_fetchGeneration;
    whenReady(StockTransfersService::list(dataid), this, [this, generation, done](Json reply) {
        // A reply to an older fetch never replaces the list of a newer one.
        if (generation == m_fetchGeneration) {
            // A reply without rows leaves the current list in place but still ends the loading
            // state.
            if (ListReply::hasRows(reply))
                m_list->transfersModel()->setTransfers(ListReply::takeRows(reply));
            m_isLoading = false;
            render();
            emit fetched();
        }
        if (done)
            done();
    });
}

void StockTransfersScreen::_showNewTransferDialog()
{
    // With too few branches for a transfer, the model returns a message, which is shown instead of
    // the dialog.
    if (const auto refused = StockTransfersModel::notEnoughBranches(*m_branches)) {
        TransientMessages::instance().show({*refused});
        return;
    }
    // The confirm callback may run after this screen is gone, so it reaches the screen through a
    // pointer that becomes null once the screen is destroyed. dataid is captured as it is when the
    // dialog opens.
    QPointer<StockTransfersScreen> guard(this);
    const QString dataid = JsonUtil::text(m_user, "dataid");
    auto* dialog = new NewTransferDialog(*m_branches, StockTransfersModel::offeredItems(*m_items), m_baseCurrency,
                                         m_today().toString(QStringLiteral("yyyy-MM-dd")),
                                         [guard, dataid](const NewTransferDialog::Input& in) {
                                             if (guard)
                                                 guard->submit(StockTransfersModel::createRequest(dataid, in.fromBranch, in.toBranch,
                                                                                                  in.date, in.notes, in.lines));
                                         });
    ModalSheet::openDialog(this, dialog, 720);
}

void StockTransfersScreen::submit(const Json& body)
{
    // The spinner covers the list while the create request runs.
    m_isLoading = true;
    render();
    // Owned by this view: once it is closed the answer is dropped (no message, no reload).
    whenReady(StockTransfersService::create(body), this, [this](Json reply) {
        if (JsonUtil::isSuccess(reply)) {
            // Shows the returned transfer number when the reply has one, kept left to right in
            // right-to-left layouts; otherwise "Success" takes its place in the message.
            const QString number = JsonUtil::has(reply, "transfer_no") ? AppLocale::leftToRight(JsonUtil::text(reply, "transfer_no"))
                                                                       : tr("Success");
            TransientMessages::instance().showSuccess(tr("Stock Transfer \"%1\" completed!").arg(number));
            QPointer<StockTransfersScreen> guard(this);
            // The refetch is what ends the loading state. The owner's refresh callback runs only
            // after the refetch, and only if the screen still exists.
            _fetchTransfers([guard] {
                if (guard && guard->m_onRefresh)
                    guard->m_onRefresh();
            });
            return;
        }
        // On failure the list stays as it was. The message is taken from the reply's error, or is
        // the default text.
        TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Transfer execution failed.")));
        m_isLoading = false;
        render();
    });
}

// Styles the notice in the warning colour, aligns the header texts to the reading side and sets
// the icon colours; refreshView runs it again on theme changes.
void StockTransfersScreen::applyColours()
{
    StyleKit::styleLabel(m_subtitle, StyleKit::bodyFont(12 * 4 / 3.0), AppTheme::textSecondary());
    // The title and its line start on the reading side (QLabel follows its English text left).
    StyleKit::alignLeading(m_title);
    StyleKit::alignLeading(m_subtitle, Qt::AlignTop);
    StyleKit::alignLeading(m_noticeText);
    const QColor amber = MessageColors::warning();
    StyleKit::styleBox(m_notice, StyleKit::withAlpha(amber, 0.12), StyleKit::withAlpha(amber, 0.6), 8);
    Glyphs::setOn(m_noticeIcon, QStringLiteral("info"), amber.darker(140), 20);
    StyleKit::styleLabel(m_noticeText, StyleKit::bodyFont(13), AppTheme::textPrimary());
    AppTheme::cardDecoration().applyTo(m_filterCard);
    m_refresh->setIcon(Glyphs::icon(QStringLiteral("refresh"), AppTheme::accent(), 20));
    if (auto* icon = findChild<QLabel*>(QStringLiteral("emptyIcon")))
        Glyphs::setOn(icon, QStringLiteral("sync_alt"), AppTheme::textMuted(), 64);
    if (auto* text = findChild<QLabel*>(QStringLiteral("emptyText")))
        StyleKit::styleLabel(text, StyleKit::bodyFont(15, 700), AppTheme::textPrimary());
    if (auto* hint = findChild<QLabel*>(QStringLiteral("emptyHint")))
        StyleKit::styleLabel(hint, StyleKit::bodyFont(12 * 4 / 3.0), StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()));
}

void StockTransfersScreen::render()
{
    // The notice depends only on the branch list, so it is updated before the loading check and is
    // shown even while the spinner is up.
    const auto notice = StockTransfersModel::singleFacilityNotice(*m_branches);
    m_notice->setVisible(notice.has_value());
    if (notice)
        m_noticeText->setText(*notice);
    if (m_isLoading) {
        m_body->setCurrentWidget(m_spinnerPage);
        return;
    }
    // The model receives the base currency and filters on every render, so search edits and filter
    // choices take effect here.
    TransfersListModel* model = m_list->transfersModel();
    model->setBaseCurrency(m_baseCurrency);
    model->applyFilter(m_search->text().trimmed(), m_fromFilter, m_toFilter);
    // When no rows remain after filtering, the empty page is shown.
    if (model->rowCount() == 0) {
        m_body->setCurrentWidget(m_emptyPage);
        return;
    }
    m_body->setCurrentWidget(m_list);
    m_list->viewport()->update(); // the palette's colours
}
