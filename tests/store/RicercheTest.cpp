#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/DescrizioniVoci.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Ricerche : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(Ricerche, RecordTagFromTheIdsLetter) {
    const std::pair<const char*, const char*> casi[] = {
        {"I1", "INDI"}, {"f2", "FAM"}, {"R3", "REPO"}, {"S4", "SOUR"}, {"N5", "NOTE"}, {"O6", "OBJE"},
        {"e7", "_HIST"}, {"H0", "HEAD"}, {"M0", "SUBM"}, {"C0", "SUBN"}, {"G8", "_GROUP"},
    };
    for (auto [id, tag] : casi) EXPECT_EQ(TagDaPrefisso(id).toString(), tag) << id;
    EXPECT_TRUE(TagDaPrefisso("X1").isEmpty());
    EXPECT_TRUE(TagDaPrefisso("").isEmpty());
}

TEST_F(Ricerche, EventTypeOrTheTagsDisplayName) {
    TagDizionario("_HIST", "Avvenimento storico", "Historical event");
    Riga("E1", "TYPE", 10000000, {}, "Alluvione");
    EXPECT_EQ(TipoEvento("E1"), "Alluvione");
    EXPECT_EQ(TipoEvento("E2"), "Avvenimento storico");
    CodiceLingua = "2";
    EXPECT_EQ(TipoEvento("E2"), "Historical event");
}

TEST_F(Ricerche, TagExplanationOrText511) {
    TagDizionario("BIRT", "Nascita", "Birth", "La nascita della persona.", "The person's birth.");
    TagDizionario("DEAT", "Morte", "Death");
    EXPECT_EQ(NotaTag("BIRT"), "La nascita della persona.");
    EXPECT_EQ(NotaTag("DEAT"), VocStr(511));
    EXPECT_EQ(NotaTag("XYZW"), VocStr(511));
    CodiceLingua = "2";
    EXPECT_EQ(NotaTag("birt"), "The person's birth.");
    CodiceLingua = "2; DROP TABLE Dati";   // never a column name: Italian is read
    EXPECT_EQ(NotaTag("BIRT"), "La nascita della persona.");
}

TEST_F(Ricerche, TopLevelTextsAndTitles) {
    Riga("M1", "NAME", 10000000, {}, "Mario Bianchi");
    Sotto("M1", "NAME", 10000000, 10100000, "non questo");
    Riga("N2", "NOTE", 10000000, {}, QVariant(), QString(60, 'x') + "fine");
    Riga("S3", "TITL", 10000000, {}, "Registro dei battesimi");
    Riga("S3", "OBJE", 30000000);
    Sotto("S3", "TITL", 30000000, 30100000, "Foto della pagina");
    Sotto("S3", "TITL", 30100000, 30110000, "troppo in basso");
    Riga("S3", "NAME", 40000000, {}, QVariant());
    EXPECT_EQ(NomeLivelloPrincipale("M1"), "Mario Bianchi");
    EXPECT_EQ(NomeLivelloPrincipale("S3"), "");
    EXPECT_EQ(TestoLivelloPrincipale("N2", "note"), QString(50, 'x'));
    EXPECT_EQ(TestoLivelloPrincipale("S3", "TITL"), "Registro dei battesimi");
    EXPECT_EQ(TestoLivelloPrincipale("S9", "TITL"), "");
    EXPECT_EQ(NotaPerChiave("N2", 10000000), QString(50, 'x'));
    EXPECT_EQ(NotaPerChiave("N2", 20000000), "");
    EXPECT_EQ(TitoloSottoTag("S3", 0), "Registro dei battesimi");
    EXPECT_EQ(TitoloSottoTag("S3", 30000000), "Foto della pagina");
    EXPECT_EQ(TitoloSottoTag("S3", 40000000), "");
    EXPECT_EQ(NomeRecord("M1"), "Mario Bianchi");
    EXPECT_EQ(NomeRecord("G1"), "");
}

TEST_F(Ricerche, DateUnderAnEvent) {
    Riga("I1", "BIRT", 30000000);
    Riga("I1", "DEAT", 40000000);
    Sotto("I1", "DATE", 30000000, 30100000, "!!INT/$$dopo la guerra");
    EXPECT_TRUE(DataSottoTag("I1", 30000000).endsWith("dopo la guerra")) << DataSottoTag("I1", 30000000).toStdString();
    EXPECT_EQ(DataSottoTag("I1", 40000000), "");
}

