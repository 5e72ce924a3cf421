#include "gedcom/GedcomStruttura.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace stirpo {

namespace {

constexpr qint32 kPrincipale = 10000000;
constexpr int kProfonditaMassima = 7;
constexpr qint32 kIndicePrincipaleMassimo = 213;  // 2139999999 still fits a 32-bit key

// The key of index 1 at each depth: a two-digit second level, five one-digit levels.
constexpr std::array<qint32, 8> kPasso = {0, 10000000, 100000, 10000, 1000, 100, 10, 1};

// A family's spouses among its links, apart from the actions the others are told by.
constexpr int kTagMarito = 1000;
constexpr int kTagMoglie = 1001;

// A tag or a value compared with one of ours, without regard to case.
bool uguale(QStringView a, const char* b) { return TagUguale(a, b); }

// The index a key holds at a depth, and the most that depth takes.
qint32 indice(qint32 chiave, int d) {
    if (d == 1) return chiave / kPrincipale;
    return (chiave / kPasso[size_t(d)]) % (d == 2 ? 100 : 10);
}
qint32 indiceMassimo(int d) { return d == 1 ? kIndicePrincipaleMassimo : d == 2 ? 99 : 9; }

qint32 principaleDi(qint32 chiave) { return chiave - chiave % kPrincipale; }

}  // namespace

TipoGedcom TipoIdRecord(RecordGedcom record) {
    switch (record) {
    case RecordGedcom::Individuo: return TipoGedcom::Individuo;
    case RecordGedcom::Famiglia: return TipoGedcom::Famiglia;
    case RecordGedcom::Nota: return TipoGedcom::Nota;
    case RecordGedcom::Oggetto: return TipoGedcom::Oggetto;
    case RecordGedcom::Contenuto: return TipoGedcom::Contenuto;
    case RecordGedcom::Sorgente: return TipoGedcom::Sorgente;
    case RecordGedcom::Collezione: return TipoGedcom::Collezione;
    case RecordGedcom::Avvenimento:
    case RecordGedcom::Storico: return TipoGedcom::Avvenimento;
    case RecordGedcom::Gruppo: return TipoGedcom::Gruppo;
    case RecordGedcom::Mittente: return TipoGedcom::Mittente;
    default: return TipoGedcom::Intestazione;
    }
}

RecordGedcom RecordDaTag(QStringView tag) {
    struct Voce { const char* tag; RecordGedcom record; };
    static const Voce kRecord[] = {
        {"HEAD", RecordGedcom::Intestazione}, {"INDI", RecordGedcom::Individuo}, {"FAM", RecordGedcom::Famiglia},
        {"OBJE", RecordGedcom::Oggetto},      {"SUBN", RecordGedcom::Contenuto}, {"SOUR", RecordGedcom::Sorgente},
        {"REPO", RecordGedcom::Collezione},   {"EVEN", RecordGedcom::Avvenimento}, {"_HIST", RecordGedcom::Storico},
        {"_GROUP", RecordGedcom::Gruppo},     {"SUBM", RecordGedcom::Mittente},  {"TRLR", RecordGedcom::Nessuno},
    };
    if (tag.startsWith(QLatin1String("NOTE"), Qt::CaseInsensitive)) return RecordGedcom::Nota;
    for (const Voce& v : kRecord)
        if (uguale(tag, v.tag)) return v.record;
    return RecordGedcom::Ignoto;
}

bool RigaTenuta(AzioneGedcom azione) {
    switch (azione) {
    case AzioneGedcom::Record:
    case AzioneGedcom::Nome:
    case AzioneGedcom::Sesso:
    case AzioneGedcom::Fams:
    case AzioneGedcom::Famc:
    case AzioneGedcom::Figlio:
    case AzioneGedcom::Ripetuto:
    case AzioneGedcom::Pedi:
    case AzioneGedcom::Riga: return true;
    default: return false;
    }
}

bool LivelloZero(const RigaGedcom& riga) {
    return riga.livello == 0;
}

void StrutturaGedcom::azzera() { *this = StrutturaGedcom(); }

