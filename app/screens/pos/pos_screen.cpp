#include "screens/pos/pos_screen.h"

#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_view.h"
#include "screens/pos/clear_cart_dialog.h"
#include "screens/pos/change_qty_dialog.h"
#include "screens/pos/imei_serial_dialog.h"
#include "screens/pos/keypad_kit.h"
#include "screens/pos/manual_discount_dialog.h"
#include "screens/pos/numpad_drawer.h"
#include "screens/pos/touch_keyboard_modal.h"
#include "screens/pos/touch_numpad_modal.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/customer_picker.h"
#include "screens/pos/global_discount_dialog.h"
#include "screens/pos/keyboard_cart_table.h"
#include "pos/pos_branch.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_customers.h"
#include "pos/pos_format.h"
#include "screens/pos/pos_keypad_button.h"
#include "screens/pos/quick_select_dialog.h"
#include "pos/sale_request.h"
#include "screens/pos/touch_cart_panel.h"
#include "screens/pos/unresolved_sales_bar.h"
#include "services/sale_checker.h"
#include "pos/counter_session.h"
#include "utils/async.h"
#include "services/items_service.h"
#include "services/shifts_service.h"
#include "closing/shift_closing_model.h"
#include "base/background.h"
#include "locale/app_locale.h"
#include "utils/shared_prefs_helper.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/live_text.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int kCompactBelow = 950;
constexpr int kSideBySideFrom = 900;

QColor toneColor(PosNotice::Tone tone)
{
    switch (tone) {
    case PosNotice::Tone::Success:
        return MessageColors::success();
    case PosNotice::Tone::Warning:
        return MessageColors::warning();
    case PosNotice::Tone::Error:
        return MessageColors::danger();
    case PosNotice::Tone::Accent:
        return AppTheme::accent();
    case PosNotice::Tone::Default:
        break;
    }
    return QColor(0xFF323232u);
}

QPushButton* barButton(const QString& text, const QString& objectName)
{
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(36);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

PosScreen::PosScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
                     Callback onOpenCounterClosing, CounterSession* session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("posScreen"));
    setFocusPolicy(Qt::StrongFocus);
    if (!m_session) // a screen shown without a shell still works on a session of its own
        m_session = new CounterSession(this);
    if (const auto stored = PosMode::stored())
        m_posMode = *stored;
    build();
    // Opening in Touch mode, the cart panel and the catalogue are shown at once: made now, the
    // catalogue takes its tiles in the hand-over of the first lists together with the entry
    // field's indexes. A Keyboard Express opening makes neither until Touch mode is shown.
    if (m_posMode != QLatin1String("Keyboard")) {
        ensureTouchCart();
        ensureCatalog();
    }
    wireParkedSales();
    setArguments(user, workspace, activeBranchId, std::move(onRefresh), std::move(onOpenCounterClosing), session);
    qApp->installEventFilter(this);
    checkOpenShift();
}

PosScreen::~PosScreen()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

PosCart* PosScreen::cart() const { return m_session->cart(); }

void PosScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId,
                             Callback onRefresh, Callback onOpenCounterClosing, CounterSession*)
{
    m_user = user;
    m_items = workspace.items ? workspace.items : makeSharedRecords<Item>();
    m_ledgers = workspace.ledgers ? workspace.ledgers : makeSharedRecords<Ledger>();
    m_branches = workspace.branches ? workspace.branches : std::make_shared<BranchList>();
    m_activeBranchId = activeBranchId;
    m_baseCurrency = workspace.baseCurrency;
    m_onRefresh = std::move(onRefresh);
    m_onOpenCounterClosing = std::move(onOpenCounterClosing);
    if (m_catalog)
        m_catalog->setCurrency(m_baseCurrency);
    if (m_touchCart)
        m_touchCart->setCurrency(m_baseCurrency);
    if (m_table)
        m_table->setCurrency(m_baseCurrency);
    m_branchChip->setText(branchChipText());
    syncCartState();
    // The lists go in next. A screen not on show takes small lists at once. Otherwise (a large
    // load, the reload after a sale) their indexes and tiles are built off the UI thread, or taken
    // from what the counter session kept of the same lists, and swapped in whole once all are
    // done; until then every scan and tap is answered from the lists in place, whose indexes point
    // into their own lists, so nothing is added from the wrong list. Before any lists are in
    // place a scan waits for them (answerQueuedEntries).
    const int swap = ++m_listSwap;
    if ((!m_laidOut || !isVisible()) && m_items->size() + m_ledgers->size() < kIndexHereBelow) {
        m_listsPending = false;
        m_lookup.setItems(m_items);
        if (m_catalog)
            m_catalog->setItems(m_items);
        m_lookup.setLedgers(m_ledgers);
        showCustomers();
        m_listsInPlace = true;
        if (m_refetching && swap >= m_refetchSwap)
            m_refetching = false;
        answerQueuedEntries();
        return;
    }
    handOverLists(swap);
}

void PosScreen::handOverLists(int swap)
{
    struct Pending {
        BuiltLists lists;
        int waiting = 0;
    };
    auto built = std::make_shared<Pending>();
    const SharedItems items = m_items;
    const SharedRecords<Ledger> ledgers = m_ledgers;
    const QString language = AppLocale::currentLocale(); // the customer entries' texts
    // What the counter session kept of these very lists is taken as it is.
    if (TillListCache* cache = TillListCache::of(m_session))
        built->lists = cache->piecesOf(items, ledgers);
    const auto arrived = [this, swap, built] {
        if (--built->waiting == 0)
            takeLists(swap, std::move(built->lists));
    };
    // The builds read only their own lists, which nobody changes (a new list replaces one).
    if (!built->lists.items && !m_lookup.indexesItems(items)) {
        ++built->waiting;
        whenReady(inBackground([items] { return PosLookup::indexItems(items); }), this,
                  [built, arrived](std::shared_ptr<const PosLookup::ItemIndex> index) {
                      built->lists.items = std::move(index);
                      arrived();
                  });
    }
    // Tiles only for a catalogue that is built: one not shown yet takes its own when it is.
    if (m_catalog && !built->lists.tiles && !m_catalog->model()->shows(items)) {
        ++built->waiting;
        whenReady(inBackground([items] { return CatalogModel::build(items); }), this,
                  [built, arrived](std::shared_ptr<const CatalogModel::Data> tiles) {
                      built->lists.tiles = std::move(tiles);
                      arrived();
                  });
    }
    if (!built->lists.ledgers && !m_lookup.indexesLedgers(ledgers)) {
        ++built->waiting;
        whenReady(inBackground([ledgers] { return PosLookup::indexLedgers(ledgers); }), this,
                  [built, arrived](std::shared_ptr<const PosLookup::LedgerIndex> index) {
                      built->lists.ledgers = std::move(index);
                      arrived();
                  });
    }
    // Both customer pickers show the same entries, made once.
    const std::vector<CustomerPicker*> pickers = customerPickers();
    if (!built->lists.customers
        && std::any_of(pickers.begin(), pickers.end(), [&](CustomerPicker* picker) { return !picker->shows(ledgers); })) {
        ++built->waiting;
        whenReady(inBackground([ledgers, language] { return CustomerEntries::build(ledgers, language); }), this,
                  [built, arrived](std::shared_ptr<const CustomerEntries> entries) {
                      built->lists.customers = std::move(entries);
                      arrived();
                  });
    }
    m_listsPending = built->waiting > 0;
    if (!m_listsPending)
        takeLists(swap, std::move(built->lists));
}