TEST_F(Ricerche, TheDescriptionOfTheSelectedItemByItsIcon) {
    Persona("I5", "Anna /Rossi/", "F");
    Persona("I6", "Luca /Verdi/", "M");
    ConiugeIn("I6", "F2");
    ConiugeIn("I5", "F2");
    Riga("E1", "TYPE", 10000000, {}, "Carestia");
    Riga("R1", "NAME", 10000000, {}, "Archivio diocesano");
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "Nota condivisa");
    Riga("S1", "TITL", 10000000, {}, "Stato civile");
    Riga("O1", "TITL", 10000000, {}, "Ritratto");
    Riga("G1", "NAME", 10000000, {}, "Emigrati");
    CambiaSelezione({.id = "I9"});
    Riga("I9", "NOTE", 30000000, {}, QVariant(), "Nota in linea");
    Riga("I9", "SOUR", 40000000, {}, QVariant(), "Fonte in linea");
    Riga("I9", "OBJE", 50000000);
    Sotto("I9", "TITL", 50000000, 50100000, "Oggetto in linea");
    struct Caso {
        int icona;
        const char* testo;
        const char* tag;
        QString atteso;
    };
    const Caso casi[] = {
        {12, "E1", "", "Carestia"},
        {6, "I5", "", "Anna /Rossi/"},
        {4, "R1", "", "Archivio diocesano"},
        {8, "R1", "", "Archivio diocesano"},
        {10, "N1", "", "Nota condivisa"},
        {10, "(N1)", "30000000", "Nota in linea"},
        {9, "S1", "", "Stato civile"},
        {16, "(S1)", "40000000", "Fonte in linea"},
        {11, "O1", "", "Ritratto"},
        {33, "(O1)", "Y50000000", "Oggetto in linea"},
        {11, "(O1)", "50000000", "Oggetto in linea"},
        {7, "F2", "", "Anna /Rossi/, Luca /Verdi/, "},
        {31, "G1", "", "Emigrati"},
        {19, "AUTH", "", ""},
    };
    for (const auto& c : casi) {
        ListaVociFinta lista;
        lista.voci.push_back({c.testo, c.tag, c.icona});
        EXPECT_EQ(DescriviVoce(lista, IdCorrente), c.atteso) << c.icona << " " << c.testo;
    }
}

TEST_F(Ricerche, AKeptDescriptionAndAnEmptyList) {
    ListaVociFinta lista;
    EXPECT_EQ(DescriviVoce(lista, IdCorrente), "");
    lista.voci.push_back({"E404", "", 12});
    lista.voci[0].colonne[4] = "gia' calcolata";
    DbArchivio->Execute("DROP TABLE Dati");   // nothing may be read
    EXPECT_EQ(DescriviVoce(lista, IdCorrente), "gia' calcolata");
}

TEST_F(Ricerche, SourceValidityColumns) {
    struct Caso {
        QList<QVariant> validita;   // one citation each; an invalid entry: no _VALI row
        const char* n;
        const char* v;
    };
    const Caso casi[] = {
        {{QVariant("Y")}, "1", "0"},
        {{QVariant("Y"), QVariant("y"), QVariant("N")}, "3", "2"},
        {{QVariant("Y"), QVariant("Y"), QVariant("Y")}, "3", "0"},
        {{QVariant("Y"), QVariant(), QVariant()}, "3", "1"},
        {{QVariant(), QVariant()}, "2", "0"},
        {{QVariant("N"), QVariant("N"), QVariant("Y"), QVariant("?")}, "4", "2"},
        {{QVariant("N"), QVariant("N")}, "2", "0"},
        {{}, "0", "0"},
    };
    int n = 0;
    for (const auto& c : casi) {
        const QString id = QStringLiteral("I%1").arg(++n);
        Riga(id, "BIRT", 30000000);
        qint64 chiave = 30100000;
        for (const QVariant& v : c.validita) {
            Sotto(id, "SOUR", 30000000, chiave, "S1");
            if (v.isValid()) Sotto(id, "_VALI", chiave, chiave + 10000, v);
            chiave += 100000;
        }
        Riga(id, "SOUR", 40000000, {}, "S2");   // a citation elsewhere does not count
        ListaVociFinta lista;
        lista.voci.resize(2);
        ValiditaFonte(id, 30000000, lista, 1);
        EXPECT_EQ(lista.voci[1].colonne[2], c.n) << id.toStdString();
        EXPECT_EQ(lista.voci[1].colonne[3], c.v) << id.toStdString();
        EXPECT_EQ(lista.ordinamenti, (QVector<bool>{false, true}));
    }
}

TEST_F(Ricerche, SourceValidityReadsTheParentsSubTreeAtAnyDepth) {
    // A nine-digit parent, and a second-level parent whose citations sit one level down.
    Riga("I9", "EVEN", 120000000);
    Sotto("I9", "SOUR", 120000000, 120100000, "S1");
    Sotto("I9", "_VALI", 120100000, 120110000, "Y");
    Sotto("I9", "SOUR", 120000000, 120200000, "S2");
    Sotto("I9", "_VALI", 120200000, 120210000, "N");
    Riga("I9", "BIRT", 30000000);
    Sotto("I9", "PLAC", 30000000, 30100000, "Siena");
    Sotto("I9", "SOUR", 30100000, 30110000, "S3");
    Sotto("I9", "_VALI", 30110000, 30111000, "Y");
    struct Caso {
        qint32 chiave;
        const char* n;
        const char* v;
    };
    const Caso casi[] = {{120000000, "2", "1"}, {30100000, "1", "0"}, {30000000, "0", "0"}};
    for (const Caso& c : casi) {
        ListaVociFinta lista;
        lista.voci.resize(1);
        ValiditaFonte("I9", c.chiave, lista, 0);
        EXPECT_EQ(lista.voci[0].colonne[2], c.n) << c.chiave;
        EXPECT_EQ(lista.voci[0].colonne[3], c.v) << c.chiave;
    }
}

