#include "gedcom/GedcomRighe.h"

#include "gedcom/GedcomId.h"
#include "gedcom/GedcomRigheComuni.h"
#include "store/Condivise.h"

#include <algorithm>

namespace stirpo {

using namespace righegedcom;

namespace {

constexpr int kLunghezzaTipo = LunghezzaTipoGedcom;
// Below this size a file's rows go straight into the indexes, with the size checks.
constexpr qint64 kFilePiccolo = 256 * 1024;

}  // namespace

ImportatoreGedcom::ImportatoreGedcom(jet::Database& db) : db_(db) {}

ImportatoreGedcom::~ImportatoreGedcom() = default;

void ImportatoreGedcom::inizia(qint64 byteFile) {
    const jet::TableDef dati = db_.GetTableDef(QStringLiteral("Dati"));
    const jet::TableDef individuo = db_.GetTableDef(QStringLiteral("Individuo"));
    const jet::TableDef coniugi = db_.GetTableDef(QStringLiteral("RelConiugi"));
    const jet::TableDef figli = db_.GetTableDef(QStringLiteral("RelFigli"));
    lunghezzaTesto_ = dati.field(QStringLiteral("TagTesto")).Size;
    lunghezzaNome_ = individuo.field(QStringLiteral("Nome")).Size;
    misuraId_ = dati.field(QStringLiteral("TagIndiId")).Size;
    misuraTipo_ = dati.field(QStringLiteral("TagTipo")).Size;
    misuraProp_ = dati.field(QStringLiteral("TagProp")).Size;
    misuraIndi_ = individuo.field(QStringLiteral("IndiId")).Size;
    misuraSesso_ = individuo.field(QStringLiteral("Sesso")).Size;
    misuraConiugeIndi_ = coniugi.field(QStringLiteral("IndiId")).Size;
    misuraConiugeFam_ = coniugi.field(QStringLiteral("FamConiugeId")).Size;
    misuraFiglioIndi_ = figli.field(QStringLiteral("IndiId")).Size;
    misuraFiglioFam_ = figli.field(QStringLiteral("FamFiglioId")).Size;
    misuraTipoFam_ = figli.field(QStringLiteral("TipoFamId")).Size;
    LunghezzaTesto = lunghezzaTesto_;  // the size TroncaNome fits names to
    GedLeggiContatori(db_);
    GedRiservaTabelle(byteFile);
    // Only inside the caller's transaction: a rollback must be able to bring them back.
    // A small file keeps them: dropping and rebuilding indexes and checks changes the
    // schema, which costs a small import (a few records) many times what its rows do.
    for (const jet::TableDef* t : {&dati, &individuo, &coniugi, &figli}) {
        if (db_.TransactionDepth() == 0 || byteFile < kFilePiccolo) break;
        db_.DeferSizeChecks(t->Name);
        // Built once from the rows sorted is far cheaper than row by row, as long as the
        // rows already there are few.
        if (GedArchivioVuoto()) db_.DeferIndexes(t->Name);
    }
    primaRelFigli_ = db_.Scalar(QStringLiteral("SELECT MAX(rowid) FROM RelFigli")).toLongLong();
    primaRelConiugi_ = db_.Scalar(QStringLiteral("SELECT MAX(rowid) FROM RelConiugi")).toLongLong();
    primaDati_ = db_.Scalar(QStringLiteral("SELECT MAX(rowid) FROM Dati")).toLongLong();
    primaPersona_ = quint32(GedValoreIniziale(TipoGedcom::Individuo));
    primaFamiglia_ = quint32(GedValoreIniziale(TipoGedcom::Famiglia));
    // A lineage-linked file spends some 160 bytes a person, and has about a family for
    // every three persons and a link for every one of either side.
    const auto stima = size_t(qMin<qint64>(byteFile / 160, 50'000'000));
    persone_.reserve(stima);
    famiglie_.reserve(stima / 3);
    for (QVector<Legame>* v : {&coniugiPersone_, &figliPersone_, &coniugiFamiglie_, &figliFamiglie_})
        v->reserve(qsizetype(stima));
    insDati_ = db_.Prepare(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, "
                                          "TagData2, TagNota) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insIndividuo_ = db_.Prepare(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"));
    insConiugi_ = db_.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)"));
    insFigli_ = db_.Prepare(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId, OrdineFigli, "
                                           "OrdineGenitori) VALUES (?, ?, ?, ?, ?)"));
    mittenteRiga_ = db_.Prepare(QStringLiteral("UPDATE Dati SET TagTesto = ? WHERE rowid = ?"));
    togliRiga_ = db_.Prepare(QStringLiteral("DELETE FROM Dati WHERE rowid = ?"));
    testoRiga_ = db_.Prepare(QStringLiteral("UPDATE Dati SET TagTesto = NULL, TagNota = ? WHERE rowid = ?"));
    rinvii_.clear();
    struttura_.azzera();
}

