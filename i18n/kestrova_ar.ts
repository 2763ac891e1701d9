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
    <name>BranchesModel</name>
    <message numerus="yes">
        <source>%n Stores</source>
        <translation>
            <numerusform>%n متجر</numerusform>
            <numerusform>%n متجر</numerusform>
            <numerusform>%n متجران</numerusform>
            <numerusform>%n متاجر</numerusform>
            <numerusform>%n متجرًا</numerusform>
            <numerusform>%n متجر</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hubs</source>
        <translation>
            <numerusform>%n مستودع</numerusform>
            <numerusform>%n مستودع</numerusform>
            <numerusform>%n مستودعان</numerusform>
            <numerusform>%n مستودعات</numerusform>
            <numerusform>%n مستودعًا</numerusform>
            <numerusform>%n مستودع</numerusform>
        </translation>
    </message>
    <message>
        <source>All Branches</source>
        <translation>كافة الفروع</translation>
    </message>
    <message>
        <source>Branch Name is required</source>
        <translation>اسم الفرع مطلوب</translation>
    </message>
    <message>
        <source>Branch code &quot;%1&quot; is already used by &quot;%2&quot;.</source>
        <translation>رمز الفرع &quot;%1&quot; مستخدم من قبل الفرع &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Branch code &quot;%1&quot; is already used by the deactivated branch &quot;%2&quot;.</source>
        <translation>رمز الفرع &quot;%1&quot; مستخدم من قبل الفرع الموقوف &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>BranchesScreen</name>
    <message>
        <source>Multi-Branch Retail Management</source>
        <translation>إدارة الفروع ومتاجر التجزئة</translation>
    </message>
    <message>
        <source>Manage retail stores, POS counters, central warehouses, and localized tax configurations.</source>
        <translation>إدارة متاجر التجزئة ونقاط البيع والمستودعات المركزية وإعدادات الضريبة لكل فرع.</translation>
    </message>
    <message>
        <source>NEW RETAIL STORE / BRANCH</source>
        <translation>فرع / متجر جديد</translation>
    </message>
    <message>
        <source>Total Retail Stores</source>
        <translation>إجمالي متاجر التجزئة</translation>
    </message>
    <message>
        <source>Logistics Warehouses</source>
        <translation>المستودعات اللوجستية</translation>
    </message>
    <message>
        <source>Consolidated Sales</source>
        <translation>المبيعات الموحدة</translation>
    </message>
    <message>
        <source>Active Scope</source>
        <translation>النطاق الحالي</translation>
    </message>
    <message>
        <source>Search name, code or address…</source>
        <translation>ابحث بالاسم أو الرمز أو العنوان…</translation>
    </message>
    <message>
        <source>All Facilities</source>
        <translation>كل المنشآت</translation>
    </message>
    <message>
        <source>Retail Stores</source>
        <translation>متاجر التجزئة</translation>
    </message>
    <message>
        <source>Warehouses</source>
        <translation>المستودعات</translation>
    </message>
    <message>
        <source>Refresh Branches</source>
        <translation>تحديث الفروع</translation>
    </message>
    <message>
        <source>No retail branches found matching your search.</source>
        <translation>لا توجد فروع تطابق بحثك.</translation>
    </message>
    <message>
        <source>Add First Retail Store</source>
        <translation>أضف أول متجر</translation>
    </message>
    <message>
        <source>Switched active workspace to &quot;%1&quot;</source>
        <translation>تم التبديل إلى الفرع &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Edit Branch: %1</source>
        <translation>تعديل الفرع: %1</translation>
    </message>
    <message>
        <source>Add Retail Branch / Store</source>
        <translation>إضافة فرع / متجر</translation>
    </message>
    <message>
        <source>Branch / Store Name *</source>
        <translation>اسم الفرع / المتجر *</translation>
    </message>
    <message>
        <source>e.g. Larkmoor Mall Retail Store</source>
        <translation>مثال: متجر لاركمور مول</translation>
    </message>
    <message>
        <source>Branch Code</source>
        <translation>رمز الفرع</translation>
    </message>
    <message>
        <source>e.g. BR-MALL</source>
        <translation>مثال: BR-MALL</translation>
    </message>
    <message>
        <source>Retail Store / POS</source>
        <translation>متجر تجزئة / نقطة بيع</translation>
    </message>
    <message>
        <source>Logistics Warehouse</source>
        <translation>مستودع لوجستي</translation>
    </message>
    <message>
        <source>Currency *</source>
        <translation>العملة *</translation>
    </message>
    <message>
        <source>Facility Type *</source>
        <translation>نوع المنشأة *</translation>
    </message>
    <message>
        <source>Contact Phone</source>
        <translation>هاتف التواصل</translation>
    </message>
    <message>
        <source>Store Email</source>
        <translation>البريد الإلكتروني للمتجر</translation>
    </message>
    <message>
        <source>Branch Tax TRN / VAT Number</source>
        <translation>الرقم الضريبي للفرع</translation>
    </message>
    <message>
        <source>e.g. 100234567800003</source>
        <translation>مثال: 100234567800003</translation>
    </message>
    <message>
        <source>Physical Location &amp; Address</source>
        <translation>الموقع والعنوان</translation>
    </message>
    <message>
        <source>Shop 104, Ground Floor, Mall of Verdane, Dubai</source>
        <translation>محل 104، الطابق الأرضي، مول فيردان، دبي</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Update Branch</source>
        <translation>تحديث الفرع</translation>
    </message>
    <message>
        <source>Save Branch</source>
        <translation>حفظ الفرع</translation>
    </message>
    <message>
        <source>Branch &quot;%1&quot; saved successfully!</source>
        <translation>تم حفظ الفرع &quot;%1&quot; بنجاح!</translation>
    </message>
    <message>
        <source>Failed to save branch.</source>
        <translation>تعذّر حفظ الفرع.</translation>
    </message>
    <message>
        <source>Deactivate Branch</source>
        <translation>إيقاف الفرع</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate &quot;%1&quot;? Transactions already posted will be preserved in history.</source>
        <translation>هل تريد بالتأكيد إيقاف الفرع &quot;%1&quot;؟ ستبقى الحركات المرحّلة محفوظة في السجل.</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Failed to deactivate branch.</source>
        <translation>تعذّر إيقاف الفرع.</translation>
    </message>
    <message>
        <source>Branch &quot;%1&quot; deactivated.</source>
        <translation>تم إيقاف الفرع &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>WAREHOUSE</source>
        <translation>مستودع</translation>
    </message>
    <message>
        <source>RETAIL POS</source>
        <translation>نقطة بيع</translation>
    </message>
    <message>
        <source>ACTIVE WORKSPACE</source>
        <translation>الفرع الحالي</translation>
    </message>
    <message>
        <source>No physical address specified</source>
        <translation>لم يُحدَّد عنوان</translation>
    </message>
    <message>
        <source>TRN: %1</source>
        <translation>الرقم الضريبي: %1</translation>
    </message>
    <message>
        <source>Currency: %1</source>
        <translation>العملة: %1</translation>
    </message>
    <message>
        <source>SALES VOUCHERS</source>
        <translation>فواتير المبيعات</translation>
    </message>
    <message>
        <source>TOTAL REVENUE</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Currently Selected</source>
        <translation>الفرع المحدد حاليًا</translation>
    </message>
    <message>
        <source>Switch Here</source>
        <translation>التبديل إلى هذا الفرع</translation>
    </message>
    <message>
        <source>Edit Branch</source>
        <translation>تعديل الفرع</translation>
    </message>
    <message>
        <source>AED - UAE Dirham</source>
        <translation>درهم إماراتي - ⁦AED⁩</translation>
    </message>
    <message>
        <source>USD - US Dollar</source>
        <translation>دولار أمريكي - ⁦USD⁩</translation>
    </message>
    <message>
        <source>SAR - Saudi Riyal</source>
        <translation>ريال سعودي - ⁦SAR⁩</translation>
    </message>
    <message>
        <source>OMR - Omani Rial</source>
        <translation>ريال عماني - ⁦OMR⁩</translation>
    </message>
    <message>
        <source>GBP - British Pound</source>
        <translation>جنيه إسترليني - ⁦GBP⁩</translation>
    </message>
    <message>
        <source>EUR - Euro</source>
        <translation>يورو - ⁦EUR⁩</translation>
    </message>
    <message>
        <source>INR - Indian Rupee</source>
        <translation>روبية هندية - ⁦INR⁩</translation>
    </message>
    <message>
        <source>store@company.example</source>
        <translation>مثال: ⁦store@company.example⁩</translation>
    </message>
