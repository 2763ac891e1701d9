#pragma once
// The application object of the host. An exception that escapes an event handler (a click, a
// timer, a reply arriving) would otherwise unwind through the toolkit and end the process with
// nothing said; here it is caught where the event is delivered, recorded in the start-up log as a
// "main exception: " record with what is known (the error's text, the event and its receiver, and
// the stack at the delivery), and the run goes on with the next event.
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <exception>
#include <execinfo.h>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            recordEscaped(QString::fromUtf8(e.what()), receiver, event);
        } catch (...) {
            recordEscaped(QStringLiteral("unknown error"), receiver, event);
        }
        return false;
    }

    // Appends one record to app_startup.log in the working directory; a failed write is ignored.
    static void recordEscaped(const QString& what, QObject* receiver, QEvent* event)
    {
        QString known = what;
        if (receiver && event) {
            known += QStringLiteral(" (event %1 to %2").arg(int(event->type())).arg(QString::fromLatin1(receiver->metaObject()->className()));
            if (!receiver->objectName().isEmpty())
                known += QStringLiteral(" \"%1\"").arg(receiver->objectName());
            known += QLatin1Char(')');
        }
        QFile f(QStringLiteral("app_startup.log"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write((QStringLiteral("main exception: ") + known + QLatin1Char('\n') + stack() + QLatin1Char('\n')).toUtf8());
    }

private:
    static QString stack()
    {
        void* frames[48];
        const int n = backtrace(frames, 48);
        char** symbols = backtrace_symbols(frames, n);
        if (!symbols)
            return QStringLiteral("null");
        QStringList lines;
        for (int i = 1; i < n; ++i)
            lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
        std::free(symbols);
        return lines.join(QLatin1Char('\n'));
    }
};
