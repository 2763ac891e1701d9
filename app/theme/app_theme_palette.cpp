#include "theme/app_theme_palette.h"

const AppThemePalette* AppThemePaletteMap::find(const QString& id) const
{
    for (const AppThemePalette& p : m_palettes) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

QStringList AppThemePaletteMap::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const AppThemePalette& p : m_palettes)
        out << p.id;
    return out;
}