</context>
<context>
    <name>ContactsModel</name>
    <message>
        <source>Credit Limit must be a number.</source>
        <translation>يجب أن يكون حد الائتمان رقمًا.</translation>
    </message>
</context>
<context>
    <name>ContactsScreen</name>
    <message>
        <source>Contacts Directory</source>
        <translation>دليل جهات الاتصال</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation>الموردون</translation>
    </message>
    <message>
        <source>Manage Customers, Suppliers, Credit Limits, and Ledger Balances.</source>
        <translation>إدارة العملاء والموردين وحدود الائتمان والأرصدة.</translation>
    </message>
    <message>
        <source>Search contacts...</source>
        <translation>البحث في جهات الاتصال...</translation>
    </message>
    <message>
        <source>Manage Customers, Suppliers, Credit Limits, and Outstanding Ledger Balances.</source>
        <translation>إدارة العملاء والموردين وحدود الائتمان والأرصدة المستحقة.</translation>
    </message>
    <message>
        <source>Search by contact name, company, or phone...</source>
        <translation>ابحث باسم جهة الاتصال أو الشركة أو الهاتف...</translation>
    </message>
    <message>
        <source>Add New Supplier</source>
        <translation>إضافة مورد جديد</translation>
    </message>
    <message>
        <source>Add New Customer</source>
        <translation>إضافة عميل جديد</translation>
    </message>
    <message>
        <source>Contact Name *</source>
        <translation>اسم جهة الاتصال *</translation>
    </message>
    <message>
        <source>Company / Business Name</source>
        <translation>اسم الشركة / النشاط التجاري</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>رقم الهاتف</translation>
    </message>
    <message>
        <source>TRN / VAT Number</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Credit Limit (%1)</source>
        <translation>حد الائتمان (%1)</translation>
    </message>
    <message>
        <source>Full Address (Building, Street, PO Box, City, Country)</source>
        <translation>العنوان الكامل (المبنى، الشارع، صندوق البريد، المدينة، الدولة)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Contact</source>
        <translation>حفظ جهة الاتصال</translation>
    </message>
    <message>
        <source>Failed to save contact.</source>
        <translation>تعذّر حفظ جهة الاتصال.</translation>
    </message>
    <message>
        <source>New Supplier</source>
        <translation>مورد جديد</translation>
    </message>
    <message>
        <source>New Customer</source>
        <translation>عميل جديد</translation>
    </message>
    <message>
        <source>No Supplier records found.</source>
        <translation>لا يوجد موردون.</translation>
    </message>
    <message>
        <source>No Customer records found.</source>
        <translation>لا يوجد عملاء.</translation>
    </message>
