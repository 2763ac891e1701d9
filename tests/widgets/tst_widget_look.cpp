// Looks given without a style sheet of the widget's own: text colour through the palette, a
// painted box, and the drop shadow below a widget (which follows it and goes with it).
#include "test_main.h"
#include "theme/app_theme.h"
#include "widgets/box_painter.h"
#include "widgets/drop_shadow.h"
#include "widgets/style_kit.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The most frequent colour among the image's pixels that are not `background`.
QColor inkOf(const QImage& image, const QColor& background)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.rgb())
                ++counts[image.pixel(x, y)];
    QRgb best = background.rgb();
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), best = it.key();
    return QColor(best);
}
} // namespace

class TestWidgetLook : public QObject {
    Q_OBJECT
private slots:
    // A wrapping paragraph reads the same in either direction; in a right-to-left label it is one
    // right-to-left paragraph, its markup characters kept as text.
    void paragraphText_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("text");
        const QString arabic = QString::fromUtf8("اربط منافذ البيع والمستودعات المركزية ونقاط البيع اللمسية");
        QTest::newRow("ltr") << false << "Connect retail outlets & warehouses";
        QTest::newRow("ltr markup stays") << false << "a <b> c";
        QTest::newRow("rtl") << true << arabic;
        QTest::newRow("rtl markup stays text") << true << arabic + QStringLiteral(" <b>&amp; Co</b>");
        QTest::newRow("rtl lines") << true << arabic + QStringLiteral("\n") + arabic;
        QTest::newRow("rtl empty") << true << "";
    }
    void paragraphText()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, text);
        QLabel label;
        label.setWordWrap(true);
        label.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        StyleKit::setParagraph(&label, text);
        if (!rightToLeft || text.isEmpty()) {
            QCOMPARE(label.text(), text);
            return;
        }
        QCOMPARE(label.textFormat(), Qt::RichText);
        QVERIFY(label.text().startsWith(QStringLiteral("<div dir=\"rtl\">")));
        QString shown = QTextDocumentFragment::fromHtml(label.text()).toPlainText();
        shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
        QCOMPARE(shown, text);
    }

    void init() { qApp->setStyleSheet(AppTheme::currentThemeData().styleSheet); }
    void cleanup() { qApp->setStyleSheet(QString()); }

    // Under the application's style sheet, as in the program.
    void labelTextColour()
    {
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        p.setColor(QPalette::Window, Qt::white);
        host.setPalette(p);
        host.resize(200, 60);
        auto* label = new QLabel(QStringLiteral("██████"), &host);
        label->setGeometry(10, 10, 180, 40);
        label->setStyleSheet(QStringLiteral("color: #00ff00;")); // an earlier look is replaced
        WidgetLook::setTextColor(label, QColor(0xC6, 0x28, 0x28));
        QVERIFY(label->styleSheet().isEmpty());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = label->grab().toImage();
        const QColor ink = inkOf(image, image.pixelColor(0, 0)); // the corner is the background
        QCOMPARE(ink, QColor(0xC6, 0x28, 0x28));
    }

    void paintedBox()
    {
        QWidget host;
        host.resize(200, 120);
        auto* box = new QFrame(&host);
        box->setGeometry(20, 20, 160, 80);
        auto* child = new QLabel(QStringLiteral("x"), box);
        child->setGeometry(100, 50, 20, 20);
        WidgetLook::setBox(box, QColor(0xFC, 0xE8, 0xE6), QColor(0xC6, 0x28, 0x28), 8, 2);
        QVERIFY(box->styleSheet().isEmpty());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QImage image = box->grab().toImage();
        QCOMPARE(image.pixelColor(80, 40), QColor(0xFC, 0xE8, 0xE6)); // filled
        QCOMPARE(image.pixelColor(80, 0), QColor(0xC6, 0x28, 0x28));  // outlined
        QVERIFY(image.pixelColor(0, 0) != QColor(0xC6, 0x28, 0x28));  // rounded corner
        // A second call changes the look of the same box.
        WidgetLook::setBox(box, QColor(0xE6, 0xF4, 0xEA), Qt::transparent, 8, 0);
        image = box->grab().toImage();
        QCOMPARE(image.pixelColor(80, 40), QColor(0xE6, 0xF4, 0xEA));
        QCOMPARE(image.pixelColor(80, 0), QColor(0xE6, 0xF4, 0xEA));
    }

    // The shadow follows its target through layouts and re-parenting, and goes with it.
    void shadowFollowsAndGoes()
    {
        QWidget host;
        host.resize(400, 300);
        auto* layout = new QVBoxLayout(&host);
        auto* card = new QFrame;
        card->setMinimumSize(200, 100);
        DropShadow* shadow = DropShadow::attach(card); // before it has a parent
        QVERIFY(shadow);
        QCOMPARE(DropShadow::attach(card), shadow);    // one per widget
        layout->addWidget(card);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_COMPARE(shadow->parentWidget(), &host);
        const int e = shadow->extent();
        QTRY_COMPARE(shadow->geometry(), card->geometry().adjusted(-e, -e, e, e));
        QVERIFY(shadow->isVisible());
        host.resize(500, 400); // the layout moves and resizes the card
        QTRY_COMPARE(shadow->geometry(), card->geometry().adjusted(-e, -e, e, e));

        QWidget other;
        other.resize(300, 200);
        card->setParent(&other);
        card->show();
        QCOMPARE(shadow->parentWidget(), &other);

        QPointer<DropShadow> watch(shadow);
        delete card;
        QTRY_VERIFY(!watch);

        // A shadow whose parent goes first leaves its target without a stale shadow.
        auto* lone = new QFrame(&other);
        DropShadow* second = DropShadow::attach(lone);
        delete second;
        QVERIFY(!DropShadow::of(lone));
    }
};

KESTROVA_TEST_MAIN(TestWidgetLook)
#include "tst_widget_look.moc"