void PosScreen::takeLists(int swap, BuiltLists built)
{
    // What is replaced (and anything built but not taken) is let go of on a worker thread: freeing
    // a large list's indexes, tiles and entries would hold the counter for tens of milliseconds.
    std::vector<std::shared_ptr<const void>> replaced;
    const auto letGo = [&] {
        replaced.push_back(std::move(built.items));
        replaced.push_back(std::move(built.tiles));
        replaced.push_back(std::move(built.ledgers));
        replaced.push_back(std::move(built.customers));
        dropInBackground(std::move(replaced));
    };
    if (swap != m_listSwap) {
        letGo(); // later lists were handed in meanwhile: theirs take over
        return;
    }
    m_listsPending = false;
    // One turn swaps the entry field's indexes, the catalogue's tiles and the customer pickers'
    // entries together, each only if it is of the list the screen holds now (a customer added
    // meanwhile made a list of its own), and only where the screen does not show that list
    // already (a kept piece of the lists in place). The counter session keeps them for the next
    // opening.
    BuiltLists shown;
    if (built.items && built.items->list == m_items && !m_lookup.indexesItems(m_items)) {
        shown.items = built.items;
        replaced.push_back(m_lookup.adoptItems(std::move(built.items)));
    }
    if (m_catalog && built.tiles && built.tiles->items == m_items && !m_catalog->model()->shows(m_items)) {
        shown.tiles = built.tiles;
        replaced.push_back(m_catalog->model()->setData(std::move(built.tiles)));
    }
    if (built.ledgers && built.ledgers->list == m_ledgers && !m_lookup.indexesLedgers(m_ledgers)) {
        shown.ledgers = built.ledgers;
        replaced.push_back(m_lookup.adoptLedgers(std::move(built.ledgers)));
    }
    if (built.customers && built.customers->madeFrom(m_ledgers.get()) && built.customers->language == AppLocale::currentLocale()) {
        shown.customers = built.customers;
        for (CustomerPicker* picker : customerPickers())
            replaced.push_back(picker->setLedgers(m_ledgers, built.customers));
    } else {
        showCustomers();
    }
    if (TillListCache* cache = TillListCache::of(m_session)) {
        cache->keep(std::move(shown));
        // Without a catalogue no tiles replace those kept of an earlier list, which no screen
        // will take again.
        if (!m_catalog)
            cache->dropTilesNotOf(m_items);
    }
    letGo();
    m_listsInPlace = true;
    if (m_refetching && swap >= m_refetchSwap)
        m_refetching = false; // the items fetched again are in place: the waiting scans see them
    answerQueuedEntries();
}

void PosScreen::answerQueuedEntries()
{
    // One at a time, in the order they came: one that opens a dialog (the chooser of several
    // items) holds the rest until it closes (the screen then takes the focus back, and comes here).
    while (!m_queuedEntries.empty() && m_listsInPlace && !m_refetching && !m_overlay && !m_checkout) {
        const QueuedEntry entry = m_queuedEntries.front();
        m_queuedEntries.erase(m_queuedEntries.begin());
        answerEntry(entry.text, false, entry.mayRefetch);
    }
}

void PosScreen::showCustomers()
{
    const std::vector<CustomerPicker*> pickers = customerPickers();
    std::shared_ptr<const CustomerEntries> entries;
    for (CustomerPicker* picker : pickers) {
        if (picker->shows(m_ledgers))
            entries = picker->model()->entries();
    }
    if (!entries)
        entries = CustomerEntries::build(m_ledgers);
    for (CustomerPicker* picker : pickers) {
        if (picker->shows(m_ledgers))
            picker->syncSelection();
        else
            dropInBackground(picker->setLedgers(m_ledgers, entries));
    }
}

std::vector<CustomerPicker*> PosScreen::customerPickers() const
{
    std::vector<CustomerPicker*> pickers;
    if (m_touchCart)
        pickers.push_back(m_touchCart->customerPicker());
    if (m_table)
        pickers.push_back(m_table->customerPicker());
    return pickers;
}

QString PosScreen::branchChipText() const
{
    // Without branches the counter sells for the built-in store, named in the screen's language.
    if (m_branches->empty())
        return tr("Main Retail Store");
    return PosBranch::chipBranch(*m_branches, m_activeBranchId).name;
}

int PosScreen::layoutWidth() const { return window() ? window()->width() : width(); }

// --- building ------------------------------------------------------------------------------

void PosScreen::build()
{
    StyleKit::setSheet(this, screenSheet()); // before the parts: each is styled once, as it is made
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    m_entry = new QLineEdit(); // placed by applyLayout, in the top bar or the entry bar
    m_entry->setObjectName(QStringLiteral("posEntryField"));
    m_entry->setClearButtonEnabled(false);
    connect(m_entry, &QLineEdit::returnPressed, this, [this] { _handleBarcodeSubmitted(m_entry->text()); });
    m_entryScanAction = m_entry->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16),
                                           QLineEdit::LeadingPosition);
    m_entrySendAction = m_entry->addAction(Glyphs::icon(QStringLiteral("chevron_right"), AppTheme::accent(), 18),
                                           QLineEdit::TrailingPosition);
    m_entrySendAction->setObjectName(QStringLiteral("posEntrySend"));
    connect(m_entrySendAction, &QAction::triggered, this, [this] { _handleBarcodeSubmitted(m_entry->text()); });

    // Every part is made inside its parent: a part made apart and added afterwards is styled once
    // more, with all it holds, when it moves in.
    column->addWidget(buildTopBar());
    // Sales whose outcome is not known: asked about in the background, shown above the cart.
    m_unresolvedBar = new UnresolvedSalesBar(m_session, this);
    connect(m_unresolvedBar, &UnresolvedSalesBar::receiptRequested, this, &PosScreen::showRecordedSale);
    column->addWidget(m_unresolvedBar);
    SaleChecker::of(m_session);

    // No shift open at this counter: said on the till's first screen, not only at checkout.
    m_shiftWarning = new QFrame(this);
    m_shiftWarning->setObjectName(QStringLiteral("posShiftWarning"));
    auto* warning = new QHBoxLayout(m_shiftWarning);
    warning->setContentsMargins(10, 6, 6, 6);
    m_shiftWarningText = new QLabel();
    m_shiftWarningText->setObjectName(QStringLiteral("posShiftWarningText"));
    m_shiftWarningText->setWordWrap(true);
    warning->addWidget(m_shiftWarningText, 1);
    auto* openClosing = new QPushButton();
    LiveText::bind(openClosing, [openClosing] { openClosing->setText(tr("OPEN A SHIFT")); });
    openClosing->setObjectName(QStringLiteral("posShiftWarningOpen"));
    openClosing->setFocusPolicy(Qt::NoFocus);
    openClosing->setCursor(Qt::PointingHandCursor);
    connect(openClosing, &QPushButton::clicked, this, [this] {
        if (m_onOpenCounterClosing)
            m_onOpenCounterClosing();
    });
    warning->addWidget(openClosing);
    m_shiftWarning->hide();
    column->addWidget(m_shiftWarning);

    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("posBody"));
    m_touchWide = new QWidget(m_body);
    m_touchWideLayout = new QHBoxLayout(m_touchWide);
    m_touchWideLayout->setContentsMargins(0, 0, 0, 0);
    m_touchWideLayout->setSpacing(12);
    // The cart panel and the catalogue in front of it are made when Touch mode is first shown
    // (ensureTouchCart, ensureCatalog).

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("posTouchTabs"));
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The Keyboard Express section is built when that mode is first shown (ensureKeyboardSection).
    m_body->addWidget(m_touchWide);
    m_body->addWidget(m_tabs);
    column->addWidget(m_body, 1);

    connect(cart(), &PosCart::changed, this, &PosScreen::syncCartState);
    refreshOwnColors(); // the parts took their colours as they were made
}

