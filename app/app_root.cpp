#include "app_root.h"

#include "utils/shared_prefs_helper.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace {
MyApp* g_root = nullptr;
}

void AppRoot::appendStartupLog(const QString& prefix, const QString& error, const QString& stack)
{
    QFile f(QStringLiteral("app_startup.log"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((prefix + error + QLatin1Char('\n') + stack + QLatin1Char('\n')).toUtf8());
}

MyApp* AppRoot::rootView() { return g_root; }

MyApp::MyApp(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kestrova Accounting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_home = new QLabel(QStringLiteral("Kestrova Accounting"), this);
    layout->addWidget(m_home);
}

void MyApp::applyLanguage() {}
void MyApp::applyTheme() {}

int AppRoot::main(const VellumEntryArgs* args)
{
    QString error, movedTo;
    if (!SharedPrefsHelper::instance().init(&error, &movedTo))
        appendStartupLog(QStringLiteral("main exception: "), error, QStringLiteral("null"));
    QWidget* parent = args ? args->view : nullptr;
    g_root = new MyApp(parent);
    if (parent) {
        auto* l = new QVBoxLayout(parent);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(g_root);
    }
    g_root->show();
    return 0;
}
