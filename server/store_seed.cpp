// What a new workspace starts with (chart of accounts, base currency, head office), and the demo
// workspace that a first start of the server creates.
#include "store_seed.h"

#include "crypto.h"
#include "store_documents.h"
#include "store_schema.h"
#include "store_util.h"

#include <map>

using namespace StoreUtil;
using ServerDb::Transaction;

namespace {

// One chart-of-accounts row: the fixed id that vouchers post to, the account's code and name, and
// the type and group it is filed under.
struct LedgerSeed {
    std::int64_t id;
    const char* code;
    const char* name;
    const char* groupType;
    const char* groupName;
};

// The accounts the client posts to without asking (ids 1-5 and 7-10), and the usual others.
constexpr LedgerSeed kChart[] = {
    {1, "1001", "Cash in Hand", "Asset", "Cash-in-Hand"},
    {2, "1002", "Card Receipts Bank Clearing", "Asset", "Bank Accounts"},
    {3, "1100", "Accounts Receivable", "Asset", "Sundry Debtors"},
    {4, "5001", "Purchase Account", "Expense", "Purchase Accounts"},
    {5, "2001", "Vendor Payables", "Liability", "Sundry Creditors"},
    {7, "2101", "VAT Output Payable", "Liability", "Duties & Taxes"},
    {8, "1201", "VAT Input Receivable", "Asset", "Duties & Taxes"},
    {9, "4001", "Sales Revenue", "Income", "Sales Accounts"},
    {10, "5101", "Reward Points Expense", "Expense", "Indirect Expenses"},
    {11, "1003", "Main Bank Account", "Asset", "Bank Accounts"},
    {12, "1300", "Inventory Stock", "Asset", "Stock-in-Hand"},
    {13, "3001", "Owner's Capital", "Equity", "Capital Account"},
    {14, "5201", "Cost of Goods Sold", "Expense", "Direct Expenses"},
    {15, "5301", "Rent Expense", "Expense", "Indirect Expenses"},
    {16, "5302", "Salaries Expense", "Expense", "Indirect Expenses"},
};

struct CurrencySeed {
    const char* code;
    const char* name;
    const char* symbol;
};
// Names and symbols looked up by code; the first entry is also what currencyInfo falls back to.
constexpr CurrencySeed kCurrencyNames[] = {
    {"AED", "UAE Dirham", "AED"}, {"INR", "Indian Rupee", "₹"}, {"OMR", "Omani Rial", "OMR"},
    {"USD", "US Dollar", "$"},    {"EUR", "Euro", "€"},         {"GBP", "Pound Sterling", "£"},
};

// Finds a currency's name and symbol by its code; an unlisted code gets the first entry's name and
// symbol, while the caller still stores the code it was given.
const CurrencySeed& currencyInfo(const std::string& code)
{
    for (const CurrencySeed& c : kCurrencyNames)
        if (code == c.code) return c;
    return kCurrencyNames[0];
}

// The 13-digit EAN for a 12-digit stem: the stem and its check digit.
std::string ean13(const std::string& stem)
{
    int sum = 0;
    // Weights the stem's digits 1, 3, 1, 3 … from the left; the caller must pass digits only, as
    // any other character adds a meaningless amount.
    for (std::size_t i = 0; i < stem.size(); ++i) sum += (stem[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The check digit brings the weighted sum up to a multiple of ten, for example a sum of 87
    // gives 3; the outer % 10 turns a sum already ending in 0 into digit 0 rather than 10.
    return stem + char('0' + (10 - sum % 10) % 10);
}

// One ledger line of a voucher's details; the narration key is left out when no text is given.
Json line(std::int64_t ledger, double debit, double credit, const char* narration = nullptr)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = debit;
    l["credit"] = credit;
    if (narration) l["narration"] = narration;
    return l;
}

// One document row, filled from brace lists in the order item id, quantity, unit rate, discount
// percent, tax percent.
struct Row {
    std::int64_t itemId;
    double qty, rate, disc, tax;
};

// A sales invoice as the invoice form builds it (amounts in cents; debits equal credits), owed on
// the customer's own ledger.
Json formInvoice(const std::string& dataid, const std::string& no, const std::string& date, const std::string& due,
                 const std::string& branch, const std::string& status, std::int64_t customerLedger,
                 const std::string& customer, const std::string& salesperson, double shipping, double adjustment,
                 const std::vector<Row>& rows)
{
    double net = 0, vat = 0;
    Json items = Json::array();
    for (const Row& r : rows) {
        // A row's value is quantity times rate less its discount; VAT is charged on that
        // discounted net, row by row, and nothing is rounded until the totals.
        const double x = r.qty * r.rate;
        const double n = x * (1 - r.disc / 100);
        net += n;
        vat += n * r.tax / 100;
        Json s = Json::object();
        s["item_id"] = r.itemId;
        s["qty"] = r.qty;
        s["rate"] = r.rate;
        s["type"] = "Out";
        s["discount_percent"] = r.disc;
        s["tax_rate"] = r.tax;
        items.push_back(std::move(s));
    }
    // Shipping and the adjustment go into revenue but carry no VAT. For INV-DEMO-0002: 40 × 25
    // less 10 % is 900, plus 458 and 600, is a net of 1958; VAT is 97.9; revenue is 1958 + 25 - 5
    // = 1978; the total is 2075.9.
    const double revenue = round2(net + shipping + adjustment);
    const double tax = round2(vat);
    const double total = round2(revenue + tax);
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = date;
    b["voucher_type_id"] = 5;
    b["narration"] = "Thank you for your business.";
    b["total_amount"] = total;
    b["invoice_template"] = "Modern";
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = branch;
    b["status"] = status;
    b["customer_name"] = customer;
    b["due_date"] = due;
    b["salesperson"] = salesperson;
    b["shipping_charges"] = shipping;
    b["adjustment"] = adjustment;
    b["customer_notes"] = "Thank you for your business.";
    b["terms_conditions"] = "Payment due within 30 days.";
    // The receivable is debited with the total, and revenue (ledger 9) and output VAT (ledger 7)
    // are credited. The two credits add up to the total because the total is built from the same
    // two rounded figures.
    b["details"] = Json::array({line(customerLedger, total, 0.0, "Invoice total receivable"),
                                line(9, 0.0, revenue, "Sales revenue generated"),
                                line(7, 0.0, tax, "VAT output tax component")});
    b["items"] = std::move(items);
    return b;
}

// The demo items, with barcodes and pack units. Their opening stock is what the opening journal
// values; the seeded bills and sales move it to 108, 2352, 260, 160 and 23.
struct ItemSeed {
    std::int64_t id;
    const char* name;
    // Twelve-digit stem that ean13 turns into the item's barcode; an empty stem gives no barcode.
    const char* stem;
    const char* hsn;
    const char* department;
    const char* category;
    const char* subcategory;
    const char* type;
    const char* unit;
    double cost, price, tax, stock;
    // Optional larger pack: its name, how many base units it holds, and its own barcode stem; null
    // when the item has none.
    const char* packName;
    double packFactor;
    const char* packStem;
};
// Opening stock here is valued by openingStockValue. The later sales and bills must keep each
// stocked item's quantity from going below zero.
constexpr ItemSeed kItems[] = {
    {1, "Arabica Coffee Beans 1kg", "629104150021", "0901", "Grocery", "Beverages", "Coffee", "Product", "Pcs",
     38.0, 55.0, 5.0, 90.0, "Carton", 12.0, "629104150121"},
    {2, "Mineral Water 500ml", "629100120005", "2201", "Grocery", "Beverages", "Water", "Product", "Btl",
     0.6, 1.25, 5.0, 2400.0, "Case", 24.0, "629100120105"},
    {3, "USB-C Charging Cable 1m", "629112340078", "8544", "Electronics", "Accessories", "Cables", "Product",
     "Pcs", 9.5, 25.0, 5.0, 312.0, "Box", 10.0, "629112340178"},
    {4, "Basmati Rice 5kg", "629105550031", "1006", "Grocery", "Staples", "Rice", "Product", "Bag", 21.0, 34.5,
     5.0, 200.0, "Pallet", 40.0, "629105550131"},
    {5, "Wireless Barcode Scanner", "629118880042", "8471", "Electronics", "Hardware", "Scanners", "Product",
     "Pcs", 145.0, 229.0, 5.0, 25.0, nullptr, 0.0, nullptr},
    {6, "On-site Installation Service", "", "998719", "Services", "Installation", "", "Service", "Hr", 0.0,
     150.0, 5.0, 0.0, nullptr, 0.0, nullptr},
};

// Looks an item up by id; an unknown id falls back to the first item, so callers should only pass
// ids from kItems.
const ItemSeed& demoItem(std::int64_t id)
{
    for (const ItemSeed& i : kItems)
        if (i.id == id) return i;
    return kItems[0];
}

// Every item type other than "Service" is held in stock and valued at cost.
bool isStocked(const ItemSeed& item) { return std::string(item.type) != "Service"; }

// What the goods of `rows` cost at the items' purchase prices (services cost nothing from stock).
double costOf(const std::vector<Row>& rows)
{
    double cost = 0.0;
    for (const Row& r : rows)
        if (isStocked(demoItem(r.itemId))) cost += r.qty * demoItem(r.itemId).cost;
    return cost;
}

// The stock's value at the items' purchase prices.
double openingStockValue()
{
    // For the items above this is 3420 + 1440 + 2964 + 4200 + 3625 = 15649. Service items carry no
    // stock.
    double value = 0.0;
    for (const ItemSeed& i : kItems)
        if (isStocked(i)) value += i.stock * i.cost;
    return round2(value);
}

} // namespace

// Gives a workspace the standard chart, its base currency as id 1 and, unless demo is set, a head
// office branch. INSERT OR IGNORE skips any row that clashes with an existing one on a unique key.
void WorkspaceSeed::provisionWorkspace(std::int64_t workspaceId, const std::string& country, const std::string& address,
                                     const std::string& vatNumber, const std::string& currency, bool demo)
{
    for (const LedgerSeed& l : kChart) {
        auto st = db().cached("INSERT OR IGNORE INTO ledgers(workspace_id, id, name, ledger_code, group_type, group_name) "
                             "VALUES(?,?,?,?,?,?)");
        st.bind(1, workspaceId).bind(2, l.id).bind(3, l.name).bind(4, l.code).bind(5, l.groupType).bind(6, l.groupName);
        st.run();
    }
    {
        // The base currency has rate 1.0 and is_base 1, so every other currency's rate is read
        // against it.
        const CurrencySeed& c = currencyInfo(currency);
        auto st = db().cached("INSERT OR IGNORE INTO currencies(workspace_id, id, code, name, symbol, exchange_rate, "
                             "is_base) VALUES(?,1,?,?,?,1.0,1)");
        st.bind(1, workspaceId).bind(2, currency).bind(3, c.name).bind(4, c.symbol);
        st.run();
    }
    // The demo seeds its own two branches with ids 1 and 2 right after this call, so it gets no
    // head office here.
    if (!demo) {
        auto st = db().cached("INSERT OR IGNORE INTO branches(workspace_id, id, branch_code, name, country, currency, "
                             "address, vat_number) VALUES(?,1,'BR-MAIN','Head Office',?,?,?,?)");
        // An empty address falls back to the branch name.
        st.bind(1, workspaceId).bind(2, country).bind(3, currency).bind(4, address.empty() ? "Head Office" : address)
            .bind(5, vatNumber);
        st.run();
    }
}

std::optional<DemoAccount> WorkspaceSeed::seedDemoIfEmpty()
{
    // The lock is taken before the emptiness check, so the check and the seeding below happen
    // under the same lock.
    WriteLock lock(*this);
    {
        auto st = db().cached("SELECT COUNT(*) FROM workspaces");
        // Any workspace already present means this is not a first start, and nothing is seeded.
        if (st.step() && st.int64(0) > 0) return std::nullopt;
    }
    DemoAccount account;
    account.email = "demo@kestrova.example";
    // The password is generated fresh on each seeding and returned to the caller in plain text;
    // only its hash is stored.
    account.password = ServerCrypto::generatePassword();
    account.dataid = ServerCrypto::toHex(ServerCrypto::randomBytes(16));
    const std::string hash = ServerCrypto::hashPassword(account.password);
    const std::int64_t now = nowSeconds();

    // Everything from here down is one transaction. Any refused document throws before commit, so
    // the demo is never left half-seeded.
    Transaction tx(writer());
    auto ws = db().cached("INSERT INTO workspaces(dataid, company_name, country, address, vat_number, currency, "
                         "created_at) VALUES(?,?,?,?,?,?,?)");
    ws.bind(1, account.dataid).bind(2, "Kestrova Demo Trading LLC").bind(3, "UAE")
        .bind(4, "Office 1204, Bay Square, Business Bay, Dubai, UAE").bind(5, "100398765400003").bind(6, "AED")
        .bind(7, now);
    ws.run();
    // The new workspace's id scopes every row inserted below.
    const std::int64_t wsId = db().lastInsertId();
    auto user = db().cached("INSERT INTO users(workspace_id, name, email, role, status, password_hash, created_at) "
                           "VALUES(?,?,?,'Admin',1,?,?)");
    user.bind(1, wsId).bind(2, "Demo Administrator").bind(3, account.email).bind(4, hash).bind(5, now);
    user.run();

    // The chart and base currency come first, because the contacts, items and vouchers that follow
    // refer to these ledger ids.
    provisionWorkspace(wsId, "UAE", "", "", "AED", true);

    // Contacts: customers and suppliers are ledgers too.
    struct Contact {
        std::int64_t id;
        const char* code;
        const char* name;
        const char* groupType;
        const char* groupName;
        const char* company;
        const char* email;
        const char* address;
        const char* phone;
        const char* vat;
    };
    // Customers get ids from 101 and suppliers from 201, in the same ledgers table as the chart.
    // Invoices and bills post to these ids as party ledgers, so they must not clash with the
    // chart's ids.
    static const Contact contacts[] = {
        {101, "CUST-001", "Al Noor Trading LLC", "Asset", "Sundry Debtors", "Al Noor Trading LLC",
         "accounts@alnoor.example", "Shop 12, Al Karama, Dubai", "+971501234567", "100456789100003"},
        {102, "CUST-002", "Gulf Star Electronics", "Asset", "Sundry Debtors", "Gulf Star Electronics FZE",
         "billing@gulfstar.example", "Warehouse 7, JAFZA, Dubai", "+971552345678", "100567891200003"},
        {103, "CUST-003", "Fatima Hassan", "Asset", "Sundry Debtors", "", "fatima.hassan@mail.example",
         "Villa 21, Al Barsha, Dubai", "+971563456789", ""},
        {201, "SUP-001", "Emirates Wholesale Supplies", "Liability", "Sundry Creditors",
         "Emirates Wholesale Supplies LLC", "sales@ews.example", "Plot 44, Al Quoz Industrial 3, Dubai",
         "+97143456789", "100678912300003"},
        {202, "SUP-002", "Desert Logistics Co", "Liability", "Sundry Creditors", "Desert Logistics Co LLC",
         "ops@desertlogistics.example", "Mussafah M-9, Abu Dhabi", "+97125678901", "100789123400003"},
    };
    for (const Contact& c : contacts) {
        auto st = db().cached("INSERT INTO ledgers(workspace_id, id, name, ledger_code, group_type, group_name, "
                             "company_name, email, address, phone, vat_number) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, wsId).bind(2, c.id).bind(3, c.name).bind(4, c.code).bind(5, c.groupType).bind(6, c.groupName)
            .bind(7, c.company).bind(8, c.email).bind(9, c.address).bind(10, c.phone).bind(11, c.vat);
        st.run();
    }
    // Branches
    db().cached("INSERT INTO branches(workspace_id, id, branch_code, name, country, currency, phone, email, address, "
               "vat_number, is_warehouse) VALUES(?,1,'BR-DXB','Dubai Main Store','UAE','AED','+97142223333',"
               "'dubai@kestrova-demo.example','Shop 3, Bay Square, Business Bay, Dubai','100398765400003',0)")
        .bind(1, wsId).run();
    // The second branch is flagged as a warehouse (is_warehouse 1); the first is not.
    db().cached("INSERT INTO branches(workspace_id, id, branch_code, name, country, currency, phone, email, address, "
               "vat_number, is_warehouse) VALUES(?,2,'BR-AUH','Abu Dhabi Warehouse','UAE','AED','+97126667777',"
               "'auh@kestrova-demo.example','Warehouse 18, Mussafah M-40, Abu Dhabi','100398765400017',1)")
        .bind(1, wsId).run();

    // Currencies (value of one unit in dirhams)
    const std::tuple<int, const char*, double> rates[] = {
        {2, "USD", 3.6725}, {3, "EUR", 4.02}, {4, "GBP", 4.65}, {5, "INR", 0.044}, {6, "OMR", 9.55}};
    // Ids 2 to 6 follow the base currency's id 1. Each rate is the value of one unit in the base
    // currency, and these rows are not base (is_base 0).
    for (const auto& [id, code, rate] : rates) {
        const CurrencySeed& c = currencyInfo(code);
        auto st = db().cached("INSERT INTO currencies(workspace_id, id, code, name, symbol, exchange_rate, is_base) "
                             "VALUES(?,?,?,?,?,?,0)");
        st.bind(1, wsId).bind(2, id).bind(3, code).bind(4, c.name).bind(5, c.symbol).bind(6, rate);
        st.run();
    }

    // Items, with barcodes and pack units
    for (const ItemSeed& i : kItems) {
        Json units = Json::array();
        // A pack unit is priced below its base units bought or sold one by one. For a 12-bottle
        // coffee carton: 38 × 12 × 0.97 = 442.32 to buy and 55 × 12 × 0.95 = 627 to sell.
        if (i.packName) {
            Json u = Json::object();
            u["unit_name"] = i.packName;
            u["conversion_factor"] = i.packFactor;
            u["purchase_price"] = round2(i.cost * i.packFactor * 0.97);
            u["selling_price"] = round2(i.price * i.packFactor * 0.95);
            u["barcode"] = ean13(i.packStem);
            units.push_back(std::move(u));
        }
        char code[16];
        // Item 3 gets code "SKU-0003"; ids of up to four digits are zero-padded.
        std::snprintf(code, sizeof code, "SKU-%04lld", static_cast<long long>(i.id));
        auto st = db().cached(
            "INSERT INTO items(workspace_id, id, item_code, item_name, barcode, hsn_code, department, category, "
            "subcategory, item_type, unit, purchase_price, selling_price, tax_rate, opening_stock, alternate_units) "
            "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // A service item with an empty stem is stored with an empty barcode rather than a computed
        // one.
        st.bind(1, wsId).bind(2, i.id).bind(3, code).bind(4, i.name).bind(5, *i.stem ? ean13(i.stem) : std::string())
            .bind(6, i.hsn).bind(7, i.department).bind(8, i.category).bind(9, i.subcategory).bind(10, i.type)
            .bind(11, i.unit).bind(12, i.cost).bind(13, i.price).bind(14, i.tax).bind(15, i.stock)
            .bind(16, units.dump());
        st.run();
    }
    // Runs after the items are inserted, because the classifications are built from the names the
    // items carry.
    schema_.backfillClassifications(wsId);

    // Timesheets
    struct TimesheetSeed {
        int daysAgo;
        const char* project;
        const char* customer;
        const char* task;
        const char* user;
        int minutes;
        const char* billing;
    };
    static const TimesheetSeed sheets[] = {
        {6, "POS Roll-out", "Gulf Star Electronics", "Counter installation", "Omar Khalid", 240, "Invoiced"},
        {4, "POS Roll-out", "Gulf Star Electronics", "Staff training", "Omar Khalid", 150, "Unbilled"},
        {2, "Inventory Audit", "Al Noor Trading LLC", "Stock count", "Sara Ahmed", 315, "Unbilled"},
        {1, "Inventory Audit", "Al Noor Trading LLC", "Variance report", "Sara Ahmed", 90, "Unbilled"},
    };
    // Timesheet ids are numbered 1 to 4 in list order, and their dates count back from today.
    int sheetId = 0;
    for (const TimesheetSeed& t : sheets) {
        auto st = db().cached("INSERT INTO timesheets(workspace_id, id, date, project_name, customer_name, task_name, "
                             "user_name, duration_minutes, billing_status) VALUES(?,?,?,?,?,?,?,?,?)");
        st.bind(1, wsId).bind(2, ++sheetId).bind(3, localDate(t.daysAgo)).bind(4, t.project).bind(5, t.customer)
            .bind(6, t.task).bind(7, t.user).bind(8, t.minutes).bind(9, t.billing);
        st.run();
    }

    // Vouchers. The books hold nothing but these: every balance is the sum of its vouchers'
    // lines (the ledgers keep no opening balance of their own), what a customer or supplier owes
    // is the sum of that party's open invoices or bills, and the inventory ledger follows the stock
    // at purchase price (goods bought are debited to it, goods sold are taken out of it at cost).
    const Tenant tenant{wsId, account.dataid};
    // All vouchers are first built in memory as request bodies and posted at the end through the
    // document path, in the order they are added here.
    std::vector<std::pair<DocumentEndpoint, Json>> documents;
    // Builds a journal voucher (type 2) whose total is the sum of its debit lines, so the caller
    // must pass lines whose debits and credits balance.
    auto journal = [&](const char* no, int daysAgo, const char* narration, Json details) {
        double total = 0.0;
        for (const Json& l : details) total += l["debit"].get<double>();
        Json b = Json::object();
        b["dataid"] = account.dataid;
        b["voucher_no"] = no;
        b["voucher_date"] = localDate(daysAgo);
        b["voucher_type_id"] = 2;
        b["narration"] = narration;
        b["total_amount"] = round2(total);
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["details"] = std::move(details);
        documents.emplace_back(DocumentEndpoint::VouchersCreate, std::move(b));
    };
    // The business as it started: cash, the bank account and the stock on hand, paid in by the owner.
    const double openingStock = openingStockValue();
    const double cashOpening = 15000.0, bankOpening = 120000.0;
    // The owner's capital balances the three debits: 15000 + 120000 + 15649 = 150649.
    journal("JV-DEMO-0000", 90, "Opening balances",
            Json::array({line(1, cashOpening, 0.0, "Opening cash in hand"), line(11, bankOpening, 0.0, "Opening bank balance"),
                         line(12, openingStock, 0.0, "Opening stock at purchase price"),
                         line(13, 0.0, round2(cashOpening + bankOpening + openingStock), "Capital introduced by the owner")}));

    struct SaleSeed {
        const char* no;
        int daysAgo, dueDaysAgo;
        const char* branch;
        const char* status;
        std::int64_t customerLedger;
        const char* customer;
        const char* salesperson;
        double shipping, adjustment;
        std::vector<Row> rows;
    };
    // Listed from oldest to newest date and posted in that order. Item quantities here, with the
    // bills and the counter sale, bring stock to the figures given above the items.
    const SaleSeed sales[] = {
        {"INV-DEMO-0004", 75, 45, "BR-DXB", "Paid", 101, "Al Noor Trading LLC", "Omar Khalid", 30.0, 0.0,
         {{1, 20, 55.0, 0, 5}, {3, 12, 25.0, 0, 5}}},
        {"INV-DEMO-0005", 55, 25, "BR-DXB", "Overdue", 101, "Al Noor Trading LLC", "Omar Khalid", 0.0, 0.0,
         {{4, 60, 34.5, 0, 5}}},
        {"INV-DEMO-0002", 45, 15, "BR-AUH", "Overdue", 102, "Gulf Star Electronics", "Sara Ahmed", 25.0, -5.0,
         {{3, 40, 25.0, 10, 5}, {5, 2, 229.0, 0, 5}, {6, 4, 150.0, 0, 5}}},
        {"INV-DEMO-0001", 20, -10, "BR-DXB", "Open", 101, "Al Noor Trading LLC", "Omar Khalid", 0.0, 0.0,
         {{1, 10, 55.0, 0, 5}, {4, 20, 34.5, 5, 5}}},
        {"INV-DEMO-0003", 3, 3, "BR-DXB", "Paid", 103, "Fatima Hassan", "Omar Khalid", 0.0, 0.0, {{2, 48, 1.25, 0, 5}}},
    };
    // A point-of-sale cash sale: 2 coffee at 55 with 5 % VAT
    const std::vector<Row> counterSale = {{1, 2, 55.0, 0, 5}};
    // The counter sale's cost (76) starts the running cost of everything sold; each invoice adds
    // its rows' cost below.
    double soldAtCost = costOf(counterSale);
    std::map<std::string, double> invoiceTotals;
    std::vector<Json> invoices;
    for (const SaleSeed& sale : sales) {
        Json b = formInvoice(account.dataid, sale.no, localDate(sale.daysAgo), localDate(sale.dueDaysAgo), sale.branch,
                             sale.status, sale.customerLedger, sale.customer, sale.salesperson, sale.shipping,
                             sale.adjustment, sale.rows);
        // Kept by voucher number so that the receipts below settle exactly what each invoice came
        // to.
        invoiceTotals[sale.no] = b["total_amount"].get<double>();
        // For all sales this reaches 3708.8, which JV-DEMO-0002 moves from stock to cost of goods
        // sold.
        soldAtCost += costOf(sale.rows);
        invoices.push_back(std::move(b));
    }

    // Stock bought on credit from a supplier: the goods at cost into the inventory ledger, the VAT
    // reclaimable, the total owed on the supplier's own ledger.
    struct BillSeed {
        const char* no;
        int daysAgo, dueDaysAgo;
        const char* status;
        std::int64_t supplierLedger;
        const char* supplier;
        const char* permit;
        std::vector<Row> rows;
    };
    const BillSeed bills[] = {
        {"BILL-DEMO-0001", 60, 30, "Paid", 201, "Emirates Wholesale Supplies", "EWS-INV-5521", {{1, 50, 38.0, 0, 5}}},
        {"BILL-DEMO-0002", 18, -12, "Open", 201, "Emirates Wholesale Supplies", "EWS-INV-5608", {{4, 40, 21.0, 0, 5}}},
    };
    std::map<std::string, double> billTotals;
    std::vector<Json> billBodies;
    // Bills are built here but posted only after every other document.
    for (const BillSeed& bill : bills) {
        double net = 0.0, vat = 0.0;
        Json items = Json::array();
        for (const Row& r : bill.rows) {
            // Unlike invoices, bills round each row's net and VAT before adding them up.
            // BILL-DEMO-0001 is 50 × 38 = 1900 plus 95 VAT, a total of 1995.
            const double n = round2(r.qty * r.rate);
            net += n;
            vat += round2(n * r.tax / 100);
            Json s = Json::object();
            s["item_id"] = r.itemId;
            s["qty"] = r.qty;
            s["rate"] = r.rate;
            s["type"] = "In";
            s["discount_percent"] = r.disc;
            s["tax_rate"] = r.tax;
            items.push_back(std::move(s));
        }
        // The goods go to the inventory ledger (12) at net cost, which is how stock bought raises
        // its value. These amounts are not part of soldAtCost.
        net = round2(net);
        vat = round2(vat);
        const double total = round2(net + vat);
        Json b = Json::object();
        b["dataid"] = account.dataid;
        b["voucher_no"] = bill.no;
        b["voucher_date"] = localDate(bill.daysAgo);
        b["voucher_type_id"] = 6;
        b["narration"] = "Purchase bill";
        b["total_amount"] = total;
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["status"] = bill.status;
        b["customer_name"] = bill.supplier;
        b["due_date"] = localDate(bill.dueDaysAgo);
        // The supplier's own invoice reference is carried in the salesperson field.
        b["salesperson"] = bill.permit;
        b["details"] = Json::array({line(bill.supplierLedger, 0.0, total, "Bill total payable to vendor"),
                                    line(12, net, 0.0, "Goods received into stock"),
                                    line(8, vat, 0.0, "VAT input tax component reclaimable")});
        b["items"] = std::move(items);
        billTotals[bill.no] = total;
        billBodies.push_back(std::move(b));
    }

    // The invoices are queued in the order of the sales list, which is the order they were built
    // in.
    documents.emplace_back(DocumentEndpoint::InvoicesCreate, invoices[0]);
    documents.emplace_back(DocumentEndpoint::InvoicesCreate, invoices[1]);
    documents.emplace_back(DocumentEndpoint::InvoicesCreate, invoices[2]);
    documents.emplace_back(DocumentEndpoint::InvoicesCreate, invoices[3]);
    documents.emplace_back(DocumentEndpoint::InvoicesCreate, invoices[4]);
    journal("JV-DEMO-0001", 15, "Monthly shop rent", Json::array({line(15, 8500.0, 0.0), line(11, 0.0, 8500.0)}));
    // What the goods sold cost, taken out of stock (dated with the last sale, posted before it).
    journal("JV-DEMO-0002", 1, "Cost of the goods sold, at purchase price",
            Json::array({line(14, round2(soldAtCost), 0.0, "Cost of goods sold"),
                         line(12, 0.0, round2(soldAtCost), "Goods issued from stock")}));
    {
        Json b = Json::object();
        b["dataid"] = account.dataid;
        b["voucher_no"] = "POS-DEMO-0001";
        b["voucher_date"] = localDate(1);
        b["voucher_type_id"] = 5;
        b["narration"] = "POS sale";
        // The hard-coded amounts match counterSale: 2 × 55 = 110, 5 % VAT is 5.5, and 115.5 in all
        // is received into cash (ledger 1).
        b["total_amount"] = 115.5;
        b["invoice_template"] = "Modern";
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["status"] = "Paid";
        b["customer_name"] = "Walk-in Customer";
        b["details"] = Json::array({line(1, 115.5, 0.0, "POS cash received"), line(9, 0.0, 110.0, "POS sales"),
                                    line(7, 0.0, 5.5, "POS VAT output")});
        Json items = Json::array();
        for (const Row& r : counterSale) {
            Json s = Json::object();
            s["item_id"] = r.itemId;
            s["qty"] = r.qty;
            s["rate"] = r.rate;
            s["type"] = "Out";
            s["discount_percent"] = r.disc;
            s["tax_rate"] = r.tax;
            items.push_back(std::move(s));
        }
        b["items"] = std::move(items);
        documents.emplace_back(DocumentEndpoint::InvoicesCreate, std::move(b));
    }
    // Builds a two-line voucher that moves one amount from the credit ledger to the debit ledger.
    // The callers pass type 7 for receipts and 8 for payments.
    auto moneyVoucher = [&](const char* no, int type, int daysAgo, double amount, std::int64_t debitLedger,
                            std::int64_t creditLedger, const char* narration, const char* method, const char* ref,
                            const char* debitText, const char* creditText) {
        Json b = Json::object();
        b["dataid"] = account.dataid;
        b["voucher_id"] = nullptr;
        b["voucher_no"] = no;
        b["voucher_date"] = localDate(daysAgo);
        b["voucher_type_id"] = type;
        b["total_amount"] = amount;
        b["narration"] = narration;
        b["method"] = method;
        b["ref_no"] = ref;
        b["details"] = Json::array({line(debitLedger, amount, 0.0, debitText), line(creditLedger, 0.0, amount, creditText)});
        b["status"] = "Approved";
        documents.emplace_back(DocumentEndpoint::VouchersCreate, std::move(b));
    };
    // The paid invoices and bills are settled in full; the open ones are what the parties owe.
    moneyVoucher("RC-2026-DEMO01", 7, 10, invoiceTotals["INV-DEMO-0004"], 11, 101, "Settlement of invoice INV-DEMO-0004",
                 "Bank Transfer", "TRF-88120", "Money deposited to bank/cash", "Receipt received from customer");
    // Pays the supplier's 1995 bill out of the bank (ledger 11), so only BILL-DEMO-0002's 882
    // stays owed.
    moneyVoucher("PV-2026-DEMO01", 8, 8, billTotals["BILL-DEMO-0001"], 201, 11, "Settlement of bill BILL-DEMO-0001",
                 "Cheque", "CHQ-000417", "Payment made to party", "Money withdrawn from bank/cash");
    // Fatima Hassan's invoice of 48 × 1.25 = 60 plus 3 VAT is settled in cash: 63 into ledger 1.
    moneyVoucher("RC-2026-DEMO02", 7, 3, invoiceTotals["INV-DEMO-0003"], 1, 103, "Invoice INV-DEMO-0003 paid in cash",
                 "Cash", "", "Money deposited to bank/cash", "Receipt received from customer");

    // Each body goes through the same posting path the client uses. The first refusal aborts the
    // whole seeding, with the refusal's text in the error.
    for (const auto& [endpoint, body] : documents)
        if (auto refused = documents_.postDocumentLocked(tenant, endpoint, body, nullptr))
            throw ServerDb::DbError("demo document refused: " + refused->text());
    // The bills are posted as the bill form posts them, after the rest.
    for (const Json& bill : billBodies)
        if (auto refused = documents_.postDocumentLocked(tenant, DocumentEndpoint::InvoicesCreate, bill, nullptr))
            throw ServerDb::DbError("demo bill refused: " + refused->text());
    // Commit is reached only when every document and bill was accepted.
    tx.commit();
    return account;
}