QWidget* PosScreen::buildTopBar()
{
    // Two rows: the mode switch, the branch and the entry field above, the cart's actions below,
    // each button as wide as its text, so none of them hides at a laptop's width.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("posTopBar"));
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    rows->addLayout(row);

    auto* modeSwitch = new QWidget(bar);
    modeSwitch->setObjectName(QStringLiteral("posModeSwitch"));
    modeSwitch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* ms = new QHBoxLayout(modeSwitch);
    ms->setContentsMargins(0, 0, 0, 0);
    ms->setSpacing(0);
    m_touchSegment = barButton(QString(), QStringLiteral("posModeTouch"));
    m_keyboardSegment = barButton(QString(), QStringLiteral("posModeKeyboard"));
    LiveText::bind(m_touchSegment, [b = m_touchSegment] { b->setText(QStringLiteral("\u261D ") + tr("Touch POS")); });
    LiveText::bind(m_keyboardSegment, [b = m_keyboardSegment] { b->setText(QStringLiteral("\u2328 ") + tr("Keyboard Express")); });
    connect(m_touchSegment, &QPushButton::clicked, this, [this] { _updatePosMode(QStringLiteral("Touch")); });
    connect(m_keyboardSegment, &QPushButton::clicked, this, [this] { _updatePosMode(QStringLiteral("Keyboard")); });
    ms->addWidget(m_touchSegment);
    ms->addWidget(m_keyboardSegment);
    row->addWidget(modeSwitch);

    // The branch chip shows where the counter sells; it cannot be tapped.
    auto* chip = new QWidget(bar);
    chip->setObjectName(QStringLiteral("posBranchChipBox"));
    chip->setAttribute(Qt::WA_StyledBackground, true);
    chip->setFixedHeight(36);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* cl = new QHBoxLayout(chip);
    cl->setContentsMargins(10, 0, 10, 0);
    cl->setSpacing(6);
    auto* store = new QLabel(chip);
    Glyphs::setOn(store, QStringLiteral("storefront"), AppTheme::accent(), 18);
    cl->addWidget(store);
    m_branchChip = new QLabel(chip);
    m_branchChip->setObjectName(QStringLiteral("posBranchChip"));
    cl->addWidget(m_branchChip);
    row->addWidget(chip);

    m_touchEntryHost = new QWidget(bar);
    m_touchEntryHost->setMaximumWidth(520);
    m_touchEntrySlot = new QHBoxLayout(m_touchEntryHost);
    m_touchEntrySlot->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_touchEntryHost, 1);
    row->addStretch(0);

    auto* buttons = new QWidget(bar);
    buttons->setObjectName(QStringLiteral("posTopBarButtons"));
    auto* bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(8);
    m_holdButton = barButton(QString(), QStringLiteral("posHoldButton"));
    m_discountButton = barButton(QString(), QStringLiteral("posDiscountButton"));
    m_recallButton = barButton(recallText(0), QStringLiteral("posRecallButton"));
    m_clearButton = barButton(QString(), QStringLiteral("posClearButton"));
    m_closingButton = barButton(QString(), QStringLiteral("posCounterClosingButton"));
    LiveText::bind(m_holdButton, [b = m_holdButton] {
        b->setText(QStringLiteral("\u2016 ") + tr("HOLD (%1)").arg(AppLocale::leftToRight(QStringLiteral("Ctrl+H"))));
    });
    LiveText::bind(m_discountButton, [b = m_discountButton] { b->setText(tr("% DISCOUNT")); });
    LiveText::bind(m_clearButton, [b = m_clearButton] {
        b->setText(QStringLiteral("\u232B ") + tr("CLEAR (%1)").arg(AppLocale::leftToRight(QStringLiteral("Esc"))));
    });
    LiveText::bind(m_closingButton, [b = m_closingButton] { b->setText(tr("COUNTER CLOSING")); });
    m_closingButton->setIcon(Glyphs::icon(QStringLiteral("lock_clock"), Qt::white, 18));
    connect(m_holdButton, &QPushButton::clicked, this, &PosScreen::_holdCurrentCart);
    connect(m_discountButton, &QPushButton::clicked, this, &PosScreen::_showManualDiscountDialog);
    connect(m_recallButton, &QPushButton::clicked, this, &PosScreen::_showRecallDialog);
    connect(m_clearButton, &QPushButton::clicked, this, &PosScreen::requestClearCart);
    connect(m_closingButton, &QPushButton::clicked, this, [this] {
        if (m_onOpenCounterClosing)
            m_onOpenCounterClosing();
    });
    bl->addStretch(1);
    for (QPushButton* b : {m_holdButton, m_discountButton, m_recallButton, m_clearButton, m_closingButton}) {
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        bl->addWidget(b);
    }
    m_cartButtons << m_discountButton << m_clearButton;
    m_buttonsHost = buttons;
    rows->addWidget(buttons);
    return bar;
}

TouchCartPanel* PosScreen::touchCart()
{
    ensureTouchCart();
    return m_touchCart;
}

void PosScreen::ensureTouchCart()
{
    if (m_touchCart)
        return;
    m_touchCart = new TouchCartPanel(cart(), m_touchWide);
    // Side by side at a desktop's width, after the catalogue; a narrow window moves both into
    // tabs (applyLayout).
    m_touchWideLayout->addWidget(m_touchCart, 4);
    connect(m_touchCart, &TouchCartPanel::discountRequested, this, &PosScreen::_showGlobalDiscountDialog);
    connect(m_touchCart, &TouchCartPanel::checkoutRequested, this, &PosScreen::_openCheckoutModal);
    connect(m_touchCart, &TouchCartPanel::qtyEditRequested, this, &PosScreen::_promptEditQtyDialog);
    connect(m_touchCart, &TouchCartPanel::lineDiscountRequested, this, &PosScreen::_promptLineDiscount);
    m_touchCart->setCurrency(m_baseCurrency);
    wireCustomers(m_touchCart->customerPicker());
    // The customers the other picker shows, the same entries; one made with the screen gets its
    // own with the first lists, and a hand-over under way gives every picker its own when done.
    if (m_ledgers && !m_listsPending)
        showCustomers();
    syncCartState();
}

CatalogView* PosScreen::catalog()
{
    ensureCatalog();
    return m_catalog;
}