void ImportatoreGedcom::segnala(qint64 riga, int testo, const QString& dettaglio) {
    segnalazioni_.append(SegnalazioneGedcom{riga, testo, dettaglio});
}

void ImportatoreGedcom::segnalaInCima(qint64 riga, int testo, const QString& dettaglio) {
    segnalazioni_.prepend(SegnalazioneGedcom{riga, testo, dettaglio});
    if (rifiuto_ >= 0) ++rifiuto_;
    if (inizioTolti_ >= 0) ++inizioTolti_;
}

void ImportatoreGedcom::taglio(qint64 riga, QStringView tag, qsizetype prima, qsizetype dopo) {
    segnala(riga, TestoValoreTagliato, DettaglioTaglio(tag, prima, dopo));
}

namespace {

// The kind of record an ASSO line points to, by the TYPE line under it.
TipoGedcom TipoAsso(QStringView tipo) {
    tipo = tipo.trimmed();
    if (uguale(tipo, "FAM")) return TipoGedcom::Famiglia;
    if (uguale(tipo, "SOUR")) return TipoGedcom::Sorgente;
    if (uguale(tipo, "NOTE")) return TipoGedcom::Nota;
    if (uguale(tipo, "OBJE")) return TipoGedcom::Oggetto;
    if (uguale(tipo, "REPO")) return TipoGedcom::Collezione;
    if (uguale(tipo, "SUBM")) return TipoGedcom::Mittente;
    if (uguale(tipo, "SUBN")) return TipoGedcom::Contenuto;
    return TipoGedcom::Individuo;
}

}  // namespace

// The lines that went with the last refused line or record are counted into its entry.
void ImportatoreGedcom::chiudiRifiuto() {
    if (rifiuto_ < 0) return;
    SegnalazioneGedcom& s = segnalazioni_[rifiuto_];
    s.dettaglio = DettaglioConRighe(s.dettaglio, saltate_ + 1, s.testo == int(MotivoGedcom::RecordIgnoto));
    rifiuto_ = -1;
    saltate_ = 0;
}

