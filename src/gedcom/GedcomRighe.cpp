#include "gedcom/GedcomRighe.h"

#include "dates/Condivise.h"
#include "dates/DateGedcom.h"
#include "dates/FormaScritta.h"
#include "dates/TroncaNome.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomMisure.h"
#include "gedcom/GedcomScrittura.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Famiglie.h"
#include "store/RigheTag.h"
#include "store/Testi.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <tuple>

namespace stirpo {

namespace {

constexpr qint32 kPrincipale = 10000000;
constexpr int kLunghezzaTipo = LunghezzaTipoGedcom;

// A tag or a value compared with one of ours, without regard to case.
bool uguale(QStringView a, const char* b) { return TagUguale(a, b); }

bool unoDi(QStringView testo, std::initializer_list<const char*> valori) {
    for (const char* v : valori)
        if (uguale(testo, v)) return true;
    return false;
}

// Blank values are stored as Null.
bool bianco(QStringView testo) { return testo.trimmed().isEmpty(); }

// The next "@@" of a value from position da on; -1 when none. The at signs are sought
// one at a time, as a character, which is many times quicker than a two-character text.
qsizetype doppiaChiocciola(QStringView valore, qsizetype da = 0) {
    for (qsizetype i = valore.indexOf(u'@', da); i >= 0 && i + 1 < valore.size(); i = valore.indexOf(u'@', i + 1))
        if (valore[i + 1] == u'@') return i;
    return -1;
}

// Appends a line value as text (every "@@" one "@") to a buffer that keeps its memory.
void aggiungiTestoGedcom(QString& testo, QStringView valore) {
    if (doppiaChiocciola(valore) < 0) {
        testo.append(valore);
        return;
    }
    for (qsizetype i = 0; i < valore.size(); ++i) {
        testo.append(valore[i]);
        if (valore[i] == u'@' && i + 1 < valore.size() && valore[i + 1] == u'@') ++i;
    }
}

// The characters of a text as the archive counts them: a surrogate pair is one.
qsizetype caratteri(QStringView t) {
    qsizetype n = t.size();
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i].isLowSurrogate() && t[i - 1].isHighSurrogate()) --n;
    return n;
}

// The number of a record ID ("I12" -> 12).
quint64 numeroId(const QString& id) { return id.size() < 2 ? 0 : QStringView(id).sliced(1).toULongLong(); }
// A person's or a family's ID from its number.
QString idIndividuo(quint32 numero) { return QLatin1Char('I') + QString::number(numero); }
QString idFamiglia(quint32 numero) { return QLatin1Char('F') + QString::number(numero); }


// The report line of an entry, with the language texts from testo(number).
template <typename Testo>
QString lineaSegnalazione(const SegnalazioneGedcom& s, Testo&& testo) {
    QString t;
    if (s.riga > 0) t = testo(390) + QString::number(s.riga) + QLatin1Char(' ');
    t += testo(s.testo);
    if (!s.dettaglio.isEmpty()) t += QStringLiteral(": ") + s.dettaglio;
    return t;
}

}  // namespace

QString TestoSegnalazione(const SegnalazioneGedcom& s) { return lineaSegnalazione(s, [](int n) { return VocStr(n); }); }

QString TestoSegnalazioni(const QVector<SegnalazioneGedcom>& segnalazioni) {
    QHash<int, QString> testi;
    auto testo = [&](int numero) -> QString {
        auto it = testi.constFind(numero);
        if (it == testi.constEnd()) it = testi.insert(numero, VocStr(numero));
        return *it;
    };
    QString t;
    for (const SegnalazioneGedcom& s : segnalazioni) t += lineaSegnalazione(s, testo) + QStringLiteral("\r\n");
    return t;
}

double SecondiOra(QStringView ora) {
    const QList<QStringView> parti = ora.trimmed().split(u':');
    if (parti.size() < 2 || parti.size() > 3) return -1;
    double secondi = 0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QStringView p = parti[i];
        if (p.isEmpty() || p.size() > (i == 2 ? 12 : 2) || !p.front().isDigit()) return -1;
        bool ok = false;
        // Hours and minutes are whole numbers; seconds may carry a fraction.
        const double v = i == 2 ? p.toDouble(&ok) : double(p.toInt(&ok));
        if (!ok || v < 0 || v >= (i == 0 ? 24 : 60)) return -1;
        secondi = secondi * 60 + v;
    }
    return parti.size() == 2 ? secondi * 60 : secondi;
}

bool TagPuntatoreOTesto(QStringView tag) {
    return unoDi(tag, {"NOTE", "FILE", "TEXT", "BLOB", "OBJE", "SUBM", "ANCI", "DESI", "SUBN", "SOUR", "REPO"});
}

bool TagTestoLungo(QStringView tag) { return unoDi(tag, {"FILE", "NOTE", "TEXT", "SOUR", "BLOB"}); }

QString NomeInColonna(const QString& nome, int misura) {
    return caratteri(nome) <= misura ? nome : TroncaNome(nome, misura).left(misura);
}

QString TestoSuUnaRiga(QStringView testo) {
    QString t = testo.toString();
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return t;
}

bool NotaDelTesto(QStringView testo, QStringView nota, int lunghezzaTesto) {
    if (nota.isEmpty() || !nota.contains(QLatin1String("\r\n"))) return false;
    const QString una = TestoSuUnaRiga(nota);
    if (testo.isEmpty()) return bianco(una);  // a blank value is stored as Null
    if (una.size() == testo.size()) return una == testo;
    // Cut to the field: the rest is only in TagNota.
    return testo.size() >= lunghezzaTesto && una.startsWith(testo);
}

