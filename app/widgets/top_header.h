#pragma once
// The bar above the body of the signed-in layout: the workspace (company name, base currency,
// tenant key), the branch chip or switcher, branch management, the download dialog, the language
// and palette chips and the user menu. It keeps no state of its own: the shell hands it the user,
// the base currency, the branches, the active branch and the compact flag, and hears the user's
// choices through the signals.
#include "branches/branch.h"
#include "json/json.h"
#include "widgets/live_view.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class ApiUrlController;
class ElidedLabel;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

class TopHeader : public QWidget, public LiveView {
    Q_OBJECT
public:
    static constexpr int kHeight = 70;

    explicit TopHeader(QWidget* parent = nullptr);

    // What the branch control shows for a branch list and an active branch id.
    struct BranchControl {
        bool switcher = false;   // a drop-down list (two or more branches); otherwise a fixed chip
        QString chipText;        // the chip's text (first branch's name, or "Head Office")
        QStringList texts;       // switcher entries: the consolidated entry, then one per branch
        QStringList values;      // "all", then each branch's id
        QStringList glyphs;
        int currentIndex = -1;   // the entry shown: the active id's, else the consolidated one
    };
    static BranchControl branchControlFor(const BranchList& branches, const QString& activeBranchId, bool compact);

    static QString companyNameFor(const Json& user);  // "company_name", else "Kestrova Workspace"
    static QString tenantTextFor(const Json& user);   // "Tenant Registry: " + "dataid"
    static QString avatarLetterFor(const Json& user); // first character of "name", in capitals

    // State from the shell; each setter re-renders.
    void setUser(const Json& user);
    void setActiveBranchId(const QString& activeBranchId);
    // All of the above at once, with the base currency and the compact form (below 850 wide: menu
    // button, no company name, base chip or tenant text), in one rebuild of the shell.
    void setState(const Json& user, const QString& baseCurrency, const std::shared_ptr<BranchList>& branches,
                  const QString& activeBranchId, bool compact);
    // The server address handed to the download dialog.
    void setApiUrlController(ApiUrlController* controller);

    bool isCompact() const { return m_compact; }
    QString activeBranchId() const { return m_activeBranchId; }
    QMenu* userMenu() const { return m_menu; }
    QComboBox* branchSwitcher() const { return m_switcher; }

    // Acts on a user-menu value: "logout", "sync", "downloads", "language", "theme"; any other value
    // is ignored.
    void handleMenuValue(const QString& value);
    // Opens the user menu under the avatar (returns at once).
    void showUserMenu();

    void refreshView() override;

signals:
    // The compact layout's menu button: open the drawer that holds the sidebar.
    void menuRequested();
    // An entry of the branch switcher was chosen ("all" or a branch id).
    void branchSelected(const QString& branchId);
    // The branch management button: show "Branches Management".
    void viewSelected(const QString& viewKey);
    // "Sync Databases": reload the cached lists.
    void syncRequested();
    // "Log Out".
    void logoutRequested();
    // The download dialog was opened (by the header's button or the menu).
    void downloadsOpened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildMenu();
    void render();
    void renderBranchControl();
    void renderChipTexts();
    void fitTenantText();
    void openDownloads();
    QToolButton* makeIconButton(const QString& name, const QString& tooltip);
    QPushButton* makeChip(const QString& name);

    Json m_user;
    QString m_baseCurrency = QStringLiteral("AED");
    std::shared_ptr<BranchList> m_branches;
    QString m_activeBranchId = QStringLiteral("all");
    bool m_compact = false;
    bool m_crowded = false;       // the wide header names its branches without their currencies
    bool m_chipsAsGlyphs = false; // the language and palette chips show their glyphs alone
    QPointer<ApiUrlController> m_apiUrl;
    QStringList m_switcherValues;

    QHBoxLayout* m_row = nullptr;
    QToolButton* m_menuButton = nullptr;
    QLabel* m_workspaceIcon = nullptr;
    ElidedLabel* m_companyName = nullptr;
    QLabel* m_baseChip = nullptr;
    QFrame* m_branchChip = nullptr;
    QLabel* m_branchChipIcon = nullptr;
    QLabel* m_branchChipText = nullptr;
    QFrame* m_switcherBox = nullptr;
    QComboBox* m_switcher = nullptr;
    QToolButton* m_branchesButton = nullptr;
    ElidedLabel* m_tenant = nullptr;
    QWidget* m_tenantSpace = nullptr;
    QToolButton* m_downloadButton = nullptr;
    QPushButton* m_languageChip = nullptr;
    QPushButton* m_themeChip = nullptr;
    QToolButton* m_avatar = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_profile = nullptr;
    QLabel* m_profileName = nullptr;
    QLabel* m_profileEmail = nullptr;
    QLabel* m_profileRole = nullptr;
    QFrame* m_profileDivider = nullptr;
};
