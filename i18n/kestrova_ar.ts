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
    <message>
        <source>The user id is required.</source>
        <translation>رقم المستخدم مطلوب.</translation>
    </message>
    <message>
        <source>The company name is required.</source>
        <translation>اسم الشركة مطلوب.</translation>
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
    <message>
        <source>Internal server error.</source>
        <translation>خطأ داخلي في الخادم.</translation>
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
        <translation>تنزيل لويندوز (⁦.zip⁩)</translation>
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
        <translation>تنزيل تطبيق أندرويد (⁦.apk⁩)</translation>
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
        <source>Could not open download URL: %1</source>
        <translation>تعذّر فتح رابط التنزيل: %1</translation>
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
        <translation>ويندوز (⁦.zip⁩)</translation>
    </message>
    <message>
        <source>Android (.apk)</source>
        <translation>أندرويد (⁦.apk⁩)</translation>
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
    <name>MainGatekeeper</name>
    <message>
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Workspace setup</source>
        <translation>إعداد مساحة العمل</translation>
    </message>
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
    <name>MyApp</name>
    <message>
        <source>Settings could not be saved: %1</source>
        <translation>تعذّر حفظ الإعدادات: %1</translation>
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
</TS>
