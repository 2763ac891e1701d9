#pragma once
// English counts and plurals for the texts the screens build from a number or an entity name:
// "1 item" and "2 items", never "1 items"; "receipt entries", never "receipt entrys".
#include <QString>

namespace Plural {

// The plural of an English noun: a consonant and "y" take "ies" (entry -> entries), "s", "x", "z",
// "ch" and "sh" take "es", any other ending "s". The letter case of the word is kept.
QString ofNoun(const QString& noun);

// The plural of a noun phrase as the entity names read: the head noun changes, so a phrase with
// "of" changes before it (Unit of Measure -> Units of Measure) and a trailing "In" or "Out"
// stays (Consignment In -> Consignments In); otherwise the last word changes.
QString ofPhrase(const QString& phrase);

// A count as the screens show it: thousands grouped with commas, "50,006".
QString number(long long n);

// The count and the noun: the singular for exactly one, else `plural` (ofNoun(singular) when
// empty). "1 item", "0 items", "2 items", "50,006 items".
QString count(long long n, const QString& singular, const QString& plural = QString());

} // namespace Plural