void ImportatoreGedcom::tratta(const RigaGedcom& riga) {
    // A level-0 line ends the record before it, whose keys the structure still holds.
    if (LivelloZero(riga)) chiudiRecord();
    const AzioneGedcom azione = struttura_.analizza(riga);
    if (azione == AzioneGedcom::Saltata) {
        ++saltate_;
        return;
    }
    chiudiRifiuto();
    // Kept as read, and said: a tag of other characters than GEDCOM's.
    if (RigaTenuta(azione) && !TagRegolare(riga.tag)) segnala(riga.rigaFile, TestoTagIrregolare, TagVisibile(riga.tag));
    if (RigaTenuta(azione) && azione != AzioneGedcom::Record) conRighe_ = true;
    switch (azione) {
    case AzioneGedcom::Record: apriRecord(riga); break;
    case AzioneGedcom::Fine:
        tipoRecord_ = RecordGedcom::Nessuno;
        idRecord_.clear();
        break;
    case AzioneGedcom::Rifiutata:
        if (LivelloZero(riga)) {
            tipoRecord_ = RecordGedcom::Ignoto;
            idRecord_.clear();
            // A pointer to it names a record of the file, though not one the archive gets.
            if (!riga.xref.isEmpty()) saltati_.insert(riga.xref.toString().toCaseFolded());
        }
        segnala(riga.rigaFile, int(struttura_.motivo()), riga.testo.toString());
        // Whether the lines under it went with it (an unreadable level and a CONT or CONC
        // alone take none).
        // Under a repeated link each line left out has its entry of its own.
        rifiutate_.insert(riga.rigaFile, struttura_.motivo() != MotivoGedcom::Illeggibile &&
                                             struttura_.motivo() != MotivoGedcom::ContinuaSenzaRiga &&
                                             struttura_.motivo() != MotivoGedcom::SottoRipetuto &&
                                             struttura_.motivo() != MotivoGedcom::SottoTolta);
        rifiuto_ = segnalazioni_.size() - 1;
        saltate_ = 0;
        // A line under a repeated link that the first has already: the repeat's.
        if (!ripetuti_.isEmpty() && struttura_.ripetuto() &&
            (struttura_.motivo() == MotivoGedcom::SottoRipetuto || struttura_.motivo() == MotivoGedcom::SottoTolta)) {
            ripetuti_.last().voci.append(rifiuto_);
            ripetuti_.last().sotto.append(riga.rigaFile);
        }
        break;
    case AzioneGedcom::Saltata: break;
    case AzioneGedcom::Nome:
        persona_.nome = TestoGedcom(riga.valore);
        persona_.conNome = true;
        persona_.rigaNome = riga.rigaFile;
        break;
    case AzioneGedcom::ContinuaNome:
        if (uguale(riga.tag, "CONT")) persona_.nome += QLatin1Char(' ');
        persona_.nome += TestoGedcom(riga.valore);
        break;
    case AzioneGedcom::Sesso:
        persona_.sesso = TestoGedcom(riga.valore);
        persona_.rigaSesso = riga.rigaFile;
        break;
    case AzioneGedcom::ContinuaSesso:
        if (uguale(riga.tag, "CONT")) persona_.sesso += QLatin1Char(' ');
        persona_.sesso += TestoGedcom(riga.valore);
        break;
    case AzioneGedcom::Fams:
    case AzioneGedcom::Famc: legame(riga, azione == AzioneGedcom::Fams); break;
    case AzioneGedcom::Figlio:
        membroFamiglia(riga.tag, puntatore(TipoGedcom::Individuo, riga.valore, riga.rigaFile), 0);
        break;
    case AzioneGedcom::Pedi: pedi(riga); break;
    case AzioneGedcom::Ripetuto: {
        // One with the first link: said on its line; the lines under it go under the first.
        // A link to a record the archive does not get is no link: its pointer is kept for
        // the end, as the first one's is (puntatoriTolti).
        segnala(riga.rigaFile, int(MotivoGedcom::LegameRipetuto), riga.testo.toString());
        const TipoGedcom tipo = unoDi(riga.tag, {"CHIL", "HUSB", "WIFE"}) ? TipoGedcom::Individuo : TipoGedcom::Famiglia;
        puntatore(tipo, riga.valore, riga.rigaFile);
        ripetuti_.append({riga.rigaFile, {segnalazioni_.size() - 1}, {}});
        ripetiLegame();
        break;
    }
    case AzioneGedcom::Riga:
        if (struttura_.sottoLegame()) sottoLegame(riga, false);
        nuovaRiga(riga);
        break;
    case AzioneGedcom::Continua: continua(riga); break;
    }
}