</context>
<context>
    <name>ContactsTableModel</name>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>الرمز</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>الشركة</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>TRN / VAT</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Credit Limit (%1)</source>
        <translation>حد الائتمان (%1)</translation>
    </message>
    <message>
        <source>Balance (%1)</source>
        <translation>الرصيد (%1)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
</context>
<context>
    <name>CreateEntryDialog</name>
    <message>
        <source>Edit %1 Entry</source>
        <translation>تعديل %1</translation>
    </message>
    <message>
        <source>New %1 Entry</source>
        <translation>إضافة %1</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>UPDATE ENTRY</source>
        <translation>تحديث القيد</translation>
    </message>
    <message>
        <source>SAVE ENTRY</source>
        <translation>حفظ القيد</translation>
    </message>
    <message>
        <source>Updated %1 successfully</source>
        <translation>تم تحديث %1 بنجاح</translation>
    </message>
    <message>
        <source>Created new %1 successfully</source>
        <translation>تم إنشاء %1 بنجاح</translation>
    </message>
</context>
<context>
    <name>CurrenciesScreen</name>
    <message>
        <source>Currencies &amp; Exchange Rates</source>
        <translation>العملات وأسعار الصرف</translation>
    </message>
    <message>
        <source>Manage active transaction currencies, symbols, and dynamic exchange rates.</source>
        <translation>إدارة عملات المعاملات ورموزها وأسعار صرفها.</translation>
    </message>
    <message>
        <source>+ Add Currency</source>
        <translation>+ إضافة عملة</translation>
    </message>
    <message>
        <source>No currencies registered yet.</source>
        <translation>لا توجد عملات مسجلة بعد.</translation>
    </message>
    <message>
        <source>Add Currency</source>
        <translation>إضافة عملة</translation>
    </message>
    <message>
        <source>BASE CURRENCY</source>
        <translation>العملة الأساسية</translation>
    </message>
    <message>
        <source>Exchange Rate: %1 (Relative to Base)</source>
        <translation>سعر الصرف: %1 (مقابل العملة الأساسية)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Saving the currency failed.</source>
        <translation>تعذّر حفظ العملة.</translation>
    </message>
