#pragma once
// "POS Counter Settings": this terminal's counter name, role, default cashier name and default
// opening float, kept in the local preferences store only. The counter shift screen prefills its
// fields and its "Open Shift" dialog from them. Nothing here talks to the server.
#include "widgets/live_view.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class PosSettingsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    explicit PosSettingsScreen(QWidget* parent = nullptr);

    static const QStringList& counterNamePresets();
    // The roles as stored (English); roleText() is a role as the chips show it.
    static const QStringList& rolePresets();
    static QString roleText(const QString& role);

    // --- state (read by tests) -------------------------------------------------------------
    bool justSaved() const { return m_justSaved; }
    bool isLoaded() const { return m_isLoaded; }

    // --- operations ------------------------------------------------------------------------
    void _loadSettings();
    void _saveSettings();
    void selectRole(const QString& role);
    void choosePresetCounter(const QString& name);
    void setFloatPreset(int amount);

    void refreshView() override;

private:
    QWidget* _buildCard(const QList<QWidget*>& children, const QColor& color, const QString& glyph,
                        const char* subtitle, const char* title);
    QLineEdit* _buildTextField(const char* hint, const QString& objectName);
    QLabel* _buildSectionLabel(const char* text);
    void updateRoleChips();
    void updateSaveBadge();

    QLineEdit* m_cashierCtrl = nullptr;
    QLineEdit* m_counterCtrl = nullptr;
    QLineEdit* m_openingFloatCtrl = nullptr;
    QString m_selectedRole = QStringLiteral("Counter");
    bool m_justSaved = false;
    bool m_isLoaded = false;

    QStackedWidget* m_pages = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_savedBadge = nullptr;
    QList<QPushButton*> m_roleChips;
    QList<QWidget*> m_cards;
};