// A note record's main row, its text begun with the record line's value.
void ImportatoreGedcom::apriNota(const RigaGedcom& riga) {
    RigaDati& r = riga_;
    r = RigaDati{};
    r.attiva = true;
    r.id = idRecord_;
    r.genitore = 0;
    r.chiave = kPrincipale;
    r.tipo = QStringLiteral("NOTE");
    aggiungiTestoGedcom(r.nota, riga.valore);
    r.inNota = true;
}

void ImportatoreGedcom::apriRecord(const RigaGedcom& riga) {
    tipoRecord_ = struttura_.record();
    legameRiga_.attesa = pediRiga_.attesa = false;
    legamiRecord_.resize(0);
    legameCorrente_ = -1;
    rigaRecord_ = riga.rigaFile;
    conRighe_ = false;
    propriMittenti_ = false;
    mittentiNominati_.clear();
    const QStringView xref = riga.xref;
    bool duplicato = false;
    switch (tipoRecord_) {
    case RecordGedcom::Intestazione: apriIntestazione(); break;
    case RecordGedcom::Individuo:
        idRecord_ = GedNuovoIdIndividuo(xref, &duplicato);
        persona_ = Persona{};
        persona_.attiva = true;
        persona_.id = idRecord_;
        break;
    case RecordGedcom::Famiglia:
        idRecord_ = GedIdRecord(TipoGedcom::Famiglia, xref, &duplicato);
        famigliaCorrente_ = PostiFamiglia{};
        break;
    case RecordGedcom::Nota:
        idRecord_ = GedIdRecord(TipoGedcom::Nota, xref, &duplicato);
        apriNota(riga);
        break;
    case RecordGedcom::Mittente:
        // It becomes the header's submitter when its record ends with lines.
        idRecord_ = GedIdRecord(TipoGedcom::Mittente, xref, &duplicato);
        break;
    default: idRecord_ = GedIdRecord(TipoIdRecord(tipoRecord_), xref, &duplicato); break;
    }
    if (duplicato) segnala(riga.rigaFile, int(MotivoGedcom::XrefDuplicato), xref.toString() + QStringLiteral(" → ") + idRecord_);
    ++record_;
    xrefRecord_.resize(0);  // the buffer keeps its memory from record to record
    xrefRecord_.append(xref);
    tagRecord_ = riga.tag.toString().toUpper();
    const QString& tag = tagRecord_;
    auto kind = std::find_if(perTipo_.begin(), perTipo_.end(), [&](const QPair<QString, qint64>& p) { return p.first == tag; });
    if (kind == perTipo_.end()) perTipo_.append({tag, 1});
    else ++kind->second;
}

void ImportatoreGedcom::chiudiRecord() {
    scriviFiglio();
    // A record without lines, whatever its kind: no line under its level-0 line was kept
    // (a note's text on that line, or continued, is a line of it). Whether the archive
    // keeps it is known at the end (decidiVuoti).
    const bool vuoto = !conRighe_ && !idRecord_.isEmpty() && tipoRecord_ != RecordGedcom::Intestazione &&
                       tipoRecord_ != RecordGedcom::Ignoto && tipoRecord_ != RecordGedcom::Nessuno &&
                       (tipoRecord_ != RecordGedcom::Nota || (riga_.attiva && bianco(riga_.nota)));
    bool scritto = false;
    qint64 rowid = 0;
    if (persona_.attiva) {
        contaLegamiPersona();
        scriviPersona();
        scritto = true;
        rowid = db_.LastInsertRowid();
    }
    if (riga_.attiva) {
        scriviRiga(riga_);
        scritto = true;
        if (tipoRecord_ == RecordGedcom::Nota) rowid = db_.LastInsertRowid();
    }
    chiudiCambi();
    // A record without lines gets nothing the file does not give.
    if (scritto && !vuoto) scriviMittentiRecord();
    // A submitter with lines is the submitter of the records the header's list gives one;
    // one without lines only when a pointer names it (chiudiSegnaposto): else it is no
    // record of the archive (decidiVuoti), and no row names it.
    if (tipoRecord_ == RecordGedcom::Mittente && !idRecord_.isEmpty()) {
        if (!vuoto) mittenteDelleIntestazioni();
        else if (segnapostoAperto_) mittentiVuoti_.append(idRecord_);
    }
    if (tipoRecord_ == RecordGedcom::Famiglia) {
        famigliaCorrente_.record = scritto;
        postiFamiglia(quint32(numeroId(idRecord_))) = famigliaCorrente_;
    }
    if (vuoto) {
        const TipoGedcom tipo = TipoIdRecord(tipoRecord_);
        vuoti_.append({tipo, idRecord_, xrefRecord_, tagRecord_, rigaRecord_, rowid});
        GedRecordSenzaRighe(tipo, xrefRecord_, idRecord_);
    }
}