</context>
<context>
    <name>CurrencyDialog</name>
    <message>
        <source>Edit Currency %1</source>
        <translation>تعديل العملة %1</translation>
    </message>
    <message>
        <source>Add New Currency</source>
        <translation>إضافة عملة جديدة</translation>
    </message>
    <message>
        <source>Currency Code (e.g. AED, USD, EUR)</source>
        <translation>رمز العملة (مثال: AED، USD، EUR)</translation>
    </message>
    <message>
        <source>Currency Name (e.g. UAE Dirham)</source>
        <translation>اسم العملة (مثال: درهم إماراتي)</translation>
    </message>
    <message>
        <source>Symbol (e.g. AED, $, €)</source>
        <translation>الرمز (مثال: AED، $، €)</translation>
    </message>
    <message>
        <source>Exchange Rate</source>
        <translation>سعر الصرف</translation>
    </message>
    <message>
        <source>Set as Base Currency</source>
        <translation>تعيين كعملة أساسية</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Currency</source>
        <translation>حفظ العملة</translation>
    </message>
    <message>
        <source>Enter the exchange rate as a number above 0 (for example 3.6725).</source>
        <translation>أدخل سعر الصرف رقمًا أكبر من 0 (مثال: 3.6725).</translation>
    </message>
</context>
<context>
    <name>GenericRegistryScreen</name>
    <message>
        <source>Manage, view, and track transaction ledgers for %1.</source>
        <translation>إدارة وعرض ومتابعة سجلات %1.</translation>
    </message>
    <message>
        <source>NEW %1</source>
        <translation>إضافة %1</translation>
    </message>
    <message>
        <source>Search in listing...</source>
        <translation>البحث في القائمة...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>عوامل التصفية</translation>
    </message>
    <message>
        <source>No matching records found.</source>
        <translation>لا توجد سجلات مطابقة.</translation>
    </message>
    <message>
        <source>Filter Registry Records</source>
        <translation>تصفية السجلات</translation>
    </message>
    <message>
        <source>Filter options applied: Active records, latest transaction dates, and selected branch parameters.</source>
        <translation>خيارات التصفية المطبقة: السجلات النشطة، وأحدث تواريخ المعاملات، ومعايير الفرع المحدد.</translation>
    </message>
    <message>
        <source>Apply Filters</source>
        <translation>تطبيق التصفية</translation>
    </message>
</context>
<context>
    <name>JournalBalance</name>
    <message>
        <source>Amount is too large.</source>
        <translation>المبلغ كبير جدًا.</translation>
    </message>
    <message>
        <source>Double Entry Balanced</source>
        <translation>القيد المزدوج متوازن</translation>
    </message>
    <message>
        <source>Imbalance: %1</source>
        <translation>فرق غير متوازن: %1</translation>
    </message>
</context>
<context>
    <name>JournalEntryDialog</name>
    <message>
        <source>Post General Journal Ledger</source>
        <translation>ترحيل قيد يومية</translation>
    </message>
    <message>
        <source>Journal Number *</source>
        <translation>رقم القيد *</translation>
    </message>
    <message>
        <source>Reference Number</source>
        <translation>الرقم المرجعي</translation>
    </message>
    <message>
        <source>Journal Currency</source>
        <translation>عملة القيد</translation>
    </message>
    <message>
        <source>Posting Branch</source>
        <translation>فرع الترحيل</translation>
    </message>
    <message>
        <source>Double-Entry Ledger Lines</source>
        <translation>بنود القيد المزدوج</translation>
    </message>
    <message>
        <source>+  ADD LINE ROW</source>
        <translation>+  إضافة بند</translation>
    </message>
    <message>
        <source>Journal Notes / Narration</source>
        <translation>ملاحظات / بيان القيد</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>POST JOURNAL</source>
        <translation>ترحيل القيد</translation>
    </message>
    <message>
        <source>Ledger Account #%1</source>
        <translation>حساب الأستاذ رقم %1</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Remove line</source>
        <translation>حذف البند</translation>
    </message>
    <message>
        <source>Dr: %1 | Cr: %2</source>
        <translation>مدين: %1 | دائن: %2</translation>
    </message>
    <message>
        <source>Select a ledger for all entry rows.</source>
        <translation>اختر حسابًا لكل بنود القيد.</translation>
    </message>
    <message>
        <source>Saving voucher failed.</source>
        <translation>تعذّر حفظ القيد.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>LogTimeDialog</name>
    <message>
        <source>Log Work Hours</source>
        <translation>تسجيل ساعات العمل</translation>
    </message>
    <message>
        <source>Customer Name *</source>
        <translation>اسم العميل *</translation>
    </message>
    <message>
        <source>Project Name *</source>
        <translation>اسم المشروع *</translation>
    </message>
    <message>
        <source>Task / Activity Details *</source>
        <translation>تفاصيل المهمة / النشاط *</translation>
    </message>
    <message>
        <source>Employee Name *</source>
        <translation>اسم الموظف *</translation>
    </message>
    <message>
        <source>Logged Duration (Minutes) *</source>
        <translation>المدة المسجلة (بالدقائق) *</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>SAVE WORKLOG</source>
        <translation>حفظ سجل العمل</translation>
    </message>
    <message>
        <source>Saving the worklog failed.</source>
        <translation>تعذّر حفظ سجل العمل.</translation>
    </message>
