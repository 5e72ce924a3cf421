// Every store writer hands back one value: its outcome, the key of the row it added and
// whether the archive changed. The flag is checked against the archive itself: a writer
// that says it changed nothing must leave every table as it was, and one that says it
// changed something must have done so.

#include "dates/Date.h"
#include "platform/vb/Vb.h"
#include "store/Chiavi.h"
#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/Gruppi.h"
#include "store/Individui.h"
#include "store/RigheTag.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class EsitoScritture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Riga("S1", "TITL", 30000000, {}, "Registro");
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Bianchi/", "F");
        Persona("I3", "Luca /Rossi/", "M");
        Persona("I4", "Paolo /Verdi/", "M");
        Persona("I5", "Giulia /Neri/", "F");
        FamigliaProva("F1", "I1", "I2");
        Riga("G1", "NAME", 10000000, {}, "Gruppo");
    }

    // Everything the writers may touch, row by row.
    static QStringList archivio() {
        QStringList righe;
        auto leggi = [&](const QString& sql, int colonne) {
            for (auto rs = DbArchivio->OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
                QStringList r;
                for (int i = 0; i < colonne; ++i) r << rs.Fields(i).toString();
                righe << r.join(QLatin1Char('|'));
            }
        };
        leggi("SELECT TagIndiId, TagKey, TagProp, TagTipo, TagTesto, TagNota, TagData1 FROM Dati ORDER BY TagIndiId, TagKey", 7);
        leggi("SELECT IndiId, FamConiugeId FROM RelConiugi ORDER BY IndiId, FamConiugeId", 2);
        leggi("SELECT IndiId, FamFiglioId FROM RelFigli ORDER BY IndiId, FamFiglioId", 2);
        leggi("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY IndiId", 3);
        return righe;
    }
};

