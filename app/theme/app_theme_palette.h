#pragma once
// The nine fixed colour palettes of the application, in the order the chooser shows them.
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

struct AppThemePalette {
    QString id;
    QString name;
    // The name in Arabic, translated when asked for.
    QString arabicName() const;
    QColor primary;
    QColor primaryLight;
    QColor accent;
    QColor accentLight;
    QColor background;
    QColor surface;
    QColor surfaceElevated;
    QColor border;
    QColor borderStrong;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor success;
    QColor warning;
    QColor danger;
    bool isDark = false;

    bool operator==(const AppThemePalette&) const = default;

    // The outcome colours, the same in every palette.
    static constexpr QRgb kSuccess = 0xFF0F9D58;
    static constexpr QRgb kWarning = 0xFFF4B400;
    static constexpr QRgb kDanger = 0xFFD93025;
};

// An ordered map from palette id to palette: iteration follows the table order.
class AppThemePaletteMap {
public:
    explicit AppThemePaletteMap(std::vector<AppThemePalette> palettes) : m_palettes(std::move(palettes)) {}

    // The palette with this id, or null when no palette has it (matching is exact).
    const AppThemePalette* find(const QString& id) const;
    bool contains(const QString& id) const { return find(id) != nullptr; }
    QStringList keys() const;
    int size() const { return int(m_palettes.size()); }

    std::vector<AppThemePalette>::const_iterator begin() const { return m_palettes.begin(); }
    std::vector<AppThemePalette>::const_iterator end() const { return m_palettes.end(); }

private:
    std::vector<AppThemePalette> m_palettes;
};
