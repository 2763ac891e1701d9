<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AppLocale</name>
    <message>
        <source>Kestrova Accounting</source>
        <comment>app_title</comment>
        <translation>كيستروفا للمحاسبة السحابية</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>login</comment>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Sign In</source>
        <comment>sign_in</comment>
        <translation>دخول النظام</translation>
    </message>
    <message>
        <source>Create New Account</source>
        <comment>register</comment>
        <translation>إنشاء حساب شركة جديد</translation>
    </message>
    <message>
        <source>Email Address</source>
        <comment>email</comment>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Password</source>
        <comment>password</comment>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <comment>forgot_password</comment>
        <translation>نسيت كلمة المرور؟</translation>
    </message>
    <message>
        <source>Remember this terminal</source>
        <comment>remember_terminal</comment>
        <translation>تذكر هذا الجهاز / نقطة البيع</translation>
    </message>
    <message>
        <source>Company Name</source>
        <comment>company_name</comment>
        <translation>اسم المنشأة / الشركة</translation>
    </message>
    <message>
        <source>Full Name</source>
        <comment>full_name</comment>
        <translation>الاسم الكامل</translation>
    </message>
    <message>
        <source>8-Digit Verification Code</source>
        <comment>verification_code</comment>
        <translation>رمز التحقق (8 أرقام)</translation>
    </message>
    <message>
        <source>Cloud ERP Online</source>
        <comment>cloud_online</comment>
        <translation>النظام السحابي متصل</translation>
    </message>
    <message>
        <source>Download Apps</source>
        <comment>download_apps</comment>
        <translation>تحميل التطبيقات</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <comment>logout</comment>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Search...</source>
        <comment>search</comment>
        <translation>بحث...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>cancel</comment>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>save</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>delete</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>edit</comment>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>close</comment>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Language</source>
        <comment>language</comment>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>English</source>
        <comment>english</comment>
        <translation>English</translation>
    </message>
    <message>
        <source>العربية</source>
        <comment>arabic</comment>
        <translation>العربية</translation>
    </message>
    <message>
        <source>Settings</source>
        <comment>settings</comment>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <comment>dashboard</comment>
        <translation>لوحة القيادة والمؤشرات</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <comment>Dashboard</comment>
        <translation>لوحة القيادة</translation>
    </message>
    <message>
        <source>Sales</source>
        <comment>sales</comment>
        <translation>المبيعات</translation>
    </message>
    <message>
        <source>Sales</source>
        <comment>Sales</comment>
        <translation>المبيعات</translation>
    </message>
    <message>
        <source>Purchases</source>
        <comment>purchases</comment>
        <translation>المشتريات</translation>
    </message>
    <message>
        <source>Purchases</source>
        <comment>Purchases</comment>
        <translation>المشتريات</translation>
    </message>
    <message>
        <source>Inventory &amp; Stock</source>
        <comment>inventory</comment>
        <translation>المخزون والمستودعات</translation>
    </message>
    <message>
        <source>Inventory &amp; Stock</source>
        <comment>Inventory &amp; Stock</comment>
        <translation>المخزون والمستودعات</translation>
    </message>
    <message>
        <source>Banking &amp; Cash</source>
        <comment>banking_cash</comment>
        <translation>البنوك والنقدية</translation>
    </message>
    <message>
        <source>Banking &amp; Cash</source>
        <comment>Banking &amp; Cash</comment>
        <translation>البنوك والنقدية</translation>
    </message>
    <message>
        <source>Accounting</source>
        <comment>accounting</comment>
        <translation>المحاسبة العامة</translation>
    </message>
    <message>
        <source>Accounting</source>
        <comment>Accounting</comment>
        <translation>المحاسبة العامة</translation>
    </message>
    <message>
        <source>Reports Center</source>
        <comment>reports</comment>
        <translation>مركز التقارير المالية</translation>
    </message>
    <message>
        <source>Reports Center</source>
        <comment>Reports Center</comment>
        <translation>مركز التقارير المالية</translation>
    </message>
    <message>
        <source>POS Terminal</source>
        <comment>pos_terminal</comment>
        <translation>نقطة البيع الكاشير (POS)</translation>
    </message>
    <message>
        <source>POS Terminal</source>
        <comment>POS Terminal</comment>
        <translation>نقطة البيع (POS)</translation>
    </message>
    <message>
        <source>POS Terminal (F4)</source>
        <comment>POS Terminal (F4)</comment>
        <translation>نقطة البيع (F4)</translation>
    </message>
    <message>
        <source>Invoices Registry</source>
        <comment>invoices_registry</comment>
        <translation>سجل الفواتير</translation>
    </message>
    <message>
        <source>Invoices Registry</source>
        <comment>Invoices Registry</comment>
        <translation>سجل الفواتير</translation>
    </message>
    <message>
        <source>Sale (F1)</source>
        <comment>Sale (F1)</comment>
        <translation>فاتورة بيع (F1)</translation>
    </message>
    <message>
        <source>Purchase Bills</source>
        <comment>purchase_bills</comment>
        <translation>فواتير المشتريات</translation>
    </message>
    <message>
        <source>Purchase Bills</source>
        <comment>Purchase Bills</comment>
        <translation>فواتير المشتريات</translation>
    </message>
    <message>
        <source>Purchase (F2)</source>
        <comment>Purchase (F2)</comment>
        <translation>فاتورة شراء (F2)</translation>
    </message>
    <message>
        <source>Items Registry</source>
        <comment>items_registry</comment>
        <translation>دليل الأصناف</translation>
    </message>
    <message>
        <source>Items Registry</source>
        <comment>Items Registry</comment>
        <translation>دليل الأصناف</translation>
    </message>
    <message>
        <source>Items (F3)</source>
        <comment>Items (F3)</comment>
        <translation>الأصناف والباركود (F3)</translation>
    </message>
    <message>
        <source>Stock Transfers</source>
        <comment>stock_transfers</comment>
        <translation>مناقلات المخزون</translation>
    </message>
    <message>
        <source>Stock Transfers</source>
        <comment>Stock Transfers</comment>
        <translation>مناقلات المخزون</translation>
    </message>
    <message>
        <source>Inter-Branch Transfers</source>
        <comment>Inter-Branch Transfers</comment>
        <translation>مناقلات الفروع</translation>
    </message>
    <message>
        <source>Branches &amp; Locations</source>
        <comment>branches</comment>
        <translation>الفروع والمواقع</translation>
    </message>
    <message>
        <source>Branches Management</source>
        <comment>Branches Management</comment>
        <translation>إدارة الفروع والمتاجر</translation>
    </message>
    <message>
        <source>Retail Branches</source>
        <comment>Retail Branches</comment>
        <translation>فروع ومنافذ البيع</translation>
    </message>
    <message>
        <source>Manual Journals</source>
        <comment>manual_journals</comment>
        <translation>سجل القيود اليومية</translation>
    </message>
    <message>
        <source>Manual Journals</source>
        <comment>Manual Journals</comment>
        <translation>سجل القيود اليومية</translation>
    </message>
    <message>
        <source>Journal</source>
        <comment>Journal</comment>
        <translation>القيود اليومية</translation>
    </message>
    <message>
        <source>Customers</source>
        <comment>customers</comment>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Customers (Ctrl+F6)</source>
        <comment>Customers (Ctrl+F6)</comment>
        <translation>العملاء (Ctrl+F6)</translation>
    </message>
    <message>
        <source>Suppliers</source>
        <comment>suppliers</comment>
        <translation>الموردون</translation>
    </message>
    <message>
        <source>Suppliers (Shift+F6)</source>
        <comment>Suppliers (Shift+F6)</comment>
        <translation>الموردون (Shift+F6)</translation>
    </message>
    <message>
        <source>Chart of Accounts</source>
        <comment>chart_of_accounts</comment>
        <translation>دليل الحسابات (شجرة الحسابات)</translation>
    </message>
    <message>
        <source>Chart of Accounts Registry</source>
        <comment>Chart of Accounts Registry</comment>
        <translation>دليل الحسابات</translation>
    </message>
    <message>
        <source>Chart of Accounts</source>
        <comment>Chart of Accounts</comment>
        <translation>شجرة الحسابات</translation>
    </message>
    <message>
        <source>Quotations</source>
        <comment>Quotations</comment>
        <translation>عروض الأسعار</translation>
    </message>
    <message>
        <source>Sales Return (Shift+F1)</source>
        <comment>Sales Return (Shift+F1)</comment>
        <translation>مرتجع المبيعات (Shift+F1)</translation>
    </message>
    <message>
        <source>Consignment Out</source>
        <comment>Consignment Out</comment>
        <translation>بضاعة أمانة صادرة</translation>
    </message>
    <message>
        <source>Whole Sale (Ctrl+F1)</source>
        <comment>Whole Sale (Ctrl+F1)</comment>
        <translation>مبيعات الجملة (Ctrl+F1)</translation>
    </message>
    <message>
        <source>Purchase Order (Ctrl+F2)</source>
        <comment>Purchase Order (Ctrl+F2)</comment>
        <translation>أوامر الشراء (Ctrl+F2)</translation>
    </message>
    <message>
        <source>Purchase Return (Shift+F2)</source>
        <comment>Purchase Return (Shift+F2)</comment>
        <translation>مرتجع المشتريات (Shift+F2)</translation>
    </message>
    <message>
        <source>Requisition</source>
        <comment>Requisition</comment>
        <translation>طلبات الشراء</translation>
    </message>
    <message>
        <source>Consignment In</source>
        <comment>Consignment In</comment>
        <translation>بضاعة أمانة واردة</translation>
    </message>
    <message>
        <source>Receipt (F7)</source>
        <comment>Receipt (F7)</comment>
        <translation>سند قبض (F7)</translation>
    </message>
    <message>
        <source>Payment (F8)</source>
        <comment>Payment (F8)</comment>
        <translation>سند صرف (F8)</translation>
    </message>
    <message>
        <source>Counter Shift Closing</source>
        <comment>Counter Shift Closing</comment>
        <translation>إغلاق وردية الكاشير</translation>
    </message>
    <message>
        <source>POS Counter Settings</source>
        <comment>POS Counter Settings</comment>
        <translation>إعدادات نقطة البيع</translation>
    </message>
    <message>
        <source>Contacts Directory</source>
        <comment>Contacts Directory</comment>
        <translation>دليل جهات الاتصال</translation>
    </message>
    <message>
        <source>Categories</source>
        <comment>Categories</comment>
        <translation>التصنيفات والمجموعات</translation>
    </message>
    <message>
        <source>Units</source>
        <comment>Units</comment>
        <translation>وحدات القياس</translation>
    </message>
    <message>
        <source>Adjustments</source>
        <comment>Adjustments</comment>
        <translation>تسويات المخزون</translation>
    </message>
    <message>
        <source>Timesheets Log</source>
        <comment>Timesheets Log</comment>
        <translation>سجل الدوام وساعات العمل</translation>
    </message>
    <message>
        <source>Currencies &amp; Rates</source>
        <comment>Currencies &amp; Rates</comment>
        <translation>العملات وأسعار الصرف</translation>
    </message>
    <message>
        <source>Tax Configuration</source>
        <comment>Tax Configuration</comment>
        <translation>إعدادات الضرائب</translation>
    </message>
    <message>
        <source>Tax Invoice</source>
        <comment>tax_invoice</comment>
        <translation>فاتورة ضريبية</translation>
    </message>
    <message>
        <source>Simplified Tax Invoice</source>
        <comment>simplified_tax_invoice</comment>
        <translation>فاتورة ضريبية مبسطة</translation>
    </message>
    <message>
        <source>Invoice No</source>
        <comment>invoice_no</comment>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date</source>
        <comment>date</comment>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Due Date</source>
        <comment>due_date</comment>
        <translation>تاريخ الاستحقاق</translation>
    </message>
    <message>
        <source>Tax Reg. No (TRN)</source>
        <comment>trn</comment>
        <translation>الرقم الضريبي (TRN)</translation>
    </message>
    <message>
        <source>Customer</source>
        <comment>customer</comment>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Bill To</source>
        <comment>bill_to</comment>
        <translation>فاتورة إلى</translation>
    </message>
    <message>
        <source>Branch</source>
        <comment>branch</comment>
        <translation>الفرع</translation>
    </message>
    <message>
        <source>Item &amp; Description</source>
        <comment>item_desc</comment>
        <translation>الصنف والبيان</translation>
    </message>
    <message>
        <source>Qty</source>
        <comment>qty</comment>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Rate</source>
        <comment>unit_rate</comment>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>VAT %</source>
        <comment>tax_rate</comment>
        <translation>نسبة الضريبة %</translation>
    </message>
    <message>
        <source>VAT Amount</source>
        <comment>tax_amount</comment>
        <translation>قيمة الضريبة (5%)</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <comment>subtotal</comment>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Discount</source>
        <comment>discount</comment>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Total Amount</source>
        <comment>total</comment>
        <translation>المجموع الإجمالي شامل الضريبة</translation>
    </message>
    <message>
        <source>Net Payable</source>
        <comment>net_payable</comment>
        <translation>صافي المستحق</translation>
    </message>
    <message>
        <source>Print Now</source>
        <comment>print_now</comment>
        <translation>طباعة الآن</translation>
    </message>
    <message>
        <source>Download PDF</source>
        <comment>download_pdf</comment>
        <translation>تحميل PDF</translation>
    </message>
    <message>
        <source>Bilingual (AR/EN)</source>
        <comment>bilingual_print</comment>
        <translation>طباعة ثنائية اللغة (عربي / إنجليزي)</translation>
    </message>
    <message>
        <source>English Only</source>
        <comment>english_print</comment>
        <translation>الإنجليزية فقط</translation>
    </message>
    <message>
        <source>Arabic Only</source>
        <comment>arabic_print</comment>
        <translation>العربية فقط</translation>
    </message>
    <message>
        <source>Business Overview</source>
        <comment>business_overview</comment>
        <translation>نظرة عامة على الأعمال</translation>
    </message>
    <message>
        <source>Profit and Loss Statement</source>
        <comment>profit_and_loss</comment>
        <translation>قائمة الأرباح والخسائر</translation>
    </message>
    <message>
        <source>Balance Sheet Statement</source>
        <comment>balance_sheet</comment>
        <translation>الميزانية العمومية</translation>
    </message>
    <message>
        <source>Trial Balance Statement</source>
        <comment>trial_balance</comment>
        <translation>ميزان المراجعة بالأرصدة</translation>
    </message>
    <message>
        <source>General Ledger</source>
        <comment>general_ledger</comment>
        <translation>دفتر الأستاذ العام</translation>
    </message>
    <message>
        <source>Sales by Customer</source>
        <comment>sales_by_customer</comment>
        <translation>المبيعات حسب العملاء</translation>
    </message>
    <message>
        <source>Sales by Item</source>
        <comment>sales_by_item</comment>
        <translation>المبيعات حسب الأصناف</translation>
    </message>
    <message>
        <source>Inventory Valuation Summary</source>
        <comment>inventory_valuation</comment>
        <translation>ملخص تقييم المخزون</translation>
    </message>
    <message>
        <source>AR Customer Aging Summary</source>
        <comment>ar_aging</comment>
        <translation>أعمار ديون العملاء</translation>
    </message>
    <message>
        <source>AP Supplier Aging Summary</source>
        <comment>ap_aging</comment>
        <translation>أعمار ديون الموردين</translation>
    </message>
    <message>
        <source>Assets</source>
        <comment>assets</comment>
        <translation>الأصول</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <comment>liabilities</comment>
        <translation>الخصوم</translation>
    </message>
    <message>
        <source>Equity</source>
        <comment>equity</comment>
        <translation>حقوق الملكية</translation>
    </message>
    <message>
        <source>Income</source>
        <comment>income</comment>
        <translation>الإيرادات</translation>
    </message>
    <message>
        <source>Expenses</source>
        <comment>expenses</comment>
        <translation>المصروفات</translation>
    </message>
    <message>
        <source>Net Profit</source>
        <comment>net_profit</comment>
        <translation>صافي الربح</translation>
    </message>
    <message>
        <source>Debit</source>
        <comment>debit</comment>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Credit</source>
        <comment>credit</comment>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>balance</comment>
        <translation>الرصيد</translation>
    </message>
    <message>
        <source>Consolidated (All Branches)</source>
        <comment>consolidated_branches</comment>
        <translation>موحد (كافة الفروع والمستودعات)</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>Transaction</source>
        <translation>معاملة</translation>
    </message>
    <message>
        <source>Transaction #%1</source>
        <translation>معاملة رقم %1</translation>
    </message>
    <message>
        <source>%1 | %2 | Branch: %3</source>
        <translation>%1 | %2 | الفرع: %3</translation>
    </message>
    <message numerus="yes">
        <source>Sales vouchers (%n invoices)</source>
        <translation>
            <numerusform>سندات المبيعات (%n فاتورة)</numerusform>
            <numerusform>سندات المبيعات (%n فاتورة)</numerusform>
            <numerusform>سندات المبيعات (%n فاتورتان)</numerusform>
            <numerusform>سندات المبيعات (%n فواتير)</numerusform>
            <numerusform>سندات المبيعات (%n فاتورة)</numerusform>
            <numerusform>سندات المبيعات (%n فاتورة)</numerusform>
        </translation>
    </message>
    <message>
        <source>REVENUE / EARNINGS</source>
        <translation>الإيرادات / الأرباح</translation>
    </message>
    <message>
        <source>UNBILLED TIME WORKLOG</source>
        <translation>ساعات العمل غير المفوترة</translation>
    </message>
    <message>
        <source>Logged hours pending bill</source>
        <translation>ساعات مسجلة بانتظار الفوترة</translation>
    </message>
    <message>
        <source>INVENTORY VALUATION</source>
        <translation>تقييم المخزون</translation>
    </message>
    <message>
        <source>Current asset valuation</source>
        <translation>قيمة الأصول المتداولة</translation>
    </message>
    <message>
        <source>GLOBAL BRANCHES</source>
        <translation>جميع الفروع</translation>
    </message>
    <message numerus="yes">
        <source>%n Branches</source>
        <translation>
            <numerusform>%n فرع</numerusform>
            <numerusform>%n فرع</numerusform>
            <numerusform>%n فرعان</numerusform>
            <numerusform>%n فروع</numerusform>
            <numerusform>%n فرعًا</numerusform>
            <numerusform>%n فرع</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Active Branch</source>
        <translation>فرع واحد نشط</translation>
    </message>
    <message>
        <source>Consolidated view</source>
        <translation>عرض موحد</translation>
    </message>
    <message>
        <source>Single tenant branch view</source>
        <translation>عرض فرع واحد</translation>
    </message>
    <message>
        <source>Branch Dashboard</source>
        <translation>لوحة مؤشرات الفرع</translation>
    </message>
    <message>
        <source>Corporate Consolidated Dashboard</source>
        <translation>لوحة المؤشرات الموحدة للشركة</translation>
    </message>
    <message>
        <source>Consolidated Dashboard</source>
        <translation>لوحة المؤشرات الموحدة</translation>
    </message>
    <message>
        <source>Local parameters for %1</source>
        <translation>المؤشرات المحلية لفرع %1</translation>
    </message>
    <message>
        <source>Consolidated operational and financial reports from all branches</source>
        <translation>تقارير تشغيلية ومالية موحدة لجميع الفروع</translation>
    </message>
    <message>
        <source>Consolidated operational and financial reports</source>
        <translation>تقارير تشغيلية ومالية موحدة</translation>
    </message>
    <message>
        <source>Display Currency</source>
        <translation>عملة العرض</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>المؤشر</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>القيمة</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>Branch Contributions</source>
        <translation>مساهمة الفروع</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>الفرع</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>العملة</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>المبيعات</translation>
    </message>
    <message>
        <source>Share of Revenue</source>
        <translation>الحصة من الإيرادات</translation>
    </message>
    <message>
        <source>Recent Transactions Log</source>
        <translation>سجل أحدث المعاملات</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Voucher No</source>
        <translation>رقم السند</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>البيان</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>No transactions recorded yet.</source>
        <translation>لا توجد معاملات مسجلة بعد.</translation>
    </message>
    <message>
        <source>EXPORT OVERVIEW</source>
        <translation>تصدير الملخص</translation>
    </message>
    <message>
        <source>Export Executive Overview</source>
        <translation>تصدير الملخص التنفيذي</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>ملفات CSV (*.csv)</translation>
    </message>
    <message>
        <source>Could not export the overview: %1</source>
        <translation>تعذر تصدير الملخص: %1</translation>
    </message>
    <message>
        <source>Executive Overview exported successfully to CSV / Report format.</source>
        <translation>تم تصدير الملخص التنفيذي بنجاح بصيغة CSV.</translation>
    </message>
