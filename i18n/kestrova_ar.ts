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
    <name>BarcodeEntryDialog</name>
    <message>
        <source>Scan or Enter Barcode</source>
        <translation>مسح الباركود أو إدخاله</translation>
    </message>
    <message>
        <source>Aim your handheld USB/Bluetooth barcode scanner gun, or type/paste the barcode below:</source>
        <translation>وجّه قارئ الباركود اليدوي (USB أو بلوتوث) نحو الرمز، أو اكتب الباركود أو الصقه أدناه:</translation>
    </message>
    <message>
        <source>Barcode Number</source>
        <translation>رقم الباركود</translation>
    </message>
    <message>
        <source>e.g. %1 or %2</source>
        <translation>مثال: %1 أو %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Apply Barcode</source>
        <translation>اعتماد الباركود</translation>
    </message>
</context>
<context>
    <name>CategoriesScreen</name>
    <message>
        <source>+ Department</source>
        <translation>+ قسم</translation>
    </message>
    <message>
        <source>+ Category</source>
        <translation>+ فئة</translation>
    </message>
    <message>
        <source>+ Subcategory</source>
        <translation>+ فئة فرعية</translation>
    </message>
    <message>
        <source>No departments created yet.</source>
        <translation>لم يُنشأ أي قسم بعد.</translation>
    </message>
    <message>
        <source>No categories created yet.</source>
        <translation>لم تُنشأ أي فئة بعد.</translation>
    </message>
    <message>
        <source>No subcategories created yet.</source>
        <translation>لم تُنشأ أي فئة فرعية بعد.</translation>
    </message>
    <message>
        <source>Failed to save.</source>
        <translation>تعذّر الحفظ.</translation>
    </message>
    <message>
        <source>Classification Masters</source>
        <translation>تصنيفات الأصناف</translation>
    </message>
    <message>
        <source>Organize products with Departments, Categories, and Subcategories.</source>
        <translation>نظّم الأصناف في أقسام وفئات وفئات فرعية.</translation>
    </message>
    <message>
        <source>Departments (%1)</source>
        <translation>الأقسام (%1)</translation>
    </message>
    <message>
        <source>Categories (%1)</source>
        <translation>الفئات (%1)</translation>
    </message>
    <message>
        <source>Subcategories (%1)</source>
        <translation>الفئات الفرعية (%1)</translation>
    </message>
</context>
<context>
    <name>ClassificationDialog</name>
    <message>
        <source>Edit Department</source>
        <translation>تعديل القسم</translation>
    </message>
    <message>
        <source>Add New Department</source>
        <translation>إضافة قسم جديد</translation>
    </message>
    <message>
        <source>Department Name *</source>
        <translation>اسم القسم *</translation>
    </message>
    <message>
        <source>Save Department</source>
        <translation>حفظ القسم</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>تعديل الفئة</translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation>إضافة فئة جديدة</translation>
    </message>
    <message>
        <source>Category Name *</source>
        <translation>اسم الفئة *</translation>
    </message>
    <message>
        <source>Save Category</source>
        <translation>حفظ الفئة</translation>
    </message>
    <message>
        <source>Select Department *</source>
        <translation>اختر القسم *</translation>
    </message>
    <message>
        <source>Edit Subcategory</source>
        <translation>تعديل الفئة الفرعية</translation>
    </message>
    <message>
        <source>Add New Subcategory</source>
        <translation>إضافة فئة فرعية جديدة</translation>
    </message>
    <message>
        <source>Subcategory Name *</source>
        <translation>اسم الفئة الفرعية *</translation>
    </message>
    <message>
        <source>Save Subcategory</source>
        <translation>حفظ الفئة الفرعية</translation>
    </message>
    <message>
        <source>Select Category *</source>
        <translation>اختر الفئة *</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>ClassificationModel</name>
    <message>
        <source>None</source>
        <translation>بدون</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>المعرّف: %1</translation>
    </message>
    <message>
        <source>Department: %1</source>
        <translation>القسم: %1</translation>
    </message>
    <message>
        <source>Category: %1 | Dept: %2</source>
        <translation>الفئة: %1 | القسم: %2</translation>
    </message>
    <message>
        <source>No Dept</source>
        <translation>بدون قسم</translation>
    </message>
