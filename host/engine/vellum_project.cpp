/*
 * Appends fixed names to the folder for assets, ICU data and library; the entry point stays empty.
 */
#include "engine/vellum_engine.h"

VellumProject::VellumProject(const QString& folder)
    : m_assetsPath(folder + QStringLiteral("/vellum_assets")),
      m_icuDataPath(folder + QStringLiteral("/icudtl.dat")),
      m_appLibraryPath(folder + QStringLiteral("/app.so"))
{
}