</context>
<context>
    <name>PickerDialog</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>ReportBody</name>
    <message numerus="yes">
        <source>%n Invoices</source>
        <translation>
            <numerusform>%n فاتورة</numerusform>
            <numerusform>%n فاتورة</numerusform>
            <numerusform>%n فاتورتان</numerusform>
            <numerusform>%n فواتير</numerusform>
            <numerusform>%n فاتورة</numerusform>
            <numerusform>%n فاتورة</numerusform>
        </translation>
    </message>
    <message>
        <source>Business Overview</source>
        <translation>نظرة عامة على الأعمال</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>المبيعات</translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation>المخزون</translation>
    </message>
    <message>
        <source>Receivables</source>
        <translation>الذمم المدينة</translation>
    </message>
    <message>
        <source>Payables</source>
        <translation>الذمم الدائنة</translation>
    </message>
    <message>
        <source>Accountant</source>
        <translation>المحاسب</translation>
    </message>
    <message>
        <source>Trial Balance Statement</source>
        <translation>ميزان المراجعة بالأرصدة</translation>
    </message>
    <message>
        <source>Profit and Loss Statement</source>
        <translation>قائمة الدخل (الأرباح والخسائر)</translation>
    </message>
    <message>
        <source>Balance Sheet Statement</source>
        <translation>قائمة المركز المالي (الميزانية العمومية)</translation>
    </message>
    <message>
        <source>Inventory Valuation Summary</source>
        <translation>ملخص تقييم المخزون</translation>
    </message>
    <message>
        <source>AR Customer Aging Summary</source>
        <translation>ملخص أعمار ذمم العملاء</translation>
    </message>
    <message>
        <source>AP Supplier Aging Summary</source>
        <translation>ملخص أعمار ذمم الموردين</translation>
    </message>
    <message>
        <source>Sales by Customer</source>
        <translation>المبيعات حسب العميل</translation>
    </message>
    <message>
        <source>Sales by Item</source>
        <translation>المبيعات حسب الصنف</translation>
    </message>
    <message>
        <source>General Ledger Transactions</source>
        <translation>حركات دفتر الأستاذ العام</translation>
    </message>
    <message>
        <source>Chronological invoice totals posted against corporate trade debtors.</source>
        <translation>إجماليات الفواتير المرحّلة على العملاء المدينين بترتيبها الزمني.</translation>
    </message>
    <message>
        <source>Volume and revenues segmented by products/services SKU.</source>
        <translation>الكميات والإيرادات موزعة حسب رمز الصنف للمنتجات والخدمات.</translation>
    </message>
    <message>
        <source>Physical stock asset pricing values (purchase rate * qty).</source>
        <translation>قيمة المخزون الفعلي (سعر الشراء × الكمية).</translation>
    </message>
    <message>
        <source>Aged outstanding balances for credit control.</source>
        <translation>الأرصدة المستحقة حسب أعمارها لمراقبة الائتمان.</translation>
    </message>
    <message>
        <source>Aged payables totals owed to vendors.</source>
        <translation>إجماليات المستحق للموردين حسب أعمارها.</translation>
    </message>
    <message>
        <source>Dr/Cr detailed audit postings per account ledger.</source>
        <translation>تفاصيل القيود المدينة والدائنة لكل حساب.</translation>
    </message>
    <message>
        <source>Debit and Credit sums checking balance sheet checks.</source>
        <translation>مجاميع المدين والدائن للتحقق من توازن الحسابات.</translation>
    </message>
    <message>
        <source>Consolidated operational revenue vs expense records.</source>
        <translation>الإيرادات التشغيلية مقابل المصروفات بصورة موحدة.</translation>
    </message>
    <message>
        <source>Statement of assets, liabilities, and equity balances.</source>
        <translation>أرصدة الأصول والخصوم وحقوق الملكية.</translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation>الحساب</translation>
    </message>
    <message>
        <source>BALANCE</source>
        <translation>الرصيد</translation>
    </message>
    <message>
        <source>%1 Dr</source>
        <translation>%1 مدين</translation>
    </message>
    <message>
        <source>%1 Cr</source>
        <translation>%1 دائن</translation>
    </message>
    <message>
        <source>Trial Balance Totals</source>
        <translation>مجاميع ميزان المراجعة</translation>
    </message>
    <message>
        <source>Total Dr: %1 | Total Cr: %2</source>
        <translation>إجمالي المدين: %1 | إجمالي الدائن: %2</translation>
    </message>
    <message>
        <source>Revenues (Income)</source>
        <translation>الإيرادات</translation>
    </message>
    <message>
        <source>Operating Expenses</source>
        <translation>المصروفات التشغيلية</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Total Operating Expenses</source>
        <translation>إجمالي المصروفات التشغيلية</translation>
    </message>
    <message>
        <source>Net Operating Income</source>
        <translation>صافي الربح التشغيلي</translation>
    </message>
    <message>
        <source>Net Operating Loss</source>
        <translation>صافي الخسارة التشغيلية</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>الأصول</translation>
    </message>
    <message>
        <source>Liabilities &amp; Capital Equity</source>
        <translation>الخصوم وحقوق الملكية</translation>
    </message>
    <message>
        <source>Total Assets</source>
        <translation>إجمالي الأصول</translation>
    </message>
    <message>
        <source>LIABILITIES</source>
        <translation>الخصوم</translation>
    </message>
    <message>
        <source>CAPITAL EQUITY</source>
        <translation>حقوق الملكية</translation>
    </message>
    <message>
        <source>Current period profit / (loss)</source>
        <translation>ربح / (خسارة) الفترة الحالية</translation>
    </message>
    <message>
        <source>Total Liabilities &amp; Equity</source>
        <translation>إجمالي الخصوم وحقوق الملكية</translation>
    </message>
    <message>
        <source>ITEM SKU</source>
        <translation>رمز الصنف</translation>
    </message>
    <message>
        <source>ITEM NAME</source>
        <translation>اسم الصنف</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>STOCK QTY</source>
        <translation>الكمية بالمخزون</translation>
    </message>
    <message>
        <source>PURCHASE RATE</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>VALUATION (%1)</source>
        <translation>القيمة (%1)</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>منتج</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>خدمة</translation>
    </message>
    <message>
        <source>Total Inventory Valuation</source>
        <translation>إجمالي قيمة المخزون</translation>
    </message>
    <message>
        <source>CUSTOMER NAME</source>
        <translation>اسم العميل</translation>
    </message>
    <message>
        <source>VENDOR NAME</source>
        <translation>اسم المورد</translation>
    </message>
    <message>
        <source>OUTSTANDING RECEIVABLE BALANCE</source>
        <translation>رصيد الذمم المدينة المستحق</translation>
    </message>
    <message>
        <source>OUTSTANDING PAYABLE BALANCE</source>
        <translation>رصيد الذمم الدائنة المستحق</translation>
    </message>
    <message>
        <source>No outstanding aging transactions.</source>
        <translation>لا توجد أرصدة مستحقة.</translation>
    </message>
    <message>
        <source>INVOICE COUNT</source>
        <translation>عدد الفواتير</translation>
    </message>
    <message>
        <source>TOTAL SALES (%1)</source>
        <translation>إجمالي المبيعات (%1)</translation>
    </message>
    <message>
        <source>No customer sales records found.</source>
        <translation>لا توجد مبيعات مسجلة للعملاء.</translation>
    </message>
    <message>
        <source>SKU / CODE</source>
        <translation>رمز الصنف</translation>
    </message>
    <message>
        <source>ITEM DESCRIPTION</source>
        <translation>بيان الصنف</translation>
    </message>
    <message>
        <source>QTY SOLD</source>
        <translation>الكمية المباعة</translation>
    </message>
    <message>
        <source>REVENUE (%1)</source>
        <translation>الإيرادات (%1)</translation>
    </message>
    <message>
        <source>No item sales records found.</source>
        <translation>لا توجد مبيعات مسجلة للأصناف.</translation>
    </message>
    <message>
        <source>Pcs</source>
        <translation>قطعة</translation>
    </message>
    <message>
        <source>Item #%1</source>
        <translation>صنف رقم %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>قيد يومية</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>VOUCHER #</source>
        <translation>رقم السند</translation>
    </message>
    <message>
        <source>ACCOUNT / NARRATION</source>
        <translation>الحساب / البيان</translation>
    </message>
    <message>
        <source>DEBIT</source>
        <translation>مدين</translation>
    </message>
    <message>
        <source>CREDIT</source>
        <translation>دائن</translation>
    </message>
    <message>
        <source>No journal transaction audit postings found.</source>
        <translation>لا توجد قيود يومية مرحّلة.</translation>
    </message>
    <message>
        <source>%1 Report Selected</source>
        <translation>تم اختيار تقرير %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>صفحة %1 من %2</translation>
    </message>
    <message>
        <source>Consolidated</source>
        <translation>موحد</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>الشركة</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>العملة</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>النطاق</translation>
    </message>
    <message>
        <source>Tax Reg. No (TRN)</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Consolidated (All Branches)</source>
        <translation>موحد (كافة الفروع)</translation>
    </message>
    <message>
        <source>Branch Scope</source>
        <translation>نطاق الفروع</translation>
    </message>
    <message>
        <source>FINANCIAL STATEMENT</source>
        <translation>قائمة مالية معتمدة</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>العملة</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>تاريخ الطباعة</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>طباعة التقرير</translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation>طباعة القائمة</translation>
    </message>
    <message>
        <source>Download PDF</source>
        <translation>تحميل PDF</translation>
    </message>
    <message>
        <source>Print Now</source>
        <translation>طباعة الآن</translation>
    </message>
