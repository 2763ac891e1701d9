#pragma once
// The main layout: sidebar, top header and the body the router fills. Every key that reaches it
// (that no child kept) goes to the shell's shortcut handler and is passed on unconsumed.
#include <QWidget>

class MainGatekeeper;
class QStackedWidget;
class QVBoxLayout;
class Sidebar;
class Spinner;
class TopHeader;
class ViewSlot;

class MainLayout : public QWidget {
public:
    explicit MainLayout(MainGatekeeper* shell);

    ViewSlot* body() const { return m_body; }
    Spinner* spinner() const { return m_spinner; }

    // Lays the chrome out for the shell's state: the sidebar beside the body, or in the drawer
    // when compact; no header on a point-of-sale view.
    void arrange(bool compact, bool pos);
    // Shows the shell's sidebar state (the rail folded or not, the sections open) in the sidebar
    // and the drawer; nothing else of the layout or the body changes.
    void showSidebarState();
    void openDrawer();
    void closeDrawer();
    void showLoading(bool loading);
    void setPadding(int padding);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ensureDrawer();
    void connectSidebar(Sidebar* bar);
    void placeDrawer();

    MainGatekeeper* m_shell;
    Sidebar* m_sidebar = nullptr;
    Sidebar* m_drawerSidebar = nullptr;
    TopHeader* m_header = nullptr;
    QWidget* m_drawer = nullptr;
    bool m_compact = false;
    QVBoxLayout* m_column;
    QStackedWidget* m_stack;
    QVBoxLayout* m_bodyLayout;
    ViewSlot* m_body;
    Spinner* m_spinner;
};
