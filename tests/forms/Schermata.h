#pragma once
// Pictures of windows for the record of a change: with STIRPO_SCHERMATE naming a folder,
// Schermata saves the screen (under a real display, as "import -window root" sees it) or,
// offscreen, the window as it draws itself, as <folder>/<name>.png. Without it, nothing.

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

namespace stirpo::test {

inline void Schermata(QWidget* finestra, const QString& nome) {
    const QString cartella = qEnvironmentVariable("STIRPO_SCHERMATE");
    if (cartella.isEmpty() || !finestra) return;
    QDir().mkpath(cartella);
    const QString file = QDir(cartella).filePath(nome + QStringLiteral(".png"));
    QTest::qWait(300);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    else
        finestra->window()->grab().save(file);
}

}  // namespace stirpo::test
