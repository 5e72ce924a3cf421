#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "lists/ReazioniIndividui.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"

#include <QFile>
#include <algorithm>
#include <iterator>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ElenchiRecord : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // The rows as "key|col0|col1|col2|col3" in the view's order.
    static QStringList righe(const ModelloElenco& m) {
        QStringList out;
        for (int v = 0; v < m.rowCount(); ++v) {
            const int r = m.RigaTabella(v);
            QStringList c{m.Chiave(r)};
            for (int k = 0; k < 4; ++k) c << m.Testo(r, k);
            out << c.join('|');
        }
        return out;
    }
};

TEST(RigaIndividuo, TheNameSplitsAtItsFirstSlashAndTheCaptionGivesItBack) {
    struct Caso {
        QString nome, prima, dopo;
    };
    const Caso casi[] = {{"Mario /Rossi/", "Mario ", "Rossi/"}, {"//", "", "/"}, {"Mario", "Mario", ""},
                         {"Anna /Bianchi/ jr", "Anna ", "Bianchi/ jr"}, {"", "", ""}};
    for (const Caso& c : casi) {
        const RigaElenco r = RigaIndividuo("I1", c.nome, "M");
        EXPECT_EQ(r.colonne[kColonnaNome], c.prima) << qPrintable(c.nome);
        EXPECT_EQ(r.colonne[kColonnaCognome], c.dopo) << qPrintable(c.nome);
        EXPECT_EQ(r.colonne[kColonnaId], "I1");
        EXPECT_EQ(r.colonne[kColonnaStato], "");
        if (c.nome.contains('/')) EXPECT_EQ(r.colonne[kColonnaNome] + '/' + r.colonne[kColonnaCognome], c.nome);
    }
}

TEST(NomiElenchi, NamesAndTagsOfTheKinds) {
    const QStringList nomi = {"fmSelRepo", "fmSelSour", "fmSelNote", "fmSelObje", "fmSelHist", "fmSelHead",
                              "fmSelSubm", "fmSelSubn", "fmSelGroup", "fmSelIndi", "fmSelFam", "", ""};
    const QStringList tag = {"REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD", "SUBM", "SUBN", "_GROUP", "INDI", "FAM", "", ""};
    for (int k = 0; k <= 12; ++k) {
        TipoRecordCorrente = quint8(k);
        EXPECT_EQ(NomeFormSelezione(), nomi[k]) << k;
        EXPECT_EQ(TagDaTipoRecord(k), tag[k]) << k;
    }
    EXPECT_EQ(TagDaTipoRecord(-1), "");
}

TEST_F(ElenchiRecord, EveryPersonIsListedANullNameOrSexAsEmptyColumns) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "anna /Verdi/", "F");
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I3', NULL, NULL)");
    Persona("I4", "Anna /Bianchi/");
    ModelloElenco m(kColonneIndividui);
    ElencoVuoto = 1;
    EXPECT_TRUE(RiempiIndividui(m));
    EXPECT_EQ(righe(m), (QStringList{"I3|||I3|", "I4|Anna |Bianchi/|I4|", "I2|anna |Verdi/|I2|F", "I1|Mario |Rossi/|I1|M"}));
    EXPECT_EQ(ElencoVuoto, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(m.OrdinamentoAttivo());
}

