#include "lists/RicercaViste.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RicercaViste : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        ServiziProgramma& s = Servizi();
        s.ApriFinestraPrincipale = [this] { chiamate << "Principale " + IdCorrente + " " + NomeCorrente; };
        s.PrincipaleRiempi = [this](const QString&) { chiamate << "PrincipaleRiempi"; };
        s.ApriFinestraAlbero = [this](const QString& radice, const QString& nome) {
            chiamate << QString("Albero %1 %2 %3").arg(FonteSelezione).arg(radice, nome);
        };
        s.AlberoLavoro = [this](const QString&, quint8 modo, bool discendenti) {
            chiamate << QString("AlberoLavoro %1 %2").arg(modo).arg(discendenti);
        };
        s.AlberoIndividuoRiempi = [this](const QString&) { chiamate << "AlberoIndividuoRiempi"; };
        s.AlberoFamigliaRiempi = [this](const QString&) { chiamate << "AlberoFamigliaRiempi"; };
        s.AlberoSRNRiempi = [this](const QString&) { chiamate << "AlberoSRNRiempi"; };
    }
    void voce(int n, const QString& id, const QString& colonna2 = {}) {
        chiamate.clear();
        rimosse = 0;
        mnuCercaRiga(n, RigaCerca{id, colonna2}, [this] { ++rimosse; });
    }
    QString archivio;
    QStringList chiamate;
    int rimosse = 0;
};

}  // namespace

TEST_F(RicercaViste, RecordTitlesByTheIdsLetter) {
    const QString lunga = QString(70, 'T');
    Riga("S1", "TITL", 10000000, {}, lunga);
    Riga("N1", "NOTE", 10000000, {}, QVariant(), QString(45, 'n'));
    Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
    Riga("E1", "TYPE", 10000000, {}, "Alluvione");
    Riga("S3", "TITL", 10000000, {}, QVariant());
    Riga("N3", "NOTE", 10000000, {}, QVariant(), QVariant());
    Riga("O1", "TITL", 20000000, "20000000", "non al primo livello");
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Verdi/", "F");
    FamigliaProva("F1", "I1", "I2");
    const QString ordine = OrdineListe;
    OrdineListe = "DESC";   // the husband (M) first
    struct Caso {
        QString id, titolo;
    } casi[] = {{"S1", lunga},
                {"s1", lunga},
                {"N1", QString(30, 'n')},
                {"R1", "Archivio di Stato"},
                {"E1", "Alluvione"},
                {"S3", ""},
                {"N3", ""},
                {"O1", VocStr(55)},
                {"S9", VocStr(55)},
                {"G5", VocStr(55)},
                {"X1", VocStr(55)},
                {"", VocStr(55)},
                {"I1", "Mario /Rossi/"},
                {"F1", "Mario /Rossi/ " + VocStr(278) + " Anna /Verdi/"}};
    for (const Caso& c : casi) EXPECT_EQ(TitoloRecord(c.id), c.titolo) << qPrintable(c.id);
    OrdineListe = ordine;
}

TEST_F(RicercaViste, ItemsOnAPersonOpenItsViews) {
    Persona("I1", "Mario /Rossi/", "M");
    voce(1, "I1", "vecchio nome");
    EXPECT_EQ(chiamate, (QStringList{"Principale I1 Mario /Rossi/", "PrincipaleRiempi"}));
    voce(2, "I1");
    EXPECT_EQ(chiamate, (QStringList{"Albero 2 I1 Mario /Rossi/", "AlberoLavoro 0 0"}));
    voce(3, "I1");
    EXPECT_EQ(chiamate, (QStringList{"Albero 3 I1 Mario /Rossi/", "AlberoLavoro 0 1"}));
    voce(4, "I1");
    EXPECT_EQ(chiamate, (QStringList{"Albero 4 I1 Mario /Rossi/", "AlberoIndividuoRiempi"}));
    EXPECT_EQ(ArchivioRicerca, DbArchivio->Name());
    EXPECT_EQ(rimosse, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(RicercaViste, APersonDeletedSinceTheSearchOpensNothing) {
    voce(1, "I8", "Gia eliminato");
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{55});
}

TEST_F(RicercaViste, AnyItemOnAnotherRecordOpensItsTagTree) {
    for (int n : {1, 2, 3, 4}) {
        voce(n, "F1", "x");
        EXPECT_EQ(chiamate, (QStringList{"Albero 4 F1 F1", "AlberoFamigliaRiempi"})) << n;
        voce(n, "S2", "Fonte");
        EXPECT_EQ(chiamate, (QStringList{"Albero 4 S2 S2", "AlberoSRNRiempi"})) << n;
    }
}

TEST_F(RicercaViste, ExcludeTakesTheRowOffAndTheSeparatorOrNoRowDoesNothing) {
    Persona("I1", "Mario /Rossi/", "M");
    ArchivioRicerca.clear();
    voce(7, "I1");
    EXPECT_EQ(rimosse, 1);
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(ArchivioRicerca, DbArchivio->Name());
    voce(6, "I1");
    EXPECT_EQ(rimosse, 0);
    EXPECT_TRUE(chiamate.isEmpty());
    chiamate.clear();
    mnuCercaRiga(1, std::nullopt, [this] { ++rimosse; });
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(RicercaViste, ACodeFromAReportOpensTheSameViews) {
    Persona("I1", "Mario /Rossi/", "M");
    CambiaSelezione({.nome = "resta"});
    chiamate.clear();
    mnuCercaCodice(4, "F3");
    EXPECT_EQ(chiamate, (QStringList{"Albero 4 F3 resta", "AlberoFamigliaRiempi"}));
    chiamate.clear();
    mnuCercaCodice(2, "I1");
    EXPECT_EQ(chiamate, (QStringList{"Albero 2 I1 Mario /Rossi/", "AlberoLavoro 0 0"}));
    chiamate.clear();
    ArchivioRicerca.clear();
    mnuCercaCodice(7, "I1");
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(ArchivioRicerca, DbArchivio->Name());
}

// Each tag tree is filled for the row's record, which the item makes current first.
TEST_F(RicercaViste, TheTagTreesAreFilledForTheRowsRecord) {
    Persona("I1", "Mario /Rossi/", "M");
    QStringList radici;
    ServiziProgramma& s = Servizi();
    s.AlberoIndividuoRiempi = [&](const QString& radice) { radici << "individuo " + radice; };
    s.AlberoFamigliaRiempi = [&](const QString& radice) { radici << "famiglia " + radice; };
    s.AlberoSRNRiempi = [&](const QString& radice) { radici << "record " + radice; };
    for (const QString& id : {"I1", "F4", "S2"}) {
        CambiaSelezione({.id = "I9"});
        voce(4, id, "x");
        EXPECT_EQ(IdCorrente, id);
    }
    EXPECT_EQ(radici, (QStringList{"individuo I1", "famiglia F4", "record S2"}));
}
