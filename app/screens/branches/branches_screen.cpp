/*
 * Shows the workspace's branches as cards under four metric figures, with a search, a facility
 * filter and dialogs to add, edit or deactivate a branch. _fetchBranches loads the list through
 * BranchesService into m_allBranches (every branch) and m_branches (what BranchesModel::active
 * keeps); render then writes the metrics and rebuilds every card from m_branches through
 * BranchesModel::visible. While m_isLoading is set, the body shows the spinner page instead of the
 * list. Widths are handled in two places: placeMetricCards picks two or four metric columns and
 * the filter row's direction on each window resize, and arrangeCards moves each card's figures
 * under its texts when the list viewport is too narrow. A save or a deactivation is sent through
 * BranchesService; on success the list is fetched again and m_onRefresh runs after it.
 */
#include "screens/branches/branches_screen.h"

#include "services/api_client.h"
#include "services/branches_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "locale/plural.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Each entry pairs the currency code, which becomes the picker item's data and is what a save
// sends, with its display text. The text is only marked for translation under the "BranchesScreen"
// context here and is translated when the dialog adds it.
const char* const kCurrencies[][2] = {{"AED", QT_TRANSLATE_NOOP("BranchesScreen", "AED - UAE Dirham")},
                                      {"USD", QT_TRANSLATE_NOOP("BranchesScreen", "USD - US Dollar")},
                                      {"SAR", QT_TRANSLATE_NOOP("BranchesScreen", "SAR - Saudi Riyal")},
                                      {"OMR", QT_TRANSLATE_NOOP("BranchesScreen", "OMR - Omani Rial")},
                                      {"GBP", QT_TRANSLATE_NOOP("BranchesScreen", "GBP - British Pound")},
                                      {"EUR", QT_TRANSLATE_NOOP("BranchesScreen", "EUR - Euro")},
                                      {"INR", QT_TRANSLATE_NOOP("BranchesScreen", "INR - Indian Rupee")}};

// The reply counts as a success only when it is an object whose "success" equals JSON true; a
// missing key compares as a null Json and fails.
bool succeeded(const Json& reply) { return reply.is_object() && reply.value("success", Json()) == Json(true); }

// A text colour of a branch card in the shade that reads on the card.
QString branchTextOnCard(const QColor& colour) { return StyleKit::css(StyleKit::legibleOn(colour, AppTheme::surface())); }
} // namespace

