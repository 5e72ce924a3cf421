#include "gedcom/GedcomId.h"

#include "gedcom/Condivise.h"
#include "store/Condivise.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace stirpo {

namespace {

struct Tipo {
    char lettera;
    const char* colonna;  // the counter's column in Principale
    qint32* valoreIniziale;
};

const std::array<Tipo, NumeroTipiGedcom> kTipi = {{
    {'H', "NumIntestazioni", &NumeroIntestazioni},
    {'I', "NumIndividui", &NumeroIndividui},
    {'F', "NumFamiglie", &NumeroFamiglie},
    {'N', "NumNote", &NumeroNote},
    {'O', "NumOggetti", &NumeroOggetti},
    {'M', "NumMittenti", &NumeroMittenti},
    {'C', "NumContenuti", &NumeroContenuti},
    {'S', "NumSorgenti", &NumeroSorgenti},
    {'R', "NumCollezioni", &NumeroCollezioni},
    {'E', "NumAvvenimenti", &NumeroAvvenimenti},
    {'G', "NumGruppi", &NumeroGruppi},
}};

// One xref met in the file: where its characters are in its table's text, the number its
// ID got, and whether a record of the file carried it (else only pointers named it so
// far). The ID is made from the number when asked for, and the xrefs of a table share one
// buffer: a million entries keep neither a million IDs nor a million strings.
struct Voce {
    quint32 inizio = 0, lunghezza = 0;
    qint32 numero = 0;
    bool record = false;
    bool senzaRighe = false;  // its record came without lines
};

// The xrefs of a table, one after another.
using TestoXref = std::vector<char16_t>;

QStringView xrefDi(const Voce& v, const TestoXref& testo) {
    return QStringView(testo.data() + v.inizio, qsizetype(v.lunghezza));
}

// Whether an xref has the case-folded key given (as chiaveXref folds it).
bool stessaChiave(QStringView xref, const QString& chiave) {
    if (xref.size() != chiave.size()) {
        for (const QChar c : xref)
            if (c.unicode() >= 0x80) return xref.toString().toCaseFolded() == chiave;
        return false;
    }
    for (qsizetype i = 0; i < xref.size(); ++i) {
        const char16_t c = xref[i].unicode();
        if (c >= 0x80) return xref.toString().toCaseFolded() == chiave;
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != chiave[i].unicode()) return false;
    }
    return true;
}

// The positions of the entries by their case-folded xref, the lookups constant-time
// however large the file. Open addressing over slots of a position and its key's hash:
// the folded key is not kept, it is made again from the entry's xref when two hashes
// meet, so an entry costs its xref and one slot and a half.
class IndiceXref {
public:
    void reserve(qsizetype n) {
        if (size_t(n) * 3 / 2 > slot_.size()) ricostruisci(size_t(n) * 3 / 2);
    }
    // The position of the entry whose key is chiave (of hash h), -1 when none.
    qsizetype trova(const QString& chiave, size_t h, const std::vector<Voce>& voci, const TestoXref& testo) const {
        if (slot_.empty()) return -1;
        const quint32 h32 = quint32(h);
        for (size_t i = h & maschera_;; i = (i + 1) & maschera_) {
            const Slot& s = slot_[i];
            if (s.voce < 0) return -1;
            if (s.h == h32 && stessaChiave(xrefDi(voci[size_t(s.voce)], testo), chiave)) return s.voce;
        }
    }
    void inserisci(size_t h, qint32 voce) {
        if ((usati_ + 1) * 3 > slot_.size() * 2) ricostruisci(std::max<size_t>(64, slot_.size() * 2));
        metti(quint32(h), voce);
        ++usati_;
    }

private:
    struct Slot {
        qint32 voce = -1;
        quint32 h = 0;
    };
    void metti(quint32 h, qint32 voce) {
        size_t i = h & maschera_;
        while (slot_[i].voce >= 0) i = (i + 1) & maschera_;
        slot_[i] = {voce, h};
    }
    void ricostruisci(size_t minimo) {
        size_t n = 64;
        while (n < minimo) n *= 2;
        std::vector<Slot> vecchi = std::exchange(slot_, std::vector<Slot>(n));
        maschera_ = n - 1;
        for (const Slot& s : vecchi)
            if (s.voce >= 0) metti(s.h, s.voce);
    }
    std::vector<Slot> slot_;
    size_t maschera_ = 0;
    size_t usati_ = 0;
};

// The table of one kind.
struct Tabella {
    qint32 contatore = 0;
    qint32 inizio = 0;
    std::vector<Voce> voci;
    TestoXref testo;    // the xrefs of voci
    IndiceXref indice;  // case-folded xref -> position in voci
};

std::array<Tabella, NumeroTipiGedcom> gTabelle;

