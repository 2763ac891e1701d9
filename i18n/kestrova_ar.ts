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
    <name>ChangeQtyDialog</name>
    <message>
        <source>Change QTY: %1</source>
        <translation>تعديل الكمية: %1</translation>
    </message>
    <message>
        <source>Enter new quantity for this item line:</source>
        <translation>أدخل الكمية الجديدة لهذا البند:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Update QTY</source>
        <translation>تحديث الكمية</translation>
    </message>
</context>
<context>
    <name>CheckoutFigures</name>
    <message>
        <source>DUE: %1</source>
        <translation>المتبقي: %1</translation>
    </message>
    <message>
        <source>FULL AMOUNT COVERED</source>
        <translation>تمت تغطية المبلغ بالكامل</translation>
    </message>
    <message>
        <source>CHANGE DUE: %1</source>
        <translation>الباقي: %1</translation>
    </message>
    <message>
        <source>OVER BY: %1</source>
        <translation>زيادة بمقدار: %1</translation>
    </message>
</context>
<context>
    <name>CheckoutSheet</name>
    <message>
        <source>POS Checkout &amp; Payment</source>
        <translation>الدفع وإتمام البيع</translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
    <message>
        <source>Customer: %1</source>
        <translation>العميل: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n line item(s)</source>
        <translation>
            <numerusform>عدد البنود: %n</numerusform>
            <numerusform>عدد البنود: %n</numerusform>
            <numerusform>عدد البنود: %n</numerusform>
            <numerusform>عدد البنود: %n</numerusform>
            <numerusform>عدد البنود: %n</numerusform>
            <numerusform>عدد البنود: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Tendered Cash Paid</source>
        <translation>المبلغ المدفوع نقدًا</translation>
    </message>
    <message>
        <source>Open Touch Numpad</source>
        <translation>فتح لوحة الأرقام</translation>
    </message>
    <message>
        <source>Tendered Cash</source>
        <translation>المبلغ المدفوع نقدًا</translation>
    </message>
    <message>
        <source>CHANGE DUE</source>
        <translation>الباقي</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>المبلغ بالضبط</translation>
    </message>
    <message>
        <source>Cash Portion</source>
        <translation>الجزء النقدي</translation>
    </message>
    <message>
        <source>Card Portion</source>
        <translation>جزء البطاقة</translation>
    </message>
    <message>
        <source>Reward Points</source>
        <translation>نقاط المكافآت</translation>
    </message>
    <message>
        <source>Open Numpad</source>
        <translation>فتح لوحة الأرقام</translation>
    </message>
    <message>
        <source>Total Tendered: %1</source>
        <translation>إجمالي المدفوع: %1</translation>
    </message>
    <message>
        <source>CHECKING THE LAST ATTEMPT...</source>
        <translation>جارٍ التحقق من المحاولة الأخيرة...</translation>
    </message>
    <message>
        <source>PROCESSING PAYMENT...</source>
        <translation>جارٍ معالجة الدفع...</translation>
    </message>
    <message>
        <source>COMPLETE TRANSACTION &amp;&amp; PRINT RECEIPT (F9 / Enter)</source>
        <translation>إتمام البيع وطباعة الإيصال (F9 / Enter)</translation>
    </message>
    <message>
        <source>Checkout failed. Please check connection.</source>
        <translation>تعذّر إتمام البيع. يرجى التحقق من الاتصال.</translation>
    </message>
    <message>
        <source>The reply to sale %1 was lost, and the server could not be asked whether it recorded it. Check the connection and press again: the sale is checked before anything is posted again.</source>
        <translation>فُقد رد الخادم على عملية البيع %1، وتعذّر سؤال الخادم هل سجّلها. تحقّق من الاتصال واضغط مرة أخرى: سيتم التحقق من عملية البيع قبل ترحيل أي شيء من جديد.</translation>
    </message>
    <message>
        <source>Sale %1 was not recorded: the server&apos;s reply never arrived. Check the payment and press again to post it.</source>
        <translation>لم تُسجَّل عملية البيع %1: لم يصل رد الخادم. تحقّق من الدفع واضغط مرة أخرى لترحيلها.</translation>
    </message>
    <message>
        <source>Voucher number %1 is already used by another sale. Press again to post this sale under a new number.</source>
        <translation>رقم السند %1 مستخدم في عملية بيع أخرى. اضغط مرة أخرى لترحيل هذه العملية برقم جديد.</translation>
    </message>
    <message>
        <source>Sale %1 of an earlier cart (%2) had been recorded. Press again to post this cart as a new sale.</source>
        <translation>سبق تسجيل عملية البيع %1 لسلة سابقة (%2). اضغط مرة أخرى لترحيل هذه السلة كعملية بيع جديدة.</translation>
    </message>
