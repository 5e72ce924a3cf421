#include "shell/Guida.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace stirpo;

namespace {

class GuidaTest : public test::StoreFixture {
protected:
    void TearDown() override {
        ImpostaCartellaGuida(QString());
        StoreFixture::TearDown();
    }
    static QString leggi(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    // The pages a page links to, in the order written, without repeats.
    static QStringList collegamenti(const QString& testo) {
        QStringList out;
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (auto it = href.globalMatch(testo); it.hasNext();) {
            const QString p = it.next().captured(1);
            if (!out.contains(p)) out << p;
        }
        return out;
    }
    static QString titolo(const QString& testo) {
        static const QRegularExpression t(QStringLiteral("<title>(.*)</title>"));
        return t.match(testo).captured(1);
    }
    // A help folder of three Italian pages, two of them in English too.
    QString cartellaRidotta() {
        const QString c = env.path("help");
        QDir().mkpath(c + "/en");
        for (const char* p : {"index.htm", "a.htm", "b.htm"}) scrivi(c + "/" + p, "<p>it</p>");
        for (const char* p : {"index.htm", "a.htm"}) scrivi(c + "/en/" + p, "<p>en</p>");
        return c;
    }
    static void scrivi(const QString& file, const QByteArray& testo) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
};

}  // namespace

// Every Italian page has its English page: the same page name, the same links in the
// same order, written in English (its language and its own title).
TEST_F(GuidaTest, EveryPageHasItsEnglishPageWithTheSameLinks) {
    const QDir italiana(CartellaGuida());
    const QDir inglese(italiana.filePath(CartellaLinguaGuida("2")));
    const QStringList pagine = italiana.entryList({"*.htm"}, QDir::Files, QDir::Name);
    ASSERT_GE(pagine.size(), 60);
    EXPECT_EQ(inglese.entryList({"*.htm"}, QDir::Files, QDir::Name), pagine);
    for (const QString& p : pagine) {
        SCOPED_TRACE(p.toStdString());
        const QString it = leggi(italiana.filePath(p));
        const QString en = leggi(inglese.filePath(p));
        ASSERT_FALSE(en.isEmpty());
        EXPECT_TRUE(en.contains("<html lang=\"en\">"));
        EXPECT_FALSE(en.contains("lang=\"it\""));
        EXPECT_EQ(collegamenti(en), collegamenti(it));
        EXPECT_FALSE(titolo(en).isEmpty());
        EXPECT_NE(titolo(en), titolo(it));
        for (const QString& l : collegamenti(en))
            if (!l.contains("://")) EXPECT_TRUE(QFileInfo::exists(inglese.filePath(l))) << l.toStdString();
    }
}

// A topic's page in the language in use: English in the English folder, Italian in the
// help folder itself; a page the English folder lacks falls back to the Italian one, and a
// topic without a page to the contents of the language.
TEST_F(GuidaTest, ThePageOfTheLanguageInUseElseTheItalianOne) {
    const QString c = cartellaRidotta();
    ImpostaCartellaGuida(c);
    const struct {
        const char* lingua;
        const char* argomento;
        const char* pagina;
    } casi[] = {
        {"1", "a.htm", "/a.htm"},        {"2", "a.htm", "/en/a.htm"},
        {"2", "html\\A", "/en/a.htm"},   {"2", "b.htm", "/b.htm"},
        {"2", "nessuna.htm", "/en/index.htm"}, {"1", "nessuna.htm", "/index.htm"},
        {"2", "../en/b.htm", "/b.htm"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.lingua) + " " + k.argomento);
        CodiceLingua = k.lingua;
        EXPECT_EQ(PaginaGuida(k.argomento), c + k.pagina);
    }
    EXPECT_EQ(CartellaLinguaGuida("1"), "");
    EXPECT_EQ(CartellaLinguaGuida("2"), "en");
}
