#include "utils/app_locale.h"

#include "utils/preferences_store.h"

namespace {

struct Row {
    const char* key;
    const char* en;
    const char* ar;
};

// Every key in table order with its English and Arabic text. Caption keys (the sidebar's labels)
// are English captions and are their own English text.
const Row kRows[] = {
    {"app_title", "Kestrova Accounting", "كيستروفا للمحاسبة السحابية"},
    {"login", "Login", "تسجيل الدخول"},
    {"sign_in", "Sign In", "دخول النظام"},
    {"register", "Create New Account", "إنشاء حساب شركة جديد"},
    {"email", "Email Address", "البريد الإلكتروني"},
    {"password", "Password", "كلمة المرور"},
    {"forgot_password", "Forgot Password?", "نسيت كلمة المرور؟"},
    {"remember_terminal", "Remember this terminal", "تذكر هذا الجهاز / نقطة البيع"},
    {"company_name", "Company Name", "اسم المنشأة / الشركة"},
    {"full_name", "Full Name", "الاسم الكامل"},
    {"verification_code", "8-Digit Verification Code", "رمز التحقق (8 أرقام)"},
    {"cloud_online", "Cloud ERP Online", "النظام السحابي متصل"},
    {"download_apps", "Download Apps", "تحميل التطبيقات"},
    {"logout", "Sign Out", "تسجيل الخروج"},
    {"search", "Search...", "بحث..."},
    {"cancel", "Cancel", "إلغاء"},
    {"save", "Save", "حفظ"},
    {"delete", "Delete", "حذف"},
    {"edit", "Edit", "تعديل"},
    {"close", "Close", "إغلاق"},
    {"language", "Language", "اللغة"},
    {"english", "English", "English"},
    {"arabic", "العربية", "العربية"},
    {"settings", "Settings", "الإعدادات"},
    {"dashboard", "Dashboard", "لوحة القيادة والمؤشرات"},
    {"Dashboard", "Dashboard", "لوحة القيادة"},
    {"sales", "Sales", "المبيعات"},
    {"Sales", "Sales", "المبيعات"},
    {"purchases", "Purchases", "المشتريات"},
    {"Purchases", "Purchases", "المشتريات"},
    {"inventory", "Inventory & Stock", "المخزون والمستودعات"},
    {"Inventory & Stock", "Inventory & Stock", "المخزون والمستودعات"},
    {"banking_cash", "Banking & Cash", "البنوك والنقدية"},
    {"Banking & Cash", "Banking & Cash", "البنوك والنقدية"},
    {"accounting", "Accounting", "المحاسبة العامة"},
    {"Accounting", "Accounting", "المحاسبة العامة"},
    {"reports", "Reports Center", "مركز التقارير المالية"},
    {"Reports Center", "Reports Center", "مركز التقارير المالية"},
    {"pos_terminal", "POS Terminal", "نقطة البيع الكاشير (POS)"},
    {"POS Terminal", "POS Terminal", "نقطة البيع (POS)"},
    {"POS Terminal (F4)", "POS Terminal (F4)", "نقطة البيع (F4)"},
    {"invoices_registry", "Invoices Registry", "سجل الفواتير"},
    {"Invoices Registry", "Invoices Registry", "سجل الفواتير"},
    {"Sale (F1)", "Sale (F1)", "فاتورة بيع (F1)"},
    {"purchase_bills", "Purchase Bills", "فواتير المشتريات"},
    {"Purchase Bills", "Purchase Bills", "فواتير المشتريات"},
    {"Purchase (F2)", "Purchase (F2)", "فاتورة شراء (F2)"},
    {"items_registry", "Items Registry", "دليل الأصناف"},
    {"Items Registry", "Items Registry", "دليل الأصناف"},
    {"Items (F3)", "Items (F3)", "الأصناف والباركود (F3)"},
    {"stock_transfers", "Stock Transfers", "مناقلات المخزون"},
    {"Stock Transfers", "Stock Transfers", "مناقلات المخزون"},
    {"Inter-Branch Transfers", "Inter-Branch Transfers", "مناقلات الفروع"},
    {"branches", "Branches & Locations", "الفروع والمواقع"},
    {"Branches Management", "Branches Management", "إدارة الفروع والمتاجر"},
    {"Retail Branches", "Retail Branches", "فروع ومنافذ البيع"},
    {"manual_journals", "Manual Journals", "سجل القيود اليومية"},
    {"Manual Journals", "Manual Journals", "سجل القيود اليومية"},
    {"Journal", "Journal", "القيود اليومية"},
    {"customers", "Customers", "العملاء"},
    {"Customers (Ctrl+F6)", "Customers (Ctrl+F6)", "العملاء (Ctrl+F6)"},
    {"suppliers", "Suppliers", "الموردون"},
    {"Suppliers (Shift+F6)", "Suppliers (Shift+F6)", "الموردون (Shift+F6)"},
    {"chart_of_accounts", "Chart of Accounts", "دليل الحسابات (شجرة الحسابات)"},
    {"Chart of Accounts Registry", "Chart of Accounts Registry", "دليل الحسابات"},
    {"Chart of Accounts", "Chart of Accounts", "شجرة الحسابات"},
    {"Quotations", "Quotations", "عروض الأسعار"},
    {"Sales Return (Shift+F1)", "Sales Return (Shift+F1)", "مرتجع المبيعات (Shift+F1)"},
    {"Consignment Out", "Consignment Out", "بضاعة أمانة صادرة"},
    {"Whole Sale (Ctrl+F1)", "Whole Sale (Ctrl+F1)", "مبيعات الجملة (Ctrl+F1)"},
    {"Purchase Order (Ctrl+F2)", "Purchase Order (Ctrl+F2)", "أوامر الشراء (Ctrl+F2)"},
    {"Purchase Return (Shift+F2)", "Purchase Return (Shift+F2)", "مرتجع المشتريات (Shift+F2)"},
    {"Requisition", "Requisition", "طلبات الشراء"},
    {"Consignment In", "Consignment In", "بضاعة أمانة واردة"},
    {"Receipt (F7)", "Receipt (F7)", "سند قبض (F7)"},
    {"Payment (F8)", "Payment (F8)", "سند صرف (F8)"},
    {"Counter Shift Closing", "Counter Shift Closing", "إغلاق وردية الكاشير"},
    {"POS Counter Settings", "POS Counter Settings", "إعدادات نقطة البيع"},
    {"Contacts Directory", "Contacts Directory", "دليل جهات الاتصال"},
    {"Categories", "Categories", "التصنيفات والمجموعات"},
    {"Units", "Units", "وحدات القياس"},
    {"Adjustments", "Adjustments", "تسويات المخزون"},
    {"Timesheets Log", "Timesheets Log", "سجل الدوام وساعات العمل"},
    {"Currencies & Rates", "Currencies & Rates", "العملات وأسعار الصرف"},
    {"Tax Configuration", "Tax Configuration", "إعدادات الضرائب"},
    {"tax_invoice", "Tax Invoice", "فاتورة ضريبية"},
    {"simplified_tax_invoice", "Simplified Tax Invoice", "فاتورة ضريبية مبسطة"},
    {"invoice_no", "Invoice No", "رقم الفاتورة"},
    {"date", "Date", "التاريخ"},
    {"due_date", "Due Date", "تاريخ الاستحقاق"},
    {"trn", "Tax Reg. No (TRN)", "الرقم الضريبي (TRN)"},
    {"customer", "Customer", "العميل"},
    {"bill_to", "Bill To", "فاتورة إلى"},
    {"branch", "Branch", "الفرع"},
    {"item_desc", "Item & Description", "الصنف والبيان"},
    {"qty", "Qty", "الكمية"},
    {"unit_rate", "Rate", "سعر الوحدة"},
    {"tax_rate", "VAT %", "نسبة الضريبة %"},
    {"tax_amount", "VAT Amount", "قيمة الضريبة (5%)"},
    {"subtotal", "Subtotal", "المجموع الفرعي"},
    {"discount", "Discount", "الخصم"},
    {"total", "Total Amount", "المجموع الإجمالي شامل الضريبة"},
    {"net_payable", "Net Payable", "صافي المستحق"},
    {"print_now", "Print Now", "طباعة الآن"},
    {"download_pdf", "Download PDF", "تحميل PDF"},
    {"bilingual_print", "Bilingual (AR/EN)", "طباعة ثنائية اللغة (عربي / إنجليزي)"},
    {"english_print", "English Only", "الإنجليزية فقط"},
    {"arabic_print", "Arabic Only", "العربية فقط"},
    {"business_overview", "Business Overview", "نظرة عامة على الأعمال"},
    {"profit_and_loss", "Profit and Loss Statement", "قائمة الأرباح والخسائر"},
    {"balance_sheet", "Balance Sheet Statement", "الميزانية العمومية"},
    {"trial_balance", "Trial Balance Statement", "ميزان المراجعة بالأرصدة"},
    {"general_ledger", "General Ledger", "دفتر الأستاذ العام"},
    {"sales_by_customer", "Sales by Customer", "المبيعات حسب العملاء"},
    {"sales_by_item", "Sales by Item", "المبيعات حسب الأصناف"},
    {"inventory_valuation", "Inventory Valuation Summary", "ملخص تقييم المخزون"},
    {"ar_aging", "AR Customer Aging Summary", "أعمار ديون العملاء"},
    {"ap_aging", "AP Supplier Aging Summary", "أعمار ديون الموردين"},
    {"assets", "Assets", "الأصول"},
    {"liabilities", "Liabilities", "الخصوم"},
    {"equity", "Equity", "حقوق الملكية"},
    {"income", "Income", "الإيرادات"},
    {"expenses", "Expenses", "المصروفات"},
    {"net_profit", "Net Profit", "صافي الربح"},
    {"debit", "Debit", "مدين"},
    {"credit", "Credit", "دائن"},
    {"balance", "Balance", "الرصيد"},
    {"consolidated_branches", "Consolidated (All Branches)", "موحد (كافة الفروع والمستودعات)"},
};

} // namespace

