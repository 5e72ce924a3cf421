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
    mittentiVuoti_.clear();
    idRecord_ = GedNuovoIdIntestazione();
    mittenti_ = {QString()};
    mittentiSegnati_ = 0;
    segnapostoAperto_ = true;
    segnapostoUsato_ = false;
    // No value read from a file holds this character, and the rows it marks are
    // rewritten before the import ends.
    segnaposto_ = QChar(1) + QStringLiteral("M") + QString::number(++intestazioni_);
    righeSegnaposto_.clear();
    mittenteTesta_.clear();
    xrefMittenteTesta_.clear();
}

// A submitter record with lines: the first after a header takes the place its list held
// for it, a later one joins the list.
void ImportatoreGedcom::mittenteDelleIntestazioni() {
    mittenteLetto_ = true;
    if (segnapostoAperto_) {
        mittenti_[0] = idRecord_;
        chiudiSegnaposto(idRecord_);
    } else {
        mittenti_.append(idRecord_);
    }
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
        if (i == 0 && segnapostoAperto_) {
            righeSegnaposto_.append(db_.LastInsertRowid());
        } else if (i >= mittentiSegnati_) {
            // The list only grows: each of its submitters is noted once.
            mittentiScritti_.insert(mittente);
            mittentiSegnati_ = i + 1;
        }
        if (tipoRecord_ == RecordGedcom::Famiglia) famigliaCorrente_.usa(chiave);
    }
}

// Rows written for the placeholder name the first submitter record with lines after the
// header; without one, the first submitter record without lines after it that a pointer
// names (one that nothing names is no record of the archive); without that, the submitter
// record the header points to; without that (the file has none, or the header's pointer
// names a record the file does not have), an anonymous one.
void ImportatoreGedcom::chiudiSegnaposto(const QString& primo) {
    if (!segnapostoAperto_) return;
    segnapostoAperto_ = false;
    if (!segnapostoUsato_) return;
    QString mittente = primo;
    if (mittente.isEmpty() && !mittentiVuoti_.isEmpty()) {
        QSet<QString> nominati;
        for (const Pendente& p : std::as_const(pendenti_))
            if (p.tipo == TipoGedcom::Mittente) nominati.insert(GedIdVoce(p.tipo, p.voce));
        for (const QString& id : std::as_const(mittentiVuoti_))
            if (nominati.contains(id)) {
                mittente = id;
                break;
            }
    }
    if (mittente.isEmpty() && !xrefMittenteTesta_.isEmpty() &&
        GedIdDelRecord(TipoGedcom::Mittente, xrefMittenteTesta_, &mittente) && mittente != mittenteTesta_)
        mittente.clear();
    if (mittente.isEmpty()) {
        mittente = GedIdRecord(TipoGedcom::Mittente, {});
        anonimi_.append(mittente);
    }
    mittentiScritti_.insert(mittente);
    // A record that names this submitter itself (the header's own SUBM line) keeps that
    // row alone: one row per submitter.
    db_.Execute(QStringLiteral("DELETE FROM Dati WHERE TagTesto = ? AND TagTipo = 'SUBM' AND TagIndiId IN "
                               "(SELECT TagIndiId FROM Dati WHERE TagTipo = 'SUBM' AND TagTesto = ?)"),
                {segnaposto_, mittente});
    for (const qint64 rowid : righeSegnaposto_) mittenteRiga_->exec({mittente, rowid});
    righeSegnaposto_.clear();
}

// The anonymous submitters the headers were given get their record: the anonymous one's
// name; so does a file without any submitter. A pointer to a submitter the file does not
// have makes none (recordMancanti), and a submitter record without lines is kept or left
// out as any record without lines (decidiVuoti). Each anonymous one is named after the
// number of its own ID, so that no two records of an archive share a name.
void ImportatoreGedcom::mittentiSenzaRecord() {
    if (anonimi_.isEmpty() && !mittenteLetto_) anonimi_.append(GedIdRecord(TipoGedcom::Mittente, {}));
    for (qsizetype i = 0; i < anonimi_.size(); ++i)
        inserisciDati(anonimi_[i], QStringLiteral("NAME"), anonimi_[i], kPrincipale,
                      QStringLiteral("Mittente anonimo n: ") + anonimi_[i].mid(1));
    anonimi_.clear();
}

}  // namespace stirpo
