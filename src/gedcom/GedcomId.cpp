#include "gedcom/GedcomId.h"

#include "gedcom/Condivise.h"
#include "store/Condivise.h"

#include <QHash>
#include <array>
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

// One xref met in the file: the number its ID got, and whether a record of the file
// carried it (else only pointers named it so far).
struct Voce {
    QString xref;
    QString id;  // made once: every pointer to the record shares it
    qint32 numero = 0;
    bool record = false;
};

// The table of one kind. A hash keeps the lookups constant-time however large the file.
struct Tabella {
    qint32 contatore = 0;
    qint32 inizio = 0;
    std::vector<Voce> voci;
    QHash<QString, qsizetype> indice;  // case-folded xref -> position in voci
};

std::array<Tabella, NumeroTipiGedcom> gTabelle;

Tabella& tabella(TipoGedcom tipo) { return gTabelle[size_t(tipo)]; }

QString id(TipoGedcom tipo, qint32 numero) { return QLatin1Char(kTipi[size_t(tipo)].lettera) + QString::number(numero); }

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
    auto it = t.indice.constFind(chiave);
    if (it != t.indice.constEnd()) return t.voci[size_t(*it)];
    // The key is copied: the buffer is used again by the next lookup.
    t.indice.insert(QString(chiave.constData(), chiave.size()), qsizetype(t.voci.size()));
    t.voci.push_back(Voce{xref.toString(), id(tipo, t.contatore), t.contatore, false});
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

QString GedIdPuntatore(TipoGedcom tipo, QStringView xref) { return voce(tipo, xref).id; }

void GedRiservaTabelle(qint64 byteFile) {
    // A lineage-linked file spends some 160 bytes an individual and twice that a family.
    const qint64 individui = byteFile / 160;
    tabella(TipoGedcom::Individuo).indice.reserve(qsizetype(individui));
    tabella(TipoGedcom::Individuo).voci.reserve(size_t(individui));
    tabella(TipoGedcom::Famiglia).indice.reserve(qsizetype(individui / 2));
    tabella(TipoGedcom::Famiglia).voci.reserve(size_t(individui / 2));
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
            return v.id;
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

QStringList GedXrefSenzaRecord(TipoGedcom tipo) {
    QStringList out;
    for (const Voce& v : tabella(tipo).voci)
        if (!v.record) out << v.xref;
    return out;
}

void GedAzzeraTabelleId() {
    for (Tabella& t : gTabelle) {
        t.voci = {};
        t.indice = {};
    }
}

}  // namespace stirpo
