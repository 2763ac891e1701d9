/*
 * Walks the shown widgets of one window and returns findings, each a kind ("cut", "glyph",
 * "latin", "arabic", "spacing", "side", "direction", "outside", "overlap", "sideways",
 * "contrast"), a widget path, the text concerned and a detail. `audit` builds a `Walker`. Its
 * constructor grabs the window once as an image when contrast is asked for, and gathers the data
 * words once. `walk` then descends depth first. For each shown widget it checks a painted invoice
 * page if the widget is one, then the widget itself by its type, then its layout's managed
 * children. The glyph check and the kept-word set are static and outlive each audit.
 */
#include "layout_audit.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"

#include "widgets/chrome_kit.h"
#include "widgets/eliding_header.h"
#include "widgets/style_kit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGlyphRun>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QStyleOptionToolButton>
#include <QTextOption>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace LayoutAudit {

// Renders a finding as "kind | path | "text" | detail", leaving out an empty text or detail. A
// sideways finding, for example, reads "sideways | Path | scrolls 40 px sideways". The fit tests
// sort and compare these lines and match "kind | " plus a path ending against their not-yet-mended
// list, so this layout is what those lists are written in.
QString Finding::line() const
{
    QString out = kind + QStringLiteral(" | ") + path;
    if (!text.isEmpty())
        out += QStringLiteral(" | \"") + text + QLatin1Char('"');
    if (!detail.isEmpty())
        out += QStringLiteral(" | ") + detail;
    return out;
}

// Climbs from the widget towards its window and keeps only some levels. It keeps the widget
// itself, any ancestor with a real object name (names starting "qt_" count as unnamed), and any
// class not starting with 'Q'. A QLineEdit named "price" in an unnamed QFrame inside an
// InvoiceForm gives "InvoiceForm/QLineEdit#price". A widget that is itself a window gives an empty
// path.
QString widgetPath(const QWidget* widget)
{
    // The widget itself, then only the ancestors with a name of their own or a class of the
    // application's, up to the screen the body shows (or the window).
    QStringList parts;
    // The window itself is never part of the path: the loop stops before it.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QString name = w->objectName();
        const bool named = !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        if (w == widget || named || !cls.startsWith(QLatin1Char('Q')))
            parts.prepend(named ? cls + QLatin1Char('#') + name : cls);
        // The child of the widget named "body" is the last part kept, so paths start at the screen
        // and not at the shell around it.
        if (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("body"))
            break;
    }
    return parts.join(QLatin1Char('/'));
}

namespace {

// These characters rightly shape to no glyph or to glyph 0, so treating them as missing would
// report every space, newline and bidi mark.
bool isFormatCharacter(char32_t c)
{
    // Zero-width marks and isolates shape to nothing on purpose.
    return QChar::category(c) == QChar::Other_Format || QChar::isSpace(c) || c < 0x20;
}

} // namespace

// Shapes each character alone in `font` and counts it missing when shaping yields no run or any
// glyph index 0, the font's undrawable glyph. Results are cached per font key and character for
// the life of the process, so each pair is shaped once. The answer lists each missing character
// once, in the order first met. Text with no missing glyphs gives an empty string.
QString missingGlyphs(const QString& text, const QFont& font)
{
    static QHash<QString, QHash<char32_t, bool>> known;
    // `font.key()` separates fonts by family, size, weight and the like, so a glyph found in one
    // font says nothing about another.
    QHash<char32_t, bool>& drawn = known[font.key()];
    QString missing;
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        const char32_t c = point;
        if (isFormatCharacter(c))
            continue;
        auto it = drawn.constFind(c);
        // First time this character is seen with this font: shape it and remember the result.
        if (it == drawn.constEnd()) {
            const QString one = QString::fromUcs4(&c, 1);
            QTextLayout layout(one, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool ok = true;
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // Nothing shaped at all also counts as missing.
            if (runs.isEmpty())
                ok = false;
            for (const QGlyphRun& run : runs)
                for (quint32 glyph : run.glyphIndexes())
                    if (glyph == 0)
                        ok = false;
            it = drawn.insert(c, ok);
        }
        // The cached flag is read for repeats too, but the character is added to the answer only
        // once.
        if (!*it) {
            const QString one = QString::fromUcs4(&c, 1);
            if (!missing.contains(one))
                missing += one;
        }
    }
    return missing;
}

// The same measure the application's style uses, so the audit and the theme agree on what passes.
double contrastRatio(const QColor& a, const QColor& b) { return StyleKit::contrast(a, b); }