void PosScreen::ensureCatalog()
{
    if (m_catalog)
        return;
    m_catalog = new CatalogView(m_touchWide);
    connect(m_catalog, &CatalogView::itemTapped, this, [this](int index) {
        // The index is into the list the catalogue shows, which may still be the one before.
        const SharedItems shown = m_catalog->model()->items();
        if (shown && index >= 0 && size_t(index) < shown->size())
            cart()->addItem((*shown)[size_t(index)], 1.0);
        _refocusBarcode();
    });
    m_catalog->setCurrency(m_baseCurrency);
    // In front of the cart panel (applyLayout moves both into the tabs of a narrow window).
    m_touchWideLayout->insertWidget(0, m_catalog, 6);
    if (m_items)
        giveCatalogTiles();
}

void PosScreen::giveCatalogTiles()
{
    CatalogModel* model = m_catalog->model();
    if (model->shows(m_items))
        return;
    TillListCache* cache = TillListCache::of(m_session);
    if (cache) {
        if (std::shared_ptr<const CatalogModel::Data> kept = cache->piecesOf(m_items, m_ledgers).tiles) {
            dropInBackground(model->setData(std::move(kept)));
            return;
        }
    }
    if (m_items->size() < kIndexHereBelow) {
        std::shared_ptr<const CatalogModel::Data> tiles = CatalogModel::build(m_items);
        dropInBackground(model->setData(tiles));
        if (cache)
            cache->keep({.tiles = std::move(tiles)});
        return;
    }
    // A large list's tiles are built off the UI thread. Lists handed in meanwhile bring their
    // own tiles (the catalogue is built now), so these go in only while theirs is the list held.
    m_tilesPending = true;
    const SharedItems items = m_items;
    whenReady(inBackground([items] { return CatalogModel::build(items); }), this,
              [this](std::shared_ptr<const CatalogModel::Data> tiles) {
                  m_tilesPending = false;
                  if (tiles->items != m_items || m_catalog->model()->shows(m_items)) {
                      dropInBackground(std::move(tiles));
                      return;
                  }
                  dropInBackground(m_catalog->model()->setData(tiles));
                  if (TillListCache* cache = TillListCache::of(m_session))
                      cache->keep({.tiles = std::move(tiles)});
              });
}

KeyboardCartTable* PosScreen::keyboardTable()
{
    ensureKeyboardSection();
    return m_table;
}

void PosScreen::ensureKeyboardSection()
{
    if (m_keyboardSection)
        return;
    m_keyboardSection = buildKeyboardSection();
    m_body->addWidget(m_keyboardSection);
    m_table->setCurrency(m_baseCurrency);
    wireCustomers(m_table->customerPicker());
    // The customers the touch panel shows, the same entries; a hand-over under way gives every
    // picker its own when it is done.
    if (!m_listsPending)
        showCustomers();
    refreshKeyboardColors();
    syncCartState();
}

QWidget* PosScreen::buildKeyboardSection()
{
    auto* card = new QFrame(m_body);
    card->setObjectName(QStringLiteral("posKeyboardSection"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_entryBar = new QFrame(card);
    m_entryBar->setObjectName(QStringLiteral("posEntryBar"));
    m_entryBarSlot = new QHBoxLayout(m_entryBar);
    m_entryBarSlot->setContentsMargins(10, 4, 4, 4);
    m_entryBarSlot->setSpacing(8);
    auto* scanner = new QLabel(QStringLiteral("\u2328"));
    scanner->setObjectName(QStringLiteral("posEntryScannerIcon"));
    m_entryBarSlot->addWidget(scanner);
    auto* add = new QPushButton();
    LiveText::bind(add, [add] { add->setText(tr("ADD ITEM")); });
    add->setIcon(Glyphs::icon(QStringLiteral("add_shopping_cart"), Qt::white, 18));
    add->setObjectName(QStringLiteral("posAddItemButton"));
    add->setFocusPolicy(Qt::NoFocus);
    add->setFixedHeight(38);
    add->setStyleSheet(QStringLiteral("QPushButton { padding: 0 12px; }")); // room for its text in 38 pixels
    connect(add, &QPushButton::clicked, this, [this] { _handleBarcodeSubmitted(m_entry->text()); });
    m_entryBarSlot->addWidget(add);
    column->addWidget(m_entryBar);

    m_table = new KeyboardCartTable(cart(), card);
    connect(m_table, &KeyboardCartTable::serialsRequested, this, &PosScreen::_promptImeiSerialDialog);
    connect(m_table, &KeyboardCartTable::lineDiscountRequested, this, &PosScreen::_promptLineDiscount);
    m_rightPanel = buildRightPanel(card);
    m_keyboardSplit = new QBoxLayout(QBoxLayout::LeftToRight);
    m_keyboardSplit->setSpacing(10);
    m_keyboardSplit->addWidget(m_table, 72);
    m_keyboardSplit->addWidget(m_rightPanel, 28);
    column->addLayout(m_keyboardSplit, 1);
    return card;
}

QPushButton* PosScreen::_numpadBtn(const QString& label, std::function<void()> action, const QColor& color)
{
    auto* b = new PosKeypadButton(label, color);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        _refocusBarcode();
    });
    m_keypad << b;
    return b;
}

