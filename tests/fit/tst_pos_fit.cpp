// The counter (in both modes), its dialogs and sheets laid out at the window's default size and at
// a small laptop's,
// in English and Arabic, in a light and a dark palette: nothing in them is cut, overlaps, sits on
// the wrong side, lacks a glyph or fades into its background. The checkout is looked at again
// after it refused a payment, when its message pushes the fields down.
#include "fit_check.h"
#include "layout_audit.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/held_bills.h"
#include "screens/pos/receipt_dialog.h"
#include "pos/sale_request.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_overlay.h"
#include "screens/pos/pos_screen.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "utils/shared_prefs_helper.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

SharedItems fitItems()
{
    return ItemRecords::shared({
        Json::parse(R"({"id":1,"item_code":"SKU-0001","name":"Arabica Coffee Beans 1kg","sales_rate":55,"tax_percent":5,"stock_qty":108})"),
        Json::parse(R"({"id":2,"item_code":"SKU-0002","name":"Mineral Water 500ml","sales_rate":1.25,"tax_percent":5,"stock_qty":2352,)"
                    R"("alternate_units":[{"unit_name":"Carton","conversion_factor":12,"selling_price":14.5}]})"),
        Json::parse(R"({"id":3,"item_code":"SKU-0003","name":"Espresso Machine","sales_rate":627,"tax_percent":5,"stock_qty":4})"),
        Json::parse(R"({"id":4,"item_code":"SKU-0004","name":"Office Chair","sales_rate":1603.98,"tax_percent":5,"stock_qty":9})"),
    });
}

} // namespace

class TstPosFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    std::unique_ptr<QWidget> m_host;
    PosScreen* m_screen = nullptr;
    CounterSession* m_session = nullptr;
    SharedItems m_items = fitItems();

    void makeScreen(const QSize& size)
    {
        for (const Item& item : *m_items)
            FitCheck::addDataFrom(item);
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* session = new CounterSession(m_host.get());
        m_session = session;
        m_screen = new PosScreen(Json::object(), Workspace{.items = m_items, .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, session);
        layout->addWidget(m_screen);
        m_host->resize(size);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        m_screen->cart()->addItem((*m_items)[0], 2.0);
        m_screen->cart()->addItem((*m_items)[1], 1.0);
    }

    // Opens `dialog` over the screen and returns the widget that holds it.
    QWidget* open(const QString& dialog)
    {
        if (dialog.startsWith(QLatin1String("checkout"))) {
            m_screen->_openCheckoutModal();
            CheckoutSheet* sheet = m_screen->checkoutSheet();
            if (sheet && dialog == QLatin1String("checkout, split payment"))
                sheet->setPaymentMode(PaymentMode::Split);
            else if (sheet && dialog == QLatin1String("checkout, on account"))
                sheet->setPaymentMode(PaymentMode::CreditAccount);
            else if (sheet && dialog != QLatin1String("checkout")) {
                // Less cash than the total is refused with a message above the fields.
                sheet->findChild<QLineEdit*>(QStringLiteral("posTenderedField"))->setText(QStringLiteral("1.00"));
                sheet->_submitTransaction();
            }
            return sheet ? ModalSheet::containing(sheet) : nullptr;
        }
        if (dialog == QLatin1String("touch counter"))
            return m_host.get();
        if (dialog == QLatin1String("unresolved sales")) {
            // Three sales whose answers were lost: one being checked, one recorded, one not.
            int made = 0;
            m_session->setNumberSourceForTesting([&made] { return QStringLiteral("POS-1767225600000-00A%1").arg(++made); });
            for (int i = 0; i < 3; ++i) {
                SaleInput in = SaleInput::fromCart(*m_screen->cart());
                in.dataid = QStringLiteral("tenant");
                const QString no = m_session->saleNumber(SaleResolution::cartKey(in) + QByteArray::number(i));
                const Json body = SaleRequest::build(in, no, QDate(2026, 1, 1));
                m_session->recordSaleAttempt(in, body);
                m_session->setPendingSaleUnresolved();
                FitCheck::addDataFrom(Json{{"voucher_no", no.toStdString()}});
                if (i == 1)
                    m_session->settleUnresolvedSale(no, {SaleResolution::Answer::Recorded, body, false});
                if (i == 2)
                    m_session->settleUnresolvedSale(no, {SaleResolution::Answer::NotRecorded, Json(), false});
            }
            m_session->setNumberSourceForTesting(nullptr);
            return m_host.get();
        }
        if (dialog == QLatin1String("keyboard counter")) {
            m_screen->_updatePosMode(QStringLiteral("Keyboard"));
            return m_host.get();
        }
        if (dialog == QLatin1String("touch counter, no shift open")) {
            m_screen->_showShiftWarning(true, QStringLiteral("Counter 03"));
            FitCheck::addDataFrom(Json{{"counter", "Counter 03"}});
            return m_host.get();
        }
        if (dialog == QLatin1String("touch counter, order discount")) {
            m_screen->cart()->applyDiscountToAll(10.0); // the discount's own row in the totals
            return m_host.get();
        }
        if (dialog == QLatin1String("keyboard counter, large prices")) {
            // Prices of four digits and a line sold by the carton: the price column holds them whole.
            PosCart* cart = m_screen->cart();
            cart->clear();
            cart->addItem((*m_items)[2], 1.0);
            cart->addItem((*m_items)[3], 1.0);
            cart->addItemInUnit((*m_items)[1], (*m_items)[1].alternateUnits.front(), 2.0);
            m_screen->_updatePosMode(QStringLiteral("Keyboard"));
            return m_host.get();
        }
        if (dialog == QLatin1String("hold"))
            m_screen->_holdCurrentCart();
        else if (dialog == QLatin1String("quick customer"))
            m_screen->_showAddNewCustomerDialog();
        else if (dialog == QLatin1String("manual discount"))
            m_screen->_showManualDiscountDialog();
        else if (dialog == QLatin1String("order discount"))
            m_screen->_showGlobalDiscountDialog();
        else if (dialog == QLatin1String("touch keyboard"))
            // The titles the till passes, in the screen's language.
            m_screen->_showTouchKeyboardDialog(m_screen->entryField(), QCoreApplication::translate("QuickCustomerDialog", "Customer Full Name"));
        else if (dialog == QLatin1String("touch numpad"))
            m_screen->_showTouchNumpadDialog(m_screen->entryField(), QCoreApplication::translate("ChangeQtyDialog", "Quantity"));
        else if (dialog == QLatin1String("numpad drawer"))
            m_screen->_showNumpadDrawer();
        else if (dialog == QLatin1String("change quantity"))
            m_screen->_promptEditQtyDialog(0);
        else if (dialog == QLatin1String("line discount"))
            m_screen->_promptLineDiscount(0);
        else if (dialog == QLatin1String("serial numbers"))
            m_screen->_promptImeiSerialDialog(0);
        else if (dialog == QLatin1String("clear cart"))
            m_screen->requestClearCart();
        else if (dialog == QLatin1String("customer search"))
            m_screen->_showCustomerSearchDialog();
        else if (dialog == QLatin1String("quick select"))
            m_screen->_showQuickSelectDialog({0, 1}, 2.0);
        else if (dialog == QLatin1String("quick select, many matches")) {
            // More matches than the chooser lays out: its last line counts the rest.
            std::vector<int> many;
            for (int n = 0; n < 250; ++n)
                many.push_back(n % 2);
            m_screen->_showQuickSelectDialog(many, 1.0);
            if (auto* list = m_host->findChild<QListWidget*>(QStringLiteral("posQuickSelectList")))
                list->scrollToBottom();
        }
        else if (dialog == QLatin1String("recall") || dialog == QLatin1String("replace cart")) {
            // A parked sale for a named customer, and one for the walk-in customer with no note.
            m_session->heldBills()->park(HeldBill::fromCart(*m_screen->cart(), QStringLiteral("Table 4"), 1767225600000, QTime(9, 30)));
            PosCart walkIn;
            walkIn.addItem((*m_items)[1], 3.0);
            m_session->heldBills()->park(HeldBill::fromCart(walkIn, QString(), 1767225700000, QTime(21, 5)));
            // The hold numbers and the note are the counter's own data.
            for (const HeldBill& bill : m_session->heldBills()->bills())
                FitCheck::addDataFrom(Json{{"id", bill.id.toStdString()}, {"note", bill.note.toStdString()}});
            m_screen->_showRecallDialog();
            if (dialog == QLatin1String("replace cart")) {
                // The cart still holds lines of its own: restoring asks first.
                for (PosOverlay* overlay : m_host->findChildren<PosOverlay*>())
                    if (auto* restore = overlay->findChild<QToolButton*>(QStringLiteral("posRecallRestore")))
                        restore->click();
                for (PosOverlay* overlay : m_host->findChildren<PosOverlay*>())
                    if (overlay->isVisible() && overlay->objectName() == QLatin1String("posReplaceCartQuestion"))
                        return overlay;
                return nullptr;
            }
        } else if (dialog == QLatin1String("receipt") || dialog == QLatin1String("receipt of a split sale")) {
            SaleInput sale = SaleInput::fromCart(*m_screen->cart());
            if (dialog != QLatin1String("receipt")) {
                // Each portion and the change, and a pack line's long name on lines of its own.
                m_screen->cart()->addItemInUnit((*m_items)[1], (*m_items)[1].alternateUnits.front(), 1.0);
                sale = SaleInput::fromCart(*m_screen->cart());
                sale.mode = PaymentMode::Split;
                sale.splitCash = QStringLiteral("100.00");
                sale.splitCard = QStringLiteral("40.00");
            }
            const Json result = SaleRequest::saleResult(sale, QStringLiteral("POS-1767225600000-00AF"), 1767225600000);
            // The sale and the branch the receipt stands in for the workspace's are data.
            FitCheck::addDataFrom(result);
            const Branch store = ReceiptModel::defaultBranch();
            FitCheck::addDataFrom(Json{{"name", store.name.toStdString()}, {"address", store.address.toStdString()},
                                       {"cashier", SharedPrefsHelper::instance().getCashierName().toStdString()}});
            m_screen->_showReceiptDialog(result);
            return m_screen->receiptDialog();
        }
        for (ModalSheet* sheet : m_host->findChildren<ModalSheet*>())
            if (sheet->isVisible())
                return sheet;
        // The overlay with its scrim, as the window shows it (the keyboard opens over the others).
        for (PosOverlay* overlay : m_host->findChildren<PosOverlay*>())
            if (overlay->isVisible())
                return overlay;
        return nullptr;
    }

private slots:
    void initTestCase() { m_prefs = std::make_unique<TempPrefs>(); }
    void cleanupTestCase()
    {
        m_host.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        if (AppLocale::currentLocale() != QLatin1String("en"))
            TempPrefs::written(AppLocale::setLocale(QStringLiteral("en")));
        m_prefs.reset();
    }
    void init() { TransientMessages::instance().setHost(nullptr); }
    void cleanup()
    {
        if (m_host && m_screen)
            m_screen->_updatePosMode(QStringLiteral("Touch")); // the mode is stored for the next screen
        m_host.reset();
    }

    void dialogFits_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        const QStringList dialogs = {QStringLiteral("checkout"),       QStringLiteral("checkout after a refusal"),
                                     QStringLiteral("checkout, split payment"), QStringLiteral("checkout, on account"),
                                     QStringLiteral("hold"),           QStringLiteral("quick customer"),
                                     QStringLiteral("manual discount"), QStringLiteral("order discount"),
                                     QStringLiteral("touch keyboard"),  QStringLiteral("touch numpad"),
                                     QStringLiteral("numpad drawer"),   QStringLiteral("change quantity"),
                                     QStringLiteral("line discount"),   QStringLiteral("serial numbers"),
                                     QStringLiteral("clear cart"),      QStringLiteral("customer search"),
                                     QStringLiteral("quick select"),    QStringLiteral("quick select, many matches"),
                                     QStringLiteral("recall"),
                                     QStringLiteral("replace cart"),    QStringLiteral("receipt"),
                                     QStringLiteral("receipt of a split sale"),
                                     QStringLiteral("touch counter"),
                                     QStringLiteral("touch counter, order discount"),
                                     QStringLiteral("touch counter, no shift open"),
                                     QStringLiteral("keyboard counter"),
                                     QStringLiteral("keyboard counter, large prices"),
                                     QStringLiteral("unresolved sales")};
        for (const QString& dialog : dialogs)
            for (const char* theme : {"default", "black"})
                for (const char* language : {"en", "ar"})
                    for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                        QTest::addRow("%s %s %s %dx%d", qPrintable(dialog), theme, language, size.width(), size.height())
                            << dialog << QString::fromLatin1(theme) << QString::fromLatin1(language) << size;
    }
    void dialogFits()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // The palette, fonts, style sheet and direction the shell gives the application.
        QVERIFY(FitCheck::useLook(theme, language, true));
        makeScreen(size);
        QPointer<QWidget> shown = open(dialog);
        QVERIFY2(shown, "nothing opened");
        // The sheet slides in and the layouts settle over a few turns: judged once two looks a
        // moment apart find the same.
        QStringList lines = FitCheck::linesOf(FitCheck::settledFindings([&shown] { return shown.data(); }));
        QVERIFY2(shown, "the dialog closed itself");
        FitCheck::keepShot(m_host.get());
        if (shown->isWindow() && shown != m_host.get()) // the receipt is a window of its own
            FitCheck::keepShot(shown, QString(), QStringLiteral("window"));
        // A sheet stands whole inside the window, its content not pressed below what it needs:
        // at 720 pixels the checkout's last button is above the bottom edge.
        if (auto* sheet = qobject_cast<ModalSheet*>(shown.data())) {
            QWidget* panel = sheet->panel();
            const QRect window = m_host->rect();
            const QRect at(panel->mapTo(m_host.get(), QPoint(0, 0)), panel->size());
            if (!window.contains(at))
                lines << QStringLiteral("outside | %1 | at %2,%3 %4x%5 in a window of %6x%7")
                             .arg(LayoutAudit::widgetPath(panel)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                             .arg(window.width()).arg(window.height());
            if (panel->layout() && panel->layout()->minimumSize().height() > panel->height())
                lines << QStringLiteral("cut | %1 | needs %2 px of height, has %3")
                             .arg(LayoutAudit::widgetPath(panel)).arg(panel->layout()->minimumSize().height()).arg(panel->height());
        }
        // The parked sales' rows name their customer whole ("Walk-in Customer", not "Walk-in Custo…").
        if (dialog == QLatin1String("recall")) {
            for (const ElidedLabel* label : shown->findChildren<ElidedLabel*>())
                if (label->isVisible() && label->isElided())
                    lines << QStringLiteral("cut | %1 | \"%2\" shown as \"%3\"").arg(label->objectName(), label->text(), label->shownText());
        }
        for (const QString& line : lines)
            qWarning().noquote() << line;
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(lines.size())));
    }
};

KESTROVA_TEST_MAIN(TstPosFit)
#include "tst_pos_fit.moc"