</context>
<context>
    <name>ClassificationRowDelegate</name>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
</context>
<context>
    <name>ItemActionsDelegate</name>
    <message>
        <source>Ledger</source>
        <translation>الحركات</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>View Transactions Ledger</source>
        <translation>عرض دفتر حركات الصنف</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>تعديل الصنف</translation>
    </message>
</context>
<context>
    <name>ItemEditorDialog</name>
    <message>
        <source>Edit Item Master</source>
        <translation>تعديل بيانات الصنف</translation>
    </message>
    <message>
        <source>Add New Item / Service</source>
        <translation>إضافة صنف / خدمة جديدة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>1. Basic Identifiers</source>
        <translation>1. البيانات التعريفية</translation>
    </message>
    <message>
        <source>Auto-Generate Next Continuous SKU</source>
        <translation>توليد رمز الصنف التالي تلقائيًا</translation>
    </message>
    <message>
        <source>Generate EAN-13 Barcode</source>
        <translation>توليد باركود EAN-13</translation>
    </message>
    <message>
        <source>Scan Barcode (Camera / USB Scanner)</source>
        <translation>مسح الباركود (الكاميرا / قارئ USB)</translation>
    </message>
    <message>
        <source>Item Code / SKU *</source>
        <translation>رمز الصنف / SKU *</translation>
    </message>
    <message>
        <source>Barcode EAN/UPC</source>
        <translation>الباركود EAN/UPC</translation>
    </message>
    <message>
        <source>Item Name *</source>
        <translation>اسم الصنف *</translation>
    </message>
    <message>
        <source>HSN / SAC Code</source>
        <translation>رمز HSN / SAC</translation>
    </message>
    <message>
        <source>2. Hierarchical Classifications</source>
        <translation>2. التصنيف الهرمي</translation>
    </message>
    <message>
        <source>Department (Parent)</source>
        <translation>القسم (المستوى الأعلى)</translation>
    </message>
    <message>
        <source>Add New Department</source>
        <translation>إضافة قسم جديد</translation>
    </message>
    <message>
        <source>Category (Under Selected Department)</source>
        <translation>الفئة (ضمن القسم المختار)</translation>
    </message>
    <message>
        <source>Sub-Category (Under Selected Category)</source>
        <translation>الفئة الفرعية (ضمن الفئة المختارة)</translation>
    </message>
    <message>
        <source>3. Base Pricing &amp; Inventory</source>
        <translation>3. الأسعار الأساسية والمخزون</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>نوع الصنف</translation>
    </message>
    <message>
        <source>Product (Stockable)</source>
        <translation>منتج (مخزني)</translation>
    </message>
    <message>
        <source>Service (Non-Stock)</source>
        <translation>خدمة (غير مخزنية)</translation>
    </message>
    <message>
        <source>Base Unit (e.g. Pcs, Kg)</source>
        <translation>الوحدة الأساسية (مثل: حبة، كغ)</translation>
    </message>
    <message>
        <source>Base Cost Price (%1)</source>
        <translation>سعر التكلفة الأساسي (%1)</translation>
    </message>
    <message>
        <source>Base Selling Price (%1)</source>
        <translation>سعر البيع الأساسي (%1)</translation>
    </message>
    <message>
        <source>VAT / Tax Rate (%)</source>
        <translation>نسبة ضريبة القيمة المضافة (%)</translation>
    </message>
    <message>
        <source>Opening Stock Qty</source>
        <translation>كمية المخزون الافتتاحي</translation>
    </message>
    <message>
        <source>4. Advanced Serial &amp; Expiry Tracking Controls</source>
        <translation>4. تتبع الأرقام التسلسلية وتواريخ الصلاحية</translation>
    </message>
    <message>
        <source>Track IMEI / Serial Numbers</source>
        <translation>تتبع أرقام IMEI / الأرقام التسلسلية</translation>
    </message>
    <message>
        <source>Required for Mobile Phones, Laptops &amp; Electronics shops</source>
        <translation>مطلوب لمحلات الهواتف المتحركة والحواسيب المحمولة والإلكترونيات</translation>
    </message>
    <message>
        <source>Track Batch &amp;&amp; Expiry Dates</source>
        <translation>تتبع الدفعات وتواريخ الصلاحية</translation>
    </message>
    <message>
        <source>Required for FMCG, Foods &amp; Pharmaceuticals</source>
        <translation>مطلوب للسلع الاستهلاكية سريعة الدوران والمواد الغذائية والأدوية</translation>
    </message>
    <message>
        <source>Add Alternate Unit</source>
        <translation>إضافة وحدة بديلة</translation>
    </message>
    <message>
        <source>5. Multiple Units &amp; Alternate Prices</source>
        <translation>5. الوحدات المتعددة والأسعار البديلة</translation>
    </message>
    <message>
        <source>No alternate selling/purchase units configured. Add units like Box, Carton, or Pack to assign custom prices per unit.</source>
        <translation>لا توجد وحدات بيع أو شراء بديلة. أضف وحدات مثل العلبة أو الكرتون أو الرزمة لتحديد سعر خاص لكل وحدة.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>حفظ التعديلات</translation>
    </message>
    <message>
        <source>Save Item</source>
        <translation>حفظ الصنف</translation>
    </message>
    <message>
        <source>-- Select Department --</source>
        <translation>-- اختر القسم --</translation>
    </message>
    <message>
        <source>-- Select Category --</source>
        <translation>-- اختر الفئة --</translation>
    </message>
    <message>
        <source>-- Select Sub-Category --</source>
        <translation>-- اختر الفئة الفرعية --</translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation>إضافة فئة جديدة</translation>
    </message>
    <message>
        <source>Select Department first</source>
        <translation>اختر القسم أولًا</translation>
    </message>
    <message>
        <source>Add New Sub-Category</source>
        <translation>إضافة فئة فرعية جديدة</translation>
    </message>
    <message>
        <source>Select Category first</source>
        <translation>اختر الفئة أولًا</translation>
    </message>
    <message>
        <source>Duplicate entry.</source>
        <translation>إدخال مكرر.</translation>
    </message>
    <message>
        <source>Unit Name (e.g. Box)</source>
        <translation>اسم الوحدة (مثل: كرتون)</translation>
    </message>
    <message>
        <source>Qty in Base Unit</source>
        <translation>الكمية بالوحدة الأساسية</translation>
    </message>
    <message>
        <source>Buy Price (%1)</source>
        <translation>سعر الشراء (%1)</translation>
    </message>
    <message>
        <source>Sell Price (%1)</source>
        <translation>سعر البيع (%1)</translation>
    </message>
    <message>
        <source>Generate EAN-13 Barcode for Unit</source>
        <translation>توليد باركود EAN-13 للوحدة</translation>
    </message>
    <message>
        <source>Scan Unit Barcode</source>
        <translation>مسح باركود الوحدة</translation>
    </message>
    <message>
        <source>Alternate Unit Barcode EAN/UPC</source>
        <translation>باركود الوحدة البديلة EAN/UPC</translation>
    </message>
    <message>
        <source>Item Name is required</source>
        <translation>اسم الصنف مطلوب</translation>
    </message>
    <message>
        <source>Please enter an Item Name before saving.</source>
        <translation>يرجى إدخال اسم الصنف قبل الحفظ.</translation>
    </message>
    <message>
        <source>Item updated successfully!</source>
        <translation>تم تحديث الصنف بنجاح!</translation>
    </message>
    <message>
        <source>Item added successfully!</source>
        <translation>تمت إضافة الصنف بنجاح!</translation>
    </message>
    <message>
        <source>Failed to save item.</source>
        <translation>تعذّر حفظ الصنف.</translation>
    </message>
