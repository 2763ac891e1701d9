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
    <message>
        <source>Refused a redirect to another server: %1</source>
        <translation>رُفضت إعادة توجيه إلى خادم آخر: %1</translation>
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
        <translation>تسجيل الدخول</translation>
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
        <translation>تذكّر هذا الجهاز</translation>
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
        <translation>نقطة البيع (POS)</translation>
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
        <translation>مبلغ ضريبة القيمة المضافة</translation>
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
    <name>AppTheme</name>
    <message>
        <source>Default</source>
        <translation>الافتراضي</translation>
    </message>
    <message>
        <source>Ocean Blue</source>
        <translation>أزرق محيطي</translation>
    </message>
    <message>
        <source>Emerald Green</source>
        <translation>أخضر زمردي</translation>
    </message>
    <message>
        <source>Luxury Gold</source>
        <translation>ذهبي فاخر</translation>
    </message>
    <message>
        <source>Sunset Orange</source>
        <translation>برتقالي مشرق</translation>
    </message>
    <message>
        <source>Royal Magenta</source>
        <translation>أرجواني ملكي</translation>
    </message>
    <message>
        <source>Rose Pink</source>
        <translation>وردي أنيق</translation>
    </message>
    <message>
        <source>Midnight Black (Dark)</source>
        <translation>أسود ليلي (داكن)</translation>
    </message>
    <message>
        <source>Monochrome Minimal</source>
        <translation>أبيض كلاسيكي</translation>
    </message>
</context>
<context>
    <name>AuthGate</name>
    <message>
        <source>Cloud ERP Online</source>
        <translation>النظام السحابي متصل</translation>
    </message>
    <message>
        <source>Cloud ERP Unavailable</source>
        <translation>النظام السحابي غير متاح</translation>
    </message>
    <message>
        <source>Checking Cloud ERP...</source>
        <translation>جارٍ فحص الاتصال بالنظام السحابي...</translation>
    </message>
    <message>
        <source>TLS Encrypted Connection</source>
        <translation>اتصال مشفّر (TLS)</translation>
    </message>
    <message>
        <source>Unencrypted Connection (HTTP)</source>
        <translation>اتصال غير مشفّر (HTTP)</translation>
    </message>
    <message>
        <source>Firm Name is required</source>
        <translation>اسم المنشأة مطلوب</translation>
    </message>
    <message>
        <source>Name is required</source>
        <translation>الاسم مطلوب</translation>
    </message>
    <message>
        <source>Enter a valid corporate email</source>
        <translation>أدخل بريدًا إلكترونيًا صحيحًا للمنشأة</translation>
    </message>
    <message>
        <source>Password is required</source>
        <translation>كلمة المرور مطلوبة</translation>
    </message>
    <message>
        <source>OTP is required</source>
        <translation>رمز التحقق مطلوب</translation>
    </message>
    <message>
        <source>Password reset instructions have been dispatched to your registered email. Please check your inbox.</source>
        <translation>تم إرسال تعليمات إعادة تعيين كلمة المرور إلى بريدك الإلكتروني المسجل. يرجى مراجعة صندوق الوارد.</translation>
    </message>
    <message>
        <source>Password recovery request failed.</source>
        <translation>تعذّر إرسال طلب استعادة كلمة المرور.</translation>
    </message>
    <message>
        <source>Invalid credentials or connection timeout.</source>
        <translation>بيانات الدخول غير صحيحة أو انتهت مهلة الاتصال.</translation>
    </message>
    <message>
        <source>Corporate firm registered! A temporary password has been placed in the password field. Please log in.</source>
        <translation>تم تسجيل المنشأة. وُضعت كلمة مرور مؤقتة في حقل كلمة المرور، يرجى تسجيل الدخول.</translation>
    </message>
    <message>
        <source>Corporate registration could not be completed.</source>
        <translation>تعذّر إكمال تسجيل المنشأة.</translation>
    </message>
    <message>
        <source>Recover Password</source>
        <translation>استعادة كلمة المرور</translation>
    </message>
    <message>
        <source>Enter your registered work email to receive password reset instructions.</source>
        <translation>أدخل بريدك الإلكتروني المسجل لاستلام تعليمات إعادة تعيين كلمة المرور.</translation>
    </message>
    <message>
        <source>DISPATCH RESET LINK</source>
        <translation>إرسال رابط الاستعادة</translation>
    </message>
    <message>
        <source>Back to Sign In</source>
        <translation>العودة لتسجيل الدخول</translation>
    </message>
    <message>
        <source>Enter your enterprise account credentials to access your workspace.</source>
        <translation>أدخل بيانات حسابك المؤسسي للوصول إلى مساحة العمل.</translation>
    </message>
    <message>
        <source>Need a new business firm profile?</source>
        <translation>هل تحتاج إلى حساب لشركة جديدة؟</translation>
    </message>
    <message>
        <source>Register Firm</source>
        <translation>تسجيل شركة جديدة</translation>
    </message>
    <message>
        <source>Provision an isolated multi-branch corporate accounting database.</source>
        <translation>تهيئة قاعدة بيانات محاسبية معزولة لشركتك وفروعك.</translation>
    </message>
    <message>
        <source>PROVISION CORPORATE FIRM</source>
        <translation>تهيئة منشأة جديدة</translation>
    </message>
    <message>
        <source>Already have a corporate account?</source>
        <translation>لديك حساب بالفعل؟</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>Cloud Gateway Settings</source>
        <translation>إعدادات بوابة الاتصال السحابية</translation>
    </message>
    <message>
        <source>Enterprise Multi-Branch Accounting &amp; Retail Cloud</source>
        <translation>منصة سحابية للمحاسبة والتجزئة متعددة الفروع</translation>
    </message>
    <message>
        <source>e.g. Sarvenna Trading &amp; Supermarkets LLC</source>
        <translation>مثال: شركة سارفينا للتجارة والسوبرماركت ذ.م.م</translation>
    </message>
    <message>
        <source>Cloud Node: %1</source>
        <translation>الخادم السحابي: %1</translation>
    </message>
    <message>
        <source>Download Apps (Windows / Android)</source>
        <translation>تنزيل التطبيقات (ويندوز / أندرويد)</translation>
    </message>
    <message>
        <source>Kestrova Accounting v%1</source>
        <translation>كيستروفا للمحاسبة، الإصدار %1</translation>
    </message>
    <message>
        <source>finance@yourfirm.com</source>
        <translation>مثال: ⁦finance@yourfirm.com⁩</translation>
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
    <name>BillFormScreen</name>
    <message>
        <source>Select a product for all rows.</source>
        <translation>اختر صنفًا لكل السطور.</translation>
    </message>
    <message>
        <source>Due on Receipt</source>
        <translation>مستحق عند الاستلام</translation>
    </message>
    <message>
        <source>Net 30</source>
        <translation>صافي 30 يومًا</translation>
    </message>
    <message>
        <source>Net 60</source>
        <translation>صافي 60 يومًا</translation>
    </message>
    <message>
        <source>UAE</source>
        <translation>الإمارات</translation>
    </message>
    <message>
        <source>India</source>
        <translation>الهند</translation>
    </message>
    <message>
        <source>New Bill</source>
        <translation>فاتورة مشتريات جديدة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Supplier / Vendor</source>
        <translation>المورد</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>مطلوب</translation>
    </message>
    <message>
        <source>Customer Mobile / ID</source>
        <translation>جوال العميل / رقم الهوية</translation>
    </message>
    <message>
        <source>Bill # *</source>
        <translation>رقم الفاتورة *</translation>
    </message>
    <message>
        <source>Branch/Warehouse *</source>
        <translation>الفرع / المستودع *</translation>
    </message>
    <message>
        <source>Order Number</source>
        <translation>رقم الطلب</translation>
    </message>
    <message>
        <source>Permit #</source>
        <translation>رقم التصريح</translation>
    </message>
    <message>
        <source>Country *</source>
        <translation>الدولة *</translation>
    </message>
    <message>
        <source>Payment Terms *</source>
        <translation>شروط الدفع *</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>الأصناف</translation>
    </message>
    <message>
        <source>+  Add Row</source>
        <translation>+  إضافة سطر</translation>
    </message>
    <message>
        <source>Save Draft</source>
        <translation>حفظ كمسودة</translation>
    </message>
    <message>
        <source>Finalize</source>
        <translation>اعتماد</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Tax: %1</source>
        <translation>الضريبة: %1</translation>
    </message>
    <message>
        <source>Amount: %1</source>
        <translation>المبلغ: %1</translation>
    </message>
    <message>
        <source>Discount: %1</source>
        <translation>الخصم: %1</translation>
    </message>
    <message>
        <source>Voucher Discount: %1</source>
        <translation>خصم الفاتورة: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>الإجمالي: %1</translation>
    </message>
    <message>
        <source>Failed to save bill.</source>
        <translation>تعذّر حفظ فاتورة المشتريات.</translation>
    </message>
    <message>
        <source>Amount is too large.</source>
        <translation>المبلغ كبير جدًا.</translation>
    </message>
    <message>
        <source>Taxable Amount: %1</source>
        <translation>المبلغ الخاضع للضريبة: %1</translation>
    </message>
    <message>
        <source>VAT: %1</source>
        <translation>ضريبة القيمة المضافة: %1</translation>
    </message>
    <message>
        <source>The bill is posted, but its copy on this device could not be written.</source>
        <translation>تم ترحيل الفاتورة، لكن تعذّر حفظ نسختها على هذا الجهاز.</translation>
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
    <name>BrandLogo</name>
    <message>
        <source>CLOUD ERP</source>
        <translation>نظام سحابي</translation>
    </message>
    <message>
        <source>ENTERPRISE ACCOUNTING &amp; MULTI-BRANCH RETAIL</source>
        <translation>محاسبة المنشآت وتجزئة متعددة الفروع</translation>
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
    <name>ChangeQtyDialog</name>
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
    <message>
        <source>Change QTY</source>
        <translation>تعديل الكمية</translation>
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
        <source>Sale %1 was not recorded: the server&apos;s reply never arrived. Check the payment and press again to post it.</source>
        <translation>لم تُسجَّل عملية البيع %1: لم يصل رد الخادم. تحقّق من الدفع واضغط مرة أخرى لترحيلها.</translation>
    </message>
    <message>
        <source>Voucher number %1 is already used by another sale. Press again to post this sale under a new number.</source>
        <translation>رقم السند %1 مستخدم في عملية بيع أخرى. اضغط مرة أخرى لترحيل هذه العملية برقم جديد.</translation>
    </message>
    <message>
        <source>The reply to sale %1 was lost, and the server could not be asked whether it recorded it. The till keeps asking and shows the answer above the cart; nothing of this sale is posted again before the server answers. Press again to ask now.</source>
        <translation>فُقد رد الخادم على عملية البيع %1، وتعذّر سؤال الخادم هل سجّلها. تواصل نقطة البيع السؤال وتعرض الجواب فوق السلة، ولن يُرحَّل شيء من هذه العملية من جديد قبل أن يجيب الخادم. اضغط مرة أخرى للسؤال الآن.</translation>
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
    <name>CompanySetupGate</name>
    <message>
        <source>United Arab Emirates (5% VAT)</source>
        <translation>الإمارات العربية المتحدة (ضريبة القيمة المضافة 5%)</translation>
    </message>
    <message>
        <source>India (CGST + SGST 18%)</source>
        <translation>الهند (CGST + SGST بنسبة 18%)</translation>
    </message>
    <message>
        <source>Oman (5% VAT - 3 Decimals)</source>
        <translation>سلطنة عُمان (ضريبة القيمة المضافة 5% - 3 خانات عشرية)</translation>
    </message>
    <message>
        <source>United States (10% Sales Tax)</source>
        <translation>الولايات المتحدة (ضريبة مبيعات 10%)</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>مطلوب</translation>
    </message>
    <message>
        <source>Workspace initialization failed.</source>
        <translation>تعذّرت تهيئة مساحة العمل.</translation>
    </message>
    <message>
        <source>INITIAL SETUP FLOW</source>
        <translation>الإعداد الأولي</translation>
    </message>
    <message>
        <source>Configure Corporate Workspace</source>
        <translation>إعداد مساحة عمل المنشأة</translation>
    </message>
    <message>
        <source>Provision isolated ledger tables, voucher types, and standard charts of accounts.</source>
        <translation>تهيئة دفاتر حسابات مستقلة وأنواع السندات ودليل الحسابات القياسي.</translation>
    </message>
    <message>
        <source>Registered Company Name *</source>
        <translation>اسم الشركة المسجل *</translation>
    </message>
    <message>
        <source>Corporate Jurisdiction *</source>
        <translation>الدولة / النظام الضريبي *</translation>
    </message>
    <message>
        <source>Physical Office Address</source>
        <translation>عنوان المكتب</translation>
    </message>
    <message>
        <source>VAT / Tax Registration Number (TRN)</source>
        <translation>الرقم الضريبي (TRN)</translation>
    </message>
    <message>
        <source>Workspace Passcode *</source>
        <translation>رمز مساحة العمل *</translation>
    </message>
    <message>
        <source>INITIALIZE SYSTEM DATABASES</source>
        <translation>تهيئة قواعد بيانات النظام</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>تسجيل الخروج</translation>
    </message>
