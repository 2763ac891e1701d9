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
    <name>PickerDialog</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
</TS>