namespace {

// The PEDI values and the letter that stands for each in TagTipo.
struct Pedi {
    const char* tipo;
    const char* valore;
};
constexpr Pedi kPedi[] = {{"B", "Birth"}, {"A", "Adopted"}, {"F", "Foster"}, {"S", "Sealing"}};

// The other half of the pair whose field da is chiave (case aside); "" for none.
QString pedi(QStringView chiave, const char* Pedi::*da, const char* Pedi::*a) {
    for (const Pedi& p : kPedi)
        if (uguale(chiave, p.*da)) return QString::fromLatin1(p.*a);
    return {};
}

}  // namespace

QString PediDaTipo(QStringView tipo) { return pedi(tipo, &Pedi::tipo, &Pedi::valore); }

QString TipoDaPedi(QStringView valore) { return pedi(valore.trimmed(), &Pedi::valore, &Pedi::tipo); }

bool TagRegolare(QStringView tag) {
    for (QChar c : tag)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')) return false;
    return true;
}

QString TagVisibile(QStringView tag) {
    QString t;
    for (QChar c : tag) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F) t += c;
        else t += QStringLiteral("<U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'>';
    }
    return t;
}

QString DettaglioConRighe(const QString& dettaglio, qint64 righe, bool sempre) {
    if (righe <= 1 && !sempre) return dettaglio;
    return dettaglio + QStringLiteral(" (") + QString::number(righe) + QLatin1Char(' ') + VocStr(TestoRigheInTutto) +
           QLatin1Char(')');
}

QString DettaglioTaglio(QStringView tag, qsizetype prima, qsizetype dopo) {
    return tag.toString() + QStringLiteral(": ") + QString::number(prima) + QStringLiteral(" → ") + QString::number(dopo);
}

bool PuntatoreGedcom(QStringView valore) {
    while (valore.endsWith(u' ')) valore.chop(1);
    if (valore.size() < 3 || valore.front() != u'@' || valore.back() != u'@') return false;
    if (valore[1] == u'#') return false;
    // An xref holds no at sign: "@a@b@" and "@@I5@@" are texts.
    const QStringView dentro = valore.sliced(1, valore.size() - 2);
    return !dentro.contains(u'@') && !dentro.contains(u' ');
}

// A line value as text: GEDCOM writes every "@" of a text as "@@".
QString TestoGedcom(QStringView valore) {
    QString t = valore.toString();
    if (doppiaChiocciola(valore) >= 0) t.replace(QLatin1String("@@"), QLatin1String("@"));
    return t;
}

qsizetype LunghezzaTestoGedcom(QStringView valore) {
    qsizetype n = valore.size();
    // As the replacement goes: each pair from the left, the search going on after it.
    for (qsizetype i = doppiaChiocciola(valore); i >= 0; i = doppiaChiocciola(valore, i + 2)) --n;
    return n;
}

namespace {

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
        rifiutate_.insert(riga.rigaFile, struttura_.motivo() != MotivoGedcom::Illeggibile &&
                                             struttura_.motivo() != MotivoGedcom::ContinuaSenzaRiga);
        rifiuto_ = segnalazioni_.size() - 1;
        saltate_ = 0;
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
    case AzioneGedcom::Pedi:
        if (figlio_.attivo) {
            const QString tipo = TipoDaPedi(riga.valore);
            if (!tipo.isEmpty()) figlio_.tipo = tipo;
        }
        sottoLegame(riga, true);
        break;
    case AzioneGedcom::Riga:
        if (struttura_.sottoLegame()) sottoLegame(riga, false);
        nuovaRiga(riga);
        break;
    case AzioneGedcom::Continua: continua(riga); break;
    }
}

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
        idRecord_ = GedIdRecord(TipoGedcom::Mittente, xref, &duplicato);
        if (segnapostoAperto_) {
            mittenti_[0] = idRecord_;
            chiudiSegnaposto(idRecord_);
        } else {
            mittenti_.append(idRecord_);
        }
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
    bool scritto = false;
    if (persona_.attiva) {
        contaLegamiPersona();
        scriviPersona();
        scritto = true;
    }
    if (riga_.attiva) {
        scriviRiga(riga_);
        scritto = true;
    }
    chiudiCambi();
    // An individual without lines has its Individuo row, and nothing the file does not give.
    if (scritto && (tipoRecord_ != RecordGedcom::Individuo || conRighe_)) scriviMittentiRecord();
    if (tipoRecord_ == RecordGedcom::Famiglia) {
        famigliaCorrente_.record = scritto;
        postiFamiglia(quint32(numeroId(idRecord_))) = famigliaCorrente_;
    }
    // A record without lines leaves no row: the archive has nothing to hold it by, unless
    // links give it rows (a family its members name: tieniFamiglieNominate). An individual
    // has its Individuo row, a submitter is given the anonymous one's name at the end.
    if (!scritto && !idRecord_.isEmpty() && tipoRecord_ != RecordGedcom::Mittente &&
        tipoRecord_ != RecordGedcom::Intestazione && tipoRecord_ != RecordGedcom::Individuo &&
        tipoRecord_ != RecordGedcom::Ignoto && tipoRecord_ != RecordGedcom::Nessuno) {
        const TipoGedcom tipo = TipoIdRecord(tipoRecord_);
        vuoti_.append({tipo, idRecord_, xrefRecord_, tagRecord_, rigaRecord_});
        GedRecordSenzaRighe(tipo, xrefRecord_, idRecord_);
    }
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

