#include "utils/secrets.h"

#include <QMutex>
#include <QMutexLocker>

namespace Secrets {

namespace {
struct Known {
    QMutex mutex;
    QStringList keys;
};
Known& known()
{
    static Known k;
    return k;
}
} // namespace

QString masked(const QString& key)
{
    const QString ellipsis = QStringLiteral("\u2026");
    if (key.isEmpty())
        return QString();
    if (key.size() <= 8)
        return ellipsis;
    return key.left(4) + ellipsis + key.right(4);
}

void remember(const QString& key)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return;
    QMutexLocker lock(&known().mutex);
    if (!known().keys.contains(k))
        known().keys << k;
}

QString redact(const QString& text)
{
    QMutexLocker lock(&known().mutex);
    QString out = text;
    for (const QString& k : known().keys)
        out.replace(k, masked(k));
    return out;
}

} // namespace Secrets
