#pragma once
// "POS Terminal": the retail counter. One entry field takes scanned barcodes, typed codes, names,
// customer codes and phone numbers, and the quick-entry grammar; the cart shows either beside a
// touch catalogue ("Touch") or as a keyboard table with a keypad ("Keyboard Express"). The screen
// answers its own keys before the field and the shell (F5-F10, Escape, Ctrl+H/D/R/C, and the
// line keys in Keyboard mode), so those never reach the shell's shortcuts. It is a view over the
// shell's counter session: the cart lives there and survives this screen. Its texts follow the
// interface language.
#include "workspace/workspace.h"
#include "screens/pos/catalog_model.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/entry_grammar.h"
#include "pos/pos_key_map.h"
#include "pos/pos_lookup.h"
#include "screens/pos/pos_overlay.h"
#include "screens/pos/receipt_dialog.h"
#include "pos/counter_session.h"
#include "json/json.h"
#include "screens/pos/till_list_cache.h"
#include "widgets/live_view.h"

class CustomerPicker;

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class CatalogView;
class KeyboardCartTable;
class ModalSheet;
class PosCart;
class QAction;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TouchCartPanel;
class UnresolvedSalesBar;

class PosScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // The screen keeps the workspace's items, ledgers, branches and base currency, not the
    // workspace itself (the shell replaces its snapshot on every load).
    // Made inside its parent (the shell's view slot), the screen is styled once, as it is built.
    PosScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
              Callback onOpenCounterClosing, CounterSession* session, QWidget* parent = nullptr);
    ~PosScreen() override;
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
                      Callback onOpenCounterClosing, CounterSession* session);

    // --- state (read by tests) -------------------------------------------------------------
    PosCart* cart() const;
    CounterSession* session() const { return m_session; }
    QString posMode() const { return m_posMode; }
    bool isCompact() const { return m_compact; }
    // Keyboard Express: the table beside the panel (true) or above it.
    bool isKeyboardSideBySide() const { return m_sideBySide; }
    QLineEdit* entryField() const { return m_entry; }
    QString branchChipText() const;
    // The touch catalogue is built when Touch mode is first shown (with the screen when it opens
    // in that mode), or asked for here; until then no tiles are made for it.
    CatalogView* catalog();
    bool hasCatalog() const { return m_catalog != nullptr; }
    // The Touch mode's cart panel is made with the catalogue, or asked for here.
    TouchCartPanel* touchCart();
    bool hasTouchCart() const { return m_touchCart != nullptr; }
    // The Keyboard Express section (its table, keypad and summary) is built when that mode is
    // first shown, or asked for here.
    KeyboardCartTable* keyboardTable();
    bool hasKeyboardSection() const { return m_keyboardSection != nullptr; }
    QTabWidget* touchTabs() const { return m_tabs; }
    QWidget* topBarButtons() const { return m_buttonsHost; }
    PosOverlay* openOverlay() const { return m_overlay; }
    CheckoutSheet* checkoutSheet() const { return m_checkout; }
    // The receipt of the last sale while it is open (it belongs to the window, not to this screen).
    ReceiptDialog* receiptDialog() const { return m_receipt; }
    ModalSheet* numpadDrawer() const { return m_drawer; }
    // The bar of the session's unresolved sales (hidden while there is none).
    UnresolvedSalesBar* unresolvedBar() const { return m_unresolvedBar; }
    const PosLookup& lookup() const { return m_lookup; }
    // Whether lists handed in are still being indexed. Scans are answered from the lists in place
    // meanwhile; before the first lists are in place (the first opening after a load) they wait
    // and are answered in the order they came once the lists are.
    // The catalogue's tiles, built when it is first shown, count as lists being taken until they
    // are in place.
    bool isTakingLists() const { return m_listsPending || m_tilesPending; }
    // Submissions waiting for the first lists (or for the items list fetched again).
    int queuedEntryCount() const { return int(m_queuedEntries.size()); }
    // A code that found nothing has the items list fetched again once (an item saved on another
    // terminal since the last load); the scans meanwhile wait and are answered in order.
    bool isRefetchingItems() const { return m_refetching; }
    // The warning shown while no shift is open at this counter (hidden otherwise).
    QWidget* shiftWarning() const { return m_shiftWarning; }
    // Lists of fewer records than this (items and ledgers together) are taken at once by a screen
    // not on show; larger ones are built on the background pool.
    static constexpr size_t kIndexHereBelow = 2000;
    // The window width the breakpoints are taken from.
    int layoutWidth() const;

    // --- operations ------------------------------------------------------------------------
    void _updatePosMode(const QString& mode);
    void _refocusBarcode();
    void _appendNumpadDigit(const QString& key);
    void _handleBarcodeSubmitted(const QString& input);
    void _applyTypedQtyToSelectedRow();
    void _clearCart();
    // Escape on an empty field and CLEAR: a cart with lines is cleared only once the cashier
    // confirms; an empty one at once.
    void requestClearCart();
    void _openCheckoutModal();
    // `customer`: the sale's customer when it is not the cart's (a sale settled from the bar).
    void _showReceiptDialog(const Json& saleResult, const QString& customer = QString());
    // The receipt of an unresolved sale the server recorded; it then leaves the bar.
    void showRecordedSale(const QString& voucherNo);
    void _showGlobalDiscountDialog();
    void _showQuickSelectDialog(const std::vector<int>& candidates, double qty);
    void _showCustomerSearchDialog();
    void _showAddNewCustomerDialog();
    void _showManualDiscountDialog();
    void _holdCurrentCart();
    void _showRecallDialog();
    void _showNumpadDrawer();
    // Line editors: the line's discount (selects the line first), its quantity, its serials.
    void _promptLineDiscount(int index);
    void _promptEditQtyDialog(int index);
    void _promptImeiSerialDialog(int index);
    // The on-screen number pad (no decimal point, "00" instead) and letter keyboard over a field
    // of a dialog opened from this screen.
    void _showTouchNumpadDialog(QLineEdit* controller, const QString& title);
    void _showTouchKeyboardDialog(QLineEdit* controller, const QString& title);
    // Shows (or hides) the warning that no shift is open at `counter`.
    void _showShiftWarning(bool noShift, const QString& counter);
    // Runs one action of the key table.
    void runKeyAction(PosKeyAction action);
    PosKeyState keyState() const;

    void refreshView() override;