QWidget* PosScreen::buildRightPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("posRightPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* summary = new QFrame();
    summary->setObjectName(QStringLiteral("posSummaryBox"));
    auto* sv = new QVBoxLayout(summary);
    sv->setContentsMargins(10, 8, 10, 8);
    sv->setSpacing(4);
    auto* first = new QHBoxLayout();
    m_summaryCount = new QLabel();
    m_summaryCount->setObjectName(QStringLiteral("posSummaryCount"));
    m_summaryVat = new QLabel();
    m_summaryVat->setObjectName(QStringLiteral("posSummaryVat"));
    first->addWidget(m_summaryCount);
    first->addStretch(1);
    first->addWidget(m_summaryVat);
    auto* drawer = new QToolButton();
    drawer->setObjectName(QStringLiteral("posKeypadDrawerButton"));
    drawer->setText(QStringLiteral(u"\u2637"));
    LiveText::bind(drawer, [drawer] { drawer->setToolTip(tr("Touch Keypad Drawer")); });
    drawer->setAutoRaise(true);
    drawer->setFocusPolicy(Qt::NoFocus);
    drawer->setCursor(Qt::PointingHandCursor);
    connect(drawer, &QToolButton::clicked, this, &PosScreen::_showNumpadDrawer);
    first->addWidget(drawer);
    sv->addLayout(first);
    auto* second = new QHBoxLayout();
    m_summaryCaption = new QLabel();
    LiveText::bind(m_summaryCaption, [l = m_summaryCaption] { l->setText(tr("TOTAL PAYABLE") + QStringLiteral("  ")); });
    m_summaryTotal = new QLabel();
    m_summaryTotal->setObjectName(QStringLiteral("posSummaryTotal"));
    second->addWidget(m_summaryCaption);
    second->addStretch(1);
    second->addWidget(m_summaryTotal);
    sv->addLayout(second);
    column->addWidget(summary);

    auto* keypad = new QGridLayout();
    keypad->setSpacing(6);
    const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QString d = QString::fromLatin1(digits[r][c]);
            keypad->addWidget(_numpadBtn(d, [this, d] { _appendNumpadDigit(d); }), r, c * 4, 1, 4);
        }
    }
    keypad->addWidget(_numpadBtn(QStringLiteral("0"), [this] { _appendNumpadDigit(QStringLiteral("0")); }), 3, 0, 1, 3);
    QPushButton* const clr = _numpadBtn(tr("CLR"), [this] { m_entry->clear(); }, MessageColors::warning());
    QPushButton* const qty = _numpadBtn(tr("QTY"), [this] { _applyTypedQtyToSelectedRow(); }, AppTheme::primary());
    LiveText::bind(clr, [clr] { clr->setText(tr("CLR")); });
    LiveText::bind(qty, [qty] { qty->setText(tr("QTY")); });
    keypad->addWidget(clr, 3, 3, 1, 3);
    keypad->addWidget(qty,
                      3, 6, 1, 3);
    static_cast<PosKeypadButton*>(m_keypad.back())->setGlyph(QStringLiteral("inventory_2"));
    keypad->addWidget(_numpadBtn(QStringLiteral("\u21B5 ") + tr("ADD"), [this] { _handleBarcodeSubmitted(m_entry->text()); },
                                 MessageColors::success()),
                      3, 9, 1, 3);
    m_keypad.back()->setObjectName(QStringLiteral("posKeypadAdd"));
    if (auto* addKey = qobject_cast<QPushButton*>(m_keypad.back()))
        LiveText::bind(addKey, [addKey] { addKey->setText(QStringLiteral("\u21B5 ") + tr("ADD")); });
    for (int c = 0; c < 12; ++c)
        keypad->setColumnStretch(c, 1);
    // The digits keep their calculator order in every language.
    auto* keypadHost = new QWidget();
    keypadHost->setObjectName(QStringLiteral("posKeypad"));
    keypadHost->setLayoutDirection(Qt::LeftToRight);
    keypad->setContentsMargins(0, 0, 0, 0);
    keypadHost->setLayout(keypad);
    column->addWidget(keypadHost, 1);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(6);
    auto* setQty = barButton(QString(), QStringLiteral("posSetQtyButton"));
    LiveText::bind(setQty, [setQty] { setQty->setText(QStringLiteral("\u270E ") + tr("SET QTY")); });
    auto* discount = barButton(tr("% DISCOUNT %"), QStringLiteral("posPanelDiscountButton"));
    auto* pay = barButton(QStringLiteral("\u2714 ") + tr("PAY (%1)").arg(AppLocale::leftToRight(QStringLiteral("F9"))), QStringLiteral("posPayButton"));
    for (QPushButton* b : {setQty, discount, pay}) {
        b->setFixedHeight(46);
        // A small padding: the application's would make the three wider than the panel's share.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0 8px; }"));
        actions->addWidget(b, 1);
        m_cartButtons << b;
    }
    connect(setQty, &QPushButton::clicked, this, &PosScreen::_applyTypedQtyToSelectedRow);
    connect(discount, &QPushButton::clicked, this, &PosScreen::_showManualDiscountDialog);
    connect(pay, &QPushButton::clicked, this, &PosScreen::_openCheckoutModal);
    column->addLayout(actions);
    return panel;
}

// --- layout --------------------------------------------------------------------------------

void PosScreen::applyLayout()
{
    const int w = layoutWidth();
    const bool compact = w < kCompactBelow;
    const bool sideBySide = w >= kSideBySideFrom;
    const bool keyboard = m_posMode == QLatin1String("Keyboard");
    if (keyboard) {
        ensureKeyboardSection();
    } else {
        ensureTouchCart();
        ensureCatalog();
    }
    const bool hadFocus = m_entry->hasFocus();
    m_compact = compact;
    m_sideBySide = sideBySide;
    m_buttonsHost->setVisible(!compact);

    // The one entry field sits in the top bar (Touch) or in the entry bar (Keyboard).
    if (keyboard) {
        if (m_entryBarSlot->indexOf(m_entry) < 0)
            m_entryBarSlot->insertWidget(1, m_entry, 1);
        m_entry->setPlaceholderText(tr("Scan Barcode or Enter Code (e.g. 5+, 1-, 5+BARCODE, 1-BARCODE, 5*SKU)..."));
        m_touchEntryHost->hide();
    } else {
        if (m_touchEntrySlot->indexOf(m_entry) < 0)
            m_touchEntrySlot->addWidget(m_entry);
        m_entry->setPlaceholderText(tr("Scan Barcode or Enter Item Code..."));
        m_touchEntryHost->show();
    }

    if (keyboard) {
        m_body->setCurrentWidget(m_keyboardSection);
        m_keyboardSplit->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_keyboardSplit->setStretch(0, sideBySide ? 72 : 6);
        m_keyboardSplit->setStretch(1, sideBySide ? 28 : 4);
    } else if (compact) {
        if (m_tabs->indexOf(m_catalog) < 0) {
            m_touchWideLayout->removeWidget(m_catalog);
            m_touchWideLayout->removeWidget(m_touchCart);
            m_tabs->addTab(m_catalog, Glyphs::icon(QStringLiteral("category"), AppTheme::textSecondary(), 16), tr("Catalog"));
            m_tabs->addTab(m_touchCart, Glyphs::icon(QStringLiteral("shopping_cart"), AppTheme::textSecondary(), 16), tr("Cart"));
            m_tabs->setCurrentIndex(0);
        }
        m_body->setCurrentWidget(m_tabs);
    } else {
        if (m_touchWideLayout->indexOf(m_catalog) < 0) {
            while (m_tabs->count())
                m_tabs->removeTab(0);
            m_touchWideLayout->addWidget(m_catalog, 6);
            m_touchWideLayout->addWidget(m_touchCart, 4);
            m_catalog->show();
            m_touchCart->show();
        }
        m_body->setCurrentWidget(m_touchWide);
    }
    m_entryScanAction->setVisible(!keyboard);
    m_entrySendAction->setVisible(!keyboard);
    KeypadKit::fitFieldPadding(m_entry, keyboard ? 40 : 36);
    m_entry->show();
    if (hadFocus && !m_entry->hasFocus())
        m_entry->setFocus(Qt::OtherFocusReason);
    m_laidOut = true;
}

void PosScreen::applyModeSwitch()
{
    const bool keyboard = m_posMode == QLatin1String("Keyboard");
    const QString on = QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %1; font-weight: 700; padding: 0 12px; %2 }");
    const QString off = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; padding: 0 12px; %4 }");
    // The outer corners of the pair are round: the first button's leading ones, the second's trailing.
    QString left = QStringLiteral("border-top-left-radius: 8px; border-bottom-left-radius: 8px;");
    QString right = QStringLiteral("border-top-right-radius: 8px; border-bottom-right-radius: 8px;");
    if (isRightToLeft())
        std::swap(left, right);
    auto style = [&](bool selected, const QString& corners) {
        return selected ? on.arg(AppTheme::accent().name(), corners)
                        : off.arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::border().name(), corners);
    };
    StyleKit::setSheet(m_touchSegment, style(!keyboard, left));
    StyleKit::setSheet(m_keyboardSegment, style(keyboard, right));
}

void PosScreen::watchWindow()
{
    QWidget* w = window();
    if (w == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w && w != this)
        w->installEventFilter(this);
}

void PosScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    applyLayout();
    if (!m_entry->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
        // After the first frame the entry field asks for the focus.
        QPointer<PosScreen> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && !self->m_overlay)
                self->m_entry->setFocus(Qt::OtherFocusReason);
        });
    }
}

void PosScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_laidOut)
        applyLayout();
}