Tabella& tabella(TipoGedcom tipo) { return gTabelle[size_t(tipo)]; }

// The letter and the digits written straight into one string of their size: an import
// names a record by its ID at every pointer.
QString id(TipoGedcom tipo, qint32 numero) {
    const QLatin1Char lettera(kTipi[size_t(tipo)].lettera);
    if (numero < 0) return lettera + QString::number(numero);
    char16_t cifre[10];
    qsizetype n = 0;
    for (auto v = quint32(numero); v > 0 || n == 0; v /= 10) cifre[n++] = char16_t(u'0' + v % 10);
    QString t(n + 1, Qt::Uninitialized);
    QChar* d = t.data();
    d[0] = lettera;
    for (qsizetype i = 0; i < n; ++i) d[i + 1] = QChar(cifre[n - 1 - i]);
    return t;
}

// The key of an xref, case-folded into a buffer kept from lookup to lookup: a lookup
// allocates nothing. Xrefs are nearly always ASCII.
const QString& chiaveXref(QStringView xref) {
    static QString chiave;
    chiave.resize(xref.size());
    QChar* d = chiave.data();
    for (qsizetype i = 0; i < xref.size(); ++i) {
        const char16_t c = xref[i].unicode();
        if (c >= 0x80) {
            chiave = xref.toString().toCaseFolded();
            return chiave;
        }
        d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return chiave;
}

// The entry of an xref, made with the next number when it is new.
Voce& voce(TipoGedcom tipo, QStringView xref) {
    Tabella& t = tabella(tipo);
    const QString& chiave = chiaveXref(xref);
    const size_t h = qHash(chiave);
    const qsizetype trovata = t.indice.trova(chiave, h, t.voci, t.testo);
    if (trovata >= 0) return t.voci[size_t(trovata)];
    t.indice.inserisci(h, qint32(t.voci.size()));
    t.voci.push_back(Voce{quint32(t.testo.size()), quint32(xref.size()), t.contatore, false});
    t.testo.insert(t.testo.end(), xref.utf16(), xref.utf16() + xref.size());
    ++t.contatore;
    return t.voci.back();
}

}  // namespace

QChar LetteraTipo(TipoGedcom tipo) { return QLatin1Char(kTipi[size_t(tipo)].lettera); }

bool TipoDaLettera(QChar lettera, TipoGedcom* tipo) {
    const QChar l = lettera.toUpper();
    for (size_t i = 0; i < kTipi.size(); ++i) {
        if (l == QLatin1Char(kTipi[i].lettera)) {
            *tipo = TipoGedcom(i);
            return true;
        }
    }
    return false;
}

void GedLeggiContatori(jet::Database& db) {
    GedAzzeraTabelleId();
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Principale"));
    for (size_t i = 0; i < kTipi.size(); ++i) {
        const qint32 n = rs.Eof() ? 0 : rs.Fields(QLatin1String(kTipi[i].colonna)).toInt();
        gTabelle[i].contatore = gTabelle[i].inizio = n;
        *kTipi[i].valoreIniziale = n;
    }
}

void GedScriviContatori(jet::Database& db) {
    QString sql = QStringLiteral("UPDATE Principale SET ");
    QVariantList valori;
    for (size_t i = 0; i < kTipi.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += QLatin1String(kTipi[i].colonna) + QStringLiteral(" = ?");
        valori << gTabelle[i].contatore;
    }
    db.Execute(sql, valori);
}

qint32 GedContatore(TipoGedcom tipo) { return tabella(tipo).contatore; }

qint32 GedValoreIniziale(TipoGedcom tipo) { return tabella(tipo).inizio; }

QString GedIdPuntatore(TipoGedcom tipo, QStringView xref) { return id(tipo, voce(tipo, xref).numero); }

QString GedIdPuntatore(TipoGedcom tipo, QStringView xref, bool* conRighe, quint32* indice) {
    const Voce& v = voce(tipo, xref);
    const Tabella& t = tabella(tipo);
    *indice = quint32(&v - t.voci.data());
    *conRighe = v.record && !v.senzaRighe;
    return id(tipo, v.numero);
}

void GedRecordSenzaRighe(TipoGedcom tipo, QStringView xref, const QString& idRecord) {
    if (xref.isEmpty()) return;
    Tabella& t = tabella(tipo);
    const QString& chiave = chiaveXref(xref);
    const qsizetype trovata = t.indice.trova(chiave, qHash(chiave), t.voci, t.testo);
    // A second record of the xref got an ID of its own: the first one's entry stays.
    if (trovata >= 0 && id(tipo, t.voci[size_t(trovata)].numero) == idRecord) t.voci[size_t(trovata)].senzaRighe = true;
}