AzioneGedcom StrutturaGedcom::rifiuta(MotivoGedcom motivo, int livello) {
    motivo_ = motivo;
    salta_ = livello;
    ultima_ = AzioneGedcom::Rifiutata;
    return AzioneGedcom::Rifiutata;
}

AzioneGedcom StrutturaGedcom::analizza(const RigaGedcom& riga) {
    motivo_ = MotivoGedcom::Nessuno;
    const int livello = riga.livello;
    if (LivelloZero(riga)) return livelloZero(riga);
    if (livello < 0) {
        motivo_ = MotivoGedcom::Illeggibile;
        return AzioneGedcom::Rifiutata;
    }
    if (salta_ >= 0 && livello > salta_) return AzioneGedcom::Saltata;
    salta_ = -1;
    // Under a line left out under a repeated link: its continuation goes with it, every
    // other line is left out on its own.
    if (togli_ >= 0) {
        if (livello > togli_) {
            if (uguale(riga.tag, "CONT") || uguale(riga.tag, "CONC")) return AzioneGedcom::Saltata;
            motivo_ = MotivoGedcom::SottoTolta;
            ultima_ = AzioneGedcom::Rifiutata;
            return AzioneGedcom::Rifiutata;
        }
        togli_ = -1;
    }
    if (record_ == RecordGedcom::Nessuno) return rifiuta(MotivoGedcom::PrimaDiIntestazione, livello);
    if (riga.tag.isEmpty()) return rifiuta(MotivoGedcom::SenzaTag, livello);
    if (riga.tag.startsWith(u'@')) return rifiuta(MotivoGedcom::TagConXref, livello);
    if (livello >= 10) return rifiuta(MotivoGedcom::LivelloDueCifre, livello);
    if (uguale(riga.tag, "CONT") || uguale(riga.tag, "CONC")) return continuazione();

    // A line more than one level deeper than the line before is taken as one deeper.
    const int d = int(pila_.size()) - 1;
    const int profondita = livello > d ? d + 1 : livello;
    if (profondita > kProfonditaMassima) return rifiuta(MotivoGedcom::TroppoProfonda, livello);
    if (livello <= d) pila_.resize(livello + 1);
    profondita_ = profondita;

    const bool persona = record_ == RecordGedcom::Individuo;
    const bool pedi = uguale(riga.tag, "PEDI");
    if (pedi && !(persona && sottoFamc_ && profondita == 2)) return rifiuta(MotivoGedcom::PediSenzaFamc, livello);
    if (profondita == 1) {
        legame_ = -1;
        ripetuto_ = false;
    }
    if (profondita == 1 && (persona || record_ == RecordGedcom::Famiglia)) return primoLivello(riga);
    if (ripetuto_ && sottoLegame_ && profondita == 2 && sottoRipetuto(riga, livello, pedi) == AzioneGedcom::Rifiutata)
        return AzioneGedcom::Rifiutata;
    // The lines under a family link stand under its key, which it has even without a
    // row of its own; a link that got no key (the record's keys are used up) has none.
    if ((persona || record_ == RecordGedcom::Famiglia) && sottoLegame_ && pila_[1] == 0) {
        if (!pedi) return rifiuta(MotivoGedcom::TroppePrincipali, livello);
        // RelFigli takes the kind all the same; nothing under it has a place.
        chiave_ = genitore_ = 0;
        segnaSotto(riga, true);
        salta_ = livello;
        ultima_ = AzioneGedcom::Pedi;
        return AzioneGedcom::Pedi;
    }

    // The previous sibling, or for a first child the parent, whose index there is 0.
    qint32 precedente = pila_[profondita < int(pila_.size()) ? profondita : profondita - 1];
    // The first line under a repeated link follows the lines under the first.
    if (ripetuto_ && sottoLegame_ && profondita == 2 && pila_.size() == 2) precedente = legami().sotto(legame_).ultimo;
    if (indice(precedente, profondita) >= indiceMassimo(profondita)) {
        const MotivoGedcom m = profondita == 1   ? MotivoGedcom::TroppePrincipali
                               : profondita == 2 ? MotivoGedcom::CentesimoFiglio
                                                 : MotivoGedcom::DecimoFiglio;
        return rifiuta(m, livello);
    }
    chiave_ = precedente + kPasso[size_t(profondita)];
    genitore_ = profondita == 1 ? 0 : pila_[profondita - 1];
    pila_.resize(profondita + 1);
    pila_[profondita] = chiave_;
    massima_ = qMax(massima_, principaleDi(chiave_));
    if (sottoLegame_ && profondita == 2) segnaSotto(riga, pedi);
    ultima_ = pedi ? AzioneGedcom::Pedi : AzioneGedcom::Riga;
    return ultima_;
}

