#pragma once
// Which addresses a call tries, in which order, and the URL of each attempt.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ApiCandidates {

// The address as it is stored (see ApiClient::normalizedBaseUrl); `defaultBase` is the default
// endpoint, which the cloud origin becomes.
QString normalized(const QString& address, const QString& defaultBase);

// The base URLs a call tries, in order, for the current base (the default endpoint when it is
// blank): the base (a "kestrova_backend" folder first with its script, then without), then the
// endpoint at the root of the base's scheme, host and port. An address of the user's own is never
// sent to the cloud endpoint.
QStringList candidates(const QString& currentBase, const QString& defaultBase);

// The base and the path joined by one slash.
QString urlWithBase(const QString& base, const QString& path);

// Query merging: the path's own parameters, then the given ones; a given name takes the place of
// the same name from the path.
void mergeQuery(QUrl& url, const QList<QPair<QString, QString>>& given);

} // namespace ApiCandidates
