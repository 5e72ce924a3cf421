// Chart boxes whose summaries' rows were read ahead a block of persons at a time.

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "dates/Condivise.h"
#include "dates/FormaScritta.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "support/RigheProva.h"
#include "windows/Condivise.h"

#include "GraficaProva.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// More persons than one statement reads, so that the last block is a short one.
constexpr int kPersone = SchedeInBlocco + 23;

void Data(const QString& id, qint64 genitore, qint64 chiave, const QVariant& testo, const QVariant& giorno,
          const QVariant& scritta = {}) {
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagNota) "
                        "VALUES (?, 'DATE', ?, ?, ?, ?, ?)",
                        {id, QString::number(genitore), chiave, testo, giorno, scritta});
}

QString id(int n) { return QStringLiteral("I%1").arg(n); }

// A chart box as the work tree asks for it.
void casella(int indice, const QString& persona) {
    SchedaIndividuo(persona, true, NomeIndividuo(persona), QString(), 1, indice, false, false);
}

class SchedeAvantiTest : public GraficaFixture {
protected:
    void SetUp() override {
        GraficaFixture::SetUp();
        TuttoAcceso();
        UscitaCarta = true;
        FinestraImpostaStampa = &impostaStampa;
    }
    void TearDown() override {
        FinestraImpostaStampa = nullptr;
        GraficaFixture::TearDown();
    }

    // Persons with titles, births on a few repeated days, some deaths with place and
    // cause, spouses in one or two families (the second one first in order) and a family
    // without another spouse; written in one transaction.
    static void Persone() {
        DbArchivio->BeginTrans();
        for (int n = 1; n <= kPersone; ++n) {
            const QString p = id(n);
            Persona(p, QStringLiteral("Nome%1 /Cognome%2/").arg(n).arg(n % 17), n % 2 ? "M" : "F");
            if (n % 11 == 0) continue;   // no rows of his own
            Riga(p, "TITL", 20000000, {}, QStringLiteral("Dr %1").arg(n));
            Riga(p, "BIRT", 30000000);
            Sotto(p, "PLAC", 30000000, 30100000, QStringLiteral("Luogo%1, , Stato").arg(n % 5));
            // Exact days and qualified ones, each met by many persons; a written year.
            const double giorno = vb::DateSerial(1800 + n % 7, 1 + n % 3, 1 + n % 4);
            Data(p, 30000000, 30200000, n % 3 ? "!!/$$" : "!!ABT/$$", giorno, n % 13 == 0 ? QVariant("1801") : QVariant());
            if (n % 5 == 0) {
                Riga(p, "DEAT", 50000000);
                Sotto(p, "PLAC", 50000000, 50100000, "Milano");
                Sotto(p, "CAUS", 50000000, 50200000, QStringLiteral("febbre %1").arg(n % 4));
                Data(p, 50000000, 50300000, "!!BEF/$$", vb::DateSerial(1880, 1 + n % 2, 1));
            }
            if (n % 3 == 0) {
                const QString s = QStringLiteral("S%1").arg(n);
                Persona(s, QStringLiteral("Coniuge%1 /Altro/").arg(n), n % 2 ? "F" : "M");
                FamigliaProva(QStringLiteral("F%1").arg(n), n % 2 ? p : s, n % 2 ? s : p);
                Riga(QStringLiteral("F%1").arg(n), "MARR", 30000000);
                Sotto(QStringLiteral("F%1").arg(n), "PLAC", 30000000, 30100000, "Roma");
            }
            if (n % 9 == 0) {
                const QString s = QStringLiteral("T%1").arg(n);
                Persona(s, QStringLiteral("Seconda%1 /Moglie/").arg(n), "F");
                FamigliaProva(QStringLiteral("G%1").arg(n), p, s);
                DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 2 WHERE FamConiugeId = ?", {"F" + QString::number(n)});
                DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 1 WHERE FamConiugeId = ?", {"G" + QString::number(n)});
            }
            if (n % 25 == 0) FamigliaProva(QStringLiteral("H%1").arg(n), p, "");
        }
        DbArchivio->CommitTrans();
    }

    ImpostaStampaFinta impostaStampa;
};

}  // namespace

