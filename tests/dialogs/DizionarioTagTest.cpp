// The tag dictionary of the module file: every tag the program writes or a real GEDCOM
// file carries has a row (a tag row without one drops out of every join on Tags), every
// row speaks both languages, and the parent lists are sound for the substring match.
#include "platform/jet/Jet.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

struct RigaDizionario {
    QString master;
    QString nome[2], descr[2], nota[2];
};

// The Tags table of the built module file, by TagId.
QMap<QString, RigaDizionario> dizionarioModulo() {
    TestEnv env;
    jet::Workspace ws;
    auto db = ws.OpenDatabase(env.copyModule(), true, true, "");
    auto rs = db->OpenRecordset(
        "SELECT TagId, TagMaster, TagNome1, TagDescr1, TagNota1, TagNome2, TagDescr2, TagNota2 FROM Tags");
    QMap<QString, RigaDizionario> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaDizionario r;
        r.master = rs.Fields(1).toString();
        for (int l = 0; l < 2; ++l) {
            r.nome[l] = rs.Fields(2 + 3 * l).toString();
            r.descr[l] = rs.Fields(3 + 3 * l).toString();
            r.nota[l] = rs.Fields(4 + 3 * l).toString();
        }
        out.insert(rs.Fields(0).toString(), r);
    }
    db->Close();
    return out;
}

const QMap<QString, RigaDizionario>& dizionario() {
    static const QMap<QString, RigaDizionario> d = dizionarioModulo();
    return d;
}

QStringList elementiMaster(const QString& master) { return master.split(' ', Qt::SkipEmptyParts); }

// The tag of every line of a GEDCOM file, cut to the 15 characters the import keeps. Tags
// are ASCII in every character set the samples use, so bytes are read as Latin-1 unless
// the file is UTF-16.
QSet<QString> tagDelFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray b = f.readAll();
    QString testo;
    if (b.startsWith("\xFF\xFE"))
        testo = QStringDecoder(QStringDecoder::Utf16LE).decode(b.mid(2));
    else if (b.startsWith("\xFE\xFF"))
        testo = QStringDecoder(QStringDecoder::Utf16BE).decode(b.mid(2));
    else
        testo = QString::fromLatin1(b);
    QSet<QString> tags;
    static const QRegularExpression finiRiga(QStringLiteral("\r\n|\r|\n"));
    for (const QString& riga : testo.split(finiRiga)) {
        const QStringList w = riga.simplified().split(' ', Qt::SkipEmptyParts);
        if (w.size() < 2) continue;
        QString tag = w[1];
        if (tag.startsWith('@')) {
            if (w.size() < 3) continue;
            tag = w[2];
        }
        tags.insert(tag.left(15));
    }
    return tags;
}

}  // namespace

TEST(DizionarioTag, EveryRowHasNameDescriptionAndNoteInBothLanguages) {
    ASSERT_GT(dizionario().size(), 150);
    for (auto it = dizionario().begin(); it != dizionario().end(); ++it)
        for (int l = 0; l < 2; ++l) {
            EXPECT_FALSE(it->nome[l].trimmed().isEmpty()) << qPrintable(it.key()) << " language " << l + 1;
            EXPECT_FALSE(it->descr[l].trimmed().isEmpty()) << qPrintable(it.key()) << " language " << l + 1;
            EXPECT_FALSE(it->nota[l].trimmed().isEmpty()) << qPrintable(it.key()) << " language " << l + 1;
        }
}

TEST(DizionarioTag, KeepsTheDisplayNamesTheProgramRecognisesInBothLanguages) {
    // The mark toggle recognises "Marcato" and "Marked" as the display name of _MARK.
    const struct { const char* tag; const char* it; const char* en; } casi[] = {
        {"_MARK", "Marcato", "Marked"},     {"NAME", "Nome", "Name"},
        {"SOUR", "Fonte", "Source"},        {"HEAD", "Intestazione", "Header"},
        {"SUBN", "Invio", "Submission"},    {"FAMF", "File di famiglia", "Family file"},
        {"BIRT", "Nascita", "Birth"},       {"_HIST", "Evento storico", "Historical event"},
    };
    for (const auto& c : casi) {
        ASSERT_TRUE(dizionario().contains(c.tag)) << c.tag;
        EXPECT_EQ(dizionario()[c.tag].nome[0], QString::fromUtf8(c.it)) << c.tag;
        EXPECT_EQ(dizionario()[c.tag].nome[1], QString::fromUtf8(c.en)) << c.tag;
    }
}

TEST(DizionarioTag, EveryTagTheProgramWritesHasARow) {
    QFile f(TestData("tags_written.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int n = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString tag = QString::fromLatin1(raw).trimmed();
        if (tag.isEmpty() || tag.startsWith('#')) continue;
        ++n;
        EXPECT_TRUE(dizionario().contains(tag)) << qPrintable(tag);
    }
    EXPECT_GT(n, 100);
}

TEST(DizionarioTag, ParentListsNameOnlyDictionaryTags) {
    for (auto it = dizionario().begin(); it != dizionario().end(); ++it) {
        if (it->master == ".ALL.") continue;
        for (const QString& genitore : elementiMaster(it->master))
            EXPECT_TRUE(dizionario().contains(genitore)) << qPrintable(it.key()) << " under " << qPrintable(genitore);
    }
}

// The chooser matches the context tag as a plain substring of the parent list, so a list
// must not name a tag that contains another tag it does not admit (FAMC holds FAM).
TEST(DizionarioTag, ParentListsMatchOnlyTheTagsTheyName) {
    const QStringList tags = dizionario().keys();
    for (auto it = dizionario().begin(); it != dizionario().end(); ++it) {
        if (it->master.isEmpty() || it->master == ".ALL.") continue;
        const QStringList genitori = elementiMaster(it->master);
        for (const QString& contesto : tags)
            EXPECT_EQ(it->master.contains(contesto), genitori.contains(contesto))
                << qPrintable(it.key()) << " would be offered under " << qPrintable(contesto);
    }
}

TEST(DizionarioTag, ParentListsAreBlankSeparatedTags) {
    static const QRegularExpression forma(QStringLiteral("^(\\.ALL\\.|[A-Z_][A-Z0-9_]*( [A-Z_][A-Z0-9_]*)*)?$"));
    for (auto it = dizionario().begin(); it != dizionario().end(); ++it)
        EXPECT_TRUE(forma.match(it->master).hasMatch()) << qPrintable(it.key()) << ": " << qPrintable(it->master);
}

class CampioneGedcom : public ::testing::TestWithParam<const char*> {};

TEST_P(CampioneGedcom, EveryLineTagHasARow) {
    const QSet<QString> tags = tagDelFile(GedcomSample(GetParam()));
    ASSERT_GT(tags.size(), 5) << "no tags read from " << GetParam();
    for (const QString& tag : tags) EXPECT_TRUE(dizionario().contains(tag)) << qPrintable(tag);
}

INSTANTIATE_TEST_SUITE_P(Tutti, CampioneGedcom,
                         ::testing::Values("TGC55C.ged", "TGC55CLF.ged", "allged.ged", "555SAMPLE.GED",
                                           "555SAMPLE16LE.GED", "MINIMAL555.GED", "basic.ged", "bronte.ged",
                                           "shakespeare.ged", "kennedy.ged", "royal92.ged", "pres2020.ged"),
                         [](const auto& info) {
                             QString n = QString::fromLatin1(info.param);
                             n.replace('.', '_');
                             return n.toStdString();
                         });
