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
    <name>CatalogTileDelegate</name>
    <message>
        <source>Stock: %1</source>
        <translation>المخزون: %1</translation>
    </message>
</context>
<context>
    <name>CatalogView</name>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Groceries</source>
        <translation>البقالة</translation>
    </message>
    <message>
        <source>Pharmacy &amp; Health</source>
        <translation>الصيدلية والصحة</translation>
    </message>
    <message>
        <source>Beverages</source>
        <translation>المشروبات</translation>
    </message>
    <message>
        <source>Snacks &amp; Dairy</source>
        <translation>الوجبات الخفيفة والألبان</translation>
    </message>
    <message>
        <source>Fresh Produce</source>
        <translation>الخضار والفواكه الطازجة</translation>
    </message>
    <message>
        <source>Personal Care</source>
        <translation>العناية الشخصية</translation>
    </message>
    <message>
        <source>Household</source>
        <translation>المستلزمات المنزلية</translation>
    </message>
    <message>
        <source>Search items...</source>
        <translation>ابحث عن صنف...</translation>
    </message>
    <message>
        <source>No items found in this category.</source>
        <translation>لا توجد أصناف في هذا التصنيف.</translation>
    </message>
</context>
<context>
    <name>EntryGrammar</name>
    <message>
        <source>Item #%1</source>
        <translation>الصنف رقم %1</translation>
    </message>
    <message>
        <source>Set &quot;%1&quot; QTY to %2</source>
        <translation>عُدّلت كمية «%1» إلى %2</translation>
    </message>
    <message>
        <source>Customer Selected: %1</source>
        <translation>تم اختيار العميل: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>«%1» (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Added %1x %2 to cart</source>
        <translation>أُضيف %1 × %2 إلى السلة</translation>
    </message>
    <message>
        <source>No item found matching &quot;%1&quot;</source>
        <translation>لا يوجد صنف يطابق «%1»</translation>
    </message>
    <message>
        <source>Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons</source>
        <translation>أدخل الكمية (مثل 5 أو ⁦-2⁩) في حقل الباركود أو استخدم زرَّي ⁦+ / -⁩</translation>
    </message>
    <message>
        <source>Updated &quot;%1&quot; QTY to %2</source>
        <translation>حُدّثت كمية «%1» إلى %2</translation>
    </message>
    <message>
        <source>Select Item (qty %1)</source>
        <translation>اختر الصنف (الكمية %1)</translation>
    </message>
</context>
<context>
    <name>KeyboardCartTable</name>
    <message>
        <source>ITEM CODE &amp; NAME</source>
        <translation>رمز الصنف واسمه</translation>
    </message>
    <message>
        <source>QTY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>PRICE</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>DISC %</source>
        <translation>الخصم %</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Ready for barcode scanner input...</source>
        <translation>جاهز لقراءة الباركود...</translation>
    </message>
    <message>
        <source>Scan item barcode or press %1 to focus barcode field</source>
        <translation>امسح باركود الصنف أو اضغط %1 للانتقال إلى حقل الباركود</translation>
    </message>
    <message>
        <source>SN: %1</source>
        <translation>الرقم التسلسلي: %1</translation>
    </message>
    <message>
        <source>+ Add IMEI/SN</source>
        <translation>+ إضافة IMEI / رقم تسلسلي</translation>
    </message>
</context>
<context>
    <name>NumpadDrawer</name>
    <message>
        <source>Touch Numpad Keypad</source>
        <translation>لوحة الأرقام باللمس</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>SET QTY</source>
        <translation>تعديل الكمية</translation>
    </message>
    <message>
        <source>% DISCOUNT %</source>
        <translation>% خصم %</translation>
    </message>
    <message>
        <source>ADD ITEM</source>
        <translation>إضافة صنف</translation>
    </message>
    <message>
        <source>Tap keypad (e.g. 5+, 1-, 5*SKU)...</source>
        <translation>استخدم لوحة الأرقام (مثل ⁦5+⁩ أو ⁦1-⁩ أو ⁦5*SKU⁩)...</translation>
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
    <name>PosCustomers</name>
    <message>
        <source>Code: %1</source>
        <translation>الرمز: %1</translation>
    </message>
    <message>
        <source>Failed to save customer.</source>
        <translation>تعذّر حفظ العميل.</translation>
    </message>
    <message>
        <source>Customer &quot;%1&quot; added &amp; selected successfully!</source>
        <translation>تمت إضافة العميل «%1» واختياره بنجاح!</translation>
    </message>
</context>
<context>
    <name>PosScreen</name>
    <message>
        <source>Main Retail Store</source>
        <translation>متجر التجزئة الرئيسي</translation>
    </message>
    <message>
        <source>Touch POS</source>
        <translation>البيع باللمس</translation>
    </message>
    <message>
        <source>Keyboard Express</source>
        <translation>البيع السريع بلوحة المفاتيح</translation>
    </message>
    <message>
        <source>HOLD (%1)</source>
        <translation>تعليق (%1)</translation>
    </message>
    <message>
        <source>% DISCOUNT</source>
        <translation>% خصم</translation>
    </message>
    <message>
        <source>CLEAR (%1)</source>
        <translation>مسح السلة (%1)</translation>
    </message>
    <message>
        <source>COUNTER CLOSING</source>
        <translation>إغلاق الوردية</translation>
    </message>
    <message>
        <source>ADD ITEM</source>
        <translation>إضافة صنف</translation>
    </message>
    <message>
        <source>Touch Keypad Drawer</source>
        <translation>لوحة الأرقام باللمس</translation>
    </message>
    <message>
        <source>TOTAL PAYABLE</source>
        <translation>الإجمالي المستحق</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>QTY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>SET QTY</source>
        <translation>تعديل الكمية</translation>
    </message>
    <message>
        <source>% DISCOUNT %</source>
        <translation>% خصم %</translation>
    </message>
    <message>
        <source>PAY (%1)</source>
        <translation>الدفع (%1)</translation>
    </message>
    <message>
        <source>Scan Barcode or Enter Code (e.g. 5+, 1-, 5+BARCODE, 1-BARCODE, 5*SKU)...</source>
        <translation>امسح الباركود أو أدخل الرمز (مثل ⁦5+⁩ أو ⁦1-⁩ أو ⁦5+⁩باركود أو ⁦1-⁩باركود أو ⁦5*SKU⁩)...</translation>
    </message>
    <message>
        <source>Scan Barcode or Enter Item Code...</source>
        <translation>امسح الباركود أو أدخل رمز الصنف...</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>الأصناف</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>السلة</translation>
    </message>
    <message>
        <source>%1 ITEMS (%2 PCS)</source>
        <translation>الأصناف: %1 (الكمية: %2)</translation>
    </message>
    <message>
        <source>VAT %1%: %2</source>
        <translation>الضريبة %1%: %2</translation>
    </message>
    <message>
        <source>VAT: %1</source>
        <translation>الضريبة: %1</translation>
    </message>
    <message>
        <source>Cart is empty. Add items first to apply discount.</source>
        <translation>السلة فارغة. أضف أصنافاً أولاً لتطبيق الخصم.</translation>
    </message>
    <message>
        <source>RECALL (%1)</source>
        <translation>استرجاع (%1)</translation>
    </message>
    <message>
        <source>Cart is empty. Cannot hold bill.</source>
        <translation>السلة فارغة. لا يمكن تعليق الفاتورة.</translation>
    </message>
    <message>
        <source>Bill held as %1</source>
        <translation>عُلّقت الفاتورة برقم %1</translation>
    </message>
    <message>
        <source>No held bills in queue.</source>
        <translation>لا توجد فواتير معلقة.</translation>
    </message>
    <message>
        <source>Restored held bill %1</source>
        <translation>استُرجعت الفاتورة المعلقة %1</translation>
    </message>
</context>
<context>
    <name>TouchCartPanel</name>
    <message>
        <source>Cart is empty</source>
        <translation>السلة فارغة</translation>
    </message>
    <message>
        <source>Scan barcode or tap items from catalog</source>
        <translation>امسح الباركود أو اختر الأصناف من القائمة</translation>
    </message>
    <message>
        <source>Items / Total Qty</source>
        <translation>الأصناف / إجمالي الكمية</translation>
    </message>
    <message>
        <source>Subtotal (Tap for Discount)</source>
        <translation>المجموع الفرعي (انقر للخصم)</translation>
    </message>
    <message>
        <source>VAT (5%)</source>
        <translation>ضريبة القيمة المضافة (5%)</translation>
    </message>
    <message>
        <source>TOTAL PAYABLE</source>
        <translation>الإجمالي المستحق</translation>
    </message>
    <message>
        <source>Pcs</source>
        <translation>قطعة</translation>
    </message>
    <message>
        <source>@ %1 / %2</source>
        <translation>%1 لكل %2</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1 pcs)</source>
        <translation>
            <numerusform>%n أصناف (الكمية: %1)</numerusform>
            <numerusform>صنف واحد (الكمية: %1)</numerusform>
            <numerusform>صنفان (الكمية: %1)</numerusform>
            <numerusform>%n أصناف (الكمية: %1)</numerusform>
            <numerusform>%n صنفاً (الكمية: %1)</numerusform>
            <numerusform>%n صنف (الكمية: %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>PAY &amp;&amp; CHECKOUT (%1)</source>
        <translation>الدفع وإتمام البيع (%1)</translation>
    </message>
    <message>
        <source>VAT (%1%)</source>
        <translation>ضريبة القيمة المضافة (%1%)</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>ضريبة القيمة المضافة</translation>
    </message>
</context>
<context>
    <name>TouchKeyboardModal</name>
    <message>
        <source>ABC</source>
        <translation>حروف</translation>
    </message>
    <message>
        <source>SPACEBAR</source>
        <translation>مسافة</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Tap keys below to type...</source>
        <translation>اضغط المفاتيح أدناه للكتابة...</translation>
    </message>
</context>
</TS>
