// Every screen of the signed-in shell, laid out at the window's default size and at a small
// laptop's, in English and Arabic, in a light and a dark palette: no text is cut, no widget sits
// on another, labels keep to their reading side, every character has a glyph and every text
// stands out from its background.
#include "app_root.h"
#include "fit_check.h"
#include "layout_audit.h"
#include "loopback_demo_server.h"
#include "screens/shell/auth_gate.h"
#include "screens/shell/company_setup_gate.h"
#include "screens/shell/gatekeeper.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "widgets/theme_selection_dialog.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/download_app_dialog.h"
#include "widgets/server_settings_dialog.h"
#include "widgets/sidebar.h"
#include "widgets/chrome_kit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QStyle>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QSet>

namespace {

// Findings that are what the user should see, each with why: a finding of that kind on a
// widget whose path contains the pattern is not a fault.
struct Allowed {
    QString kind;
    QString pattern;
    QString reason;
};
const QList<Allowed>& allowedFindings()
{
    static const QList<Allowed> list = {};
    return list;
}

bool allowed(const LayoutAudit::Finding& f)
{
    for (const Allowed& a : allowedFindings())
        if (f.kind == a.kind && f.path.contains(a.pattern))
            return true;
    return false;
}

// Faults found on the screens and not mended yet, one "kind | widget" a line (# starts a
// comment). The list only shrinks: a fault that is gone must leave it, and a new one fails.
QStringList notYetMended()
{
    QFile file(QStringLiteral(KESTROVA_SOURCE_DIR "/tests/screen_fit_not_yet_mended.txt"));
    QStringList keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            keys << line;
    }
    return keys;
}

QString keyOf(const LayoutAudit::Finding& f) { return f.kind + QStringLiteral(" | ") + f.path; }

QStringList viewKeys()
{
    QStringList keys;
    for (const SidebarEntry& e : Sidebar::entries())
        if ((e.kind == SidebarEntry::Item || e.kind == SidebarEntry::SubItem) && !e.viewKey.isEmpty()
            && !keys.contains(e.viewKey))
            keys << e.viewKey;
    keys << QStringLiteral("New Invoice");
    return keys;
}

// The pages before the shell (signing in, setting the company up) and the dialogs opened from
// the header and the sign-in page.
QStringList pageKeys()
{
    return {QStringLiteral("Sign In"), QStringLiteral("Company Setup"), QStringLiteral("Server Settings"),
            QStringLiteral("Theme Selection"), QStringLiteral("Download Apps")};
}

// What a person reads on the window, one line a text: where it sits, the text (a field's
// placeholder, a table's captions and first rows), how a label aligns it and the
// direction it runs in. A screen that followed a language switch reads as one opened afresh in
// that language.
QStringList readableLines(QWidget* window)
{
    QStringList lines;
    const auto add = [&lines](const QWidget* w, const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            lines << LayoutAudit::widgetPath(w) + QStringLiteral(" | ") + what + QStringLiteral(" | ") + text.simplified()
                         + QStringLiteral(" | ") + (w->layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignHorizontal_Mask;
            add(w, QStringLiteral("label %1").arg(int(a)), label->text());
        } else if (auto* elided = qobject_cast<ElidedLabel*>(w)) {
            add(w, QStringLiteral("label"), elided->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(w, QStringLiteral("button"), button->text());
            add(w, QStringLiteral("tip"), button->toolTip());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // (what a field holds is the user's or the clock's: a fresh voucher number differs)
            add(w, QStringLiteral("placeholder"), edit->placeholderText());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, QStringLiteral("entry"), combo->itemText(i));
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (QAbstractItemModel* model = header->model())
                for (int c = 0; c < model->columnCount(); ++c)
                    add(w, QStringLiteral("caption"), model->headerData(c, header->orientation(), Qt::DisplayRole).toString());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (QAbstractItemModel* model = view->model())
                for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 5); ++r)
                    for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                        add(w, QStringLiteral("cell"), model->index(r, c, view->rootIndex()).data(Qt::DisplayRole).toString());
        }
    }
    lines.sort();
    return lines;
}

// The lines of `a` that `b` lacks.
QStringList linesNotIn(const QStringList& a, QStringList b)
{
    QStringList out;
    for (const QString& line : a) {
        const qsizetype at = b.indexOf(line);
        if (at >= 0)
            b.removeAt(at);
        else
            out << line;
    }
    return out;
}

