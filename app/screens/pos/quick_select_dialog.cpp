#include "screens/pos/quick_select_dialog.h"

#include "pos/entry_grammar.h"
#include "pos/pos_format.h"
#include "locale/app_locale.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QuickSelectDialog::QuickSelectDialog(QWidget* anchor, const RecordList<Item>& items, const std::vector<int>& candidates, double qty,
                                     const QString& currency, std::function<void(int)> onPick)
    : PosOverlay(anchor), m_candidates(candidates), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("posQuickSelectDialog"));
    setPanelSize(QSize(440, 390));
    auto* title = new QLabel(AppLocale::isArabic() ? tr("Select Item (qty %1)").arg(AppLocale::leftToRight(NumberUtil::shortest(qty)))
                                                : EntryGrammar::chooserTitle(qty));
    title->setObjectName(QStringLiteral("posQuickSelectTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    panelLayout()->addWidget(title);
    m_list = new QListWidget();
    m_list->setObjectName(QStringLiteral("posQuickSelectList"));
    m_list->setFixedSize(400, 300);
    m_list->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 6px; } QListWidget::item { padding: 6px; }")
                              .arg(AppTheme::border().name()));
    // Every entry has two lines of the same font: the view measures one and places the rest by
    // it. A name part can match the whole list: the first matches are laid out, the rest counted
    // on a line of their own at the end.
    m_list->setUniformItemSizes(true);
    const int shown = EntryGrammar::chooserShown(int(m_candidates.size()));
    for (int row = 0; row < shown; ++row) {
        const Item& item = items[size_t(m_candidates[size_t(row)])];
        const QString name = item.name.matchText();
        const auto* codeField = item.codeField();
        const QString code = codeField ? codeField->matchText() : QString();
        // The currency and the price are one left-to-right run, so an Arabic entry reads "AED 3.5"
        // as an English one does (apart, the price would stand on the currency's left).
        auto* entry = new QListWidgetItem(
            tr("%1\nCode: %2\t%3")
                .arg(AppLocale::isolated(name), AppLocale::leftToRight(code),
                     AppLocale::leftToRight(currency + QLatin1Char(' ') + EntryGrammar::chooserPrice(item))));
        m_list->addItem(entry);
    }
    if (const QString more = EntryGrammar::chooserMoreText(int(m_candidates.size())); !more.isEmpty()) {
        // Two lines like the entries above it (the view gives every entry one size), neither
        // chosen nor picked.
        auto* entry = new QListWidgetItem(more + QLatin1Char('\n'));
        entry->setFlags(Qt::NoItemFlags);
        m_list->addItem(entry);
    }
    m_candidates.resize(size_t(shown));
    panelLayout()->addWidget(m_list, 0, Qt::AlignHCenter);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(m_list->row(item)); });
}

void QuickSelectDialog::pick(int row)
{
    if (row < 0 || row >= int(m_candidates.size()))
        return;
    const int index = m_candidates[size_t(row)];
    auto onPick = m_onPick;
    done(true);
    if (onPick)
        onPick(index);
}
