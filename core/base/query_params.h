#pragma once
// The query of a GET request: name and value pairs, sent in this order.
#include <QList>
#include <QPair>
#include <QString>

using QueryParams = QList<QPair<QString, QString>>;
