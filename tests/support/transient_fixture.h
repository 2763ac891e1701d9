#pragma once
// The transient messages as a test starts from: none shown, none waiting, an empty history.
#include "widgets/transient_messages.h"

#include <QStringList>

namespace TestSupport {

// Clears the shown and waiting messages and the history; the history is what the test then reads.
inline const QStringList& freshTransientMessages()
{
    TransientMessages& messages = TransientMessages::instance();
    messages.clearAll();
    messages.clearHistory();
    return messages.history();
}

// As above, the messages floating over `host` from now on (nullptr: only recorded, over no window).
inline const QStringList& freshTransientMessages(QWidget* host)
{
    TransientMessages::instance().setHost(host);
    return freshTransientMessages();
}

} // namespace TestSupport