namespace {

// A line as its tag in capitals and its value trimmed, hashed (FNV-1a).
quint64 hashRiga(const RigaGedcom& riga) {
    quint64 h = 14695981039346656037ULL;
    for (const QChar c : riga.tag) h = (h ^ c.toUpper().unicode()) * 1099511628211ULL;
    h = (h ^ 0xFFFF) * 1099511628211ULL;
    for (const QChar c : riga.valore.trimmed()) h = (h ^ c.unicode()) * 1099511628211ULL;
    return h;
}

}  // namespace

// A line of depth 2 placed under the link of the level-1 line above it.
void StrutturaGedcom::segnaSotto(const RigaGedcom& riga, bool pedi) {
    if (legame_ < 0) return;
    LegamiDati::Sotto& s = legami().sotto(legame_);
    if (chiave_ != 0) s.ultimo = chiave_;
    if (pedi) s.pedi = true;
    else if (uguale(riga.tag, "STAT")) s.stato = true;
    legami().metti(legame_, hashRiga(riga));
}

// A line of depth 2 under a repeated link goes under the first link when it adds
// something: a PEDI or a STAT the first lacks (a link has one kind and one status), any
// other line the first does not have with the same value. Else it is left out, and so is
// each line under it (on its own).
AzioneGedcom StrutturaGedcom::sottoRipetuto(const RigaGedcom& riga, int livello, bool pedi) {
    const LegamiDati::Sotto& s = legami().sotto(legame_);
    const bool aggiunge = pedi                        ? !s.pedi
                          : uguale(riga.tag, "STAT") ? !s.stato
                                                     : !legami().ha(legame_, hashRiga(riga));
    if (aggiunge) return AzioneGedcom::Riga;
    motivo_ = MotivoGedcom::SottoRipetuto;
    togli_ = livello;
    ultima_ = AzioneGedcom::Rifiutata;
    return AzioneGedcom::Rifiutata;
}

// A FAMS, FAMC or CHIL the record gave already is one with the first: it stands at the
// first's key, and the lines under it follow the first's.
AzioneGedcom StrutturaGedcom::ripeti(int legame, AzioneGedcom azione) {
    sottoLegame_ = true;
    sottoFamc_ = azione == AzioneGedcom::Famc;
    legame_ = legame;
    ripetuto_ = true;
    chiave_ = legami().sotto(legame).chiave;
    genitore_ = 0;
    pila_.resize(2);
    pila_[1] = chiave_;
    motivo_ = MotivoGedcom::LegameRipetuto;
    ultima_ = AzioneGedcom::Ripetuto;
    return AzioneGedcom::Ripetuto;
}

AzioneGedcom StrutturaGedcom::livelloZero(const RigaGedcom& riga) {
    std::unique_ptr<LegamiDati> legami = std::move(legami_);
    *this = StrutturaGedcom();
    legami_ = std::move(legami);
    if (legami_) legami_->azzera();
    if (riga.tag.isEmpty()) {
        record_ = RecordGedcom::Ignoto;
        return rifiuta(MotivoGedcom::SenzaTag, 0);
    }
    record_ = RecordDaTag(riga.tag);
    if (record_ == RecordGedcom::Nessuno) return AzioneGedcom::Fine;
    if (record_ == RecordGedcom::Ignoto) return rifiuta(MotivoGedcom::RecordIgnoto, 0);
    qint32 inizio = 0;
    switch (record_) {
    case RecordGedcom::Individuo:
        principale_ = 2 * kPrincipale;
        massima_ = 3 * kPrincipale;
        break;
    case RecordGedcom::Famiglia:
        inizio = 4 * kPrincipale;
        principale_ = 3 * kPrincipale;
        massima_ = 4 * kPrincipale;
        break;
    case RecordGedcom::Nota:
        // The note's own row holds key 10000000 and the text of the level-0 line.
        inizio = massima_ = kPrincipale;
        break;
    default: break;
    }
    pila_ = {inizio};
    chiave_ = genitore_ = 0;
    ultima_ = record_ == RecordGedcom::Nota ? AzioneGedcom::Riga : AzioneGedcom::Record;
    return AzioneGedcom::Record;
}

