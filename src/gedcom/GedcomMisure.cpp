#include "gedcom/GedcomMisure.h"

#include "dates/DateGedcom.h"
#include "gedcom/GedcomRighe.h"

namespace stirpo {

namespace {

// A tag or a value compared with one of ours, without regard to case.
bool uguale(QStringView a, const char* b) { return TagUguale(a, b); }

}  // namespace

MisureGedcom::MisureGedcom(Fine fine) : fine_(std::move(fine)) {}

void MisureGedcom::riga(const RigaGedcom& r, AzioneGedcom azione) {
    switch (azione) {
    case AzioneGedcom::Nome:
        nomeAperto_ = true;
        nomeInCorso_ = ValoreMisurato{ValoreMisurato::Campo::Nome, r.rigaFile, QStringLiteral("NAME"), TestoGedcom(r.valore), 0};
        break;
    case AzioneGedcom::ContinuaNome:
        if (uguale(r.tag, "CONT")) nomeInCorso_.nome += QLatin1Char(' ');
        nomeInCorso_.nome += TestoGedcom(r.valore);
        break;
    case AzioneGedcom::Riga: nuova(r); break;
    case AzioneGedcom::Continua:
        if (!aperto_ || inNota_) break;
        if (uguale(r.tag, "CONT")) ++valore_.lunghezza;
        valore_.lunghezza += LunghezzaTestoGedcom(r.valore);
        break;
    default: break;
    }
}

void MisureGedcom::fineRecord() {
    if (nomeAperto_) {
        nomeAperto_ = false;
        nomeInCorso_.lunghezza = nomeInCorso_.nome.size();
        nome_ = qMax(nome_, nomeInCorso_.lunghezza);
        if (fine_) fine_(nomeInCorso_);
    }
    chiudi();
}

void MisureGedcom::chiudi() {
    if (!aperto_) return;
    aperto_ = false;
    if (inNota_) return;
    testo_ = qMax(testo_, valore_.lunghezza);
    if (fine_) fine_(valore_);
}

void MisureGedcom::nuova(const RigaGedcom& r) {
    chiudi();
    aperto_ = true;
    // The tag's buffer keeps its memory from value to value.
    valore_.campo = ValoreMisurato::Campo::Testo;
    valore_.riga = r.rigaFile;
    valore_.tag.resize(0);
    valore_.tag.append(r.tag.left(LunghezzaTipoGedcom));
    valore_.nome.clear();
    valore_.lunghezza = 0;
    inNota_ = TagTestoLungo(r.tag);
    const bool puntatore = PuntatoreGedcom(r.valore);
    if (uguale(r.tag, "DATE")) {
        inNota_ = false;
        valore_.campo = ValoreMisurato::Campo::Data;
        const QString data = TestoGedcom(r.valore);
        auto misura = date_.constFind(data);
        if (misura == date_.cend()) {
            const DataGedcom d = LeggiDataGedcom(data);
            // "!!INT/" escape "$$" text, or "!!" qualifier "/$$"
            if (date_.size() >= kDateTenute) date_.clear();
            misura = date_.insert(data, d.NumeroValori == 0 ? 8 + d.Calendario.size() + d.Testo.toString().size()
                                                            : 5 + d.Qualificatore.size());
        }
        valore_.lunghezza = *misura;
    } else if (TagPuntatoreOTesto(r.tag)) {
        inNota_ = inNota_ || !puntatore;
    } else if (!puntatore && !r.valore.startsWith(QLatin1String("@E"), Qt::CaseInsensitive)) {
        valore_.lunghezza = LunghezzaTestoGedcom(r.valore);
    }
}

std::pair<qsizetype, qsizetype> GedLunghezzeMassime(const QString& file) {
    LettoreGedcom lettore;
    if (!lettore.apri(file)) return {-1, -1};
    StrutturaGedcom struttura;
    struttura.azzera();
    MisureGedcom misure;
    RigaGedcom r;
    while (lettore.leggi(r)) {
        if (LivelloZero(r)) misure.fineRecord();
        misure.riga(r, struttura.analizza(r));
    }
    if (lettore.errore()) return {-1, -1};
    misure.fineRecord();
    return {misure.piuLungoTesto(), misure.piuLungoNome()};
}

}  // namespace stirpo
