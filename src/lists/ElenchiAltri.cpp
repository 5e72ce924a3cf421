#include "lists/ElenchiAltri.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/NomiDate.h"
#include "lists/ElenchiRecord.h"
#include "lists/RighePerRecord.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

#include <optional>

namespace stirpo {

namespace {

constexpr int kTestoPrimoTipo = 247;
constexpr int kLunghezzaNota = 50;

const TipoElenco kTipi[] = {
    {"REPO", QLatin1Char('R'), "NAME", 9},   {"SOUR", QLatin1Char('S'), "TITL", 10},
    {"NOTE", QLatin1Char('N'), "NOTE", 4},   {"OBJE", QLatin1Char('O'), "TITL", 6},
    {"_HIST", QLatin1Char('E'), "TYPE", 2},  {"HEAD", QLatin1Char('H'), "FILE", 33},
    {"SUBM", QLatin1Char('M'), "NAME", 34},  {"SUBN", QLatin1Char('C'), "FAMF", 35},
    {"_GROUP", QLatin1Char('G'), "NAME", 47},
};

QString nonDefinito(const QString& titolo) { return titolo.isEmpty() ? VocStr(236) : titolo; }

// The long-text tags keep their value in TagNota.
bool inNota(const TipoElenco& t) {
    return qstrcmp(t.titolo, "NOTE") == 0 || qstrcmp(t.titolo, "FILE") == 0;
}

int tipoDaLettera(const QString& id) {
    if (id.isEmpty()) return -1;
    for (int t = 0; t <= 8; ++t)
        if (kTipi[t].lettera == id[0].toUpper()) return t;
    return -1;
}

}  // namespace

const TipoElenco* DatiTipoElenco(int tipo) { return tipo >= 0 && tipo <= 8 ? &kTipi[tipo] : nullptr; }

QString NomeTipoRecord(int tipo) { return tipo >= 0 && tipo <= 8 ? VocStr(kTestoPrimoTipo + tipo) : QString(); }

QString TitoloElenco(int tipo, const QString& valore) {
    if (tipo != 2) return valore;
    qsizetype inizio = 0;
    while (inizio < valore.size() && valore[inizio] == QLatin1Char(' ')) ++inizio;
    return valore.mid(inizio, kLunghezzaNota);
}

bool RiempiAltri(ModelloElenco& modello, int tipo) {
    const TipoElenco* t = DatiTipoElenco(tipo);
    if (!t) return false;
    const bool eventi = tipo == 4;
    modello.ImpostaColonnaData(eventi ? colonne::kEventoData : -1);
    return RiempiElencoTipo(modello, tipo, NomeFinestra(Vista::SelHORS) + QStringLiteral("Riempi"), [&](AvanzamentoElenco& avanzamento) {
        // The range of IDs that begin with the letter, in either case, as the ID index
        // orders them (without regard to case). The engine tells the titling and dating
        // top rows apart, so a row costs its ID and two flags unless it is one of them.
        auto st = DbArchivio->Prepare(
            QStringLiteral("SELECT TagIndiId, TagProp = TagIndiId AND TagTipo = ?, %1, "
                           "TagProp = TagIndiId AND TagTipo = 'DATE', TagData1, TagTesto, TagData2, TagNota FROM Dati "
                           "WHERE TagIndiId >= ? AND TagIndiId < ? ORDER BY TagIndiId, TagKey")
                .arg(inNota(*t) ? QLatin1String("TagNota") : QLatin1String("TagTesto")));
        st->bindText(0, QString::fromLatin1(t->titolo));
        st->bindText(1, QString(t->lettera));
        st->bindText(2, QString(QChar(t->lettera.unicode() + 1)));
        QString testo;
        std::optional<double> giorno;
        QString dataScritta;  // a date written with less than a day shows as written
        bool datato = false;
        RighePerRecord record([&](const QString& id) {
            const QString titoloRiga = nonDefinito(testo);
            if (eventi) {
                const QString data = !dataScritta.isEmpty() ? dataScritta
                                     : giorno              ? TestoDataElenco(giorno)
                                                           : VocStr(236);
                modello.AccodaRiga(id, {titoloRiga, data, id, QStringView()}, giorno);
            } else {
                modello.AccodaRiga(id, {titoloRiga, id, QStringView()});
            }
            avanzamento.riga();
        });
        while (st->step()) {
            if (record.Nuovo(st->text(0))) {
                testo.clear();
                giorno.reset();
                dataScritta.clear();
                datato = false;
            }
            // A Null value reads as empty: the record is "Non definito" and the rest follow.
            if (st->integer(1) != 0) testo = TitoloElenco(tipo, st->text(2));
            if (eventi && !datato && st->integer(3) != 0) {
                datato = true;
                if (!st->isNull(4)) giorno = st->real(4);
                if (!st->isNull(7))
                    dataScritta = TestoDataScritta(Variante::DaDb(st->value(5)), Variante::DaDb(st->value(4)),
                                                   Variante::DaDb(st->value(6)), Variante::DaDb(st->value(7)),
                                                   CalendarioCorrente, false);
            }
        }
        record.Fine();
    });
}

void ReazioniElencoAltri::RecordCambiato(int tipo, const QString& id, CambioRecord cambio) {
    if (cambio != CambioRecord::Eliminato || tipo == TipoRecord::Indi || tipo == TipoRecord::Fam) return;
    // The list of the list context, as the deletion was asked from it.
    const int contesto = TipoRecordCorrente;
    if (contesto <= 8 && ElencoCaricato(contesto)) {
        if (contesto != tipo_) return;
        ElencoRecord* elenco = ElencoCaricato(tipo_);
        // A list on show needs no refill for it.
        if (StatoElenchi[size_t(tipo_)] == 1) ArchivioModificato = 0;
        const int riga = elenco->RigaDaChiave(id);
        if (riga >= 0) elenco->RimuoviRiga(riga);
        if (elenco->NumeroRighe() == 0 && !elenco->PulsanteAbilitato(pulsanti::kAltroSeleziona)) elenco->Pulsanti(2);
        ImpostaAzioneSuScelta(false);
        return;
    }
    if (tipoDaLettera(id) != tipo_) return;
    AlberoTag* albero = AlberoInLavoro();
    if (AlberiAperti == 1 && albero && albero->InUso())
        if (ElencoRecord* elenco = ElencoCaricato(tipo_)) {
            const int riga = elenco->RigaDaChiave(id);
            if (riga >= 0) elenco->RimuoviRiga(riga);
        }
}

}  // namespace stirpo
