#pragma once
// The per-user settings store: application, section and key, kept in an INI file in
// the user's configuration folder (or the folder named by STIRPO_SETTINGS_DIR). Keys
// and sections compare without regard to case; a section reads back in the order its
// keys were first written.

#include <QPair>
#include <QString>
#include <QVector>

namespace stirpo::registry {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// An empty key deletes the whole section.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});
QVector<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);

// The folder that holds the settings files; tests point it at a temporary folder.
QString SettingsFolder();
void SetSettingsFolder(const QString& folder);
QString SettingsFile(const QString& app);

}  // namespace stirpo::registry
