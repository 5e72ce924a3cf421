#include "editors/shared/VociTag.h"

#include "dates/Date.h"
#include "store/Condivise.h"
#include "store/Transazioni.h"

#include <iterator>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool tra(const QString& t, const QStringList& l) { return l.contains(t, Qt::CaseInsensitive); }

QStringList lista(const char* tags) { return QString::fromLatin1(tags).split(QLatin1Char(' ')); }

// What a person's or a family's tag page lists, by kind of tag; the catalogue's tabs offer
// the same tags: 1 the main events, 2 the events, 3 the attributes, 4 the links.
struct TagPagina {
    QStringList principali;    // tab 1, beside NOTE and _GROUP
    QStringList eventi;        // tab 2 and the list's events
    QStringList altriEventi;   // tab 2 only
    QStringList attributi;     // tab 3 and the list's attributes
    QStringList collegamenti;  // tab 4, beside _GROUP, and the list's link rows
};

const TagPagina& pagina(bool famiglia) {
    static const TagPagina indi{
        lista("BIRT CHR DEAT BURI EVEN"),
        lista("EVEN BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF FCOM ORDN NATU EMIG IMMI CENS PROB "
              "WILL GRAD RETI BAPL CONL ENDL SLGC SLGS"),
        lista("CHAN"),
        lista("CAST DSCR EDUC IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL"),
        lista("SOUR NOTE OBJE SUBM ANCI DESI ALIA")};
    static const TagPagina fam{lista("MARR EVEN"), lista("EVEN ANUL CENS DIV DIVF ENGA MARR MARB MARC MARL MARS"),
                               {}, lista("NCHI"), lista("SOUR NOTE SUBM OBJE")};
    return famiglia ? fam : indi;
}

// The inline kinds: their label's letter and their picture.
struct TipoInLinea {
    const char* tag;
    char lettera;
    int icona;
};
constexpr TipoInLinea kInLinea[] = {{"SOUR", 'S', 9}, {"NOTE", 'N', 10}, {"OBJE", 'O', 11}};

// A link's picture: an inline kind's own, 6 for an alias, 4 for the rest.
int iconaCollegamento(const QString& tag) {
    for (const TipoInLinea& k : kInLinea)
        if (uguale(tag, k.tag)) return k.icona;
    return uguale(tag, "ALIA") ? 6 : 4;
}

