#include "shell/TraduzioneQt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// Qt's translations come with the Debian package qt6-translations-l10n.
void richiediTraduzioni() {
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    ASSERT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/qtbase_it.qm")))
        << "Qt's translations are missing from " << cartella.toStdString()
        << ": install the package qt6-translations-l10n";
}

QCoreApplication& applicazione() {
    static int argc = 1;
    static char nome[] = "prova";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

// The Cancel command of Qt's standard dialogs (the file chooser's among them).
QString annulla() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

}  // namespace

TEST(TraduzioneQt, FileOfEachLanguage) {
    EXPECT_EQ(FileTraduzioneQt("1"), "qtbase_it");
    EXPECT_EQ(FileTraduzioneQt(" 2 "), "qtbase_en");
    EXPECT_EQ(FileTraduzioneQt("3"), "");
    EXPECT_EQ(FileTraduzioneQt(""), "");
}

TEST(TraduzioneQt, QtTextsFollowTheLanguageAndALanguageWithoutFileDropsTheOldOne) {
    applicazione();
    richiediTraduzioni();
    ASSERT_TRUE(ImpostaTraduzioneQt("1"));
    EXPECT_EQ(annulla(), "Annulla");
    // The same language again keeps the installed translation.
    ASSERT_TRUE(ImpostaTraduzioneQt("1"));
    EXPECT_EQ(annulla(), "Annulla");
    ASSERT_TRUE(ImpostaTraduzioneQt("2"));
    EXPECT_EQ(annulla(), "Cancel");
    ASSERT_TRUE(ImpostaTraduzioneQt("1"));
    EXPECT_EQ(annulla(), "Annulla");
    // A language without a Qt translation leaves Qt's own texts, not the Italian ones.
    EXPECT_FALSE(ImpostaTraduzioneQt("3"));
    EXPECT_EQ(annulla(), "Cancel");
}