LocalizedTexts::LocalizedTexts(std::vector<std::pair<QString, QString>> entries) : m_entries(std::move(entries))
{
    m_index.reserve(int(m_entries.size()));
    for (int i = 0; i < int(m_entries.size()); ++i)
        m_index.insert(m_entries[size_t(i)].first, i);
}

const QString* LocalizedTexts::find(const QString& key) const
{
    auto it = m_index.constFind(key);
    if (it == m_index.cend())
        return nullptr;
    return &m_entries[size_t(*it)].second;
}

QString LocalizedTexts::value(const QString& key) const
{
    const QString* v = find(key);
    return v ? *v : QString();
}

QStringList LocalizedTexts::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

const LocalizedTable& AppLocale::_localizedValues()
{
    static const LocalizedTable table = [] {
        std::vector<std::pair<QString, QString>> en, ar;
        for (const Row& r : kRows) {
            const QString key = QString::fromUtf8(r.key);
            en.emplace_back(key, QString::fromUtf8(r.en));
            ar.emplace_back(key, QString::fromUtf8(r.ar));
        }
        LocalizedTable t;
        t.emplace_back(QStringLiteral("en"), LocalizedTexts(std::move(en)));
        t.emplace_back(QStringLiteral("ar"), LocalizedTexts(std::move(ar)));
        return t;
    }();
    return table;
}