</context>
<context>
    <name>ManualJournalsScreen</name>
    <message>
        <source>Manual Journals</source>
        <translation>القيود اليدوية</translation>
    </message>
    <message>
        <source>Review manual audit adjustments and ledger entries.</source>
        <translation>مراجعة قيود التسوية اليدوية وقيود دفتر الأستاذ.</translation>
    </message>
    <message>
        <source>NEW JOURNAL</source>
        <translation>قيد يومية جديد</translation>
    </message>
    <message>
        <source>No manual journals recorded.</source>
        <translation>لا توجد قيود يدوية مسجلة.</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>JOURNAL #</source>
        <translation>رقم القيد</translation>
    </message>
    <message>
        <source>REFERENCE NUMBER</source>
        <translation>الرقم المرجعي</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>AMOUNT</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>PUBLISHED</source>
        <translation>مرحّل</translation>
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
    <name>Registries</name>
    <message>
        <source>Quotations &amp; Estimates</source>
        <translation>عروض الأسعار والتقديرات</translation>
    </message>
    <message>
        <source>Quotation</source>
        <translation>عرض سعر</translation>
    </message>
    <message>
        <source>Sales Returns &amp; Credit Notes</source>
        <translation>مرتجعات المبيعات والإشعارات الدائنة</translation>
    </message>
    <message>
        <source>Credit Note</source>
        <translation>إشعار دائن</translation>
    </message>
    <message>
        <source>Consignment Out Ledger</source>
        <translation>سجل بضاعة الأمانة الصادرة</translation>
    </message>
    <message>
        <source>Consignment Out</source>
        <translation>بضاعة أمانة صادرة</translation>
    </message>
    <message>
        <source>Wholesale Trade Registry</source>
        <translation>سجل تجارة الجملة</translation>
    </message>
    <message>
        <source>Wholesale Contract</source>
        <translation>عقد بيع بالجملة</translation>
    </message>
    <message>
        <source>Purchase Orders (PO)</source>
        <translation>أوامر الشراء</translation>
    </message>
    <message>
        <source>Purchase Order</source>
        <translation>أمر شراء</translation>
    </message>
    <message>
        <source>Purchase Returns &amp; Debit Notes</source>
        <translation>مرتجعات المشتريات والإشعارات المدينة</translation>
    </message>
    <message>
        <source>Debit Note</source>
        <translation>إشعار مدين</translation>
    </message>
    <message>
        <source>Purchase Requisitions</source>
        <translation>طلبات الشراء</translation>
    </message>
    <message>
        <source>Requisition</source>
        <translation>طلب شراء</translation>
    </message>
    <message>
        <source>Consignment In Ledger</source>
        <translation>سجل بضاعة الأمانة الواردة</translation>
    </message>
    <message>
        <source>Consignment In</source>
        <translation>بضاعة أمانة واردة</translation>
    </message>
    <message>
        <source>Receipt Vouchers (F7)</source>
        <translation>سندات القبض (F7)</translation>
    </message>
    <message>
        <source>Receipt Entry</source>
        <translation>سند قبض</translation>
    </message>
    <message>
        <source>Payment Vouchers (F8)</source>
        <translation>سندات الصرف (F8)</translation>
    </message>
    <message>
        <source>Payment Entry</source>
        <translation>سند صرف</translation>
    </message>
    <message>
        <source>Stock Units</source>
        <translation>وحدات المخزون</translation>
    </message>
    <message>
        <source>Unit of Measure</source>
        <translation>وحدة قياس</translation>
    </message>
    <message>
        <source>Inventory Adjustments</source>
        <translation>تسويات المخزون</translation>
    </message>
    <message>
        <source>Adjustment Entry</source>
        <translation>قيد تسوية</translation>
    </message>
    <message>
        <source>Chart of Accounts Ledger</source>
        <translation>دليل الحسابات</translation>
    </message>
    <message>
        <source>Account Ledger</source>
        <translation>حساب أستاذ</translation>
    </message>
    <message>
        <source>Total Estimates</source>
        <translation>إجمالي عروض الأسعار</translation>
    </message>
    <message>
        <source>Approved Estimates</source>
        <translation>عروض الأسعار المعتمدة</translation>
    </message>
    <message>
        <source>Total Credit Notes</source>
        <translation>إجمالي الإشعارات الدائنة</translation>
    </message>
    <message>
        <source>Total Dispatched</source>
        <translation>إجمالي المرسَل</translation>
    </message>
    <message numerus="yes">
        <source>%n Shipments</source>
        <translation>
            <numerusform>%n شحنة</numerusform>
            <numerusform>%n شحنة</numerusform>
            <numerusform>%n شحنتان</numerusform>
            <numerusform>%n شحنات</numerusform>
            <numerusform>%n شحنة</numerusform>
            <numerusform>%n شحنة</numerusform>
        </translation>
    </message>
    <message>
        <source>Total Wholesale Deals</source>
        <translation>إجمالي صفقات الجملة</translation>
    </message>
    <message>
        <source>Total Purchase Orders</source>
        <translation>إجمالي أوامر الشراء</translation>
    </message>
    <message>
        <source>Debit Write-offs</source>
        <translation>الإشعارات المدينة</translation>
    </message>
    <message numerus="yes">
        <source>%n Note(s)</source>
        <translation>
            <numerusform>%n إشعار</numerusform>
            <numerusform>%n إشعار</numerusform>
            <numerusform>%n إشعاران</numerusform>
            <numerusform>%n إشعارات</numerusform>
            <numerusform>%n إشعارًا</numerusform>
            <numerusform>%n إشعار</numerusform>
        </translation>
    </message>
    <message>
        <source>Internal Requisitions</source>
        <translation>الطلبات الداخلية</translation>
    </message>
    <message>
        <source>Incoming Shipments</source>
        <translation>الشحنات الواردة</translation>
    </message>
    <message>
        <source>Total Receipts Posted</source>
        <translation>إجمالي سندات القبض المرحّلة</translation>
    </message>
    <message>
        <source>Total Payments Posted</source>
        <translation>إجمالي سندات الصرف المرحّلة</translation>
    </message>
    <message>
        <source>Base Units</source>
        <translation>الوحدات الأساسية</translation>
    </message>
    <message>
        <source>Adjustments Recorded</source>
        <translation>التسويات المسجلة</translation>
    </message>
    <message>
        <source>Total Ledgers</source>
        <translation>إجمالي الحسابات</translation>
    </message>
    <message>
        <source>quotations</source>
        <translation>عروض الأسعار</translation>
    </message>
    <message>
        <source>credit notes</source>
        <translation>الإشعارات الدائنة</translation>
    </message>
    <message>
        <source>consignments out</source>
        <translation>بضاعة الأمانة الصادرة</translation>
    </message>
    <message>
        <source>wholesale contracts</source>
        <translation>عقود البيع بالجملة</translation>
    </message>
    <message>
        <source>purchase orders</source>
        <translation>أوامر الشراء</translation>
    </message>
    <message>
        <source>debit notes</source>
        <translation>الإشعارات المدينة</translation>
    </message>
    <message>
        <source>requisitions</source>
        <translation>طلبات الشراء</translation>
    </message>
    <message>
        <source>consignments in</source>
        <translation>بضاعة الأمانة الواردة</translation>
    </message>
    <message>
        <source>receipt entries</source>
        <translation>سندات القبض</translation>
    </message>
    <message>
        <source>payment entries</source>
        <translation>سندات الصرف</translation>
    </message>
    <message>
        <source>units of measure</source>
        <translation>وحدات القياس</translation>
    </message>
    <message>
        <source>adjustment entries</source>
        <translation>قيود التسوية</translation>
    </message>
    <message>
        <source>account ledgers</source>
        <translation>حسابات الأستاذ</translation>
    </message>