</context>
<context>
    <name>ItemEditorModel</name>
    <message>
        <source>Base Cost Price must be a number.</source>
        <translation>يجب أن يكون سعر التكلفة الأساسي رقمًا.</translation>
    </message>
    <message>
        <source>Base Selling Price must be a number.</source>
        <translation>يجب أن يكون سعر البيع الأساسي رقمًا.</translation>
    </message>
    <message>
        <source>VAT / Tax Rate (%) must be a number.</source>
        <translation>يجب أن تكون نسبة ضريبة القيمة المضافة (%) رقمًا.</translation>
    </message>
    <message>
        <source>Opening Stock Qty must be a number.</source>
        <translation>يجب أن تكون كمية المخزون الافتتاحي رقمًا.</translation>
    </message>
    <message>
        <source>Alternate unit %1 (%2): Qty in Base Unit must be a number above 0.</source>
        <translation>الوحدة البديلة %1 (%2): يجب أن تكون الكمية بالوحدة الأساسية رقمًا أكبر من 0.</translation>
    </message>
    <message>
        <source>Alternate unit %1 (%2): Buy Price must be a number.</source>
        <translation>الوحدة البديلة %1 (%2): يجب أن يكون سعر الشراء رقمًا.</translation>
    </message>
    <message>
        <source>Alternate unit %1 (%2): Sell Price must be a number.</source>
        <translation>الوحدة البديلة %1 (%2): يجب أن يكون سعر البيع رقمًا.</translation>
    </message>