TEST_F(Ricerche, GroupMembersAsTreeNodes) {
    Riga("I4", "_GPART", 30000000, {}, "G1");
    Riga("S2", "_GPART", 30000000, {}, "G1");
    Riga("I7", "_GPART", 30000000, {}, "G2");
    AlberoFinto albero;
    albero.nodiIniziali = 10;
    AlberoFinto altro;
    RigaAlbero prima(FinestreAlbero, &altro, ArchivioCorrente, {});
    RigaAlbero seconda(FinestreAlbero, &albero, ArchivioCorrente, {});
    IndiceLavoro = seconda.Riga();
    CambiaSelezione({.id = "G1"});
    AlberoGruppoRiempi(IdCorrente, IndiceLavoro);
    ASSERT_EQ(albero.nodi.size(), 3);
    EXPECT_EQ(albero.nodi[0].chiave, "_GROUP");
    EXPECT_EQ(albero.nodi[0].genitore, "");
    EXPECT_EQ(albero.nodi[0].testo, VocStr(255));
    QStringList chiavi;
    for (const auto& nodo : albero.nodi.mid(1)) {
        chiavi << nodo.chiave;
        EXPECT_EQ(nodo.genitore, "_GROUP");
        EXPECT_EQ(nodo.tag, "_GROUP");
        EXPECT_EQ(nodo.immagine, 31);
    }
    chiavi.sort();
    EXPECT_EQ(chiavi, (QStringList{"I4!!11", "S2!!12"}));
    EXPECT_EQ(albero.mostraUltimo, 2);
    EXPECT_EQ(ui->yields, 2);

    CambiaSelezione({.id = "G9"});
    AlberoGruppoRiempi(IdCorrente, IndiceLavoro);
    EXPECT_EQ(albero.nodi.size(), 3);
}

TEST_F(Ricerche, GroupMembersAsReportLines) {
    Riga("S2", "_GPART", 30000000, {}, "G1");
    Riga("S2", "NAME", 10000000, {}, "Fonte due");
    RelazioneFinta relazione;
    std::optional<RigaRelazione> riga;
    riga.emplace(FinestreRelazione, &relazione, ArchivioCorrente, CampiRelazione{});
    RelazioneInScrittura = RelazioneTenuta(FinestreRelazione, riga->Riga());
    ElencoMembriGruppo("G1");
    ASSERT_EQ(relazione.intestazioni.size(), 1);
    EXPECT_EQ(relazione.intestazioni[0].testo, "\r\n\r\n" + VocStr(255) + "\r\n\r\n");
    EXPECT_EQ(relazione.intestazioni[0].dimensione, 18);
    EXPECT_TRUE(relazione.testo.endsWith("S2 Fonte due\r\n"));
    RelazioneFinta vuota;
    riga.reset();
    riga.emplace(FinestreRelazione, &vuota, ArchivioCorrente, CampiRelazione{});
    RelazioneInScrittura = RelazioneTenuta(FinestreRelazione, riga->Riga());
    ElencoMembriGruppo("G7");
    EXPECT_TRUE(vuota.testo.isEmpty());
}

}  // namespace

namespace {

TEST_F(Ricerche, TheSpousesNamesFollowTheSettingsOrder) {
    Persona("I5", "Anna /Rossi/", "F");
    Persona("I6", "Luca /Verdi/", "M");
    Persona("I7", "O'Brien /Kelly/", "M");
    ConiugeIn("I6", "F2");
    ConiugeIn("I5", "F2");
    ConiugeIn("I7", "F3");
    struct Caso {
        const char* ordine;
        const char* famiglia;
        const char* atteso;
    };
    const Caso casi[] = {
        {"ASC", "F2", "Anna /Rossi/, Luca /Verdi/, "},
        {"DESC", "F2", "Luca /Verdi/, Anna /Rossi/, "},
        {"desc", "F2", "Luca /Verdi/, Anna /Rossi/, "},
        // Nothing of the setting but its direction reaches the statement.
        {"DESC; DROP TABLE Dati", "F2", "Anna /Rossi/, Luca /Verdi/, "},
        {"ASC", "F3", "O'Brien /Kelly/, "},
        {"ASC", "F9", ""},
        {"ASC", "F2' OR '1'='1", ""},
    };
    for (const Caso& c : casi) {
        OrdineListe = c.ordine;
        EXPECT_EQ(NomiConiugi(c.famiglia), QString(c.atteso)) << c.ordine << " " << c.famiglia;
    }
    OrdineListe->clear();
}

}  // namespace
