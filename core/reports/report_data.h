#pragma once
// The nine reports of the reports center, computed in the client from the shell's cached ledgers,
// items and vouchers. A report is computed once into a `Report` (rows, statement sections, totals)
// that the runner, the print preview, the PDF and the tests all read; `ReportCache` recomputes it
// only when the report or one of its lists changes.
//
// Signs follow the ledger convention: `current_balance` is positive for a debit balance and
// negative for a credit balance, so revenue, liabilities and equity read as -balance. Amounts of a
// voucher in another currency are turned into whole base cents with its `exchange_rate` before
// they are summed, as the server posted them. Long reports keep no formatted rows: their cells are produced when a row is
// shown or printed.
//
// Branch scope: the reports read from ledger balances (trial balance, profit and loss, balance
// sheet) and from the item list (inventory valuation, sales by item, whose figures the server
// keeps per item) cover every branch whatever scope is chosen; the reports read from vouchers
// (aging, sales by customer, general ledger) take only the vouchers of the chosen branch.
//
// QtCore only: no widgets, no painting.
#include "records/item.h"
#include "locale/app_locale.h"
#include "records/voucher.h"
#include "json/json.h"
#include "records/ledger.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Reports {

// The report names (also the English titles), in the order the runner matches them.
inline const QString kTrialBalance = QStringLiteral("Trial Balance Statement");
inline const QString kProfitLoss = QStringLiteral("Profit and Loss Statement");
inline const QString kBalanceSheet = QStringLiteral("Balance Sheet Statement");
inline const QString kInventoryValuation = QStringLiteral("Inventory Valuation Summary");
inline const QString kArAging = QStringLiteral("AR Customer Aging Summary");
inline const QString kApAging = QStringLiteral("AP Supplier Aging Summary");
inline const QString kSalesByCustomer = QStringLiteral("Sales by Customer");
inline const QString kSalesByItem = QStringLiteral("Sales by Item");
inline const QString kGeneralLedger = QStringLiteral("General Ledger Transactions");
const QStringList& reportNames();
// Whether the report is read from the vouchers and so follows a chosen branch; the others are
// consolidated whatever branch is chosen.
bool followsBranchScope(const QString& name);

// --- Directory and header texts -------------------------------------------------------------

struct Category {
    QString name;
    QString icon; // glyph name
};
const std::vector<Category>& categories();

struct Entry {
    QString name;
    QString desc;
};
// The reports of a category; an unknown category lists those of "Business Overview".
std::vector<Entry> reportsForCategory(const QString& category);

// The report languages are PageLanguage's (locale/app_locale.h).
struct LanguageChoice {
    QString label;
    QString value;
};
const std::vector<LanguageChoice>& languageChoices();

// The translation context of the texts a report prints: its titles, captions, totals and header.
inline constexpr const char* kTextContext = "ReportBody";
// The language code ("ar" or "en") a report's body is written in for a report language: Arabic
// for "العربية", English for English and for the bilingual report (whose header carries both).
QString bodyLanguage(const QString& language);
// `source` (marked with QT_TRANSLATE_NOOP in kTextContext) in the language code `code`.
QString say(const QString& code, const char* source);
// The report's title in a report language, as PageLanguage::loc writes it; a name that is no report is returned as it is.
QString reportTitle(const QString& language, const QString& name);
// The report's title in the language code `code` ("ar" or "en"); a name that is no report as it is.
QString titleIn(const QString& code, const QString& name);
// A voucher kind the server names in English ("Sales Invoice", "Receipt"...) in the language code
// `code`, matched without regard to case; a kind it does not know as it is.
QString voucherKindIn(const QString& code, const QString& kind);
// A category's name in the language code `code`.
QString categoryName(const QString& code, const QString& category);

// --- Computed reports ---------------------------------------------------------------------------

enum class Tone { Normal, Accent, Success, Danger, Warning, Muted };
enum class Align { Leading, Center, Trailing };

struct Column {
    QString caption;
    int weight = 0; // a share of the free width, or
    int width = 0;  // a fixed width in logical pixels when > 0
    Align align = Align::Leading;
};

struct Cell {
    QString text;
    Tone tone = Tone::Normal;
    bool bold = false;
    bool elide = false; // on screen one line, cut with an ellipsis; on paper it asks no room and wraps
};

// The rows of a tabular report, produced one at a time.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    // The cells of row `row` (0 <= row < count()), one per column.
    virtual std::vector<Cell> cells(int row) const = 0;
};

struct StatementLine {
    enum Kind { Account, Caption, Gap };
    Kind kind = Account;
    QString label;
    QString amount; // formatted; empty for captions and gaps
    Money value;
};

struct Section {
    QString heading;
    Tone tone = Tone::Normal;
    std::vector<StatementLine> lines;
    QString totalLabel;
    QString totalText;
    Money total;
    // The closing line under a thick divider (the net result of the profit and loss statement).
    QString netLabel; // empty: none
    QString netText;
    Tone netTone = Tone::Normal;
};

// The sums a report arrives at (those that it does not compute stay 0).
// Amounts the ledgers and vouchers give are added in cents; the inventory valuation is a sum of
// quantities times prices, which are no whole cents: they are added as they are and the sum is
// taken in cents.
struct Figures {
    Money totalDebit;         // trial balance
    Money totalCredit;
    Money revenue;            // profit and loss
    Money expenses;
    Money net;
    Money assets;             // balance sheet
    Money liabilities;
    Money equity;             // capital equity, without the period's result
    Money periodProfit;
    Money liabilitiesAndEquity;
    Money valuation;          // inventory valuation
    Money total;              // aging, sales by customer, sales by item: the sum of the rows
    Money debit;              // general ledger: the Debit and Credit columns' totals
    Money credit;
};