</context>
<context>
    <name>ClearCartDialog</name>
    <message>
        <source>Clear Cart?</source>
        <translation>تفريغ السلة؟</translation>
    </message>
    <message>
        <source>KEEP CART (Esc)</source>
        <translation>الإبقاء على السلة (Esc)</translation>
    </message>
    <message>
        <source>CLEAR CART (Enter)</source>
        <translation>تفريغ السلة (Enter)</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n line(s) (%1) from the cart?</source>
        <translation>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
            <numerusform>حذف جميع بنود السلة (العدد: %n، القيمة: %1)؟</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomerPicker</name>
    <message>
        <source>Search / Scan Customer Code</source>
        <translation>بحث / مسح رمز العميل</translation>
    </message>
    <message>
        <source>Quick Add Customer</source>
        <translation>إضافة عميل سريعة</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>الرمز: %1</translation>
    </message>
    <message>
        <source>Ph: %1</source>
        <translation>هاتف: %1</translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
</context>
<context>
    <name>CustomerSearchDialog</name>
    <message>
        <source>Select</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>Search &amp; Select Customer</source>
        <translation>البحث عن عميل واختياره</translation>
    </message>
    <message>
        <source>+ New Customer</source>
        <translation>+ عميل جديد</translation>
    </message>
    <message>
        <source>Search by Name, Phone, Customer Card / Code...</source>
        <translation>ابحث بالاسم أو الهاتف أو بطاقة / رمز العميل...</translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
    <message>
        <source>Default Cash Sale Ledger</source>
        <translation>حساب المبيعات النقدية الافتراضي</translation>
    </message>
    <message>
        <source>No customers found matching search.</source>
        <translation>لا يوجد عملاء مطابقون للبحث.</translation>
    </message>
</context>
<context>
    <name>GlobalDiscountDialog</name>
    <message>
        <source>Global Discount</source>
        <translation>خصم على الفاتورة</translation>
    </message>
    <message>
        <source>Order Discount %</source>
        <translation>نسبة خصم الفاتورة %</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>تطبيق</translation>
    </message>
</context>
<context>
    <name>HeldBill</name>
    <message>
        <source>Walk-in</source>
        <translation>عميل نقدي</translation>
    </message>
    <message numerus="yes">
        <source>%1 • %n item(s) • Customer: %2</source>
        <translation>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
            <numerusform>%1 • الأصناف: %n • العميل: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
</context>
<context>
    <name>HoldBillDialog</name>
    <message>
        <source>Hold Bill</source>
        <translation>تعليق الفاتورة</translation>
    </message>
    <message>
        <source>Enter a customer tag or note to identify this held cart:</source>
        <translation>أدخل اسمًا أو ملاحظة للتعرّف على هذه السلة المعلّقة:</translation>
    </message>
    <message>
        <source>Customer Reference / Note</source>
        <translation>مرجع العميل / ملاحظة</translation>
    </message>
    <message>
        <source>e.g. Table 4 / Varek / Red Shirt</source>
        <translation>مثال: طاولة 4 / أحمد / القميص الأحمر</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>HOLD BILL</source>
        <translation>تعليق الفاتورة</translation>
    </message>
