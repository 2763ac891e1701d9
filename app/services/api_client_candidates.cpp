#include "services/api_client_candidates.h"

#include <QByteArray>

namespace ApiCandidates {

namespace {

QString trimmedWithoutOneTrailingSlash(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    return t;
}

QString decodeQueryComponent(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

QByteArray encodeQueryComponent(const QString& text)
{
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return encoded;
}

} // namespace

QString normalized(const QString& address, const QString& defaultBase)
{
    QString t = trimmedWithoutOneTrailingSlash(address);
    const QString host = QStringLiteral(KESTROVA_CLOUD_HOST);
    if (t == QLatin1String("https://") + host || t == QLatin1String("http://") + host)
        t = defaultBase;
    else if (t.endsWith(QLatin1String("kestrova_backend")))
        t += QLatin1String("/index.php");
    return t;
}

QStringList candidates(const QString& currentBase, const QString& defaultBase)
{
    QString b = currentBase.trimmed();
    if (b.isEmpty())
        b = defaultBase;
    if (b.endsWith(QLatin1Char('/')))
        b.chop(1);

    QStringList list;
    if (b.contains(QLatin1String("kestrova_backend"))) {
        if (b.endsWith(QLatin1String("index.php")))
            list << b;
        else
            list << b + QLatin1String("/index.php") << b;
    } else {
        // An address of the user's own is never sent to the cloud endpoint.
        list << b;
    }
    const QUrl url(b, QUrl::TolerantMode);
    if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) {
        QString host = url.host();
        if (host.contains(QLatin1Char(':')))
            host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 literal keeps its brackets
        // The port the user gave stays: another port of the same host is another server.
        if (url.port() != -1)
            host += QLatin1Char(':') + QString::number(url.port());
        list << url.scheme() + QLatin1String("://") + host + QLatin1String("/kestrova_backend/index.php");
    }
    list.removeDuplicates();
    return list;
}

QString urlWithBase(const QString& base, const QString& path)
{
    const QString b = trimmedWithoutOneTrailingSlash(base);
    QString p = path.trimmed();
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return b + p;
}

void mergeQuery(QUrl& url, const QList<QPair<QString, QString>>& given)
{
    QList<QPair<QString, QString>> items;
    auto put = [&items](const QString& name, const QString& value) {
        for (auto& item : items) {
            if (item.first == name) {
                item.second = value;
                return;
            }
        }
        items.append({ name, value });
    };
    if (url.hasQuery()) {
        const QByteArray own = url.query(QUrl::FullyEncoded).toLatin1();
        for (const QByteArray& pair : own.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            put(decodeQueryComponent(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : decodeQueryComponent(pair.mid(eq + 1)));
        }
    }
    for (const auto& p : given)
        put(p.first, p.second);

    QByteArray query;
    for (const auto& item : items) {
        if (!query.isEmpty())
            query += '&';
        query += encodeQueryComponent(item.first) + '=' + encodeQueryComponent(item.second);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
}

} // namespace ApiCandidates
