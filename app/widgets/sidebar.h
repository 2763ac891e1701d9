#pragma once
// The navigation column of the signed-in layout: brand header with the fold button, the list of
// entries (top-level entries and five folding sections) and the connection pill. It keeps no
// state of its own: the shell hands it the active view, the fold state, the open sections and the
// last health probe, and hears the user's choices through the signals.
#include "json/json.h"
#include "widgets/live_view.h"

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QLabel;

// One row of the navigation list.
struct SidebarEntry {
    enum Kind { Item, SubItem, Section, Divider };
    Kind kind = Item;
    QString labelKey; // language-table key; for a section also its key in the open-sections map
    QString viewKey;  // the view an item or sub-item selects (empty for sections and dividers)
    QString glyph;
    QString section;  // the section a sub-item belongs to
};

// Open state of each section, keyed by the section's title key.
using SidebarSections = QList<QPair<QString, bool>>;

// One entry of the list, painted in the expanded or the rail form.
class SidebarButton : public QAbstractButton {
    Q_OBJECT
public:
    SidebarButton(const SidebarEntry& entry, QWidget* parent = nullptr);

    const SidebarEntry& entry() const { return m_entry; }
    void setState(bool active, bool collapsed, bool open);
    bool isActive() const { return m_active; }
    bool isCollapsedForm() const { return m_collapsed; }
    bool isOpen() const { return m_open; }
    // The text shown (translated; a section title in capitals).
    QString shownLabel() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    SidebarEntry m_entry;
    bool m_active = false;
    bool m_collapsed = false;
    bool m_open = false;
    bool m_hover = false;
};

// The server connection state at the last rebuild: a dot and a text, or the dot alone in the rail.
class ConnectionPill : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionPill(QWidget* parent = nullptr);
    void setState(bool online, bool collapsed);
    QString text() const;
    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_online = false;
    bool m_collapsed = false;
};

class Sidebar : public QWidget, public LiveView {
    Q_OBJECT
public:
    static constexpr int kExpandedWidth = 250;
    static constexpr int kCollapsedWidth = 68;
    static constexpr int kAnimationMs = 200;

    explicit Sidebar(QWidget* parent = nullptr);

    // The navigation table, in list order (dividers included).
    static const QList<SidebarEntry>& entries();
    // The five sections, in list order, all folded: the shell's starting open-sections map.
    static SidebarSections initialSections();
    // A section is open when its flag is true; a missing flag counts as folded.
    static bool isSectionOpen(const SidebarSections& sections, const QString& key);
    // The indexes into entries() listed for a state: everything in the rail; otherwise items,
    // dividers, section headers and the sub-items of open sections.
    static QList<int> visibleEntries(bool collapsed, const SidebarSections& sections);

    // State from the shell; each setter re-renders.
    void setActiveView(const QString& viewKey);
    void setCollapsed(bool collapsed);
    void setExpandedSections(const SidebarSections& sections);
    // All of the above at once, with the last health probe reply (null when it failed), in one
    // rebuild of the shell.
    void setState(const QString& activeView, bool collapsed, const SidebarSections& sections, const Json& serverStatus);

    QString activeView() const { return m_activeView; }
    bool isCollapsed() const { return m_collapsed; }
    // The width the sidebar is heading to (250 or 68); width() moves there over 200 ms.
    int targetWidth() const { return m_collapsed ? kCollapsedWidth : kExpandedWidth; }
    // Turns the width animation off (the width then follows the state at once).
    void setAnimated(bool animated) { m_animated = animated; }

    QList<SidebarButton*> buttons() const { return m_buttons; }
    SidebarButton* buttonForView(const QString& viewKey) const;
    SidebarButton* buttonForSection(const QString& sectionKey) const;
    // The entries listed now, in order (visible buttons only).
    QList<SidebarButton*> listedButtons() const;
    ConnectionPill* connectionPill() const { return m_pill; }

    void refreshView() override;

signals:
    // An item or sub-item was tapped: the shell sets the active view (and closes its drawer).
    void viewSelected(const QString& viewKey);
    // The fold ("Fold Menu", true) or expand ("Expand Menu", false) button was pressed.
    void collapseRequested(bool collapsed);
    // An expanded section header was tapped: its flag becomes `open`.
    void sectionToggled(const QString& sectionKey, bool open);
    // A section glyph was tapped in the rail: widen the sidebar with that section open, in one change.
    void sectionExpandRequested(const QString& sectionKey);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void render();
    void placeContent();
    void animateWidth();
    void onButtonClicked(SidebarButton* button);

    QString m_activeView;
    bool m_collapsed = false;
    SidebarSections m_sections;
    bool m_online = false;
    bool m_animated = true;

    QWidget* m_content = nullptr;
    QWidget* m_brandExpanded = nullptr;
    QWidget* m_brandCollapsed = nullptr;
    QLabel* m_brandTile = nullptr;
    QLabel* m_wordmark = nullptr;
    QLabel* m_tagline = nullptr;
    QToolButton* m_foldButton = nullptr;
    QToolButton* m_expandButton = nullptr;
    QWidget* m_topDivider = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<SidebarButton*> m_buttons;
    QList<QWidget*> m_rows; // one per entry (dividers are plain widgets)
    ConnectionPill* m_pill = nullptr;
    QVariantAnimation* m_animation = nullptr;
};