</context>
<context>
    <name>ImeiSerialDialog</name>
    <message>
        <source>IMEI / Serial Numbers (%1)</source>
        <translation>أرقام IMEI / الأرقام التسلسلية (%1)</translation>
    </message>
    <message>
        <source>Scan or enter IMEI / Serial Number for this item line:</source>
        <translation>امسح أو أدخل رقم IMEI / الرقم التسلسلي لهذا البند:</translation>
    </message>
    <message>
        <source>Scan or type IMEI / Serial No...</source>
        <translation>امسح أو اكتب رقم IMEI / الرقم التسلسلي...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Attached IMEI / Serial Numbers:</source>
        <translation>أرقام IMEI / الأرقام التسلسلية المرفقة:</translation>
    </message>
    <message>
        <source>No IMEI or Serial numbers scanned yet.</source>
        <translation>لم يُمسح أي رقم IMEI أو رقم تسلسلي بعد.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save IMEI / Serial Numbers</source>
        <translation>حفظ الأرقام التسلسلية</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>ManualDiscountDialog</name>
    <message>
        <source>Touch Manual Discount</source>
        <translation>خصم يدوي</translation>
    </message>
    <message>
        <source>Quick % Presets</source>
        <translation>نسب خصم سريعة %</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Line Item Discount</source>
        <translation>خصم على البند</translation>
    </message>
    <message>
        <source>Global Order Discount</source>
        <translation>خصم على الفاتورة</translation>
    </message>
    <message>
        <source>Item: %1</source>
        <translation>الصنف: %1</translation>
    </message>
    <message>
        <source>Applies % to whole cart total</source>
        <translation>تُطبَّق النسبة % على إجمالي السلة</translation>
    </message>
    <message>
        <source>Line Discount %</source>
        <translation>نسبة خصم البند %</translation>
    </message>
    <message>
        <source>Order Discount %</source>
        <translation>نسبة خصم الفاتورة %</translation>
    </message>
    <message>
        <source>Apply Line Discount</source>
        <translation>تطبيق خصم البند</translation>
    </message>
    <message>
        <source>Apply Order Discount</source>
        <translation>تطبيق خصم الفاتورة</translation>
    </message>
</context>
<context>
    <name>PaymentModes</name>
    <message>
        <source>Cash</source>
        <translation>نقدًا</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Credit Account</source>
        <translation>على الحساب (آجل)</translation>
    </message>
    <message>
        <source>Split / Rewards</source>
        <translation>دفع مجزأ / نقاط</translation>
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
    <name>QuickCustomerDialog</name>
    <message>
        <source>Quick Add Customer</source>
        <translation>إضافة عميل سريعة</translation>
    </message>
    <message>
        <source>Open Numpad</source>
        <translation>فتح لوحة الأرقام</translation>
    </message>
    <message>
        <source>Open Keyboard</source>
        <translation>فتح لوحة المفاتيح</translation>
    </message>
    <message>
        <source>Customer Full Name *</source>
        <translation>الاسم الكامل للعميل *</translation>
    </message>
    <message>
        <source>Customer Full Name</source>
        <translation>الاسم الكامل للعميل</translation>
    </message>
    <message>
        <source>Phone / Mobile Number</source>
        <translation>رقم الهاتف / الجوال</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>رقم الهاتف</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>VAT / Tax Registration No</source>
        <translation>الرقم الضريبي (TRN)</translation>
    </message>
    <message>
        <source>VAT / TRN No</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save Customer</source>
        <translation>حفظ العميل</translation>
    </message>
</context>
<context>
    <name>QuickSelectDialog</name>
    <message>
        <source>%1
Code: %2	%3 %4</source>
        <translation>%1
الرمز: %2	%3 %4</translation>
    </message>
    <message>
        <source>Select Item (qty %1)</source>
        <translation>اختر الصنف (الكمية %1)</translation>
    </message>
</context>
<context>
    <name>RecallDialog</name>
    <message>
        <source>Replace Current Cart?</source>
        <translation>استبدال السلة الحالية؟</translation>
    </message>
    <message numerus="yes">
        <source>The cart holds %n line(s) that are not held. Restoring %1 replaces them.</source>
        <translation>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
            <numerusform>في السلة بنود غير معلّقة (العدد: %n). استرجاع %1 يستبدلها.</numerusform>
        </translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>REPLACE CART</source>
        <translation>استبدال السلة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Held Bills (%1)</source>
        <translation>الفواتير المعلّقة (%1)</translation>
    </message>
    <message>
        <source>Restore Cart</source>
        <translation>استرجاع السلة</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>ReceiptDialog</name>
    <message>
        <source>Receipt</source>
        <translation>الإيصال</translation>
    </message>
    <message>
        <source>← REPRINT RECEIPT</source>
        <translation>← إعادة طباعة الإيصال</translation>
    </message>
    <message>
        <source>REPRINT RECEIPT</source>
        <translation>إعادة طباعة الإيصال</translation>
    </message>
    <message>
        <source>DONE / NEW SALE (Enter / Esc)</source>
        <translation>تم / عملية بيع جديدة (Enter / Esc)</translation>
    </message>
    <message>
        <source>DONE / NEW SALE →</source>
        <translation>تم / عملية بيع جديدة →</translation>
    </message>
    <message>
        <source>Sending job to Thermal Receipt Printer...</source>
        <translation>جارٍ إرسال الإيصال إلى الطابعة الحرارية...</translation>
    </message>
    <message>
        <source>The receipt could not be printed.</source>
        <translation>تعذّرت طباعة الإيصال.</translation>
    </message>