void ImportatoreGedcom::nuovaRiga(const RigaGedcom& riga) {
    // The header's GEDC.VERS: a version other than 5.x is read as 5.5, and the report
    // says so before anything else.
    if (tipoRecord_ == RecordGedcom::Intestazione) {
        if (struttura_.profondita() == 1) {
            gedcTesta_ = uguale(riga.tag, "GEDC");
        } else if (gedcTesta_ && struttura_.profondita() == 2 && uguale(riga.tag, "VERS")) {
            const QStringView versione = riga.valore.trimmed();
            if (!versione.isEmpty() && !versione.startsWith(QLatin1String("5.")) && versione != u"5")
                segnalaInCima(riga.rigaFile, TestoVersioneAltra, versione.toString());
        }
    }
    // An ASSO pointer learns from the TYPE line right under it what it points to.
    if (riga_.attiva && riga_.asso && struttura_.genitore() != 0 && struttura_.genitore() == riga_.chiave &&
        uguale(riga.tag, "TYPE"))
        riga_.tipoAsso = TipoAsso(riga.valore);
    nuovaRiga(riga.tag, riga.valore, struttura_.chiave(), struttura_.genitore(), riga.rigaFile);
}

void ImportatoreGedcom::nuovaRiga(QStringView tag, QStringView valore, qint32 chiave, qint32 genitore, qint64 rigaFile) {
    if (riga_.attiva) scriviRiga(riga_);
    RigaDati& r = riga_;
    r.attiva = true;
    r.id = idRecord_;
    r.chiave = chiave;
    r.genitore = genitore;
    r.rigaFile = rigaFile;
    // The buffers keep their memory from row to row.
    r.tipo.resize(0);
    r.tipo.append(tag.left(kLunghezzaTipo));
    if (tag.size() > kLunghezzaTipo) taglio(rigaFile, tag, tag.size(), kLunghezzaTipo);
    r.testo.resize(0);
    r.testoNull = true;
    r.data1 = r.data2 = QVariant();
    r.nota.resize(0);
    r.inNota = TagTestoLungo(tag);
    r.puntatore = r.interrotto = r.data = r.asso = r.racchiuso = false;
    r.tipoAsso = TipoGedcom::Individuo;

    QString evento;
    // Events are named by their new IDs: any "@E" value inside an event record, and the
    // _HIST link by which an individual, a family or a group points to one.
    if ((tipoRecord_ == RecordGedcom::Storico || uguale(tag, "_HIST")) &&
        valore.startsWith(QLatin1String("@E"), Qt::CaseInsensitive)) {
        // A _HIST row to an event the archive does not get goes with the pointers of a
        // fixed kind; a value of another tag stays.
        evento = uguale(tag, "_HIST") ? puntatore(TipoGedcom::Avvenimento, valore, rigaFile)
                                      : GedIdAvvenimento(valore.trimmed());
        valore = evento;
    }
    valoreRiga(r, tag, valore);
    if (genitore == 0 && uguale(tag, "CHAN")) {
        cambi_.append(Cambio{chiave, 0, rigaFile});
    } else if (!cambi_.isEmpty() && cambi_.last().chiaveData == 0 && genitore == cambi_.last().chiave &&
               uguale(tag, "DATE")) {
        cambi_.last().chiaveData = chiave;
    }

    const bool puntatore = !r.testoNull && PuntatoreGedcom(valore);
    if (tipoRecord_ == RecordGedcom::Intestazione && puntatore && mittenteTesta_.isEmpty() && uguale(tag, "SUBM")) {
        mittenteTesta_ = r.testo;
        xrefMittenteTesta_ = valore.trimmed().toString();
    }
    if (tipoRecord_ == RecordGedcom::Famiglia) {
        famigliaCorrente_.usa(chiave);
        if (puntatore && struttura_.profondita() == 1) membroFamiglia(tag, r.testo, chiave);
    }
    if (puntatore && struttura_.profondita() == 1 && uguale(tag, "SUBM")) mittentiNominati_.insert(r.testo);
}

