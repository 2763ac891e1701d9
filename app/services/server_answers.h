#pragma once
// The server speaks English; its fixed answers are shown in the screen's language. In Arabic an
// answer the server gives word for word (a wrong password, a taken e-mail, an expired passcode, a
// busy server) reads in Arabic, the sign-in wait with its seconds; any other text, and every text
// in English, is shown exactly as it was sent.
#include <QString>

class ServerAnswers {
public:
    ServerAnswers() = delete;
    static QString shown(const QString& serverText);
};
