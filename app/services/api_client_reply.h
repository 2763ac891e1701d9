#pragma once
// Reading a final reply: its body in its declared charset, what the reply comes to for the call
// (the server's object, the body-less success, or a failure object), and the failure texts as the
// user reads them.
#include "json/json.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace ApiReply {

// Reply bodies from this size on are checked and parsed on a worker thread, so that a large list
// does not hold the UI thread; smaller ones are not worth the trip.
inline constexpr qsizetype kParseOffThreadBytes = 64 * 1024;

// What a reply body holds, read in its declared charset: a JSON object, or not, or bytes that are
// not valid in that charset (`invalid` then says so).
struct BodyReading {
    std::optional<QString> invalid;
    std::optional<Json> object;
    bool empty = false; // the body had no bytes but blanks
};

// Reads a reply's UTF-8 text in place of JsonUtil::read, with what that one would tell of it.
using TextReader = std::function<JsonUtil::TextReading(const QByteArray& utf8)>;

// Touches nothing shared, so it may run on any thread (as `reader`, when given, must too).
BodyReading readBody(const QByteArray& body, const std::optional<QByteArray>& contentType,
                     const TextReader& reader = TextReader());

// What a final reply comes to for the call.
struct Verdict {
    // The body could not be read: the attempt failed with this error after the request arrived.
    std::optional<QString> unreadable;
    // Otherwise the call's result ...
    Json result;
    // ... and whether the candidate that answered becomes the current base.
    bool adoptCandidate = false;
};
// `requireObject`: a reply that is no JSON object fails without an error text, unless it is a
// body-less 2xx.
Verdict judge(int status, BodyReading reading, bool isPost, bool requireObject);

Json failure(const QString& error);
Json successObject();

// See ApiClient::errorText.
QString errorText(const QString& error);

} // namespace ApiReply
