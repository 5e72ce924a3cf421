#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomImporta.h"
#include "lists/ElenchiFamiglie.h"
#include "lists/ReazioniIndividui.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/Individui.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/FinestreFinte.h"
#include "support/GedcomProva.h"
#include "support/RegistroAvvisi.h"
#include "support/RigheProva.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioNome.h"
#include "windows/ScrittureContesto.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Avvisi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        CambiaSelezione({.id = "I1"});
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Bianchi/", "F");
        Persona("I3", "Luca /Verdi/", "M");
        famiglie.archivio = ArchivioCorrente;
        persone.archivio = ArchivioCorrente;
        ElencoFamiglie = &famiglie;
        ElencoIndividui = &persone;
        StatoElenchi[9] = 1;
        StatoElenchi[10] = 1;
    }
    EsitoScrittura coppia(bool nuova, QString famiglia, const QString& persona, const QString& partner) {
        QString sesso, p = partner;
        return CreaFamigliaConiugi(nuova, famiglia, persona, sesso, p, IdCorrente);
    }
    RegistroAvvisi registro;
    ElencoFinto famiglie;
    ElencoFinto persone;
    // The individual list keeps its rows itself; its double follows the same notices.
    IscrizioneAvvisi upkeep{ReazioniElencoIndividui()};
    IscrizioneAvvisi upkeepFamiglie{ReazioniElencoFamiglie()};
};

// Linking a spouse: one family notice with the mode of the change, and the families
// list's row follows as the list answers it.
TEST_F(Avvisi, LinkingASpouseSendsOneFamilyNotice) {
    coppia(true, "", "I2", "I1");
    EXPECT_EQ(registro.di("famiglia"), QStringList{"famiglia 1 F0"});
    ASSERT_EQ(famiglie.NumeroRighe(), 1);
    EXPECT_EQ(famiglie.righe[0].chiave, "F0");
    EXPECT_EQ(famiglie.righe[0].colonne.mid(0, 4), (QStringList{"Mario ", "Rossi/", "Anna ", "Bianchi/"}));

    // A spouse joins a family that has one: mode 2, the row rewritten and marked.
    DbArchivio->Execute("DELETE FROM RelConiugi WHERE IndiId = 'I1'");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagTesto = 'I1'");
    registro.avvisi.clear();
    coppia(false, "F0", "I3", "");
    EXPECT_EQ(registro.di("famiglia"), QStringList{"famiglia 2 F0"});
    EXPECT_EQ(famiglie.righe[0].colonne.mid(0, 4), (QStringList{"Luca ", "Verdi/", "Anna ", "Bianchi/"}));
    EXPECT_EQ(famiglie.righe[0].colonne[5], VocStr(692));
}

// A refused link changes nothing, so it sends no family notice.
TEST_F(Avvisi, ARefusedLinkSendsNoFamilyNotice) {
    EXPECT_TRUE(Rifiutata(coppia(true, "", "I1", "I3")));   // two men: message 65
    EXPECT_TRUE(registro.di("famiglia").isEmpty());
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
}

// The individuals list steps aside after a couple is made from it, as the window core's
// answer to the link notice, not as a step of the data procedure.
TEST_F(Avvisi, TheIndividualsListStepsAsideWhenACoupleIsMadeFromIt) {
    EditorInCorso = true;
    PilaFinestre = {VocePila{Editor(TipoRecord::Indi)}, VocePila{Elenco(TipoRecord::Indi)}};
    coppia(true, "", "I1", "I2");
    EXPECT_EQ(registro.avvisi, (QStringList{"legame Coppia", "famiglia 1 F0"}));
    EXPECT_EQ(persone.disattivazioni, 1);

    PilaFinestre = {VocePila{Elenco(TipoRecord::Indi)}, VocePila{Editor(TipoRecord::Indi)}};
    coppia(true, "", "I3", "I2");
    EXPECT_EQ(persone.disattivazioni, 1);   // the list is not on top: it stays
}