// The first screen is read without sorting every person: it keeps exactly the rows that
// SQL's order of the column's text without regard to ASCII case, then the name, then the
// ID, puts first, for names around the "/" (a space or a hyphen sort before it), accents,
// surnames beyond the basic plane against the private use and full-width letters (in the
// order of their code points), given names beyond the basic plane, Nulls and empty texts.
TEST_F(ElenchiRecord, TheFirstScreenHoldsTheRowsThatSqlsOrderPutsFirst) {
    const QString nomi[] = {"John /X/", "John -Y /Z/", "john /x/", "John Paul /Y/", QString::fromUtf8("Ängel /A/"),
                            QString::fromUtf8("ángel"), QString::fromUtf8("Beta /\xF0\x9D\x94\x84lpha/"),
                            QString::fromUtf8("\xEE\x80\x80x /C/"), "Zoe", "", "/Only/", "a", "A", "Anna /Rossi/ Jr",
                            "anna /rossi/", "Bruno /", "//", QString::fromUtf8("Zeta /\xEF\xBC\xA1/"),
                            QString::fromUtf8("\xF0\x9D\x94\x98ni /Code/"),
                            QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 Family /\xF0\x9F\x91\xA8/")};
    const QString sessi[] = {"M", "F", "m", "", "U", "f"};
    constexpr int kPersone = 90;
    DbArchivio->BeginTrans();
    for (int i = 1; i <= kPersone; ++i) {
        const QVariant nome = i % 17 == 0 ? QVariant() : QVariant(nomi[(i * 7) % std::size(nomi)]);
        const QVariant sesso = i % 13 == 0 ? QVariant() : QVariant(sessi[i % std::size(sessi)]);
        // IDs differ in more than case; one is Null, some have no number, letters after
        // a number, leading zeros or a number past 64 bits.
        const QVariant id = i == 45   ? QVariant()
                            : i == 46 ? QVariant("I")
                            : i == 47 ? QVariant("I0")
                            : i == 48 ? QVariant("I07")
                            : i == 49 ? QVariant("I9999999999999999999")
                            : i == 50 ? QVariant("I12x3")
                            : i == 51 ? QVariant("")
                                      : QVariant(QString(i % 3 ? "I%1" : "i%1").arg(i));
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)", {id, nome, sesso});
    }
    DbArchivio->CommitTrans();
    const QString testi[] = {
        "CASE WHEN INSTR(IFNULL(Nome, ''), '/') > 0 THEN SUBSTR(Nome, 1, INSTR(Nome, '/') - 1) ELSE IFNULL(Nome, '') END",
        "CASE WHEN INSTR(IFNULL(Nome, ''), '/') > 0 THEN SUBSTR(Nome, INSTR(Nome, '/') + 1) ELSE '' END",
        "IFNULL(IndiId, '')", "IFNULL(Sesso, '')"};
    // The given names' index reads the first screen of the first column; an archive
    // without it is read whole.
    for (bool indice : {true, false}) {
    if (!indice) DbArchivio->Execute("DROP INDEX IdxIndividuoNomeDato");
    for (int colonna = 0; colonna < kColonneIndividui; ++colonna) {
        for (Qt::SortOrder ordine : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            for (int massimo : {1, 4, 5, 13, 40, 73, kPersone - 1, kPersone}) {
                SCOPED_TRACE(testing::Message() << "column " << colonna << (ordine == Qt::AscendingOrder ? " up " : " down ")
                                                << massimo << (indice ? " with" : " without") << " the index");
                const QString verso = ordine == Qt::DescendingOrder ? " DESC" : "";
                // IDs by their letters, then by the number after them.
                const QString ordineSql =
                    colonna == kColonnaId
                        ? QString("RTRIM(IFNULL(IndiId, ''), '0123456789') COLLATE NOCASE%1, "
                                  "CAST(SUBSTR(IFNULL(IndiId, ''), LENGTH(RTRIM(IFNULL(IndiId, ''), '0123456789')) + 1) "
                                  "AS INTEGER)%1, Nome, IndiId")
                              .arg(verso)
                    : colonna < 4 ? QString("(%1) COLLATE NOCASE%2, Nome, IndiId").arg(testi[colonna], verso)
                                  : QString("Nome, IndiId");
                auto st = DbArchivio->Prepare("SELECT IFNULL(IndiId, '') FROM Individuo ORDER BY " + ordineSql + " LIMIT ?");
                st->bindInt(0, massimo);
                QStringList attese;
                while (st->step()) attese << st->text(0);
                ModelloElenco m(kColonneIndividui);
                m.sort(colonna, ordine);
                bool completo = false;
                ASSERT_TRUE(RiempiIndividuiInizio(m, massimo, completo));
                EXPECT_EQ(completo, massimo >= kPersone);
                QStringList lette;
                for (int r = 0; r < m.rowCount(); ++r) lette << m.Chiave(r);
                attese.sort();
                lette.sort();
                EXPECT_EQ(lette, attese);
            }
        }
    }
    }
}

