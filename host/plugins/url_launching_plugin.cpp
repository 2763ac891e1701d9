#include "plugins/url_launching_plugin.h"

#include <QDesktopServices>
#include <QUrl>

void UrlLaunchingPluginRegisterWithRegistrar(VellumPluginRegistrar* registrar)
{
    if (!registrar)
        return;
    registrar->addMethodHandler(QStringLiteral("launch"), [](const QStringList& arguments) {
        const QUrl url(arguments.value(0), QUrl::StrictMode);
        // Only a whole address with a scheme goes to the system; a bare word is not guessed at.
        const bool launched = url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url);
        return QStringList{launched ? QStringLiteral("true") : QStringLiteral("false")};
    });
}