namespace {
// A letter and digits, the form of an archive ID.
bool comeId(QStringView v) {
    v = v.trimmed();
    if (v.size() < 2 || !v[0].isLetter() || v[0].unicode() > 0x7F) return false;
    for (qsizetype i = 1; i < v.size(); ++i)
        if (v[i] < u'0' || v[i] > u'9') return false;
    return true;
}
}  // namespace

// Pointers become the IDs of the records they name, by the kind their tag points to;
// other values go into TagTesto, or for texts of any length into TagNota.
void ImportatoreGedcom::valoreRiga(RigaDati& r, QStringView tag, QStringView valore) {
    const bool p = PuntatoreGedcom(valore);
    auto nota = [&] {
        r.nota.resize(0);
        aggiungiTestoGedcom(r.nota, valore);
        r.inNota = true;  // its continuation joins it there: the value stays whole
    };
    if (uguale(tag, "DATE")) {
        // Read as a date when the row is written, with the lines that continue it.
        r.data = true;
        r.dataTesto = TestoGedcom(valore);  // "@@" in a phrase is one "@", as the export doubles it
        return;
    }
    const TipoGedcom tipo = TipoPuntatoreGedcom(tag, valore);
    const bool soloPuntatore = TagPuntatoreOTesto(tag);  // a value that is no pointer goes into TagNota
    if (tipo != TipoGedcom::Intestazione && p) {
        r.puntatore = true;
        r.testoNull = false;
        if (uguale(tag, "ASSO")) {
            // Its kind comes with its TYPE line: the xref waits for it.
            r.asso = true;
            r.testo = valore.trimmed().toString();
            return;
        }
        r.testo = puntatore(tipo, valore, r.rigaFile);
        if (tipo == TipoGedcom::Mittente &&
            (tipoRecord_ == RecordGedcom::Individuo || tipoRecord_ == RecordGedcom::Famiglia))
            propriMittenti_ = true;
    } else if (p) {
        // A tag of no fixed kind: the pointer names the record that carries the xref,
        // whatever its kind, known once the file is read.
        r.racchiuso = true;
        r.testo = valore.trimmed().toString();
        r.testoNull = false;
    } else if (soloPuntatore || (tipo != TipoGedcom::Intestazione && !unoDi(tag, {"FAMC", "FAMS"}) && comeId(valore)) ||
               PuntatoreGedcom(TestoGedcom(valore))) {
        // A text that reads as an archive ID (CHIL H26), or as a pointer ("@@I2@@" is
        // the text "@I2@"), would be taken for a pointer when written back from TagTesto:
        // in TagNota it stays a text.
        nota();
    } else {
        aggiungiTestoGedcom(r.testo, valore);
        r.testoNull = false;
    }
}