</context>
<context>
    <name>RegistryColumns</name>
    <message>
        <source>QUOTE NO</source>
        <translation>رقم العرض</translation>
    </message>
    <message>
        <source>CUSTOMER</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>AMOUNT</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>CREDIT NOTE</source>
        <translation>الإشعار الدائن</translation>
    </message>
    <message>
        <source>REFUND</source>
        <translation>المبلغ المرتجع</translation>
    </message>
    <message>
        <source>CONS NO</source>
        <translation>رقم الأمانة</translation>
    </message>
    <message>
        <source>CONSIGNEE</source>
        <translation>المرسل إليه</translation>
    </message>
    <message>
        <source>VALUATION</source>
        <translation>القيمة</translation>
    </message>
    <message>
        <source>WS NO</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>DISTRIBUTOR</source>
        <translation>الموزع</translation>
    </message>
    <message>
        <source>PO NO</source>
        <translation>رقم أمر الشراء</translation>
    </message>
    <message>
        <source>SUPPLIER</source>
        <translation>المورد</translation>
    </message>
    <message>
        <source>DEBIT NOTE</source>
        <translation>الإشعار المدين</translation>
    </message>
    <message>
        <source>DEBIT</source>
        <translation>المبلغ المدين</translation>
    </message>
    <message>
        <source>REQ NO</source>
        <translation>رقم الطلب</translation>
    </message>
    <message>
        <source>DEPT</source>
        <translation>القسم</translation>
    </message>
    <message>
        <source>URGENCY</source>
        <translation>الأولوية</translation>
    </message>
    <message>
        <source>CONSIGNOR</source>
        <translation>المرسِل</translation>
    </message>
    <message>
        <source>RECEIPT NO</source>
        <translation>رقم السند</translation>
    </message>
    <message>
        <source>FROM</source>
        <translation>المستلم منه</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>PAYMENT NO</source>
        <translation>رقم السند</translation>
    </message>
    <message>
        <source>TO</source>
        <translation>المدفوع له</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>ABBREV</source>
        <translation>الاختصار</translation>
    </message>
    <message>
        <source>DECIMALS</source>
        <translation>المنازل العشرية</translation>
    </message>
    <message>
        <source>ADJ NO</source>
        <translation>رقم التسوية</translation>
    </message>
    <message>
        <source>ITEM</source>
        <translation>الصنف</translation>
    </message>
    <message>
        <source>QTY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>REASON</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>الرمز</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>BALANCE</source>
        <translation>الرصيد</translation>
    </message>