</context>
<context>
    <name>ReportVoucherKinds</name>
    <message>
        <source>Sales Invoice</source>
        <translation>فاتورة مبيعات</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>مبيعات</translation>
    </message>
    <message>
        <source>POS Sales</source>
        <translation>مبيعات نقطة البيع</translation>
    </message>
    <message>
        <source>Sales Return</source>
        <translation>مرتجع مبيعات</translation>
    </message>
    <message>
        <source>Purchase Bill</source>
        <translation>فاتورة مشتريات</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>مشتريات</translation>
    </message>
    <message>
        <source>Purchase Return</source>
        <translation>مرتجع مشتريات</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>سند قبض</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>سند صرف</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>قيد يومية</translation>
    </message>
    <message>
        <source>Voucher</source>
        <translation>سند</translation>
    </message>
    <message>
        <source>POS Sale</source>
        <translation>مبيعات نقطة البيع</translation>
    </message>
    <message>
        <source>Purchase Invoice</source>
        <translation>فاتورة مشتريات</translation>
    </message>
    <message>
        <source>Receipt Voucher</source>
        <translation>سند قبض</translation>
    </message>
    <message>
        <source>Payment Voucher</source>
        <translation>سند صرف</translation>
    </message>
    <message>
        <source>Journal Voucher</source>
        <translation>قيد يومية</translation>
    </message>
    <message>
        <source>Credit Note</source>
        <translation>إشعار دائن</translation>
    </message>
    <message>
        <source>Debit Note</source>
        <translation>إشعار مدين</translation>
    </message>
    <message>
        <source>Quotation</source>
        <translation>عرض سعر</translation>
    </message>
    <message>
        <source>Purchase Order</source>
        <translation>أمر شراء</translation>
    </message>
    <message>
        <source>Stock Transfer</source>
        <translation>مناقلة مخزون</translation>
    </message>