// A long text, and what continues a pointer, go on in TagNota; a date's text is joined
// into one value; a short value goes on in TagTesto, a line break as a blank, and from
// its first CONT line on TagNota keeps it with its line breaks.
void ImportatoreGedcom::continua(const RigaGedcom& riga) {
    const bool cont = uguale(riga.tag, "CONT");
    RigaDati& r = riga_;
    if (r.data) {
        if (cont && !bianco(r.dataTesto)) r.dataTesto += QLatin1Char(' ');
        aggiungiTestoGedcom(r.dataTesto, riga.valore);
        return;
    }
    if (r.inNota || r.puntatore) {
        if (cont) r.nota += QStringLiteral("\r\n");
        aggiungiTestoGedcom(r.nota, riga.valore);
        return;
    }
    if (cont) {
        if (!r.interrotto) {
            r.interrotto = true;
            r.nota = r.testo;
        }
        r.testo += QLatin1Char(' ');
        r.nota += QStringLiteral("\r\n");
    }
    const qsizetype da = r.testo.size();
    aggiungiTestoGedcom(r.testo, riga.valore);
    if (r.interrotto) r.nota += QStringView(r.testo).sliced(da);
    r.testoNull = false;
}

QString ImportatoreGedcom::testoTroncato(const QString& testo) const { return testo.left(lunghezzaTesto_); }

// A text bound for a column whose size the archive does not check during the import:
// a value too long for it is refused as the archive would refuse it, never written.
void ImportatoreGedcom::testoInColonna(jet::Statement& st, int indice, QStringView testo, int misura,
                                       const char* colonna) {
    if (testo.size() > misura && caratteri(testo) > misura)
        throw jet::JetError(jet::Err::FieldTooSmall,
                            QStringLiteral("The field %1 is too small to accept the amount of data you attempted to add.")
                                .arg(QLatin1String(colonna)));
    st.bindText(indice, testo);
}

namespace {

void legaGiorno(jet::Statement& st, int indice, const QVariant& giorno) {
    if (giorno.isNull()) st.bindNull(indice);
    else st.bindDouble(indice, giorno.toDouble());
}

}  // namespace

void ImportatoreGedcom::scriviRiga(RigaDati& r) {
    // Written with its xref, which the end of the import turns into the ID (risolviRinvii).
    const bool rinvio = r.asso || (r.racchiuso && !r.testoNull && PuntatoreGedcom(r.testo));
    if (rinvio)
        rinvii_.append(Rinvio{0, r.testo.trimmed(), r.nota, r.asso, r.tipoAsso, !r.asso, r.rigaFile});
    r.asso = r.racchiuso = false;
    if (r.data) {
        dataRiga(r, r.dataTesto);
        r.data = false;
    }
    if (!r.testoNull && r.testo.size() > lunghezzaTesto_ && caratteri(r.testo) > lunghezzaTesto_) {
        // Longer than the widest text column: kept whole where long texts live. A value
        // read with its line breaks is already whole in TagNota; a date keeps its stored
        // form in TagTesto, cut, and the date as written whole in TagNota: only a value
        // kept nowhere whole is reported as cut.
        if (r.interrotto || (uguale(r.tipo, "DATE") && !bianco(r.nota))) {
        } else if (bianco(r.nota) && !uguale(r.tipo, "DATE")) {
            r.nota = r.testo;
            r.testoNull = true;
        } else {
            taglio(r.rigaFile, r.tipo, r.testo.size(), lunghezzaTesto_);
        }
    }
    jet::Statement& st = *insDati_;
    testoInColonna(st, 0, r.id, misuraId_, "Dati.TagIndiId");
    testoInColonna(st, 1, r.tipo, misuraTipo_, "Dati.TagTipo");
    if (r.genitore == 0) {
        testoInColonna(st, 2, r.id, misuraProp_, "Dati.TagProp");
    } else {
        char16_t cifre[12];
        qsizetype n = 0;
        for (quint32 v = quint32(r.genitore); v > 0 || n == 0; v /= 10) cifre[n++] = char16_t(u'0' + v % 10);
        std::reverse(cifre, cifre + n);
        testoInColonna(st, 2, QStringView(cifre, n), misuraProp_, "Dati.TagProp");
    }
    st.bindInt(3, r.chiave);
    const QStringView testo = QStringView(r.testo).left(lunghezzaTesto_);
    if (r.testoNull || bianco(testo)) st.bindNull(4);
    else testoInColonna(st, 4, testo, lunghezzaTesto_, "Dati.TagTesto");
    legaGiorno(st, 5, r.data1);
    legaGiorno(st, 6, r.data2);
    if (bianco(r.nota)) st.bindNull(7);
    else st.bindText(7, r.nota);
    st.run();
    ++righe_;
    r.attiva = false;
    if (rinvio) rinvii_.last().rowid = db_.LastInsertRowid();
    if (!cambi_.isEmpty()) segnaCambio(r);
}

