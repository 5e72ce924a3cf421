#include "editors/shared/VociTag.h"

#include "dates/Date.h"
#include "store/Condivise.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool tra(const QString& t, const QStringList& l) { return l.contains(t, Qt::CaseInsensitive); }

// One line of a catalogue table: the tags it offers in a tab, with their picture.
struct RigaCategoria {
    int scheda;
    const char* tags;
    int icona;
};

// The catalogue tabs of the person's page: 1 main events, 2 events, 3 attributes,
// 4 links; tab 5 offers every tag of tabs 2 to 4.
constexpr RigaCategoria kCategorieIndi[] = {
    {1, "BIRT CHR DEAT BURI EVEN", 22},
    {1, "NOTE", 10},
    {1, "_GROUP", 31},
    {2, "BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF FCOM ORDN NATU EMIG IMMI CENS PROB WILL "
        "GRAD RETI BAPL CONL ENDL SLGC SLGS CHAN EVEN", 22},
    {3, "CAST DSCR EDUC IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL", 23},
    {4, "SOUR", 9},
    {4, "OBJE", 11},
    {4, "NOTE", 10},
    {4, "SUBM ANCI DESI", 4},
    {4, "ALIA", 6},
    {4, "_GROUP", 31},
};

// The family's page.
constexpr RigaCategoria kCategorieFam[] = {
    {1, "MARR EVEN", 22},
    {1, "NOTE", 10},
    {1, "_GROUP", 31},
    {2, "ANUL CENS DIV DIVF ENGA MARR MARB MARC MARL MARS EVEN", 22},
    {3, "NCHI", 23},
    {4, "SOUR", 9},
    {4, "OBJE", 11},
    {4, "NOTE", 10},
    {4, "SUBM", 4},
    {4, "_GROUP", 31},
};

int iconaInScheda(const RigaCategoria* tabella, size_t n, int scheda, const QString& tag) {
    for (size_t i = 0; i < n; ++i) {
        const RigaCategoria& r = tabella[i];
        if (r.scheda != scheda) continue;
        if (QString::fromLatin1(r.tags).split(QLatin1Char(' ')).contains(tag, Qt::CaseInsensitive)) return r.icona;
    }
    return 0;
}