</context>
<context>
    <name>ConnectionPill</name>
    <message>
        <source>CLOUD NODE CONNECTED</source>
        <translation>الخادم السحابي متصل</translation>
    </message>
    <message>
        <source>BACKEND OFFLINE</source>
        <translation>الخادم غير متصل</translation>
    </message>
</context>
<context>
    <name>ContactSearchModal</name>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Supplier / Vendor</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Customer / Party</source>
        <translation>عميل / طرف</translation>
    </message>
    <message>
        <source>Vendor / Party</source>
        <translation>مورد / طرف</translation>
    </message>
    <message>
        <source>TRN: %1</source>
        <translation>الرقم الضريبي: %1</translation>
    </message>
    <message>
        <source>Phone: %1</source>
        <translation>الهاتف: %1</translation>
    </message>
    <message>
        <source>Addr: %1</source>
        <translation>العنوان: %1</translation>
    </message>
    <message>
        <source>Search &amp; Select %1</source>
        <translation>بحث واختيار %1</translation>
    </message>
    <message>
        <source>Search %1 name, TRN, phone, email...</source>
        <translation>ابحث باسم %1 أو الرقم الضريبي أو الهاتف أو البريد...</translation>
    </message>
    <message>
        <source>No %1s found matching search.</source>
        <translation>لا يوجد %1 مطابق للبحث.</translation>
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
    <message>
        <source>The shift&apos;s figures changed while the drawer was counted: expected cash is now %1 and the variance %2. Check the count, then press &quot;Complete Shift Closing&quot; again to post the closing with these figures.</source>
        <translation>تغيّرت أرقام الوردية أثناء عدّ الدرج: النقدية المتوقعة الآن %1 والفرق %2. راجع العدّ، ثم اضغط «إتمام إغلاق الوردية» مرة أخرى لترحيل الإغلاق بهذه الأرقام.</translation>
    </message>
    <message>
        <source>The shift&apos;s figures changed: nothing was posted.</source>
        <translation>تغيّرت أرقام الوردية: لم يُرحَّل شيء.</translation>
    </message>
    <message>
        <source>The shift at this counter has already been closed: nothing was posted.</source>
        <translation>الوردية في نقطة البيع هذه مغلقة بالفعل: لم يُرحَّل شيء.</translation>
    </message>
    <message>
        <source>Error: The shift&apos;s figures could not be checked (%1). Nothing was posted.</source>
        <translation>خطأ: تعذّر التحقق من أرقام الوردية (%1). لم يُرحَّل شيء.</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>لا يوجد رد</translation>
    </message>