// Only the workspace's base currency is kept. Every widget that render touches (the four metric
// values, the search, the facility buttons and the stacked body) is built before the closing
// render call. The fetch comes last, so the first render shows empty metrics and the empty page,
// and the fetch then switches to the spinner.
BranchesScreen::BranchesScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                               SwitchCallback onSwitchBranch, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_user(user), m_baseCurrency(workspace.baseCurrency), m_activeBranchId(activeBranchId),
      m_onSwitchBranch(std::move(onSwitchBranch)), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("branchesScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(tr("Multi-Branch Retail Management"), this);
    // The untranslated source stays in "caption" so that refreshView can translate the text again
    // after a language switch. Every widget built with a "caption" follows the same pattern.
    title->setProperty("caption", QByteArray(QT_TR_NOOP("Multi-Branch Retail Management")));
    title->setProperty("textStyle", "headlineLarge");
    title->setWordWrap(true); // beside the button on a narrow window
    auto* subtitle = new QLabel(tr("Manage retail stores, POS counters, central warehouses, and localized tax configurations."), this);
    subtitle->setProperty("caption",
                          QByteArray(QT_TR_NOOP("Manage retail stores, POS counters, central warehouses, and localized tax configurations.")));
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    auto* add = new QPushButton(tr("NEW RETAIL STORE / BRANCH"), this);
    add->setProperty("caption", QByteArray(QT_TR_NOOP("NEW RETAIL STORE / BRANCH")));
    add->setObjectName(QStringLiteral("newBranchButton"));
    connect(add, &QPushButton::clicked, this, [this] { _showAddEditBranchDialog(); });
    header->addWidget(add, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_metricGrid = new QGridLayout;
    const char* const labels[] = {QT_TR_NOOP("Total Retail Stores"), QT_TR_NOOP("Logistics Warehouses"), QT_TR_NOOP("Consolidated Sales"),
                                  QT_TR_NOOP("Active Scope")};
    // The card order is fixed: render writes m_metricValues[0] to [3] as stores, hubs,
    // consolidated sales and active scope, matching the order of the labels. The cards are put
    // into the grid only by placeMetricCards.
    for (int i = 0; i < 4; ++i) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("metricCard"));
        auto* cl = new QVBoxLayout(card);
        auto* label = new QLabel(tr(labels[i]), card);
        label->setProperty("caption", QByteArray(labels[i]));
        label->setStyleSheet(QStringLiteral("font-weight: 600; border: none;"));
        label->setWordWrap(true); // a caption may take two lines; the figure under it may not
        auto* value = new QLabel(card);
        value->setObjectName(QStringLiteral("metricValue"));
        value->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: 700; border: none;"));
        cl->addWidget(label);
        cl->addWidget(value);
        m_metricValues << value;
        m_metricCards << card;
    }
    layout->addLayout(m_metricGrid);

    // The search beside the facility buttons, or above them when the row would not hold both.
    m_filters = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(tr("Search name, code or address…"));
    // Room for the whole hint beside the facility buttons.
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 32);
    // Every keystroke re-renders, which destroys and rebuilds all cards.
    connect(m_search, &QLineEdit::textChanged, this, [this] { render(); });
    m_filters->addWidget(m_search, 1);
    // The first text is the filter value, which is stored in m_facility, compared in render and
    // passed to BranchesModel::visible. The second text is the translatable caption.
    const char* const facilities[][2] = {
        {"All", QT_TR_NOOP("All Facilities")}, {"Retail", QT_TR_NOOP("Retail Stores")}, {"Warehouse", QT_TR_NOOP("Warehouses")}};
    for (const auto& f : facilities) {
        auto* b = new QPushButton(tr(f[1]), this);
        b->setProperty("caption", QByteArray(f[1]));
        b->setCheckable(true);
        b->setProperty("variant", "outlined");
        b->setObjectName(QStringLiteral("facility") + QString::fromLatin1(f[0]));
        const QString value = QString::fromLatin1(f[0]);
        // A click toggles the checkable button, but render then sets each button's check state
        // from m_facility. The three buttons therefore act as one exclusive choice, and clicking
        // the current one leaves it checked.
        connect(b, &QPushButton::clicked, this, [this, value] { setFacilityFilter(value); });
        m_facilityButtons << b;
        buttonsRow->addWidget(b);
    }
    auto* refresh = new QPushButton(this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setToolTip(tr("Refresh Branches"));
    refresh->setProperty("variant", "text");
    refresh->setIcon(Glyphs::icon(QStringLiteral("refresh"), AppTheme::accent(), 20));
    connect(refresh, &QPushButton::clicked, this, [this] { _fetchBranches(); });
    buttonsRow->addWidget(refresh);
    m_filters->addLayout(buttonsRow);
    layout->addLayout(m_filters);

    // The pages are added in the order spinner, empty, list. render selects the list by index 2,
    // so this order must stay.
    m_body = new QStackedWidget(this);
    m_spinnerPage = new QWidget(m_body);
    auto* sp = new QVBoxLayout(m_spinnerPage);
    sp->addWidget(new Spinner(32, m_spinnerPage), 0, Qt::AlignCenter);
    m_emptyPage = new QWidget(m_body);
    auto* ep = new QVBoxLayout(m_emptyPage);
    ep->addStretch(1);
    auto* emptyText = new QLabel(tr("No retail branches found matching your search."), m_emptyPage);
    emptyText->setProperty("caption", QByteArray(QT_TR_NOOP("No retail branches found matching your search.")));
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setStyleSheet(QStringLiteral("font-weight: 700;"));
    ep->addWidget(emptyText, 0, Qt::AlignHCenter);
    auto* first = new QPushButton(tr("Add First Retail Store"), m_emptyPage);
    first->setProperty("caption", QByteArray(QT_TR_NOOP("Add First Retail Store")));
    connect(first, &QPushButton::clicked, this, [this] { _showAddEditBranchDialog(); });
    ep->addWidget(first, 0, Qt::AlignHCenter);
    ep->addStretch(1);
    auto* scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the cards fit the width (arrangeCards)
    // Resizes of the viewport reach eventFilter, which re-runs arrangeCards; window resizes alone
    // go to placeMetricCards.
    scroll->viewport()->installEventFilter(this);
    m_listScroll = scroll;
    // The page has no parent until setWidget hands it to the scroll area, which then owns it.
    m_listPage = new QWidget;
    m_listLayout = new QVBoxLayout(m_listPage);
    m_listLayout->setSpacing(10);
    scroll->setWidget(m_listPage);
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_emptyPage);
    m_body->addWidget(scroll);
    layout->addWidget(m_body, 1);
    render();
    _fetchBranches();
}

