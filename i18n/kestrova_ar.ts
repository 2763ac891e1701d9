<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>ApiClient</name>
    <message>
        <source>The reply is larger than the 256 MB a reply may have</source>
        <translation>الرد أكبر من الحد المسموح به للرد (256 ميغابايت)</translation>
    </message>
    <message>
        <source>Operation timed out</source>
        <translation>انتهت مهلة العملية</translation>
    </message>
    <message>
        <source>TLS is not available on this system</source>
        <translation>الاتصال الآمن (TLS) غير متاح على هذا النظام</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>خطأ غير معروف في الشبكة</translation>
    </message>
    <message>
        <source>The remote host closed the connection</source>
        <translation>أغلق الخادم البعيد الاتصال</translation>
    </message>
    <message>
        <source>The reply header is too large</source>
        <translation>ترويسة الرد كبيرة جدًا</translation>
    </message>
    <message>
        <source>The server sent a malformed HTTP reply</source>
        <translation>أرسل الخادم ردًا غير سليم</translation>
    </message>
    <message>
        <source>The server sent an invalid Content-Length</source>
        <translation>أرسل الخادم طولًا غير صالح للمحتوى</translation>
    </message>
    <message>
        <source>The server sent a malformed chunked reply</source>
        <translation>أرسل الخادم ردًا مجزأً غير سليم</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>عدد كبير جدًا من عمليات إعادة التوجيه</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>إعادة توجيه غير آمنة</translation>
    </message>
    <message>
        <source>The reply is not valid US-ASCII</source>
        <translation>الرد ليس نصًا صالحًا بترميز US-ASCII</translation>
    </message>
    <message>
        <source>The reply is not valid UTF-8</source>
        <translation>الرد ليس نصًا صالحًا بترميز UTF-8</translation>
    </message>
    <message>
        <source>The reply is nested too deeply to be read</source>
        <translation>تداخل الرد أعمق من أن يُقرأ</translation>
    </message>
    <message>
        <source>no event loop</source>
        <translation>لا توجد حلقة أحداث</translation>
    </message>
    <message>
        <source>Connection failed: %1</source>
        <translation>تعذّر الاتصال: %1</translation>
    </message>
    <message>
        <source>API returned status code: %1</source>
        <translation>أعاد الخادم رمز الحالة: %1</translation>
    </message>
    <message>
        <source>Invalid URL &quot;%1&quot;</source>
        <translation>عنوان غير صالح «%1»</translation>
    </message>
    <message>
        <source>Protocol &quot;%1&quot; is unknown</source>
        <translation>البروتوكول «%1» غير معروف</translation>
    </message>
</context>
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
    <name>ClosingHistoryModel</name>
    <message>
        <source>Closing No</source>
        <translation>رقم الإغلاق</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>الكاشير</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>نقطة البيع</translation>
    </message>
    <message>
        <source>Closing Time</source>
        <translation>وقت الإغلاق</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>المتوقع</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>الفعلي</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>مغلقة</translation>
    </message>