// A screen that loads what it shows after it opens (the invoice registry its selected invoice's
// lines) is judged once that has come: a moment's spinner shows no texts to compare or measure.
void waitForDetails(QWidget* window)
{
    QTest::qWaitFor(
        [window] {
            for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("detailsSpinner")))
                if (w->isVisible())
                    return false;
            return true;
        },
        10000);
}

} // namespace

class TstScreenFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    LoopbackDemoServer m_srv;
    std::unique_ptr<MyApp> m_root;
    QStringList m_open;
    QSet<QString> m_seen;
    int m_rowsRun = 0;
    int m_pagesRun = 0;

    void applyRow(const QString& theme, const QString& language)
    {
        QVERIFY(FitCheck::useLook(theme, language));
    }

    static QList<LayoutAudit::Finding> settledFindings(QWidget* window, QWidget* only = nullptr)
    {
        LayoutAudit::Options options;
        options.only = only;
        options.mendedOnly = false; // the sweep's own list is tests/screen_fit_not_yet_mended.txt
        return FitCheck::settledFindings(window, options);
    }

    static void keepShot(QWidget* window) { FitCheck::keepShot(window); }

    // The findings that are neither allowed nor listed as not yet mended, each once.
    QStringList failuresOf(const QList<LayoutAudit::Finding>& findings)
    {
        QStringList failures;
        for (const LayoutAudit::Finding& f : findings) {
            if (allowed(f))
                continue;
            if (m_open.contains(keyOf(f))) {
                m_seen.insert(keyOf(f));
                continue;
            }
            const QString line = f.line();
            if (!failures.contains(line))
                failures << line;
        }
        // Each finding on a line of its own: one long failure message would be cut short.
        for (const QString& line : failures)
            qWarning().noquote() << line;
        return failures;
    }

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<TempPrefs>();
        m_open = notYetMended();
        const std::string error = m_srv.start("fit.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        QVERIFY(DemoSignIn::openCounterShift(m_srv.server()));
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        m_root = std::make_unique<MyApp>();
        QVERIFY(DemoSignIn::showRootSignedIn(*m_root, m_srv.server(), signedIn["user"]));
        FitCheck::addDataFrom(m_root->home()->workspace());
    }
    void cleanupTestCase()
    {
        m_root.reset();
        m_srv.stop();
    }

    void screenFits_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("view");
        const QStringList keys = viewKeys();
        for (const char* theme : {"default", "black"})
            for (const char* language : {"en", "ar"})
                for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                    for (const QString& key : keys)
                        QTest::addRow("%s %s %dx%d %s", theme, language, size.width(), size.height(), qPrintable(key))
                            << QString::fromLatin1(theme) << QString::fromLatin1(language) << size << key;
    }
    void screenFits()
    {
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, view);
        ++m_rowsRun;
        applyRow(theme, language);
        if (m_root->size() != size)
            m_root->resize(size);
        MainGatekeeper* shell = m_root->home();
        shell->setActiveView(view);
        QVERIFY(QTest::qWaitFor([shell] { return !shell->isLoadingCaches(); }, 60000));
        waitForDetails(m_root.get());
        const QList<LayoutAudit::Finding> findings = settledFindings(m_root.get());
        keepShot(m_root.get());
        const QStringList failures = failuresOf(findings);
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(failures.size())));
    }

    void pageFits_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("page");
        for (const char* theme : {"default", "black"})
            for (const char* language : {"en", "ar"})
                for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                    for (const QString& key : pageKeys())
                        QTest::addRow("%s %s %dx%d %s", theme, language, size.width(), size.height(), qPrintable(key))
                            << QString::fromLatin1(theme) << QString::fromLatin1(language) << size << key;
    }
    void pageFits()
    {
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, page);
        ++m_pagesRun;
        applyRow(theme, language);
        if (m_root->size() != size)
            m_root->resize(size);
        ApiUrlController address(m_srv.address());
        // A gate fills a window of its own, as it fills the shell's; a dialog opens over the
        // signed-in window.
        std::unique_ptr<QWidget> host;
        QPointer<QWidget> dialog;
        if (page == QLatin1String("Sign In") || page == QLatin1String("Company Setup")) {
            host = std::make_unique<QWidget>();
            auto* layout = new QVBoxLayout(host.get());
            layout->setContentsMargins(0, 0, 0, 0);
            if (page == QLatin1String("Sign In"))
                layout->addWidget(new AuthGate(&address, [](const Json&) {}));
            else
                layout->addWidget(new CompanySetupGate(&address, 1, QStringLiteral("Falcon Trading LLC"), [](const Json&) {}, [] {}));
            host->resize(size);
            host->show();
            QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        } else if (page == QLatin1String("Server Settings")) {
            auto* settings = new ServerSettingsDialog(&address, m_root.get());
            settings->setAttribute(Qt::WA_DeleteOnClose);
            settings->open();
            dialog = settings;
        } else if (page == QLatin1String("Theme Selection")) {
            dialog = AppTheme::showThemeSelectionDialog(m_root.get());
        } else {
            dialog = showDownloadAppDialog(m_root.get(), address.text());
        }
        QWidget* window = host ? host.get() : (dialog ? dialog->window() : nullptr);
        QVERIFY(window);
        if (dialog)
            QVERIFY(QTest::qWaitForWindowExposed(window));
        // A sheet laid inside the window is judged by itself: what its scrim dims is not.
        const bool sheet = dialog && !dialog->isWindow();
        const QList<LayoutAudit::Finding> findings = settledFindings(window, sheet ? dialog.data() : nullptr);
        keepShot(window);
        if (dialog) {
            dialog->close();
            if (dialog)
                dialog->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList failures = failuresOf(findings);
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(failures.size())));
    }

    // A language switch with a screen open: the screen, header and sidebar read at once as they
    // do when opened afresh in the new language (texts, placeholders, alignment, direction), and
    // an English screen keeps no Arabic text.
    void languageFollowsAtOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("view");
        for (const QString& key : viewKeys()) {
            QTest::addRow("ar to en %s", qPrintable(key)) << "ar" << "en" << key;
            QTest::addRow("en to ar %s", qPrintable(key)) << "en" << "ar" << key;
        }
    }
    void languageFollowsAtOnce()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, view);
        applyRow(QStringLiteral("default"), from);
        const QSize size(1280, 720);
        if (m_root->size() != size)
            m_root->resize(size);
        MainGatekeeper* shell = m_root->home();
        const QString elsewhere = view == QLatin1String("Dashboard") ? QStringLiteral("Contacts Directory") : QStringLiteral("Dashboard");
        shell->setActiveView(elsewhere);
        shell->setActiveView(view);
        QVERIFY(QTest::qWaitFor([shell] { return !shell->isLoadingCaches(); }, 60000));
        waitForDetails(m_root.get());
        settledFindings(m_root.get());
        applyRow(QStringLiteral("default"), to);
        LayoutAudit::Options options;
        options.contrast = false;
        options.leftInArabic = to == QLatin1String("en");
        options.keptArabic = {QStringLiteral("العربية"), QStringLiteral("التحويل إلى العربية")};
        QStringList failures;
        // A printed page is in its own print language (bilingual by default), and a bilingual
        // caption ("Shipping / الشحن") is English and Arabic on purpose: only a text wholly in
        // the other language is left over.
        for (const LayoutAudit::Finding& f : FitCheck::settledFindings(m_root.get(), options))
            if ((f.kind == QLatin1String("arabic") && !f.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))
                 && !f.path.contains(QLatin1String("invoicePrintPage")))
                || f.kind == QLatin1String("latin"))
                failures << f.line();
        const QStringList switched = readableLines(m_root.get());
        shell->setActiveView(elsewhere);
        shell->setActiveView(view);
        QVERIFY(QTest::qWaitFor([shell] { return !shell->isLoadingCaches(); }, 60000));
        waitForDetails(m_root.get());
        settledFindings(m_root.get());
        const QStringList fresh = readableLines(m_root.get());
        for (const QString& line : linesNotIn(switched, fresh))
            failures << QStringLiteral("after the switch only: ") + line;
        for (const QString& line : linesNotIn(fresh, switched))
            failures << QStringLiteral("opened afresh only: ") + line;
        for (const QString& line : failures)
            qWarning().noquote() << line;
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 differences (above)").arg(failures.size())));
    }

    // Runs after the sweep: names the faults of the list that no screen showed.
    void listedFaultsStillShown()
    {
        if (m_rowsRun < int(viewKeys().size()) * 8 || m_pagesRun < int(pageKeys().size()) * 8)
            QSKIP("only part of the sweep ran");
        QStringList gone;
        for (const QString& key : m_open)
            if (!m_seen.contains(key))
                gone << key;
        // A fault shown only while a screen loads may be missed by one run: this is a reminder
        // to take mended lines off, not a failure.
        for (const QString& key : gone)
            qWarning().noquote() << "not seen in this run (mended?):" << key;
    }
};

KESTROVA_TEST_MAIN(TstScreenFit)
#include "tst_screen_fit.moc"