// The branch list is not fetched again here. The new scope and currency show on the re-render, and
// the next fetch reads the new user's "dataid".
void BranchesScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                                  SwitchCallback onSwitchBranch, std::function<void()> onRefresh)
{
    m_user = user;
    m_baseCurrency = workspace.baseCurrency;
    m_activeBranchId = activeBranchId;
    m_onSwitchBranch = std::move(onSwitchBranch);
    m_onRefresh = std::move(onRefresh);
    render();
}

void BranchesScreen::refreshView()
{
    // The screen outlives a language switch: the texts marked at construction keep their source
    // in "caption" and are read again.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QByteArray source = w->property("caption").toByteArray();
        // Widgets without a source are skipped. That includes the cards and chips, which are built
        // with tr() directly and pick up the new language because render rebuilds them.
        if (source.isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(tr(source.constData()));
        else if (auto* button = qobject_cast<QPushButton*>(w))
            button->setText(tr(source.constData()));
    }
    // The placeholder and the tooltip carry no "caption", so they are set again one by one.
    m_search->setPlaceholderText(tr("Search name, code or address…"));
    if (auto* refresh = findChild<QPushButton*>(QStringLiteral("refreshButton")))
        refresh->setToolTip(tr("Refresh Branches"));
    render();
}

// Each window resize re-checks the metric columns and the filter row's direction.
void BranchesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMetricCards();
}

// Four columns when the content width holds every card's minimum width plus one grid spacing each;
// otherwise two. For example, cards of 170, 180, 200 and 190 px with a 10 px spacing need 780 px,
// so a content width of 700 gives two columns and cards at (0,0), (0,1), (1,0) and (1,1).
void BranchesScreen::placeMetricCards()
{
    if (!m_filters || m_metricCards.isEmpty())
        return; // not built yet
    int needed = 0;
    for (QFrame* card : std::as_const(m_metricCards))
        needed += card->minimumSizeHint().width() + m_metricGrid->horizontalSpacing();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int columns = width() - margins.left() - margins.right() >= needed ? 4 : 2;
    // The filter row the same way: the search keeps room for its whole hint.
    int filterNeeded = qMax(m_search->minimumWidth(), m_search->minimumSizeHint().width()) + m_filters->spacing();
    for (QPushButton* b : std::as_const(m_facilityButtons))
        filterNeeded += b->sizeHint().width() + m_filters->spacing();
    // A fixed 48 px is counted for the refresh button instead of its size hint.
    filterNeeded += 48; // the refresh button
    m_filters->setDirection(width() - margins.left() - margins.right() >= filterNeeded ? QBoxLayout::LeftToRight
                                                                                        : QBoxLayout::TopToBottom);
    // The filter direction has already been set on every call, so only the grid is skipped when
    // the column count is unchanged.
    if (columns == m_metricColumns)
        return;
    m_metricColumns = columns;
    for (int i = 0; i < m_metricCards.size(); ++i) {
        m_metricGrid->removeWidget(m_metricCards[i]);
        m_metricGrid->addWidget(m_metricCards[i], i / columns, i % columns);
    }
    // In two-column mode, columns 2 and 3 get no stretch, so the empty columns take no width.
    for (int c = 0; c < 4; ++c)
        m_metricGrid->setColumnStretch(c, c < columns ? 1 : 0);
}

BranchList BranchesScreen::visibleBranches() const
{
    return BranchesModel::visible(m_branches, m_search->text().trimmed(), m_facility);
}

// QList::value yields nullptr outside 0 to 3, so such an index reads as an empty string.
QString BranchesScreen::metricText(int index) const { return m_metricValues.value(index) ? m_metricValues[index]->text() : QString(); }

void BranchesScreen::setFacilityFilter(const QString& filter)
{
    m_facility = filter;
    render();
}