// The first screen in the list's first order walks the given names' index: no sort of
// every person, and the persons beyond its last given name are not read. The whole filling
// walks the list's index, which holds every column it reads: no sort either.
TEST_F(ElenchiRecord, TheListReadsItsIndexesWithoutSortingEveryPerson) {
    const QString nome = "(CASE WHEN instr(Nome, '/') > 0 THEN substr(Nome, 1, instr(Nome, '/') - 1) ELSE Nome END)";
    const QString piani[] = {
        "SELECT IndiId FROM Individuo ORDER BY " + nome + " COLLATE NOCASE DESC LIMIT 1 OFFSET 5",
        "SELECT IndiId, Nome, Sesso FROM Individuo WHERE " + nome + " COLLATE NOCASE <= 'm'",
        "SELECT IndiId FROM Individuo WHERE " + nome + " IS NULL",
        // The whole filling reads the persons in its order from the list's own index.
        "SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY Nome, IndiId"};
    for (const QString& sql : piani) {
        QStringList passi;
        auto st = DbArchivio->Prepare("EXPLAIN QUERY PLAN " + sql);
        while (st->step()) passi << st->text(3);
        EXPECT_TRUE(passi.join(' ').contains(sql.contains("ORDER BY Nome") ? "COVERING INDEX IdxIndividuoElenco"
                                                                             : "IdxIndividuoNomeDato"))
            << qPrintable(passi.join(" / "));
        EXPECT_FALSE(passi.join(' ').contains("TEMP B-TREE")) << qPrintable(passi.join(" / "));
    }
}

TEST_F(ElenchiRecord, AnEmptyArchiveOrNoArchive) {
    ModelloElenco m(kColonneIndividui);
    ElencoVuoto = 0;
    EXPECT_TRUE(RiempiIndividui(m));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(ElencoVuoto, 1);
    ArchivioCorrente.clear();
    ElencoVuoto = 0;
    EXPECT_TRUE(RiempiIndividui(m));
    EXPECT_EQ(ElencoVuoto, 0);     // left as it was
}

TEST_F(ElenchiRecord, ADatabaseErrorIsReportedOnceAndTheFillingEnds) {
    Persona("I1", "Mario /Rossi/", "M");
    ModelloElenco m(kColonneIndividui);
    EXPECT_TRUE(RiempiIndividui(m));
    DbArchivio->Execute("DROP TABLE Individuo");
    EXPECT_FALSE(RiempiIndividui(m));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("fmSelIndiRiempi"));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_TRUE(m.OrdinamentoAttivo());
}

// The first screen fills through the same steps as the whole list: no archive leaves the
// model sorted and ElencoVuoto as it was; a database error is reported once under the
// list's procedure, the model is left empty and sorted, and the screen counts as cut short.
TEST_F(ElenchiRecord, TheFirstScreenHandlesNoArchiveAndADatabaseErrorAsTheWholeListDoes) {
    Persona("I1", "Mario /Rossi/", "M");
    ModelloElenco m(kColonneIndividui);
    bool completo = false;
    ElencoVuoto = 1;
    EXPECT_TRUE(RiempiIndividuiInizio(m, 10, completo));
    EXPECT_TRUE(completo);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(ElencoVuoto, 0);

    DbArchivio->Execute("DROP TABLE Individuo");
    EXPECT_FALSE(RiempiIndividuiInizio(m, 10, completo));
    EXPECT_FALSE(completo);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("fmSelIndiRiempi"));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_TRUE(m.OrdinamentoAttivo());

    const QString archivio = ArchivioCorrente;
    ArchivioCorrente.clear();
    ElencoVuoto = 0;
    completo = false;
    EXPECT_TRUE(RiempiIndividuiInizio(m, 10, completo));
    EXPECT_TRUE(completo);
    EXPECT_EQ(ElencoVuoto, 0);
    EXPECT_TRUE(m.OrdinamentoAttivo());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});   // nothing more reported
    ArchivioCorrente = archivio;
}