// The language's column suffix, a number: anything else reads the first language.
QString colonnaLingua() {
    bool ok = false;
    CodiceLingua->toInt(&ok);
    return ok ? CodiceLingua : QStringLiteral("1");
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

int IconaCatalogoTag(bool famiglia, int scheda, const QString& tag) {
    const TagPagina& p = pagina(famiglia);
    switch (scheda) {
    case 1:
        if (tra(tag, p.principali)) return 22;
        if (uguale(tag, "NOTE")) return 10;
        return uguale(tag, "_GROUP") ? 31 : 0;
    case 2: return tra(tag, p.eventi) || tra(tag, p.altriEventi) ? 22 : 0;
    case 3: return tra(tag, p.attributi) ? 23 : 0;
    case 4:
        if (uguale(tag, "_GROUP")) return 31;
        return tra(tag, p.collegamenti) ? iconaCollegamento(tag) : 0;
    case 5:
        for (int s : {2, 3, 4})
            if (const int i = IconaCatalogoTag(famiglia, s, tag)) return i;
        return 0;
    default: return 0;
    }
}

const QStringList& EventiPagina(bool famiglia) { return pagina(famiglia).eventi; }

const QStringList& AttributiPagina(bool famiglia) { return pagina(famiglia).attributi; }

EtichettaInLinea ProssimaInLinea(const QString& tag, int& fonti, int& note, int& oggetti) {
    int* contatori[] = {&fonti, &note, &oggetti};
    for (size_t i = 0; i < std::size(kInLinea); ++i)
        if (uguale(tag, kInLinea[i].tag))
            return {QStringLiteral("(%1%2)").arg(QLatin1Char(kInLinea[i].lettera)).arg(++*contatori[i]),
                    kInLinea[i].icona};
    return {};
}

namespace {

// A row of the record's reading.
struct RigaTag {
    QString nome, tipo, prop;
    qint64 chiave = 0;
    QVariant valore, data1, data2, nota;
    bool sopra = false;   // a top-level row of the record
};

RigaTag leggiRiga(const jet::Recordset& rs, const QString& id) {
    RigaTag r{testo(rs.Fields(0)), rs.Fields(1).toString(), rs.Fields(2).toString(), rs.Fields(3).toLongLong(),
              rs.Fields(4), rs.Fields(5), rs.Fields(6), rs.Fields(7)};
    r.sopra = r.prop.compare(id, Qt::CaseInsensitive) == 0;
    return r;
}

// A top-level row that makes an item of the list: an event, an attribute, a group or
// history pointer, a link. False for any other row.
bool voceLista(TagRecordLetti& l, const TagPagina& tipi, bool famiglia, int voci0, const RigaTag& r) {
    if (!r.sopra) return false;
    const QString& tipo = r.tipo;
    if (tra(tipo, tipi.eventi)) {
        l.voci.push_back({r.nome, tipo.toUpper(), r.chiave, 22, {}});
    } else if (tra(tipo, tipi.attributi)) {
        l.voci.push_back({r.nome, tipo.toUpper(), r.chiave, 23, {}});
    } else if (uguale(tipo, "_HIST") || uguale(tipo, "_GROUP")) {
        const bool gruppo = uguale(tipo, "_GROUP");
        // A pointer without its record's ID still shows, so that it can be deleted.
        const QString t = r.valore.isNull() || r.valore.toString().isEmpty() ? r.nome : r.valore.toString();
        VoceTagLetta v{t, gruppo ? QStringLiteral("_GROUP") : QStringLiteral("_HIST"), r.chiave, gruppo ? 31 : 12, {}};
        if (gruppo || famiglia)
            v.chiaveVoce = t + QLatin1Char('!') + QString::number(voci0 + int(l.voci.size()) + 1);
        l.voci.push_back(v);
    } else if (tra(tipo, tipi.collegamenti)) {
        const QString t = tipo.toUpper();
        const EtichettaInLinea e = ProssimaInLinea(t, l.ProgressivoSorgenti, l.ProgressivoNote, l.ProgressivoOggetti);
        const int icona = iconaCollegamento(t);
        const bool conValore = !r.valore.isNull();
        const bool conNota = !r.nota.isNull();
        if (!conValore && !e.testo.isEmpty()) l.voci.push_back({e.testo, t, r.chiave, icona, {}});
        else if (conValore && !conNota) l.voci.push_back({r.valore.toString(), t, r.chiave, icona, {}});
        else if (!conValore) l.voci.push_back({r.nome, t, r.chiave, icona, {}});
        // Both a value and a long text: the tag tree shows such a row; no item.
    } else {
        return false;
    }
    return true;
}

// The date of the record's last change: the DATE under its CHAN row, and the TIME under
// that DATE.
void leggiVariazione(TagRecordLetti& l, const RigaTag& r) {
    if (r.sopra && uguale(r.tipo, "CHAN")) {
        l.ChiaveVariazione = r.chiave;
    } else if (uguale(r.tipo, "DATE")) {
        if (l.ChiaveVariazione == 0 || r.prop != QString::number(l.ChiaveVariazione)) return;
        l.testoData = ComponiDate(Variante::DaDb(r.valore), Variante::DaDb(r.data1), Variante::DaDb(r.data2),
                                  Variante::DaDb(r.nota));
        l.giorno = r.data1.toDouble();
        l.chiaveData = r.chiave;
        l.ora.clear();
        l.chiaveOra = 0;
    } else if (uguale(r.tipo, "TIME")) {
        if (l.chiaveData != 0 && r.prop == QString::number(l.chiaveData)) {
            l.ora = testo(r.valore);
            l.chiaveOra = r.chiave;
        }
    }
}

// The record's boxes (REFN with the TYPE under it, RIN, a person's AFN and RFN) and the
// marks of the objects shown as the record's picture.
void leggiCaselle(TagRecordLetti& l, bool famiglia, const RigaTag& r) {
    CasellaTag& refn = l.caselle[0];
    CasellaTag& type = l.caselle[1];
    auto casella = [&r](CasellaTag& c) {
        if (c.letta) c.bloccata = true;
        c = {testo(r.valore), r.chiave, true, c.bloccata};
    };
    const QString& tipo = r.tipo;
    if (uguale(tipo, "_TPIC")) {
        // The mark names the object row it belongs to.
        for (VoceTagLetta& v : l.voci)
            if (QString::number(v.chiave) == r.prop && v.tag == QLatin1String("OBJE")) v.icona = 33;
    } else if (r.sopra && uguale(tipo, "REFN")) {
        casella(refn);
        type = {};
    } else if (uguale(tipo, "TYPE")) {
        if (refn.chiave != 0 && r.prop == QString::number(refn.chiave)) type = {testo(r.valore), r.chiave, true, false};
    } else if (r.sopra && uguale(tipo, "RIN")) {
        casella(l.caselle[2]);
    } else if (r.sopra && !famiglia && uguale(tipo, "AFN")) {
        casella(l.caselle[3]);
    } else if (r.sopra && !famiglia && uguale(tipo, "RFN")) {
        casella(l.caselle[4]);
    }
}

}  // namespace

TagRecordLetti LeggiTagRecord(const QString& id, bool famiglia, int voci0, int sorgenti, int note, int oggetti) {
    TagRecordLetti l;
    l.ProgressivoSorgenti = sorgenti;
    l.ProgressivoNote = note;
    l.ProgressivoOggetti = oggetti;
    const QString n = colonnaLingua();
    const QString sotto = famiglia ? QStringLiteral("'TYPE', 'DATE', 'TIME'")
                                   : QStringLiteral("'TYPE', 'DATE', 'TIME', 'RESN', '_TPIC'");
    const QString sql =
        QStringLiteral("SELECT Tags.TagNome%1, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, "
                       "Dati.TagData1, Dati.TagData2, Dati.TagNota FROM Dati INNER JOIN Tags ON Dati.TagTipo = "
                       "Tags.TagId WHERE Dati.TagIndiId = ? AND (Dati.TagProp = ? OR Dati.TagTipo IN (%2)) "
                       "ORDER BY Dati.TagKey")
            .arg(n, sotto);
    const TagPagina& tipi = pagina(famiglia);
    for (auto rs = ArchivioAperto().OpenRecordset(sql, {id, id}); !rs.Eof(); rs.MoveNext()) {
        l.righe = true;
        const RigaTag r = leggiRiga(rs, id);
        if (voceLista(l, tipi, famiglia, voci0, r)) continue;
        leggiCaselle(l, famiglia, r);
        leggiVariazione(l, r);
    }
    return l;
}

void EliminaSegnoImmagine(const QString& id, const QString& padre) {
    ArchivioAperto().Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ? AND TagTipo = '_TPIC' AND TagProp = ?"),
                             {id, padre});
}

}  // namespace stirpo