</context>
<context>
    <name>CounterClosingScreen</name>
    <message>
        <source>POS Counter Shift Closing</source>
        <translation>إغلاق وردية نقطة البيع</translation>
    </message>
    <message>
        <source>Opening Float</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
    <message>
        <source>Expected Cash</source>
        <translation>النقدية المتوقعة</translation>
    </message>
    <message>
        <source>Physical Count</source>
        <translation>الجرد الفعلي</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Cash Denomination Counter</source>
        <translation>عدّ فئات النقدية</translation>
    </message>
    <message>
        <source>Count the %1 %2 pieces as a whole number: &quot;%3&quot; is not a count.</source>
        <translation>أدخل عدد قطع فئة %2 %1 عددًا صحيحًا: «%3» ليس عددًا.</translation>
    </message>
    <message>
        <source>Shift &amp; Sales Summary</source>
        <translation>ملخص الوردية والمبيعات</translation>
    </message>
    <message>
        <source>Cashier Name</source>
        <translation>اسم الكاشير</translation>
    </message>
    <message>
        <source>Counter Terminal</source>
        <translation>جهاز نقطة البيع</translation>
    </message>
    <message>
        <source>Cash Sales</source>
        <translation>المبيعات النقدية</translation>
    </message>
    <message>
        <source>Card Sales</source>
        <translation>مبيعات البطاقات</translation>
    </message>
    <message>
        <source>Credit Sales</source>
        <translation>المبيعات الآجلة</translation>
    </message>
    <message>
        <source>Sales Returns (-)</source>
        <translation>مرتجع المبيعات (-)</translation>
    </message>
    <message>
        <source>Net Expected Cash</source>
        <translation>صافي النقدية المتوقعة</translation>
    </message>
    <message>
        <source>Physical Counted</source>
        <translation>النقدية المعدودة فعليًا</translation>
    </message>
    <message>
        <source>Cash Variance</source>
        <translation>فرق النقدية</translation>
    </message>
    <message>
        <source>Shift Closing Notes &amp; Remarks</source>
        <translation>ملاحظات إغلاق الوردية</translation>
    </message>
    <message>
        <source>Recent Shift Closings History</source>
        <translation>سجل آخر إغلاقات الورديات</translation>
    </message>
    <message>
        <source>No shift closing history records found.</source>
        <translation>لا توجد سجلات لإغلاق الورديات.</translation>
    </message>
    <message>
        <source>Open Shift</source>
        <translation>فتح وردية</translation>
    </message>
    <message>
        <source>Add remarks for any cash variance...</source>
        <translation>أضف ملاحظاتك عن أي فرق في النقدية...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Reconcile physical cash drawer against system POS totals.</source>
        <translation>مطابقة النقدية الفعلية في الدرج مع إجماليات نقطة البيع في النظام.</translation>
    </message>
    <message>
        <source>Reconcile physical cash drawer against system POS totals and close shift.</source>
        <translation>مطابقة النقدية الفعلية في الدرج مع إجماليات نقطة البيع في النظام، ثم إغلاق الوردية.</translation>
    </message>
    <message>
        <source>Shift Open</source>
        <translation>الوردية مفتوحة</translation>
    </message>
    <message>
        <source>No Open Shift</source>
        <translation>لا توجد وردية مفتوحة</translation>
    </message>
    <message>
        <source>Complete Shift Closing</source>
        <translation>إتمام إغلاق الوردية</translation>
    </message>
    <message>
        <source>Count: %1</source>
        <translation>المعدود: %1</translation>
    </message>
    <message>
        <source>Shift opened for %1 at %2</source>
        <translation>فُتحت وردية %1 الساعة %2</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>خطأ: %1</translation>
    </message>
    <message>
        <source>Opening the shift failed</source>
        <translation>تعذّر فتح الوردية</translation>
    </message>
    <message>
        <source>Company dataid not found. Please log in.</source>
        <translation>لم يُعثر على معرّف بيانات الشركة. يرجى تسجيل الدخول.</translation>
    </message>
    <message>
        <source>Shift closed! Slip #%1</source>
        <translation>أُغلقت الوردية! رقم الإيصال %1</translation>
    </message>
    <message>
        <source>Error: Exception: %1</source>
        <translation>خطأ: %1</translation>
    </message>
    <message>
        <source>Closing failed</source>
        <translation>تعذّر إغلاق الوردية</translation>
    </message>
