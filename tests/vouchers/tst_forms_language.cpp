// The voucher forms and dialogs that stay open across a language switch: with a draft typed in,
// a switch to Arabic reads every interface text in Arabic and mirrors the layout while the draft
// (party, number, dates, rows, amounts, notes) stays whole; a switch back shows the English texts
// exactly as before.
#include "test_main.h"
#include "temp_prefs.h"
#include "interface_texts.h"

#include "screens/bills/bill_form_screen.h"
#include "screens/invoices/invoice_form_screen.h"
#include "screens/banking/manual_journals_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "services/api_client.h"
#include "vouchers/voucher_records.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/live_view.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <functional>

namespace {

const QDateTime kNow(QDate(2026, 3, 9), QTime(9, 15, 0));

Branch branch(const QString& id, const QString& name, const QString& currency)
{
    Branch b;
    b.id = id;
    b.branchCode = id;
    b.name = name;
    b.currency = currency;
    return b;
}

SharedItems items()
{
    return ItemRecords::shared(JsonList{Json{{"id", 11}, {"item_name", "Copper Cable"}, {"item_code", "CC-1"}, {"purchase_price", 12.5},
                                        {"selling_price", 20.0}, {"tax_rate", 5.0}}});
}

SharedRecords<Ledger> ledgers()
{
    return Ledger::decodeShared(JsonList{Json{{"id", 1}, {"name", "Cash in Hand"}, {"group_name", "Cash"}, {"group_type", "Asset"}},
                                   Json{{"id", 101}, {"name", "Gulf Traders"}, {"group_type", "Liability"}},
                                   Json{{"id", 102}, {"name", "Sales Account"}, {"group_type", "Income"}}});
}

SharedBranchList branches()
{
    return std::make_shared<BranchList>(BranchList{branch("BR-DXB", "Dubai Main Store", "AED"),
                                                   branch("BR-AUH", "Abu Dhabi Warehouse", "AED")});
}

// The workspace the invoice and bill forms are opened on.
Workspace formWorkspace()
{
    return Workspace{.ledgers = ledgers(),
                     .items = items(),
                     .branches = branches(),
                     .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                     .baseCurrency = "AED"};
}

void type(QWidget* root, const char* name, const QString& text)
{
    auto* e = root->findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY2(e, name);
    QTest::keyClicks(e, text);
}

QLineEdit* rowField(QWidget* root, const char* row, int index, const char* name)
{
    for (QWidget* w : root->findChildren<QWidget*>(QLatin1String(row)))
        if (w->property(row == QByteArray("journalLine") ? "lineIndex" : "rowIndex").toInt() == index)
            return w->findChild<QLineEdit*>(QLatin1String(name));
    return nullptr;
}

// What the user typed and chose, as the widgets hold it: every field's text, every drop-down's
// chosen value and every picker's choice. None of it may change with the language.
QStringList draftOf(QWidget* root)
{
    QStringList out;
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        out << e->objectName() + QStringLiteral("=") + e->text();
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>())
        out << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QComboBox* c : root->findChildren<QComboBox*>())
        out << c->objectName() + QStringLiteral("#") + c->currentData().toString() + QLatin1Char('/')
                   + QString::number(c->currentIndex());
    for (SearchableContactDropdown* p : root->findChildren<SearchableContactDropdown*>())
        out << p->objectName() + QStringLiteral("@") + p->selectedName();
    return out;
}

// The entries of the drop-downs whose entries are interface texts (not names or codes).
QStringList entriesOf(QWidget* root, const QStringList& dataCombos)
{
    QStringList out;
    for (QComboBox* c : root->findChildren<QComboBox*>()) {
        if (dataCombos.contains(c->objectName()))
            continue;
        for (int i = 0; i < c->count(); ++i)
            out << c->objectName() + QStringLiteral(": ") + c->itemText(i);
        if (!c->placeholderText().isEmpty())
            out << c->objectName() + QStringLiteral(" placeholder: ") + c->placeholderText();
    }
    return out;
}