TEST_F(ElenchiRecord, TheProgressBarRunsAboveAHundredPersons) {
    for (int i = 0; i < 250; ++i) Persona(QStringLiteral("I%1").arg(i), QStringLiteral("P%1 /X/").arg(i, 3, 10, QChar('0')));
    Contatore("NumIndividui", 1700);
    PrincipaleFinto domo;
    FinestraDomo = &domo;
    ModelloElenco m(kColonneIndividui);
    RiempiIndividui(m);
    // The main window's bar: shown with the counter as maximum, a step every 100 rows,
    // then hidden again with the status bar back.
    EXPECT_DOUBLE_EQ(domo.massimo, 1700);
    EXPECT_EQ(domo.valori, (QVector<double>{100, 200, 0.0001}));
    EXPECT_FALSE(domo.avanzamento);
    EXPECT_TRUE(domo.barraStato);
    EXPECT_EQ(m.rowCount(), 250);
    domo.valori.clear();
    Contatore("NumIndividui", 100);
    RiempiIndividui(m);
    EXPECT_FALSE(domo.avanzamento);
    EXPECT_EQ(domo.valori, QVector<double>{0.0001});   // only the reset at the end: no bar, no steps
    FinestraDomo = nullptr;
}

TEST_F(ElenchiRecord, DimenticaArchivioElenchiBlanksOnlyTheListsOfTheArchive) {
    const QString altro = env.copyModule("Altro.rdb");
    // Another file whose name differs only in case is another archive.
    const QString maiuscolo = env.copyModule("PROVA.rdb");
    ElencoFinto persone, famiglie, fonti, note;
    persone.archivio = ArchivioCorrente;
    famiglie.archivio = altro;
    fonti.archivio = maiuscolo;
    note.archivio = env.dir() + "/./Prova.rdb";    // the same file by another path
    ElencoIndividui = &persone;
    ElencoFamiglie = &famiglie;
    FormSelHORS[1] = &fonti;
    FormSelHORS[2] = &note;
    StatoElenchi[9] = 2;
    StatoElenchi[10] = 1;
    StatoElenchi[1] = 2;
    StatoElenchi[2] = 2;
    EXPECT_TRUE(StampoCorrente(note.archivio));
    EXPECT_FALSE(StampoCorrente(maiuscolo));
    EXPECT_FALSE(StampoCorrente(""));
    DimenticaArchivioElenchi();
    EXPECT_EQ(persone.archivio, "");
    EXPECT_EQ(famiglie.archivio, altro);
    EXPECT_EQ(fonti.archivio, maiuscolo);
    EXPECT_EQ(note.archivio, "");
    // A list not loaded is not touched.
    persone.archivio = ArchivioCorrente;
    StatoElenchi[9] = 0;
    DimenticaArchivioElenchi();
    EXPECT_EQ(persone.archivio, ArchivioCorrente);
}

TEST_F(ElenchiRecord, TheSameFileByALinkIsTheSameArchive) {
    const QString link = env.path("collegamento.rdb");
    ASSERT_TRUE(QFile::link(ArchivioCorrente, link));
    EXPECT_TRUE(StampoCorrente(link));
}

TEST(MisureElenco, ALowWindowGrowsToItsMinimum) {
    struct Caso {
        int altezza, finestra, lista;
    };
    const Caso casi[] = {{3215, 3215, 800}, {1000, 3215, 800}, {3216, 3216, 3216 - 300 - 2020}, {9000, 9000, 9000 - 300 - 2020}};
    for (const Caso& c : casi) {
        const MisureElenco m = CalcolaMisureElenco(8000, c.altezza, 400, 300);
        EXPECT_EQ(m.altezzaFinestra, c.finestra) << c.altezza;
        EXPECT_EQ(m.listaAltezza, c.lista) << c.altezza;
        EXPECT_EQ(m.listaLarghezza, 7750);
        EXPECT_EQ(m.infoLarghezza, 7730);
        EXPECT_EQ(m.listaSinistra, 60);
        EXPECT_EQ(m.listaAlto, 400);
        EXPECT_EQ(m.infoSinistra, 70);
        EXPECT_EQ(m.infoAlto, 400 + c.lista + 100);
    }
}

