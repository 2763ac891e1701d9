#pragma once
// What the fit tests share: a window judged once its layout has settled, and a picture of what
// was judged when KESTROVA_SWEEP_SHOTS names a folder.
#include "layout_audit.h"
#include "workspace/workspace.h"
#include "temp_prefs.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <functional>

namespace FitCheck {

// Switches the application to `theme` and `language` (false when a preference could not be
// written). Under the application's root window the root restyles itself on the switch; a test
// without it asks for `restyle`: the palette, fonts, style sheet and direction the shell gives.
inline bool useLook(const QString& theme, const QString& language, bool restyle = false)
{
    if (AppTheme::currentThemeId() != theme && !TempPrefs::written(AppTheme::setTheme(theme)))
        return false;
    if (AppLocale::currentLocale() != language && !TempPrefs::written(AppLocale::setLocale(language)))
        return false;
    if (restyle) {
        AppTheme::currentThemeData().applyToApplication();
        QGuiApplication::setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
    }
    return true;
}

// The words of the workspace's data (names, codes, addresses, narrations): an Arabic screen shows
// them as they were entered. Kinds and states the server sends in English ("status", "type"...)
// are interface texts and stay out.
inline QSet<QString>& dataWords()
{
    // The built-in tax rates a workspace starts from are data too: their names ("CGST 9%") and
    // their countries' codes ("AE"). "VAT" stays out: where it is an interface word it reads Arabic.
    static QSet<QString> words = [] {
        QSet<QString> out;
        QFile file(QStringLiteral(KESTROVA_SOURCE_DIR "/app/assets/tax_rates.json"));
        if (file.open(QIODevice::ReadOnly)) {
            const Json rates = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (rates.is_object())
                for (auto it = rates.begin(); it != rates.end(); ++it) {
                    QStringList texts{QString::fromStdString(it.key())};
                    for (const Json& rate : it.value())
                        if (rate.is_object() && rate.value("name", Json()).is_string())
                            texts << QString::fromStdString(rate["name"].get<std::string>());
                    for (const QString& text : texts)
                        for (const QString& word : LayoutAudit::latinWords(text))
                            if (word != QLatin1String("vat"))
                                out.insert(word);
                }
        }
        return out;
    }();
    return words;
}
inline void addDataFrom(const Json& value, const std::string& key = {})
{
    if (value.is_string()) {
        for (const char* kind : {"status", "type", "mode", "method", "state", "role", "kind"})
            if (key.find(kind) != std::string::npos)
                return;
        for (const QString& word : LayoutAudit::latinWords(QString::fromStdString(value.get<std::string>())))
            dataWords().insert(word);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            addDataFrom(it.value(), it.key());
    } else if (value.is_array()) {
        for (const Json& v : value)
            addDataFrom(v, key);
    }
}
// An item's texts (its kind, item_type, is no data shown as it is).
inline void addDataFrom(const Item& item)
{
    const auto addText = [](const auto& field) {
        if (field.kind() == ItemValueKind::Text)
            for (const QString& word : LayoutAudit::latinWords(field.textForm()))
                dataWords().insert(word);
    };
    for (const ItemText* f : {&item.itemCode, &item.code, &item.itemName, &item.name, &item.barcode, &item.hsnCode,
                              &item.department, &item.category, &item.subcategory, &item.categoryName, &item.unit})
        addText(*f);
    for (const ItemNumber* f : {&item.purchasePrice, &item.sellingPrice, &item.salesRate, &item.rate, &item.taxRate,
                                &item.taxPercent, &item.vat, &item.stockQty, &item.quantity, &item.qtySold, &item.salesRevenue})
        addText(*f);
    if (item.id.is_string())
        addDataFrom(item.id, "id");
    for (const ItemUnit& u : item.alternateUnits) {
        addText(u.unitName);
        addText(u.conversionFactor);
        addText(u.purchasePrice);
        addText(u.sellingPrice);
        addText(u.barcode);
    }
}
inline void addDataFrom(const Workspace& caches)
{
    if (caches.items)
        for (const Item& item : *caches.items)
            addDataFrom(item);
    const auto addWords = [](const QString& text) {
        for (const QString& word : LayoutAudit::latinWords(text))
            dataWords().insert(word);
    };
    if (caches.currencies)
        for (const Currency& c : *caches.currencies)
            for (const QString& text : {c.code, c.name, c.symbol.value_or(QString()), c.rateText})
                addWords(text);
    if (caches.timesheets)
        for (const Timesheet& t : *caches.timesheets)
            for (const QString& text : {t.date, t.projectName, t.customerName, t.taskName, t.userName, t.note})
                addWords(text);
    // The ledgers' texts but their group type, type and status (words of the program's own).
    if (caches.ledgers)
        for (const Ledger& l : *caches.ledgers)
            for (const QString* text : {&l.name, &l.companyName, &l.code, &l.ledgerCode, &l.custCode, &l.groupName, &l.phone,
                                        &l.mobile, &l.email, &l.vatNumber, &l.trn, &l.address})
                addWords(*text);
    // The vouchers' texts but their kinds, statuses and methods (which screens translate).
    if (caches.vouchers)
        for (const Voucher& v : *caches.vouchers)
            for (const QString& text : {v.idText(), v.voucherNo, v.voucherDate, v.date, v.customerName, v.ledgerName, v.branchId,
                                        v.currencyCode, v.currency, v.narration, v.refNo, v.referenceNo, v.invoiceTemplate,
                                        v.dueDate, v.salesperson, v.shippingText, v.adjustmentText})
                addWords(text);
    if (caches.branches)
        for (const Branch& b : *caches.branches)
            for (const QString& text : {b.branchCode, b.name, b.email, b.address, b.vatNumber})
                for (const QString& word : LayoutAudit::latinWords(text))
                    dataWords().insert(word);
}

// Texts still in English on Arabic screens, one a line in tests/arabic_not_yet_translated.txt:
// the Latin check lets them pass until they are translated. With KESTROVA_LATIN_RECORD naming a
// file, every such text seen is written there instead of failing.
inline const QSet<QString>& notYetTranslated()
{
    static const QSet<QString> texts = [] {
        QSet<QString> out;
        QFile file(QStringLiteral(KESTROVA_SOURCE_DIR "/tests/arabic_not_yet_translated.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (!raw.trimmed().isEmpty() && !raw.startsWith(QLatin1Char('#')))
                    out.insert(raw.trimmed());
        return out;
    }();
    return texts;
}
inline bool latinPasses(const LayoutAudit::Finding& f)
{
    if (f.kind != QLatin1String("latin"))
        return false;
    const QString record = qEnvironmentVariable("KESTROVA_LATIN_RECORD");
    if (!record.isEmpty()) {
        QFile file(record);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(f.text.toUtf8() + '\n');
        return true;
    }
    return notYetTranslated().contains(f.text);
}

// Cut texts the dialog, sheet and document fit tests find and that are not mended yet, one
// "kind | widget" a line in tests/fit_not_yet_mended.txt (# starts a comment): they pass until
// mended. The screen sweep keeps its own list (tests/screen_fit_not_yet_mended.txt).
inline bool notYetMended(const LayoutAudit::Finding& f)
{
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        QFile file(QStringLiteral(KESTROVA_SOURCE_DIR "/tests/fit_not_yet_mended.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (!raw.trimmed().isEmpty() && !raw.startsWith(QLatin1Char('#')))
                    out.insert(raw.trimmed());
        return out;
    }();
    // A path may run through the window's own name (a dialog's or a sheet's).
    for (const QString& key : keys)
        if (key.startsWith(f.kind + QStringLiteral(" | ")) && f.path.endsWith(key.mid(f.kind.size() + 3)))
            return true;
    return false;
}

// Lists fill, look-ups answer, sheets slide in and layouts settle over a few turns: the findings
// once two looks a moment apart agree. `window` names what to look at on each look (null stops
// the looking: the window went away); `keep` picks the findings that count.
inline QList<LayoutAudit::Finding> settledFindings(const std::function<QWidget*()>& window,
                                                   const LayoutAudit::Options& options = {},
                                                   const std::function<bool(const LayoutAudit::Finding&)>& keep = {},
                                                   int firstWait = 30, int nextWait = 60)
{
    QList<LayoutAudit::Finding> findings;
    QStringList previous;
    LayoutAudit::Options looked = options;
    looked.untranslated = AppLocale::isArabic();
    looked.dataWords = dataWords();
    for (int look = 0; look < 40; ++look) {
        QTest::qWait(look == 0 ? firstWait : nextWait);
        QWidget* shown = window();
        if (!shown)
            break;
        findings.clear();
        QStringList lines;
        for (const LayoutAudit::Finding& f : LayoutAudit::audit(shown, looked))
            if ((!keep || keep(f)) && !latinPasses(f) && !(options.mendedOnly && notYetMended(f))) {
                findings << f;
                lines << f.line();
            }
        lines.sort();
        if (look > 0 && lines == previous)
            break;
        previous = lines;
    }
    return findings;
}

inline QList<LayoutAudit::Finding> settledFindings(QWidget* window, const LayoutAudit::Options& options = {})
{
    return settledFindings([window] { return window; }, options);
}

// Each finding's line once, sorted.
inline QStringList linesOf(const QList<LayoutAudit::Finding>& findings)
{
    QStringList lines;
    for (const LayoutAudit::Finding& f : findings)
        lines << f.line();
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// The text boxes of `root` that scroll two lines of text or fewer: a box made for a few lines
// scrolls only past them. A line each, as the findings read.
inline QStringList scrolledTextBoxes(QWidget* root)
{
    QStringList lines;
    if (!root)
        return lines;
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>())
        if (box->isVisible() && box->verticalScrollBar()->isVisible()) {
            const int textLines = int(box->document()->documentLayout()->documentSize().height());
            if (textLines <= 2)
                lines << QStringLiteral("scroll | %1 | %2 line(s) of text scroll in a box %3 px high")
                             .arg(LayoutAudit::widgetPath(box))
                             .arg(textLines)
                             .arg(box->height());
        }
    return lines;
}

// KESTROVA_SWEEP_SHOTS=<folder> keeps a picture of `window` as the test saw it, named after the
// test row (after `prefix`, before `suffix`).
inline void keepShot(QWidget* window, const QString& prefix = {}, const QString& suffix = {})
{
    const QString shots = qEnvironmentVariable("KESTROVA_SWEEP_SHOTS");
    if (shots.isEmpty() || !window)
        return;
    QDir().mkpath(shots);
    QString name = QString::fromUtf8(QTest::currentDataTag());
    if (!suffix.isEmpty())
        name += QLatin1Char(' ') + suffix;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    window->grab().save(shots + QLatin1Char('/') + prefix + name + QStringLiteral(".png"));
}

} // namespace FitCheck