// Without a "dataid" nothing is requested, but done still runs, so a caller's follow-up (such as
// m_onRefresh) happens either way.
void BranchesScreen::_fetchBranches(std::function<void()> done)
{
    const QString dataid = JsonUtil::text(m_user, "dataid");
    if (dataid.isEmpty()) {
        if (done)
            done();
        return;
    }
    m_isLoading = true;
    render();
    // The deactivated branches come too: their codes stay taken, so the dialog checks against them.
    whenReady(BranchesService::list(dataid), this,
              [this, done](Json reply) {
        // Only a successful reply whose "data" is an array replaces the lists. Any other reply
        // keeps the current branches and still ends the loading state below.
        if (succeeded(reply) && reply.contains("data") && reply["data"].is_array()) {
            try {
                BranchList list;
                // Both lists are assigned only after every row has been read. A non-object row, or
                // an exception from Branch::fromJson, therefore leaves both lists as they were; a
                // partial list is never stored.
                for (const Json& row : reply["data"]) {
                    if (!row.is_object())
                        throw std::invalid_argument("not an object");
                    list.push_back(Branch::fromJson(row));
                }
                // m_branches is taken from the list before the list is moved into m_allBranches.
                // The metrics and cards use m_branches, while the dialog's code check uses
                // m_allBranches.
                m_branches = BranchesModel::active(list);
                m_allBranches = std::move(list);
            } catch (const std::exception&) {
                // a malformed list leaves the branches as they were
            }
        }
        // Loading ends and done runs whether the reply was usable or not.
        m_isLoading = false;
        render();
        if (done)
            done();
    });
}

void BranchesScreen::switchTo(const Branch& branch)
{
    if (m_onSwitchBranch)
        m_onSwitchBranch(branch.id);
    // The confirmation is shown even when no switch callback is set. The name is wrapped by
    // AppLocale::isolated so that its text direction does not spill into the sentence.
    TransientMessages::instance().show({tr("Switched active workspace to \"%1\"").arg(AppLocale::isolated(branch.name)), AppTheme::accent()});
}