struct Report {
    enum class Layout { Table, Statement, Placeholder };
    QString name;
    QString language = QStringLiteral("en"); // the code the texts are in: "en" or "ar"
    QString currency; // the base currency the amounts are in
    Layout layout = Layout::Placeholder;

    // Table
    std::vector<Column> columns;
    bool showCaptions = true;
    bool captionBand = false; // the captions stand on a tinted band
    std::shared_ptr<const RowSource> rows;
    QString emptyText;   // shown in place of an empty list; empty: the captions and totals show alone
    QString footerLabel; // the bold line under the list; empty: none
    QString footerValue;
    // A closing row of totals under the list, one cell per column; empty: none.
    std::vector<Cell> totalsRow;

    // Statement: two sections (left/first and right/second)
    std::vector<Section> sections;

    // Placeholder: the text shown
    QString placeholderText;

    Figures figures;

    int rowCount() const { return rows ? rows->count() : 0; }
    std::vector<Cell> row(int index) const { return rows ? rows->cells(index) : std::vector<Cell>(); }
    // Arabic reports read right to left: captions on the right, amounts on the left.
    bool rightToLeft() const { return language == QLatin1String("ar"); }
    // The report's title in its own language.
    QString title() const { return titleIn(language, name); }
    // True when the empty-state text stands in place of the rows.
    bool showsEmptyState() const { return layout == Layout::Table && !emptyText.isEmpty() && rowCount() == 0; }
};

struct Inputs {
    SharedRecords<Ledger> ledgers = makeSharedRecords<Ledger>();
    SharedItems items = makeSharedRecords<Item>();
    SharedRecords<Voucher> vouchers = makeSharedRecords<Voucher>();
    QString baseCurrency = QStringLiteral("AED");
    // The code of the language the report's texts are written in: "en" or "ar".
    QString language = QStringLiteral("en");
    // "all", or the branch id whose vouchers the voucher reports take (followsBranchScope).
    QString branchScope = QStringLiteral("all");
};

Report trialBalance(const Inputs& in);
Report profitAndLoss(const Inputs& in);
Report balanceSheet(const Inputs& in);
Report inventoryValuation(const Inputs& in);
// What each customer (supplier) owes: her sales (purchases) less the receipts (payments) posted
// to her, in the base currency; parties with nothing outstanding are left out. A party is a
// document's customer_name; a receipt's or payment's is the ledger its listing names
// (party_ledger_id), by that ledger's name. A receipt or payment belongs to the receivables when
// that ledger is under "Sundry Debtors", to the payables under "Sundry Creditors", and otherwise
// to the side on which the party has documents (a receipt first to the sales, a payment first to
// the purchases); a payment to a customer (a refund) adds to what she owes, as a receipt from a
// supplier does to what is owed to him. A point-of-sale sale paid at the counter (status "Paid")
// never reached the customer's account and is not counted; every other sale is, whatever its
// status says, since the receipts that settle it are deducted. In a branch's scope the party's
// receipts are applied to her documents oldest first, and the row shows what remains unpaid of
// that branch's documents.
Report aging(const Inputs& in, bool receivables);
Report salesByCustomer(const Inputs& in);
Report salesByItem(const Inputs& in);
// One row per voucher, in the base currency (a voucher in another currency converted at its own
// rate, its own amount in a column of its own that shows only when some voucher has one), on the
// side of the party's account: a sale and a payment made in Debit, a purchase and a receipt in
// Credit (a return on the other side), a journal's total on both sides, an order, a quotation or a
// stock transfer (which post nothing) on neither; a totals row under it.
Report generalLedger(const Inputs& in);

// The report of that exact name (case-sensitive); any other name yields the placeholder
// "<name> Report Selected".
Report compute(const QString& name, const Inputs& in);

// Keeps each computed report until the report's lists, the base currency, the language or (for the reports that
// follow it) the branch scope change: a list that is
// replaced by another object, or that grows or shrinks in place, counts as changed.
class ReportCache {
public:
    std::shared_ptr<const Report> get(const QString& name, const Inputs& in);
    // How many reports were computed (not taken from the cache) so far.
    int computations() const { return m_computations; }

private:
    struct Key {
        std::weak_ptr<const void> list; // weak: a freed list's address may be reused
        const void* address = nullptr;
        size_t size = 0;
        QString currency;
        QString language;
        QString scope;
        // The ledgers the voucher reports name their parties from (aging).
        std::weak_ptr<const void> ledgers;
        const void* ledgersAddress = nullptr;
        size_t ledgersSize = 0;
        bool sameAs(const Key& other) const
        {
            return address == other.address && size == other.size && currency == other.currency && language == other.language
                   && scope == other.scope && ledgersAddress == other.ledgersAddress && ledgersSize == other.ledgersSize
                   && list.lock().get() == other.address && ledgers.lock().get() == other.ledgersAddress;
        }
    };
    struct Slot {
        Key key;
        std::shared_ptr<const Report> report;
    };
    QHash<QString, Slot> m_slots;
    int m_computations = 0;
};

} // namespace Reports