void ImportatoreGedcom::inserisciDati(const QString& id, const QString& tipo, const QString& prop, qint32 chiave,
                                      const QString& testo, const QString& nota) {
    jet::Statement& st = *insDati_;
    testoInColonna(st, 0, id, misuraId_, "Dati.TagIndiId");
    testoInColonna(st, 1, tipo, misuraTipo_, "Dati.TagTipo");
    testoInColonna(st, 2, prop, misuraProp_, "Dati.TagProp");
    st.bindInt(3, chiave);
    if (testo.isEmpty()) st.bindNull(4);
    else testoInColonna(st, 4, testo, lunghezzaTesto_, "Dati.TagTesto");
    for (int i = 5; i < 7; ++i) st.bindNull(i);
    if (nota.isEmpty()) st.bindNull(7);
    else st.bindText(7, nota);
    st.run();
    ++righe_;
}

void ImportatoreGedcom::scriviPersona() {
    // The first character of the value: the column holds one ("M", "F", "U").
    const QStringView sesso = QStringView(persona_.sesso).trimmed();
    // A name is stored as the file gives it; one longer than the column is fitted there
    // and kept whole in a NAME row at the record's next free top-level key. Without a
    // NAME line the person has no name: Null.
    QString nome;
    if (persona_.conNome) nome = NomeInColonna(persona_.nome, lunghezzaNome_);
    if (persona_.conNome && nome != persona_.nome) {
        qint32 chiave = 0;
        if (struttura_.prossimaChiavePrincipale(&chiave))
            inserisciDati(persona_.id, QStringLiteral("NAME"), persona_.id, chiave, QString(), persona_.nome);
        else
            taglio(persona_.rigaNome, u"NAME", persona_.nome.size(), nome.size());
    }
    // The column holds one character ("M", "F", "U"): a longer value is cut.
    if (sesso.size() > 1) taglio(persona_.rigaSesso, u"SEX", sesso.size(), 1);
    jet::Statement& st = *insIndividuo_;
    if (persona_.conNome) testoInColonna(st, 0, nome, lunghezzaNome_, "Individuo.Nome");
    else st.bindNull(0);
    testoInColonna(st, 1, persona_.id, misuraIndi_, "Individuo.IndiId");
    if (sesso.isEmpty()) st.bindNull(2);
    else testoInColonna(st, 2, sesso.left(1), misuraSesso_, "Individuo.Sesso");
    st.run();
    ++righe_;
    persona_.attiva = false;
}

void ImportatoreGedcom::concludi() {
    chiudiRifiuto();
    chiudiRecord();
    tipoRecord_ = RecordGedcom::Nessuno;
    chiudiSegnaposto();
    decidiVuoti();
    mittentiSenzaRecord();
    risolviRinvii();
    legamiDaUnLato();
    ordinaFigli();
    const QStringList mancanti = recordMancanti();
    // What the links took is not needed any more: the indexes are built without it.
    for (QVector<Legame>* v : {&coniugiPersone_, &figliPersone_, &coniugiFamiglie_, &figliFamiglie_}) *v = {};
    righeConiugiPersone_ = {};
    persone_ = {};
    famiglie_ = {};
    GedScriviContatori(db_);
    db_.RestoreDeferred();
    togliRiferimentiMancanti(mancanti);
}

}  // namespace stirpo