// --- state ---------------------------------------------------------------------------------

void PosScreen::syncCartState()
{
    PosCart* c = cart();
    const bool lines = !c->isEmpty();
    for (QPushButton* b : m_cartButtons)
        b->setEnabled(lines);
    if (!m_summaryCount)
        return; // the Keyboard Express summary is not built yet
    m_summaryCount->setText(tr("%1 ITEMS (%2 PCS)").arg(c->count()).arg(c->totalItemQty()));
    // The figures the sale would be posted with, and the rate its lines really carry.
    const SaleFigures f = SaleRequest::figures(SaleInput::fromCart(*c));
    const QString vat = AppLocale::leftToRight(Money::fromCents(f.vatCents).text(m_baseCurrency, Money::Format::Plain));
    m_summaryVat->setText(f.vatBands.size() == 1
                              ? tr("VAT %1%: %2").arg(AppLocale::leftToRight(NumberUtil::shortest(f.vatBands.front().ratePercent)), vat)
                              : tr("VAT: %1").arg(vat));
    m_summaryTotal->setText(AppLocale::leftToRight(Money::fromCents(f.totalCents).text(m_baseCurrency, Money::Format::Plain)));
}

PosKeyState PosScreen::keyState() const
{
    PosKeyState s;
    s.keyboardMode = m_posMode == QLatin1String("Keyboard");
    s.lineCount = cart()->count();
    s.selectedRow = cart()->selectedRowIndex();
    s.fieldEmpty = m_entry->text().isEmpty();
    return s;
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_watchedWindow && type == QEvent::Resize) {
        if (m_laidOut)
            applyLayout();
        return false;
    }
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType() && isVisible()) {
        auto* w = static_cast<QWidget*>(watched);
        // Keys aimed at this screen or anything inside it; dialogs and sheets opened from it are
        // outside it, so they keep their keys.
        if (w == this || isAncestorOf(w)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const PosKeyDecision d = PosKeyMap::decide(key->key(), key->modifiers(), key->isAutoRepeat(), keyState());
            if (d.handled) {
                event->accept();
                if (type == QEvent::KeyPress)
                    runKeyAction(d.action);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PosScreen::runKeyAction(PosKeyAction action)
{
    PosCart* c = cart();
    switch (action) {
    case PosKeyAction::None:
        break;
    case PosKeyAction::Refocus:
        _refocusBarcode();
        break;
    case PosKeyAction::Hold:
        _holdCurrentCart();
        break;
    case PosKeyAction::Discount:
        _showManualDiscountDialog();
        break;
    case PosKeyAction::Recall:
        _showRecallDialog();
        break;
    case PosKeyAction::Checkout:
        _openCheckoutModal();
        break;
    case PosKeyAction::CustomerSearch:
        _showCustomerSearchDialog();
        break;
    case PosKeyAction::ClearField:
        m_entry->clear();
        _refocusBarcode();
        break;
    case PosKeyAction::ClearCart:
        requestClearCart();
        break;
    case PosKeyAction::SelectNext:
        c->setSelectedRowIndex(std::clamp(c->selectedRowIndex() + 1, 0, c->count() - 1));
        break;
    case PosKeyAction::SelectPrevious:
        c->setSelectedRowIndex(std::clamp(c->selectedRowIndex() - 1, 0, c->count() - 1));
        break;
    case PosKeyAction::QtyPlus:
        c->updateQty(c->selectedRowIndex(), 1.0);
        break;
    case PosKeyAction::QtyMinus:
        c->updateQty(c->selectedRowIndex(), -1.0);
        break;
    case PosKeyAction::RemoveLine:
        c->remove(c->selectedRowIndex());
        break;
    }
}

// --- operations ----------------------------------------------------------------------------

void PosScreen::_updatePosMode(const QString& mode)
{
    m_posMode = mode;
    applyModeSwitch();
    applyLayout();
    if (mode == QLatin1String("Keyboard"))
        _refocusBarcode();
    PosMode::store(mode);
}

void PosScreen::_refocusBarcode()
{
    QPointer<PosScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->answerQueuedEntries(); // a dialog that held them may have closed
        if (!self->isVisible() || self->m_overlay || self->m_checkout || self->m_entry->hasFocus())
            return;
        self->m_entry->setFocus(Qt::OtherFocusReason);
    });
}

void PosScreen::_appendNumpadDigit(const QString& key) { m_entry->setText(m_entry->text() + key); }

void PosScreen::showNotice(const PosNotice& notice)
{
    TransientMessages& messages = TransientMessages::instance();
    if (notice.clearOthers)
        messages.clearAll();
    TransientMessage m;
    m.text = notice.text;
    m.background = toneColor(notice.tone);
    m.durationMs = notice.durationMs;
    m.glyph = notice.glyph;
    messages.show(m);
}

void PosScreen::_handleBarcodeSubmitted(const QString& input)
{
    // Before any lists are in place a scan waits for them: answered now it would find nothing.
    // So do later scans while earlier ones wait, so that they are answered in order.
    if ((!m_listsInPlace || !m_queuedEntries.empty() || m_refetching) && !input.trimmed().isEmpty()) {
        // One that waits for the items fetched again is answered from them: no second fetch.
        m_queuedEntries.push_back({input, !m_refetching});
        m_entry->clear();
        answerQueuedEntries();
        return;
    }
    answerEntry(input, true);
}

void PosScreen::answerEntry(const QString& input, bool fromField, bool mayRefetch)
{
    // While the next lists' indexes are built the scan is answered from the ones in place.
    if (!m_listsPending) {
        m_lookup.setItems(m_items);
        m_lookup.setLedgers(m_ledgers);
    }
    PosCart* c = cart();
    const EntryDecision d = EntryGrammar::decide(input, !c->isEmpty(), m_lookup);
    if (d.kind == EntryDecision::Kind::Nothing)
        return;
    if (d.kind == EntryDecision::Kind::OpenCheckout) {
        _openCheckoutModal();
        return;
    }
    if (fromField)
        m_entry->clear();
    // Nothing found: the item may have been saved on another terminal since the lists were
    // loaded. The list is fetched once more and the code looked up again before it is refused;
    // scans that follow wait behind it.
    if (d.kind == EntryDecision::Kind::NoMatch && mayRefetch && refetchItems()) {
        m_queuedEntries.insert(m_queuedEntries.begin(), QueuedEntry{input, false});
        return;
    }
    if (d.kind == EntryDecision::Kind::Choose) {
        _showQuickSelectDialog(d.candidates, d.n);
        return;
    }
    if (const std::optional<PosNotice> notice = EntryGrammar::apply(d, input, *c, m_lookup))
        showNotice(*notice);
    _refocusBarcode();
}

bool PosScreen::refetchItems()
{
    const QString dataid = JsonUtil::text(m_user, "dataid");
    if (dataid.isEmpty())
        return false;
    if (m_refetching)
        return true;
    m_refetching = true;
    m_refetchSwap = std::numeric_limits<int>::max(); // no hand-over ends it before the list came
    const SharedItems before = m_items;
    whenReady(ItemsService::tillList(dataid), this,
              [this, before](Json reply) {
                  auto found = JsonUtil::isSuccess(reply) ? reply.find("data") : reply.end();
                  if (found == reply.end() || !found->is_array()) {
                      refetchEnded(); // unanswered: the scan is answered from the list in place
                      return;
                  }
                  auto rows = std::make_shared<JsonList>(std::move(found->get_ref<Json::array_t&>()));
                  whenReady(inBackground([rows] {
                                SharedItems items = makeSharedRecords(ItemRecords::decodeList(*rows));
                                *rows = JsonList(); // the JSON goes here, on the worker
                                return items;
                            }),
                            this, [this, before](SharedItems items) {
                                if (m_items != before) {
                                    // Another list handed in meanwhile (the reload after a sale) is as new.
                                    dropInBackground(std::move(items));
                                    if (m_listsPending)
                                        m_refetchSwap = m_listSwap;
                                    else
                                        refetchEnded();
                                    return;
                                }
                                m_items = items;
                                emit itemsReplaced(items);
                                m_refetchSwap = ++m_listSwap;
                                handOverLists(m_refetchSwap);
                            });
              });
    return true;
}

void PosScreen::refetchEnded()
{
    m_refetching = false;
    answerQueuedEntries();
}

void PosScreen::checkOpenShift()
{
    if (JsonUtil::text(m_user, "dataid").isEmpty())
        return;
    const QString counter = SharedPrefsHelper::instance().getCounterName();
    whenReady(ShiftsService::latestOpening(m_user, counter), this,
              [this, counter](Json reply) {
                  const ShiftClosing::LatestOpening latest = ShiftClosing::readLatest(reply);
                  if (!latest.answered)
                      return; // unanswered: the checkout still says so if the server refuses the sale
                  _showShiftWarning(!latest.open, counter);
              });
}

void PosScreen::_showShiftWarning(bool noShift, const QString& counter)
{
    m_shiftWarningText->setText(tr("No shift is open at %1 — open one on Counter Shift Closing").arg(AppLocale::isolated(counter.trimmed())));
    m_shiftWarning->setVisible(noShift);
}

void PosScreen::_applyTypedQtyToSelectedRow()
{
    bool consumed = false;
    const std::optional<PosNotice> notice = EntryGrammar::applyTypedQty(m_entry->text(), *cart(), &consumed);
    if (consumed) {
        m_entry->clear();
        _refocusBarcode();
    }
    if (notice)
        showNotice(*notice);
}

void PosScreen::_clearCart()
{
    cart()->clear();
    _refocusBarcode();
}

void PosScreen::requestClearCart()
{
    PosCart* c = cart();
    if (c->isEmpty()) { // nothing of value goes: the customer and the discount reset at once
        _clearCart();
        return;
    }
    if (m_overlay)
        return;
    const QString total = Money::fromCents(SaleRequest::figures(SaleInput::fromCart(*c)).totalCents).text(m_baseCurrency, Money::Format::Plain);
    QPointer<PosScreen> self(this);
    auto* dialog = new ClearCartDialog(this, c->count(), total, [self] {
        if (self)
            self->_clearCart();
    });
    trackOverlay(dialog);
    dialog->open(dialog->clearButton());
}

void PosScreen::_openCheckoutModal()
{
    if (m_checkout || m_session->isSaleInFlight())
        return;
    if (const std::optional<QString> refused = SaleRequest::checkoutRefusal(*cart())) {
        showNotice({*refused, PosNotice::Tone::Warning, 2000, true, {}});
        return;
    }
    SaleInput sale = SaleInput::fromCart(*cart());
    sale.currency = m_baseCurrency;
    sale.dataid = JsonUtil::text(m_user, "dataid");
    // The sale belongs to the branch the chip shows, never to "all".
    sale.branchId = PosBranch::chipBranch(*m_branches, m_activeBranchId).id;
    // A credit sale is owed by its customer: on her own ledger when she is a contact.
    sale.customerLedger = PosCustomers::ledgerIdFor(*m_ledgers, sale.customer);
    QPointer<PosScreen> self(this);
    QPointer<CounterSession> session = m_session;
    Callback onRefresh = m_onRefresh;
    m_checkout = CheckoutSheet::open(this, sale, m_session, [self, session, onRefresh](const Json& result) {
        if (session) {
            session->setLastSale(result);
            session->cart()->clear();
        }
        if (self) {
            self->_showReceiptDialog(result);
            self->_refocusBarcode();
        }
        if (onRefresh)
            onRefresh();
    });
    emit checkoutRequested();
}

void PosScreen::showRecordedSale(const QString& voucherNo)
{
    const UnresolvedSale* sale = m_session->unresolvedSale(voucherNo);
    if (!sale || sale->state != UnresolvedSale::State::Recorded || m_receipt)
        return;
    const SaleInput posted = sale->posted.value_or(sale->input());
    const Json result = SaleRequest::saleResult(posted, voucherNo, QDateTime::currentMSecsSinceEpoch());
    m_session->setLastSale(result);
    m_session->removeUnresolvedSale(voucherNo);
    _showReceiptDialog(result, posted.customer);
    if (m_onRefresh)
        m_onRefresh(); // its stock and its voucher come in with the lists
}

void PosScreen::_showReceiptDialog(const Json& saleResult, const QString& customer)
{
    ReceiptInput in;
    in.sale = saleResult;
    in.baseCurrency = m_baseCurrency;
    in.customerName = customer.isEmpty() ? cart()->selectedCustomer() : customer;
    in.user = m_user;
    in.cashierName = SharedPrefsHelper::instance().getCashierName();
    in.branches = *m_branches;
    in.activeBranchId = PosBranch::chipBranch(*m_branches, m_activeBranchId).id; // the branch the sale was posted for
    in.nowMs = QDateTime::currentMSecsSinceEpoch();
    QPointer<PosScreen> self(this);
    m_receipt = ReceiptDialog::open(this, in, [self] {
        if (!self)
            return;
        // The entry field takes the keyboard at once: the next code may follow the Enter that
        // closed the receipt in the same instant.
        if (self->isVisible() && !self->m_overlay && !self->m_checkout)
            self->m_entry->setFocus(Qt::OtherFocusReason);
        self->_refocusBarcode();
    });
    m_receipt->setTypeAheadField(m_entry);
}

void PosScreen::trackOverlay(PosOverlay* overlay)
{
    m_overlay = overlay;
    QPointer<PosScreen> self(this);
    connect(overlay, &PosOverlay::finished, this, [self](bool) {
        if (!self)
            return;
        self->m_overlay = nullptr;
        self->_refocusBarcode();
    });
}

void PosScreen::_showGlobalDiscountDialog()
{
    auto* dialog = new GlobalDiscountDialog(this, cart());
    trackOverlay(dialog);
    dialog->open(dialog->field());
    dialog->field()->selectAll();
}

void PosScreen::_showQuickSelectDialog(const std::vector<int>& candidates, double qty)
{
    QPointer<PosScreen> self(this);
    // The candidates are the entry field's: indexes into the list its lookup answers from.
    SharedItems items = m_lookup.sharedItems();
    if (!items)
        items = makeSharedRecords<Item>();
    auto* dialog = new QuickSelectDialog(this, *items, candidates, qty, m_baseCurrency, [self, items, qty](int index) {
        if (!self || index < 0 || size_t(index) >= items->size())
            return;
        self->cart()->addItem((*items)[size_t(index)], qty);
    });
    trackOverlay(dialog);
    dialog->open(dialog->list());
}

// --- line editors and keypads ----------------------------------------------------------------

void PosScreen::_showManualDiscountDialog()
{
    if (cart()->isEmpty()) {
        showNotice({tr("Cart is empty. Add items first to apply discount."), PosNotice::Tone::Default, 4000, true, {}});
        return;
    }
    auto* dialog = new ManualDiscountDialog(this, cart());
    trackOverlay(dialog);
    dialog->open();
}

void PosScreen::_promptLineDiscount(int index)
{
    cart()->setSelectedRowIndex(index);
    _showManualDiscountDialog();
}

void PosScreen::_promptEditQtyDialog(int index)
{
    if (index < 0 || index >= cart()->count())
        return;
    auto* dialog = new ChangeQtyDialog(this, cart(), index);
    trackOverlay(dialog);
    dialog->open(dialog->field());
    dialog->field()->selectAll();
}

void PosScreen::_promptImeiSerialDialog(int index)
{
    if (index < 0 || index >= cart()->count())
        return;
    auto* dialog = new ImeiSerialDialog(this, cart(), index);
    trackOverlay(dialog);
    dialog->open(dialog->field());
}

void PosScreen::_showTouchNumpadDialog(QLineEdit* controller, const QString& title)
{
    QPointer<PosScreen> self(this);
    showTouchNumpadModal(this, controller, false, [self] { if (self) self->update(); }, title);
}

void PosScreen::_showTouchKeyboardDialog(QLineEdit* controller, const QString& title)
{
    QPointer<PosScreen> self(this);
    showTouchKeyboardModal(this, controller, [self] { if (self) self->update(); }, title);
}

void PosScreen::_showNumpadDrawer()
{
    if (m_drawer)
        return;
    NumpadDrawer* drawer = NumpadDrawer::open(this, m_entry);
    m_drawer = drawer->sheet();
    connect(drawer, &NumpadDrawer::digitPressed, this, &PosScreen::_appendNumpadDigit);
    connect(drawer, &NumpadDrawer::refocusRequested, this, &PosScreen::_refocusBarcode);
    connect(drawer, &NumpadDrawer::setQtyRequested, this, &PosScreen::_applyTypedQtyToSelectedRow);
    connect(drawer, &NumpadDrawer::discountRequested, this, &PosScreen::_showManualDiscountDialog);
    connect(drawer, &NumpadDrawer::addItemRequested, this, &PosScreen::_handleBarcodeSubmitted);
}

// --- colours -------------------------------------------------------------------------------

QString PosScreen::screenSheet()
{
    return QStringLiteral("#posScreen { background: %1; } "
                          "#posKeyboardSection { background: %2; border: 1px solid %3; border-radius: 10px; } "
                          "#posEntryBar { border: 2px solid %4; border-radius: 8px; background: %2; } "
                          "#posEntryBar QLineEdit { border: none; background: transparent; font-weight: 700; font-size: 14pt; } "
                          "#posSummaryBox { background: %5; border: 1px solid %3; border-radius: 8px; } "
                          "#posBranchChipBox { background: %2; border: 1px solid %3; border-radius: 8px; } #posBranchChip { color: %6; font-weight: 600; }")
        .arg(AppTheme::background().name(), AppTheme::surface().name(), AppTheme::border().name(), AppTheme::accent().name(),
             AppTheme::surfaceElevated().name(), AppTheme::textPrimary().name());
}

void PosScreen::refreshOwnColors()
{
    StyleKit::setSheet(this, screenSheet());
    if (m_unresolvedBar)
        m_unresolvedBar->refresh();
    setAttribute(Qt::WA_StyledBackground, true);
    const QColor warningTint = StyleKit::over(MessageColors::warning(), 0.15, AppTheme::surface());
    StyleKit::setSheet(m_shiftWarning, QStringLiteral("#posShiftWarning { background: %1; border: 1px solid %2; border-radius: 8px; } "
                                                 "#posShiftWarningText { color: %3; font-weight: 600; background: transparent; } "
                                                 "#posShiftWarningOpen { color: %3; border: 1px solid %2; border-radius: 6px; padding: 4px 10px; "
                                                 "background: transparent; font-weight: 700; }")
                                      .arg(warningTint.name(), MessageColors::warning().name(),
                                           StyleKit::legibleOn(MessageColors::warning(), warningTint).name()));
    // The action row's buttons are as wide as their texts: a small padding and a 13-pixel text
    // keep all five in one row at a laptop's width with the sidebar open.
    StyleKit::setSheet(m_closingButton, QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px; padding: 0 10px; "
                                                  "font-size: 13px; font-weight: 700; }")
                                       .arg(AppTheme::primary().name()));
    // The amber of the hold button, deepened where it reads faintly on the screen's background.
    const QColor hold = StyleKit::legibleOn(MessageColors::warning(), AppTheme::background());
    StyleKit::setSheet(m_holdButton, QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 8px; padding: 0 10px; "
                                               "background: transparent; font-size: 13px; font-weight: 700; }")
                                    .arg(hold.name(), MessageColors::warning().name()));
    const QString outlined = QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 8px; padding: 0 10px; "
                                            "background: %3; font-size: 13px; font-weight: 600; } QPushButton:disabled { color: %4; }")
                                 .arg(AppTheme::textPrimary().name(), AppTheme::border().name(), AppTheme::surface().name(),
                                      AppTheme::textMuted().name());
    for (QPushButton* b : {m_discountButton, m_recallButton, m_clearButton})
        StyleKit::setSheet(b, outlined);
    applyModeSwitch();
}