AzioneGedcom StrutturaGedcom::continuazione() {
    switch (ultima_) {
    case AzioneGedcom::Riga: return AzioneGedcom::Continua;
    case AzioneGedcom::Nome: return AzioneGedcom::ContinuaNome;
    case AzioneGedcom::Sesso: return AzioneGedcom::ContinuaSesso;
    default: motivo_ = MotivoGedcom::ContinuaSenzaRiga; break;
    }
    return AzioneGedcom::Rifiutata;
}

// Individuals and families give their level-1 lines keys of their own: the first NAME
// and SEX, HUSB, WIFE and the first MARR sit at fixed keys, every other line takes the
// next top-level key (FAMS and FAMC too, though they make no Dati row). A link (FAMS,
// FAMC, a family's CHIL pointer) is kept when no key is left: it lives in RelConiugi or
// RelFigli.
AzioneGedcom StrutturaGedcom::primoLivello(const RigaGedcom& riga) {
    const QStringView tag = riga.tag;
    AzioneGedcom azione = AzioneGedcom::Riga;
    qint32 fissa = 0;
    bool legame = false;
    if (record_ == RecordGedcom::Individuo) {
        if (!nome_ && uguale(tag, "NAME")) {
            nome_ = true;
            fissa = kPrincipale;
            azione = AzioneGedcom::Nome;
        } else if (!sesso_ && uguale(tag, "SEX")) {
            sesso_ = true;
            fissa = 2 * kPrincipale;
            azione = AzioneGedcom::Sesso;
        } else if (uguale(tag, "FAMS") || uguale(tag, "FAMC")) {
            if (!riga.puntatore()) return rifiuta(MotivoGedcom::LegameSenzaPuntatore, riga.livello);
            legame = true;
            azione = uguale(tag, "FAMS") ? AzioneGedcom::Fams : AzioneGedcom::Famc;
            const int primo = legami().aggiungi(int(azione), riga.valore);
            if (primo >= 0) return ripeti(primo, azione);
        }
    } else if (uguale(tag, "HUSB") || uguale(tag, "WIFE")) {
        // A line that names no one holds no place: it is left out, with its lines.
        if (riga.valore.trimmed().isEmpty()) return rifiuta(MotivoGedcom::ConiugeVuoto, riga.livello);
        const bool marito = uguale(tag, "HUSB");
        bool& visto = marito ? marito_ : moglie_;
        // The same spouse again is one with the first, as a repeated CHIL is; another one
        // has no place.
        const int tagLegame = marito ? kTagMarito : kTagMoglie;
        if (visto) {
            const int primo = riga.puntatore() ? legami().aggiungi(tagLegame, riga.valore) : -1;
            if (primo >= 0 && legami().sotto(primo).chiave != 0) return ripeti(primo, AzioneGedcom::Riga);
            return rifiuta(MotivoGedcom::SecondoConiuge, riga.livello);
        }
        visto = true;
        fissa = marito ? kPrincipale : 2 * kPrincipale;
        if (riga.puntatore()) {
            legami().aggiungi(tagLegame, riga.valore);
            legame = true;
        }
    } else if (!matrimonio_ && uguale(tag, "MARR")) {
        matrimonio_ = true;
        fissa = 3 * kPrincipale;
    } else if (uguale(tag, "CHIL") && riga.puntatore()) {
        const int primo = legami().aggiungi(int(AzioneGedcom::Figlio), riga.valore);
        if (primo >= 0) return ripeti(primo, AzioneGedcom::Figlio);
        legame = true;
    }
    sottoLegame_ = legame;
    sottoFamc_ = azione == AzioneGedcom::Famc;
    legame_ = legame ? legami().numero() - 1 : -1;

    qint32 chiave = fissa;
    if (!fissa && !chiavePrincipale(&chiave)) {
        // A link needs no key of its own: it is made all the same.
        if (!legame) return rifiuta(MotivoGedcom::TroppePrincipali, riga.livello);
        if (record_ == RecordGedcom::Famiglia) azione = AzioneGedcom::Figlio;
        chiave = 0;
    }
    chiave_ = chiave;
    genitore_ = 0;
    pila_.resize(2);
    pila_[1] = chiave;
    massima_ = qMax(massima_, principaleDi(chiave));
    if (legame_ >= 0) legami().sotto(legame_) = {chiave, chiave};
    ultima_ = azione;
    return azione;
}

