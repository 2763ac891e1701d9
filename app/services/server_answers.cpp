#include "services/server_answers.h"

#include "utils/app_locale.h"

#include <QCoreApplication>

namespace {

// The server's answers that carry nothing of the request: signing in, registering, recovering a
// password and setting a workspace up.
const char* const kFixedServerAnswers[] = {
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid email or password."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "E-mail and password are required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A valid e-mail is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Full name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The company name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The verification code is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid or expired verification code."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This verification code was issued for another e-mail."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This e-mail is already registered."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The server is busy checking passwords. Please try again in a moment."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Internal server error."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "If this e-mail belongs to a workspace user, the server's operator can issue a new "
                                       "password for it. Please contact your administrator."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The user id is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The workspace passcode is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid or expired workspace passcode."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This workspace passcode was not issued for this account. Ask the server's "
                                       "operator for a passcode for your e-mail."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This workspace is already set up."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Unknown jurisdiction: choose UAE, India, Oman or US."),
};

} // namespace

QString ServerAnswers::shown(const QString& serverText)
{
    if (!AppLocale::isArabic())
        return serverText;
    for (const char* answer : kFixedServerAnswers)
        if (serverText == QLatin1String(answer))
            return QCoreApplication::translate("ServerAnswerTexts", answer);
    // "Too many failed sign-ins. Please try again in 30 seconds." (or "1 second.")
    const QLatin1String waitOpens("Too many failed sign-ins. Please try again in ");
    if (serverText.startsWith(waitOpens)) {
        QString rest = serverText.mid(waitOpens.size());
        for (const QLatin1String unit : {QLatin1String(" seconds."), QLatin1String(" second.")})
            if (rest.endsWith(unit)) {
                rest.chop(unit.size());
                bool ok = false;
                const int seconds = rest.toInt(&ok);
                if (ok && seconds >= 0 && rest.size() <= 9 && rest.at(0).isDigit())
                    return QCoreApplication::translate("ServerAnswerTexts",
                                                       "Too many failed sign-ins. Please try again in %n second(s).",
                                                       nullptr, seconds);
            }
    }
    return serverText;
}