</context>
<context>
    <name>NewTransferDialog</name>
    <message>
        <source>New Inter-Branch Stock Transfer</source>
        <translation>مناقلة مخزون جديدة بين الفروع</translation>
    </message>
    <message>
        <source>Source Facility (Transfer FROM) *</source>
        <translation>الموقع المصدر (المناقلة من) *</translation>
    </message>
    <message>
        <source>Destination Facility (Transfer TO) *</source>
        <translation>الموقع الوجهة (المناقلة إلى) *</translation>
    </message>
    <message>
        <source>e.g. Van-04, Dispatched for restocking</source>
        <translation>مثال: الشاحنة 04، أُرسلت لإعادة التخزين</translation>
    </message>
    <message>
        <source>Transfer Date</source>
        <translation>تاريخ المناقلة</translation>
    </message>
    <message>
        <source>Manifest / Vehicle / Logistics Notes</source>
        <translation>بيان الشحنة / المركبة / ملاحظات النقل</translation>
    </message>
    <message>
        <source>ITEMS FOR TRANSFER</source>
        <translation>الأصناف المراد نقلها</translation>
    </message>
    <message>
        <source>+ Add Item Line</source>
        <translation>+ إضافة سطر صنف</translation>
    </message>
    <message>
        <source>No item lines added. Tap &quot;+ Add Item Line&quot; to specify inventory.</source>
        <translation>لم تُضف أسطر أصناف بعد. اضغط «+ إضافة سطر صنف» لتحديد المخزون.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Confirm &amp;&amp; Execute Transfer</source>
        <translation>تأكيد وتنفيذ المناقلة</translation>
    </message>
</context>
<context>
    <name>OpenShiftDialog</name>
    <message>
        <source>Open Shift</source>
        <translation>فتح وردية</translation>
    </message>
    <message>
        <source>Start a new counter shift</source>
        <translation>بدء وردية جديدة لنقطة البيع</translation>
    </message>
    <message>
        <source>Cashier Name</source>
        <translation>اسم الكاشير</translation>
    </message>
    <message>
        <source>Counter Terminal</source>
        <translation>جهاز نقطة البيع</translation>
    </message>
    <message>
        <source>Opening Float Amount</source>
        <translation>مبلغ الرصيد الافتتاحي</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>ملاحظات (اختياري)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Opening…</source>
        <translation>جارٍ الفتح…</translation>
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
    <name>PosSettingsScreen</name>
    <message>
        <source>Counter 01</source>
        <translation>نقطة البيع 01</translation>
    </message>
    <message>
        <source>Counter 02</source>
        <translation>نقطة البيع 02</translation>
    </message>
    <message>
        <source>Counter 03</source>
        <translation>نقطة البيع 03</translation>
    </message>
    <message>
        <source>Counter 04</source>
        <translation>نقطة البيع 04</translation>
    </message>
    <message>
        <source>Counter 05</source>
        <translation>نقطة البيع 05</translation>
    </message>
    <message>
        <source>Express Counter</source>
        <translation>نقطة البيع السريعة</translation>
    </message>
    <message>
        <source>Customer Service</source>
        <translation>خدمة العملاء</translation>
    </message>
    <message>
        <source>Manager Counter</source>
        <translation>نقطة بيع المدير</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>نقطة بيع</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>مدير</translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>مشرف</translation>
    </message>
    <message>
        <source>Pharmacy Counter</source>
        <translation>نقطة بيع الصيدلية</translation>
    </message>
    <message>
        <source>Deli Counter</source>
        <translation>نقطة بيع الأطعمة الجاهزة</translation>
    </message>
    <message>
        <source>Self-Checkout</source>
        <translation>الدفع الذاتي</translation>
    </message>
    <message>
        <source>POS Counter Settings</source>
        <translation>إعدادات نقطة البيع</translation>
    </message>
    <message>
        <source>Configure this terminal&apos;s counter identity and defaults</source>
        <translation>اضبط هوية نقطة البيع في هذا الجهاز وقيمها الافتراضية</translation>
    </message>
    <message>
        <source>e.g. Counter 01</source>
        <translation>مثال: نقطة البيع 01</translation>
    </message>
    <message>
        <source>Counter Terminal Name</source>
        <translation>اسم جهاز نقطة البيع</translation>
    </message>
    <message>
        <source>Counter Role / Type</source>
        <translation>دور / نوع نقطة البيع</translation>
    </message>
    <message>
        <source>Set the unique name and role of this POS terminal</source>
        <translation>حدد اسمًا فريدًا ودورًا لجهاز نقطة البيع هذا</translation>
    </message>
    <message>
        <source>Counter Identity</source>
        <translation>هوية نقطة البيع</translation>
    </message>
    <message>
        <source>e.g. Main Cashier, Varek Olendar</source>
        <translation>مثال: الكاشير الرئيسي، أحمد سالم</translation>
    </message>
    <message>
        <source>Default Cashier Name</source>
        <translation>اسم الكاشير الافتراضي</translation>
    </message>
    <message>
        <source>Default cashier name shown on receipts and shift closings</source>
        <translation>اسم الكاشير الافتراضي الظاهر في الإيصالات وإغلاقات الورديات</translation>
    </message>
    <message>
        <source>Cashier / Operator</source>
        <translation>الكاشير / المشغّل</translation>
    </message>
    <message>
        <source>e.g. 500.00</source>
        <translation>مثال: 500.00</translation>
    </message>
    <message>
        <source>Default Opening Float Amount</source>
        <translation>مبلغ الرصيد الافتتاحي الافتراضي</translation>
    </message>
    <message>
        <source>Default cash drawer float at start of each shift</source>
        <translation>الرصيد الافتتاحي للدرج النقدي في بداية كل وردية</translation>
    </message>
    <message>
        <source>Opening Float</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
    <message>
        <source>These settings are saved locally on this device and pre-fill the Shift Opening and Shift Closing screens automatically. Each POS terminal should have a unique counter name.</source>
        <translation>تُحفظ هذه الإعدادات محليًا على هذا الجهاز، وتُعبّأ بها شاشتا فتح الوردية وإغلاقها تلقائيًا. يجب أن يكون لكل جهاز نقطة بيع اسم فريد.</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>تم الحفظ!</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>أسماء جاهزة</translation>
    </message>
    <message>
        <source>Pick preset counter name</source>
        <translation>اختر اسمًا جاهزًا لنقطة البيع</translation>
    </message>
    <message>
        <source>POS settings saved!</source>
        <translation>تم حفظ إعدادات نقطة البيع!</translation>
    </message>