// The dialog is a parentless widget handed to a ModalSheet. When editing, the code field is
// read-only and the save sends the branch's id; a new branch sends no id.
void BranchesScreen::_showAddEditBranchDialog(const std::optional<Branch>& branch)
{
    const bool editing = branch.has_value();
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("branchDialog"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 20, 24, 20);
    auto* title = new QLabel(editing ? tr("Edit Branch: %1").arg(AppLocale::isolated(branch->name)) : tr("Add Retail Branch / Store"), dialog);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 700;"));
    title->setWordWrap(true); // a long branch name takes a second line
    StyleKit::alignLeading(title);
    l->addWidget(title);
    // Creates a caption over a line edit in its own box, adds the box to the given row with the
    // given stretch, and returns the edit so that the save handler can read it.
    auto field = [dialog](const QString& label, const QString& hint, const QString& name, QBoxLayout* into, int stretch) {
        auto* box = new QWidget(dialog);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(label, box);
        caption->setProperty("textStyle", "inputLabel");
        StyleKit::alignLeading(caption); // over its field's reading edge
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        bl->addWidget(caption);
        bl->addWidget(edit);
        into->addWidget(box, stretch);
        return edit;
    };
    auto* row1 = new QHBoxLayout;
    // The name takes three fifths of the first row and the code two fifths.
    QLineEdit* name = field(tr("Branch / Store Name *"), tr("e.g. Larkmoor Mall Retail Store"), QStringLiteral("nameField"), row1, 3);
    QLineEdit* code = field(tr("Branch Code"), tr("e.g. BR-MALL"), QStringLiteral("codeField"), row1, 2);
    l->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    auto* currency = new QComboBox(dialog);
    currency->setObjectName(QStringLiteral("currencyPicker"));
    for (const auto& c : kCurrencies)
        currency->addItem(tr(c[1]), QString::fromLatin1(c[0]));
    auto* facility = new QComboBox(dialog);
    facility->setObjectName(QStringLiteral("facilityPicker"));
    facility->addItem(tr("Retail Store / POS"), false);
    facility->addItem(tr("Logistics Warehouse"), true);
    // The two pickers get the same caption-over-control column as the line edits, each with an
    // equal share of the row.
    for (auto [label, combo] : {std::pair{tr("Currency *"), currency}, std::pair{tr("Facility Type *"), facility}}) {
        auto* box = new QVBoxLayout;
        auto* caption = new QLabel(label, dialog);
        caption->setProperty("textStyle", "inputLabel");
        StyleKit::alignLeading(caption);
        box->addWidget(caption);
        box->addWidget(combo);
        row2->addLayout(box, 1);
    }
    l->addLayout(row2);
    auto* row3 = new QHBoxLayout;
    QLineEdit* phone = field(tr("Contact Phone"), AppLocale::leftToRight(QStringLiteral("+971 4 000 0000")), QStringLiteral("phoneField"), row3, 1);
    QLineEdit* email = field(tr("Store Email"), tr("store@company.example"), QStringLiteral("emailField"), row3, 1);
    l->addLayout(row3);
    auto* row4 = new QHBoxLayout;
    QLineEdit* vat = field(tr("Branch Tax TRN / VAT Number"), tr("e.g. 100234567800003"), QStringLiteral("vatField"), row4, 1);
    l->addLayout(row4);
    auto* addressCaption = new QLabel(tr("Physical Location & Address"), dialog);
    addressCaption->setProperty("textStyle", "inputLabel");
    StyleKit::alignLeading(addressCaption);
    l->addWidget(addressCaption);
    auto* address = new QPlainTextEdit(dialog);
    address->setObjectName(QStringLiteral("addressField"));
    address->setPlaceholderText(tr("Shop 104, Ground Floor, Mall of Verdane, Dubai"));
    // Two lines inside the style sheet's padding (12 px), border (1 px) and the text's margins.
    address->ensurePolished();
    // ensurePolished runs first, so the style sheet's font is the one measured. For example, a
    // line spacing of 18 px and a document margin of 4 px give 36 + 26 + 8 + 2 = 72 px.
    address->setFixedHeight(address->fontMetrics().lineSpacing() * 2 + 2 * (12 + 1)
                            + 2 * int(address->document()->documentMargin()) + 2);
    l->addWidget(address);

    // A new branch starts in the base currency. An edited branch takes all of its fields, falling
    // back to the base currency when its own currency is empty.
    BranchesModel::BranchForm form;
    form.currency = m_baseCurrency;
    if (editing) {
        form = {branch->name, branch->branchCode, branch->phone, branch->email, branch->vatNumber, branch->address,
                branch->currency.isEmpty() ? m_baseCurrency : branch->currency, branch->isWarehouse};
        // The code is the branch's key: it stays as it is.
        code->setReadOnly(true);
    }
    name->setText(form.name);
    code->setText(form.code);
    phone->setText(form.phone);
    email->setText(form.email);
    vat->setText(form.vat);
    address->setPlainText(form.address);
    // For example, a branch stored with "QAR" finds no item, so "QAR" is appended with the same
    // text and data and is selected. Saving then sends it unchanged.
    int ci = currency->findData(form.currency);
    if (ci < 0) {
        // A code outside the seven is kept as it is.
        currency->addItem(form.currency, form.currency);
        ci = currency->count() - 1;
    }
    currency->setCurrentIndex(ci);
    facility->setCurrentIndex(form.warehouse ? 1 : 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    auto* save = new QPushButton(editing ? tr("Update Branch") : tr("Save Branch"), dialog);
    save->setObjectName(QStringLiteral("saveBranchButton"));
    save->setIcon(Glyphs::icon(QStringLiteral("check"), Qt::white, 16));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { ModalSheet::containing(dialog)->done(0); });
    // The dialog can outlive this screen, so every use of the screen inside the handlers goes
    // through this guard. The raw field pointers are captured by copy; they stay valid because the
    // handler's context is the dialog that owns them.
    QPointer<BranchesScreen> guard(this);
    const std::optional<QString> editedId = editing ? std::optional<QString>(branch->id) : std::nullopt;
    connect(save, &QPushButton::clicked, dialog, [=] {
        if (!guard)
            return;
        BranchesModel::BranchForm f{name->text(), code->text(), phone->text(), email->text(), vat->text(), address->toPlainText(),
                                    currency->currentData().toString(), facility->currentData().toBool()};
        // The check runs against m_allBranches, so a new branch cannot take the code of a
        // deactivated one either.
        if (const auto refused = BranchesModel::refusal(f, editing, guard->m_allBranches)) {
            TransientMessages::instance().show({*refused});
            return; // the dialog stays open with its input
        }
        // The sheet closes before the request is sent, and the list shows the spinner until the
        // reply arrives.
        ModalSheet::containing(dialog)->done(1);
        const QString branchName = f.name.trimmed();
        guard->m_isLoading = true;
        guard->render();
        whenReady(BranchesService::save(BranchesModel::saveRequest(JsonUtil::text(guard->m_user, "dataid"), f, editedId)),
                  guard.data(), [guard, branchName](Json reply) {
                      if (succeeded(reply)) {
                          TransientMessages::instance().showSuccess(tr("Branch \"%1\" saved successfully!").arg(AppLocale::isolated(branchName)));
                          guard->_fetchBranches([guard] {
                              if (guard && guard->m_onRefresh)
                                  guard->m_onRefresh();
                          });
                          return;
                      }
                      TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Failed to save branch.")));
                      guard->m_isLoading = false;
                      guard->render();
                  });
    });
    ModalSheet::openDialog(this, dialog, 520 + 48);
    name->setFocus();
}