StrutturaGedcom::LegamiDati& StrutturaGedcom::legami() {
    if (!legami_) legami_ = std::make_unique<LegamiDati>();
    return *legami_;
}

void StrutturaGedcom::LegamiDati::azzera() {
    voci_.clear();
    testo_.clear();
    sotto_.clear();
    righe_.clear();
    if (!indice_.empty()) indice_.clear();
}

// The place of a key before the one at the end of testo_ from inizio on with the same
// hash and characters; -1 when none.
int StrutturaGedcom::LegamiDati::ripetuto(quint64 h, size_t inizio) const {
    const std::u16string_view chiave = std::u16string_view(testo_).substr(inizio);
    const auto uguale = [&](const Voce& v) {
        return v.h == h && std::u16string_view(testo_).substr(v.inizio, v.lunghezza) == chiave;
    };
    if (voci_.size() <= kScansione) {
        const auto v = std::find_if(voci_.begin(), voci_.end(), uguale);
        return v == voci_.end() ? -1 : int(v - voci_.begin());
    }
    const auto [da, a] = indice_.equal_range(h);
    const auto v = std::find_if(da, a, [&](const auto& v) { return uguale(voci_[v.second]); });
    return v == a ? -1 : int(v->second);
}

bool StrutturaGedcom::LegamiDati::ha(int i, quint64 riga) const {
    return std::any_of(righe_.begin(), righe_.end(),
                       [&](const RigaSotto& r) { return r.legame == quint32(i) && r.h == riga; });
}

int StrutturaGedcom::LegamiDati::aggiungi(int tag, QStringView xref) {
    while (xref.endsWith(u' ')) xref.chop(1);
    // The tag, then the xref in lower case (xrefs compare without regard to case), at the
    // end of testo_, hashed as it is written (FNV-1a).
    const size_t inizio = testo_.size();
    quint64 h = 14695981039346656037ULL;
    const auto metti = [&](char16_t c) {
        testo_.push_back(c);
        h = (h ^ c) * 1099511628211ULL;
    };
    metti(char16_t(tag));
    for (const QChar q : xref) {
        const char16_t c = q.unicode();
        if (c >= 0x80) {
            testo_.resize(inizio);
            h = 14695981039346656037ULL;
            metti(char16_t(tag));
            for (const QChar f : xref.toString().toCaseFolded()) metti(f.unicode());
            break;
        }
        metti(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    if (const int primo = ripetuto(h, inizio); primo >= 0) {
        testo_.resize(inizio);
        return primo;
    }
    voci_.push_back({h, quint32(inizio), quint32(testo_.size() - inizio)});
    sotto_.emplace_back();
    if (voci_.size() == kScansione + 1) {
        for (size_t i = 0; i < voci_.size(); ++i) indice_.emplace(voci_[i].h, quint32(i));
    } else if (voci_.size() > kScansione + 1) {
        indice_.emplace(h, quint32(voci_.size() - 1));
    }
    return -1;
}

bool StrutturaGedcom::chiavePrincipale(qint32* chiave) {
    if (principale_ / kPrincipale >= kIndicePrincipaleMassimo) return false;
    principale_ += kPrincipale;
    *chiave = principale_;
    return true;
}

bool StrutturaGedcom::prossimaChiavePrincipale(qint32* chiave) {
    if (massima_ / kPrincipale >= kIndicePrincipaleMassimo) return false;
    massima_ += kPrincipale;
    *chiave = massima_;
    return true;
}

}  // namespace stirpo