// Splits on anything but ASCII letters and digits and lowercases each run. "CGST 9%" gives "cgst"
// and "9", and "K&V" gives "k" and "v". A non-ASCII letter splits a word: "Café" gives "caf".
// Empty text gives an empty list.
QStringList latinWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// Tests each UTF-16 unit against the Arabic, Arabic Supplement and the two Arabic Presentation
// Forms blocks. One such unit anywhere is enough.
bool hasArabic(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

// Text holding any Arabic character is taken as translated, and text without an ASCII letter
// (digits, symbols) is never flagged. Otherwise it is flagged when some word has a letter, is
// longer than one character, and is neither kept nor a data word. "Total: 120 AED" is flagged for
// "total". "F5" and "120" are not flagged.
bool untranslatedText(const QString& text, const QSet<QString>& dataWords)
{
    // Words an Arabic screen shows as they are: the brand, currency codes, the keyboard's key names,
    // paper sizes and the language switch's own name for English.
    static const QSet<QString> kept = [] {
        // Built once, lowercased to match `latinWords`.
        QSet<QString> set;
        for (const char* w : {"kestrova", "k", "v", "english", "aed", "usd", "eur", "gbp", "sar", "inr", "kwd", "omr",
                              "qar", "bhd", "egp", "jod", "ctrl", "shift", "alt", "esc", "enter", "tab", "del",
                              "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "a4", "a5"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    // Arabic is checked before any Latin is recorded, so "قيمة VAT" returns false at its first
    // character.
    bool latin = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return false;
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            latin = true;
    }
    if (!latin)
        return false;
    // Digits-only words such as "2024" fail the letters test and never count.
    for (const QString& word : latinWords(text)) {
        bool letters = false;
        for (const QChar c : word)
            letters = letters || c.isLetter();
        // A lone letter is an initial or a mark (an avatar's "G", "K&V"), not a word to translate.
        if (letters && word.size() > 1 && !kept.contains(word) && !dataWords.contains(word))
            return true;
    }
    return false;
}

namespace {

// Rich text is reduced to what the reader sees, so tags and entities are neither measured nor
// taken for English words. AutoText is treated as rich only when Qt's own guess says so.
QString plainText(const QLabel* label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// "&&" is a literal ampersand and a lone '&' marks a shortcut. The pair is parked as \x01 while
// single marks are removed, so "Save && &Close" becomes "Save & Close".
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x01), QLatin1Char('&'));
    return text;
}

// Multi-line text is as wide as its widest line. An empty text measures 0.
int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Converts to pixels at 96 per inch when the font is sized in points: 14 pt is 18.67 px. Large
// text is 24 px and up, or 18.66 px and up when bold. These are the WCAG large-text thresholds,
// which need only 3:1.
bool isLarge(const QFont& font)
{
    const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    return px >= 24.0 || (px >= 18.66 && font.weight() >= QFont::Bold);
}

// A text shortened on purpose: it ends in an ellipsis and its tool tip has the whole of it.
bool elidedWithTip(const QWidget* widget, const QString& shown)
{
    // Both conditions are needed: an ellipsis alone, with no tool tip, still counts as cut.
    return shown.endsWith(QChar(0x2026)) && !widget->toolTip().isEmpty();
}

// One audit pass over one window. It holds the options, the grabbed image, the direction and the
// data words, and collects findings in walk order.
class Walker {
public:
    Walker(QWidget* window, const Options& options)
        : m_window(window), m_options(options)
    {
        // The grab happens once. Every contrast and edge check reads these pixels, so the window
        // must be painted in its final state before `audit` is called. Without the contrast option
        // the image stays null and both contrast checks return at once.
        if (options.contrast)
            m_image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Right-to-left is the application's direction, not the window's; it turns on the side and
        // alignment checks.
        m_rtl = QApplication::layoutDirection() == Qt::RightToLeft;
        // What is typed into the window's line edits is data shown as entered, so its words join
        // the data words and are not reported as English elsewhere in the window.
        if (options.untranslated) {
            m_data = options.dataWords;
            for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
                for (const QString& word : latinWords(edit->text()))
                    m_data.insert(word);
        }
    }

    // `only` narrows the walk to one subtree, while positions and the grab stay relative to the
    // whole window.
    QList<Finding> run()
    {
        walk(m_options.only ? m_options.only : m_window);
        return m_findings;
    }

private:
    QWidget* m_window;
    Options m_options;
    // The window's pixels as RGB32; null when contrast is off.
    QImage m_image;
    bool m_rtl = false;
    QList<Finding> m_findings;
    // The caller's data words plus the words in the window's line edits.
    QSet<QString> m_data;

    // The two language checks are independent. Under the "latin" check text is English on an
    // Arabic screen. Under the "arabic" check it is Arabic left on a screen that should not have
    // it, unless its trimmed text is listed as kept. Findings carry the text with whitespace runs
    // collapsed.
    void checkLatin(const QWidget* w, const QString& text)
    {
        if (m_options.untranslated && untranslatedText(text, m_data))
            add(w, QStringLiteral("latin"), text.simplified(), QStringLiteral("left in English"));
        if (m_options.leftInArabic && hasArabic(text) && !m_options.keptArabic.contains(text.trimmed()))
            add(w, QStringLiteral("arabic"), text.simplified(), QStringLiteral("left in Arabic"));
    }

    void add(const QWidget* w, const QString& kind, const QString& text, const QString& detail)
    {
        m_findings.push_back({kind, widgetPath(w), text, detail});
    }

    // A hidden or zero-sized widget is skipped with its whole subtree.
    bool shown(const QWidget* w) const
    {
        return w->isVisible() && w->width() > 0 && w->height() > 0;
    }

    // A painted invoice page is checked as a page first and then as a widget. Child windows
    // (dialogs and popups parented here) are not entered.
    void walk(QWidget* w)
    {
        if (!shown(w))
            return;
        if (auto* page = dynamic_cast<InvoicePageView*>(w))
            checkPage(page);
        checkWidget(w);
        checkChildren(w);
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (c && !c->isWindow())
                walk(c);
        }
    }

    // Missing characters are written as upper-case hex code points padded to four digits: a
    // missing U+0627 reads "U+0627", and one beyond the BMP such as 0x1F600 reads "U+1F600".
    void checkGlyphs(const QWidget* w, const QString& text, const QFont& font)
    {
        if (text.isEmpty())
            return;
        const QString missing = missingGlyphs(text, font);
        if (!missing.isEmpty()) {
            QStringList codes;
            for (uint c : missing.toUcs4())
                codes << QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
            add(w, QStringLiteral("glyph"), text, QStringLiteral("no glyph for ") + codes.join(QLatin1Char(' ')));
        }
    }

    // Arabic letters drawn with spaced letters no longer join: a word falls apart ("الفر ع").
    void checkSpacing(const QWidget* w, const QString& text, const QFont& font)
    {
        if (font.letterSpacing() == 0 || text.isEmpty())
            return;
        for (const QChar c : text)
            if (c.script() == QChar::Script_Arabic && c.isLetter()) {
                add(w, QStringLiteral("spacing"), text, QStringLiteral("Arabic letters spaced apart do not join"));
                return;
            }
    }

    // A label that shortens its text: shortened is cut, and the ellipsis ends the text on the
    // text's own side, whatever the layout's direction.
    void checkElided(const ElidedLabel* label)
    {
        const QString text = label->text();
        if (text.trimmed().isEmpty())
            return;
        checkSpacing(label, text, label->font());
        checkGlyphs(label, text, label->font());
        checkLatin(label, text);
        if (!label->isElided())
            return;
        // A label that cuts its own text to its width: cut is cut, whatever the tool tip says.
        const QString shown = label->shownText();
        add(label, QStringLiteral("cut"), text, QStringLiteral("shown as \"%1\" in %2 px").arg(shown).arg(label->width()));
        const int dots = shown.lastIndexOf(QChar(0x2026));
        int first = -1;
        for (int i = 0; i < shown.size() && first < 0; ++i)
            if (shown.at(i).isLetterOrNumber())
                first = i;
        // No side check when there is no ellipsis, no letter or digit, or when the ellipsis comes
        // before every letter, as with a text cut at its start.
        if (dots < 0 || first < 0 || first > dots)
            return;
        QTextLayout layout(shown, label->font());
        QTextOption option;
        option.setTextDirection(label->layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A line this wide keeps the whole shown text on one line, so positions are not disturbed
        // by wrapping.
        line.setLineWidth(1e6);
        layout.endLayout();
        // Where each character is drawn: the middle of its glyphs.
        const auto drawnAt = [&layout](int index) {
            QRectF box;
            for (const QGlyphRun& run : layout.glyphRuns(index, 1))
                box |= run.boundingRect();
            return box.center().x();
        };
        // The direction is the full text's own. Left-to-right text whose ellipsis is drawn left of
        // its first letter is reported, and right-to-left text whose ellipsis is right of it is
        // reported too.
        const bool ownRtl = text.isRightToLeft();
        const qreal dotsX = drawnAt(dots);
        const qreal firstX = drawnAt(first);
        if (ownRtl ? dotsX > firstX : dotsX < firstX)
            add(label, QStringLiteral("side"), text, QStringLiteral("its ellipsis stands before its text"));
    }

    // Dispatches on type; each kind that matches takes its checks and returns. Scroll areas fall
    // through so that headers and item views, which are scroll areas too, still get their own
    // checks.
    void checkWidget(QWidget* w)
    {
        const QFontMetrics fm(w->font());
        // ElidedLabel goes first so that it takes its own path and skips the plain label checks.
        if (auto* elided = qobject_cast<ElidedLabel*>(w)) {
            checkElided(elided);
            return;
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = plainText(label);
            // A label showing a pixmap draws no text to measure.
            if (text.trimmed().isEmpty() || (label->pixmap().isNull() == false))
                return;
            checkGlyphs(w, text, w->font());
            checkSpacing(w, text, w->font());
            checkLatin(w, text);
            // A wrapping label is measured by the height it needs at its current width, with 1 px
            // slack: needing 38 px in a label 36 px high is reported.
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                if (need > label->height() + 1)
                    add(w, QStringLiteral("cut"), text,
                        QStringLiteral("needs %1 px of height, has %2").arg(need).arg(label->height()));
            } else if (!elidedWithTip(w, text)) {
                const QSize need = label->minimumSizeHint();
                if (need.width() > label->width() + 1 || need.height() > label->height() + 1)
                    add(w, QStringLiteral("cut"), text,
                        QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(need.width()).arg(need.height()).arg(label->width()).arg(label->height()));
            }
            checkContrast(w, text, w->foregroundRole());
            checkAlignment(label, text);
            return;
        }
        // Buttons are measured against the room the style leaves for text. Check and radio boxes
        // use the contents beside the indicator. A push button uses its contents rect, less its
        // icon plus 4 px. A tool button uses its rect inset by 2 px, less any icon beside the text
        // and any menu indicator.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = withoutMnemonic(button->text());
            if (text.trimmed().isEmpty())
                return;
            checkGlyphs(w, text, w->font());
            checkLatin(w, text);
            QRect contents = button->rect();
            int extra = 0;
            // A tool button styled as an icon that shows a text for want of one ("✕", "Preset"):
            // its text must fit; its colours are the glyph's and are not measured as text.
            bool iconStyled = false;
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                QStyleOptionButton opt;
                opt.initFrom(button);
                opt.text = button->text();
                opt.icon = button->icon();
                opt.iconSize = button->iconSize();
                const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
                contents = w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                      &opt, w);
            } else if (auto* push = qobject_cast<QPushButton*>(w)) {
                QStyleOptionButton opt;
                opt.initFrom(push);
                opt.text = push->text();
                opt.icon = push->icon();
                opt.iconSize = push->iconSize();
                if (push->isFlat())
                    opt.features |= QStyleOptionButton::Flat;
                contents = w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
                if (!push->icon().isNull())
                    extra = push->iconSize().width() + 4;
            } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
                // Without an icon a tool button shows its text whatever its style says.
                if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                    return;
                // An icon-only tool button with no icon shows its text instead; that text is
                // checked for fit but not for contrast.
                iconStyled = tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
                contents = tool->rect().adjusted(2, 2, -2, -2);
                if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
                    extra = tool->iconSize().width() + 4;
                // A button that opens a menu draws its arrow in the same room.
                if (tool->menu() || tool->popupMode() == QToolButton::MenuButtonPopup) {
                    QStyleOptionToolButton opt;
                    opt.initFrom(tool);
                    opt.features |= QStyleOptionToolButton::HasMenu;
                    if (tool->popupMode() == QToolButton::MenuButtonPopup)
                        opt.features |= QStyleOptionToolButton::MenuButtonPopup;
                    extra += tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, tool);
                }
            }
            // Width has 1 px of slack and height 2 px. A text of 84 px beside a 16 px icon needs
            // 104 px, so a contents width of 100 is reported.
            const int need = widestLine(fm, text) + extra;
            if (!elidedWithTip(w, text) && (need > contents.width() + 1 || fm.height() > contents.height() + 2))
                add(w, QStringLiteral("cut"), text,
                    QStringLiteral("text needs %1x%2, room %3x%4")
                        .arg(need).arg(fm.height()).arg(contents.width()).arg(contents.height()));
            // Disabled buttons are left out, matching `checkContrast`, which also ignores disabled
            // widgets.
            if (button->isEnabled() && !iconStyled)
                checkContrast(w, text, w->foregroundRole());
            // Only an unticked box is measured: its edge is then all that shows where it is.
            if (auto* box = qobject_cast<QCheckBox*>(w); box && box->checkState() == Qt::Unchecked) {
                QStyleOptionButton opt;
                opt.initFrom(box);
                const QRect indicator = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, w);
                checkBoundary(w, text, indicator, QStringLiteral("the unticked box"));
            }
            return;
        }
        // The editor inside a combo or spin box is passed over; the outer widget's edge is the one
        // measured.
        if (isField(w) && !qobject_cast<QComboBox*>(w->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            checkBoundary(w, textOf(w), w->rect(), QStringLiteral("the field's edge"));
        // An empty line edit is judged by its placeholder. Only the placeholder gets the language
        // check, since typed text is data.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            checkGlyphs(w, text, w->font());
            if (edit->text().isEmpty())
                checkLatin(w, edit->placeholderText());
            if (edit->minimumSizeHint().height() > edit->height() + 1)
                add(w, QStringLiteral("cut"), text,
                    QStringLiteral("a line needs %1 px of height, has %2").arg(edit->minimumSizeHint().height()).arg(edit->height()));
            if (edit->text().isEmpty() && !edit->placeholderText().isEmpty()) {
                // The placeholder is given the edit's width less 4 px at each side.
                const QRect room = edit->rect().adjusted(4, 0, -4, 0);
                if (fm.horizontalAdvance(edit->placeholderText()) > room.width() + 1)
                    add(w, QStringLiteral("cut"), edit->placeholderText(),
                        QStringLiteral("placeholder needs %1 px, has %2").arg(fm.horizontalAdvance(edit->placeholderText())).arg(room.width()));
            }
            return;
        }
        // Every item of the list gets the glyph and language checks, not just the current one,
        // since any of them can be picked.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
            {
                checkGlyphs(w, combo->itemText(i), w->font());
                checkLatin(w, combo->itemText(i));
            }
            const QString text = combo->currentText();
            // Only a non-editable combo's current text is measured, against the edit field the
            // style reports plus any item icon. A tool tip equal to the text excuses width but
            // never height.
            if (!text.isEmpty() && !combo->isEditable()) {
                QStyleOptionComboBox opt;
                opt.initFrom(combo);
                opt.currentText = text;
                opt.editable = false;
                opt.frame = combo->hasFrame();
                const QRect field = w->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w);
                int need = fm.horizontalAdvance(text);
                if (!combo->itemIcon(combo->currentIndex()).isNull())
                    need += combo->iconSize().width() + 4;
                const bool tip = combo->toolTip() == text;
                if ((need > field.width() + 1 && !tip) || fm.height() > field.height() + 2)
                    add(w, QStringLiteral("cut"), text,
                        QStringLiteral("needs %1x%2, field %3x%4").arg(need).arg(fm.height()).arg(field.width()).arg(field.height()));
            }
            return;
        }
        // A spin box is checked for height only.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (spin->minimumSizeHint().height() > spin->height() + 1)
                add(w, QStringLiteral("cut"), spin->text(),
                    QStringLiteral("needs %1 px of height, has %2").arg(spin->minimumSizeHint().height()).arg(spin->height()));
            return;
        }
        // A visible horizontal bar with room to scroll is one finding. A QScrollArea without a bar
        // is reported when its content is wider than its viewport and the bar is always off, or
        // when it resizes its content and holds an invoice print page.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            // A list or form that scrolls sideways hides part of every row.
            if (area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0)
                add(w, QStringLiteral("sideways"), QString(),
                    QStringLiteral("scrolls %1 px sideways").arg(area->horizontalScrollBar()->maximum()));
            // Content wider than a scroll area that shows no bar to reach the rest of it: a row
            // of chips cut at the edge of its strip, or a document page made to fit its view.
            else if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()
                     && scroll->widget()->isVisible() && scroll->widget()->width() > scroll->viewport()->width() + 1
                     && (scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                         || (scroll->widgetResizable() && scroll->widget()->findChild<QWidget*>(QStringLiteral("invoicePrintPage")))))
                add(w, QStringLiteral("cut"), QString(),
                    QStringLiteral("content %1 px wide in a view of %2 that does not scroll sideways")
                        .arg(scroll->widget()->width()).arg(scroll->viewport()->width()));
        }
        // Headers are item views too, so they are caught before the cell check.
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            checkHeader(header);
            return;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            checkCells(view);
            return;
        }
    }

    // Each horizontal, shown section's caption is measured in the wider of its font role and the
    // header's font with that role's weight. The padding the style leaves (section size less the
    // label rect) is then added. With a section of 100 px whose label rect is 84 px, a 90 px
    // caption needs 106 px, more than 102, and is reported.
    void checkHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model || header->orientation() != Qt::Horizontal)
            return;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = header->font();
            const QVariant fontRole = model->headerData(section, Qt::Horizontal, Qt::FontRole);
            if (fontRole.canConvert<QFont>())
                font = fontRole.value<QFont>();
            checkGlyphs(header, text, font);
            checkLatin(header, text);
            // A style sheet draws the caption in the header's own size with the caption's weight:
            // the wider of the two counts.
            QFont own = header->font();
            own.setWeight(font.weight());
            const int textWidth = std::max(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(own).horizontalAdvance(text));
            // The room the style leaves the caption inside its section (a style sheet's padding).
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, header->sectionSize(section), header->height());
            option.section = section;
            option.text = text;
            const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
            const int need = textWidth + std::max(0, header->sectionSize(section) - room);
            // A tooltip excuses a caption only where the header shortens it with an ellipsis; a
            // plain header clips it at the section's edge ("URCHASE RATE").
            const bool tip = qobject_cast<ElidingHeader*>(header)
                             && !model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty();
            // Two pixels of the padding may go: the caption still reads whole.
            if (need > header->sectionSize(section) + 2 && !tip)
                add(header, QStringLiteral("cut"), text,
                    QStringLiteral("header section %1 needs %2 px, has %3").arg(section).arg(need).arg(header->sectionSize(section)));
        }
    }

    // Checks the cells of rows from the one at the viewport's top-left, up to `rowsPerView` rows,
    // across all columns. Cells with no rect in the viewport or with empty text are skipped. A
    // cell needs its text width plus the focus frame margin plus 1 on each side, plus room for any
    // decoration. A tool tip excuses it.
    void checkCells(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QRect viewport = view->viewport()->rect();
        // When nothing is under the top-left corner, as with an empty view, counting starts at row
        // 0.
        const QModelIndex first = view->indexAt(QPoint(viewport.left() + 1, viewport.top() + 1));
        int row = first.isValid() ? first.row() : 0;
        const int rows = model->rowCount(view->rootIndex());
        const int columns = model->columnCount(view->rootIndex());
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        for (int seen = 0; row < rows && seen < m_options.rowsPerView; ++row, ++seen) {
            for (int column = 0; column < columns; ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QRect rect = view->visualRect(index);
                if (rect.isEmpty() || !rect.intersects(viewport))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                QFont font = view->font();
                const QVariant fontRole = index.data(Qt::FontRole);
                if (fontRole.canConvert<QFont>())
                    font = fontRole.value<QFont>();
                checkGlyphs(view, text, font);
                checkLatin(view, text);
                int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
                if (!index.data(Qt::DecorationRole).isNull())
                    need += view->iconSize().isValid() ? view->iconSize().width() + 4 : 20;
                const bool tip = !index.data(Qt::ToolTipRole).toString().isEmpty();
                if (need > rect.width() + 1 && !tip)
                    add(view, QStringLiteral("cut"), text,
                        QStringLiteral("cell (%1,%2) needs %3 px, has %4").arg(row).arg(column).arg(need).arg(rect.width()));
            }
        }
    }

    // Managed siblings drawn over each other, or past the edge of the parent that clips them.
    void checkChildren(QWidget* parent)
    {
        QLayout* layout = parent->layout();
        if (!layout)
            return;
        QList<QWidget*> managed;
        collectManaged(layout, managed);
        managed.erase(std::remove_if(managed.begin(), managed.end(), [this](QWidget* c) { return !shown(c); }),
                      managed.end());
        // A parent directly under a scroll area may hold children beyond its rect that are reached
        // by scrolling, so "outside" is not reported there.
        const bool scrolls = qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) != nullptr;
        const QRect room = parent->rect();
        for (int i = 0; i < managed.size(); ++i) {
            const QRect a = managed[i]->geometry();
            if (!scrolls && !room.contains(a.adjusted(1, 1, -1, -1)))
                add(managed[i], QStringLiteral("outside"), textOf(managed[i]),
                    QStringLiteral("at %1,%2 %3x%4 in a parent of %5x%6")
                        .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()).arg(room.width()).arg(room.height()));
            for (int j = i + 1; j < managed.size(); ++j) {
                const QRect both = a.intersected(managed[j]->geometry());
                if (both.width() > 1 && both.height() > 1)
                    add(managed[i], QStringLiteral("overlap"), textOf(managed[i]),
                        QStringLiteral("%1x%2 px under %3").arg(both.width()).arg(both.height()).arg(widgetPath(managed[j])));
            }
        }
        // Label sides are only judged in right-to-left.
        if (m_rtl)
            checkSides(layout);
    }

    // Gathers widgets from nested layouts in order. A stacked layout is skipped whole: its pages
    // share one place and would all be reported as overlapping.
    static void collectManaged(QLayout* layout, QList<QWidget*>& out)
    {
        if (qobject_cast<QStackedLayout*>(layout))
            return;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QWidget* w = item->widget())
                out.push_back(w);
            else if (QLayout* inner = item->layout())
                collectManaged(inner, out);
        }
    }

    // The text a finding about a sibling carries; empty for widgets other than labels, buttons and
    // line edits.
    static QString textOf(const QWidget* w)
    {
        if (auto* label = qobject_cast<const QLabel*>(w))
            return plainText(label);
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return withoutMnemonic(button->text());
        if (auto* edit = qobject_cast<const QLineEdit*>(w))
            return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        return QString();
    }

    static bool isField(const QWidget* w)
    {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
               || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
               || qobject_cast<const QPlainTextEdit*>(w);
    }

    // Window coordinates, so widgets under different parents compare.
    QPoint at(const QWidget* w) const { return w->mapTo(m_window, QPoint(0, 0)); }

    // Two widgets share a row when their vertical centres are closer than half the taller height.
    // At y 100 (30 px high) and y 108 (20 px high) the centres are 115 and 118, and 3 < 15.
    bool sameRow(const QWidget* a, const QWidget* b) const
    {
        const int ca = at(a).y() + a->height() / 2;
        const int cb = at(b).y() + b->height() / 2;
        return std::abs(ca - cb) < std::max(a->height(), b->height()) / 2;
    }

    // In right-to-left a label that leads its field sits right of it.
    void checkSides(QLayout* layout)
    {
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem* l = form->itemAt(row, QFormLayout::LabelRole);
                QLayoutItem* f = form->itemAt(row, QFormLayout::FieldRole);
                QWidget* label = l ? l->widget() : nullptr;
                QWidget* field = f ? f->widget() : nullptr;
                if (label && field && shown(label) && shown(field) && sameRow(label, field)
                    && at(label).x() < at(field).x())
                    add(label, QStringLiteral("side"), textOf(label), QStringLiteral("left of its field in right-to-left"));
            }
            return;
        }
        auto* box = qobject_cast<QBoxLayout*>(layout);
        if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
            return;
        QWidget* previous = nullptr;
        for (int i = 0; i < box->count(); ++i) {
            QWidget* w = box->itemAt(i)->widget();
            if (!w || !shown(w))
                continue;
            if (previous && sameRow(previous, w)) {
                auto* leading = qobject_cast<QLabel*>(previous);
                auto* trailing = qobject_cast<QLabel*>(w);
                // "Name:" then its field: the label leads.
                if (leading && isField(w) && at(leading).x() < at(w).x())
                    add(leading, QStringLiteral("side"), textOf(leading), QStringLiteral("left of the field it leads"));
                // A field laid out before its label "Name:" ends with the label on the left.
                if (trailing && isField(previous) && textOf(trailing).trimmed().endsWith(QLatin1Char(':'))
                    && at(trailing).x() < at(previous).x())
                    add(trailing, QStringLiteral("side"), textOf(trailing), QStringLiteral("left of its field"));
            }
            previous = w;
        }
    }

    // Right-to-left only. A label forced left-to-right that did not inherit the direction is
    // reported. So is a label with absolute left alignment, which Qt does not mirror, that is more
    // than 8 px wider than its text.
    void checkAlignment(const QLabel* label, const QString& text)
    {
        if (!m_rtl)
            return;
        if (label->layoutDirection() == Qt::LeftToRight && label->testAttribute(Qt::WA_SetLayoutDirection)
            && !label->parentWidget()->testAttribute(Qt::WA_SetLayoutDirection))
            add(label, QStringLiteral("direction"), text, QStringLiteral("set left-to-right in a right-to-left window"));
        const Qt::Alignment a = label->alignment();
        if ((a & Qt::AlignAbsolute) && (a & Qt::AlignLeft) && label->width() > QFontMetrics(label->font()).horizontalAdvance(text) + 8)
            add(label, QStringLiteral("side"), text, QStringLiteral("held to the left in right-to-left"));
    }

    // The edge of a field or of an unticked box against what lies behind it: the border, or the
    // fill just inside it, must stand out at 3:1 on at least one side. A field that draws no edge
    // at all sits in a box of its own that draws one, and is passed over.
    void checkBoundary(const QWidget* w, const QString& text, const QRect& shape, const QString& what)
    {
        if (m_image.isNull() || !w->isEnabled() || w->hasFocus() || shape.width() < 6 || shape.height() < 6)
            return;
        if (w->visibleRegion().boundingRect() != w->rect())
            return;
        // The shape is mapped into the window's coordinates because the image is a grab of the
        // whole window.
        const QRect r(w->mapTo(m_window, shape.topLeft()), shape.size());
        // What lies behind the shape: inside its widget (a box beside its text) or just outside
        // the widget (a field).
        const bool inWidget = shape != w->rect();
        const int gap = 2;
        struct Side {
            QPoint edge;
            QPoint inward;
        };
        const QPoint mid = r.center();
        const Side sides[] = {
            {QPoint(r.left(), mid.y()), QPoint(1, 0)},
            {QPoint(r.right(), mid.y()), QPoint(-1, 0)},
            {QPoint(mid.x(), r.top()), QPoint(0, 1)},
            {QPoint(mid.x(), r.bottom()), QPoint(0, -1)},
        };
        const QRect image = m_image.rect();
        double best = 0.0;
        QColor bestEdge, bestBehind;
        bool measured = false;
        for (const Side& side : sides) {
            const QPoint behindAt = side.edge - side.inward * gap;
            if (!image.contains(behindAt))
                continue;
            if (inWidget && !QRect(at(w), w->size()).contains(behindAt))
                continue;
            const QColor behind = QColor::fromRgb(m_image.pixel(behindAt));
            for (int depth = 0; depth <= 2; ++depth) {
                const QPoint p = side.edge + side.inward * depth;
                if (!image.contains(p))
                    continue;
                const QColor c = QColor::fromRgb(m_image.pixel(p));
                const double ratio = contrastRatio(c, behind);
                measured = true;
                if (ratio > best) {
                    best = ratio;
                    bestEdge = c;
                    bestBehind = behind;
                }
            }
        }
        // Nothing on the image, or a field whose edge matches its surroundings within 1.05: it
        // draws no edge of its own and is passed over.
        if (!measured || (!inWidget && best <= 1.05))
            return;
        if (best + 0.05 < 3.0)
            add(w, QStringLiteral("contrast"), text,
                QStringLiteral("%1 %2:1 (%3 on %4), needs 3.0:1")
                    .arg(what).arg(best, 0, 'f', 2).arg(bestEdge.name(), bestBehind.name()));
    }

    // Only a widget wholly visible and wholly inside the grabbed image is measured, with the
    // colour of `role` in the active palette.
    void checkContrast(const QWidget* w, const QString& text, QPalette::ColorRole role)
    {
        if (m_image.isNull() || !w->isEnabled())
            return;
        const QRect inWindow(at(w), w->size());
        if (w->visibleRegion().boundingRect() != w->rect() || !m_image.rect().contains(inWindow))
            return;
        checkContrastAt(inWindow, w->palette().color(QPalette::Active, role), w->font(), widgetPath(w), text);
    }

    // The text drawn in `expected` over the window's pixels at `inWindow`.
    void checkContrastAt(const QRect& inWindow, const QColor& expected, const QFont& font, const QString& path, const QString& text)
    {
        const QRect rect = inWindow.adjusted(1, 1, -1, -1);
        if (rect.width() < 3 || rect.height() < 3)
            return;
        QHash<QRgb, int> counts;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The cast is valid because the image was converted to RGB32; alpha is forced opaque
            // so equal colours count together.
            const QRgb* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++counts[line[x] | 0xFF000000u];
        }
        QRgb background = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        const QColor bg = QColor::fromRgb(background);
        double best = 1.0;
        bool expectedSeen = false;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QColor c = QColor::fromRgb(it.key());
            best = std::max(best, contrastRatio(c, bg));
            if (std::abs(c.red() - expected.red()) + std::abs(c.green() - expected.green()) + std::abs(c.blue() - expected.blue()) < 24)
                expectedSeen = true;
        }
        // Small text is anti-aliased and may never reach its full colour: the colour the widget
        // draws with counts when it is seen at all.
        const double ratio = expectedSeen ? std::max(best, contrastRatio(expected, bg)) : best;
        // At 1.05 or less every pixel matches the background, which means no text was drawn there.
        if (best <= 1.05)
            return; // nothing drawn here (a text outside the painted area)
        const double needed = isLarge(font) ? 3.0 : 4.5;
        if (ratio + 0.05 < needed)
            m_findings.push_back({QStringLiteral("contrast"), path, text,
                                  QStringLiteral("%1:1 (text %2 on %3), needs %4:1")
                                      .arg(ratio, 0, 'f', 2).arg(expected.name(), bg.name()).arg(needed, 0, 'f', 1)});
    }

    // A painted invoice page: its parts as laid out, held to what a label or a box of widgets is
    // held to — a text whole in its room, the parts of a box neither over each other nor past its
    // edge, every glyph drawn, the interface's language, the contrast on the pixels shown.
    void checkPage(const InvoicePageView* view)
    {
        using InvoicePrint::PageNode;
        const InvoicePrint::NodePage& page = view->page();
        const std::vector<InvoicePrint::NodePage::LaidNode> laid = page.laidOutNodes();
        QHash<const PageNode*, QRect> rects;
        for (const auto& l : laid)
            rects.insert(l.node, l.rect);
        const QString base = widgetPath(view);
        const auto pathOf = [&](const PageNode& n) {
            return base + QStringLiteral("/") + (n.name.isEmpty() ? QStringLiteral("part") : n.name);
        };
        const auto finding = [&](const PageNode& n, const QString& kind, const QString& text, const QString& detail) {
            m_findings.push_back({kind, pathOf(n), text, detail});
        };
        const QRect visible = view->visibleRegion().boundingRect();
        for (const auto& l : laid) {
            const PageNode& n = *l.node;
            const QRect r = l.rect;
            if (n.kind == PageNode::Kind::Text || n.kind == PageNode::Kind::Elided) {
                const QString text = n.text;
                if (text.trimmed().isEmpty())
                    continue;
                // The second call reads the cache filled by the first.
                if (!missingGlyphs(text, n.font).isEmpty()) {
                    QStringList codes;
                    for (uint c : missingGlyphs(text, n.font).toUcs4())
                        codes << QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
                    finding(n, QStringLiteral("glyph"), text, QStringLiteral("no glyph for ") + codes.join(QLatin1Char(' ')));
                }
                if (m_options.untranslated && untranslatedText(text, m_data))
                    finding(n, QStringLiteral("latin"), text.simplified(), QStringLiteral("left in English"));
                if (m_options.leftInArabic && hasArabic(text) && !m_options.keptArabic.contains(text.trimmed()))
                    finding(n, QStringLiteral("arabic"), text.simplified(), QStringLiteral("left in Arabic"));
                const QFontMetrics fm(n.font);
                const QRect room = r.marginsRemoved(n.contentsMargins);
                // An elided part is reported whenever its full text is wider than its room: a page
                // has no tool tip to excuse it.
                if (n.kind == PageNode::Kind::Elided) {
                    if (fm.horizontalAdvance(text) > room.width() + 1)
                        finding(n, QStringLiteral("cut"), text,
                                QStringLiteral("cut with an ellipsis: needs %1 px, has %2").arg(fm.horizontalAdvance(text)).arg(room.width()));
                } else if (n.wordWrap) {
                    // The height is left open at 100000 so the text wraps at the room's width and
                    // reports all the height it needs.
                    const int need = fm.boundingRect(QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap), text).height();
                    if (need > room.height() + 1)
                        finding(n, QStringLiteral("cut"), text, QStringLiteral("wrapped, needs %1 px of height, has %2").arg(need).arg(room.height()));
                } else {
                    const int need = widestLine(fm, text);
                    if (need > room.width() + 1)
                        finding(n, QStringLiteral("cut"), text, QStringLiteral("needs %1 px, has %2").arg(need).arg(room.width()));
                    if (fm.height() > room.height() + 1)
                        finding(n, QStringLiteral("cut"), text, QStringLiteral("needs %1 px of height, has %2").arg(fm.height()).arg(room.height()));
                }
                if (!m_image.isNull() && visible.contains(r))
                    checkContrastAt(QRect(view->mapTo(m_window, r.topLeft()), r.size()), n.color, n.font, pathOf(n), text);
            }
            if (n.kind != PageNode::Kind::Box)
                continue;
            // The parts of a box: within it (a box that fits its content's height to a scroller
            // may be narrower than its content) and never over each other.
            std::vector<std::pair<const PageNode*, QRect>> parts;
            // Children that were not laid out have no rect and are left out.
            for (const auto& child : n.children)
                if (rects.contains(child.get()))
                    parts.emplace_back(child.get(), rects.value(child.get()));
            for (size_t i = 0; i < parts.size(); ++i) {
                const QRect a = parts[i].second;
                // A box that fits its content's height is exempt from "outside" but still checked
                // for overlap.
                if (!n.fitsContentHeight && !r.contains(a.adjusted(1, 1, -1, -1)))
                    finding(*parts[i].first, QStringLiteral("outside"), parts[i].first->text,
                            QStringLiteral("at %1,%2 %3x%4 in a part at %5,%6 %7x%8")
                                .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    const QRect both = a.intersected(parts[j].second);
                    if (both.width() > 1 && both.height() > 1)
                        finding(*parts[i].first, QStringLiteral("overlap"), parts[i].first->text,
                                QStringLiteral("%1x%2 px under %3").arg(both.width()).arg(both.height()).arg(pathOf(*parts[j].first)));
                }
            }
        }
        // The page itself within the view: a page laid out wider than its view is cut at the edge.
        if (page.minimumSize().width() > view->width() + 1)
            m_findings.push_back({QStringLiteral("cut"), base, QString(),
                                  QStringLiteral("the page needs %1 px, has %2").arg(page.minimumSize().width()).arg(view->width())});
    }
};

} // namespace

// Each call builds a fresh walker, with a new grab and data-word set, so findings reflect the
// window as it is at this call.
QList<Finding> audit(QWidget* window, const Options& options) { return Walker(window, options).run(); }

} // namespace LayoutAudit
