// The import's submitters: the header's, given to every record that names none of its
// own, and a record for every submitter ID.
#include "gedcom/GedcomRighe.h"

#include "gedcom/GedcomId.h"
#include "gedcom/GedcomRigheComuni.h"

namespace stirpo {

using namespace righegedcom;

// A header opens its own submitters' list, its first place held by a mark until its
// submitter is known.
void ImportatoreGedcom::apriIntestazione() {
    chiudiSegnaposto();
    idRecord_ = GedNuovoIdIntestazione();
    mittenti_ = {QString()};
    segnapostoAperto_ = true;
    segnapostoUsato_ = false;
    // No value read from a file holds this character, and the rows it marks are
    // rewritten before the import ends.
    segnaposto_ = QChar(1) + QStringLiteral("M") + QString::number(++intestazioni_);
    righeSegnaposto_.clear();
    mittenteTesta_.clear();
}

// The submitters of the current header for every record that names none of its own.
void ImportatoreGedcom::scriviMittentiRecord() {
    if (tipoRecord_ == RecordGedcom::Mittente) return;
    if ((tipoRecord_ == RecordGedcom::Individuo || tipoRecord_ == RecordGedcom::Famiglia) && propriMittenti_) return;
    for (qsizetype i = 0; i < mittenti_.size(); ++i) {
        qint32 chiave = 0;
        if (!struttura_.prossimaChiavePrincipale(&chiave)) {
            segnala(rigaRecord_, int(MotivoGedcom::MittenteSenzaPosto), idRecord_);
            return;
        }
        QString mittente = mittenti_[i];
        if (i == 0 && segnapostoAperto_) {
            mittente = segnaposto_;
            segnapostoUsato_ = true;
        } else if (mittentiNominati_.contains(mittente)) {
            continue;  // the record names it already
        }
        inserisciDati(idRecord_, QStringLiteral("SUBM"), idRecord_, chiave, mittente);
        if (i == 0 && segnapostoAperto_) righeSegnaposto_.append(db_.LastInsertRowid());
        if (tipoRecord_ == RecordGedcom::Famiglia) famigliaCorrente_.usa(chiave);
    }
}

// Rows written for the placeholder name the first submitter record after the header;
// without one, the submitter the header points to; without that, an anonymous one.
void ImportatoreGedcom::chiudiSegnaposto(const QString& primo) {
    if (!segnapostoAperto_) return;
    segnapostoAperto_ = false;
    if (!segnapostoUsato_) return;
    const QString mittente = !primo.isEmpty()            ? primo
                             : !mittenteTesta_.isEmpty() ? mittenteTesta_
                                                         : GedIdRecord(TipoGedcom::Mittente, {});
    // A record that names this submitter itself (the header's own SUBM line) keeps that
    // row alone: one row per submitter.
    db_.Execute(QStringLiteral("DELETE FROM Dati WHERE TagTesto = ? AND TagTipo = 'SUBM' AND TagIndiId IN "
                               "(SELECT TagIndiId FROM Dati WHERE TagTipo = 'SUBM' AND TagTesto = ?)"),
                {segnaposto_, mittente});
    for (const qint64 rowid : righeSegnaposto_) mittenteRiga_->exec({mittente, rowid});
    righeSegnaposto_.clear();
}

// Every submitter ID the import gave (to a record without lines, to a pointer whose
// record is missing, to the placeholder) gets a record: the anonymous submitter's name.
// A file without any submitter gets one as well.
void ImportatoreGedcom::mittentiSenzaRecord() {
    const qint32 inizio = GedValoreIniziale(TipoGedcom::Mittente);
    if (GedContatore(TipoGedcom::Mittente) == inizio) GedIdRecord(TipoGedcom::Mittente, {});
    const qint32 fine = GedContatore(TipoGedcom::Mittente);
    for (qint32 n = inizio; n < fine; ++n) {
        if (mittentiConRighe_.contains(n)) continue;
        const QString id = QStringLiteral("M") + QString::number(n);
        inserisciDati(id, QStringLiteral("NAME"), id, kPrincipale, QStringLiteral("Mittente anonimo n: ") + QString::number(n));
    }
}

}  // namespace stirpo