</context>
<context>
    <name>ReportsCenterScreen</name>
    <message>
        <source>Reports Center</source>
        <translation>مركز التقارير المالية</translation>
    </message>
    <message>
        <source>Generate compliant tax statements, trial balances, and inventory assets.</source>
        <translation>إعداد القوائم الضريبية المعتمدة وموازين المراجعة وتقييم المخزون.</translation>
    </message>
    <message>
        <source>Consolidated (All Branches)</source>
        <translation>موحد (كافة الفروع)</translation>
    </message>
    <message>
        <source>Back to Reports Directory</source>
        <translation>العودة إلى دليل التقارير</translation>
    </message>
    <message>
        <source>Report Category</source>
        <translation>فئة التقارير</translation>
    </message>
    <message>
        <source>%1 Reports</source>
        <translation>تقارير %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Report %1 PDF downloaded successfully. Saved as %2</source>
        <translation>تم تحميل ملف PDF لتقرير %1 بنجاح، وحُفظ باسم %2</translation>
    </message>
    <message>
        <source>Could not save the PDF of report %1: %2.</source>
        <translation>تعذر حفظ ملف PDF لتقرير %1: %2.</translation>
    </message>
    <message>
        <source>Sent %1 to printer queue.</source>
        <translation>أُرسل %1 إلى قائمة انتظار الطابعة.</translation>
    </message>
    <message>
        <source>Printing %1 failed.</source>
        <translation>تعذرت طباعة %1.</translation>
    </message>
</context>
</TS>