TEST_F(EsitoScritture, EachWriterReturnsItsOutcomeTheKeyItAddedAndWhetherTheArchiveChanged) {
    CambiaSelezione({.tag = "SOUR"});
    PartiNomeDaScrivere parti{};
    parti[1] = QStringLiteral("Mario");
    struct Caso {
        const char* nome;
        std::function<EsitoScrittura()> scrivi;
        EsitoScrittura::Stato stato;
        qint32 chiave;      // the key handed back, 0 when no row was added
        bool modificato;
        const char* record; // the record whose row at the key holds testo
        const char* testo;
    };
    // The cases run in order on one archive: each one starts where the one before left it.
    const Caso casi[] = {
        {"SalvaTag adds a row", [] { Variante g("S1"); return SalvaTag("S1", g, true, "Roma", "PLAC", 0); },
         EsitoScrittura::Fatto, 40000000, true, "S1", "Roma"},
        {"SalvaTag updates it", [] { Variante g("S1"); return SalvaTag("S1", g, true, "Milano", "PLAC", 40000000); },
         EsitoScrittura::Fatto, 0, true, "S1", nullptr},
        {"SalvaTag with nothing changed", [] { Variante g("S1"); return SalvaTag("S1", g, false, "Pisa", "PLAC", 40000000); },
         EsitoScrittura::Fatto, 0, false, nullptr, nullptr},
        {"SalvaTag empties it", [] { Variante g("S1"); return SalvaTag("S1", g, true, " ", "PLAC", 40000000); },
         EsitoScrittura::Fatto, 0, true, nullptr, nullptr},
        {"SalvaTag under a parent that is gone",
         [] { Variante g{qlonglong(90000000)}; return SalvaTag("S1", g, true, "orfano", "PLAC", 0); },
         EsitoScrittura::Rifiutato, 0, false, nullptr, nullptr},
        {"SalvaNota adds a long text",
         [] { Variante g{qlonglong(30000000)}; return SalvaNota("S1", g, true, 0, "Una nota", "NOTE", false); },
         EsitoScrittura::Fatto, 30100000, true, nullptr, nullptr},
        {"SalvaNota with a blank new text",
         [] { Variante g{qlonglong(30000000)}; return SalvaNota("S1", g, true, 0, "  ", "NOTE", false); },
         EsitoScrittura::Fatto, 0, false, nullptr, nullptr},
        {"SalvaNota writes a naming row",
         [] { Variante g(""); return SalvaNota("N1", g, true, 0, "Testo", "NOTE", true); },
         EsitoScrittura::Fatto, 10000000, true, nullptr, nullptr},
        {"SalvaData adds a date",
         [] {
             Variante g{qlonglong(30000000)};
             return SalvaData("S1", g, 1, "!!ABT/$$", vb::DateSerial(1850, 1, 1), Variante(), 0);
         },
         EsitoScrittura::Fatto, 30200000, true, "S1", "!!ABT/$$"},
        {"SalvaData updates it",
         [] {
             Variante g{qlonglong(30000000)};
             return SalvaData("S1", g, 1, "!!BEF/$$", vb::DateSerial(1851, 1, 1), Variante(), 30200000);
         },
         EsitoScrittura::Fatto, 0, true, "S1", nullptr},
        {"SalvaData with nothing changed",
         [] {
             Variante g{qlonglong(30000000)};
             return SalvaData("S1", g, 0, "!!AFT/$$", vb::DateSerial(1852, 1, 1), Variante(), 30200000);
         },
         EsitoScrittura::Fatto, 0, false, nullptr, nullptr},
        {"AggiungiPuntatore writes a link row",
         [] {
             Variante g{qlonglong(30000000)};
             return AggiungiPuntatore({.codice = 18, .idRecord = "S1", .genitore = g, .tipoTag = "SOUR", .puntato = "N1"});
         },
         EsitoScrittura::Fatto, 30300000, true, "S1", "N1"},
        {"AggiungiPuntatore of code 92 writes none",
         [] {
             Variante g{qlonglong(30000000)};
             return AggiungiPuntatore({.codice = 92, .idRecord = "S1", .genitore = g, .tipoTag = "SOUR", .puntato = "N1"});
         },
         EsitoScrittura::Fatto, 0, false, nullptr, nullptr},
        {"InformazioniElimina deletes a row", [] { return InformazioniElimina("S1", 30300000, 0); },
         EsitoScrittura::Fatto, 0, true, nullptr, nullptr},
        {"InformazioniElimina of a row that is gone", [] { return InformazioniElimina("S1", 30300000, 0); },
         EsitoScrittura::Rifiutato, 0, false, nullptr, nullptr},
        {"CollegaFiglio writes the child's row", [] { return CollegaFiglio("I3", "F1", 34); },
         EsitoScrittura::Fatto, 40000000, true, "F1", "I3"},
        {"CollegaFiglio of a child already there", [] { return CollegaFiglio("I3", "F1", 34); },
         EsitoScrittura::Rifiutato, 0, false, nullptr, nullptr},
        {"CreaFamigliaConiugi makes a couple",
         [] {
             QString f, sesso, partner = "I5";
             return CreaFamigliaConiugi(true, f, "I4", sesso, partner, "I4");
         },
         EsitoScrittura::Fatto, 0, true, nullptr, nullptr},
        {"CreaFamigliaConiugi of a couple already there",
         [] {
             QString f = "F1", sesso, partner = "I1";
             return CreaFamigliaConiugi(false, f, "I2", sesso, partner, "I2");
         },
         EsitoScrittura::Rifiutato, 0, false, nullptr, nullptr},
        {"InserisciInGruppo adds a member", [] { return InserisciInGruppo("G1", "I1", false); },
         EsitoScrittura::Fatto, 20000000, true, "G1", "I1"},
        {"SalvaRigaNome adds a name with its parts: the key is the name's",
         [&parti] {
             Variante g(MarcatoreFamIndi);
             return SalvaRigaNome("I1", g, true, "Mario /Rossi/", 0, parti);
         },
         EsitoScrittura::Fatto, 30000000, true, "I1", "Mario /Rossi/"},
        {"RinominaIndividuo", [] { return RinominaIndividuo("I4", "Paolo /Verdini/", {}); },
         EsitoScrittura::Fatto, 0, true, nullptr, nullptr},
        {"RinominaIndividuo to the same name", [] { return RinominaIndividuo("I4", "Paolo /Verdini/", {}); },
         EsitoScrittura::Fatto, 0, false, nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        const QStringList prima = archivio();
        const EsitoScrittura esito = c.scrivi();
        EXPECT_EQ(esito.stato, c.stato) << c.nome;
        EXPECT_EQ(esito.chiave, c.chiave) << c.nome;
        EXPECT_EQ(esito.modificato, c.modificato) << c.nome;
        EXPECT_EQ(archivio() != prima, c.modificato) << c.nome;
        if (c.record && c.testo) EXPECT_EQ(Campo(c.record, esito.chiave, "TagTesto").toString(), c.testo) << c.nome;
    }
    // The name's part went under the name's row, not under the key handed back before.
    EXPECT_EQ(Campo("I1", 30100000, "TagTesto").toString(), "Mario");
    EXPECT_EQ(Campo("I1", 30100000, "TagProp").toString(), "30000000");
}

}  // namespace
