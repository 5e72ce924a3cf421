// The import's DATE rows in the archive's stored form, and the change stamps (CHAN) of a
// record, of which the latest stays.
#include "gedcom/GedcomRighe.h"

#include "dates/FormaScritta.h"
#include "gedcom/GedcomMisure.h"
#include "gedcom/GedcomRigheComuni.h"
#include "gedcom/GedcomScrittura.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace stirpo {

using namespace righegedcom;

// A DATE value in the archive's stored form: "!!" and the qualifier for a date that
// was read, with its days in TagData1 and TagData2; "!!INT/" with the calendar escape
// and the text for one held as text.
//
// The value as written goes into TagNota (its written form, case-normalised) whenever the
// stored form alone would be written back otherwise: a year, a month, a qualifier the
// stored form does not keep, a calendar, a phrase cut to the field's size. Blanks at its
// end are no part of it (no line of a file keeps them safely, and the export writes none);
// those in front are kept as written.
void ImportatoreGedcom::dataRiga(RigaDati& r, const QString& valore) {
    auto letta = dateLette_.constFind(valore);
    if (letta == dateLette_.cend()) {
        if (dateLette_.size() >= kDateTenute) dateLette_.clear();
        letta = dateLette_.insert(valore, leggiData(valore));
    }
    r.testo = letta->testo;
    r.testoNull = false;
    r.data1 = letta->data1;
    r.data2 = letta->data2;
    if (!letta->nota.isEmpty()) r.nota = letta->nota;
}

ImportatoreGedcom::DataLetta ImportatoreGedcom::leggiData(const QString& valore) const {
    qsizetype fine = valore.size();
    while (fine > 0 && (valore[fine - 1] == u' ' || valore[fine - 1] == u'\t')) --fine;
    const QString scritta = NormalizzaDataScritta(valore.left(fine));
    const DataMemorizzata m = MemorizzaDataGedcom(scritta);
    DataLetta d{m.testo, m.data1, m.data2, QString()};
    if (scritta.trimmed().isEmpty()) return d;
    const QString tenuto = m.testo.left(lunghezzaTesto_);
    const int ampio = std::numeric_limits<int>::max() / 4;
    // A stored form cut to the column is kept whole as written, whatever it still says.
    if (tenuto.size() < m.testo.size() ||
        ValoreDataGedcom(tenuto, m.data1, m.data2, true, ampio) != ValoreDataScritta(scritta, true, ampio)) {
        d.nota = scritta;
    }
    return d;
}

// A record has one change stamp: of several, the latest (by date, time, then place in
// the file) stays, and each other one goes with the rows under it, reported.
void ImportatoreGedcom::chiudiCambi() {
    if (cambi_.size() > 1) {
        // Times compare as times: 10:00:00 is later than 9:05:00.
        const auto ordine = [](const Cambio& c) { return std::tuple(c.giorno, SecondiOra(c.ora), c.chiave); };
        const auto ultimo = std::max_element(cambi_.cbegin(), cambi_.cend(),
                                             [&](const Cambio& a, const Cambio& b) { return ordine(a) < ordine(b); });
        for (auto c = cambi_.cbegin(); c != cambi_.cend(); ++c) {
            if (c == ultimo) continue;
            for (const qint64 rowid : c->righe) righe_ -= togliRiga_->exec({rowid});
            segnala(c->rigaFile, TestoCambioSuperato, (c->data.trimmed() + u' ' + c->ora.trimmed()).trimmed());
        }
    }
    cambi_.clear();
}

// A row of a change stamp (the CHAN or a row under it), just written: its rowid, and the
// stamp's date and time.
void ImportatoreGedcom::segnaCambio(const RigaDati& r) {
    for (Cambio& c : cambi_) {
        if (r.chiave < c.chiave || r.chiave - c.chiave >= kPrincipale) continue;
        c.righe.append(db_.LastInsertRowid());
        if (c.chiaveData != 0 && r.chiave == c.chiaveData) {
            c.data = r.dataTesto;
            if (!r.data1.isNull()) c.giorno = r.data1.toDouble();
        } else if (c.chiaveData != 0 && r.genitore == c.chiaveData && c.ora.isEmpty() && uguale(r.tipo, "TIME")) {
            c.ora = r.testo;
        }
        return;
    }
}

}  // namespace stirpo