</context>
<context>
    <name>StockTransfersModel</name>
    <message>
        <source>%1 (Warehouse)</source>
        <translation>%1 (مستودع)</translation>
    </message>
    <message>
        <source>%1 (Store)</source>
        <translation>%1 (متجر)</translation>
    </message>
    <message>
        <source>Enter a quantity of at most %1.</source>
        <translation>أدخل كمية لا تتجاوز %1.</translation>
    </message>
    <message>
        <source>Enter a quantity above 0.</source>
        <translation>أدخل كمية أكبر من 0.</translation>
    </message>
    <message numerus="yes">
        <source>TOTAL TRANSFER VALUATION (%n SKUs):</source>
        <translation>
            <numerusform>إجمالي قيمة المناقلة (%n صنف):</numerusform>
            <numerusform>إجمالي قيمة المناقلة (%n صنف):</numerusform>
            <numerusform>إجمالي قيمة المناقلة (%n صنف):</numerusform>
            <numerusform>إجمالي قيمة المناقلة (%n أصناف):</numerusform>
            <numerusform>إجمالي قيمة المناقلة (%n صنفًا):</numerusform>
            <numerusform>إجمالي قيمة المناقلة (%n صنف):</numerusform>
        </translation>
    </message>
    <message>
        <source>Source and Destination branches cannot be the same.</source>
        <translation>لا يجوز أن يكون الفرع المصدر هو الفرع الوجهة نفسه.</translation>
    </message>
    <message>
        <source>Please add at least one item line to transfer.</source>
        <translation>يرجى إضافة سطر صنف واحد على الأقل للمناقلة.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>السطر %1: %2</translation>
    </message>
    <message>
        <source>At least 2 branches are required to transfer stock. Please add branches first.</source>
        <translation>تتطلب مناقلة المخزون فرعين على الأقل. يرجى إضافة الفروع أولًا.</translation>
    </message>
    <message>
        <source>Head Office</source>
        <translation>المركز الرئيسي</translation>
    </message>
    <message>
        <source>Single Company Facility: All inventory is held and managed directly at Head Office (%1). Inter-branch transfers become active when you configure additional retail branches or warehouses in Settings.</source>
        <translation>منشأة واحدة للشركة: يُحفظ المخزون كله ويُدار مباشرة في المركز الرئيسي (%1). تُتاح المناقلات بين الفروع عند إضافة فروع بيع أو مستودعات أخرى من الإعدادات.</translation>
    </message>
    <message numerus="yes">
        <source>%n SKUs</source>
        <translation>
            <numerusform>%n صنف</numerusform>
            <numerusform>%n صنف</numerusform>
            <numerusform>%n صنف</numerusform>
            <numerusform>%n أصناف</numerusform>
            <numerusform>%n صنفًا</numerusform>
            <numerusform>%n صنف</numerusform>
        </translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>مكتملة</translation>
    </message>
