#include "utils/preferences_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

PreferencesStore& PreferencesStore::instance()
{
    static PreferencesStore store;
    return store;
}

QString PreferencesStore::filePath() const
{
    if (!m_overridePath.isEmpty())
        return m_overridePath;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + QStringLiteral("/shared_preferences.json");
}

void PreferencesStore::resetForTesting(const QString& path)
{
    m_overridePath = path;
    m_data = Json::object();
    m_loaded = false;
}

bool PreferencesStore::load(QString* error, QString* movedTo)
{
    if (m_loaded)
        return true;
    m_loaded = true;
    m_data = Json::object();
    QFile f(filePath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.trimmed().isEmpty())
        return true;
    auto parsed = JsonUtil::parse(bytes);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("FormatException: the preferences file %1 is not valid JSON").arg(filePath());
        const QString aside = filePath() + QStringLiteral(".corrupt-")
                              + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (QFile::rename(filePath(), aside) && movedTo)
            *movedTo = aside;
        return false;
    }
    if (!parsed->is_object())
        return true;
    const std::string prefix = kPrefix;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it.key().rfind(prefix, 0) == 0)
            m_data[it.key().substr(prefix.size())] = it.value();
    }
    return true;
}

std::optional<Json> PreferencesStore::value(const QString& key) const
{
    auto it = m_data.find(key.toStdString());
    if (it == m_data.end())
        return std::nullopt;
    return *it;
}

std::optional<QString> PreferencesStore::text(const QString& key) const
{
    auto v = value(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

bool PreferencesStore::contains(const QString& key) const { return m_data.contains(key.toStdString()); }

bool PreferencesStore::setValue(const QString& key, const Json& value)
{
    load();
    m_data[key.toStdString()] = value;
    return writeFile();
}

bool PreferencesStore::remove(const QString& key)
{
    load();
    m_data.erase(key.toStdString());
    return writeFile();
}

bool PreferencesStore::writeFile()
{
    Json out = Json::object();
    for (auto it = m_data.begin(); it != m_data.end(); ++it)
        out[std::string(kPrefix) + it.key()] = it.value();
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = JsonUtil::dump(out);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