</context>
<context>
    <name>RegistryTableModel</name>
    <message>
        <source>Edit Record</source>
        <translation>تعديل السجل</translation>
    </message>
</context>
<context>
    <name>RegistryValues</name>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>مدفوع</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>مكتمل</translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>معتمد</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>متأخر</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>مرفوض</translation>
    </message>
    <message>
        <source>Bank Transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>نقدًا</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>شيك</translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation>بطاقة ائتمان</translation>
    </message>
    <message>
        <source>Online Payment</source>
        <translation>دفع إلكتروني</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>أصول</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>الأصول</translation>
    </message>
    <message>
        <source>Liability</source>
        <translation>خصوم</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation>الخصوم</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>حقوق الملكية</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>إيرادات</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>مصروفات</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>المصروفات</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>قطعة</translation>
    </message>
    <message>
        <source>Kilogram</source>
        <translation>كيلوغرام</translation>
    </message>
    <message>
        <source>Box (24 Pcs)</source>
        <translation>صندوق (24 قطعة)</translation>
    </message>
    <message>
        <source>Litre</source>
        <translation>لتر</translation>
    </message>
    <message>
        <source>Pack</source>
        <translation>حزمة</translation>
    </message>
    <message>
        <source>Pcs</source>
        <translation>قطعة</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>كغ</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>صندوق</translation>
    </message>
    <message>
        <source>Ltr</source>
        <translation>لتر</translation>
    </message>
    <message>
        <source>Pk</source>
        <translation>حزمة</translation>
    </message>
</context>
<context>
    <name>TaxRateDialog</name>
    <message>
        <source>Edit Tax Rate</source>
        <translation>تعديل نسبة الضريبة</translation>
    </message>
    <message>
        <source>Add Tax Rate</source>
        <translation>إضافة نسبة ضريبة</translation>
    </message>
    <message>
        <source>Country Code</source>
        <translation>رمز الدولة</translation>
    </message>
    <message>
        <source>e.g. UAE, IND, OMN</source>
        <translation>مثال: UAE، IND، OMN</translation>
    </message>
    <message>
        <source>Tax Name</source>
        <translation>اسم الضريبة</translation>
    </message>
    <message>
        <source>e.g. VAT 5%, CGST 9%</source>
        <translation>مثال: ضريبة القيمة المضافة 5%</translation>
    </message>
    <message>
        <source>Rate (%)</source>
        <translation>النسبة (%)</translation>
    </message>
    <message>
        <source>e.g. 5, 9, 15</source>
        <translation>مثال: 5، 9، 15</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشطة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>حفظ التغييرات</translation>
    </message>
    <message>
        <source>Add Rate</source>
        <translation>إضافة النسبة</translation>
    </message>
    <message>
        <source>Country and name are required</source>
        <translation>الدولة والاسم مطلوبان</translation>
    </message>
    <message>
        <source>Enter the rate as a number, e.g. 5 or 12.5</source>
        <translation>أدخل النسبة رقمًا، مثل 5 أو 12.5</translation>
    </message>