// Every box read ahead holds the text and size of the same box queried person by person,
// under each setting that changes what is read: in the order asked for and in another,
// with an ID in other letters, an ID twice, and an ID of nobody. Once read, the rows are
// no longer looked for in the archive: the boxes stay the same after the persons' rows
// (and, when spouses were read too, the spouse links) are gone.
TEST_F(SchedeAvantiTest, BoxesReadAheadHoldTheTextsOfBoxesQueriedOneByOne) {
    Persone();
    QStringList ids;
    for (int n = 1; n <= kPersone; ++n) ids << id(n);
    ids << "i27" << "I1" << "I99999";
    struct Caso {
        const char* nome;
        quint8 luogoMatrimonio, dataMatrimonio, causa, codice, contenuto;
        bool coniugiLetti;   // the spouses are read ahead too
    } casi[] = {
        {"spouses alone", 0, 0, 1, 0, 2, true},
        {"spouses with the code", 0, 0, 0, 1, 0, true},
        {"spouses with the marriage place", 1, 0, 1, 0, 2, false},
        {"spouses with the marriage date", 0, 1, 0, 0, 2, false},
        {"picture only", 0, 0, 1, 1, 1, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MostraLuogoMatrimonio = c.luogoMatrimonio;
        MostraDataMatrimonio = c.dataMatrimonio;
        MostraCausaMorte = c.causa;
        ConCodice = c.codice;
        ContenutoCasella = c.contenuto;
        DbArchivio->BeginTrans();
        CaselleAlbero.assign(size_t(ids.size()), CasellaAlbero{});
        for (int k = 0; k < ids.size(); ++k) casella(k, ids[k]);
        const std::vector<CasellaAlbero> attese = CaselleAlbero;
        ASSERT_EQ(attese[0].TestoCasella.contains("Dr 1\r\n"), c.contenuto != 1);
        ASSERT_EQ(attese[size_t(kPersone) - 1].TestoCasella.contains("Dr " + QString::number(kPersone)), c.contenuto != 1);
        {
            SerieSchede serie;
            LeggiSchedeAvanti(ids);
            DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'I%'");
            if (c.coniugiLetti) DbArchivio->Execute("DELETE FROM RelConiugi");
            for (int giro = 0; giro < 2; ++giro) {
                CaselleAlbero.assign(size_t(ids.size()), CasellaAlbero{});
                for (int i = 0; i < ids.size(); ++i) {
                    const int k = giro == 0 ? i : int(ids.size()) - 1 - i;
                    casella(k, ids[k]);
                }
                for (int k = 0; k < ids.size(); ++k) {
                    SCOPED_TRACE(ids[k].toStdString());
                    EXPECT_EQ(CaselleAlbero[size_t(k)].TestoCasella, attese[size_t(k)].TestoCasella);
                    EXPECT_EQ(CaselleAlbero[size_t(k)].LarghezzaCasella, attese[size_t(k)].LarghezzaCasella);
                    EXPECT_EQ(CaselleAlbero[size_t(k)].AltezzaCasella, attese[size_t(k)].AltezzaCasella);
                }
            }
            // A person not asked for is read from the archive as it is now.
            Persona("I77777", "Nuovo /Arrivato/");
            Riga("I77777", "TITL", 20000000, {}, "Prof");
            casella(0, "I77777");
            EXPECT_EQ(CaselleAlbero[0].TestoCasella.contains("Prof"), c.contenuto != 1);
            // Forgotten, the rows are looked for again.
            LeggiSchedeAvanti({});
            casella(0, "I2");
            EXPECT_FALSE(CaselleAlbero[0].TestoCasella.contains("Dr 2"));
        }
        DbArchivio->Rollback();
    }
}

// A date composed once in a chart is composed again for another stored form, another day,
// another written form or another calendar.
TEST_F(SchedeAvantiTest, ADateComposedOnceIsReusedOnlyForTheSameDate) {
    const double giorno = vb::DateSerial(1850, 3, 12);
    // A month written without its day, and the same stored date without its written form.
    const DataMemorizzata mese = MemorizzaDataGedcom("ABT MAR 1460");
    struct Data_ {
        QVariant testo, giorno, scritta;
    } date[] = {
        {"!!/$$", giorno, {}},
        {"!!/$$", giorno + 1, {}},
        {"!!ABT/$$", giorno, {}},
        {mese.testo, mese.data1, "ABT MAR 1460"},
        {mese.testo, mese.data1, {}},
        {"!!/$$", giorno, {}},
    };
    QStringList ids;
    for (int n = 0; n < 6; ++n) {
        ids << id(n);
        Persona(id(n), "Anna /Rossi/");
        Riga(id(n), "BIRT", 30000000);
        Data(id(n), 30000000, 30100000, date[n].testo, date[n].giorno, date[n].scritta);
    }
    CaselleAlbero.assign(6, CasellaAlbero{});
    QStringList attese[2];
    for (int calendario = 0; calendario < 2; ++calendario) {
        CalendarioCorrente = calendario;
        for (int n = 0; n < 6; ++n) {
            casella(n, id(n));
            attese[calendario] << CaselleAlbero[size_t(n)].TestoCasella;
        }
    }
    CalendarioCorrente = 0;
    // The cases differ from each other but for the same date twice, and by calendar.
    EXPECT_EQ(QSet<QString>(attese[0].begin(), attese[0].end()).size(), 5) << attese[0].join("|").toStdString();
    EXPECT_EQ(attese[0][0], attese[0][5]);
    EXPECT_NE(attese[0][0], attese[1][0]);
    EXPECT_TRUE(attese[0][3].contains(" mar 1460\r\n")) << attese[0][3].toStdString();
    SerieSchede serie;
    LeggiSchedeAvanti(ids);
    for (int calendario : {0, 1, 0}) {
        CalendarioCorrente = calendario;
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(n);
            casella(n, id(n));
            EXPECT_EQ(CaselleAlbero[size_t(n)].TestoCasella, attese[calendario][n]);
        }
    }
    CalendarioCorrente = 0;
}
