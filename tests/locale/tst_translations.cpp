// The Arabic translation against the sources: every marked text has its Arabic, no Arabic is kept
// for a text the sources dropped, each translation keeps its source's placeholders, and the
// application reads it when the language switches.
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// One message read from a Qt .ts translation file, tagged with the name of the context it sits in.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "", "unfinished", "vanished" or "obsolete"
    // Builds the "context | source (comment)" key used in failure reports and to match the same
    // message across the Arabic and English files. For example, "AppLocale | Dashboard
    // (dashboard)" is kept apart from "AppLocale | Dashboard (Dashboard)".
    QString where() const
    {
        return context + QStringLiteral(" | ") + source + (comment.isEmpty() ? QString() : QStringLiteral(" (") + comment + QLatin1Char(')'));
    }
};

// Streams the XML, keeps the last context name seen, and starts a fresh Message at each message
// element. The Message is appended when its translation element is reached, so source and comment
// must come before it. If the file cannot be opened, error is set and the list is empty. On an XML
// error, error is set but the messages read so far are still returned. error must not be null, and
// it is never cleared, so callers start with an empty string.
QList<Message> readTs(const QString& path, QString* error)
{
    QList<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message"))
            current = Message{context, {}, {}, {}, {}};
        else if (name == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            current.comment = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            // The type is empty when the translation element has no type attribute.
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural translation holds its forms as <numerusform> children.
            current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            out << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

// The placeholders a text fills: %1…%99 and %n, each once, sorted.
QStringList placeholdersOf(const QString& text)
{
    // Takes one or two digits, so "%100" reads as "%10".
    static const QRegularExpression marker(QStringLiteral("%(?:\\d{1,2}|n)"));
    QStringList out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    // Removing duplicates and sorting makes the comparison ignore repeats and order. For example,
    // "%2 of %1, %1" gives ["%1", "%2"], which is also what a translation that puts %1 first
    // gives.
    out.removeDuplicates();
    out.sort();
    return out;
}

// The checked-in Arabic translation file in the source tree.
const QString kTs = QStringLiteral(KESTROVA_SOURCE_DIR "/i18n/kestrova_ar.ts");

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // lupdate over the sources into a copy of the translation finds nothing new, nothing gone.
    void everyMarkedTextIsTranslated()
    {
        // lupdate writes into a copy in a temporary directory, so the checked-in file is never
        // changed by the test.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("kestrova_ar.ts"));
        QVERIFY(QFile::copy(kTs, copy));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(KESTROVA_SOURCE_DIR));
        // Scans only the core and app directories and only .cpp and .h files, without source
        // locations or UI line numbers, and merges the result into the copy.
        lupdate.start(QStringLiteral(KESTROVA_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-no-ui-lines"), QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                       QStringLiteral("-source-language"), QStringLiteral("en"), QStringLiteral("-target-language"),
                       QStringLiteral("ar"), QStringLiteral("core"), QStringLiteral("app"), QStringLiteral("-ts"),
                       copy});
        // lupdate has two minutes to finish. On a non-zero exit, its standard error becomes the
        // failure message.
        QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        QString error;
        const QList<Message> messages = readTs(copy, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // More than 100 messages guards against reading an empty or wrong file and passing with
        // nothing to check.
        QVERIFY(messages.size() > 100);
        QStringList unfinished, gone;
        for (const Message& m : messages) {
            // A message counts as unfinished when it is marked so, or when it has no type and an
            // empty translation. lupdate marks texts that are no longer in the sources as vanished
            // or obsolete.
            if (m.type == QLatin1String("unfinished") || (m.type.isEmpty() && m.translation.isEmpty()))
                unfinished << m.where();
            else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                gone << m.where();
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringLiteral("No Arabic yet (run scripts/translations, then translate):\n")
                                                   + unfinished.join(QLatin1Char('\n'))));
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("Arabic kept for texts the sources no longer have (run scripts/translations):\n")
                                             + gone.join(QLatin1Char('\n'))));
    }

    // A translation that drops or invents a placeholder shows a wrong figure or a raw "%1".
    void translationsKeepTheirPlaceholders()
    {
        QString error;
        // Reads the checked-in file directly; this check does not run lupdate.
        const QList<Message> messages = readTs(kTs, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList wrong;
        for (const Message& m : messages) {
            // Empty translations are left to the unfinished check above.
            if (m.translation.isEmpty())
                continue;
            QStringList want = placeholdersOf(m.source);
            QStringList have = placeholdersOf(m.translation);
            // A plural's Arabic forms may leave "%n" out of the singular and dual ("يوم", "يومان").
            if (want.contains(QLatin1String("%n")) && !have.contains(QLatin1String("%n"))) {
                // Adding "%n" back and sorting again lets the lists compare equal. For example,
                // want ["%n"] and have [] become equal, while an extra "%1" in the translation
                // still fails.
                have << QStringLiteral("%n");
                have.sort();
            }
            if (want != have)
                wrong << m.where() + QStringLiteral(" -> ") + m.translation;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // AppLocale::text looks a text up in the language given, whatever the current language is. The
    // disambiguation carries the table key, so "Dashboard" with "dashboard" and "Dashboard" with
    // "Dashboard" give two different Arabic texts. An unknown text or an unknown language returns
    // the source.
    void textInALanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("disambiguation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("arabic of a keyed text") << "ar" << "AppLocale" << "Sign Out" << "logout" << QStringLiteral("تسجيل الخروج");
        QTest::newRow("english of a keyed text") << "en" << "AppLocale" << "Sign Out" << "logout" << "Sign Out";
        QTest::newRow("the disambiguation tells two Arabic texts apart")
            << "ar" << "AppLocale" << "Dashboard" << "dashboard" << QStringLiteral("لوحة القيادة والمؤشرات");
        QTest::newRow("the other one") << "ar" << "AppLocale" << "Dashboard" << "Dashboard" << QStringLiteral("لوحة القيادة");
        QTest::newRow("an unknown text stays English") << "ar" << "AppLocale" << "No such text" << "" << "No such text";
        QTest::newRow("an unknown language is English") << "fr" << "AppLocale" << "Sign Out" << "logout" << "Sign Out";
    }
    void textInALanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, disambiguation);
        QFETCH(QString, expected);
        const QByteArray c = context.toUtf8(), s = source.toUtf8(), d = disambiguation.toUtf8();
        // The byte arrays stay alive in locals because only their constData pointers are passed.
        // An empty disambiguation is passed as nullptr.
        QCOMPARE(AppLocale::text(language, c.constData(), s.constData(), d.isEmpty() ? nullptr : d.constData()), expected);
    }

    // Counts in Arabic: the plural form the translation gives, with the count filled in.
    void countsInALanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("n");
        QTest::newRow("english") << "en" << 3;
        QTest::newRow("arabic, few") << "ar" << 3;
        QTest::newRow("arabic, many") << "ar" << 11;
    }
    void countsInALanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, n);
        // 3 and 11 take different Arabic plural forms. The test checks only that the count was
        // filled in and that no "%n" is left.
        const QString text = AppLocale::text(language, "ReportBody", "%n Invoices", nullptr, n);
        QVERIFY2(!text.contains(QLatin1String("%n")), qPrintable(text));
        QVERIFY2(text.contains(QString::number(n)), qPrintable(text));
    }

    // English counts agree with their noun: "1 SKU", "2 SKUs", "0 SKUs", on a screen (the
    // application's translators) and in a report's own language alike.
    void englishCountsAgree_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one SKU") << "StockTransfersModel" << "%n SKUs" << 1 << "1 SKU";
        QTest::newRow("two SKUs") << "StockTransfersModel" << "%n SKUs" << 2 << "2 SKUs";
        QTest::newRow("no SKUs") << "StockTransfersModel" << "%n SKUs" << 0 << "0 SKUs";
        QTest::newRow("the dialog's total, one line")
            << "StockTransfersModel" << "TOTAL TRANSFER VALUATION (%n SKUs):" << 1 << "TOTAL TRANSFER VALUATION (1 SKU):";
        QTest::newRow("one store") << "BranchesModel" << "%n Stores" << 1 << "1 Store";
        QTest::newRow("one invoice on the dashboard") << "DashboardScreen" << "Sales vouchers (%n invoices)" << 1
                                                      << "Sales vouchers (1 invoice)";
        QTest::newRow("one branch") << "DashboardScreen" << "%n Branches" << 1 << "1 Branch";
        QTest::newRow("one invoice in a report") << "ReportBody" << "%n Invoices" << 1 << "1 Invoice";
        QTest::newRow("eleven invoices in a report") << "ReportBody" << "%n Invoices" << 11 << "11 Invoices";
        QTest::newRow("one line item") << "CheckoutSheet" << "%n line item(s)" << 1 << "1 line item";
        QTest::newRow("one second") << "ServerAnswerTexts" << "Too many failed sign-ins. Please try again in %n second(s)." << 1
                                    << "Too many failed sign-ins. Please try again in 1 second.";
    }
    // The language is set to English explicitly, whatever an earlier test left. Both the
    // application's translate and AppLocale::text must then give the English singular for 1 and
    // the plural otherwise.
    void englishCountsAgree()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, n);
        QFETCH(QString, expected);
        TempPrefs prefs;
        AppLocale::setLocale(QStringLiteral("en"));
        const QByteArray c = context.toUtf8(), s = source.toUtf8();
        // The source is written in the plural, so "1 SKU" can only come from an English numerus
        // form in the translation.
        QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), nullptr, n), expected);
        QCOMPARE(AppLocale::text(QStringLiteral("en"), c.constData(), s.constData(), nullptr, n), expected);
    }

    // Every text with a count has its English singular and plural, each keeping the source's
    // placeholders: a new one would read "1 SKUs" again (scripts/translations adds it unfinished).
    void everyCountHasItsEnglishForms()
    {
        QString error;
        const QList<Message> arabic = readTs(kTs, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<Message> english = readTs(QStringLiteral(KESTROVA_SOURCE_DIR "/i18n/kestrova_en.ts"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Indexes the English messages by where(), so each Arabic message can be matched to its
        // English counterpart.
        QHash<QString, Message> byWhere;
        for (const Message& m : english)
            byWhere.insert(m.where(), m);
        QStringList missing;
        int counts = 0;
        for (const Message& m : arabic) {
            if (!m.source.contains(QLatin1String("%n")))
                continue;
            ++counts;
            const auto it = byWhere.constFind(m.where());
            // An English counterpart fails if it is missing, marked unfinished, blank after
            // trimming, or has different placeholders from the source.
            if (it == byWhere.constEnd() || it->type == QLatin1String("unfinished") || it->translation.trimmed().isEmpty()
                || placeholdersOf(it->translation) != placeholdersOf(m.source))
                missing << m.where();
        }
        // More than ten counted texts guards against a file that was read without its plural
        // messages.
        QVERIFY(counts > 10);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("No English singular and plural (i18n/kestrova_en.ts):\n")
                                               + missing.join(QLatin1Char('\n'))));
    }

    // Set apart for a right-to-left line: a text that opens with a sign also gets a left-to-right
    // mark, so the sign stays before what follows; in English nothing changes.
    void leftToRightSetsTextApart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Unicode's left-to-right isolate, pop directional isolate, and left-to-right mark. In
        // Arabic every non-empty text is wrapped in the isolate pair. A text starting with '-' or
        // '+' also gets the mark after the opening isolate, while "INV-7" and "2,084" do not.
        const QString lri(QChar(0x2066)), pdi(QChar(0x2069)), lrm(QChar(0x200E));
        QTest::newRow("a code") << "ar" << "INV-7" << lri + "INV-7" + pdi;
        QTest::newRow("a number") << "ar" << "2,084" << lri + "2,084" + pdi;
        QTest::newRow("a negative amount") << "ar" << "-AED 5.00" << lri + lrm + "-AED 5.00" + pdi;
        QTest::newRow("a phone number") << "ar" << "+971501234567" << lri + lrm + "+971501234567" + pdi;
        QTest::newRow("english is unchanged") << "en" << "-AED 5.00" << "-AED 5.00";
        QTest::newRow("empty stays empty") << "ar" << "" << "";
    }
    void leftToRightSetsTextApart()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // This form takes the language as an argument instead of reading the current one.
        QCOMPARE(AppLocale::leftToRight(text, language), expected);
    }

    // tr() follows the language: the translator is in place before the switch is announced.
    void theApplicationReadsTheCurrentLanguage()
    {
        TempPrefs prefs;
        QString heard;
        // The connection is tied to guard as its context, so it is dropped when the test ends. The
        // lambda's by-reference capture of heard cannot outlive it.
        QObject guard;
        QObject::connect(AppLocale::localeNotifier(), &Notifier::changed, &guard,
                         [&] { heard = QCoreApplication::translate("AppLocale", "Sign Out", "logout"); });
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        QCOMPARE(heard, QStringLiteral("تسجيل الخروج"));
        QCOMPARE(AppLocale::tr(QStringLiteral("logout")), QStringLiteral("تسجيل الخروج"));
        // The one-argument leftToRight follows the current language: it wraps the text while the
        // language is Arabic and leaves it unchanged after the switch back to English.
        QCOMPARE(AppLocale::leftToRight(QStringLiteral("INV-7")), QString(QChar(0x2066)) + "INV-7" + QChar(0x2069));
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(heard, QStringLiteral("Sign Out"));
        QCOMPARE(AppLocale::leftToRight(QStringLiteral("INV-7")), QStringLiteral("INV-7"));
    }
};

// The test-main macro runs TestTranslations' slots; the moc include completes its Q_OBJECT code.
KESTROVA_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