</context>
<context>
    <name>ReceiptModel</name>
    <message>
        <source>VAT</source>
        <translation>ضريبة القيمة المضافة</translation>
    </message>
    <message>
        <source>TAX INVOICE / RECEIPT</source>
        <translation>فاتورة ضريبية / إيصال</translation>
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
        <source>TOTAL</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Simplified Tax Invoice (ZATCA / GCC)</source>
        <translation>فاتورة ضريبية مبسطة (ZATCA / GCC)</translation>
    </message>
    <message>
        <source>Simplified Tax E-Invoice</source>
        <translation>فاتورة ضريبية إلكترونية مبسطة</translation>
    </message>
    <message>
        <source>Thank You For Shopping With Us!</source>
        <translation>شكرًا لتسوقكم معنا!</translation>
    </message>
    <message>
        <source>Goods once sold can be returned within 7 days</source>
        <translation>يمكن إرجاع البضاعة المباعة خلال 7 أيام</translation>
    </message>
    <message>
        <source>TRN / VAT #: %1</source>
        <translation>الرقم الضريبي (TRN): %1</translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
    <message>
        <source>Receipt No</source>
        <translation>رقم الإيصال</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>الكاشير</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>صنف</translation>
    </message>
    <message>
        <source>Sub Total</source>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Taxable Amount</source>
        <translation>المبلغ الخاضع للضريبة</translation>
    </message>
    <message>
        <source>TOTAL PAYABLE</source>
        <translation>الإجمالي المستحق</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>Tendered Cash</source>
        <translation>المبلغ المدفوع</translation>
    </message>
    <message>
        <source>Change Due</source>
        <translation>الباقي</translation>
    </message>
    <message>
        <source>No e-invoice QR code: it needs the branch&apos;s or the company&apos;s VAT number.</source>
        <translation>لا يوجد رمز QR للفاتورة الإلكترونية: يلزم الرقم الضريبي للفرع أو للشركة.</translation>
    </message>
    <message>
        <source>VAT (%1)</source>
        <translation>ضريبة القيمة المضافة (%1)</translation>
    </message>
    <message>
        <source>AM</source>
        <translation>ص</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>م</translation>
    </message>
</context>
<context>
    <name>SaleRequest</name>
    <message>
        <source>&quot;%1&quot; has a negative quantity. Change or remove the line before checkout.</source>
        <translation>كمية &quot;%1&quot; سالبة. عدّل البند أو احذفه قبل الدفع.</translation>
    </message>
    <message>
        <source>Cart is empty! Add items first.</source>
        <translation>السلة فارغة! أضف الأصناف أولًا.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has quantity 0. Change or remove the line before checkout.</source>
        <translation>كمية &quot;%1&quot; صفر. عدّل البند أو احذفه قبل الدفع.</translation>
    </message>
    <message>
        <source>Total payable must be above 0.00 to check out.</source>
        <translation>يجب أن يزيد الإجمالي المستحق على 0.00 لإتمام الدفع.</translation>
    </message>
    <message>
        <source>Choose a branch before checkout.</source>
        <translation>اختر الفرع قبل الدفع.</translation>
    </message>
    <message>
        <source>Cash tendered (%1) is less than total payable (%2).</source>
        <translation>المبلغ المدفوع نقدًا (%1) أقل من الإجمالي المستحق (%2).</translation>
    </message>
    <message>
        <source>A credit sale needs a named customer. Select the customer first.</source>
        <translation>البيع الآجل يتطلب عميلًا محددًا. اختر العميل أولًا.</translation>
    </message>
    <message>
        <source>Split portions cannot be negative.</source>
        <translation>لا يمكن أن تكون أجزاء الدفع المجزأ سالبة.</translation>
    </message>
    <message>
        <source>Split payment total (%1) is less than total payable (%2).</source>
        <translation>إجمالي الدفع المجزأ (%1) أقل من الإجمالي المستحق (%2).</translation>
    </message>
    <message>
        <source>Split payment total (%1) exceeds total payable (%2) by more than the cash portion (%3); change can only be given from cash.</source>
        <translation>إجمالي الدفع المجزأ (%1) يزيد على الإجمالي المستحق (%2) بأكثر من الجزء النقدي (%3)؛ لا يُردّ الباقي إلا من النقد.</translation>
    </message>
</context>
</TS>