// The language's column suffix, a number: anything else reads the first language.
QString colonnaLingua() {
    bool ok = false;
    CodiceLingua.toInt(&ok);
    return ok ? CodiceLingua : QStringLiteral("1");
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

int IconaCatalogoTag(bool famiglia, int scheda, const QString& tag) {
    const RigaCategoria* t = famiglia ? kCategorieFam : kCategorieIndi;
    const size_t n = famiglia ? std::size(kCategorieFam) : std::size(kCategorieIndi);
    if (scheda >= 1 && scheda <= 4) return iconaInScheda(t, n, scheda, tag);
    if (scheda != 5) return 0;
    for (int s : {2, 3, 4})
        if (const int i = iconaInScheda(t, n, s, tag)) return i;
    return 0;
}

const QStringList& EventiPagina(bool famiglia) {
    static const QStringList indi = QStringLiteral(
        "EVEN BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF FCOM ORDN NATU EMIG IMMI CENS PROB WILL "
        "GRAD RETI BAPL CONL ENDL SLGC SLGS").split(QLatin1Char(' '));
    static const QStringList fam =
        QStringLiteral("EVEN ANUL CENS DIV DIVF ENGA MARR MARB MARC MARL MARS").split(QLatin1Char(' '));
    return famiglia ? fam : indi;
}

const QStringList& AttributiPagina(bool famiglia) {
    static const QStringList indi =
        QStringLiteral("CAST DSCR EDUC IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL").split(QLatin1Char(' '));
    static const QStringList fam{QStringLiteral("NCHI")};
    return famiglia ? fam : indi;
}

EtichettaInLinea ProssimaInLinea(const QString& tag, int& fonti, int& note, int& oggetti) {
    if (uguale(tag, "SOUR")) return {QStringLiteral("(S%1)").arg(++fonti), 9};
    if (uguale(tag, "NOTE")) return {QStringLiteral("(N%1)").arg(++note), 10};
    if (uguale(tag, "OBJE")) return {QStringLiteral("(O%1)").arg(++oggetti), 11};
    return {};
}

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
    const QStringList& eventi = EventiPagina(famiglia);
    const QStringList& attributi = AttributiPagina(famiglia);
    const QStringList collegamenti = famiglia ? QStringList{"SOUR", "NOTE", "SUBM", "OBJE"}
                                              : QStringList{"SOUR", "NOTE", "OBJE", "SUBM", "ANCI", "DESI", "ALIA"};
    CasellaTag& refn = l.caselle[0];
    CasellaTag& type = l.caselle[1];
    auto aggiungi = [&](VoceTagLetta v) { l.voci.push_back(std::move(v)); };
    auto casella = [](CasellaTag& c, const QString& t, qint64 k) {
        if (c.letta) c.bloccata = true;
        c = {t, k, true, c.bloccata};
    };
    for (auto rs = ArchivioAperto().OpenRecordset(sql, {id, id}); !rs.Eof(); rs.MoveNext()) {
        l.righe = true;
        const QString nome = testo(rs.Fields(0));
        const QString tipo = rs.Fields(1).toString();
        const QString prop = rs.Fields(2).toString();
        const qint64 chiave = rs.Fields(3).toLongLong();
        const QVariant valore = rs.Fields(4);
        const bool sopra = prop.compare(id, Qt::CaseInsensitive) == 0;
        if (sopra && tra(tipo, eventi)) {
            aggiungi({nome, tipo.toUpper(), chiave, 22, {}});
        } else if (sopra && tra(tipo, attributi)) {
            aggiungi({nome, tipo.toUpper(), chiave, 23, {}});
        } else if (sopra && (uguale(tipo, "_HIST") || uguale(tipo, "_GROUP"))) {
            const bool gruppo = uguale(tipo, "_GROUP");
            // A pointer without its record's ID still shows, so that it can be deleted.
            const QString t = valore.isNull() || valore.toString().isEmpty() ? nome : valore.toString();
            VoceTagLetta v{t, gruppo ? QStringLiteral("_GROUP") : QStringLiteral("_HIST"), chiave, gruppo ? 31 : 12, {}};
            if (gruppo || famiglia)
                v.chiaveVoce = t + QLatin1Char('!') + QString::number(voci0 + int(l.voci.size()) + 1);
            aggiungi(v);
        } else if (sopra && tra(tipo, collegamenti)) {
            const QString t = tipo.toUpper();
            const EtichettaInLinea e =
                ProssimaInLinea(t, l.ProgressivoSorgenti, l.ProgressivoNote, l.ProgressivoOggetti);
            const QString etichetta = e.testo;
            const int icona = e.icona != 0 ? e.icona : t == QLatin1String("ALIA") ? 6 : 4;
            const bool conValore = !valore.isNull();
            const bool conNota = !rs.Fields(7).isNull();
            if (!conValore && !etichetta.isEmpty()) aggiungi({etichetta, t, chiave, icona, {}});
            else if (conValore && !conNota) aggiungi({valore.toString(), t, chiave, icona, {}});
            else if (!conValore) aggiungi({nome, t, chiave, icona, {}});
            // Both a value and a long text: the tag tree shows such a row; no item.
        } else if (uguale(tipo, "_TPIC")) {
            // The mark names the object row it belongs to.
            for (VoceTagLetta& v : l.voci)
                if (QString::number(v.chiave) == prop && v.tag == QLatin1String("OBJE")) v.icona = 33;
        } else if (sopra && uguale(tipo, "REFN")) {
            casella(refn, testo(valore), chiave);
            type = {};
        } else if (uguale(tipo, "TYPE")) {
            if (refn.chiave != 0 && prop == QString::number(refn.chiave)) type = {testo(valore), chiave, true, false};
        } else if (sopra && uguale(tipo, "CHAN")) {
            l.ChiaveVariazione = chiave;
        } else if (uguale(tipo, "DATE")) {
            if (l.ChiaveVariazione == 0 || prop != QString::number(l.ChiaveVariazione)) continue;
            l.testoData = ComponiDate(Variante::DaDb(valore), Variante::DaDb(rs.Fields(5)), Variante::DaDb(rs.Fields(6)),
                                     Variante::DaDb(rs.Fields(7)));
            l.giorno = rs.Fields(5).toDouble();
            l.chiaveData = chiave;
            l.ora.clear();
            l.chiaveOra = 0;
        } else if (uguale(tipo, "TIME")) {
            if (l.chiaveData != 0 && prop == QString::number(l.chiaveData)) {
                l.ora = testo(valore);
                l.chiaveOra = chiave;
            }
        } else if (sopra && uguale(tipo, "RIN")) {
            casella(l.caselle[2], testo(valore), chiave);
        } else if (sopra && !famiglia && uguale(tipo, "AFN")) {
            casella(l.caselle[3], testo(valore), chiave);
        } else if (sopra && !famiglia && uguale(tipo, "RFN")) {
            casella(l.caselle[4], testo(valore), chiave);
        }
    }
    return l;
}

}  // namespace stirpo