TEST(PosizioniEditori, TheCascadeStaysInTheMiddleOfTheScreen) {
    struct Caso {
        std::vector<GenereFinestra> pila;
        int editori, schermo;
        std::vector<int> alti;
    };
    const Caso casi[] = {
        {{Editor(TipoRecord::Indi)}, 1, 11520, {}},
        {{Editor(TipoRecord::Indi), Editor(TipoRecord::Fam)}, 2, 11520, {1920, 2220}},
        {{Editor(TipoRecord::Indi), Editor(TipoRecord::Fam), Editor(TipoRecord::Sour)}, 3, 11520, {1770, 2070, 2370}},
        {{Editor(TipoRecord::Indi), Elenco(TipoRecord::Indi)}, 1, 11520, {1920}},
        {{Editor(TipoRecord::Subm), GenereDaNome("FMSUBN")}, 2, 11520, {(11520 - 4020) / 2, (11520 - 4020) / 2 + 300}},
        {{Editor(TipoRecord::Indi), Editor(TipoRecord::Subm)}, 2, 11520, {1920, 2220}},
        {{Editor(TipoRecord::Indi), Editor(TipoRecord::Fam)}, 2, 7679, {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(PosizioniEditori(c.pila, c.editori, c.schermo), c.alti) << c.pila.size();
}

// The individual list's upkeep, on a list shown for browsing or for a choice.
class UpkeepIndividui : public ElenchiRecord {
protected:
    void SetUp() override {
        ElenchiRecord::SetUp();
        persone.archivio = ArchivioCorrente;
        ElencoIndividui = &persone;
        StatoElenchi[9] = 1;
    }
    ElencoFinto persone;
    IscrizioneAvvisi iscrizione{ReazioniElencoIndividui()};
};

TEST_F(UpkeepIndividui, TheLastPersonDeletedEmptiesABrowsingListButNotAChoosingOne) {
    for (bool sceglie : {false, true}) {
        persone.righe.clear();
        persone.modiPulsanti.clear();
        persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
        persone.pulsanti[8] = sceglie;
        persone.pulsanti[2] = !sceglie;     // the button the old upkeep tested
        AvvisaRecord(9, "I1", CambioRecord::Eliminato);
        EXPECT_EQ(persone.NumeroRighe(), 0);
        EXPECT_EQ(persone.modiPulsanti, sceglie ? QVector<int>{} : QVector<int>{2}) << sceglie;
    }
}

TEST_F(UpkeepIndividui, ANewPersonAndAChangedNameOrSex) {
    Persona("I7", "Anna /Rossi/", "F");
    persone.pulsanti[8] = false;
    ElencoVuoto = 1;
    AvvisaRecord(9, "I7", CambioRecord::Creato);
    ASSERT_EQ(persone.NumeroRighe(), 1);
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 5), (QStringList{"Anna ", "Rossi/", "I7", "F", VocStr(90)}));
    EXPECT_EQ(persone.modiPulsanti, QVector<int>{0});
    EXPECT_EQ(ElencoVuoto, 0);
    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Anna Maria /Verdi/', Sesso = NULL WHERE IndiId = 'I7'");
    persone.righe[0].colonne[4].clear();
    AvvisaRecord(9, "I7", CambioRecord::Nome);
    AvvisaRecord(9, "I7", CambioRecord::Sesso);
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 5), (QStringList{"Anna Maria ", "Verdi/", "I7", "", VocStr(692)}));
}

TEST_F(UpkeepIndividui, AListOfAnotherArchiveIsLeftAlone) {
    Persona("I7", "Anna /Rossi/", "F");
    persone.archivio = env.copyModule("Altro.rdb");
    persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
    AvvisaRecord(9, "I7", CambioRecord::Creato);
    AvvisaRecord(9, "I1", CambioRecord::Eliminato);
    EXPECT_EQ(persone.NumeroRighe(), 1);
    EXPECT_EQ(persone.righe[0].chiave, "I1");
}

}  // namespace