// A line under an individual's FAMS or FAMC: the link gets its own row, for the lines
// under it to stand under, once one comes; so does a PEDI that RelFigli cannot give back
// as it was read.
void ImportatoreGedcom::sottoLegame(const RigaGedcom& riga, bool pedi) {
    if (pedi) {
        pediRiga_ = Rimandata{true, riga.tag.toString(), riga.valore.toString(), struttura_.chiave(), struttura_.genitore(),
                              riga.rigaFile};
        if (figlio_.attivo && PediDaTipo(figlio_.tipo.toString()) == riga.valore) return;
        if (pediRiga_.chiave == 0) {
            // The link got no key: RelFigli holds the kind, the value as read has no place.
            pediRiga_.attesa = false;
            segnala(riga.rigaFile, int(MotivoGedcom::TroppePrincipali), riga.testo.toString());
            return;
        }
        scriviRimandata(legameRiga_);
        scriviRimandata(pediRiga_);
        return;
    }
    scriviRimandata(legameRiga_);
    if (pediRiga_.attesa && struttura_.genitore() == pediRiga_.chiave) scriviRimandata(pediRiga_);
}

void ImportatoreGedcom::scriviRimandata(Rimandata& r) {
    if (!r.attesa) return;
    r.attesa = false;
    nuovaRiga(r.tag, r.valore, r.chiave, r.genitore, r.rigaFile);
}

void ImportatoreGedcom::nuovaRiga(const RigaGedcom& riga) {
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
    if (tipoRecord_ == RecordGedcom::Intestazione && puntatore && mittenteTesta_.isEmpty() && uguale(tag, "SUBM"))
        mittenteTesta_ = r.testo;
    if (tipoRecord_ == RecordGedcom::Famiglia) {
        famigliaCorrente_.usa(chiave);
        if (puntatore && struttura_.profondita() == 1) membroFamiglia(tag, r.testo, chiave);
    }
    if (puntatore && struttura_.profondita() == 1 && uguale(tag, "SUBM")) mittentiNominati_.insert(r.testo);
    if (tipoRecord_ == RecordGedcom::Mittente) mittentiConRighe_.insert(idRecord_.mid(1).toInt());
}