// Deactivation is requested by the branch's code, not its id. Whether the branch was the active
// scope is decided when the dialog opens.
void BranchesScreen::_deleteBranch(const Branch& branch)
{
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("deactivateDialog"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 20, 24, 20);
    auto* title = new QLabel(tr("Deactivate Branch"), dialog);
    title->setProperty("textStyle", "titleLarge");
    auto* text = new QLabel(tr("Are you sure you want to deactivate \"%1\"? Transactions already posted will be preserved in history.")
                                .arg(AppLocale::isolated(branch.name)), dialog);
    text->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), dialog);
    cancel->setProperty("variant", "text");
    auto* yes = new QPushButton(tr("Deactivate"), dialog);
    yes->setObjectName(QStringLiteral("confirmDeactivateButton"));
    yes->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(MessageColors::danger().name()));
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { ModalSheet::containing(dialog)->done(0); });
    QPointer<BranchesScreen> guard(this);
    const QString code = branch.branchCode;
    const QString name = branch.name;
    const bool wasActiveScope = BranchesModel::isSelected(branch, m_activeBranchId);
    // The sheet is closed before the guard is checked, so the dialog always goes away even if the
    // screen is gone.
    connect(yes, &QPushButton::clicked, dialog, [=] {
        ModalSheet::containing(dialog)->done(1);
        if (!guard)
            return;
        whenReady(BranchesService::deactivate(JsonUtil::text(guard->m_user, "dataid"), code), guard.data(), [guard, name, wasActiveScope](Json reply) {
            if (!succeeded(reply)) {
                TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Failed to deactivate branch.")));
                return;
            }
            TransientMessages::instance().showWarning(tr("Branch \"%1\" deactivated.").arg(AppLocale::isolated(name)));
            // The shell leaves a scope that no longer trades at once, for every view together.
            // (A copy: the shell's rebuild hands this view new arguments while it runs.)
            if (const SwitchCallback onSwitch = guard->m_onSwitchBranch; wasActiveScope && onSwitch)
                onSwitch(BranchScope::kAll);
            // Running the switch callback can remove this screen, so the guard is checked again
            // before it is used.
            if (!guard)
                return;
            guard->_fetchBranches([guard] {
                if (guard && guard->m_onRefresh)
                    guard->m_onRefresh();
            });
        });
    });
    ModalSheet::openDialog(this, dialog, 440);
}

