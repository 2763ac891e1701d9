#pragma once
// One string per distinct text of a decoded list: a list of many vouchers repeats its dates,
// names, types and currencies, and each repeated text is converted and stored once.
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TextPool {
public:
    // `slot` names the field the text is of (below kSlots): a field that repeats its last text,
    // as sorted dates do, is answered without a look-up.
    static constexpr int kSlots = 32;

    // A number as the pool compares it: the kind the reader gave it (an integer, a fraction...)
    // and its 64 bits, so two numbers are the same when both are.
    struct Number {
        int kind = 0;
        std::uint64_t bits = 0;
        bool operator==(const Number&) const = default;
    };

    const QString& of(std::string_view utf8, int slot)
    {
        Last& last = m_last[slot];
        if (last.text && last.key == utf8)
            return *last.text;
        auto it = m_texts.find(utf8);
        if (it == m_texts.end()) {
            const std::string& key = m_keys.emplace_back(utf8);
            it = m_texts.emplace(std::string_view(key), QString::fromUtf8(key.data(), qsizetype(key.size()))).first;
        }
        last = Last{it->first, &it->second};
        return it->second;
    }

    // What `read()` makes of a type text (`table` 0 or 1: two kinds of reading), once per text:
    // `text` is one of the pool's strings, known by its address.
    template <class Read>
    quint32 flagsOf(const QString& text, int table, Read read)
    {
        auto& seen = m_flags[table];
        for (const auto& [data, flags] : seen)
            if (data == text.constData())
                return flags;
        const quint32 flags = read();
        seen.emplace_back(text.constData(), flags);
        return flags;
    }

    // The text form of a number kept for `slot` when the field holds the same number as last time
    // (shipping and adjustment are mostly 0), else null.
    const QString* sameNumber(Number number, int slot) const
    {
        const Last& last = m_last[slot];
        return last.text && last.isNumber && last.number == number ? last.text : nullptr;
    }
    // Notes that the slot's last text is the text form of `number`.
    void rememberNumber(Number number, int slot)
    {
        Last& last = m_last[slot];
        last.isNumber = true;
        last.number = number;
    }

private:
    std::deque<std::string> m_keys; // stable storage for the map's views
    std::unordered_map<std::string_view, QString> m_texts;
    std::vector<std::pair<const QChar*, quint32>> m_flags[2]; // few distinct type texts
    struct Last {
        std::string_view key;
        const QString* text = nullptr;
        bool isNumber = false; // the last text was a number's
        Number number;
    };
    Last m_last[kSlots];
};
