// The import's links between persons and families: a FAMS or FAMC line and what stands
// under it, a family's HUSB, WIFE and CHIL, and at the end the links given on one side
// only, the families without lines that their members name and the children's order.
#include "gedcom/GedcomRighe.h"

#include "gedcom/GedcomRigheComuni.h"
#include "store/Famiglie.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace stirpo {

using namespace righegedcom;

// A line under an individual's FAMS or FAMC: the link gets its own row, for the lines
// under it to stand under, once one comes; so does a PEDI that RelFigli cannot give back
// as it was read (tipoFiglio: the kind RelFigli holds after it).
void ImportatoreGedcom::sottoLegame(const RigaGedcom& riga, bool pedi, const QString& tipoFiglio) {
    if (pedi) {
        pediRiga_ = Rimandata{true, riga.tag.toString(), riga.valore.toString(), struttura_.chiave(), struttura_.genitore(),
                              riga.rigaFile};
        if (!tipoFiglio.isEmpty() && PediDaTipo(tipoFiglio) == riga.valore) return;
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

// The kind of the parent-family link above: the pending RelFigli row's, or under a repeat
// of a link written already, that row's (the first link had none: a repeat's PEDI is kept
// only then).
void ImportatoreGedcom::pedi(const RigaGedcom& riga) {
    const QString tipo = TipoDaPedi(riga.valore);
    QString tenuto;
    const int legame = struttura_.indiceLegame();
    if (figlio_.attivo && (!struttura_.ripetuto() || figlio_.legame == legame)) {
        if (!tipo.isEmpty()) figlio_.tipo = tipo;
        tenuto = figlio_.tipo.toString();
    } else if (legame >= 0 && legame < legamiRecord_.size() && legamiRecord_[legame].relFigli > 0) {
        if (!tipo.isEmpty())
            db_.Execute(QStringLiteral("UPDATE RelFigli SET TipoFamId = ? WHERE rowid = ?"),
                        {tipo, legamiRecord_[legame].relFigli});
        tenuto = tipo;
    }
    sottoLegame(riga, true, tenuto);
}

// A repeated FAMS or FAMC: what comes under it goes under the first link, whose row is
// written once.
void ImportatoreGedcom::ripetiLegame() {
    const int legame = struttura_.indiceLegame();
    if (tipoRecord_ != RecordGedcom::Individuo || legame < 0 || legame >= legamiRecord_.size()) return;
    legameRiga_ = legamiRecord_[legame].riga;
    legameCorrente_ = legame;
    pediRiga_.attesa = false;
}

void ImportatoreGedcom::scriviRimandata(Rimandata& r) {
    if (!r.attesa) return;
    r.attesa = false;
    if (&r == &legameRiga_ && legameCorrente_ >= 0 && legameCorrente_ < legamiRecord_.size())
        legamiRecord_[legameCorrente_].riga.attesa = false;
    nuovaRiga(r.tag, r.valore, r.chiave, r.genitore, r.rigaFile);
}

void ImportatoreGedcom::scriviFiglio() {
    if (!figlio_.attivo) return;
    inserisciFiglio(figlio_.indi, figlio_.fam, figlio_.tipo, figlio_.ordineGenitori.toInt());
    if (figlio_.legame >= 0 && figlio_.legame < legamiRecord_.size())
        legamiRecord_[figlio_.legame].relFigli = db_.LastInsertRowid();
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
    legameCorrente_ = struttura_.indiceLegame();
    if (legameCorrente_ >= 0) {
        if (legameCorrente_ >= legamiRecord_.size()) legamiRecord_.resize(legameCorrente_ + 1);
        legamiRecord_[legameCorrente_] = {legameRiga_, 0};
    }
    const Legame l{quint32(numeroId(persona_.id)), quint32(numeroId(famiglia))};
    if (coniuge) {
        inserisciConiuge(persona_.id, famiglia, persona_.fams);
        ++persona_.fams;
        coniugiPersone_.append(l);
        righeConiugiPersone_.append({riga.rigaFile, struttura_.chiave(), riga.testo.toString()});
        return;
    }
    scriviFiglio();
    figlio_.attivo = true;
    figlio_.indi = persona_.id;
    figlio_.fam = famiglia;
    figlio_.tipo = QVariant();
    figlio_.ordineGenitori = persona_.famc > 0 ? QVariant(persona_.famc) : QVariant();
    figlio_.legame = legameCorrente_;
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
        if (chiave == 0) {
            terzoConiuge(l, righeConiugiPersone_.value(i));
            continue;
        }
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

// A person's FAMS to a family whose husband's and wife's places are held already: a
// third spouse the archive has no place for. The link is taken out, with the rows under
// its line, and named at that line.
void ImportatoreGedcom::terzoConiuge(const Legame& l, const RigaConiuge& riga) {
    const QString persona = idIndividuo(l.indi);
    db_.Execute(QStringLiteral("DELETE FROM RelConiugi WHERE IndiId = ? AND FamConiugeId = ?"), {persona, idFamiglia(l.fam)});
    if (riga.chiave > 0) {
        const qint32 fine = riga.chiave - riga.chiave % kPrincipale + (kPrincipale - 1);
        db_.Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ? AND TagKey >= ? AND TagKey <= ?"),
                    {persona, riga.chiave, fine});
    }
    segnala(riga.rigaFile, TestoTerzoConiuge, riga.testo);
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