</context>
<context>
    <name>ItemQuickAddDialog</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Master</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Add New Department</source>
        <translation>إضافة قسم جديد</translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation>إضافة فئة جديدة</translation>
    </message>
    <message>
        <source>Add New Subcategory</source>
        <translation>إضافة فئة فرعية جديدة</translation>
    </message>
    <message>
        <source>New Department Name *</source>
        <translation>اسم القسم الجديد *</translation>
    </message>
    <message>
        <source>New Category Name *</source>
        <translation>اسم الفئة الجديدة *</translation>
    </message>
    <message>
        <source>New Subcategory Name *</source>
        <translation>اسم الفئة الفرعية الجديدة *</translation>
    </message>
</context>
<context>
    <name>ItemSheet</name>
    <message>
        <source>Sales</source>
        <translation>مبيعات</translation>
    </message>
    <message>
        <source>POS Sales</source>
        <translation>مبيعات نقطة البيع</translation>
    </message>
    <message>
        <source>Sales Invoice</source>
        <translation>فاتورة مبيعات</translation>
    </message>
    <message>
        <source>Purchase Bill</source>
        <translation>فاتورة مشتريات</translation>
    </message>
    <message>
        <source>Transfer In</source>
        <translation>مناقلة واردة</translation>
    </message>
    <message>
        <source>Transfer Out</source>
        <translation>مناقلة صادرة</translation>
    </message>
    <message>
        <source>Journal Voucher</source>
        <translation>قيد يومية</translation>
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
        <source>Voucher</source>
        <translation>سند</translation>
    </message>
    <message>
        <source>SKU: %1 | HSN: %2 | Dept: %3</source>
        <translation>رمز الصنف: %1 | HSN: %2 | القسم: %3</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>Item Profile &amp;&amp; Multi-Units</source>
        <translation>بطاقة الصنف والوحدات</translation>
    </message>
    <message>
        <source>No stock movement or transaction history recorded yet.</source>
        <translation>لا توجد حركات مخزون أو معاملات مسجلة بعد.</translation>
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
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Party / Customer</source>
        <translation>الطرف / العميل</translation>
    </message>
    <message>
        <source>Qty In</source>
        <translation>الكمية الواردة</translation>
    </message>
    <message>
        <source>Qty Out</source>
        <translation>الكمية الصادرة</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>Total Amount</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Transactions View &amp;&amp; History</source>
        <translation>سجل الحركات</translation>
    </message>
    <message>
        <source>CLASSIFICATIONS &amp; TAX METADATA</source>
        <translation>التصنيفات وبيانات الضريبة</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>القسم</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>الفئة</translation>
    </message>
    <message>
        <source>Sub-Category</source>
        <translation>الفئة الفرعية</translation>
    </message>
    <message>
        <source>HSN / SAC Code</source>
        <translation>رمز HSN / SAC</translation>
    </message>
    <message>
        <source>Barcode EAN/UPC</source>
        <translation>الباركود EAN/UPC</translation>
    </message>
    <message>
        <source>Tax Rate (%)</source>
        <translation>نسبة الضريبة (%)</translation>
    </message>
    <message>
        <source>BASE UNIT &amp; ALTERNATE PRICING SCHEMES</source>
        <translation>الوحدة الأساسية وأسعار الوحدات البديلة</translation>
    </message>
    <message>
        <source>Buy: %1 %2</source>
        <translation>شراء: %1 %2</translation>
    </message>
    <message>
        <source>Sell: %1 %2</source>
        <translation>بيع: %1 %2</translation>
    </message>
    <message>
        <source>Base Unit: %1</source>
        <translation>الوحدة الأساسية: %1</translation>
    </message>
    <message>
        <source>Standard unit of measure for stock balance</source>
        <translation>وحدة القياس المعتمدة لرصيد المخزون</translation>
    </message>
    <message>
        <source>No additional alternate selling/purchase units configured for this product.</source>
        <translation>لا توجد وحدات بيع أو شراء بديلة لهذا الصنف.</translation>
    </message>
    <message>
        <source>Configured Pack Units &amp; Pricing:</source>
        <translation>وحدات التعبئة وأسعارها:</translation>
    </message>
    <message>
        <source>%1 (1 %1 = %2 %3)</source>
        <translation>%1 (1 %1 يساوي %2 %3)</translation>
    </message>
    <message>
        <source>Barcode: %1</source>
        <translation>الباركود: %1</translation>
    </message>
