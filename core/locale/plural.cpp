/*
 * English plural and count texts for labels built from a number or an entity name. ofNoun picks
 * the ending from the lower-cased word, so letter case never changes which ending is used.
 * ofPhrase finds the head word of a phrase and passes it to ofNoun. count joins number's
 * comma-grouped digits with the singular or the plural noun.
 */
#include "locale/plural.h"

#include <QLocale>
#include <QStringList>

namespace {

bool isVowel(QChar c) { return QStringLiteral("aeiou").contains(c.toLower()); }

} // namespace

QString Plural::ofNoun(const QString& noun)
{
    if (noun.isEmpty())
        return noun;
    // An all-capital word of two or more letters takes a capital ending ("BOX" -> "BOXES"); a
    // single letter or a word without letters keeps the lower-case one.
    const bool upper = noun.size() > 1 && noun == noun.toUpper() && noun != noun.toLower();
    const QString lower = noun.toLower();
    QString ending;
    QString stem = noun;
    // Only a consonant before the "y" drops it: "entry" -> "entries", but "day" -> "days"; a lone
    // "y" becomes "ys".
    if (lower.size() > 1 && lower.endsWith(QLatin1Char('y')) && !isVowel(lower.at(lower.size() - 2))) {
        stem.chop(1);
        ending = QStringLiteral("ies");
    } else if (lower.endsWith(QLatin1Char('s')) || lower.endsWith(QLatin1Char('x')) || lower.endsWith(QLatin1Char('z'))
               || lower.endsWith(QLatin1String("ch")) || lower.endsWith(QLatin1String("sh"))) {
        ending = QStringLiteral("es");
    } else {
        ending = QStringLiteral("s");
    }
    return stem + (upper ? ending.toUpper() : ending);
}

QString Plural::ofPhrase(const QString& phrase)
{
    QStringList words = phrase.split(QLatin1Char(' '));
    if (words.isEmpty() || phrase.trimmed().isEmpty())
        return phrase;
    int head = int(words.size()) - 1;
    // The search starts at the second word, so a leading "of" is never taken as the marker.
    const int of = int(words.indexOf(QStringLiteral("of"), 1));
    if (of > 0)
        head = of - 1;
    else if (words.size() > 1 && (words.last() == QLatin1String("In") || words.last() == QLatin1String("Out")))
        head = int(words.size()) - 2;
    words[head] = ofNoun(words[head]);
    return words.join(QLatin1Char(' '));
}

QString Plural::number(long long n)
{
    // A fixed US English locale, so the grouping does not follow the system's locale.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

QString Plural::count(long long n, const QString& singular, const QString& plural)
{
    // Only exactly one takes the singular: 0 and -1 take the plural.
    const QString noun = n == 1 ? singular : (plural.isEmpty() ? ofNoun(singular) : plural);
    return number(n) + QLatin1Char(' ') + noun;
}