StatoXref GedStatoXref(TipoGedcom tipo, quint32 indice) {
    const Tabella& t = tabella(tipo);
    if (indice >= t.voci.size()) return {};
    return {t.voci[indice].record, t.voci[indice].senzaRighe};
}

QString GedIdVoce(TipoGedcom tipo, quint32 indice) {
    const Tabella& t = tabella(tipo);
    return indice < t.voci.size() ? id(tipo, t.voci[indice].numero) : QString();
}

QString GedXrefVoce(TipoGedcom tipo, quint32 indice) {
    const Tabella& t = tabella(tipo);
    return indice < t.voci.size() ? xrefDi(t.voci[indice], t.testo).toString() : QString();
}

void GedRiservaTabelle(qint64 byteFile) {
    // A lineage-linked file spends some 160 bytes an individual and twice that a family.
    const qint64 individui = byteFile / 160;
    tabella(TipoGedcom::Individuo).indice.reserve(qsizetype(individui));
    tabella(TipoGedcom::Individuo).voci.reserve(size_t(individui));
    tabella(TipoGedcom::Individuo).testo.reserve(size_t(individui) * 8);
    tabella(TipoGedcom::Famiglia).indice.reserve(qsizetype(individui / 2));
    tabella(TipoGedcom::Famiglia).voci.reserve(size_t(individui / 2));
    tabella(TipoGedcom::Famiglia).testo.reserve(size_t(individui / 2) * 8);
}

bool GedArchivioVuoto() {
    for (int t = 0; t < NumeroTipiGedcom; ++t) {
        const auto tipo = TipoGedcom(t);
        const bool fisso = tipo == TipoGedcom::Intestazione || tipo == TipoGedcom::Mittente || tipo == TipoGedcom::Contenuto;
        if (GedValoreIniziale(tipo) >= (fisso ? 2 : 1)) return false;
    }
    return true;
}

QString GedIdRecord(TipoGedcom tipo, QStringView xref, bool* duplicato) {
    if (duplicato) *duplicato = false;
    Tabella& t = tabella(tipo);
    if (!xref.isEmpty()) {
        Voce& v = voce(tipo, xref);
        if (!v.record) {
            v.record = true;
            return id(tipo, v.numero);
        }
        if (duplicato) *duplicato = true;
    }
    return id(tipo, t.contatore++);
}

QString GedNuovoIdIntestazione() { return id(TipoGedcom::Intestazione, tabella(TipoGedcom::Intestazione).contatore++); }

QString GedIdIndividuo(QStringView xref) { return GedIdPuntatore(TipoGedcom::Individuo, xref); }
QString GedIdFamiglia(QStringView xref) { return GedIdPuntatore(TipoGedcom::Famiglia, xref); }
QString GedIdNota(QStringView xref) { return GedIdPuntatore(TipoGedcom::Nota, xref); }
QString GedIdOggetto(QStringView xref) { return GedIdPuntatore(TipoGedcom::Oggetto, xref); }
QString GedIdMittente(QStringView xref) { return GedIdPuntatore(TipoGedcom::Mittente, xref); }
QString GedIdContenuto(QStringView xref) { return GedIdPuntatore(TipoGedcom::Contenuto, xref); }
QString GedIdSorgente(QStringView xref) { return GedIdPuntatore(TipoGedcom::Sorgente, xref); }
QString GedIdCollezione(QStringView xref) { return GedIdPuntatore(TipoGedcom::Collezione, xref); }
QString GedIdAvvenimento(QStringView xref) { return GedIdPuntatore(TipoGedcom::Avvenimento, xref); }
QString GedIdGruppo(QStringView xref) { return GedIdPuntatore(TipoGedcom::Gruppo, xref); }

QString GedNuovoIdIndividuo(QStringView xref, bool* duplicato) {
    return GedIdRecord(TipoGedcom::Individuo, xref, duplicato);
}

bool GedIdDelRecord(TipoGedcom tipo, QStringView xref, QString* risultato) {
    if (xref.isEmpty()) return false;
    const Tabella& t = tabella(tipo);
    const QString& chiave = chiaveXref(xref);
    const qsizetype trovata = t.indice.trova(chiave, qHash(chiave), t.voci, t.testo);
    if (trovata < 0 || !t.voci[size_t(trovata)].record) return false;
    *risultato = id(tipo, t.voci[size_t(trovata)].numero);
    return true;
}

QStringList GedXrefSenzaRecord(TipoGedcom tipo) {
    QStringList out;
    const Tabella& t = tabella(tipo);
    for (const Voce& v : t.voci)
        if (!v.record) out << xrefDi(v, t.testo).toString();
    return out;
}

void GedAzzeraTabelleId() {
    for (Tabella& t : gTabelle) {
        t.voci = {};
        t.testo = {};
        t.indice = {};
    }
}

}  // namespace stirpo