</context>
<context>
    <name>ItemsRegistryModel</name>
    <message>
        <source>All Departments</source>
        <translation>كل الأقسام</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>كل الفئات</translation>
    </message>
    <message>
        <source>No Barcode</source>
        <translation>بدون باركود</translation>
    </message>
</context>
<context>
    <name>ItemsScreen</name>
    <message>
        <source>Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit rates, and stock.</source>
        <translation>إدارة بيانات الأصناف والأقسام والفئات والفئات الفرعية ورموز HSN وأسعار الوحدات المتعددة والمخزون.</translation>
    </message>
    <message>
        <source>Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit prices, and stock.</source>
        <translation>إدارة بيانات الأصناف والأقسام والفئات ورموز HSN وأسعار الوحدات والمخزون.</translation>
    </message>
    <message>
        <source>Products &amp; Inventory Registry</source>
        <translation>دليل الأصناف والمخزون</translation>
    </message>
    <message>
        <source>Add New Item</source>
        <translation>إضافة صنف جديد</translation>
    </message>
    <message>
        <source>Search product by name, HSN, SKU, Department, Category, or Sub-Category...</source>
        <translation>ابحث عن صنف بالاسم أو رمز HSN أو SKU أو القسم أو الفئة أو الفئة الفرعية...</translation>
    </message>
    <message>
        <source>Search product, HSN, SKU, Dept, Category...</source>
        <translation>ابحث بالصنف أو HSN أو SKU أو القسم أو الفئة...</translation>
    </message>
    <message>
        <source>Search products...</source>
        <translation>ابحث عن صنف...</translation>
    </message>
    <message>
        <source>No items found matching criteria.</source>
        <translation>لا توجد أصناف مطابقة لمعايير البحث.</translation>
    </message>
</context>
<context>
    <name>ItemsTableModel</name>
    <message>
        <source>SKU Code</source>
        <translation>رمز الصنف</translation>
    </message>
    <message>
        <source>Item Name</source>
        <translation>اسم الصنف</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>القسم</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>الفئة</translation>
    </message>
    <message>
        <source>Sub-Category</source>
        <translation>الفئة الفرعية</translation>
    </message>
    <message>
        <source>HSN / SAC</source>
        <translation>رمز HSN / SAC</translation>
    </message>
    <message>
        <source>Barcodes &amp; Units</source>
        <translation>الباركود والوحدات</translation>
    </message>
    <message>
        <source>Cost (%1)</source>
        <translation>التكلفة (%1)</translation>
    </message>
    <message>
        <source>Price (%1)</source>
        <translation>السعر (%1)</translation>
    </message>
    <message>
        <source>VAT %</source>
        <translation>الضريبة %</translation>
    </message>
    <message>
        <source>Stock Qty</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>الإجراءات</translation>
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
