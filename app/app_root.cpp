/*
 * Starts the application inside the host view and keeps the one root widget that holds the shell.
 * AppRoot::main installs a message handler that copies critical and fatal toolkit messages into a
 * start-up log. It then initialises preferences, locale and theme, creates MyApp, places it in the
 * host view's layout and shows it. An exception escaping that sequence is logged with a stack
 * trace instead of propagating. MyApp applies language and theme when built and again whenever
 * their notifiers fire, then asks every LiveView to refresh. A close, whether of the root itself
 * or of the host window through the event filter, is refused when the gatekeeper declines it.
 */
#include "app_root.h"

#include "screens/shell/gatekeeper.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/secrets.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/live_view.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QVBoxLayout>
#include <exception>
#include <execinfo.h>

namespace {
// Guarded pointer: it becomes null by itself once the root widget is destroyed, so rootView never
// hands back a dangling pointer.
QPointer<MyApp> g_root;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug, info and warning messages return here. When the build records no source location,
    // context.file is null and the stack stays the text "null".
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    QString stack = QStringLiteral("null");
    if (context.file)
        stack = QStringLiteral("%1:%2 %3").arg(QString::fromUtf8(context.file)).arg(context.line).arg(QString::fromUtf8(context.function ? context.function : ""));
    AppRoot::appendStartupLog(QStringLiteral("VellumError: "), message, stack);
}
} // namespace

void AppRoot::appendStartupLog(const QString& prefix, const QString& error, const QString& stack)
{
    QFile f(QStringLiteral("app_startup.log"));
    // Append mode on each call, so entries from every run accumulate in the same file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // No record holds a tenant key whole.
    f.write(Secrets::redact(prefix + error + QLatin1Char('\n') + stack + QLatin1Char('\n')).toUtf8());
}

QString AppRoot::currentStack()
{
    // At most 64 frames are captured; a deeper stack is cut there.
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols)
        return QStringLiteral("null");
    QStringList lines;
    // Frame 0 is currentStack itself, so the loop starts at 1 and renumbers from #0: five captured
    // frames give lines #0 to #3, the callers only.
    for (int i = 1; i < n; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    // backtrace_symbols returns one malloc'd block holding all the strings, so a single free
    // releases them all.
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

void AppRoot::installErrorHook() { qInstallMessageHandler(messageHandler); }

MyApp* AppRoot::rootView() { return g_root; }

MyApp::MyApp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title());
    // With this as the context object, both connections end when the widget is destroyed. The
    // language is applied before the refresh so that the views redraw with the new direction and
    // translator.
    connect(AppLocale::localeNotifier(), &Notifier::changed, this, [this] {
        applyLanguage();
        refreshLiveViews();
    });
    connect(AppTheme::themeNotifier(), &Notifier::changed, this, [this] {
        applyTheme();
        refreshLiveViews();
    });
    // Applied directly here so the first paint already uses the current language and theme,
    // without waiting for a notifier signal.
    applyLanguage();
    applyTheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no size constraint, the layout does not force the host window to the shell's minimum
    // size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_home = new MainGatekeeper(this);
    layout->addWidget(m_home);
    TransientMessages::instance().setHost(this);
    // A preference that could not be written is still in force for the run; the user hears that it
    // will not survive a restart. A failing disk fails every write: one message at a time is enough.
    connect(&PreferencesStore::instance(), &PreferencesStore::writeFailed, this, [](const QString& reason) {
        const QString text = settingsNotSavedText(reason);
        TransientMessages& messages = TransientMessages::instance();
        if (messages.isShowing() && messages.current().text == text)
            return;
        messages.showError(text);
    });
}

void MyApp::closeEvent(QCloseEvent* event)
{
    if (m_home && !m_home->requestClose())
        event->ignore();
    else
        event->accept();
}

bool MyApp::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the host view (installed in AppRoot::main). Returning true consumes the
    // close so the host never acts on it; every other event passes through unchanged.
    if (event->type() == QEvent::Close && watched == parentWidget() && m_home && !m_home->requestClose()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString MyApp::settingsNotSavedText(const QString& reason)
{
    return tr("Settings could not be saved: %1").arg(reason);
}

MyApp::~MyApp()
{
    // The translator is a child of this widget and is deleted with it; only its registration with
    // the application is undone here.
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator);
}

void MyApp::applyLanguage()
{
    const bool arabic = AppLocale::isArabic();
    QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Created on the first switch to Arabic and reused while Arabic stays selected. If qtbase_ar
    // cannot be loaded from Qt's translation directory, the object is kept but not installed.
    if (arabic && !m_qtTranslator) {
        m_qtTranslator = new QTranslator(this);
        if (m_qtTranslator->load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(m_qtTranslator);
    } else if (!arabic && m_qtTranslator) {
        // Unregistered before deletion so the application keeps no pointer to the freed
        // translator.
        QCoreApplication::removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
        m_qtTranslator = nullptr;
    }
}

void MyApp::applyTheme() { AppTheme::currentThemeData().applyToApplication(); }

void MyApp::refreshLiveViews()
{
    // A view's refresh may rebuild, and so delete, other widgets (the dashboard rebuilds its
    // cards): take the views first, then refresh each one that is still alive.
    QList<QPointer<QWidget>> views;
    // The first pass only collects, so that a refresh deleting widgets cannot disturb the walk
    // over allWidgets.
    for (QWidget* w : QApplication::allWidgets()) {
        if (dynamic_cast<LiveView*>(w))
            views << w;
    }
    for (const QPointer<QWidget>& w : views) {
        // A null QPointer means an earlier refresh in this loop deleted the widget, so it is
        // skipped.
        if (auto* view = w ? dynamic_cast<LiveView*>(w.data()) : nullptr)
            view->refreshView();
    }
}

int AppRoot::main(const VellumEntryArgs* args)
{
    // Installed first so that failures reported while preferences load are already logged.
    installErrorHook();
    try {
        QString error, movedTo;
        if (!SharedPrefsHelper::instance().init(&error, &movedTo)) {
            // The bad file was kept aside; the run goes on with an empty store and the defaults.
            appendStartupLog(QStringLiteral("main exception: "),
                             error + (movedTo.isEmpty() ? QString() : QStringLiteral(" (kept as %1)").arg(movedTo)),
                             currentStack());
        }
        // Locale and theme are set up before MyApp exists because its constructor applies both at
        // once.
        AppLocale::init();
        AppTheme::init();
        QWidget* parent = args ? args->view : nullptr;
        // If anything before or during this throws, g_root stays null and rootView reports no
        // root.
        g_root = new MyApp(parent);
        if (parent) {
            parent->installEventFilter(g_root); // the window's close request reaches the view

            // A host without a layout gets a new vertical one. A host whose layout is not a
            // QVBoxLayout yields null, and the root is then left as a child outside any layout.
            auto* l = parent->layout() ? qobject_cast<QVBoxLayout*>(parent->layout()) : new QVBoxLayout(parent);
            if (l) {
                l->setContentsMargins(0, 0, 0, 0);
                l->setSizeConstraint(QLayout::SetNoConstraint);
                l->addWidget(g_root);
            }
        }
        g_root->show();
    } catch (const std::exception& e) {
        appendStartupLog(QStringLiteral("main exception: "), QString::fromUtf8(e.what()), currentStack());
    } catch (...) {
        appendStartupLog(QStringLiteral("main exception: "), QStringLiteral("unknown error"), currentStack());
    }
    // Returns 0 on every path, including after a logged exception, so a failure shows only in the
    // start-up log.
    return 0;
}