// The metrics are recomputed from m_branches (never the filtered list) on every call, including
// while loading. The card list is rebuilt from scratch only when it is shown.
void BranchesScreen::render()
{
    m_metricValues[0]->setText(BranchesModel::storesText(m_branches));
    m_metricValues[1]->setText(BranchesModel::hubsText(m_branches));
    m_metricValues[2]->setText(BranchesModel::consolidatedSales(m_branches, m_baseCurrency));
    m_metricValues[3]->setText(BranchesModel::activeScope(m_branches, m_activeBranchId));
    placeMetricCards(); // the figures may have grown past a row of four
    // The decoration is reapplied on every render, so a theme change reaches the existing metric
    // cards.
    for (QFrame* card : findChildren<QFrame*>(QStringLiteral("metricCard")))
        AppTheme::cardDecoration().applyTo(card);
    if (auto* subtitle = findChild<QLabel*>(QStringLiteral("subtitle")))
        subtitle->setStyleSheet(QStringLiteral("font-size: 12pt; color: %1;").arg(AppTheme::textSecondary().name()));
    const char* const values[] = {"All", "Retail", "Warehouse"};
    // The order matches the facility buttons built in the constructor.
    for (int i = 0; i < m_facilityButtons.size(); ++i)
        m_facilityButtons[i]->setChecked(m_facility == QLatin1String(values[i]));
    if (m_isLoading) {
        m_body->setCurrentWidget(m_spinnerPage);
        return;
    }
    const BranchList shown = visibleBranches();
    if (shown.empty()) {
        m_body->setCurrentWidget(m_emptyPage);
        return;
    }
    // Index 2 is the scroll area holding the card list.
    m_body->setCurrentIndex(2);
    // m_cardRows is cleared before the cards are deleted, so arrangeCards never touches a
    // destroyed layout. takeAt also removes the trailing stretch, whose widget() is null.
    m_cardRows.clear();
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Branch& b : shown) {
        const bool selected = BranchesModel::isSelected(b, m_activeBranchId);
        auto* card = new QFrame(m_listPage);
        card->setObjectName(QStringLiteral("branchCard"));
        card->setProperty("branchCode", b.branchCode);
        card->setProperty("selected", selected);
        // The selected branch gets a 1.5 px accent border; the others get a 1 px border in the
        // theme's border colour.
        card->setStyleSheet(QStringLiteral("QFrame#branchCard { background: %1; border: %2px solid %3; border-radius: 10px; }")
                                .arg(AppTheme::surface().name(), selected ? QStringLiteral("1.5") : QStringLiteral("1"),
                                     (selected ? AppTheme::accent() : AppTheme::border()).name()));
        auto* h = new QHBoxLayout(card);
        auto* badge = new GlyphBadge(b.isWarehouse ? QStringLiteral("warehouse") : QStringLiteral("storefront"),
                                     b.isWarehouse ? AppTheme::indigo() : AppTheme::accent(), 48, 24, card);
        h->addWidget(badge);
        auto* main = new QVBoxLayout;
        auto* nameLabel = new QLabel(b.name, card);
        nameLabel->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 700; border: none;"));
        nameLabel->setWordWrap(true);
        main->addWidget(nameLabel);
        // The chips on a line of their own under the name, each as high as its text.
        auto* first = new QHBoxLayout;
        first->setSpacing(6);
        // A chip tinted with its own colour (or filled with another one): its text in the shade
        // that reads on the fill as laid over the card.
        auto chip = [card, first](const QString& text, const QColor& fg, const QColor& bg) {
            auto* c = new QLabel(text, card);
            // When the text colour and background are the same, the fill is that colour at 10%
            // over the card surface and the text is darkened or lightened to read on it. The
            // "ACTIVE WORKSPACE" chip passes white on accent and keeps that fill.
            const QColor fill = bg == fg ? StyleKit::over(bg, 0.10, AppTheme::surface()) : bg;
            c->setStyleSheet(QStringLiteral("font-size: 9pt; font-weight: 700; color: %1; background: %2; border-radius: 6px; padding: 1px 6px; border: none;")
                                 .arg(StyleKit::css(StyleKit::legibleOn(fg, fill)), StyleKit::css(fill)));
            first->addWidget(c, 0, Qt::AlignVCenter);
        };
        chip(b.branchCode, AppTheme::accent(), AppTheme::accent());
        chip(b.isWarehouse ? tr("WAREHOUSE") : tr("RETAIL POS"), b.isWarehouse ? AppTheme::indigo() : MessageColors::success(),
             b.isWarehouse ? AppTheme::indigo() : MessageColors::success());
        if (selected)
            chip(tr("ACTIVE WORKSPACE"), Qt::white, AppTheme::accent());
        first->addStretch(1);
        main->addLayout(first);
        auto* address = new QLabel(b.address.isEmpty() ? tr("No physical address specified") : b.address, card);
        address->setStyleSheet(QStringLiteral("border: none;"));
        address->setWordWrap(true);
        main->addWidget(address);
        QStringList info;
        // The phone and TRN appear only when set; the currency always appears. The parts are
        // joined with three spaces.
        if (!b.phone.isEmpty())
            info << BranchesModel::isolatedLtr(b.phone);
        if (!b.vatNumber.isEmpty())
            info << tr("TRN: %1").arg(AppLocale::leftToRight(b.vatNumber));
        info << tr("Currency: %1").arg(AppLocale::leftToRight(b.currency));
        auto* infoLabel = new QLabel(info.join(QStringLiteral("   ")), card);
        infoLabel->setStyleSheet(QStringLiteral("font-size: 11pt; color: %1; border: none;").arg(branchTextOnCard(AppTheme::textMuted())));
        infoLabel->setWordWrap(true);
        main->addWidget(infoLabel);
        h->addLayout(main, 1);
        auto* sales = new QHBoxLayout;
        sales->setSpacing(16);
        // Two caption-and-figure columns: the sales voucher count and the total revenue, formatted
        // in the branch's own currency.
        for (auto [caption, value, color] : {std::tuple{tr("SALES VOUCHERS"), AppLocale::leftToRight(Plural::number(b.salesCount)), AppTheme::textPrimary()},
                                             std::tuple{tr("TOTAL REVENUE"), b.totalSales.text(b.currency, Money::Format::Grouped), AppTheme::accent()}}) {
            auto* v = new QVBoxLayout;
            auto* c = new QLabel(caption, card);
            // Captions may break between their words, so a card fits a narrow window.
            c->setWordWrap(true);
            c->setStyleSheet(QStringLiteral("font-size: 9pt; color: %1; border: none;").arg(branchTextOnCard(AppTheme::textMuted())));
            auto* val = new QLabel(value, card);
            val->setStyleSheet(QStringLiteral("font-weight: 700; color: %1; border: none;").arg(branchTextOnCard(color)));
            v->setSpacing(2);
            v->addStretch(1); // caption and figure together, in the card's middle
            v->addWidget(c);
            v->addWidget(val);
            v->addStretch(1);
            sales->addLayout(v);
        }
        h->addLayout(sales);
        // The selected card shows a label instead of the switch button, so the active scope cannot
        // be switched to again.
        if (selected) {
            auto* current = new QLabel(tr("Currently Selected"), card);
            current->setWordWrap(true);
            current->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; border: none;").arg(branchTextOnCard(MessageColors::success())));
            h->addWidget(current);
        } else {
            auto* sw = new QPushButton(tr("Switch Here"), card);
            sw->setObjectName(QStringLiteral("switchButton"));
            sw->setProperty("variant", "outlined");
            connect(sw, &QPushButton::clicked, this, [this, b] { switchTo(b); });
            h->addWidget(sw);
        }
        auto* edit = new QPushButton(card);
        edit->setObjectName(QStringLiteral("editBranchButton"));
        edit->setToolTip(tr("Edit Branch"));
        edit->setProperty("variant", "text");
        edit->setIcon(Glyphs::icon(QStringLiteral("edit"), AppTheme::accent(), 18));
        connect(edit, &QPushButton::clicked, this, [this, b] { _showAddEditBranchDialog(b); });
        auto* del = new QPushButton(card);
        del->setObjectName(QStringLiteral("deactivateBranchButton"));
        del->setToolTip(tr("Deactivate Branch"));
        del->setProperty("variant", "text");
        del->setIcon(Glyphs::icon(QStringLiteral("delete"), MessageColors::danger(), 18));
        connect(del, &QPushButton::clicked, this, [this, b] { _deleteBranch(b); });
        h->addWidget(edit);
        h->addWidget(del);
        m_listLayout->addWidget(card);
        card->ensurePolished(); // the style sheets' fonts count in the card's width
        // wideWidth is measured while the figures still sit beside the texts, so it is the width
        // the card needs for the side-by-side layout.
        m_cardRows.push_back({card, h, main, sales, card->minimumSizeHint().width()});
    }
    // The stretch keeps the cards at the top when they do not fill the viewport.
    m_listLayout->addStretch(1);
    arrangeCards();
}

