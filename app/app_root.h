#pragma once
// The start-up sequence and the root view.
#include "vellum_entry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class MyApp;
class MainGatekeeper;
class QTranslator;

namespace AppRoot {
// Error hook, preferences -> language -> palette, then the root view inside the engine's view.
int main(const VellumEntryArgs* args);

// The start-up log in the working directory; append failures are ignored.
void appendStartupLog(const QString& prefix, const QString& error, const QString& stack);
// The current call stack as text (one frame a line).
QString currentStack();
// Routes the toolkit's error reports to the start-up log.
void installErrorHook();

// The root view shown by main (null before start-up or after a start-up failure).
MyApp* rootView();
} // namespace AppRoot

// The root view: fills the engine's view, holds the shell for the whole run, and re-renders
// everything in place when the language or the palette changes.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;
    MainGatekeeper* home() const { return m_home; }
    static QString title() { return QStringLiteral("Kestrova Accounting"); }

    // Layout direction, Qt's own Arabic texts, palette and style sheet; then every live view.
    void applyLanguage();
    void applyTheme();
    static void refreshLiveViews();
    // The message shown when the preferences file could not be written.
    static QString settingsNotSavedText(const QString& reason);

protected:
    // A close of the window (the engine hands the view the window's close request; a test's
    // top-level root gets its own) asks first while the counter would lose a cart or parked sales.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainGatekeeper* m_home = nullptr;
    QTranslator* m_qtTranslator = nullptr;
};
