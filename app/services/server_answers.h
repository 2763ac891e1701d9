#pragma once
// The server speaks English; its answers are shown in the screen's language. In Arabic an answer
// the server gives word for word (a wrong password, a taken e-mail, a busy server) reads in
// Arabic, and so does one that carries parts of the request (a line number, a member's name, a
// voucher number, a counter's name): the fixed words are translated and each part is set apart in
// its own direction (numbers, codes and members left to right, names as they are written, the
// server's kinds of voucher and its labels worded in Arabic). A text the server does not send, or
// one that only begins like one of its answers, and every text in English, is shown exactly as
// it was sent.
#include <QString>

class ServerAnswers {
public:
    ServerAnswers() = delete;
    static QString shown(const QString& serverText);
};