// The ID a pointer of a fixed kind names. One read before its record, or to a record that
// came without lines, is kept for the end, when it is known whether the archive gets that
// record (a submitter always gets one).
QString ImportatoreGedcom::puntatore(TipoGedcom tipo, QStringView valore, qint64 rigaFile) {
    bool conRighe = false;
    quint32 voce = 0;
    QString id = GedIdPuntatore(tipo, valore.trimmed(), &conRighe, &voce);
    if (!conRighe && tipo != TipoGedcom::Mittente) pendenti_.append({rigaFile, voce, tipo});
    return id;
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
    TipoGedcom tipo = TipoGedcom::Intestazione;
    bool soloPuntatore = true;  // a value that is no pointer goes into TagNota
    if (unoDi(tag, {"NOTE", "FILE", "TEXT", "BLOB"})) tipo = TipoGedcom::Nota;
    else if (uguale(tag, "OBJE")) tipo = TipoGedcom::Oggetto;
    else if (unoDi(tag, {"SUBM", "ANCI", "DESI"})) tipo = TipoGedcom::Mittente;
    else if (uguale(tag, "SUBN")) tipo = TipoGedcom::Contenuto;
    else if (uguale(tag, "SOUR")) tipo = TipoGedcom::Sorgente;
    else if (uguale(tag, "REPO")) tipo = TipoGedcom::Collezione;
    else {
        soloPuntatore = false;
        if (unoDi(tag, {"CHIL", "WIFE", "HUSB", "ALIA", "ASSO", "INDI"})) tipo = TipoGedcom::Individuo;
        else if (unoDi(tag, {"FAMC", "FAMS", "FAM"})) tipo = TipoGedcom::Famiglia;
        else if (uguale(tag, "_GPART") && p && QStringView(u"RSNOEIFG").contains(valore[1].toUpper()))
            TipoDaLettera(valore[1], &tipo);  // the letter after the at sign names the member's kind
    }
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

void ImportatoreGedcom::scriviFiglio() {
    if (!figlio_.attivo) return;
    inserisciFiglio(figlio_.indi, figlio_.fam, figlio_.tipo, figlio_.ordineGenitori.toInt());
    figlio_.attivo = false;
}

// A spouse link; its order among the person's spouse families (0, the first, stays empty).
void ImportatoreGedcom::inserisciConiuge(const QString& indi, const QString& fam, int ordine) {
    jet::Statement& st = *insConiugi_;
    testoInColonna(st, 0, indi, misuraConiugeIndi_, "RelConiugi.IndiId");
    testoInColonna(st, 1, fam, misuraConiugeFam_, "RelConiugi.FamConiugeId");
    if (ordine > 0) st.bindInt(2, ordine);
    else st.bindNull(2);
    st.run();
    ++righe_;
}

// A child link with its kind and its order among the person's parent families (0 stays
// empty); the order among the family's children comes at the end (ordinaFigli).
void ImportatoreGedcom::inserisciFiglio(const QString& indi, const QString& fam, const QVariant& tipo, int ordineGenitori) {
    jet::Statement& st = *insFigli_;
    testoInColonna(st, 0, indi, misuraFiglioIndi_, "RelFigli.IndiId");
    testoInColonna(st, 1, fam, misuraFiglioFam_, "RelFigli.FamFiglioId");
    if (tipo.isNull()) st.bindNull(2);
    else testoInColonna(st, 2, tipo.toString(), misuraTipoFam_, "RelFigli.TipoFamId");
    st.bindNull(3);
    if (ordineGenitori > 0) st.bindInt(4, ordineGenitori);
    else st.bindNull(4);
    st.run();
    ++righe_;
}

// FAMS at once; FAMC waits for the PEDI line that may follow it. The first spouse and
// the first parent family leave their order empty, the next ones count 1, 2, ...
void ImportatoreGedcom::legame(const RigaGedcom& riga, bool coniuge) {
    const QString famiglia = puntatore(TipoGedcom::Famiglia, riga.valore, riga.rigaFile);
    // Its row waits for a line under it.
    legameRiga_ = Rimandata{true, riga.tag.toString(), famiglia, struttura_.chiave(), 0, riga.rigaFile};
    pediRiga_.attesa = false;
    const Legame l{quint32(numeroId(persona_.id)), quint32(numeroId(famiglia))};
    if (coniuge) {
        inserisciConiuge(persona_.id, famiglia, persona_.fams);
        ++persona_.fams;
        coniugiPersone_.append(l);
        return;
    }
    scriviFiglio();
    figlio_.attivo = true;
    figlio_.indi = persona_.id;
    figlio_.fam = famiglia;
    figlio_.tipo = QVariant();
    figlio_.ordineGenitori = persona_.famc > 0 ? QVariant(persona_.famc) : QVariant();
    ++persona_.famc;
    figliPersone_.append(l);
}

void ImportatoreGedcom::PostiFamiglia::usa(qint32 chiave) {
    massima = qMax(massima, chiave - chiave % kPrincipale);
    if (chiave == ChiaveMarito) marito = true;
    else if (chiave == ChiaveMoglie) moglie = true;
}

// A family's HUSB, WIFE or CHIL pointer to indi, with a row or (a CHIL past the family's
// last top-level key) without.
void ImportatoreGedcom::membroFamiglia(QStringView tag, const QString& indi, qint32 chiave) {
    const Legame l{quint32(numeroId(indi)), quint32(numeroId(idRecord_))};
    if (uguale(tag, "CHIL")) {
        figliFamiglie_.append(l);
    } else if (uguale(tag, "HUSB") || uguale(tag, "WIFE")) {
        coniugiFamiglie_.append(l);
        if (chiave == ChiaveMarito) famigliaCorrente_.maritoDi = l.indi + 1;
        else if (chiave == ChiaveMoglie) famigliaCorrente_.moglieDi = l.indi + 1;
    }
}

// What the person's links need at the end: that its record was read, its sex, for a
// spouse row its families may lack, and how many spouse and parent families it has, for
// the links they may add.
void ImportatoreGedcom::contaLegamiPersona() {
    LegamiPersona& p = legamiPersona(quint32(numeroId(persona_.id)));
    p.record = true;
    const QStringView sesso = QStringView(persona_.sesso).trimmed();
    p.sesso = sesso.isEmpty() ? 0 : sesso[0].unicode();
    p.fams = persona_.fams;
    p.famc = persona_.famc;
}

// The entries of a person or a family by its number, made when first asked for.
ImportatoreGedcom::LegamiPersona& ImportatoreGedcom::legamiPersona(quint32 numero) {
    const size_t i = numero - primaPersona_;
    if (i >= persone_.size()) persone_.resize(i + 1);
    return persone_[i];
}

ImportatoreGedcom::PostiFamiglia& ImportatoreGedcom::postiFamiglia(quint32 numero) {
    const size_t i = numero - primaFamiglia_;
    if (i >= famiglie_.size()) famiglie_.resize(i + 1);
    return famiglie_[i];
}

// Whether the file gave the person's, the family's record (with rows, for a family): a
// link to anything else is no link.
bool ImportatoreGedcom::personaNelFile(quint32 numero) const {
    const size_t i = numero - primaPersona_;
    return i < persone_.size() && persone_[i].record;
}

bool ImportatoreGedcom::famigliaNelFile(quint32 numero) const {
    const size_t i = numero - primaFamiglia_;
    return i < famiglie_.size() && famiglie_[i].record;
}

namespace {

quint64 chiaveLegame(quint32 indi, quint32 fam) { return (quint64(indi) << 32) | fam; }

// Which links of one side, in their order, are to be written on the other: those the
// other side does not give, each the first time it comes. Sorted copies of the two sides
// take what sets of every link would take many times over.
template <typename Legame>
std::vector<bool> soloDaUnLato(const QVector<Legame>& lato, const QVector<Legame>& altro) {
    std::vector<quint64> altri;
    altri.reserve(size_t(altro.size()));
    for (const Legame& l : altro) altri.push_back(chiaveLegame(l.indi, l.fam));
    std::sort(altri.begin(), altri.end());
    std::vector<quint32> ordine(size_t(lato.size()));
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = quint32(i);
    const auto chiave = [&](quint32 i) { return chiaveLegame(lato[i].indi, lato[i].fam); };
    std::sort(ordine.begin(), ordine.end(), [&](quint32 a, quint32 b) {
        const quint64 ka = chiave(a), kb = chiave(b);
        return ka != kb ? ka < kb : a < b;
    });
    std::vector<bool> scrivi(ordine.size(), false);
    for (size_t i = 0; i < ordine.size();) {
        const quint64 k = chiave(ordine[i]);
        if (!std::binary_search(altri.begin(), altri.end(), k)) scrivi[ordine[i]] = true;
        while (i < ordine.size() && chiave(ordine[i]) == k) ++i;
    }
    return scrivi;
}

}  // namespace

// A link the file gives on one side only is a link, written once on both. A family's
// HUSB, WIFE or CHIL that its person does not repeat (FAMS, FAMC) gets its relation row,
// after the person's own links, in the file's order. A person's FAMS that its family does
// not repeat gets the family's HUSB or WIFE row, unless another spouse holds that place;
// the link then stands without a row. (A child's row: ordinaFigli.) A link to a person or
// a family the file does not give is none.
void ImportatoreGedcom::legamiDaUnLato() {
    const auto nelFile = [&](const Legame& l) { return personaNelFile(l.indi) && famigliaNelFile(l.fam); };
    {
        const std::vector<bool> scrivi = soloDaUnLato(coniugiFamiglie_, coniugiPersone_);
        for (qsizetype i = 0; i < coniugiFamiglie_.size(); ++i) {
            const Legame l = coniugiFamiglie_[i];
            if (!scrivi[size_t(i)] || !nelFile(l)) continue;
            inserisciConiuge(idIndividuo(l.indi), idFamiglia(l.fam), legamiPersona(l.indi).fams++);
        }
    }
    {
        const std::vector<bool> scrivi = soloDaUnLato(figliFamiglie_, figliPersone_);
        for (qsizetype i = 0; i < figliFamiglie_.size(); ++i) {
            const Legame l = figliFamiglie_[i];
            if (!scrivi[size_t(i)] || !nelFile(l)) continue;
            inserisciFiglio(idIndividuo(l.indi), idFamiglia(l.fam), QVariant(), legamiPersona(l.indi).famc++);
        }
    }
    const std::vector<bool> scrivi = soloDaUnLato(coniugiPersone_, coniugiFamiglie_);
    for (qsizetype i = 0; i < coniugiPersone_.size(); ++i) {
        const Legame l = coniugiPersone_[i];
        if (!scrivi[size_t(i)] || !nelFile(l)) continue;
        PostiFamiglia& posti = postiFamiglia(l.fam);
        // A key held by a pointer to a person the file does not have is free: that row
        // would go at the end of the import, and this link takes its place.
        const auto mancante = [&](quint32 di) { return di != 0 && !personaNelFile(di - 1); };
        const bool maritoLibero = posti.marito && mancante(posti.maritoDi);
        const bool moglieLibera = posti.moglie && mancante(posti.moglieDi);
        const char16_t sesso = legamiPersona(l.indi).sesso;
        const qint64 chiave = ChiaveRigaConiuge(sesso == 0 ? QString() : QString(QChar(sesso)),
                                                posti.marito && !maritoLibero, posti.moglie && !moglieLibera);
        if (chiave == 0) continue;
        const QString famiglia = idFamiglia(l.fam);
        if ((chiave == ChiaveMarito && maritoLibero) || (chiave == ChiaveMoglie && moglieLibera)) {
            db_.Execute(QStringLiteral("UPDATE Dati SET TagTesto = ? WHERE TagIndiId = ? AND TagKey = ?"),
                        {idIndividuo(l.indi), famiglia, qint32(chiave)});
            (chiave == ChiaveMarito ? posti.maritoDi : posti.moglieDi) = l.indi + 1;
            continue;
        }
        inserisciDati(famiglia, TagRigaConiuge(chiave), famiglia, qint32(chiave), idIndividuo(l.indi));
        posti.usa(qint32(chiave));
    }
}

// Each pointer left for the end names the record of the file that carries its xref: of
// the kind its tag or TYPE line names when one of that kind does, else of any kind. One
// that names no record of the file becomes a text, which names none, and is reported.
void ImportatoreGedcom::risolviRinvii() {
    static constexpr TipoGedcom kTipi[] = {TipoGedcom::Individuo, TipoGedcom::Famiglia,  TipoGedcom::Nota,
                                           TipoGedcom::Oggetto,   TipoGedcom::Sorgente,  TipoGedcom::Collezione,
                                           TipoGedcom::Mittente,  TipoGedcom::Contenuto, TipoGedcom::Avvenimento,
                                           TipoGedcom::Gruppo};
    // A record the file gives without lines that the archive does not get names nothing.
    QString id;
    for (const Rinvio& v : std::as_const(rinvii_)) {
        bool trovato = v.conTipo && GedIdDelRecord(v.tipo, v.xref, &id);
        for (const TipoGedcom t : kTipi) {
            if (trovato) break;
            trovato = GedIdDelRecord(t, v.xref, &id);
        }
        const bool vuoto = trovato && vuotiTolti_.contains(id);
        if (trovato && !vuoto) {
            mittenteRiga_->exec({v.racchiuso ? QLatin1Char('@') + id + QLatin1Char('@') : id, v.rowid});
            continue;
        }
        testoRiga_->exec({v.xref + v.nota, v.rowid});
        segnala(v.rigaFile, testoMancante(v.xref, vuoto, false), v.xref);
    }
    rinvii_ = {};
}

// The report text of a pointer to a record the archive does not get: one of the file
// without lines, one of a kind the archive lacks, or one the file does not have; tolto:
// the pointer is not imported (else it stays as text).
int ImportatoreGedcom::testoMancante(QStringView xref, bool vuoto, bool tolto) const {
    if (vuoto) return tolto ? TestoPuntatoreVuotoTolto : TestoPuntatoreVuoto;
    if (saltati_.contains(xref.toString().toCaseFolded())) return tolto ? TestoPuntatoreSaltatoTolto : TestoPuntatoreSaltato;
    return tolto ? TestoPuntatoreTolto : int(MotivoGedcom::PuntatoreSenzaRecord);
}

// A family the file gives without lines is a family of the file when its members name it
// from their side (FAMS, FAMC): those links give it its rows, as they give a family whose
// lines name no member (legamiDaUnLato, ordinaFigli).
void ImportatoreGedcom::tieniFamiglieNominate() {
    QSet<quint32> vuote;
    for (const RecordVuoto& v : std::as_const(vuoti_))
        if (v.tipo == TipoGedcom::Famiglia) vuote.insert(quint32(numeroId(v.id)));
    if (vuote.isEmpty()) return;
    QSet<quint32> nominate;
    for (const QVector<Legame>* lato : {&coniugiPersone_, &figliPersone_})
        for (const Legame& l : *lato)
            if (vuote.contains(l.fam)) nominate.insert(l.fam);
    vuoti_.removeIf([&](const RecordVuoto& v) {
        const auto numero = quint32(numeroId(v.id));
        if (v.tipo != TipoGedcom::Famiglia || !nominate.contains(numero)) return false;
        postiFamiglia(numero).record = true;
        return true;
    });
}

// The records without lines the archive does not get are no records of the import.
void ImportatoreGedcom::togliVuoti() {
    for (const RecordVuoto& v : std::as_const(vuoti_)) {
        vuotiTolti_.insert(v.id);
        --record_;
        auto kind = std::find_if(perTipo_.begin(), perTipo_.end(), [&](const QPair<QString, qint64>& p) { return p.first == v.tag; });
        if (kind != perTipo_.end()) --kind->second;
    }
    perTipo_.removeIf([](const QPair<QString, qint64>& p) { return p.second <= 0; });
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

void ImportatoreGedcom::concludi() {
    chiudiRifiuto();
    chiudiRecord();
    tipoRecord_ = RecordGedcom::Nessuno;
    chiudiSegnaposto();
    mittentiSenzaRecord();
    tieniFamiglieNominate();
    togliVuoti();
    risolviRinvii();
    legamiDaUnLato();
    ordinaFigli();
    const QStringList mancanti = recordMancanti();
    // What the links took is not needed any more: the indexes are built without it.
    for (QVector<Legame>* v : {&coniugiPersone_, &figliPersone_, &coniugiFamiglie_, &figliFamiglie_}) *v = {};
    persone_ = {};
    famiglie_ = {};
    GedScriviContatori(db_);
    db_.RestoreDeferred();
    togliRiferimentiMancanti(mancanti);
}

// The IDs of the records the archive does not get: those only pointers named (the file
// does not have them), and those the file gives without lines that no link named, each of
// these reported; then each pointer line to any of them, which goes with the lines under
// it. A submitter is not among them: every submitter ID has a record by now.
QStringList ImportatoreGedcom::recordMancanti() {
    const QSet<QString> segnalati = puntatoriTolti();
    QStringList mancanti;
    for (int t = 0; t < NumeroTipiGedcom; ++t) {
        const auto tipo = TipoGedcom(t);
        if (tipo == TipoGedcom::Mittente) continue;
        for (const QString& xref : GedXrefSenzaRecord(tipo)) {
            mancanti << GedIdPuntatore(tipo, xref);
            // Every pointer of a fixed kind is on a line of its own; this is the file's
            // as a whole only should a pointer come some other way.
            if (!segnalati.contains(mancanti.last())) segnala(0, int(MotivoGedcom::PuntatoreSenzaRecord), xref);
        }
    }
    for (const RecordVuoto& v : std::as_const(vuoti_)) {
        segnala(v.rigaFile, TestoRecordSenzaRighe, v.xref);
        mancanti << v.id;
    }
    vuoti_.clear();
    inizioTolti_ = segnalazioni_.size();
    for (const Tolto& t : std::as_const(tolti_)) segnala(t.rigaFile, t.testo, t.xref);
    return mancanti;
}

// The pointer lines kept for the end whose record the archive does not get, in the
// order of the file, each with its report text and the xref as detail until
// nominaRigheTolte names the line. The IDs they name.
QSet<QString> ImportatoreGedcom::puntatoriTolti() {
    tolti_.clear();
    QSet<QString> id;
    for (const Pendente& p : std::as_const(pendenti_)) {
        const StatoXref stato = GedStatoXref(p.tipo, p.voce);
        if (stato.record && !stato.senzaRighe) continue;
        const QString record = GedIdVoce(p.tipo, p.voce);
        const bool vuoto = stato.record && vuotiTolti_.contains(record);
        if (stato.record && !vuoto) continue;  // a family its members name
        const QString xref = GedXrefVoce(p.tipo, p.voce);
        tolti_.append({p.rigaFile, testoMancante(xref, vuoto, true), xref});
        id.insert(record);
    }
    pendenti_ = {};
    std::stable_sort(tolti_.begin(), tolti_.end(), [](const Tolto& a, const Tolto& b) { return a.rigaFile < b.rigaFile; });
    return id;
}

// The lines of the file read again: each pointer line not imported is named as read,
// with the number of lines that went with it, and every line under it (more deeply
// indented, up to the next line of its level or above) gets an entry of its own, but a
// line refused already, which has its entry, and the lines that went with that one.
// When the file no longer gives those lines, the entries stay as they were.
void ImportatoreGedcom::nominaRigheTolte(const QString& file) {
    if (tolti_.isEmpty() || inizioTolti_ < 0) return;
    LettoreGedcom lettore;
    if (!lettore.apri(file)) return;
    QVector<SegnalazioneGedcom> voci;
    struct Aperto {
        qsizetype voce;
        int livello;
        qint64 righe;
    };
    QVector<Aperto> aperti;  // the pointers not imported whose lines are being read
    auto chiudi = [&] {
        const Aperto a = aperti.takeLast();
        voci[a.voce].dettaglio = DettaglioConRighe(voci[a.voce].dettaglio, a.righe);
    };
    qsizetype prossimo = 0;
    int rifiutata = -1;  // the level of a refused line whose lines are being read
    RigaGedcom riga;
    while (lettore.leggi(riga)) {
        while (!aperti.isEmpty() && riga.livello >= 0 && riga.livello <= aperti.last().livello) chiudi();
        for (Aperto& a : aperti) ++a.righe;
        if (rifiutata >= 0 && !aperti.isEmpty() && (riga.livello < 0 || riga.livello > rifiutata)) continue;
        rifiutata = -1;
        if (prossimo < tolti_.size() && tolti_[prossimo].rigaFile == riga.rigaFile) {
            voci.append({riga.rigaFile, tolti_[prossimo].testo, riga.testo.toString()});
            aperti.append({voci.size() - 1, riga.livello, 1});
            while (prossimo < tolti_.size() && tolti_[prossimo].rigaFile == riga.rigaFile) ++prossimo;
        } else if (!aperti.isEmpty()) {
            const auto r = rifiutate_.constFind(riga.rigaFile);
            if (r == rifiutate_.cend()) voci.append({riga.rigaFile, TestoRigaConPuntatore, riga.testo.toString()});
            else if (*r && riga.livello >= 0) rifiutata = riga.livello;
        } else if (prossimo >= tolti_.size()) {
            break;
        }
    }
    while (!aperti.isEmpty()) chiudi();
    if (prossimo < tolti_.size() || lettore.errore()) return;
    segnalazioni_.resize(inizioTolti_);
    segnalazioni_ += voci;
    tolti_.clear();
}

// The rows the reading wrote for a pointer to a record the archive does not get: the
// pointer rows with the rows under them, and the persons' relations to such a family.
// The spouse and parent families left to a person who lost one are numbered again, the
// first without number. Only rows of this import are looked at, through the indexes.
void ImportatoreGedcom::togliRiferimentiMancanti(const QStringList& mancanti) {
    if (mancanti.isEmpty()) return;
    // The tags the reading takes a pointer of a fixed kind under (valoreRiga).
    QStringList tag = TagPuntatori();
    tag << QStringLiteral("FILE") << QStringLiteral("TEXT") << QStringLiteral("BLOB") << QStringLiteral("INDI")
        << QStringLiteral("FAM");
    QStringList segnaposti;
    for (qsizetype i = 0; i < tag.size(); ++i) segnaposti << QStringLiteral("?");
    auto righe = db_.Prepare(
        QStringLiteral("WITH RECURSIVE Sotto(Id, Chiave) AS (SELECT TagIndiId, TagKey FROM Dati WHERE TagTesto = ? "
                       "AND rowid > ? AND TagTipo IN (%1) UNION SELECT Dati.TagIndiId, Dati.TagKey FROM Dati INNER JOIN "
                       "Sotto ON Dati.TagIndiId = Sotto.Id AND Dati.TagProp = CAST(Sotto.Chiave AS TEXT)) "
                       "DELETE FROM Dati WHERE (TagIndiId, TagKey) IN (SELECT Id, Chiave FROM Sotto) AND rowid > ?")
            .arg(segnaposti.join(QLatin1Char(','))));
    struct Relazione {
        const char* tabella;
        const char* famiglia;
        const char* ordine;
        qint64 prima;
    };
    const Relazione relazioni[] = {{"RelConiugi", "FamConiugeId", "OrdineConiugi", primaRelConiugi_},
                                   {"RelFigli", "FamFiglioId", "OrdineGenitori", primaRelFigli_}};
    QSet<QString> daRiordinare[2];
    for (const QString& id : mancanti) {
        QVariantList valori{id, primaDati_};
        for (const QString& t : tag) valori << t;
        valori << primaDati_;
        righe_ -= righe->exec(valori);
        if (!id.startsWith(QLatin1Char('F'))) continue;
        for (int r = 0; r < 2; ++r) {
            const Relazione& rel = relazioni[r];
            const QVariantList chi{id, rel.prima};
            for (auto p = db_.OpenRecordset(QStringLiteral("SELECT IndiId FROM %1 WHERE %2 = ? AND rowid > ?")
                                                .arg(QLatin1String(rel.tabella), QLatin1String(rel.famiglia)),
                                            chi);
                 !p.Eof(); p.MoveNext())
                daRiordinare[r].insert(p.Fields(0).toString());
            righe_ -= db_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND rowid > ?")
                                      .arg(QLatin1String(rel.tabella), QLatin1String(rel.famiglia)),
                                  chi);
        }
    }
    for (int r = 0; r < 2; ++r) {
        const Relazione& rel = relazioni[r];
        auto leggi = db_.Prepare(QStringLiteral("SELECT rowid FROM %1 WHERE IndiId = ? AND rowid > ? ORDER BY "
                                                "IFNULL(%2, 0), rowid")
                                     .arg(QLatin1String(rel.tabella), QLatin1String(rel.ordine)));
        auto scrivi = db_.Prepare(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(QLatin1String(rel.tabella), QLatin1String(rel.ordine)));
        for (const QString& persona : std::as_const(daRiordinare[r])) {
            leggi->bind(0, persona);
            leggi->bind(1, rel.prima);
            QVector<qint64> rowid;
            while (leggi->step()) rowid << leggi->value(0).toLongLong();
            leggi->reset();
            for (qsizetype i = 0; i < rowid.size(); ++i) scrivi->exec({i > 0 ? QVariant(qint32(i)) : QVariant(), rowid[i]});
        }
    }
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

// The children's order of each family the file brought, from its CHIL lines, whatever
// the order of the records in the file: a child's link (its FAMC line) takes the place
// of the first CHIL line naming that child which no earlier link of the child took; the
// links no CHIL line is left for (a child without CHIL line, a child linked more times
// than listed) follow the listed ones by the child's ID, then in their own order, and
// each gets its family's CHIL row there while the family has a top-level key left. The
// first place is Null, the next ones 1, 2, ... So an export, which writes a family's
// CHIL rows in their order and its people by ID, gives the same order when read again.
void ImportatoreGedcom::ordinaFigli() {
    struct Legame {
        qint64 rowid;
        quint32 figlio;
    };
    struct Ordine {
        qint64 rowid;
        qint32 posizione;
    };
    // Each family's CHIL lines, in order, those naming a person the file does not give
    // left out; the side's file order is not needed any more.
    figliFamiglie_.removeIf([&](const ImportatoreGedcom::Legame& l) { return !personaNelFile(l.indi); });
    std::stable_sort(figliFamiglie_.begin(), figliFamiglie_.end(),
                     [](const ImportatoreGedcom::Legame& a, const ImportatoreGedcom::Legame& b) { return a.fam < b.fam; });
    QVector<Ordine> ordini;
    QVector<Legame> legami;
    QVector<ImportatoreGedcom::Legame> senzaRiga;  // the links no CHIL line took, in their order
    auto chiudiFamiglia = [&](const QString& idFam) {
        if (legami.isEmpty()) return;
        const auto famiglia = quint32(numeroId(idFam));
        // A family the file does not give gets no rows: its links go at the end.
        if (!famigliaNelFile(famiglia)) {
            legami.clear();
            return;
        }
        const auto [da, a] = std::equal_range(
            figliFamiglie_.cbegin(), figliFamiglie_.cend(), ImportatoreGedcom::Legame{0, famiglia},
            [](const ImportatoreGedcom::Legame& x, const ImportatoreGedcom::Legame& y) { return x.fam < y.fam; });
        QHash<quint32, QVector<qint32>> posti;   // each child's CHIL places, in order
        for (auto it = da; it != a; ++it) posti[it->indi].append(qint32(it - da));
        QHash<quint32, qsizetype> presi;
        QVector<Legame> senzaPosto;
        for (const Legame& l : legami) {
            const auto it = posti.constFind(l.figlio);
            qsizetype& n = presi[l.figlio];
            if (it != posti.constEnd() && n < it->size()) {
                const qint32 posizione = it->at(n++);
                if (posizione > 0) ordini.append({l.rowid, posizione});
            } else {
                senzaPosto.append(l);
            }
        }
        std::stable_sort(senzaPosto.begin(), senzaPosto.end(),
                         [](const Legame& x, const Legame& y) { return x.figlio < y.figlio; });
        auto prossima = qint32(a - da);
        for (const Legame& l : senzaPosto) {
            const qint32 posizione = prossima++;
            if (posizione > 0) ordini.append({l.rowid, posizione});
            senzaRiga.append({l.figlio, famiglia});
        }
        legami.clear();
    };
    {
        auto lettura = db_.Prepare(
            QStringLiteral("SELECT rowid, IndiId, FamFiglioId FROM RelFigli WHERE rowid > ? ORDER BY FamFiglioId, rowid"));
        lettura->bind(0, primaRelFigli_);
        QString famiglia;
        while (lettura->step()) {
            const QString fam = lettura->value(2).toString();
            if (fam != famiglia) {
                chiudiFamiglia(famiglia);
                famiglia = fam;
            }
            legami.append({lettura->value(0).toLongLong(), quint32(numeroId(lettura->value(1).toString()))});
        }
        chiudiFamiglia(famiglia);
    }
    for (const ImportatoreGedcom::Legame& l : std::as_const(senzaRiga)) {
        PostiFamiglia& posti = postiFamiglia(l.fam);
        const qint64 chiave = ChiaveRigaFiglio(posti.massima);
        if (chiave == 0) continue;  // the family holds every top-level key: the link stands alone
        const QString famiglia = idFamiglia(l.fam);
        inserisciDati(famiglia, QStringLiteral("CHIL"), famiglia, qint32(chiave), idIndividuo(l.indi));
        posti.usa(qint32(chiave));
    }
    if (ordini.isEmpty()) return;
    auto scrivi = db_.Prepare(QStringLiteral("UPDATE RelFigli SET OrdineFigli = ? WHERE rowid = ?"));
    for (const Ordine& o : ordini) scrivi->exec({o.posizione, o.rowid});
}

}  // namespace stirpo