// Every row the store once wrote into a loaded list now follows a record notice.
TEST_F(Avvisi, RecordChangesReachTheirListsThroughNotices) {
    DialogoNomeFinto dialogo;
    FinestraNome = &dialogo;
    Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Nome); };
    dialogo.sesso = 1;
    Contatore("NumIndividui", 4);
    SalvaNomeIndividuo(true, "Piero /Neri/");
    EXPECT_EQ(registro.avvisi, QStringList{"record 9 I4 Creato"});
    ASSERT_EQ(persone.RigaDaChiave("I4"), 0);
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 5), (QStringList{"Piero ", "Neri/", "I4", "M", VocStr(90)}));

    registro.avvisi.clear();
    TestoModificato = 1;
    ChiaveRitorno = Variante(QString("I4"));
    dialogo.sesso = 2;
    SalvaNomeIndividuo(false, "Piera /Neri/");
    EXPECT_EQ(registro.avvisi, (QStringList{"record 9 I4 Nome", "record 9 I4 Sesso"}));
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 5), (QStringList{"Piera ", "Neri/", "I4", "F", VocStr(692)}));

    registro.avvisi.clear();
    ui->messageAnswers = {6};
    EliminaRecord("I4");
    EXPECT_EQ(registro.avvisi, QStringList{"record 9 I4 Eliminato"});
    EXPECT_EQ(persone.RigaDaChiave("I4"), -1);

    registro.avvisi.clear();
    FamigliaProva("F1", "I1", "I2");
    AggiornaRigaFamiglia("F1");
    SvuotaListeNucleo("I1");
    EXPECT_EQ(registro.avvisi, (QStringList{"record 10 F1 Coniugi", "record 9 I1 Parenti"}));
}

// Observers hear the notices in the order they subscribed, and only while subscribed.
TEST_F(Avvisi, ObserversHearWhileSubscribed) {
    {
        RegistroAvvisi secondo;
        AvvisaRecord(1, "S1", CambioRecord::Eliminato);
        EXPECT_EQ(secondo.avvisi, QStringList{"record 1 S1 Eliminato"});
    }
    AvvisaRecord(1, "S2", CambioRecord::Eliminato);
    EXPECT_EQ(registro.avvisi, (QStringList{"record 1 S1 Eliminato", "record 1 S2 Eliminato"}));
}

// A held-back job drops the notices of single records and sends one for the archive at
// its end; an inner one leaves the sending to the outer one, which learns what it did.
TEST_F(Avvisi, ABulkJobSendsOneArchiveNoticeAtItsEnd) {
    {
        SospensioneAvvisi esterna;
        AvvisaFamiglia(FamigliaCreata, "F9");
        AvvisaRecord(9, "I9", CambioRecord::Creato);
        {
            SospensioneAvvisi interna;
            interna.concludi("/a/Altro.rdb", true);
        }
        EXPECT_TRUE(registro.avvisi.isEmpty());
        esterna.concludi(ArchivioCorrente, false);
    }
    EXPECT_EQ(registro.avvisi, QStringList{"archivio " + ArchivioCorrente + " 1"});
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
    EXPECT_FALSE(AvvisiSospesi());
}

class AvvisiImportazione : public GedcomFixture {
protected:
    RegistroAvvisi registro;
};

// An import sends no notice of single rows, whatever the windows are asked meanwhile,
// and exactly one "archive reloaded" at its end: changed after a commit (the archive
// tree and the status bar refresh once), unchanged after a refusal or an interruption
// (then the archive is byte for byte as before and nothing refreshes).
TEST_F(AvvisiImportazione, OneArchiveNoticeAtTheEndOfEveryImport) {
    int alberi = 0, barre = 0;
    Servizi().AlberoGeneraleRiempi = [&] { ++alberi; };
    Servizi().AggiornaBarraStato = [&] { ++barre; };
    Servizi().MostraRelazioneGedcom = [](int, const QString&, const QVector<BloccoRelazione>&) {
        AvvisaRecord(9, "I1", CambioRecord::Creato);   // a row written half-way is not announced
    };
    const QString avviso = "archivio " + archivio;
    importa(TestData("gedcom_troncato.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(registro.avvisi, QStringList{avviso + " 1"});
    EXPECT_EQ(alberi, 1);
    EXPECT_EQ(barre, 1);

    struct Caso {
        const char* nome;
        int risposta;
        int interrompiAlTurno;   // 0: never
    };
    for (const Caso& c : {Caso{"refused", 7, 0}, Caso{"interrupted", 6, 5}}) {
        SCOPED_TRACE(c.nome);
        registro.avvisi.clear();
        const QByteArray prima = byteArchivio();
        struct Interruttore : ScriptedPresenter {
            int turno = 0;
            void yield() override {
                if (++yields == turno) Interruzione = 1;
            }
        };
        auto* p = new Interruttore;
        p->turno = c.interrompiAlTurno;
        p->messageAnswers = {c.risposta};
        auto precedente = installPresenter(std::unique_ptr<Presenter>(p));
        QString f = GedcomSample("kennedy.ged");
        GedImporta(12, f, archivio, false, QString());
        installPresenter(std::move(precedente));
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(registro.avvisi, QStringList{avviso + " 0"});
        EXPECT_EQ(byteArchivio(), prima);
    }
    EXPECT_EQ(alberi, 1);
    EXPECT_EQ(barre, 1);
}

}  // namespace
