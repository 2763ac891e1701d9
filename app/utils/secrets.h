#pragma once
// The tenant key is the one credential every data request carries. It is shown masked (its first
// and last four characters: "0465…d8e3") and never written whole to a log record: the keys of the
// run are remembered here and every log record is passed through redact() before it is written.
#include <QString>
#include <QStringList>

namespace Secrets {

// "0465…d8e3" for a key of more than eight characters; shorter keys show only the ellipsis, an
// empty key nothing.
QString masked(const QString& key);

// Remembers a key of this run (blank keys are ignored).
void remember(const QString& key);

// The text with every remembered key replaced by its masked form.
QString redact(const QString& text);

} // namespace Secrets
