#include "services/api_client_reply.h"

#include "services/api_client.h"
#include "services/server_answers.h"

#include "locale/app_locale.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cstring>
#include <utility>

namespace ApiReply {

namespace {

enum class BodyCharset { Utf8, Latin1, Ascii };

BodyCharset charsetOf(const std::optional<QByteArray>& contentType)
{
    if (!contentType)
        return BodyCharset::Latin1;
    const QList<QByteArray> parts = contentType->split(';');
    const QByteArray mediaType = parts.first().trimmed().toLower();
    std::optional<QByteArray> charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        charset = value.trimmed().toLower();
        break;
    }
    if (!charset)
        return mediaType == "application/json" ? BodyCharset::Utf8 : BodyCharset::Latin1;
    static const QList<QByteArray> utf8Names { "utf-8", "utf8" };
    static const QList<QByteArray> asciiNames { "us-ascii", "ascii", "iso646-us", "ansi_x3.4-1968", "ansi_x3.4-1986",
        "iso_646.irv:1991", "us", "ibm367", "cp367", "csascii", "iso-ir-6" };
    if (utf8Names.contains(*charset))
        return BodyCharset::Utf8;
    if (asciiNames.contains(*charset))
        return BodyCharset::Ascii;
    return BodyCharset::Latin1; // ISO-8859-1 and its aliases, and every charset not known here
}

bool allAscii(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) > 0x7f)
            return false;
    }
    return true;
}

} // namespace

// Valid UTF-8 and ASCII bodies are parsed as they are (a UTF-8 text re-encoded is the same bytes;
// a leading byte-order mark is skipped by the parser as by the decoder); a Latin-1 body is
// re-encoded only when it has bytes above 127. Touches nothing shared, so it may run on any thread.
BodyReading readBody(const QByteArray& body, const std::optional<QByteArray>& contentType, const TextReader& reader)
{
    BodyReading reading;
    reading.empty = std::all_of(body.begin(), body.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    QByteArray utf8;
    const BodyCharset charset = charsetOf(contentType);
    switch (charset) {
    case BodyCharset::Utf8:
        // Checked below, once read: a text read as JSON to its last byte is valid UTF-8.
        utf8 = body;
        break;
    case BodyCharset::Ascii:
        if (!allAscii(body)) {
            reading.invalid = QStringLiteral("The reply is not valid US-ASCII");
            return reading;
        }
        utf8 = body;
        break;
    case BodyCharset::Latin1:
        utf8 = allAscii(body) ? body : QString::fromLatin1(body).toUtf8();
        break;
    }
    JsonUtil::TextReading text = reader ? reader(utf8) : JsonUtil::read(utf8);
    if (charset == BodyCharset::Utf8 && !text.everyByteRead && !QByteArrayView(body).isValidUtf8()) {
        reading.invalid = QStringLiteral("The reply is not valid UTF-8");
        return reading;
    }
    if (text.tooDeep) {
        reading.invalid = QStringLiteral("The reply is nested too deeply to be read");
        return reading;
    }
    if (text.value && text.value->is_object())
        reading.object = std::move(text.value);
    return reading;
}

Json failure(const QString& error)
{
    Json j = Json::object();
    j["success"] = false;
    j["error"] = error.toStdString();
    return j;
}

Json successObject()
{
    Json j = Json::object();
    j["success"] = true;
    return j;
}

Verdict judge(int status, BodyReading reading, bool isPost, bool requireObject)
{
    Verdict verdict;
    if (reading.invalid) {
        verdict.unreadable = std::move(reading.invalid);
        return verdict;
    }
    const bool ok2xx = status >= 200 && status <= 299;
    if (reading.object) {
        verdict.adoptCandidate = ok2xx;
        verdict.result = std::move(*reading.object);
        return verdict;
    }
    if (requireObject && !(isPost && ok2xx && reading.empty)) {
        verdict.result = Json::object();
        verdict.result["success"] = false;
        return verdict;
    }
    if (isPost ? ok2xx : status == 200) {
        verdict.adoptCandidate = true;
        verdict.result = successObject();
        return verdict;
    }
    verdict.result = failure(QStringLiteral("API returned status code: ") + QString::number(status));
    // A gateway that lost or gave up on the server's answer: the POST may have been carried out.
    if (isPost && (status == 502 || status == 504))
        verdict.result[ApiClient::kOutcomeUnknown] = true;
    return verdict;
}

namespace {
// The failure texts this client writes into a reply's "error", as they are written.
const char* const kOwnFailureTexts[] = {
    QT_TRANSLATE_NOOP("ApiClient", "The reply is larger than the 256 MB a reply may have"),
    QT_TRANSLATE_NOOP("ApiClient", "Operation timed out"),
    QT_TRANSLATE_NOOP("ApiClient", "TLS is not available on this system"),
    QT_TRANSLATE_NOOP("ApiClient", "Unknown network error"),
    QT_TRANSLATE_NOOP("ApiClient", "The remote host closed the connection"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply header is too large"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent a malformed HTTP reply"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent an invalid Content-Length"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent a malformed chunked reply"),
    QT_TRANSLATE_NOOP("ApiClient", "Too many redirects"),
    QT_TRANSLATE_NOOP("ApiClient", "Insecure redirect"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is not valid US-ASCII"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is not valid UTF-8"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is nested too deeply to be read"),
    QT_TRANSLATE_NOOP("ApiClient", "no event loop"),
};
// Those that name something, with the named part last: "Connection failed: " names another
// failure text (or the network's own words).
struct OwnFailurePattern {
    const char* prefix;
    const char* suffix;
    const char* text;
};
const OwnFailurePattern kOwnFailurePatterns[] = {
    {"Connection failed: ", "", QT_TRANSLATE_NOOP("ApiClient", "Connection failed: %1")},
    {"API returned status code: ", "", QT_TRANSLATE_NOOP("ApiClient", "API returned status code: %1")},
    {"Invalid URL \"", "\"", QT_TRANSLATE_NOOP("ApiClient", "Invalid URL \"%1\"")},
    {"Protocol \"", "\" is unknown", QT_TRANSLATE_NOOP("ApiClient", "Protocol \"%1\" is unknown")},
    {"Refused a redirect to another server: ", "", QT_TRANSLATE_NOOP("ApiClient", "Refused a redirect to another server: %1")},
};
} // namespace

QString errorText(const QString& error)
{
    for (const char* own : kOwnFailureTexts)
        if (error == QLatin1String(own))
            return QCoreApplication::translate("ApiClient", own);
    for (const OwnFailurePattern& p : kOwnFailurePatterns) {
        const QLatin1String prefix(p.prefix), suffix(p.suffix);
        if (error.size() < prefix.size() + suffix.size() || !error.startsWith(prefix) || !error.endsWith(suffix))
            continue;
        const QString named = error.mid(prefix.size(), error.size() - prefix.size() - suffix.size());
        const bool nested = QLatin1String(p.prefix) == QLatin1String("Connection failed: ");
        return QCoreApplication::translate("ApiClient", p.text)
            .arg(nested ? AppLocale::isolated(errorText(named)) : AppLocale::leftToRight(named));
    }
    return ServerAnswers::shown(error);
}

} // namespace ApiReply
