#pragma once
// The start-up sequence and the root view.
#include "vellum_entry.h"

#include <QString>
#include <QWidget>

class MyApp;

namespace AppRoot {
// Error hook, preferences -> language -> palette, then the root view inside the engine's view.
int main(const VellumEntryArgs* args);

// The start-up log in the working directory; append failures are ignored.
void appendStartupLog(const QString& prefix, const QString& error, const QString& stack);

// The root view shown by main (null before start-up or after a start-up failure).
MyApp* rootView();
} // namespace AppRoot

// The root view: fills the engine's view and holds the home view for the whole run.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    QWidget* home() const { return m_home; }

private:
    void applyLanguage();
    void applyTheme();
    QWidget* m_home = nullptr;
};
