#include "gedcom/GedcomControlla.h"

#include "dates/Condivise.h"
#include "dates/DateGedcom.h"
#include "files/DimensioneTesto.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomMisure.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/NomiTag.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <array>
#include <optional>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kLarghezzaTag = 12;  // tags are listed and compared cut to 12 characters
constexpr int kTestoTitolo = 105;
constexpr int kTestoNonInizia = 1906;
constexpr int kTestoNonImportate = 1904;
constexpr int kTestoTagliate = 1930;

bool uguale(QStringView a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString riga(qint64 numero) { return VocStr(390) + QString::number(numero); }

// The tag dictionary the check looks tags up in: the current archive's when there is
// one (the open database itself when it is open), else the module file's, read-only.
class Dizionario {
public:
    Dizionario() {
        jet::DatabasePtr db = aperto(ArchivioCorrente);
        if (!db && !ArchivioCorrente.isEmpty() && QFileInfo(ArchivioCorrente).isFile()) db = apri(ArchivioCorrente);
        if (!db) db = aperto(PercorsoModulo());
        if (!db) db = apri(PercorsoModulo());
        db_ = db;
        auto rs = db_->OpenRecordset(QStringLiteral("SELECT TagId FROM Tags"));
        for (; !rs.Eof(); rs.MoveNext()) tag_.insert(rs.Fields(0).toString().toCaseFolded());
    }
    ~Dizionario() {
        if (proprio_ && db_) db_->Close();
    }
    bool contiene(const QString& tag) const { return tag_.contains(tag.toCaseFolded()); }
    // The tag's name as NomeTag gives it, over the dictionary the check reads.
    QString nome(const QString& tag) const { return NomeTagDi(*db_, tag, ColonnaNomeTagDi(*db_)); }

private:
    static jet::DatabasePtr aperto(const QString& percorso) {
        if (percorso.isEmpty()) return {};
        const QString assoluto = QFileInfo(percorso).absoluteFilePath();
        for (const jet::DatabasePtr& d : WsArchivio.Databases())
            if (d->Name().compare(assoluto, Qt::CaseInsensitive) == 0) return d;
        return {};
    }
    jet::DatabasePtr apri(const QString& percorso) {
        proprio_ = true;
        return WsArchivio.OpenDatabase(percorso, false, true, PasswordArchivio());
    }

    jet::DatabasePtr db_;
    bool proprio_ = false;
    QSet<QString> tag_;
};

// The cuts the import will make, found as it builds its rows: a tag longer than TagTipo
// keeps, a sex value of more than one character (with its continuation lines), a date
// held as text longer than the largest text size. The import widens the text columns to
// its longest values and keeps a longer value whole in TagNota, and a longer name whole
// in a NAME row: no other value is cut.
class Tagli {
public:
    Tagli() : misure_([this](const ValoreMisurato& v) { fine(v); }) {}

    // A line with what the import does with it.
    void riga(const RigaGedcom& r, AzioneGedcom azione) {
        if ((azione == AzioneGedcom::Riga || azione == AzioneGedcom::Pedi) && r.tag.size() > LunghezzaTipoGedcom)
            segnala(r.rigaFile, r.tag, r.tag.size(), LunghezzaTipoGedcom);
        if (azione == AzioneGedcom::Sesso) {
            sesso_ = TestoGedcom(r.valore);
            rigaSesso_ = r.rigaFile;
        } else if (azione == AzioneGedcom::ContinuaSesso) {
            if (r.tag.compare(QLatin1String("CONT"), Qt::CaseInsensitive) == 0) sesso_ += QLatin1Char(' ');
            sesso_ += TestoGedcom(r.valore);
        }
        misure_.riga(r, azione);
    }
    // The end of a record (a level-0 line, the end of the file).
    void fineRecord() {
        // The sex column holds one character: the value with its continuation lines.
        const qsizetype n = sesso_.trimmed().size();
        if (n > 1) segnala(rigaSesso_, u"SEX", n, 1);
        sesso_.clear();
        misure_.fineRecord();
    }
    const QString& testo() const { return relazione_; }

private:
    void fine(const ValoreMisurato& v) {
        switch (v.campo) {
        case ValoreMisurato::Campo::Data:   // a date too long for its column is kept whole as written
        case ValoreMisurato::Campo::Nome:   // kept whole in a NAME row beside the list's column
        case ValoreMisurato::Campo::Testo: break;
        }
    }
    void segnala(qint64 riga, QStringView tag, qsizetype prima, qsizetype dopo) {
        relazione_ += TestoSegnalazione({riga, TestoValoreTagliato, DettaglioTaglio(tag, prima, dopo)}) + kCrLf;
    }

    MisureGedcom misure_;
    QString relazione_;
    QString sesso_;           // the record's SEX value so far
    qint64 rigaSesso_ = 0;
};

class Controllo {
public:
    Controllo(const QString& file, bool silenzioso) : file_(file), silenzioso_(silenzioso) {
        codifica_ = versione_ = lingua_ = VocStr(715);
    }

    // False when the encoding is refused (after its message).
    bool leggi(LavoroLungo& lavoro);
    QVector<BloccoRelazione> relazione();
    bool interrotto() const { return interrotto_; }

private:
    struct VoceTag {
        QString tag;
        qint64 lunghezza = 0;
        qint64 numero = 0;
    };
    struct Posto {
        qint64 lunghezza = 0;
        QString testo;
    };

    void tratta(const RigaGedcom& r);
    bool livello(const QString& testo, qint64 numero, int* liv);
    void data(const QString& valore, qint64 numero);
    void offri(qint64 lunghezza, const QString& tag, qint64 numero);
    // The tag's row (made when new) takes the length when longer; a line also counts.
    void tabella(const QString& tag, qint64 lunghezza, bool conta = true);
    void testa(int liv, const QString& tag, const QString& valore);
    void caratteri(const QString& valore, qint64 numero);
    void struttura(const RigaGedcom& r);
    void monitor(int stato);

    QString file_;
    bool silenzioso_;
    LettoreGedcom lettore_{[] {
        LettoreGedcom::Opzioni o;
        o.togliControlli = false;  // the check reports them
        o.cambioChar = false;      // the check reads the header itself
        return o;
    }()};
    StrutturaGedcom struttura_;
    qint64 righe_ = 0;
    qint64 problemi_ = 0;
    QString codifica_, versione_, lingua_;
    bool testa_ = false;
    bool charVisto_ = false;
    int precedente_ = 0;
    qint64 accumulata_ = 0;
    QString continuato_;
    QVector<VoceTag> tag_;
    QHash<QString, qsizetype> indiceTag_;
    std::array<Posto, 5> posti_;
    QString livelli_, strutture_, date_, caratteri_, nonImportate_;
    // The last refused line or record, written with the number of lines that went with it.
    void chiudiRifiuto();
    bool rifiutoAperto_ = false;
    qint64 rigaRifiuto_ = 0, saltate_ = 0;
    MotivoGedcom motivoRifiuto_ = MotivoGedcom::Nessuno;
    QString testoRifiuto_;
    QString xrefRifiuto_;    // the repeated link the refused line stands under
    // A repeated link and the lines under it that the first link has already are said as
    // such only when its record is in the file; else the link is a pointer to a record
    // the file lacks, like the first, and the lines under it go with it. Their entries
    // wait in the texts as marks until the records are known.
    struct Rinviata {
        QString marca, seTrovato, seMancante, xref;
    };
    QVector<Rinviata> rinviate_;
    QString xrefRipetuto_;   // the repeated link the last lines stand under
    QString rinvia(const QString& xref, const QString& seTrovato, const QString& seMancante);
    std::optional<Dizionario> dizionario_;
    std::optional<Tagli> tagli_;
    QHash<QString, qint64> xref_;        // record xrefs, case-folded, with their line
    QHash<QString, qint32> puntatori_;   // pointer xrefs, case-folded, by their place in ordinePuntatori_
    QStringList ordinePuntatori_;
    // Every pointer line the import takes, with its xref, and whether its tag names a
    // record of a fixed kind (one to a record the file lacks is left out with the lines
    // under it; any other is kept as text).
    struct Uso {
        qint64 riga = 0;
        qint32 xref = 0;
        bool fisso = false;
    };
    QVector<Uso> usi_;
    // The lines refused on their own, and whether the lines under them went with them.
    QHash<qint64, bool> rifiutate_;
    void nominaPuntatori();
    bool interrotto_ = false;
};

void Controllo::monitor(int stato) {
    if (silenzioso_) return;
    MostraMonitor(VocStr(105), riga(righe_), VocStr(388) + QString::number(problemi_), VocStr(stato), lettore_.posizione(),
                  lettore_.dimensione());
}

bool Controllo::leggi(LavoroLungo& lavoro) {
    lavoro.mostraOra([&] { monitor(389); });
    dizionario_.emplace();
    tagli_.emplace();
    if (!lettore_.apri(file_)) {
        if (!lettore_.codifica().isEmpty() && !GedCodificaLeggibile(lettore_.codifica())) {
            GedCodificaRifiutata(lettore_.codifica());
            return false;
        }
        throw jet::JetError(jet::Err::PathFileAccess, lettore_.errorString());
    }
    if (lettore_.codifica() == QLatin1String("UTF-8")) codifica_ = lettore_.codifica();
    else testa_ = true;
    RigaGedcom r;
    while (lettore_.leggi(r)) {
        righe_ = lettore_.righeLette();
        if (righe_ == 1 && !(r.livello == 0 && uguale(r.tag, "HEAD")))
            strutture_ += VocStr(kTestoNonInizia) + kCrLf;
        tratta(r);
        if (!lavoro.passo([&] { monitor(389); })) break;
    }
    if (lettore_.errore()) throw jet::JetError(jet::Err::PathFileAccess, lettore_.errorString());
    interrotto_ = lavoro.interrotto() || lettore_.interrotta();
    chiudiRifiuto();
    tagli_->fineRecord();
    if (!interrotto_ && !lettore_.trovatoTrlr()) strutture_ += VocStr(683) + kCrLf;
    if (!interrotto_) nominaPuntatori();
    for (const Rinviata& r : std::as_const(rinviate_)) {
        const QString& testo = xref_.contains(r.xref) ? r.seTrovato : r.seMancante;
        strutture_.replace(r.marca, testo);
        nonImportate_.replace(r.marca, testo);
    }
    rinviate_ = {};
    return true;
}

// The pointer lines to records the file lacks, each one at its line as the import names
// it: one of a fixed kind is left out, and so is every line under it (each named on its
// own, but a line refused already and the lines that went with it); any other is kept as
// text. The file is read a second time, and only when such a pointer was met.
void Controllo::nominaPuntatori() {
    QVector<Uso> mancanti;
    for (const Uso& u : std::as_const(usi_))
        if (!xref_.contains(ordinePuntatori_[u.xref])) mancanti.append(u);
    usi_ = {};
    if (mancanti.isEmpty()) return;
    LettoreGedcom::Opzioni o;
    o.togliControlli = false;
    LettoreGedcom lettore(o);
    if (!lettore.apri(file_)) return;
    QVector<PuntatoreNominato> puntatori;
    puntatori.reserve(mancanti.size());
    for (const Uso& u : std::as_const(mancanti))
        puntatori.append({u.riga, u.fisso ? TestoPuntatoreTolto : int(MotivoGedcom::PuntatoreSenzaRecord), u.fisso});
    QVector<SegnalazioneGedcom> voci;
    NominaPuntatori(lettore, puntatori, rifiutate_, &voci);
    for (const SegnalazioneGedcom& v : std::as_const(voci)) nonImportate_ += TestoSegnalazione(v) + kCrLf;
}

// A mark standing in a text for an entry that depends on whether the file has the record
// of xref.
QString Controllo::rinvia(const QString& xref, const QString& seTrovato, const QString& seMancante) {
    const QString marca = QChar(1) + QString::number(rinviate_.size()) + QChar(1);
    rinviate_.append({marca, seTrovato, seMancante, xref});
    return marca;
}

// The level is the text up to the first blank.
bool Controllo::livello(const QString& testo, qint64 numero, int* liv) {
    auto problema = [&](int n) {
        livelli_ += kCrLf + VocStr(n) + QLatin1Char(' ') + QString::number(numero);
        ++problemi_;
        return false;
    };
    const qsizetype spazio = testo.indexOf(QLatin1Char(' '));
    if (spazio < 0) return problema(633);
    const QStringView t = QStringView(testo).left(spazio);
    bool cifre = !t.isEmpty() && t.size() <= 2;
    for (QChar c : t) cifre = cifre && c.isDigit() && c.unicode() < 128;
    if (!cifre) return problema(634);
    *liv = t.toInt();
    if (*liv > precedente_ + 1) problema(635);
    precedente_ = *liv;
    return true;
}

void Controllo::tratta(const RigaGedcom& r) {
    const QString testo = r.testo.toString();
    const qint64 n = r.rigaFile;
    int liv = -1;
    const bool livelloLetto = livello(testo, n, &liv);
    struttura(r);

    QString tag, valore;
    qint64 lunghezza = 0;
    if (testo.startsWith(QLatin1String("0 @"))) {
        const qsizetype spazio = testo.indexOf(QLatin1Char(' '), 2);
        tag = spazio < 0 ? QString() : testo.mid(spazio + 1).trimmed();
        if (!uguale(tag, "HEAD")) testa_ = false;
        if (tag.startsWith(QLatin1String("NOTE"), Qt::CaseInsensitive)) tag = QStringLiteral("NOTE");
        valore = testo;
    } else {
        const qsizetype spazio = testo.indexOf(QLatin1Char(' '), 1);
        QString resto = spazio < 0 ? QString() : testo.mid(spazio + 1);
        qsizetype i = 0;
        while (i < resto.size() && resto[i] == QLatin1Char(' ')) ++i;
        resto = resto.mid(i);
        const qsizetype fine = resto.indexOf(QLatin1Char(' '));
        tag = fine < 0 ? resto : resto.left(fine);
        valore = fine < 0 ? QString() : resto.mid(fine + 1);
        lunghezza = valore.size();
        if (UnoDi(tag, {"CONT", "CONC"})) {
            accumulata_ += lunghezza + (uguale(tag, "CONT") ? lettore_.fineRiga().size() : 0);
            tag = continuato_;
            tabella(tag, accumulata_, false);
            if (!UnoDi(tag, {"NOTE", "FILE", "TIME", "TEXT", "SOUR", "BLOB"})) offri(accumulata_, tag, n);
        } else {
            if (uguale(tag, "DATE")) data(valore, n);
            if (tag.isEmpty()) {
                livelli_ += riga(n) + QLatin1Char(' ') + VocStr(636) + kCrLf;
                ++problemi_;
            } else {
                accumulata_ = lunghezza;
                continuato_ = tag;
                if (!UnoDi(tag, {"NOTE", "FILE", "TEXT", "SOUR", "BLOB"})) offri(lunghezza, tag, n);
            }
        }
    }
    tabella(tag, valore.startsWith(QLatin1Char('@')) ? 0 : lunghezza);
    if (testa_ && livelloLetto) testa(liv, tag, valore);
    caratteri(valore, n);
}

// What the import would do with the line: lines it will not write, duplicate record
// xrefs and the pointers, to be matched with the records at the end.
void Controllo::chiudiRifiuto() {
    if (!rifiutoAperto_) return;
    rifiutoAperto_ = false;
    const QString dettaglio = DettaglioConRighe(testoRifiuto_, saltate_ + 1, motivoRifiuto_ == MotivoGedcom::RecordIgnoto);
    const QString voce =
        riga(rigaRifiuto_) + QLatin1Char(' ') + VocStr(int(motivoRifiuto_)) + QStringLiteral(": ") + dettaglio + kCrLf;
    if (xrefRifiuto_.isEmpty()) {
        nonImportate_ += voce;
        return;
    }
    // Under a repeat of a pointer to a record the file lacks, the line is named with the
    // pointer's (nominaPuntatori).
    nonImportate_ += rinvia(xrefRifiuto_, voce, QString());
}

void Controllo::struttura(const RigaGedcom& r) {
    if (LivelloZero(r)) tagli_->fineRecord();
    const AzioneGedcom azione = struttura_.analizza(r);
    tagli_->riga(r, azione);
    if (azione == AzioneGedcom::Saltata) ++saltate_;
    else chiudiRifiuto();
    if (azione == AzioneGedcom::Ripetuto) xrefRipetuto_ = r.valore.trimmed().toString().toCaseFolded();
    else if (!struttura_.ripetuto()) xrefRipetuto_.clear();
    if (azione == AzioneGedcom::Rifiutata) {
        rifiutoAperto_ = true;
        rigaRifiuto_ = r.rigaFile;
        saltate_ = 0;
        motivoRifiuto_ = struttura_.motivo();
        testoRifiuto_ = r.testo.toString();
        const bool sottoRipetuto =
            motivoRifiuto_ == MotivoGedcom::SottoRipetuto || motivoRifiuto_ == MotivoGedcom::SottoTolta;
        xrefRifiuto_ = sottoRipetuto ? xrefRipetuto_ : QString();
        if (!sottoRipetuto)
            rifiutate_.insert(r.rigaFile, motivoRifiuto_ != MotivoGedcom::Illeggibile &&
                                              motivoRifiuto_ != MotivoGedcom::ContinuaSenzaRiga);
    }
    // A link given again is one with the first: said, not counted as a line left out; to
    // a record the file lacks it is the pointer it is, on its own line.
    if (azione == AzioneGedcom::Ripetuto)
        strutture_ += rinvia(xrefRipetuto_,
                             riga(r.rigaFile) + QLatin1Char(' ') + VocStr(int(MotivoGedcom::LegameRipetuto)) +
                                 QStringLiteral(": ") + r.testo.toString() + kCrLf,
                             QString());
    if (RigaTenuta(azione) && !TagRegolare(r.tag))
        strutture_ += riga(r.rigaFile) + QLatin1Char(' ') + VocStr(TestoTagIrregolare) + QStringLiteral(": ") +
                      TagVisibile(r.tag) + kCrLf;
    if (r.livello == 0 && !r.xref.isEmpty()) {
        const QString x = r.xref.toString().toCaseFolded();
        const auto it = xref_.constFind(x);
        if (it != xref_.constEnd()) {
            strutture_ += riga(r.rigaFile) + QLatin1Char(' ') + VocStr(int(MotivoGedcom::XrefDuplicato)) + QStringLiteral(": ") +
                          r.xref.toString() + QLatin1Char(' ') + QLatin1Char('(') + riga(*it) + QLatin1Char(')') + kCrLf;
        } else {
            xref_.insert(x, r.rigaFile);
        }
    } else if (r.livello > 0 && PuntatoreGedcom(r.valore) && RigaTenuta(azione)) {
        const QString x = r.valore.trimmed().toString().toCaseFolded();
        auto it = puntatori_.constFind(x);
        if (it == puntatori_.constEnd()) {
            it = puntatori_.insert(x, qint32(ordinePuntatori_.size()));
            ordinePuntatori_.append(x);
        }
        // An ASSO waits for its TYPE line to know its kind, and is kept as text.
        const bool fisso = TipoPuntatoreGedcom(r.tag, r.valore) != TipoGedcom::Intestazione && !uguale(r.tag, "ASSO");
        usi_.append({r.rigaFile, *it, fisso});
    }
}

// A DATE value that neither the GEDCOM date parser nor the system's date reading can
// take as a date.
void Controllo::data(const QString& valore, qint64 numero) {
    try {
        // Read apart from the date being edited elsewhere, which stays as it is.
        const DataGedcom d = LeggiDataGedcom(valore);
        if (d.NumeroValori == 0) {
            const Variante& d1 = d.Data1;
            const bool vuota = !d1.haValore() || d1.toString().isEmpty() || d1.toDouble() == 0;
            vb::CDate(vuota ? Variante(valore) : d1);
        } else {
            vb::CDate(d.Data1);
            if (d.NumeroValori == 2) vb::CDate(d.Data2);
        }
    } catch (const jet::JetError&) {
        // Type mismatch above all; an overflow or a Null is no date either.
        date_ += riga(numero) + QLatin1Char(' ') + valore + QLatin1Char(' ') + VocStr(648) + kCrLf;
        ++problemi_;
    }
}

// The first slot holding a shorter length takes the value; the others keep theirs.
void Controllo::offri(qint64 lunghezza, const QString& tag, qint64 numero) {
    for (Posto& p : posti_) {
        if (p.lunghezza < lunghezza) {
            p.lunghezza = lunghezza;
            p.testo = riga(numero) + QLatin1Char(' ') + tag + QLatin1Char(' ') + VocStr(637) + QLatin1Char(' ') +
                      QString::number(lunghezza) + kCrLf;
            return;
        }
    }
}

void Controllo::tabella(const QString& tag, qint64 lunghezza, bool conta) {
    const QString corto = tag.left(kLarghezzaTag);
    const QString chiave = corto.toCaseFolded();
    auto it = indiceTag_.constFind(chiave);
    if (it == indiceTag_.constEnd()) {
        it = indiceTag_.insert(chiave, tag_.size());
        tag_.append(VoceTag{corto, 0, 0});
    }
    VoceTag& v = tag_[*it];
    v.lunghezza = qMax(v.lunghezza, lunghezza);
    if (conta) ++v.numero;
}

// The header of a file without byte-order mark: CHAR (which also decodes the lines
// that follow), the VERS under it, and LANG.
void Controllo::testa(int liv, const QString& tag, const QString& valore) {
    if (liv == 1) {
        charVisto_ = uguale(tag, "CHAR");
        if (charVisto_ && codifica_ != QLatin1String("UTF-8")) {
            codifica_ = valore;
            lettore_.impostaConversione(valore.trimmed());
        }
        if (uguale(tag, "LANG")) lingua_ = valore;
    } else if (liv == 2 && charVisto_ && uguale(tag, "VERS")) {
        versione_ = valore;
    }
}

// Only the first finding of a value is entered.
void Controllo::caratteri(const QString& valore, qint64 numero) {
    for (QChar c : valore) {
        const ushort u = c.unicode();
        if (u < 32 && u != 8 && u != 9 && u != 10 && u != 13) {
            caratteri_ += riga(numero) + QLatin1Char(' ') + valore + QLatin1Char(' ') + VocStr(638) + kCrLf;
            return;
        }
        if (u >= 128) {
            caratteri_ += riga(numero) + QLatin1Char(' ') + valore + kCrLf;
            return;
        }
    }
}

QVector<BloccoRelazione> Controllo::relazione() {
    Dizionario& dizionario = *dizionario_;
    QString righeTag;
    for (const VoceTag& v : tag_) {
        righeTag += v.tag.leftJustified(kLarghezzaTag) + QString::number(v.lunghezza).leftJustified(kLarghezzaTag) +
                    QString::number(v.numero) + kCrLf;
        if (!v.tag.isEmpty() && !dizionario.contiene(v.tag)) strutture_ += v.tag + QLatin1Char(' ') + VocStr(639) + kCrLf;
    }
    monitor(559);
    if (!nonImportate_.isEmpty()) strutture_ += kCrLf + VocStr(kTestoNonImportate) + kCrLf + nonImportate_;
    if (!tagli_->testo().isEmpty()) strutture_ += kCrLf + VocStr(kTestoTagliate) + kCrLf + tagli_->testo();
    QString lunghi;
    for (const Posto& p : posti_) lunghi += p.testo;
    if (strutture_.isEmpty()) strutture_ = VocStr(640) + kCrLf;
    if (lunghi.isEmpty()) lunghi = VocStr(641) + QStringLiteral(" <= ") + QString::number(LunghezzaMassimaTesto) + kCrLf;
    if (date_.isEmpty()) date_ = VocStr(642) + kCrLf;
    if (caratteri_.isEmpty()) caratteri_ = VocStr(643) + kCrLf;
    if (livelli_.isEmpty()) livelli_ = VocStr(216);

    // The ANSI code page the names were read in, and the language's hint, as the import
    // reports them.
    QString pagina;
    for (const ProblemaRiga& p : lettore_.problemi())
        if (p.tipo == ProblemaGedcom::PaginaLetta || p.tipo == ProblemaGedcom::PaginaLingua)
            pagina += TestoSegnalazione({p.rigaFile, int(p.tipo), p.testo}) + kCrLf;
    const QString vers = dizionario.nome(QStringLiteral("VERS"));
    QVector<BloccoRelazione> b;
    b.append({true, 22, VocStr(645) + QLatin1Char(' ') + file_ + kCrLf + kCrLf});
    b.append({false, 10, QStringLiteral("Radicario ") + vers + QLatin1Char(' ') + VersioneProgramma() + kCrLf + VocStr(649) +
                             QLatin1Char(' ') + QString::number(righe_) + kCrLf + dizionario.nome(QStringLiteral("CHAR")) +
                             QLatin1Char(' ') + codifica_ + QLatin1Char(' ') + vers + QLatin1Char(' ') + versione_ + kCrLf +
                             dizionario.nome(QStringLiteral("LANG")) + QLatin1Char(' ') + lingua_ + kCrLf + pagina + kCrLf});
    b.append({true, 16, VocStr(736) + kCrLf + kCrLf});
    b.append({false, 10, VocStr(644) + kCrLf + kCrLf + righeTag + kCrLf + kCrLf + strutture_ + kCrLf + kCrLf});
    b.append({true, 22, VocStr(650) + kCrLf + kCrLf});
    b.append({false, 10, livelli_ + kCrLf + kCrLf + lunghi + kCrLf});
    b.append({true, 22, VocStr(651) + kCrLf + kCrLf});
    b.append({false, 10, date_});
    b.append({true, 22, VocStr(646) + kCrLf + kCrLf});
    b.append({false, 10, caratteri_});
    if (interrotto_) {
        Interruzione = 0;
        b.append({true, 22, VocStr(415) + kCrLf + kCrLf});
        b.append({false, 10, VocStr(647) + QLatin1Char(' ') + QString::number(righe_)});
    }
    return b;
}

}  // namespace

