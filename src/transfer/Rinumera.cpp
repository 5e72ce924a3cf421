#include "transfer/Rinumera.h"

#include <limits>

namespace stirpo {

namespace {

constexpr char kLettere[NumeroTipiTrasferimento + 1] = "RSNOEHMCGIF";

struct Puntatore {
    const char16_t* tag;
    int slot;
    bool individuo;
};

constexpr Puntatore kPuntatori[] = {
    {u"REPO", SlotR, false},  {u"SOUR", SlotS, false},  {u"NOTE", SlotN, false},   {u"_HIST", SlotE, false},
    {u"OBJE", SlotO, false},  {u"HEAD", SlotH, false},  {u"SUBM", SlotM, false},   {u"ANCI", SlotM, false},
    {u"DESI", SlotM, false},  {u"SUBN", SlotC, false},  {u"HUSB", SlotI, true},    {u"WIFE", SlotI, true},
    {u"CHIL", SlotI, true},   {u"ASSO", SlotI, true},   {u"ALIA", SlotI, true},    {u"INDI", SlotI, false},
    {u"FAMS", SlotF, false},  {u"FAMC", SlotF, false},  {u"FAM", SlotF, false},    {u"_GROUP", SlotG, false},
    {u"_GPART", SlotG, false},
};

const Puntatore* TrovaPuntatore(QStringView tag) {
    for (const Puntatore& p : kPuntatori)
        if (tag.compare(QStringView(p.tag), Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

}  // namespace

int SlotLettera(QChar lettera) {
    const char c = char(lettera.toUpper().unicode() < 128 ? lettera.toUpper().unicode() : 0);
    for (int i = 0; i < NumeroTipiTrasferimento; ++i)
        if (kLettere[i] == c) return i;
    return -1;
}

QChar LetteraSlot(int slot) { return QLatin1Char(kLettere[slot]); }

qint32 PesoSlot(int slot) {
    if (slot < SlotR || slot > SlotG) return 0;
    qint32 peso = 1;
    for (int i = slot; i < SlotG; ++i) peso *= 10;
    return peso;
}

bool TipoScelto(qint32 Tipi, int slot) {
    const qint32 peso = PesoSlot(slot);
    return peso != 0 && (Tipi / peso) % 2 == 1;
}

int SlotPuntatore(QStringView tag) {
    const Puntatore* p = TrovaPuntatore(tag);
    return p ? p->slot : -1;
}

bool PuntaIndividuo(QStringView tag) {
    const Puntatore* p = TrovaPuntatore(tag);
    return p && p->individuo;
}

bool NumeroId(QStringView id, qint64* numero) {
    if (id.size() < 2 || id.size() > 12) return false;
    qint64 n = 0;
    for (QChar c : id.mid(1)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        n = n * 10 + (c.unicode() - '0');
    }
    *numero = n;
    return true;
}

bool IdSpostato(QChar lettera, qint64 numero, qint32 offset, QString* risultato) {
    const qint64 nuovo = numero + offset;
    if (nuovo < 0 || nuovo > std::numeric_limits<qint32>::max()) return false;
    *risultato = QString(lettera) + QString::number(nuovo);
    return true;
}

int SlotValorePuntatore(QStringView tag, QStringView valore, int slotTag) {
    // A group member is a record of any kind: the group editor and the import write its
    // own ID, so its letter says its kind.
    if (tag.compare(u"_GPART", Qt::CaseInsensitive) != 0) return slotTag;
    if (valore.isEmpty()) return -1;
    const int slot = SlotLettera(valore.front());
    switch (slot) {
    case SlotR: case SlotS: case SlotN: case SlotO: case SlotE: case SlotI: case SlotF: case SlotG: return slot;
    default: return -1;
    }
}

RigaRinumerata RinumeraRiga(const RigaCopia& riga, const Spostamenti& offset) {
    RigaRinumerata r;
    if (riga.id.isEmpty()) return r;
    r.slotId = SlotLettera(riga.id.front());
    if (r.slotId < 0 || !NumeroId(riga.id, &r.numeroId)) return r;
    if (!IdSpostato(riga.id.front(), r.numeroId, offset[r.slotId], &r.id)) return r;
    r.copiabile = true;
    // A top-level row names its record; a deeper one its parent's key, which stays.
    r.prop = riga.prop.compare(riga.id, Qt::CaseInsensitive) == 0 ? r.id : riga.prop;
    // Only a pointer's value changes: every other value (a date's stored form beside its
    // written one in TagNota, a text beside its long form) is copied as it is.
    if (riga.testo.isNull()) return r;
    const QString testo = riga.testo.toString();
    if (testo.isEmpty()) return r;
    r.testo = testo;
    const int slot = SlotPuntatore(riga.tipo);
    if (slot < 0) {
        // "@I2@" under a tag of no fixed kind (_WITN, _SHAR, _PHOTO) names the record I2.
        if (!riga.notaNulla || testo.size() < 4 || !testo.startsWith(u'@') || !testo.endsWith(u'@')) return r;
        const QStringView dentro = QStringView(testo).sliced(1, testo.size() - 2);
        const int s = SlotLettera(dentro.front());
        qint64 n = 0;
        QString nuovo;
        if (s < 0 || !dentro.front().isLetter() || !NumeroId(dentro, &n) || !IdSpostato(dentro.front(), n, offset[s], &nuovo))
            return r;
        r.testo = QLatin1Char('@') + nuovo + QLatin1Char('@');
        r.puntatore = r.racchiuso = true;
        r.slotValore = s;
        r.numeroValore = n;
        return r;
    }
    // The letter of the new value is the value's own, the kind of the record it names;
    // the tag's when the value's letter names no kind; a group member's from its value.
    int slotValore = SlotValorePuntatore(riga.tipo, testo, slot);
    if (slotValore == slot && SlotLettera(testo.front()) >= 0) slotValore = SlotLettera(testo.front());
    qint64 n = 0;
    QString nuovo;
    if (slotValore >= 0 && NumeroId(testo, &n) && testo.front().isLetter() &&
        IdSpostato(LetteraSlot(slotValore), n, offset[slotValore], &nuovo)) {
        // A pointer, also one that text continued (its text in TagNota).
        r.testo = nuovo;
        r.puntatore = true;
    } else if (riga.notaNulla) {
        // A value of a pointer tag alone that names no record: kept, and named in the
        // closing report. Beside a long text it is that text's short form.
        r.puntatore = true;
        r.puntatoreInvariato = true;
    }
    return r;
}

}  // namespace stirpo