signals:
    // The checkout was asked for (F9, Enter on an empty field, the pay buttons) with lines in
    // the cart.
    void checkoutRequested();
    // A customer added at the counter is in a new ledger list (the one given stays as it was):
    // whoever keeps the lists takes this one.
    void ledgersReplaced(const SharedRecords<Ledger>& ledgers);
    // The items list was fetched again (a code found nothing): whoever keeps the lists takes it.
    void itemsReplaced(const SharedItems& items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildTopBar();
    QWidget* buildKeyboardSection();
    // Builds the Keyboard Express section unless it is built, and gives it the screen's state.
    void ensureKeyboardSection();
    // Builds the touch catalogue unless it is built, and gives it the tiles of the screen's items:
    // those the counter session kept, else built here for a small list or in the background.
    void ensureCatalog();
    void ensureTouchCart();
    void giveCatalogTiles();
    // The customer pickers built so far (the touch panel's, and the keyboard table's once built).
    std::vector<CustomerPicker*> customerPickers() const;
    void refreshKeyboardColors();
    QWidget* buildRightPanel(QWidget* parent);
    QPushButton* _numpadBtn(const QString& label, std::function<void()> action, const QColor& color = QColor());
    void applyLayout();
    void applyModeSwitch();
    void syncCartState();
    void refreshColors();
    // The screen's own colours, not its parts'.
    void refreshOwnColors();
    static QString screenSheet();
    void showNotice(const PosNotice& notice);
    void watchWindow();
    void trackOverlay(PosOverlay* overlay);
    // Customers and parked sales (pos_screen_customers.cpp, pos_screen_parked.cpp).
    void wireCustomers(CustomerPicker* picker);
    void wireParkedSales();
    void syncParkedSales();
    // The hand-over of large lists (the first opening after a load, the reload after a sale):
    // takes what the counter session's cache kept of them, builds the rest of their indexes, tiles
    // and customer entries in the background, then swaps them in together while they are still
    // the latest lists handed in.
    using BuiltLists = TillListCache::Pieces;
    void handOverLists(int swap);
    void takeLists(int swap, BuiltLists built);
    // Answers one submission; `fromField`: typed into the entry field now (which is then cleared);
    // `mayRefetch`: a code that finds nothing has the items list fetched again first.
    void answerEntry(const QString& input, bool fromField, bool mayRefetch = true);
    // Fetches the items list again (false when there is no workspace to ask); the lists go in
    // through the usual hand-over, then the waiting scans are answered.
    bool refetchItems();
    void refetchEnded();
    // Asks the server whether a shift is open at this counter and shows the warning when none is.
    void checkOpenShift();
    // Answers the submissions that waited for the first lists, while nothing covers the screen.
    void answerQueuedEntries();
    // Gives both customer pickers the screen's ledgers, their entries made here once.
    void showCustomers();
    // "▶ RECALL (n)", the count read left to right.
    static QString recallText(int count);

    Json m_user;
    SharedItems m_items;
    SharedRecords<Ledger> m_ledgers;
    SharedBranchList m_branches;
    QString m_activeBranchId;
    QString m_baseCurrency;
    Callback m_onRefresh;
    Callback m_onOpenCounterClosing;
    QPointer<CounterSession> m_session;
    PosLookup m_lookup;

    QString m_posMode = QStringLiteral("Touch");
    bool m_compact = false;
    bool m_sideBySide = true;
    bool m_laidOut = false;
    QPointer<QWidget> m_watchedWindow;
    QPointer<PosOverlay> m_overlay;
    QPointer<CheckoutSheet> m_checkout;
    QPointer<ReceiptDialog> m_receipt;
    int m_listSwap = 0; // the latest lists handed in
    bool m_listsPending = false; // their indexes or tiles are still being built
    bool m_listsInPlace = false; // the entry field answers from lists handed in
    bool m_tilesPending = false; // the catalogue's tiles are being built (its first showing)
    struct QueuedEntry {
        QString text;
        bool mayRefetch = true;
    };
    std::vector<QueuedEntry> m_queuedEntries;
    bool m_refetching = false; // the items list is being fetched again
    int m_refetchSwap = -1;    // the hand-over that ends it
    QWidget* m_shiftWarning = nullptr;
    QLabel* m_shiftWarningText = nullptr;
    QPointer<ModalSheet> m_drawer;

    QLineEdit* m_entry = nullptr;
    QAction* m_entryScanAction = nullptr;
    QAction* m_entrySendAction = nullptr;
    QPushButton* m_touchSegment = nullptr;
    QPushButton* m_keyboardSegment = nullptr;
    QLabel* m_branchChip = nullptr;
    QHBoxLayout* m_touchEntrySlot = nullptr;
    QWidget* m_touchEntryHost = nullptr;
    QWidget* m_buttonsHost = nullptr;
    QPushButton* m_holdButton = nullptr;
    QPushButton* m_discountButton = nullptr;
    QPushButton* m_recallButton = nullptr;
    QLabel* m_recallBadge = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_closingButton = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_touchWide = nullptr;
    QHBoxLayout* m_touchWideLayout = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_keyboardSection = nullptr;
    QHBoxLayout* m_entryBarSlot = nullptr;
    QFrame* m_entryBar = nullptr;
    QBoxLayout* m_keyboardSplit = nullptr;
    CatalogView* m_catalog = nullptr;
    TouchCartPanel* m_touchCart = nullptr;
    KeyboardCartTable* m_table = nullptr;
    QWidget* m_rightPanel = nullptr;
    UnresolvedSalesBar* m_unresolvedBar = nullptr;
    QLabel* m_summaryCount = nullptr;
    QLabel* m_summaryVat = nullptr;
    QLabel* m_summaryTotal = nullptr;
    QLabel* m_summaryCaption = nullptr;
    QList<QPushButton*> m_cartButtons; // enabled only while the cart has lines
    QList<QPushButton*> m_keypad;
};