</context>
<context>
    <name>TaxRatesScreen</name>
    <message>
        <source>Tax Configuration</source>
        <translation>إعدادات الضريبة</translation>
    </message>
    <message>
        <source>Manage VAT / GST / Sales Tax rates by country</source>
        <translation>إدارة نسب ضريبة القيمة المضافة وضرائب المبيعات حسب الدولة</translation>
    </message>
    <message>
        <source>Reload from server</source>
        <translation>إعادة التحميل من الخادم</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>حفظ الكل</translation>
    </message>
    <message>
        <source>Add Rate</source>
        <translation>إضافة نسبة</translation>
    </message>
    <message>
        <source>Search name or country…</source>
        <translation>ابحث بالاسم أو الدولة…</translation>
    </message>
    <message>
        <source>Loading tax rates…</source>
        <translation>جارٍ تحميل نسب الضريبة…</translation>
    </message>
    <message>
        <source>No tax rates found</source>
        <translation>لا توجد نسب ضريبة</translation>
    </message>
    <message>
        <source>Add First Rate</source>
        <translation>أضف أول نسبة</translation>
    </message>
    <message>
        <source>COUNTRY</source>
        <translation>الدولة</translation>
    </message>
    <message>
        <source>TAX NAME</source>
        <translation>اسم الضريبة</translation>
    </message>
    <message>
        <source>RATE</source>
        <translation>النسبة</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>ACTIONS</source>
        <translation>الإجراءات</translation>
    </message>
    <message>
        <source>Tax rates saved successfully</source>
        <translation>تم حفظ نسب الضريبة بنجاح</translation>
    </message>
    <message>
        <source>Tax rates could not be saved</source>
        <translation>تعذّر حفظ نسب الضريبة</translation>
    </message>
    <message>
        <source>Delete Tax Rate</source>
        <translation>حذف نسبة الضريبة</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &lt;b&gt;%1 (%2)&lt;/b&gt;?</source>
        <translation>هل تريد بالتأكيد حذف &lt;b&gt;%1 (%2)&lt;/b&gt;؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>All Countries</source>
        <translation>كل الدول</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشطة</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>معطلة</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
</context>
<context>
    <name>TaxTable</name>
    <message numerus="yes">
        <source>%n rates</source>
        <translation>
            <numerusform>%n نسبة</numerusform>
            <numerusform>%n نسبة</numerusform>
            <numerusform>%n نسبتان</numerusform>
            <numerusform>%n نسب</numerusform>
            <numerusform>%n نسبة</numerusform>
            <numerusform>%n نسبة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimesheetRules</name>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Unbilled</source>
        <translation>غير مفوتر</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>مفوتر</translation>
    </message>
    <message>
        <source>Enter the project and the task.</source>
        <translation>أدخل المشروع والمهمة.</translation>
    </message>
    <message>
        <source>Enter the duration as a whole number of minutes (1 or more).</source>
        <translation>أدخل المدة عددًا صحيحًا من الدقائق (1 أو أكثر).</translation>
    </message>
</context>
<context>
    <name>TimesheetsScreen</name>
    <message>
        <source>All Timesheets</source>
        <translation>كل سجلات الدوام</translation>
    </message>
    <message>
        <source>Track employee clockings and billable project timesheets.</source>
        <translation>تتبع حضور الموظفين وساعات المشاريع القابلة للفوترة.</translation>
    </message>
    <message>
        <source>+  LOG TIME</source>
        <translation>+  تسجيل وقت</translation>
    </message>
    <message>
        <source>START TIMER</source>
        <translation>بدء المؤقت</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Search project, user...</source>
        <translation>ابحث بالمشروع أو المستخدم...</translation>
    </message>
    <message>
        <source>No logged timesheets match your query.</source>
        <translation>لا توجد سجلات دوام تطابق بحثك.</translation>
    </message>
    <message>
        <source>STATUS:</source>
        <translation>الحالة:</translation>
    </message>
    <message>
        <source>FILTER BY:</source>
        <translation>التصفية حسب:</translation>
    </message>
    <message>
        <source>Stopwatch Timer Running</source>
        <translation>المؤقت قيد التشغيل</translation>
    </message>
    <message>
        <source>Stopwatch inactive</source>
        <translation>المؤقت متوقف</translation>
    </message>
    <message>
        <source>Timesheet stopwatch inactive</source>
        <translation>مؤقت سجل الدوام متوقف</translation>
    </message>
    <message>
        <source>STOP &amp;&amp; LOG TIME</source>
        <translation>إيقاف &amp;&amp; تسجيل</translation>
    </message>
    <message>
        <source>STOP AND LOG TIME</source>
        <translation>إيقاف وتسجيل الوقت</translation>
    </message>
</context>
<context>
    <name>TimesheetsTableModel</name>
    <message>
        <source>DATE</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>PROJECT</source>
        <translation>المشروع</translation>
    </message>
    <message>
        <source>CUSTOMER</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>TASK DETAILS</source>
        <translation>تفاصيل المهمة</translation>
    </message>
    <message>
        <source>EMPLOYEE</source>
        <translation>الموظف</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>BILLING STATUS</source>
        <translation>حالة الفوترة</translation>
    </message>
</context>
</TS>
