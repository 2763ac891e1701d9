#pragma once
// A list reply read both ways, compared: the JSON reader followed by the records' decoder of its
// rows, and the records' own reader of the text, in one pass and in runs where the text is long
// enough for them. Both must agree on the reading (too deep, every byte read, a value at all), on
// the reply with its rows taken out, on whether there is a list, and on every record in it.
// For use inside a test function: a failure is recorded and the comparison stops.
#include "json/json_reader.h"

#include <QByteArray>
#include <QtGlobal>
#include <iterator>
#include <QString>
#include <QTest>
#include <optional>

namespace ReplyReadingCheck {

// A repeatable stream of choices for a generated reply: the same seed makes the same reply.
class SeededPicks {
public:
    explicit SeededPicks(quint32 seed) : m_seed(seed) {}
    // A number below n.
    quint32 next(quint32 n)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return (m_seed >> 8) % n;
    }
    // One of the texts of an array.
    template <class Texts>
    QByteArray pick(const Texts& from)
    {
        return QByteArray(from[next(quint32(std::size(from)))]);
    }

private:
    quint32 m_seed;
};

// readDirect(text, inPiecesFrom) -> { text: TextReading, list: optional<RecordList> };
// decodeList(JsonList) -> RecordList; firstDifference(a, b) -> QString, empty when equal.
template <class ReadDirect, class DecodeList, class Difference>
void compare(const QByteArray& reply, bool listed, ReadDirect readDirect, DecodeList decodeList, Difference firstDifference)
{
    for (const qsizetype inPiecesFrom : {JsonUtil::kParseInPiecesBytes, qsizetype(0)}) {
        const JsonUtil::TextReading json = JsonUtil::read(reply, inPiecesFrom);
        const auto direct = readDirect(reply, inPiecesFrom);
        QCOMPARE(direct.text.tooDeep, json.tooDeep);
        QCOMPARE(direct.text.everyByteRead, json.everyByteRead);
        QCOMPARE(direct.text.value.has_value(), json.value.has_value());
        std::optional<decltype(decodeList(JsonList()))> expected;
        if (json.value) {
            Json value = *json.value;
            if (value.is_object()) {
                const auto data = value.find("data");
                if (data != value.end() && data->is_array()) {
                    if (JsonUtil::isSuccess(value))
                        expected = decodeList(data->template get<JsonList>());
                    *data = Json::array();
                }
            }
            QCOMPARE(QString::fromStdString(direct.text.value->dump()), QString::fromStdString(value.dump()));
        }
        QCOMPARE(direct.list.has_value(), expected.has_value());
        QCOMPARE(direct.list.has_value(), listed);
        if (!expected)
            continue;
        QCOMPARE(direct.list->size(), expected->size());
        for (std::size_t k = 0; k < expected->size(); ++k) {
            const QString difference = firstDifference((*direct.list)[k], (*expected)[k]);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("record %1: %2").arg(k).arg(difference)));
        }
    }
}

} // namespace ReplyReadingCheck