// Viewport resizes re-run arrangeCards. The event is always passed on, never consumed.
bool BranchesScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (m_listScroll && watched == m_listScroll->viewport() && event->type() == QEvent::Resize)
        arrangeCards();
    return QWidget::eventFilter(watched, event);
}

// A card whose side-by-side width exceeds the room moves its figures under its texts; one that
// fits moves them back. For example, a wideWidth of 640 px in a 600 px viewport with 9 px margins
// on each side leaves 582 px of room, so the figures go under.
void BranchesScreen::arrangeCards()
{
    if (!m_listScroll)
        return;
    const QMargins margins = m_listLayout->contentsMargins();
    const int room = m_listScroll->viewport()->width() - margins.left() - margins.right();
    for (const CardRow& r : m_cardRows) {
        if (!r.card)
            continue;
        const bool under = r.wideWidth > room;
        // Once added, a layout's parent is the layout that holds it. A parent of texts therefore
        // means the figures are already under, and nothing changes when the placement is already
        // right.
        if (under == (r.figures->parent() == r.texts))
            continue;
        if (under) {
            r.row->removeItem(r.figures);
            // The figures are detached first because Qt refuses to add a layout that still has a
            // parent.
            r.figures->setParent(nullptr);
            r.figures->addStretch(1); // the figures keep together at the reading start
            r.texts->addLayout(r.figures);
        } else {
            r.texts->removeItem(r.figures);
            r.figures->setParent(nullptr);
            // This removes the stretch added when the figures moved under, so stretches do not
            // pile up over repeated moves.
            delete r.figures->takeAt(r.figures->count() - 1);
            // Position 2 puts the figures back after the badge and the texts, before the switch
            // control and the edit and delete buttons, which is where render first placed them.
            r.row->insertLayout(2, r.figures);
        }
    }
}