</context>
<context>
    <name>StockTransfersScreen</name>
    <message>
        <source>Inter-Branch Stock Transfers</source>
        <translation>مناقلات المخزون بين الفروع</translation>
    </message>
    <message>
        <source>Record inventory movements between warehouses, retail stores, and sales outlets.</source>
        <translation>سجّل حركة المخزون بين المستودعات ومتاجر التجزئة ومنافذ البيع.</translation>
    </message>
    <message>
        <source>NEW STOCK TRANSFER</source>
        <translation>مناقلة مخزون جديدة</translation>
    </message>
    <message>
        <source>Search transfers by number, branch, or notes...</source>
        <translation>ابحث في المناقلات بالرقم أو الفرع أو الملاحظات...</translation>
    </message>
    <message>
        <source>Search transfers...</source>
        <translation>ابحث في المناقلات...</translation>
    </message>
    <message>
        <source>From Branch</source>
        <translation>من الفرع</translation>
    </message>
    <message>
        <source>To Branch</source>
        <translation>إلى الفرع</translation>
    </message>
    <message>
        <source>Refresh Transfers</source>
        <translation>تحديث المناقلات</translation>
    </message>
    <message>
        <source>No stock transfers recorded yet.</source>
        <translation>لا توجد مناقلات مخزون مسجلة بعد.</translation>
    </message>
    <message>
        <source>Transfer items between warehouses and retail branches seamlessly.</source>
        <translation>انقل الأصناف بين المستودعات وفروع البيع بسهولة.</translation>
    </message>
    <message>
        <source>Execute First Transfer</source>
        <translation>تنفيذ أول مناقلة</translation>
    </message>
    <message>
        <source>All Sources</source>
        <translation>كل المصادر</translation>
    </message>
    <message>
        <source>All Destinations</source>
        <translation>كل الوجهات</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>ناجحة</translation>
    </message>
    <message>
        <source>Stock Transfer &quot;%1&quot; completed!</source>
        <translation>اكتملت مناقلة المخزون «%1»!</translation>
    </message>
    <message>
        <source>Transfer execution failed.</source>
        <translation>تعذّر تنفيذ المناقلة.</translation>
    </message>
</context>
<context>
    <name>TransferCardDelegate</name>
    <message>
        <source>Note: %1</source>
        <translation>ملاحظة: %1</translation>
    </message>
    <message>
        <source>No item line details recorded for this transfer voucher.</source>
        <translation>لا توجد تفاصيل أصناف مسجلة لسند المناقلة هذا.</translation>
    </message>
    <message>
        <source>ITEM CODE</source>
        <translation>رمز الصنف</translation>
    </message>
    <message>
        <source>PRODUCT NAME</source>
        <translation>اسم الصنف</translation>
    </message>
    <message>
        <source>QUANTITY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>TRANSFER VALUATION</source>
        <translation>قيمة المناقلة</translation>
    </message>
</context>
</TS>