void PosScreen::refreshColors()
{
    refreshOwnColors();
    if (m_catalog)
        m_catalog->refreshColors();
    if (m_touchCart)
        m_touchCart->refreshColors();
    if (m_keyboardSection)
        refreshKeyboardColors();
}

void PosScreen::refreshKeyboardColors()
{
    StyleKit::setSheet(m_summaryCaption, QStringLiteral("font-weight: 700; color: %1;").arg(AppTheme::textSecondary().name()));
    StyleKit::setSheet(m_summaryTotal, QStringLiteral("font-size: 22px; font-weight: 800; color: %1;").arg(AppTheme::accent().name()));
    for (QPushButton* b : m_keypad)
        b->update();
    m_table->refreshColors();
}

void PosScreen::refreshView()
{
    // The texts set when the screen was built, and those its state shows, in the new language.
    LiveText::retranslate(this);
    if (m_touchCart)
        m_touchCart->sync();
    if (m_table)
        m_table->sync();
    applyLayout();
    syncParkedSales();
    syncCartState();
    if (m_shiftWarning->isVisible())
        _showShiftWarning(true, SharedPrefsHelper::instance().getCounterName());
    if (m_tabs->count() == 2) {
        m_tabs->setTabText(0, tr("Catalog"));
        m_tabs->setTabText(1, tr("Cart"));
    }
    refreshColors();
    // The customer entries read in the language they were made in: a switch makes them again, in
    // the background, as a hand-over of the lists in place (which finds their indexes built).
    const std::vector<CustomerPicker*> pickers = customerPickers();
    const bool stale = std::any_of(pickers.begin(), pickers.end(), [this](CustomerPicker* picker) { return !picker->shows(m_ledgers); });
    if (stale && !m_listsPending)
        handOverLists(++m_listSwap);
}