std::optional<QString> GedControlla(bool ConFile, QString& Percorso, bool Silenzioso) {
    LavoroLungo lavoro(kTestoTitolo);
    if (!lavoro.avviato()) return std::nullopt;
    if (ConFile) {
        FileGedcom = Percorso;
    } else {
        FileRequest r;
        r.title = VocStr(279);
        r.filter = QStringLiteral("Files GEDCOM (*.ged)|*.ged");
        r.defaultExtension = QStringLiteral("ged");
        r.folder = CartellaDati + QStringLiteral("/GEDCOM/");
        QString scelto;
        FileGedcom = presenter().chooseFile(r, &scelto) ? scelto : QString();
    }
    if (!BuonFile(FileGedcom, false, false, true)) return std::nullopt;
    Percorso = FileGedcom;
    Controllo controllo(FileGedcom, Silenzioso);
    try {
        if (!controllo.leggi(lavoro)) {
            if (!Silenzioso) ChiudiMonitor();
            return std::nullopt;
        }
        const QVector<BloccoRelazione> blocchi = controllo.relazione();
        if (!Silenzioso) ChiudiMonitor();
        RelazioneInFinestra(8, FileGedcom, blocchi);
        return TestoRelazione(blocchi);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        if (!Silenzioso) ChiudiMonitor();
        SegnalaErrore(QStringLiteral("GedControlla"), 0);
        return std::nullopt;
    }
}

}  // namespace stirpo