const LocalizedTexts* AppLocale::textsFor(const QString& code)
{
    for (const auto& [lang, texts] : _localizedValues()) {
        if (lang == code)
            return &texts;
    }
    return nullptr;
}

Notifier* AppLocale::localeNotifier()
{
    static Notifier notifier(QStringLiteral("en"));
    return &notifier;
}

QString AppLocale::currentLocale() { return localeNotifier()->value(); }
bool AppLocale::isArabic() { return currentLocale() == QLatin1String("ar"); }

QString AppLocale::tr(const QString& key)
{
    if (const LocalizedTexts* current = textsFor(currentLocale())) {
        if (const QString* v = current->find(key))
            return *v;
    }
    if (const LocalizedTexts* english = textsFor(QStringLiteral("en"))) {
        if (const QString* v = english->find(key))
            return *v;
    }
    return key;
}

QFuture<bool> AppLocale::setLocale(const QString& code)
{
    if (code != QLatin1String("en") && code != QLatin1String("ar"))
        return QtFuture::makeReadyFuture(false);
    localeNotifier()->setValue(code);
    return PreferencesStore::instance().setText(QString::fromLatin1(kPreferenceKey), code);
}

void AppLocale::toggleLanguage() { setLocale(isArabic() ? QStringLiteral("en") : QStringLiteral("ar")); }

void AppLocale::init()
{
    PreferencesStore& store = PreferencesStore::instance();
    if (!store.load())
        return;
    const std::optional<QString> stored = store.text(QString::fromLatin1(kPreferenceKey));
    if (stored && (*stored == QLatin1String("en") || *stored == QLatin1String("ar")))
        localeNotifier()->setValue(*stored);
}
