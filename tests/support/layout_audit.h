#pragma once
// What a user sees as broken in a laid-out window, found by walking its visible widgets: a text
// cut by its room, widgets of one layout drawn over each other or past their parent's edge, a
// label on the wrong side of its field in right-to-left, a character drawn as an empty box, and
// text that does not stand out from what is behind it.
#include <QList>
#include <QSet>
#include <QString>

class QColor;
class QFont;
class QWidget;

namespace LayoutAudit {

struct Finding {
    // "cut", "sideways", "overlap", "outside", "side", "direction", "glyph", "contrast" or
    // "latin" (an interface text left in English on an Arabic screen), "arabic" (one left in
    // Arabic on an English screen).
    QString kind;
    // Where the widget sits: its class and object names from the window down.
    QString path;
    // The text concerned (empty for a widget without one).
    QString text;
    QString detail;
    QString line() const;
};

struct Options {
    // Contrast is measured on the window's pixels; off, the walk needs no grab.
    bool contrast = true;
    // Rows of each item view looked at, from the first one shown.
    int rowsPerView = 40;
    // Only this part of the window is walked (a sheet laid over it, whose scrim dims the rest);
    // null walks the whole window.
    QWidget* only = nullptr;
    // On an Arabic screen: texts with Latin letters and no Arabic one are findings unless each of
    // their words is a brand, a currency code, a key name, or data — a word of `dataWords`
    // (lower case) or of a text typed into a field of the window.
    bool untranslated = false;
    QSet<QString> dataWords;
    // On an English screen: texts with an Arabic letter are findings ("arabic", left from the
    // Arabic screen the language switched from) unless they are in `keptArabic` (the language
    // switch's own name for Arabic).
    bool leftInArabic = false;
    QSet<QString> keptArabic;
    // For FitCheck::settledFindings: leave out the faults of tests/fit_not_yet_mended.txt (on
    // for the dialog, sheet and document fit tests; the screen sweep keeps its own list).
    bool mendedOnly = true;
};

// The lower-case words of `text` as the Latin check reads them (runs of Latin letters and digits).
QStringList latinWords(const QString& text);
// Whether `text` reads as left in English: it has a Latin letter, no Arabic letter, and a word
// that is neither allowed nor in `dataWords`.
bool untranslatedText(const QString& text, const QSet<QString>& dataWords);

// Whether `text` has an Arabic letter.
bool hasArabic(const QString& text);

// Every finding in the visible widgets of `window` (a top-level widget that is shown).
QList<Finding> audit(QWidget* window, const Options& options = {});

// The widget's place in the tree, e.g. "MyApp/MainLayout/QScrollArea/QLabel#title".
QString widgetPath(const QWidget* widget);

// The characters of `text` that `font` and its fallbacks draw as the empty box, each once.
QString missingGlyphs(const QString& text, const QFont& font);

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace LayoutAudit