</context>
<context>
    <name>CounterLoss</name>
    <message numerus="yes">
        <source>the cart of %n line(s) (%1)</source>
        <translation>
            <numerusform>سلة البيع بلا أسطر (%1)</numerusform>
            <numerusform>سلة البيع بسطر واحد (%1)</numerusform>
            <numerusform>سلة البيع بسطرين (%1)</numerusform>
            <numerusform>سلة البيع بـ %n أسطر (%1)</numerusform>
            <numerusform>سلة البيع بـ %n سطرًا (%1)</numerusform>
            <numerusform>سلة البيع بـ %n سطر (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n parked sale(s)</source>
        <translation>
            <numerusform>لا مبيعات معلّقة</numerusform>
            <numerusform>عملية بيع معلّقة واحدة</numerusform>
            <numerusform>عمليتي بيع معلّقتين</numerusform>
            <numerusform>%n عمليات بيع معلّقة</numerusform>
            <numerusform>%n عملية بيع معلّقة</numerusform>
            <numerusform>%n عملية بيع معلّقة</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 و%2</translation>
    </message>
    <message>
        <source>Signing out will lose %1 at the counter.</source>
        <translation>سيؤدي تسجيل الخروج إلى فقدان %1 في نقطة البيع.</translation>
    </message>
    <message>
        <source>Closing the window will lose %1 at the counter.</source>
        <translation>سيؤدي إغلاق النافذة إلى فقدان %1 في نقطة البيع.</translation>
    </message>
    <message>
        <source>Not settled yet: %1. Kept on this computer and checked with the server again at your next sign-in.</source>
        <translation>لم تُحسم بعد: %1. تُحفظ على هذا الجهاز ويُسأل عنها الخادم مجددًا عند تسجيل دخولك التالي.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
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
    <message>
        <source>The base currency stays %1: this workspace has posted documents, whose amounts are kept in %1.</source>
        <translation>تبقى العملة الأساسية %1: في مساحة العمل هذه مستندات مرحّلة مبالغها محفوظة بعملة %1.</translation>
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
            <numerusform>سندات المبيعات (فاتورتان)</numerusform>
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
            <numerusform>فرعان</numerusform>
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
    <message>
        <source>%1, incl. VAT</source>
        <translation>%1، شاملة ضريبة القيمة المضافة</translation>
    </message>
    <message>
        <source>Document Currency</source>
        <translation>عملة المستند</translation>
    </message>
    <message>
        <source>Document Amount</source>
        <translation>مبلغ المستند</translation>
    </message>
</context>
<context>
    <name>DownloadAppModal</name>
    <message>
        <source>Windows Desktop Edition (64-bit)</source>
        <translation>إصدار سطح المكتب لويندوز (64 بت)</translation>
    </message>
    <message>
        <source>Recommended for Accountants &amp; Back-Office</source>
        <translation>موصى به للمحاسبين والمكاتب الخلفية</translation>
    </message>
    <message>
        <source>Full keyboard shortcuts (F1-F8, Shift, Ctrl), fast split-screen entry, multi-windowing, and direct local database syncing.</source>
        <translation>اختصارات لوحة المفاتيح كاملة (F1-F8، Shift، Ctrl)، وإدخال سريع بشاشة مقسومة، ونوافذ متعددة، ومزامنة مباشرة مع قاعدة البيانات المحلية.</translation>
    </message>
    <message>
        <source>Download for Windows (.zip)</source>
        <translation>تنزيل لويندوز (⁦‎.zip⁩)</translation>
    </message>
    <message>
        <source>Windows App</source>
        <translation>تطبيق ويندوز</translation>
    </message>
    <message>
        <source>Android Tablet &amp; Smartphone (APK)</source>
        <translation>الأجهزة اللوحية والهواتف بنظام أندرويد (APK)</translation>
    </message>
    <message>
        <source>Recommended for POS Cashiers &amp; Van Sales</source>
        <translation>موصى به لكاشيري نقاط البيع والمبيعات المتنقلة</translation>
    </message>
    <message>
        <source>Touch POS interface, camera barcode scanning, offline invoice drafts, and Bluetooth/WiFi thermal printer pairing.</source>
        <translation>واجهة نقطة بيع لمسية، ومسح الباركود بالكاميرا، ومسودات فواتير دون اتصال، وربط الطابعات الحرارية عبر بلوتوث أو واي فاي.</translation>
    </message>
    <message>
        <source>Download Android APK (.apk)</source>
        <translation>تنزيل تطبيق أندرويد (⁦‎.apk⁩)</translation>
    </message>
    <message>
        <source>Android APK</source>
        <translation>تطبيق أندرويد</translation>
    </message>
    <message>
        <source>Download Native Applications</source>
        <translation>تنزيل تطبيقات الأجهزة</translation>
    </message>
    <message>
        <source>Kestrova (K&amp;V) Cloud ERP Client Suites</source>
        <translation>تطبيقات كيستروفا (K&amp;V) للنظام السحابي</translation>
    </message>
    <message>
        <source>Running native software provides maximum speed, offline data redundancy, direct barcode scanner hardware integration, and POS thermal printer connectivity.</source>
        <translation>يوفّر تشغيل التطبيق على الجهاز أعلى سرعة، ونسخة من البيانات دون اتصال، وربطًا مباشرًا بقارئ الباركود، واتصالًا بطابعات نقاط البيع الحرارية.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Error downloading %1: %2</source>
        <translation>خطأ في تنزيل %1: %2</translation>
    </message>
    <message>
        <source>Could not open download URL: %1. Only web addresses (http or https) are opened: check the server address.</source>
        <translation>تعذّر فتح رابط التنزيل: %1. لا تُفتح إلا عناوين الويب (http أو https): تحقّق من عنوان الخادم.</translation>
    </message>
    <message>
        <source>Could not open download URL: %1. No web browser opened it; the address is on the clipboard to open in a browser.</source>
        <translation>تعذّر فتح رابط التنزيل: %1. لم يفتحه أي متصفح ويب؛ العنوان منسوخ إلى الحافظة لفتحه في متصفح.</translation>
    </message>
</context>
<context>
    <name>DownloadAppsHeroBanner</name>
    <message>
        <source>Dedicated Desktop &amp; Mobile Editions</source>
        <translation>إصدارات مخصّصة لسطح المكتب والجوال</translation>
    </message>
    <message>
        <source>Download native apps for high-speed offline accounting &amp; retail POS</source>
        <translation>نزّل التطبيقات لمحاسبة ونقاط بيع سريعة تعمل دون اتصال</translation>
    </message>
    <message>
        <source>Windows (.zip)</source>
        <translation>ويندوز (⁦‎.zip⁩)</translation>
    </message>
    <message>
        <source>Android (.apk)</source>
        <translation>أندرويد (⁦‎.apk⁩)</translation>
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
        <translation>أدخل الكمية (مثل 5 أو ⁦‎-2⁩) في حقل الباركود أو استخدم زرَّي ⁦‎+ / -⁩</translation>
    </message>
    <message>
        <source>Updated &quot;%1&quot; QTY to %2</source>
        <translation>حُدّثت كمية «%1» إلى %2</translation>
    </message>
    <message>
        <source>Select Item (qty %1)</source>
        <translation>اختر الصنف (الكمية %1)</translation>
    </message>
    <message>
        <source>… and %1 more — type more to narrow</source>
        <translation>… و%1 غيرها — اكتب المزيد لتضييق البحث</translation>
    </message>
</context>
<context>
    <name>FallbackView</name>
    <message>
        <source>Coming Soon</source>
        <translation>قريبًا</translation>
    </message>
</context>
<context>
    <name>FormRowTable</name>
    <message>
        <source>Remove row</source>
        <translation>حذف السطر</translation>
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
        <source>No matching records found.</source>
        <translation>لا توجد سجلات مطابقة.</translation>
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
    <name>HeroShowcase</name>
    <message>
        <source>Multi-Store Inventory &amp; Stock Transfers</source>
        <translation>مخزون متعدد الفروع وتحويلات المخزون</translation>
    </message>
    <message>
        <source>Real-time stock ledger per branch with automated inter-branch transfers and store-level VAT TRN invoicing.</source>
        <translation>دفتر مخزون لحظي لكل فرع مع تحويلات تلقائية بين الفروع وفواتير ضريبية برقم التسجيل الضريبي لكل فرع.</translation>
    </message>
    <message>
        <source>High-Throughput Retail POS Terminals</source>
        <translation>نقاط بيع سريعة لمتاجر التجزئة</translation>
    </message>
    <message>
        <source>Optimized touch screen cashier, barcode scanning, split payments, and instant thermal receipt generation.</source>
        <translation>شاشة كاشير لمسية، ومسح الباركود، وتقسيم الدفع، وطباعة فورية للإيصالات الحرارية.</translation>
    </message>
    <message>
        <source>Multi-Firm Entity Management</source>
        <translation>إدارة منشآت متعددة</translation>
    </message>
    <message>
        <source>Isolate distinct corporate firms and retail companies with multi-currency (AED, USD, SAR) consolidation.</source>
        <translation>فصل الشركات ومنشآت التجزئة بعضها عن بعض مع التوحيد بعملات متعددة (AED، USD، SAR).</translation>
    </message>
    <message>
        <source>ENTERPRISE MULTI-BRANCH CLOUD ERP</source>
        <translation>نظام سحابي لتخطيط موارد المنشآت متعددة الفروع</translation>
    </message>
    <message>
        <source>Unified Accounting &amp; Retail Terminal Architecture</source>
        <translation>منظومة موحّدة للمحاسبة ونقاط البيع</translation>
    </message>
    <message>
        <source>Connect retail outlets, central logistics warehouses, touch POS counters, and statutory tax reporting into a single cloud-backed financial operating system.</source>
        <translation>اربط منافذ البيع والمستودعات المركزية ونقاط البيع اللمسية والتقارير الضريبية النظامية في نظام مالي سحابي واحد.</translation>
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
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل نقدي</translation>
    </message>
</context>
<context>
    <name>ImeiSerialDialog</name>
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
    <message>
        <source>IMEI / Serial Numbers</source>
        <translation>أرقام IMEI / الأرقام التسلسلية</translation>
    </message>
</context>
<context>
    <name>InvoiceActions</name>
    <message>
        <source>Edit Invoice</source>
        <translation>تعديل الفاتورة</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Print PDF</source>
        <translation>طباعة PDF</translation>
    </message>
    <message>
        <source>Mark as Draft</source>
        <translation>تحويل إلى مسودة</translation>
    </message>
    <message>
        <source>Mark as Sent/Open</source>
        <translation>تحديد كمرسلة / مفتوحة</translation>
    </message>
    <message>
        <source>Record Settlement (Paid)</source>
        <translation>تسجيل السداد (مدفوعة)</translation>
    </message>
    <message>
        <source>Mark as Overdue</source>
        <translation>تحديد كمتأخرة السداد</translation>
    </message>
    <message>
        <source>This invoice is marked Overdue, but it has no due date.</source>
        <translation>هذه الفاتورة محددة كمتأخرة السداد، لكن ليس لها تاريخ استحقاق.</translation>
    </message>
    <message>
        <source>Credit Warning: This customer invoice is past its due date (%1). Action required.</source>
        <translation>تنبيه ائتماني: تجاوزت فاتورة هذا العميل تاريخ استحقاقها (%1). يلزم اتخاذ إجراء.</translation>
    </message>
    <message>
        <source>This invoice is marked Overdue, but it is due today (%1).</source>
        <translation>هذه الفاتورة محددة كمتأخرة السداد، لكنها تستحق اليوم (%1).</translation>
    </message>
    <message>
        <source>This invoice is marked Overdue, but it is not due until %1.</source>
        <translation>هذه الفاتورة محددة كمتأخرة السداد، لكنها لا تستحق قبل %1.</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>مفتوحة</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>مدفوعة</translation>
    </message>
    <message>
        <source>Partially Paid</source>
        <translation>مدفوعة جزئيًا</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>متأخرة السداد</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>مرسلة</translation>
    </message>
    <message>
        <source>KESTROVA - INVOICE SUMMARY</source>
        <translation>كيستروفا - ملخص الفاتورة</translation>
    </message>
    <message>
        <source>Invoice #: %1</source>
        <translation>رقم الفاتورة: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>التاريخ: %1</translation>
    </message>
    <message>
        <source>Due Date: %1</source>
        <translation>تاريخ الاستحقاق: %1</translation>
    </message>
    <message>
        <source>On Receipt</source>
        <translation>عند الاستلام</translation>
    </message>
    <message>
        <source>Customer: %1</source>
        <translation>العميل: %1</translation>
    </message>
    <message>
        <source>Walk-In Customer</source>
        <translation>عميل نقدي</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>الحالة: %1</translation>
    </message>
    <message>
        <source>Total Amount: %1</source>
        <translation>المبلغ الإجمالي: %1</translation>
    </message>
    <message>
        <source>TRN: %1</source>
        <translation>الرقم الضريبي: %1</translation>
    </message>
    <message>
        <source>%1 must be a plain number, such as 1000.50.</source>
        <translation>يجب أن يكون %1 رقمًا فقط، مثل 1000.50.</translation>
    </message>
    <message>
        <source>%1 is too large.</source>
        <translation>%1 كبير جدًا.</translation>
    </message>
    <message>
        <source>Invoice Date must be a valid date in the form YYYY-MM-DD.</source>
        <translation>يجب أن يكون تاريخ الفاتورة تاريخًا صحيحًا بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>Due Date must be a valid date in the form YYYY-MM-DD.</source>
        <translation>يجب أن يكون تاريخ الاستحقاق تاريخًا صحيحًا بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>Shipping Charges</source>
        <translation>رسوم الشحن</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>التسوية</translation>
    </message>
    <message>
        <source>Invoice status updated to %1</source>
        <translation>تم تحديث حالة الفاتورة إلى %1</translation>
    </message>
    <message>
        <source>Print Document (%1)</source>
        <translation>طباعة المستند (%1)</translation>
    </message>
    <message>
        <source>Bilingual (AR/EN)</source>
        <translation>ثنائي اللغة (عربي/إنجليزي)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>Download PDF</source>
        <translation>تنزيل PDF</translation>
    </message>
    <message>
        <source>Print Now</source>
        <translation>اطبع الآن</translation>
    </message>
    <message>
        <source>Invoice %1 PDF downloaded successfully. Saved as %2</source>
        <translation>تم تنزيل ملف PDF للفاتورة %1 بنجاح. حُفظ باسم %2</translation>
    </message>
    <message>
        <source>Could not save the PDF of invoice %1: %2.</source>
        <translation>تعذّر حفظ ملف PDF للفاتورة %1: %2.</translation>
    </message>
    <message>
        <source>there is no folder to save into</source>
        <translation>لا يوجد مجلد للحفظ فيه</translation>
    </message>
    <message>
        <source>Printing invoice %1 failed.</source>
        <translation>فشلت طباعة الفاتورة %1.</translation>
    </message>
    <message>
        <source>Sent Invoice %1 to printer queue.</source>
        <translation>أُرسلت الفاتورة %1 إلى قائمة انتظار الطابعة.</translation>
    </message>
    <message>
        <source>Share Invoice %1</source>
        <translation>مشاركة الفاتورة %1</translation>
    </message>
    <message>
        <source>Copy Summary to Clipboard</source>
        <translation>نسخ الملخص إلى الحافظة</translation>
    </message>
    <message>
        <source>Copy Payment Settlement Link</source>
        <translation>نسخ رابط السداد</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Invoice summary copied to clipboard!</source>
        <translation>تم نسخ ملخص الفاتورة إلى الحافظة!</translation>
    </message>
    <message>
        <source>Payment link copied: %1</source>
        <translation>تم نسخ رابط الدفع: %1</translation>
    </message>
    <message>
        <source>Edit Invoice %1</source>
        <translation>تعديل الفاتورة %1</translation>
    </message>
    <message>
        <source>Customer / Company Name</source>
        <translation>اسم العميل / الشركة</translation>
    </message>
    <message>
        <source>Invoice Date (YYYY-MM-DD)</source>
        <translation>تاريخ الفاتورة (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>Due Date (YYYY-MM-DD)</source>
        <translation>تاريخ الاستحقاق (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>Salesperson</source>
        <translation>مندوب المبيعات</translation>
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
        <source>Invoice %1 updated successfully.</source>
        <translation>تم تحديث الفاتورة %1 بنجاح.</translation>
    </message>
    <message>
        <source>Invoice %1</source>
        <translation>الفاتورة %1</translation>
    </message>
    <message>
        <source>No payment link here: payment pages are made by the cloud service, and this workspace is on a server of its own (%1).</source>
        <translation>لا يوجد رابط دفع هنا: صفحات الدفع تصنعها الخدمة السحابية، وهذه المساحة على خادم خاص بها (%1).</translation>
    </message>
</context>
<context>
    <name>InvoiceDetailsScreen</name>
    <message>
        <source>Search Invoices...</source>
        <translation>ابحث في الفواتير...</translation>
    </message>
    <message>
        <source>New Invoice</source>
        <translation>فاتورة جديدة</translation>
    </message>
    <message>
        <source>DRAFT</source>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>مفتوحة</translation>
    </message>
    <message>
        <source>PAID</source>
        <translation>مدفوعة</translation>
    </message>
    <message>
        <source>PARTIALLY PAID</source>
        <translation>مدفوعة جزئيًا</translation>
    </message>
    <message>
        <source>OVERDUE</source>
        <translation>متأخرة السداد</translation>
    </message>
    <message>
        <source>SENT</source>
        <translation>مرسلة</translation>
    </message>
    <message>
        <source>VOID</source>
        <translation>ملغاة</translation>
    </message>
    <message>
        <source>CANCELLED</source>
        <translation>ملغاة</translation>
    </message>
    <message>
        <source>Walk-In Customer</source>
        <translation>عميل نقدي</translation>
    </message>
    <message>
        <source>No invoices found.</source>
        <translation>لا توجد فواتير.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Print PDF</source>
        <translation>طباعة PDF</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Record Payment</source>
        <translation>تسجيل دفعة</translation>
    </message>
    <message>
        <source>Not yet past its due date</source>
        <translation>لم يتجاوز تاريخ استحقاقه بعد</translation>
    </message>
    <message>
        <source>Select an invoice to view details.</source>
        <translation>اختر فاتورة لعرض تفاصيلها.</translation>
    </message>
</context>
<context>
    <name>InvoiceFormScreen</name>
    <message>
        <source>Amount is too large.</source>
        <translation>المبلغ كبير جدًا.</translation>
    </message>
    <message>
        <source>Quantity cannot be negative.</source>
        <translation>لا يمكن أن تكون الكمية سالبة.</translation>
    </message>
    <message>
        <source>Quantity must be above 0.</source>
        <translation>يجب أن تكون الكمية أكبر من 0.</translation>
    </message>
    <message>
        <source>Discount cannot be more than 100%.</source>
        <translation>لا يمكن أن يتجاوز الخصم 100%.</translation>
    </message>
    <message>
        <source>Discount cannot be negative.</source>
        <translation>لا يمكن أن يكون الخصم سالبًا.</translation>
    </message>
    <message>
        <source>The invoice total cannot be below zero.</source>
        <translation>لا يمكن أن يقل إجمالي الفاتورة عن الصفر.</translation>
    </message>
    <message>
        <source>Due on Receipt</source>
        <translation>مستحق عند الاستلام</translation>
    </message>
    <message>
        <source>Net 15</source>
        <translation>صافي 15 يومًا</translation>
    </message>
    <message>
        <source>Net 30</source>
        <translation>صافي 30 يومًا</translation>
    </message>
    <message>
        <source>Net 60</source>
        <translation>صافي 60 يومًا</translation>
    </message>
    <message>
        <source>New Invoice</source>
        <translation>فاتورة جديدة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>مطلوب</translation>
    </message>
    <message>
        <source>Invoice # *</source>
        <translation>رقم الفاتورة *</translation>
    </message>
    <message>
        <source>Branch/Location *</source>
        <translation>الفرع / الموقع *</translation>
    </message>
    <message>
        <source>Order Number</source>
        <translation>رقم الطلب</translation>
    </message>
    <message>
        <source>Salesperson</source>
        <translation>مندوب المبيعات</translation>
    </message>
    <message>
        <source>Terms *</source>
        <translation>شروط الدفع *</translation>
    </message>
    <message>
        <source>Item Table</source>
        <translation>جدول الأصناف</translation>
    </message>
    <message>
        <source>ITEM DETAILS</source>
        <translation>تفاصيل الصنف</translation>
    </message>
    <message>
        <source>QTY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>RATE</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>DISCOUNT (%)</source>
        <translation>الخصم (%)</translation>
    </message>
    <message>
        <source>TAX (%)</source>
        <translation>الضريبة (%)</translation>
    </message>
    <message>
        <source>AMOUNT</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>+  Add Row</source>
        <translation>+  إضافة سطر</translation>
    </message>
    <message>
        <source>Customer Notes</source>
        <translation>ملاحظات العميل</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>الشروط والأحكام</translation>
    </message>
    <message>
        <source>Shipping Charges</source>
        <translation>رسوم الشحن</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>التسوية</translation>
    </message>
    <message>
        <source>SAVE AND SEND</source>
        <translation>حفظ وإرسال</translation>
    </message>
    <message>
        <source>SAVE AS DRAFT</source>
        <translation>حفظ كمسودة</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Saving invoice failed.</source>
        <translation>تعذّر حفظ الفاتورة.</translation>
    </message>
    <message>
        <source>Please select a customer for this invoice.</source>
        <translation>يرجى اختيار عميل لهذه الفاتورة.</translation>
    </message>
    <message>
        <source>Please select a product/service item for all lines.</source>
        <translation>يرجى اختيار صنف أو خدمة لكل السطور.</translation>
    </message>
    <message>
        <source>Taxable Amount</source>
        <translation>المبلغ الخاضع للضريبة</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>ضريبة القيمة المضافة</translation>
    </message>
    <message>
        <source>Total (%1)</source>
        <translation>الإجمالي (%1)</translation>
    </message>
    <message>
        <source>VAT (%1)</source>
        <translation>ضريبة القيمة المضافة (%1)</translation>
    </message>
    <message>
        <source>Thanks for your business.</source>
        <translation>شكراً لتعاملكم معنا.</translation>
    </message>
</context>
<context>
    <name>InvoicePrint</name>
    <message>
        <source>TRN: %1</source>
        <translation>الرقم الضريبي: %1</translation>
    </message>
    <message>
        <source>Product Item</source>
        <translation>صنف</translation>
    </message>
    <message>
        <source>Includes discount of %1</source>
        <translation>يشمل خصمًا بنسبة %1</translation>
    </message>
    <message>
        <source>ITEM DETAILS</source>
        <translation>الصنف والبيان</translation>
    </message>
    <message>
        <source>QTY</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>RATE</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>TAX</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>AMOUNT</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>ضريبة القيمة المضافة</translation>
    </message>
    <message>
        <source>Taxable Amount</source>
        <translation>المبلغ الخاضع للضريبة</translation>
    </message>
    <message>
        <source>Shipping</source>
        <translation>الشحن</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>تسوية</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي الشامل</translation>
    </message>
    <message>
        <source>Taxable Amount:</source>
        <translation>المبلغ الخاضع للضريبة:</translation>
    </message>
    <message>
        <source>Shipping:</source>
        <translation>الشحن:</translation>
    </message>
    <message>
        <source>Adjustment:</source>
        <translation>التسوية:</translation>
    </message>
    <message>
        <source>TOTAL AMOUNT:</source>
        <translation>المبلغ الإجمالي:</translation>
    </message>
    <message>
        <source>Shipping Fee</source>
        <translation>رسوم الشحن</translation>
    </message>
    <message>
        <source>Shipping: </source>
        <translation>الشحن: </translation>
    </message>
    <message>
        <source>Adjustment: </source>
        <translation>التسوية: </translation>
    </message>
    <message>
        <source>Total Due: </source>
        <translation>المبلغ المستحق: </translation>
    </message>
    <message>
        <source>TOTAL: </source>
        <translation>الإجمالي: </translation>
    </message>
    <message>
        <source>No line items recorded.</source>
        <translation>لا توجد بنود مسجلة.</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>E-Invoice (Tax Invoice)</source>
        <translation>فاتورة ضريبية إلكترونية</translation>
    </message>
    <message>
        <source>ZATCA / GCC Compliant</source>
        <translation>متوافقة مع متطلبات هيئة الزكاة ودول الخليج</translation>
    </message>
    <message>
        <source>Valid E-Invoice QR Code</source>
        <translation>رمز QR صالح للفاتورة الإلكترونية</translation>
    </message>
    <message>
        <source>TAX INVOICE #%1</source>
        <translation>فاتورة ضريبية رقم %1</translation>
    </message>
    <message>
        <source>TAX INVOICE</source>
        <translation>فاتورة ضريبية</translation>
    </message>
    <message>
        <source>BILL TO</source>
        <translation>فاتورة إلى</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>التاريخ:</translation>
    </message>
    <message>
        <source>Due Date:</source>
        <translation>تاريخ الاستحقاق:</translation>
    </message>
    <message>
        <source>On Receipt</source>
        <translation>عند الاستلام</translation>
    </message>
    <message>
        <source>Currency:</source>
        <translation>العملة:</translation>
    </message>
    <message>
        <source>CUSTOMER DETAILS:</source>
        <translation>بيانات العميل:</translation>
    </message>
    <message>
        <source>Invoice No: %1</source>
        <translation>رقم الفاتورة: %1</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>الموظف</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>التاريخ: %1</translation>
    </message>
    <message>
        <source>Due Date: %1</source>
        <translation>تاريخ الاستحقاق: %1</translation>
    </message>
    <message>
        <source>Salesperson: %1</source>
        <translation>مندوب المبيعات: %1</translation>
    </message>
    <message>
        <source>INV #%1</source>
        <translation>فاتورة رقم %1</translation>
    </message>
    <message>
        <source>Billed To:</source>
        <translation>فاتورة إلى:</translation>
    </message>
    <message>
        <source>Invoice Date: %1</source>
        <translation>تاريخ الفاتورة: %1</translation>
    </message>
    <message>
        <source>TERMS &amp; CONDITIONS</source>
        <translation>الشروط والأحكام</translation>
    </message>
    <message>
        <source>INVOICE</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>PREPARED FOR</source>
        <translation>مُعدّة لـ</translation>
    </message>
    <message>
        <source>Currency: %1</source>
        <translation>العملة: %1</translation>
    </message>
    <message>
        <source>Thank you for choosing %1.</source>
        <translation>شكرًا لاختياركم %1.</translation>
    </message>
    <message>
        <source>INVOICE %1</source>
        <translation>فاتورة %1</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>إلى: %1</translation>
    </message>
    <message>
        <source>Walk-In Customer</source>
        <translation>عميل نقدي</translation>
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
    <name>ItemSearchModal</name>
    <message>
        <source>SKU: %1 | Barcode: %2 </source>
        <translation>رمز الصنف: %1 | الباركود: %2 </translation>
    </message>
    <message>
        <source>Stock: %1 %2</source>
        <translation>المخزون: %1 %2</translation>
    </message>
    <message>
        <source>Search Product / SKU / Barcode</source>
        <translation>البحث عن صنف / رمز / باركود</translation>
    </message>
    <message>
        <source>No products found matching search query.</source>
        <translation>لا توجد أصناف مطابقة للبحث.</translation>
    </message>
    <message>
        <source>Type Product Name, SKU, HSN or Scan Barcode...</source>
        <translation>اكتب اسم الصنف أو الرمز أو رمز HSN أو امسح الباركود...</translation>
    </message>
    <message numerus="yes">
        <source>(+%n units)</source>
        <translation>
            <numerusform>(+%n وحدة)</numerusform>
            <numerusform>(+%n وحدة)</numerusform>
            <numerusform>(+%n وحدتان)</numerusform>
            <numerusform>(+%n وحدات)</numerusform>
            <numerusform>(+%n وحدة)</numerusform>
            <numerusform>(+%n وحدة)</numerusform>
        </translation>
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
        <source>Barcode: %1</source>
        <translation>الباركود: %1</translation>
    </message>
    <message>
        <source>%1 (%2 = %3)</source>
        <translation>%1 (%2 يساوي %3)</translation>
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
    <name>JobProgress</name>
    <message>
        <source>Preparing the pages…</source>
        <translation>جارٍ تجهيز الصفحات…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>جارٍ الإلغاء…</translation>
    </message>
    <message>
        <source>Writing the PDF of %1</source>
        <translation>جارٍ كتابة ملف PDF: %1</translation>
    </message>
    <message>
        <source>Printing %1</source>
        <translation>جارٍ طباعة %1</translation>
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
    <name>MainGatekeeper</name>
    <message>
        <source>Coming Soon</source>
        <translation>قريبًا</translation>
    </message>
    <message>
        <source>F1: Sale</source>
        <translation>F1: فاتورة مبيعات</translation>
    </message>
    <message>
        <source>F2: Purchase</source>
        <translation>F2: فاتورة مشتريات</translation>
    </message>
    <message>
        <source>F3: Items</source>
        <translation>F3: الأصناف</translation>
    </message>
    <message>
        <source>F4: POS Terminal</source>
        <translation>F4: نقطة البيع</translation>
    </message>
    <message>
        <source>F7: Receipt</source>
        <translation>F7: سند قبض</translation>
    </message>
    <message>
        <source>F8: Payment</source>
        <translation>F8: سند صرف</translation>
    </message>
    <message>
        <source>Ctrl+F1: Wholesale Channels</source>
        <translation>Ctrl+F1: مبيعات الجملة</translation>
    </message>
    <message>
        <source>Ctrl+F2: Purchase Orders</source>
        <translation>Ctrl+F2: أوامر الشراء</translation>
    </message>
    <message>
        <source>Ctrl+F6: Customers</source>
        <translation>Ctrl+F6: العملاء</translation>
    </message>
    <message>
        <source>Shift+F1: Sales Return</source>
        <translation>Shift+F1: مرتجع مبيعات</translation>
    </message>
    <message>
        <source>Shift+F2: Purchase Return</source>
        <translation>Shift+F2: مرتجع مشتريات</translation>
    </message>
    <message>
        <source>Shift+F6: Suppliers</source>
        <translation>Shift+F6: الموردون</translation>
    </message>
    <message>
        <source>Shift+F7: Transfer In</source>
        <translation>Shift+F7: تحويل وارد</translation>
    </message>
    <message>
        <source>Shift+F8: Transfer Out</source>
        <translation>Shift+F8: تحويل صادر</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Sign Out?</source>
        <translation>تسجيل الخروج؟</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Close Kestrova?</source>
        <translation>إغلاق كيستروفا؟</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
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
    <name>MyApp</name>
    <message>
        <source>Settings could not be saved: %1</source>
        <translation>تعذّر حفظ الإعدادات: %1</translation>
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
    <name>PagedOutput</name>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>المجلد %1 غير موجود</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written (%2)</source>
        <translation>تعذّرت الكتابة في المجلد %1 (%2)</translation>
    </message>
    <message>
        <source>the pages could not be written into the folder %1</source>
        <translation>تعذّرت كتابة الصفحات في المجلد %1</translation>
    </message>
    <message>
        <source>the file could not be completed in the folder %1 (%2)</source>
        <translation>تعذّر إكمال الملف في المجلد %1 (%2)</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>تعذّر إنشاء المجلد %1</translation>
    </message>
    <message>
        <source>the printer did not take the job</source>
        <translation>لم تقبل الطابعة مهمة الطباعة</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>الصفحة %1 من %2</translation>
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
    <message>
        <source>OPEN A SHIFT</source>
        <translation>افتح وردية</translation>
    </message>
    <message>
        <source>No shift is open at %1 — open one on Counter Shift Closing</source>
        <translation>لا توجد وردية مفتوحة في %1 — افتح وردية من شاشة إغلاق وردية الكاشير</translation>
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
Code: %2	%3</source>
        <translation>%1
الرمز: %2	%3</translation>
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
    <message>
        <source>Receipt %1</source>
        <translation>الإيصال %1</translation>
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
    <message>
        <source>Reward Points</source>
        <translation>نقاط المكافآت</translation>
    </message>
    <message>
        <source>Total Tendered</source>
        <translation>إجمالي المدفوع</translation>
    </message>
</context>
<context>
    <name>ReceiptPaymentFormDialog</name>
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
        <source>Record money collected from customer</source>
        <translation>تسجيل مبلغ محصّل من العميل</translation>
    </message>
    <message>
        <source>Record payment paid to vendor or expense</source>
        <translation>تسجيل دفعة لمورد أو مصروف</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Voucher # *</source>
        <translation>رقم السند *</translation>
    </message>
    <message>
        <source>Date *</source>
        <translation>التاريخ *</translation>
    </message>
    <message>
        <source>Customer / Party</source>
        <translation>العميل / الطرف</translation>
    </message>
    <message>
        <source>Vendor / Party</source>
        <translation>المورد / الطرف</translation>
    </message>
    <message>
        <source>Deposit To Account (Cash / Bank) *</source>
        <translation>الإيداع في حساب (الصندوق / البنك) *</translation>
    </message>
    <message>
        <source>Paid From Account (Cash / Bank) *</source>
        <translation>الدفع من حساب (الصندوق / البنك) *</translation>
    </message>
    <message>
        <source>Amount (%1) *</source>
        <translation>المبلغ (%1) *</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>Reference / Cheque # / Transaction Ref</source>
        <translation>المرجع / رقم الشيك / مرجع العملية</translation>
    </message>
    <message>
        <source>Narration / Remarks / Memo</source>
        <translation>البيان / الملاحظات</translation>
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
        <source>Post Voucher</source>
        <translation>ترحيل السند</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>صرف</translation>
    </message>
    <message>
        <source>Edit Receipt Entry</source>
        <translation>تعديل سند القبض</translation>
    </message>
    <message>
        <source>Edit %1 Entry</source>
        <translation>تعديل سند %1</translation>
    </message>
    <message>
        <source>New Receipt Entry (%1)</source>
        <translation>سند قبض جديد (%1)</translation>
    </message>
    <message>
        <source>New %1 Entry (%2)</source>
        <translation>سند %1 جديد (%2)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>مطلوب</translation>
    </message>
    <message>
        <source>Enter amount</source>
        <translation>أدخل المبلغ</translation>
    </message>
    <message>
        <source>Invalid number</source>
        <translation>رقم غير صالح</translation>
    </message>
    <message>
        <source>Amount is too large</source>
        <translation>المبلغ كبير جدًا</translation>
    </message>
    <message>
        <source>Please select both Party Account and Bank/Cash Account.</source>
        <translation>يرجى اختيار حساب الطرف وحساب البنك / الصندوق.</translation>
    </message>
    <message>
        <source>Party Account and Bank/Cash Account cannot be the same.</source>
        <translation>لا يمكن أن يكون حساب الطرف وحساب البنك / الصندوق نفس الحساب.</translation>
    </message>
    <message>
        <source>Please enter a valid amount greater than zero.</source>
        <translation>يرجى إدخال مبلغ صحيح أكبر من الصفر.</translation>
    </message>
    <message>
        <source>Receipt Voucher updated successfully!</source>
        <translation>تم تحديث سند القبض بنجاح!</translation>
    </message>
    <message>
        <source>Receipt Voucher posted successfully!</source>
        <translation>تم ترحيل سند القبض بنجاح!</translation>
    </message>
    <message>
        <source>%1 Voucher updated successfully!</source>
        <translation>تم تحديث سند %1 بنجاح!</translation>
    </message>
    <message>
        <source>%1 Voucher posted successfully!</source>
        <translation>تم ترحيل سند %1 بنجاح!</translation>
    </message>
    <message>
        <source>Error saving voucher: %1</source>
        <translation>خطأ في حفظ السند: %1</translation>
    </message>
    <message>
        <source>Failed to save voucher entry.</source>
        <translation>تعذّر حفظ السند.</translation>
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
    <message>
        <source>DOCUMENT CURRENCY</source>
        <translation>عملة المستند</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>الإجماليات</translation>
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
<context>
    <name>SearchableContactDropdown</name>
    <message>
        <source>Search &amp; Select %1...</source>
        <translation>ابحث واختر %1...</translation>
    </message>
</context>
<context>
    <name>SearchableItemDropdown</name>
    <message>
        <source>Search Product / SKU / Barcode...</source>
        <translation>ابحث عن صنف / رمز / باركود...</translation>
    </message>
</context>
<context>
    <name>ServerAnswerPatterns</name>
    <message>
        <source>Unknown endpoint %1.</source>
        <translation>نقطة الوصول %1 غير معروفة.</translation>
    </message>
    <message>
        <source>Use GET for %1.</source>
        <translation>استخدم GET مع %1.</translation>
    </message>
    <message>
        <source>Use POST for %1.</source>
        <translation>استخدم POST مع %1.</translation>
    </message>
    <message>
        <source>Use GET or POST for %1.</source>
        <translation>استخدم GET أو POST مع %1.</translation>
    </message>
    <message>
        <source>The request has more than %1 header lines.</source>
        <translation>يحتوي الطلب على أكثر من %1 سطراً من الترويسات.</translation>
    </message>
    <message>
        <source>The request headers are larger than %1.</source>
        <translation>حجم ترويسات الطلب أكبر من %1.</translation>
    </message>
    <message>
        <source>The method %1 is not served.</source>
        <translation>طريقة الطلب %1 غير مدعومة.</translation>
    </message>
    <message>
        <source>The request body is larger than %1.</source>
        <translation>حجم محتوى الطلب أكبر من %1.</translation>
    </message>
    <message>
        <source>An object in the request body has too many members (more than %1).</source>
        <translation>أحد الكائنات في محتوى الطلب يحتوي على عدد كبير جداً من الحقول (أكثر من %1).</translation>
    </message>
    <message>
        <source>The request body is nested too deeply (more than %1 levels).</source>
        <translation>مستويات التداخل في محتوى الطلب كثيرة جداً (أكثر من %1 مستوى).</translation>
    </message>
    <message>
        <source>A text in the request body is too long (more than %1 bytes).</source>
        <translation>أحد النصوص في محتوى الطلب طويل جداً (أكثر من %1 بايت).</translation>
    </message>
    <message>
        <source>%1 is required.</source>
        <translation>يجب إدخال %1.</translation>
    </message>
    <message>
        <source>%1 must be text.</source>
        <translation>يجب أن تكون قيمة %1 نصاً.</translation>
    </message>
    <message>
        <source>%1 is too long (at most %2 characters).</source>
        <translation>قيمة %1 طويلة جداً (الحد الأقصى %2 حرفاً).</translation>
    </message>
    <message>
        <source>%1 is not valid UTF-8 text.</source>
        <translation>قيمة %1 ليست نصاً صالحاً بترميز UTF-8.</translation>
    </message>
    <message>
        <source>%1 must not contain a NUL character.</source>
        <translation>يجب ألا تحتوي قيمة %1 على الحرف NUL.</translation>
    </message>
    <message>
        <source>%1 must not contain the text direction control %2 (embedding, override and isolate controls are not allowed in names).</source>
        <translation>يجب ألا تحتوي قيمة %1 على رمز التحكم في اتجاه النص %2 (رموز التضمين والتجاوز والعزل غير مسموح بها في الأسماء).</translation>
    </message>
    <message>
        <source>%1 must be a number.</source>
        <translation>يجب أن تكون قيمة %1 رقماً.</translation>
    </message>
    <message>
        <source>%1 must be an integer.</source>
        <translation>يجب أن تكون قيمة %1 عدداً صحيحاً.</translation>
    </message>
    <message>
        <source>%1 must be an integer or null.</source>
        <translation>يجب أن تكون قيمة %1 عدداً صحيحاً أو null.</translation>
    </message>
    <message>
        <source>%1 must be a whole number.</source>
        <translation>يجب أن تكون قيمة %1 عدداً صحيحاً.</translation>
    </message>
    <message>
        <source>%1 must be an item id.</source>
        <translation>يجب أن تكون قيمة %1 معرّف صنف.</translation>
    </message>
    <message>
        <source>%1 must be 1 or 0.</source>
        <translation>يجب أن تكون قيمة %1 إما 1 أو 0.</translation>
    </message>
    <message>
        <source>%1 must not be negative.</source>
        <translation>يجب ألا تكون قيمة %1 سالبة.</translation>
    </message>
    <message>
        <source>%1 is out of range.</source>
        <translation>قيمة %1 خارج النطاق المسموح به.</translation>
    </message>
    <message>
        <source>%1 must be a finite amount in whole cents of at most 1,000,000,000,000.</source>
        <translation>يجب أن تكون قيمة %1 مبلغاً بمنزلتين عشريتين على الأكثر لا يتجاوز 1,000,000,000,000.</translation>
    </message>
    <message>
        <source>%1 must be a finite rate greater than zero and at most 1,000,000,000.</source>
        <translation>يجب أن تكون قيمة %1 سعراً أكبر من صفر لا يتجاوز 1,000,000,000.</translation>
    </message>
    <message>
        <source>%1 must be a finite number of reasonable size.</source>
        <translation>يجب أن تكون قيمة %1 رقماً محدداً بحجم معقول.</translation>
    </message>
    <message>
        <source>%1 must be above 0 and at most 1,000,000,000,000.</source>
        <translation>يجب أن تكون قيمة %1 أكبر من 0 ولا تتجاوز 1,000,000,000,000.</translation>
    </message>
    <message>
        <source>%1 must be from 0 to 1,000,000,000,000.</source>
        <translation>يجب أن تكون قيمة %1 من 0 إلى 1,000,000,000,000.</translation>
    </message>
    <message>
        <source>%1 must be a percentage from 0 to 100.</source>
        <translation>يجب أن تكون قيمة %1 نسبة مئوية من 0 إلى 100.</translation>
    </message>
    <message>
        <source>%1 must be &quot;In&quot; or &quot;Out&quot;.</source>
        <translation>يجب أن تكون قيمة %1 إما &quot;In&quot; أو &quot;Out&quot;.</translation>
    </message>
    <message>
        <source>Stock line %1: %2</source>
        <translation>سطر الأصناف %1: %2</translation>
    </message>
    <message>
        <source>A journal line&apos;s %1</source>
        <translation>في سطر القيد: %1</translation>
    </message>
    <message>
        <source>A journal line has a debit or a credit, not both (ledger %1).</source>
        <translation>يحمل سطر القيد مبلغاً مديناً أو دائناً لا كليهما (الحساب %1).</translation>
    </message>
    <message>
        <source>Ledger %1 does not exist in this workspace.</source>
        <translation>الحساب %1 غير موجود في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>Debits (%1) and credits (%2) do not balance.</source>
        <translation>المدين (%1) والدائن (%2) غير متوازنين.</translation>
    </message>
    <message>
        <source>&quot;total_amount&quot; (%1) does not agree with the lines, which add up to %2.</source>
        <translation>قيمة &quot;total_amount&quot; (%1) لا تطابق مجموع الأسطر البالغ %2.</translation>
    </message>
    <message>
        <source>Item %1 does not exist in this workspace.</source>
        <translation>الصنف %1 غير موجود في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>A serial number in &quot;imei_serials&quot; is longer than %1 characters.</source>
        <translation>أحد الأرقام التسلسلية في &quot;imei_serials&quot; أطول من %1 حرفاً.</translation>
    </message>
    <message>
        <source>Voucher %1 was not found in this workspace.</source>
        <translation>لم يُعثر على السند %1 في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>Voucher %1 is not a %2.</source>
        <translation>السند %1 ليس من نوع %2.</translation>
    </message>
    <message>
        <source>&quot;branch_id&quot;: The branch %1 is not a branch of this workspace.</source>
        <translation>الفرع %1 في &quot;branch_id&quot; ليس من فروع مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>&quot;branch_id&quot;: The branch %1 is deactivated.</source>
        <translation>الفرع %1 في &quot;branch_id&quot; موقوف.</translation>
    </message>
    <message>
        <source>Voucher number %1 is already used by another %2 of this workspace.</source>
        <translation>رقم السند %1 مستخدم مسبقاً في مستند آخر من نوع %2 في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>Voucher number %1 is already used by another invoice of this workspace.</source>
        <translation>رقم السند %1 مستخدم مسبقاً في فاتورة أخرى في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>No shift is open at counter &quot;%1&quot;. Open a shift on Counter Shift Closing before selling.</source>
        <translation>لا توجد وردية مفتوحة في نقطة البيع «%1». افتح وردية من شاشة إغلاق وردية نقطة البيع قبل البيع.</translation>
    </message>
    <message>
        <source>A shift is already open at counter &quot;%1&quot;. Close it before opening another.</source>
        <translation>توجد وردية مفتوحة بالفعل في نقطة البيع «%1». أغلقها قبل فتح وردية أخرى.</translation>
    </message>
    <message>
        <source>&quot;denom_breakdown&quot; holds an unknown denomination &quot;%1&quot; for %2.</source>
        <translation>يحتوي &quot;denom_breakdown&quot; على فئة نقدية غير معروفة «%1» للعملة %2.</translation>
    </message>
    <message>
        <source>The count of denomination %1 must be a whole number of at least 0.</source>
        <translation>يجب أن يكون عدد الفئة النقدية %1 عدداً صحيحاً لا يقل عن 0.</translation>
    </message>
    <message>
        <source>Shift %1 was not found in this workspace.</source>
        <translation>لم يُعثر على الوردية %1 في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>Shift %1 is already closed.</source>
        <translation>الوردية %1 مغلقة بالفعل.</translation>
    </message>
    <message>
        <source>Shift %1 is open at counter &quot;%2&quot;, not at &quot;%3&quot;. A counter closes only its own shift.</source>
        <translation>الوردية %1 مفتوحة في نقطة البيع «%2» وليس في «%3». لا تُغلق نقطة البيع إلا ورديتها.</translation>
    </message>
    <message>
        <source>There is no open shift at counter &quot;%1&quot; to close.</source>
        <translation>لا توجد وردية مفتوحة في نقطة البيع «%1» لإغلاقها.</translation>
    </message>
    <message>
        <source>No currency has the id %1.</source>
        <translation>لا توجد عملة بالمعرّف %1.</translation>
    </message>
    <message>
        <source>Against %1 the rate of %2 would be out of range.</source>
        <translation>مقابل %1 سيصبح سعر صرف %2 خارج النطاق المسموح به.</translation>
    </message>
    <message>
        <source>The currency code %1 is already registered.</source>
        <translation>رمز العملة %1 مسجّل مسبقاً.</translation>
    </message>
    <message>
        <source>A %1 needs an integer %2.</source>
        <translation>يلزم إدخال %2 بعدد صحيح عند حفظ %1.</translation>
    </message>
    <message>
        <source>The %1 does not exist in this workspace.</source>
        <translation>لم يُعثر على %1 في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>The barcode %1 is used twice in this item.</source>
        <translation>الباركود %1 مستخدم مرتين في هذا الصنف.</translation>
    </message>
    <message>
        <source>The item code %1 is already used by another item.</source>
        <translation>رمز الصنف %1 مستخدم مسبقاً لصنف آخر.</translation>
    </message>
    <message>
        <source>The item code %1 is already a barcode of %2.</source>
        <translation>رمز الصنف %1 مستخدم مسبقاً باركوداً للصنف %2.</translation>
    </message>
    <message>
        <source>The barcode %1 is already the item code of %2.</source>
        <translation>الباركود %1 مستخدم مسبقاً رمزاً للصنف %2.</translation>
    </message>
    <message>
        <source>The barcode %1 is already used by %2.</source>
        <translation>الباركود %1 مستخدم مسبقاً للصنف %2.</translation>
    </message>
    <message>
        <source>Stock changed since you opened this item (now %1)</source>
        <translation>تغيّر المخزون منذ فتحت هذا الصنف (الرصيد الآن %1)</translation>
    </message>
    <message>
        <source>The branch %1 does not exist in this workspace.</source>
        <translation>الفرع %1 غير موجود في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>The branch %1 is deactivated and cannot be edited.</source>
        <translation>الفرع %1 موقوف ولا يمكن تعديله.</translation>
    </message>
    <message>
        <source>A branch&apos;s code cannot be changed (%1).</source>
        <translation>لا يمكن تغيير رمز الفرع (%1).</translation>
    </message>
    <message>
        <source>Branch code &quot;%1&quot; is already used by &quot;%2&quot;.</source>
        <translation>رمز الفرع %1 مستخدم مسبقاً للفرع «%2».</translation>
    </message>
    <message>
        <source>Branch code &quot;%1&quot; is already used by the deactivated branch &quot;%2&quot;.</source>
        <translation>رمز الفرع %1 مستخدم مسبقاً للفرع الموقوف «%2».</translation>
    </message>
    <message>
        <source>The branch %1 is not an active branch of this workspace.</source>
        <translation>الفرع %1 ليس فرعاً نشطاً في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>Item %1 is a service: it holds no stock to transfer.</source>
        <translation>الصنف %1 خدمة ولا يحمل مخزوناً يمكن تحويله.</translation>
    </message>
</context>
<context>
    <name>ServerAnswerTerms</name>
    <message>
        <source>Sales Invoice</source>
        <translation>فاتورة مبيعات</translation>
    </message>
    <message>
        <source>POS Sales</source>
        <translation>مبيعات نقطة البيع</translation>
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
        <source>department</source>
        <translation>القسم</translation>
    </message>
    <message>
        <source>category</source>
        <translation>الفئة</translation>
    </message>
    <message>
        <source>subcategory</source>
        <translation>الفئة الفرعية</translation>
    </message>
    <message>
        <source>The name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>The currency name</source>
        <translation>اسم العملة</translation>
    </message>
    <message>
        <source>The currency symbol</source>
        <translation>علامة العملة</translation>
    </message>
    <message>
        <source>The cost price</source>
        <translation>سعر التكلفة</translation>
    </message>
    <message>
        <source>The selling price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>The tax rate</source>
        <translation>نسبة الضريبة</translation>
    </message>
    <message>
        <source>The stock quantity</source>
        <translation>كمية المخزون</translation>
    </message>
    <message>
        <source>The loaded stock quantity</source>
        <translation>كمية المخزون عند فتح الصنف</translation>
    </message>
    <message>
        <source>A unit&apos;s conversion factor</source>
        <translation>معامل تحويل الوحدة</translation>
    </message>
    <message>
        <source>A unit&apos;s buy price</source>
        <translation>سعر شراء الوحدة</translation>
    </message>
    <message>
        <source>A unit&apos;s sell price</source>
        <translation>سعر بيع الوحدة</translation>
    </message>
    <message>
        <source>The credit limit</source>
        <translation>حد الائتمان</translation>
    </message>
    <message>
        <source>A line&apos;s rate</source>
        <translation>سعر السطر</translation>
    </message>
</context>
<context>
    <name>ServerAnswerTexts</name>
    <message>
        <source>Invalid email or password.</source>
        <translation>البريد الإلكتروني أو كلمة المرور غير صحيحة.</translation>
    </message>
    <message>
        <source>E-mail and password are required.</source>
        <translation>البريد الإلكتروني وكلمة المرور مطلوبان.</translation>
    </message>
    <message>
        <source>A valid e-mail is required.</source>
        <translation>يلزم بريد إلكتروني صحيح.</translation>
    </message>
    <message>
        <source>Full name is required.</source>
        <translation>الاسم الكامل مطلوب.</translation>
    </message>
    <message>
        <source>The company name is required.</source>
        <translation>اسم الشركة مطلوب.</translation>
    </message>
    <message>
        <source>The verification code is required.</source>
        <translation>رمز التحقق مطلوب.</translation>
    </message>
    <message>
        <source>Invalid or expired verification code.</source>
        <translation>رمز التحقق غير صحيح أو منتهي الصلاحية.</translation>
    </message>
    <message>
        <source>This verification code was issued for another e-mail.</source>
        <translation>صدر رمز التحقق هذا لبريد إلكتروني آخر.</translation>
    </message>
    <message>
        <source>This e-mail is already registered.</source>
        <translation>هذا البريد الإلكتروني مسجّل مسبقًا.</translation>
    </message>
    <message>
        <source>The server is busy checking passwords. Please try again in a moment.</source>
        <translation>الخادم مشغول بالتحقق من كلمات المرور. يرجى المحاولة بعد لحظات.</translation>
    </message>
    <message>
        <source>Internal server error.</source>
        <translation>خطأ داخلي في الخادم.</translation>
    </message>
    <message>
        <source>If this e-mail belongs to a workspace user, the server&apos;s operator can issue a new password for it. Please contact your administrator.</source>
        <translation>إذا كان هذا البريد الإلكتروني لمستخدم في مساحة العمل، فبإمكان مشغّل الخادم إصدار كلمة مرور جديدة له. يرجى التواصل مع مدير النظام.</translation>
    </message>
    <message>
        <source>The user id is required.</source>
        <translation>رقم المستخدم مطلوب.</translation>
    </message>
    <message>
        <source>The workspace passcode is required.</source>
        <translation>رمز مساحة العمل مطلوب.</translation>
    </message>
    <message>
        <source>Invalid or expired workspace passcode.</source>
        <translation>رمز مساحة العمل غير صحيح أو منتهي الصلاحية.</translation>
    </message>
    <message>
        <source>This workspace passcode was not issued for this account. Ask the server&apos;s operator for a passcode for your e-mail.</source>
        <translation>لم يصدر رمز مساحة العمل هذا لهذا الحساب. اطلب من مشغّل الخادم رمزًا لبريدك الإلكتروني.</translation>
    </message>
    <message>
        <source>This workspace is already set up.</source>
        <translation>تمت تهيئة مساحة العمل هذه مسبقًا.</translation>
    </message>
    <message>
        <source>Unknown jurisdiction: choose UAE, India, Oman or US.</source>
        <translation>دولة غير معروفة: اختر الإمارات أو الهند أو عُمان أو الولايات المتحدة.</translation>
    </message>
    <message numerus="yes">
        <source>Too many failed sign-ins. Please try again in %n second(s).</source>
        <translation>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة مرة أخرى الآن.</numerusform>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة بعد ثانية واحدة.</numerusform>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة بعد ثانيتين.</numerusform>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة بعد %n ثوانٍ.</numerusform>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة بعد %n ثانية.</numerusform>
            <numerusform>محاولات دخول فاشلة كثيرة. يرجى المحاولة بعد %n ثانية.</numerusform>
        </translation>
    </message>
    <message>
        <source>A workspace key (dataid) is required.</source>
        <translation>مفتاح مساحة العمل (dataid) مطلوب.</translation>
    </message>
    <message>
        <source>Unknown workspace key.</source>
        <translation>مفتاح مساحة العمل غير معروف.</translation>
    </message>
    <message>
        <source>The workspace key (dataid) must be text.</source>
        <translation>يجب أن يكون مفتاح مساحة العمل (dataid) نصاً.</translation>
    </message>
    <message>
        <source>The workspace keys of the address and the body differ.</source>
        <translation>مفتاح مساحة العمل في العنوان يختلف عنه في محتوى الطلب.</translation>
    </message>
    <message>
        <source>This server answers only requests addressed to localhost or 127.0.0.1.</source>
        <translation>لا يستجيب هذا الخادم إلا للطلبات الموجّهة إلى localhost أو 127.0.0.1.</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>غير موجود.</translation>
    </message>
    <message>
        <source>Send the request body as JSON with &quot;Content-Type: application/json&quot;.</source>
        <translation>أرسل محتوى الطلب بصيغة JSON مع الترويسة &quot;Content-Type: application/json&quot;.</translation>
    </message>
    <message>
        <source>The request body must be a JSON object.</source>
        <translation>يجب أن يكون محتوى الطلب كائن JSON.</translation>
    </message>
    <message>
        <source>The request body is not valid JSON.</source>
        <translation>محتوى الطلب ليس بصيغة JSON صحيحة.</translation>
    </message>
    <message>
        <source>The request line is missing.</source>
        <translation>سطر الطلب مفقود.</translation>
    </message>
    <message>
        <source>The request line is malformed.</source>
        <translation>صياغة سطر الطلب غير صحيحة.</translation>
    </message>
    <message>
        <source>The request method is malformed.</source>
        <translation>صياغة طريقة الطلب غير صحيحة.</translation>
    </message>
    <message>
        <source>Only HTTP/1.0 and HTTP/1.1 are served.</source>
        <translation>لا يدعم الخادم إلا HTTP/1.0 وHTTP/1.1.</translation>
    </message>
    <message>
        <source>The request target must be a path.</source>
        <translation>يجب أن يكون هدف الطلب مساراً.</translation>
    </message>
    <message>
        <source>A request header is malformed.</source>
        <translation>صياغة إحدى ترويسات الطلب غير صحيحة.</translation>
    </message>
    <message>
        <source>The Content-Length header is malformed.</source>
        <translation>صياغة الترويسة Content-Length غير صحيحة.</translation>
    </message>
    <message>
        <source>A request cannot have both Content-Length and Transfer-Encoding.</source>
        <translation>لا يجوز أن يحمل الطلب الترويستين Content-Length وTransfer-Encoding معاً.</translation>
    </message>
    <message>
        <source>Only the chunked transfer encoding is served.</source>
        <translation>لا يدعم الخادم من ترميزات النقل إلا الترميز المجزّأ (chunked).</translation>
    </message>
    <message>
        <source>The chunked body is malformed.</source>
        <translation>صياغة المحتوى المجزّأ غير صحيحة.</translation>
    </message>
    <message>
        <source>The request has too many trailer lines.</source>
        <translation>يحتوي الطلب على عدد كبير جداً من أسطر الترويسات الختامية.</translation>
    </message>
    <message>
        <source>Too many connections; try again shortly.</source>
        <translation>عدد الاتصالات كبير جداً؛ حاول مرة أخرى بعد قليل.</translation>
    </message>
    <message>
        <source>The request body did not arrive in time.</source>
        <translation>لم يصل محتوى الطلب في الوقت المحدد.</translation>
    </message>
    <message>
        <source>The server is busy; try again shortly.</source>
        <translation>الخادم مشغول؛ حاول مرة أخرى بعد قليل.</translation>
    </message>
    <message>
        <source>The document must be a JSON object.</source>
        <translation>يجب أن يكون المستند كائن JSON.</translation>
    </message>
    <message>
        <source>This endpoint takes sales invoices (voucher type 5).</source>
        <translation>تقبل هذه الواجهة فواتير المبيعات فقط (نوع السند 5).</translation>
    </message>
    <message>
        <source>This endpoint takes journals (2), receipts (7) and payments (8).</source>
        <translation>تقبل هذه الواجهة قيود اليومية (2) وسندات القبض (7) وسندات الصرف (8) فقط.</translation>
    </message>
    <message>
        <source>The voucher number is required.</source>
        <translation>رقم السند مطلوب.</translation>
    </message>
    <message>
        <source>The voucher id is required.</source>
        <translation>معرّف السند مطلوب.</translation>
    </message>
    <message>
        <source>The voucher date is required (YYYY-MM-DD).</source>
        <translation>تاريخ السند مطلوب (YYYY-MM-DD).</translation>
    </message>
    <message>
        <source>The voucher date must be a date written YYYY-MM-DD.</source>
        <translation>يجب كتابة تاريخ السند بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>The due date must be a date written YYYY-MM-DD.</source>
        <translation>يجب كتابة تاريخ الاستحقاق بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>In the base currency the lines add up to more than the largest amount a voucher can hold.</source>
        <translation>مجموع الأسطر بالعملة الأساسية يتجاوز أكبر مبلغ يمكن أن يحمله السند.</translation>
    </message>
    <message>
        <source>The lines add up to more than the largest amount a voucher can hold.</source>
        <translation>مجموع الأسطر يتجاوز أكبر مبلغ يمكن أن يحمله السند.</translation>
    </message>
    <message>
        <source>The voucher total must be above zero.</source>
        <translation>يجب أن يكون إجمالي السند أكبر من صفر.</translation>
    </message>
    <message>
        <source>&quot;branch_id&quot; is blank: name the branch that makes the sale.</source>
        <translation>الحقل &quot;branch_id&quot; فارغ: حدّد الفرع الذي تتم منه عملية البيع.</translation>
    </message>
    <message>
        <source>&quot;currency_code&quot; is not a currency of this workspace; register it under Currencies &amp; Rates first.</source>
        <translation>العملة في &quot;currency_code&quot; ليست من عملات مساحة العمل هذه؛ سجّلها أولاً في شاشة العملات وأسعار الصرف.</translation>
    </message>
    <message>
        <source>&quot;details&quot; must be a non-empty list of journal lines.</source>
        <translation>يجب أن يكون &quot;details&quot; قائمة غير فارغة من أسطر القيد.</translation>
    </message>
    <message>
        <source>Each journal line must be an object.</source>
        <translation>يجب أن يكون كل سطر من أسطر القيد كائناً.</translation>
    </message>
    <message>
        <source>Each journal line needs an integer &quot;ledger_id&quot;.</source>
        <translation>يحتاج كل سطر من أسطر القيد إلى &quot;ledger_id&quot; بعدد صحيح.</translation>
    </message>
    <message>
        <source>&quot;items&quot; must be a list of stock lines.</source>
        <translation>يجب أن يكون &quot;items&quot; قائمة من أسطر الأصناف.</translation>
    </message>
    <message>
        <source>&quot;items&quot; must be a list of lines.</source>
        <translation>يجب أن يكون &quot;items&quot; قائمة من الأسطر.</translation>
    </message>
    <message>
        <source>Each stock line must be an object.</source>
        <translation>يجب أن يكون كل سطر من أسطر الأصناف كائناً.</translation>
    </message>
    <message>
        <source>Each stock line needs an integer &quot;item_id&quot;.</source>
        <translation>يحتاج كل سطر من أسطر الأصناف إلى &quot;item_id&quot; بعدد صحيح.</translation>
    </message>
    <message>
        <source>Each line must be an object.</source>
        <translation>يجب أن يكون كل سطر كائناً.</translation>
    </message>
    <message>
        <source>Each line needs an integer &quot;item_id&quot;.</source>
        <translation>يحتاج كل سطر إلى &quot;item_id&quot; بعدد صحيح.</translation>
    </message>
    <message>
        <source>A stock line&apos;s &quot;imei_serials&quot; must be a list of texts.</source>
        <translation>يجب أن يكون &quot;imei_serials&quot; في سطر الأصناف قائمة من النصوص.</translation>
    </message>
    <message>
        <source>Each of a stock line&apos;s &quot;imei_serials&quot; must be a non-empty text.</source>
        <translation>يجب أن يكون كل رقم في &quot;imei_serials&quot; بسطر الأصناف نصاً غير فارغ.</translation>
    </message>
    <message>
        <source>A counter sale needs its counter&apos;s name.</source>
        <translation>يحتاج البيع في نقطة البيع إلى اسم نقطة البيع.</translation>
    </message>
    <message>
        <source>&quot;status&quot; must be a short non-empty text.</source>
        <translation>يجب أن يكون &quot;status&quot; نصاً قصيراً غير فارغ.</translation>
    </message>
    <message>
        <source>Only invoices carry a status.</source>
        <translation>الحالة خاصة بالفواتير فقط.</translation>
    </message>
    <message>
        <source>Only invoices can be edited here.</source>
        <translation>لا يمكن أن يُعدَّل هنا إلا الفواتير.</translation>
    </message>
    <message>
        <source>The currency of a posted invoice cannot be changed.</source>
        <translation>لا يمكن تغيير عملة فاتورة مرحّلة.</translation>
    </message>
    <message>
        <source>The total of this invoice cannot be changed by a quick edit.</source>
        <translation>لا يمكن تغيير إجمالي هذه الفاتورة بالتعديل السريع.</translation>
    </message>
    <message>
        <source>This total would leave a negative amount on the invoice&apos;s lines.</source>
        <translation>هذا الإجمالي سيترك مبلغاً سالباً على أسطر الفاتورة.</translation>
    </message>
    <message>
        <source>&quot;denom_breakdown&quot; must be an object of counts.</source>
        <translation>يجب أن يكون &quot;denom_breakdown&quot; كائناً من الأعداد.</translation>
    </message>
    <message>
        <source>The counted cash is more than the largest amount a closing can hold.</source>
        <translation>النقد المعدود يتجاوز أكبر مبلغ يمكن أن يحمله الإغلاق.</translation>
    </message>
    <message>
        <source>The currency id must be a whole number.</source>
        <translation>يجب أن يكون معرّف العملة عدداً صحيحاً.</translation>
    </message>
    <message>
        <source>Code, name and symbol must be texts.</source>
        <translation>يجب أن يكون الرمز والاسم والعلامة نصوصاً.</translation>
    </message>
    <message>
        <source>The currency code must be 1 to 10 letters.</source>
        <translation>يجب أن يتكون رمز العملة من حرف واحد إلى 10 أحرف.</translation>
    </message>
    <message>
        <source>The currency name is required.</source>
        <translation>اسم العملة مطلوب.</translation>
    </message>
    <message>
        <source>is_base must be 0 or 1.</source>
        <translation>يجب أن تكون قيمة is_base إما 0 أو 1.</translation>
    </message>
    <message>
        <source>The exchange rate must be a number above 0.</source>
        <translation>يجب أن يكون سعر الصرف رقماً أكبر من 0.</translation>
    </message>
    <message>
        <source>The new base currency has no usable exchange rate to re-express the others by.</source>
        <translation>ليس للعملة الأساسية الجديدة سعر صرف صالح تُحتسب على أساسه أسعار العملات الأخرى.</translation>
    </message>
    <message>
        <source>The base currency stays the base until another currency is made the base.</source>
        <translation>تبقى العملة الأساسية أساسيةً إلى أن تُعيَّن عملة أخرى عملةً أساسية.</translation>
    </message>
    <message>
        <source>The date must be a day written YYYY-MM-DD.</source>
        <translation>يجب كتابة التاريخ بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>The duration must be a whole number of minutes.</source>
        <translation>يجب أن تكون المدة عدداً صحيحاً من الدقائق.</translation>
    </message>
    <message>
        <source>The duration must be between 1 and 1000000 minutes.</source>
        <translation>يجب أن تكون المدة بين 1 و1000000 دقيقة.</translation>
    </message>
    <message>
        <source>The billing status must be &quot;Unbilled&quot; or &quot;Invoiced&quot;.</source>
        <translation>يجب أن تكون حالة الفوترة &quot;Unbilled&quot; أو &quot;Invoiced&quot;.</translation>
    </message>
    <message>
        <source>The name is required.</source>
        <translation>الاسم مطلوب.</translation>
    </message>
    <message>
        <source>Duplicate entry.</source>
        <translation>إدخال مكرر.</translation>
    </message>
    <message>
        <source>&quot;type&quot; must be department, category or subcategory.</source>
        <translation>يجب أن تكون قيمة &quot;type&quot; إحدى القيم department أو category أو subcategory.</translation>
    </message>
    <message>
        <source>&quot;is_edit&quot; must be true or false.</source>
        <translation>يجب أن تكون قيمة &quot;is_edit&quot; إما true أو false.</translation>
    </message>
    <message>
        <source>Editing an item needs its id.</source>
        <translation>يحتاج تعديل الصنف إلى معرّفه.</translation>
    </message>
    <message>
        <source>The item name is required.</source>
        <translation>اسم الصنف مطلوب.</translation>
    </message>
    <message>
        <source>The item code is required.</source>
        <translation>رمز الصنف مطلوب.</translation>
    </message>
    <message>
        <source>&quot;alternate_units&quot; must be a list.</source>
        <translation>يجب أن يكون &quot;alternate_units&quot; قائمة.</translation>
    </message>
    <message>
        <source>Too many alternate units.</source>
        <translation>عدد الوحدات البديلة كبير جداً.</translation>
    </message>
    <message>
        <source>Each alternate unit must be an object.</source>
        <translation>يجب أن تكون كل وحدة بديلة كائناً.</translation>
    </message>
    <message>
        <source>Each alternate unit needs a unit name.</source>
        <translation>تحتاج كل وحدة بديلة إلى اسم وحدة.</translation>
    </message>
    <message>
        <source>A unit&apos;s conversion factor must be above 0.</source>
        <translation>يجب أن يكون معامل تحويل الوحدة أكبر من 0.</translation>
    </message>
    <message>
        <source>The item does not exist in this workspace.</source>
        <translation>الصنف غير موجود في مساحة العمل هذه.</translation>
    </message>
    <message>
        <source>&quot;type&quot; must be Customer or Supplier.</source>
        <translation>يجب أن تكون قيمة &quot;type&quot; إما Customer أو Supplier.</translation>
    </message>
    <message>
        <source>The contact name is required.</source>
        <translation>اسم جهة الاتصال مطلوب.</translation>
    </message>
    <message>
        <source>The branch name is required.</source>
        <translation>اسم الفرع مطلوب.</translation>
    </message>
    <message>
        <source>The currency must be a code in capital letters.</source>
        <translation>يجب أن تكون العملة رمزاً بأحرف لاتينية كبيرة.</translation>
    </message>
    <message>
        <source>The branch code is required.</source>
        <translation>رمز الفرع مطلوب.</translation>
    </message>
    <message>
        <source>The last active branch cannot be deactivated.</source>
        <translation>لا يمكن إيقاف آخر فرع نشط.</translation>
    </message>
    <message>
        <source>Choose the source and the destination branch.</source>
        <translation>اختر الفرع المحوَّل منه والفرع المحوَّل إليه.</translation>
    </message>
    <message>
        <source>The source and destination branches must differ.</source>
        <translation>يجب أن يختلف الفرع المحوَّل منه عن الفرع المحوَّل إليه.</translation>
    </message>
    <message>
        <source>The transfer date must be a date written YYYY-MM-DD.</source>
        <translation>يجب كتابة تاريخ التحويل بالصيغة YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>A transfer needs at least one item line.</source>
        <translation>يحتاج التحويل إلى سطر صنف واحد على الأقل.</translation>
    </message>
    <message>
        <source>Too many item lines.</source>
        <translation>عدد أسطر الأصناف كبير جداً.</translation>
    </message>
    <message>
        <source>Each item line must be an object.</source>
        <translation>يجب أن يكون كل سطر صنف كائناً.</translation>
    </message>
    <message>
        <source>Each line&apos;s quantity must be above 0.</source>
        <translation>يجب أن تكون كمية كل سطر أكبر من 0.</translation>
    </message>
    <message>
        <source>Each line&apos;s quantity must be at most 1000000000000.</source>
        <translation>يجب ألا تتجاوز كمية كل سطر 1000000000000.</translation>
    </message>
</context>
<context>
    <name>ServerSettingsDialog</name>
    <message>
        <source>Cloud Gateway Configuration</source>
        <translation>إعدادات بوابة الاتصال السحابية</translation>
    </message>
    <message>
        <source>Kestrova connects to your dedicated enterprise backend in the cloud or private node.</source>
        <translation>يتصل كيستروفا بخادم منشأتك المخصّص في السحابة أو على خادم خاص.</translation>
    </message>
    <message>
        <source>API Gateway Endpoint</source>
        <translation>عنوان بوابة الاتصال (API)</translation>
    </message>
    <message>
        <source>Production Cloud</source>
        <translation>السحابة الرئيسية</translation>
    </message>
    <message>
        <source>Localhost Dev</source>
        <translation>الخادم المحلي للتطوير</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>اختبار الاتصال</translation>
    </message>
    <message>
        <source>Save Gateway</source>
        <translation>حفظ البوابة</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>تعذّر الوصول</translation>
    </message>
    <message>
        <source>Connection Failed: %1</source>
        <translation>فشل الاتصال: %1</translation>
    </message>
    <message>
        <source>Pinging gateway...</source>
        <translation>جارٍ الاتصال بالبوابة...</translation>
    </message>
    <message>
        <source>Connection Successful: Node is healthy.</source>
        <translation>تم الاتصال بنجاح: الخادم يعمل بشكل سليم.</translation>
    </message>
    <message>
        <source>Endpoint updated to: %1</source>
        <translation>تم تحديث العنوان إلى: %1</translation>
    </message>
    <message>
        <source>Nothing answers at this address. The local server&apos;s run script prints the address it listens on; &quot;Localhost Dev&quot; looks for it on ports 80 and 8080.</source>
        <translation>لا شيء يجيب على هذا العنوان. يطبع برنامج تشغيل الخادم المحلي العنوان الذي يستمع عليه؛ ويبحث عنه زر «الخادم المحلي للتطوير» على المنفذين 80 و8080.</translation>
    </message>
    <message>
        <source>Looking for a local server…</source>
        <translation>جارٍ البحث عن خادم محلي…</translation>
    </message>
    <message>
        <source>No local server answers on this computer (ports 80 and 8080). Start it with the run script, which prints its address.</source>
        <translation>لا يجيب أي خادم محلي على هذا الحاسوب (المنفذان 80 و8080). شغّله ببرنامج التشغيل الذي يطبع عنوانه.</translation>
    </message>
    <message>
        <source>Local server found at %1.</source>
        <translation>تم العثور على خادم محلي على %1.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>ACCOUNTS COMPETE</source>
        <translation>حسابات متكاملة</translation>
    </message>
    <message>
        <source>Fold Menu</source>
        <translation>طي القائمة</translation>
    </message>
    <message>
        <source>Expand Menu</source>
        <translation>توسيع القائمة</translation>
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
    <name>TemplateChooserCard</name>
    <message>
        <source>Modern</source>
        <translation>عصري</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>كلاسيكي</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>أنيق</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>احترافي</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>بسيط</translation>
    </message>
    <message>
        <source>80 mm</source>
        <translation>80 مم</translation>
    </message>
    <message>
        <source>Print Layout Template</source>
        <translation>قالب تصميم الطباعة</translation>
    </message>
    <message>
        <source>Switch visual styles. Matches e-invoicing standards.</source>
        <translation>بدّل بين الأنماط المرئية. متوافق مع معايير الفوترة الإلكترونية.</translation>
    </message>
    <message>
        <source>Paper Size</source>
        <translation>حجم الورق</translation>
    </message>
    <message>
        <source>Choose target paper for printing. 80 mm for thermal receipts.</source>
        <translation>اختر ورق الطباعة. مقاس 80 مم للإيصالات الحرارية.</translation>
    </message>
    <message>
        <source>Print Language</source>
        <translation>لغة الطباعة</translation>
    </message>
    <message>
        <source>Bilingual (Arabic / English) compliant with UAE FTA and ZATCA VAT standards.</source>
        <translation>ثنائي اللغة (عربي / إنجليزي) متوافق مع معايير ضريبة القيمة المضافة للهيئة الاتحادية للضرائب وهيئة الزكاة.</translation>
    </message>
    <message>
        <source>Bilingual (AR/EN)</source>
        <translation>ثنائي اللغة (عربي/إنجليزي)</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية (EN)</translation>
    </message>
</context>
<context>
    <name>ThemeSelectionDialog</name>
    <message>
        <source>Select System Theme</source>
        <translation>مظهر النظام</translation>
    </message>
    <message>
        <source>Choose the system&apos;s look and colours</source>
        <translation>اختر مظهر وألوان النظام</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Theme changes apply instantly across all branches &amp; registers.</source>
        <translation>تُطبَّق تغييرات المظهر فورًا على جميع الفروع ونقاط البيع.</translation>
    </message>
    <message>
        <source>Done / تم</source>
        <translation>تم</translation>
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
<context>
    <name>TopHeader</name>
    <message>
        <source>Admin</source>
        <translation>مدير النظام</translation>
    </message>
    <message>
        <source>Accountant</source>
        <translation>محاسب</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>كاشير</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>مدير</translation>
    </message>
    <message>
        <source>Head Office</source>
        <translation>المركز الرئيسي</translation>
    </message>
    <message>
        <source>All Branches</source>
        <translation>كل الفروع</translation>
    </message>
    <message>
        <source>Kestrova Workspace</source>
        <translation>مساحة عمل كيستروفا</translation>
    </message>
    <message>
        <source>Tenant Registry: %1</source>
        <translation>سجل المنشأة: %1</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>القائمة</translation>
    </message>
    <message>
        <source>Base: %1</source>
        <translation>العملة الأساسية: %1</translation>
    </message>
    <message>
        <source>Manage Retail Stores &amp; Branches</source>
        <translation>إدارة المتاجر والفروع</translation>
    </message>
    <message>
        <source>Download Windows &amp; Android Apps</source>
        <translation>تنزيل تطبيقات ويندوز وأندرويد</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>Role: %1</source>
        <translation>الدور: %1</translation>
    </message>
    <message>
        <source>Change Theme</source>
        <translation>مظهر وألوان النظام</translation>
    </message>
    <message>
        <source>Sync Databases</source>
        <translation>مزامنة قواعد البيانات</translation>
    </message>
    <message>
        <source>Download Native Apps</source>
        <translation>تنزيل التطبيقات</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>تسجيل الخروج</translation>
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
    <message>
        <source>Discount (%1%)</source>
        <translation>الخصم (%1%)</translation>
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
<context>
    <name>TouchNumpadModal</name>
    <message>
        <source>SELECT ALL</source>
        <translation>تحديد الكل</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>تم</translation>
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
<context>
    <name>UnresolvedSale</name>
    <message>
        <source>Sale %1 (%2)</source>
        <translation>عملية البيع %1 (%2)</translation>
    </message>
</context>
<context>
    <name>UnresolvedSalesBar</name>
    <message>
        <source>%1: checking whether it was recorded…</source>
        <translation>%1: جارٍ التحقق هل سُجّلت…</translation>
    </message>
    <message>
        <source>%1: posting it again…</source>
        <translation>%1: جارٍ ترحيلها من جديد…</translation>
    </message>
    <message>
        <source>%1 was recorded.</source>
        <translation>سُجّلت %1.</translation>
    </message>
    <message>
        <source>%1 was not recorded: its number is another sale&apos;s. Drop it and ring it again.</source>
        <translation>لم تُسجَّل %1: رقمها لعملية بيع أخرى. تجاهلها وأدخلها من جديد.</translation>
    </message>
    <message>
        <source>%1 was not recorded: %2</source>
        <translation>لم تُسجَّل %1: %2</translation>
    </message>
    <message>
        <source>%1 was not recorded. Post it again, or drop it.</source>
        <translation>لم تُسجَّل %1. رحّلها من جديد أو تجاهلها.</translation>
    </message>
    <message>
        <source>Show Receipt</source>
        <translation>عرض الإيصال</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Post It</source>
        <translation>ترحيلها</translation>
    </message>
    <message>
        <source>Drop It</source>
        <translation>تجاهلها</translation>
    </message>
</context>
</TS>