bool hasArabic(const QString& t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// The switch as the application makes it: the language, the layout direction, and every live view
// reading its texts again in place.
void switchTo(const QString& code)
{
    QVERIFY(TempPrefs::written(AppLocale::setLocale(code)));
    QGuiApplication::setLayoutDirection(code == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    QList<QPointer<QWidget>> views;
    for (QWidget* w : QApplication::allWidgets())
        if (dynamic_cast<LiveView*>(w))
            views << w;
    for (const QPointer<QWidget>& w : views)
        if (auto* view = w ? dynamic_cast<LiveView*>(w.data()) : nullptr)
            view->refreshView();
}

using Opener = std::function<QWidget*(QWidget* host)>;

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestFormsLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> prefs;
    std::unique_ptr<QWidget> host;

private slots:
    void init()
    {
        prefs = std::make_unique<TempPrefs>();
        // KESTROVA_SCREENSHOTS=<folder> keeps a picture of each form at each step, in the palette
        // KESTROVA_SCREENSHOT_THEME names ("default" unless set).
        const QString theme = qEnvironmentVariable("KESTROVA_SCREENSHOT_THEME", QStringLiteral("default"));
        QVERIFY(TempPrefs::written(AppTheme::setTheme(theme)));
        AppTheme::currentThemeData().applyToApplication();
        VoucherClock::setForTesting([] { return kNow; });
        BillFormScreen::setTaxCalculatorForTesting([](const QString&) {
            TaxBreakdown b;
            b.components = {TaxComponent{QStringLiteral("VAT"), 0.05}};
            b.totalRate = 0.05;
            return QtFuture::makeReadyFuture(b);
        });
        // Nothing answers: a post never gets further than the form's own checks here.
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:9/kestrova_backend"));
        host = std::make_unique<QWidget>();
        host->resize(1280, 720);
        host->show();
    }
    void cleanup()
    {
        host.reset();
        switchTo(QStringLiteral("en"));
        AppTheme::setTheme(QStringLiteral("default"));
        BillFormScreen::setTaxCalculatorForTesting({});
        VoucherClock::setForTesting({});
        ApiClient::setBaseUrl(QString());
        prefs.reset();
    }

    void followsTheSwitchKeepingTheDraft_data()
    {
        QTest::addColumn<Opener>("open");
        // Widgets whose text is data (a chosen party's or item's name) and drop-downs of data.
        QTest::addColumn<QStringList>("dataWidgets");
        QTest::addColumn<QStringList>("dataCombos");

        QTest::newRow("purchase bill") << Opener([](QWidget* h) -> QWidget* {
            auto* s = new BillFormScreen(Json{{"dataid", "T-1"}}, formWorkspace(), "all", {}, {}, h);
            s->resize(1280 - 250, 720 - 70); // the window less the sidebar and the header
            s->show();
            s->_chooseSupplier(QStringLiteral("Gulf Traders"));
            type(s, "customerIdField", QStringLiteral("0501234567"));
            type(s, "billNoField", QStringLiteral("-A"));
            type(s, "orderNoField", QStringLiteral("PO 77"));
            type(s, "permitNoField", QStringLiteral("P-9"));
            s->_chooseTerms(QStringLiteral("Net 30"));
            s->_chooseBranch(QStringLiteral("BR-AUH"));
            s->_chooseItem(0, (*items())[0]);
            QTest::keyClicks(rowField(s, "itemRow", 0, "rowQty"), QStringLiteral("2.50"));
            s->_addRow();
            // The second row has no item: saving is refused and the refusal shows.
            s->_handleSave(QStringLiteral("Draft"));
            return s;
        }) << QStringList{"supplierPicker", "rowItem"} << QStringList{"branchCombo"};

        QTest::newRow("sales invoice") << Opener([](QWidget* h) -> QWidget* {
            auto* s = new InvoiceFormScreen(Json{{"dataid", "T-1"}, {"name", "Ana"}}, formWorkspace(), "all", {}, {}, h);
            s->resize(1280 - 250, 720 - 70); // the window less the sidebar and the header
            s->show();
            type(s, "invoiceNoField", QStringLiteral("-B"));
            type(s, "orderNoField", QStringLiteral("SO 5"));
            s->_chooseTerms(QStringLiteral("Net 15"));
            s->_chooseItem(0, (*items())[0]);
            QTest::keyClicks(rowField(s, "itemRow", 0, "rowQty"), QStringLiteral("0"));
            type(s, "shippingField", QStringLiteral("5"));
            QTest::keyClicks(s->findChild<QPlainTextEdit*>("termsConditionsField"), QStringLiteral("Pay in 15 days"));
            // No customer yet: saving is refused and the refusal shows.
            s->_handleSave(QStringLiteral("Draft"));
            return s;
        }) << QStringList{"customerPicker", "rowItem"} << QStringList{"branchCombo"};

        for (const char* kind : {"Receipt", "Payment"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::newRow(kind) << Opener([k](QWidget* h) -> QWidget* {
                auto* d = new ReceiptPaymentFormDialog(Json{{"dataid", "T-1"}}, ledgers(), "AED", k, std::nullopt, {}, h);
                d->show();
                d->_choosePartyLedger(ContactSelection{Json(101), QString(), {}, {}, {}, {}});
                d->_chooseMethod(QStringLiteral("Cheque"));
                type(d, "referenceField", QStringLiteral("CHQ 4411"));
                QTest::keyClicks(d->findChild<QPlainTextEdit*>("narrationField"), QStringLiteral("March rent"));
                // No amount yet: the field's refusal shows under it.
                d->_submitVoucher();
                return d;
            }) << QStringList{"partyPicker", "amountPrefix"} << QStringList{"bankCombo"};
        }

        QTest::newRow("manual journal") << Opener([](QWidget* h) -> QWidget* {
            auto* d = new JournalEntryDialog(Json{{"dataid", "T-1"}}, ledgers(), branches(), "all", "AED",
                                             std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}, {"USD", 3.6725}}), {}, h);
            d->show();
            type(d, "referenceField", QStringLiteral("ADJ-3"));
            d->_chooseAccount(0, 1);
            QTest::keyClicks(rowField(d, "journalLine", 0, "lineDebit"), QStringLiteral("100.50"));
            QTest::keyClicks(rowField(d, "journalLine", 1, "lineCredit"), QStringLiteral("100.50"));
            d->_chooseCurrency(QStringLiteral("USD"));
            // The second line has no account: posting is refused and the refusal shows.
            d->_postJournal();
            return d;
        }) << QStringList{} << QStringList{"branchCombo", "currencyCombo", "lineAccount"};
    }
    void followsTheSwitchKeepingTheDraft()
    {
        QFETCH(Opener, open);
        QFETCH(QStringList, dataWidgets);
        QFETCH(QStringList, dataCombos);
        QWidget* form = open(host.get());
        QVERIFY(form);
        // What the draft set going (the bill's tax recalculations) lands first.
        QTest::qWait(200);
        const auto picture = [form](const char* step) {
            const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
            if (!folder.isEmpty())
                form->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                      .arg(folder, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')),
                                           qEnvironmentVariable("KESTROVA_SCREENSHOT_THEME", QStringLiteral("default")),
                                           QString::fromLatin1(step)));
        };
        picture("1-english");
        const QMap<QString, QString> english = interfaceTexts(form);
        const QStringList englishEntries = entriesOf(form, dataCombos);
        const QStringList draft = draftOf(form);
        // The refusal the draft provoked is on screen (and must follow the switch too).
        QVERIFY(std::any_of(english.begin(), english.end(), [](const QString& t) {
            return t.contains(QLatin1String("Required")) || t.contains(QLatin1String("select"))
                   || t.contains(QLatin1String("Select")) || t.contains(QLatin1String("amount"));
        }));

        switchTo(QStringLiteral("ar"));
        QTest::qWait(20);
        picture("2-arabic");
        const QMap<QString, QString> arabic = interfaceTexts(form);
        QCOMPARE(arabic.keys(), english.keys());
        static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,}"));
        int checked = 0;
        for (auto it = english.begin(); it != english.end(); ++it) {
            if (!it.value().contains(words) || dataWidgets.contains(it.key().section(QLatin1Char(' '), 2)))
                continue;
            ++checked;
            QVERIFY2(hasArabic(arabic.value(it.key())), qPrintable(it.key() + QStringLiteral(": ") + arabic.value(it.key())));
        }
        QVERIFY(checked >= 10);
        for (const QString& entry : entriesOf(form, dataCombos))
            QVERIFY2(hasArabic(entry.section(QStringLiteral(": "), 1)), qPrintable(entry));
        for (QWidget* w : form->findChildren<QWidget*>())
            QVERIFY2(w->layoutDirection() == Qt::RightToLeft, qPrintable(w->objectName() + " " + w->metaObject()->className()));
        QCOMPARE(draftOf(form), draft);

        switchTo(QStringLiteral("en"));
        QTest::qWait(20);
        picture("3-english-again");
        const QMap<QString, QString> back = interfaceTexts(form);
        for (auto it = english.begin(); it != english.end(); ++it)
            QVERIFY2(back.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + back.value(it.key())));
        QCOMPARE(back, english);
        QCOMPARE(entriesOf(form, dataCombos), englishEntries);
        QCOMPARE(draftOf(form), draft);
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
        delete form;
    }
};

KESTROVA_TEST_MAIN(TestFormsLanguage)
#include "tst_forms_language.moc"
