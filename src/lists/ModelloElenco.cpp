#include "lists/ModelloElenco.h"

#include <algorithm>
#include <stdexcept>
#include <iterator>
#include <utility>

namespace stirpo {

namespace {

// A text's case folding as QString::toCaseFolded gives it, read unit by unit: an ASCII
// text is folded here without a copy, any other through Qt.
class Piegata {
public:
    explicit Piegata(QStringView s) : s_(s) {
        for (QChar c : s)
            if (c.unicode() >= 0x80) {
                copia_ = s.toString().toCaseFolded();
                s_ = copia_;
                ascii_ = false;
                break;
            }
    }
    Piegata(const Piegata&) = delete;
    Piegata& operator=(const Piegata&) = delete;
    qsizetype size() const { return s_.size(); }
    char16_t operator[](qsizetype i) const {
        const char16_t u = s_[i].unicode();
        return ascii_ && u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    }
    // FNV-1a over the folded units.
    quint32 hash() const {
        quint32 h = 2166136261u;
        for (qsizetype i = 0; i < size(); ++i) {
            h = (h ^ ((*this)[i] & 0xFF)) * 16777619u;
            h = (h ^ ((*this)[i] >> 8)) * 16777619u;
        }
        return h;
    }
    bool operator==(const Piegata& o) const {
        if (size() != o.size()) return false;
        for (qsizetype i = 0; i < size(); ++i)
            if ((*this)[i] != o[i]) return false;
        return true;
    }

private:
    QStringView s_;
    QString copia_;
    bool ascii_ = true;
};

// The code units of a text block, as a view.
QStringView vista(const std::vector<char16_t>& testi, size_t inizio, size_t lunghezza) {
    return QStringView(testi.data() + inizio, qsizetype(lunghezza));
}

void aggiungiTesto(std::vector<char16_t>& testi, QStringView t) {
    testi.insert(testi.end(), t.utf16(), t.utf16() + t.size());
}

// Days in the order of the date column: no day first, then by the day; 0 for equal.
int confrontaGiorni(double a, double b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb) return na == nb ? 0 : na ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

// Sorts the view rows by prima, a strict order that never ties. Rows that mostly come in
// order already (a filling read in nearly the list's order) cost one pass: those out of
// place are taken out, sorted alone and merged back. With too many of them, a plain sort.
template <typename Prima>
void ordinaQuasiOrdinate(std::vector<int>& righe, Prima prima) {
    std::vector<int> inOrdine, fuori;
    inOrdine.reserve(righe.size());
    const size_t troppe = righe.size() / 8 + 16;
    for (int r : righe) {
        if (inOrdine.empty() || !prima(r, inOrdine.back())) {
            inOrdine.push_back(r);
            continue;
        }
        // A row that stands out above its neighbours leaves the run; otherwise this one.
        if (inOrdine.size() >= 2 && !prima(r, inOrdine[inOrdine.size() - 2]))
            std::swap(r, inOrdine.back());
        fuori.push_back(r);
        if (fuori.size() > troppe) {
            std::sort(righe.begin(), righe.end(), prima);
            return;
        }
    }
    if (fuori.empty()) return;
    std::sort(fuori.begin(), fuori.end(), prima);
    std::merge(inOrdine.begin(), inOrdine.end(), fuori.begin(), fuori.end(), righe.begin(), prima);
}

}  // namespace

ModelloElenco::ModelloElenco(int colonne, QObject* parent)
    : QAbstractTableModel(parent), colonne_(std::clamp(colonne, 1, kMassimoColonne)) {}

int ConfrontaCodici(QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool ca = a[i].isDigit(), cb = b[j].isDigit();
        if (ca && cb) {
            // Two runs of digits: the longer value (leading zeros aside) is the greater;
            // of the same length, the first digit that differs decides.
            qsizetype fi = i, fj = j;
            while (fi < a.size() && a[fi].isDigit()) ++fi;
            while (fj < b.size() && b[fj].isDigit()) ++fj;
            qsizetype zi = i, zj = j;
            while (zi + 1 < fi && a[zi] == QLatin1Char('0')) ++zi;
            while (zj + 1 < fj && b[zj] == QLatin1Char('0')) ++zj;
            if (fi - zi != fj - zj) return fi - zi < fj - zj ? -1 : 1;
            const int c = a.mid(zi, fi - zi).compare(b.mid(zj, fj - zj));
            if (c != 0) return c;
            i = fi;
            j = fj;
            continue;
        }
        if (ca != cb) return ca ? -1 : 1;   // digits before letters, as in plain text
        const int c = a.mid(i, 1).compare(b.mid(j, 1), Qt::CaseInsensitive);
        if (c != 0) return c;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

namespace {

constexpr char16_t kFiniLunghe = 0xFFFF;

}  // namespace

qint64 NumeroCodice(QStringView codice) {
    // Four places of 5 bits above the digits' value: the letters ('a' to 'z' as 2 to 27,
    // without regard to case), then 1 where the digits begin or 0 where the code ends.
    constexpr int kLettere = 3;
    constexpr int kCifre = 12;   // below 2^43
    const auto posto = [](int k, qint64 valore) { return valore << (43 + 5 * (kLettere - k)); };
    qint64 numero = 0;
    int k = 0;
    for (; k < codice.size() && k < kLettere; ++k) {
        const char16_t u = codice[k].unicode();
        if (u >= u'0' && u <= u'9') break;
        const char16_t piccola = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        if (piccola < u'a' || piccola > u'z') return -1;
        numero |= posto(k, piccola - u'a' + 2);
    }
    if (codice.size() - k > kCifre) return -1;
    if (k < codice.size()) numero |= posto(k, 1);
    qint64 valore = 0;
    for (qsizetype i = k; i < codice.size(); ++i) {
        const char16_t u = codice[i].unicode();
        if (u < u'0' || u > u'9') return -1;
        valore = valore * 10 + (u - u'0');
    }
    return numero | valore;
}

QStringView ModelloElenco::segmento(const Riga& r, int s, const Testi& testi) const {
    const char16_t* t = testi.data() + r.inizio;
    const int n = colonne_ + 1;
    if (t[0] != kFiniLunghe) {
        const quint32 da = s == 0 ? 0 : t[s - 1];
        return QStringView(t + n + da, qsizetype(t[s] - da));
    }
    const auto fine = [t](int k) { return quint32(t[1 + 2 * k]) | (quint32(t[2 + 2 * k]) << 16); };
    const quint32 da = s == 0 ? 0 : fine(s - 1);
    return QStringView(t + 1 + 2 * n + da, qsizetype(fine(s) - da));
}

size_t ModelloElenco::estensione(const Riga& r, const Testi& testi) const {
    const char16_t* t = testi.data() + r.inizio;
    const int n = colonne_ + 1;
    if (t[0] != kFiniLunghe) return size_t(n) + t[n - 1];
    return size_t(1 + 2 * n) + (quint32(t[2 * n - 1]) | (quint32(t[2 * n]) << 16));
}

void ModelloElenco::scriviRiga(Riga& r, Testi& testi, QStringView chiave, const QStringView* colonne, int n) const {
    const int quante = std::min(n, colonne_);
    size_t totale = size_t(chiave.size());
    for (int c = 0; c < quante; ++c) totale += size_t(colonne[c].size());
    const bool lunghe = totale >= kFiniLunghe;
    // Offsets are 32-bit: a block of two billion code units is far beyond any list.
    if (testi.size() + totale > std::numeric_limits<quint32>::max() / 2) throw std::length_error("list texts");
    r.inizio = quint32(testi.size());
    const auto fine = [&](size_t f) {
        if (!lunghe) {
            testi.push_back(char16_t(f));
        } else {
            testi.push_back(char16_t(f & 0xFFFF));
            testi.push_back(char16_t(f >> 16));
        }
    };
    if (lunghe) testi.push_back(kFiniLunghe);
    size_t f = size_t(chiave.size());
    fine(f);
    for (int c = 0; c < colonne_; ++c) {
        if (c < quante) f += size_t(colonne[c].size());
        fine(f);
    }
    aggiungiTesto(testi, chiave);
    for (int c = 0; c < quante; ++c) aggiungiTesto(testi, colonne[c]);
}

void ModelloElenco::scriviSegmento(int riga, int s, QStringView testo) {
    Riga& r = righe_[size_t(riga)];
    // The row's texts are copied out first: its new place may move the block.
    std::array<QString, kMassimoColonne + 1> parti;
    for (int k = 0; k <= colonne_; ++k) parti[size_t(k)] = k == s ? testo.toString() : segmento(r, k).toString();
    std::array<QStringView, kMassimoColonne> colonne;
    for (int c = 0; c < colonne_; ++c) colonne[size_t(c)] = parti[size_t(c + 1)];
    testiPersi_ += estensione(r, testi_);
    scriviRiga(r, testi_, parti[0], colonne.data(), colonne_);
    if (testiPersi_ > testi_.size() / 2 && testiPersi_ > 65536) compatta();
}

// Copies the places of rows into a new block, in the rows' order; the old block goes.
void ModelloElenco::compattaIn(std::vector<Riga>& righe, Testi& testi, size_t vivi) const {
    Testi nuovi;
    nuovi.reserve(vivi);
    for (Riga& r : righe) {
        const size_t da = r.inizio;
        const size_t lunghezza = estensione(r, testi);
        r.inizio = quint32(nuovi.size());
        nuovi.insert(nuovi.end(), testi.begin() + qsizetype(da), testi.begin() + qsizetype(da + lunghezza));
    }
    testi = std::move(nuovi);
}

void ModelloElenco::compatta() {
    compattaIn(righe_, testi_, testi_.size() - testiPersi_);
    testiPersi_ = 0;
}

void ModelloElenco::compattaLotto() {
    size_t vivi = 0;
    for (const Riga& r : lotto_) vivi += estensione(r, testiLotto_);
    compattaIn(lotto_, testiLotto_, vivi);
}

QString ModelloElenco::Chiave(int riga) const {
    if (riga < 0 || riga >= NumeroRighe()) return {};
    return segmento(righe_[size_t(riga)], 0).toString();
}

QString ModelloElenco::Testo(int riga, int colonna) const {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0 || colonna >= colonne_) return {};
    return segmento(righe_[size_t(riga)], colonna + 1).toString();
}

void ModelloElenco::ImpostaTesto(int riga, int colonna, const QString& testo) {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0 || colonna >= colonne_) return;
    if (segmento(righe_[size_t(riga)], colonna + 1) == testo) return;
    scriviSegmento(riga, colonna + 1, testo);
    const int v = posizione_[size_t(riga)];
    emit dataChanged(index(v, colonna), index(v, colonna));
    if (ordinamentoAttivo_ && colonna == colonnaOrdine_) riposiziona(riga);
}

int ModelloElenco::AggiungiRiga(const QString& chiave) {
    const int riga = NumeroRighe();
    Riga r;
    scriviRiga(r, testi_, chiave, nullptr, 0);
    r.arrivo = prossimoArrivo_++;
    righe_.push_back(r);
    ingrandisciChiavi(righe_.size());
    aggiungiChiave(riga);
    posizione_.push_back(-1);
    int v = riga;
    if (ordinamentoAttivo_)
        v = int(std::upper_bound(ordine_v_.begin(), ordine_v_.end(), riga,
                                 [this](int a, int b) { return precede(a, b); }) -
                ordine_v_.begin());
    beginInsertRows(QModelIndex(), v, v);
    ordine_v_.insert(ordine_v_.begin() + v, riga);
    rinumeraPosizioni(v);
    endInsertRows();
    return riga;
}

void ModelloElenco::AggiungiRighe(std::vector<RigaElenco>&& nuove) {
    std::vector<Riga> righe;
    righe.reserve(nuove.size());
    Testi testi;
    for (RigaElenco& n : nuove) {
        std::array<QStringView, kMassimoColonne> colonne;
        const int quante = int(std::min<qsizetype>(n.colonne.size(), kMassimoColonne));
        for (int c = 0; c < quante; ++c) colonne[size_t(c)] = n.colonne[c];
        Riga r;
        scriviRiga(r, testi, n.chiave, colonne.data(), quante);
        r.arrivo = prossimoArrivo_++;
        righe.push_back(r);
        n = RigaElenco();
    }
    annuncia(std::move(righe), std::move(testi));
}

void ModelloElenco::AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne) {
    AccodaRiga(chiave, colonne, std::nullopt);
}

void ModelloElenco::AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne,
                               std::optional<double> giorno) {
    Riga r;
    scriviRiga(r, testiLotto_, chiave, colonne.begin(), int(colonne.size()));
    r.arrivo = prossimoArrivo_++;
    if (giorno) r.giorno = *giorno;
    accoda(std::move(r));
}

void ModelloElenco::LimitaLotto(int massimo) {
    limiteLotto_ = std::max(massimo, -1);
    scartate_ = 0;
    primeLotto_ = 0;
}

bool ModelloElenco::primaDiTutte(const Riga& r) const {
    if (ordine_ != Qt::AscendingOrder) return false;
    if (colonnaOrdine_ == colonnaData_) return std::isnan(r.giorno);
    return segmento(r, colonnaOrdine_ + 1, testiLotto_).isEmpty();
}

void ModelloElenco::accoda(Riga&& r) {
    if (limiteLotto_ < 0) {
        lotto_.push_back(std::move(r));
        return;
    }
    if (primaDiTutte(r)) ++primeLotto_;
    // A heap whose first row is the last one kept: a new row takes its place when it
    // comes before it. The texts of the rows left out stay behind in the batch's block
    // until it is compacted.
    const auto ordine = [this](const Riga& a, const Riga& b) { return precedeRiga(a, testiLotto_, b, testiLotto_); };
    if (lotto_.size() < size_t(limiteLotto_)) {
        lotto_.push_back(std::move(r));
        std::push_heap(lotto_.begin(), lotto_.end(), ordine);
        return;
    }
    ++scartate_;
    if (!lotto_.empty() && precedeRiga(r, testiLotto_, lotto_.front(), testiLotto_)) {
        std::pop_heap(lotto_.begin(), lotto_.end(), ordine);
        lotto_.back() = std::move(r);
        std::push_heap(lotto_.begin(), lotto_.end(), ordine);
    }
    if (testiLotto_.size() > 65536 && testiLotto_.size() > 64 * size_t(limiteLotto_ + 1)) compattaLotto();
}

void ModelloElenco::ImpostaData(int riga, int colonna, std::optional<double> giorno, const QString& testo) {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0 || colonna >= colonne_) return;
    if (colonna == colonnaData_) {
        Riga& r = righe_[size_t(riga)];
        const double nuovo = giorno ? *giorno : std::numeric_limits<double>::quiet_NaN();
        if (confrontaGiorni(r.giorno, nuovo) != 0) {
            r.giorno = nuovo;
            // The text may be the same for two days; the place follows the day.
            if (ordinamentoAttivo_ && colonna == colonnaOrdine_ && segmento(r, colonna + 1) == testo) riposiziona(riga);
        }
    }
    ImpostaTesto(riga, colonna, testo);
}

std::optional<double> ModelloElenco::Giorno(int riga) const {
    if (riga < 0 || riga >= NumeroRighe() || std::isnan(righe_[size_t(riga)].giorno)) return std::nullopt;
    return righe_[size_t(riga)].giorno;
}

void ModelloElenco::ChiudiLotto() {
    if (limiteLotto_ >= 0) compattaLotto();
    annuncia(std::exchange(lotto_, {}), std::exchange(testiLotto_, {}));
}

void ModelloElenco::annuncia(std::vector<Riga>&& nuove, Testi&& testi) {
    if (nuove.empty()) return;
    if (testi_.size() + testi.size() > std::numeric_limits<quint32>::max() / 2) throw std::length_error("list texts");
    const bool ordina = ordinamentoAttivo_;
    if (ordina)
        beginResetModel();
    else
        beginInsertRows(QModelIndex(), NumeroRighe(), NumeroRighe() + int(nuove.size()) - 1);
    const size_t prima = righe_.size();
    const size_t totale = prima + nuove.size();
    // An empty table takes the batch as it is; rows and texts are not moved one by one.
    if (prima == 0 && testi_.empty()) {
        righe_ = std::move(nuove);
        testi_ = std::move(testi);
    } else {
        const quint32 base = quint32(testi_.size());
        testi_.insert(testi_.end(), testi.begin(), testi.end());
        testi = {};
        righe_.reserve(totale);
        for (Riga& r : nuove) {
            r.inizio += base;
            righe_.push_back(r);
        }
        nuove = {};
    }
    ordine_v_.reserve(totale);
    posizione_.reserve(totale);
    ingrandisciChiavi(totale);
    for (size_t riga = prima; riga < totale; ++riga) {
        aggiungiChiave(int(riga));
        ordine_v_.push_back(int(riga));
        posizione_.push_back(int(ordine_v_.size()) - 1);
    }
    if (ordina) {
        ordinaTutto();
        endResetModel();
    } else {
        endInsertRows();
    }
}

void ModelloElenco::RimuoviRiga(int riga) {
    if (riga < 0 || riga >= NumeroRighe()) return;
    const int v = posizione_[size_t(riga)];
    beginRemoveRows(QModelIndex(), v, v);
    ordine_v_.erase(ordine_v_.begin() + v);
    rimuoviChiave(riga);
    testiPersi_ += estensione(righe_[size_t(riga)], testi_);
    const int ultima = NumeroRighe() - 1;
    if (riga != ultima) {
        // The last row takes the freed place, so no other row changes its index.
        righe_[size_t(riga)] = righe_[size_t(ultima)];
        spostaChiave(ultima, riga);
        int vUltima = posizione_[size_t(ultima)];
        if (vUltima > v) --vUltima;
        ordine_v_[size_t(vUltima)] = riga;
        posizione_[size_t(riga)] = vUltima;
    }
    righe_.pop_back();
    posizione_.pop_back();
    rinumeraPosizioni(v);
    if (righe_.empty()) {
        testi_.clear();
        testiPersi_ = 0;
    } else if (testiPersi_ > testi_.size() / 2 && testiPersi_ > 65536) {
        compatta();
    }
    endRemoveRows();
}

qsizetype ModelloElenco::postoChiave(QStringView chiave, quint32* hashChiave) const {
    // The key is folded once, for its hash and for every comparison.
    const Piegata cercata(chiave);
    const quint32 hash = cercata.hash();
    if (hashChiave) *hashChiave = hash;
    if (chiavi_.empty()) return -1;
    const size_t maschera = chiavi_.size() - 1;
    for (size_t i = hash & maschera;; i = (i + 1) & maschera) {
        const Posto& p = chiavi_[i];
        if (p.riga < 0) return qsizetype(i);
        if (p.hash == hash && Piegata(segmento(righe_[size_t(p.riga)], 0)) == cercata) return qsizetype(i);
    }
}

void ModelloElenco::ingrandisciChiavi(size_t righe) {
    size_t misura = std::max<size_t>(chiavi_.size(), 16);
    while (misura < 2 * righe) misura *= 2;
    if (misura == chiavi_.size()) return;
    std::vector<Posto> vecchi = std::exchange(chiavi_, std::vector<Posto>(misura));
    const size_t maschera = misura - 1;
    for (const Posto& p : vecchi) {
        if (p.riga < 0) continue;
        size_t i = p.hash & maschera;
        while (chiavi_[i].riga >= 0) i = (i + 1) & maschera;
        chiavi_[i] = p;
    }
}

void ModelloElenco::aggiungiChiave(int riga) {
    // A key listed twice keeps its first row.
    const QStringView chiave = segmento(righe_[size_t(riga)], 0);
    quint32 hash = 0;
    const qsizetype i = postoChiave(chiave, &hash);
    if (chiavi_[size_t(i)].riga >= 0) return;
    chiavi_[size_t(i)] = {riga, hash};
    ++numeroChiavi_;
}

void ModelloElenco::rimuoviChiave(int riga) {
    const QStringView chiave = segmento(righe_[size_t(riga)], 0);
    const qsizetype i = postoChiave(chiave);
    if (i < 0 || chiavi_[size_t(i)].riga != riga) return;
    // Linear probing: the entries after the freed place that would no longer be found
    // move back into it.
    const size_t maschera = chiavi_.size() - 1;
    size_t vuoto = size_t(i);
    for (size_t j = (vuoto + 1) & maschera; chiavi_[j].riga >= 0; j = (j + 1) & maschera) {
        const size_t casa = chiavi_[j].hash & maschera;
        const bool resta = vuoto <= j ? (casa > vuoto && casa <= j) : (casa > vuoto || casa <= j);
        if (resta) continue;
        chiavi_[vuoto] = chiavi_[j];
        vuoto = j;
    }
    chiavi_[vuoto] = Posto{};
    --numeroChiavi_;
}

void ModelloElenco::spostaChiave(int da, int a) {
    const QStringView chiave = segmento(righe_[size_t(a)], 0);
    const qsizetype i = postoChiave(chiave);
    if (i >= 0 && chiavi_[size_t(i)].riga == da) chiavi_[size_t(i)].riga = a;
}

int ModelloElenco::RigaDaChiave(const QString& chiave) const {
    const qsizetype i = postoChiave(chiave);
    return i < 0 ? -1 : chiavi_[size_t(i)].riga;
}

void ModelloElenco::Svuota() {
    beginResetModel();
    righe_ = {};
    testi_ = {};
    testiPersi_ = 0;
    ordine_v_ = {};
    posizione_ = {};
    chiavi_ = {};
    numeroChiavi_ = 0;
    prossimoArrivo_ = 0;
    endResetModel();
}

qint64 ModelloElenco::MemoriaRighe() const {
    return qint64(righe_.capacity() * sizeof(Riga)) + qint64(testi_.capacity() * sizeof(char16_t)) +
           qint64(chiavi_.capacity() * sizeof(Posto)) + qint64(ordine_v_.capacity() + posizione_.capacity()) * 4;
}

int ModelloElenco::RigaVista(int riga) const {
    return riga >= 0 && riga < NumeroRighe() ? posizione_[size_t(riga)] : -1;
}

int ModelloElenco::RigaTabella(int rigaVista) const {
    return rigaVista >= 0 && rigaVista < int(ordine_v_.size()) ? ordine_v_[size_t(rigaVista)] : -1;
}

bool ModelloElenco::precede(int a, int b) const {
    return precedeRiga(righe_[size_t(a)], testi_, righe_[size_t(b)], testi_);
}

bool ModelloElenco::precedeRiga(const Riga& ra, const Testi& ta, const Riga& rb, const Testi& tb) const {
    const int s = colonnaOrdine_ + 1;
    const int c = colonnaOrdine_ == colonnaData_     ? confrontaGiorni(ra.giorno, rb.giorno)
                  : colonnaOrdine_ == colonnaCodice_ ? ConfrontaCodici(segmento(ra, s, ta), segmento(rb, s, tb))
                                                     : segmento(ra, s, ta).compare(segmento(rb, s, tb), Qt::CaseInsensitive);
    if (c != 0) return ordine_ == Qt::AscendingOrder ? c < 0 : c > 0;
    return ra.arrivo < rb.arrivo;
}

void ModelloElenco::ordinaTutto() {
    const bool crescente = ordine_ == Qt::AscendingOrder;
    if (colonnaOrdine_ == colonnaData_) {
        ordinaQuasiOrdinate(ordine_v_, [&](int a, int b) {
            const int c = confrontaGiorni(righe_[size_t(a)].giorno, righe_[size_t(b)].giorno);
            if (c != 0) return crescente ? c < 0 : c > 0;
            return righe_[size_t(a)].arrivo < righe_[size_t(b)].arrivo;
        });
        rinumeraPosizioni(0);
        return;
    }
    if (colonnaOrdine_ == colonnaCodice_) {
        const int s = colonnaOrdine_ + 1;
        std::vector<qint64> numeri(righe_.size());
        for (size_t r = 0; r < righe_.size(); ++r) numeri[r] = NumeroCodice(segmento(righe_[r], s));
        ordinaQuasiOrdinate(ordine_v_, [&](int a, int b) {
            const qint64 na = numeri[size_t(a)], nb = numeri[size_t(b)];
            const int c = na >= 0 && nb >= 0 ? (na < nb ? -1 : na > nb ? 1 : 0)
                                             : ConfrontaCodici(segmento(righe_[size_t(a)], s), segmento(righe_[size_t(b)], s));
            if (c != 0) return crescente ? c < 0 : c > 0;
            return righe_[size_t(a)].arrivo < righe_[size_t(b)].arrivo;
        });
        rinumeraPosizioni(0);
        return;
    }
    // Each text is folded once, into one block, so the comparisons compare plain code
    // units: the same order as comparing the texts without regard to case, several times
    // faster.
    const int s = colonnaOrdine_ + 1;
    Testi piegati;
    std::vector<size_t> inizi(righe_.size() + 1);
    for (size_t r = 0; r < righe_.size(); ++r) {
        inizi[r] = piegati.size();
        const Piegata p(segmento(righe_[r], s));
        for (qsizetype i = 0; i < p.size(); ++i) piegati.push_back(p[i]);
    }
    inizi.back() = piegati.size();
    const auto piegato = [&](int r) { return vista(piegati, inizi[size_t(r)], inizi[size_t(r) + 1] - inizi[size_t(r)]); };
    ordinaQuasiOrdinate(ordine_v_, [&](int a, int b) {
        const int c = piegato(a).compare(piegato(b));
        if (c != 0) return crescente ? c < 0 : c > 0;
        return righe_[size_t(a)].arrivo < righe_[size_t(b)].arrivo;
    });
    rinumeraPosizioni(0);
}

void ModelloElenco::rinumeraPosizioni(int da) {
    for (size_t v = size_t(std::max(da, 0)); v < ordine_v_.size(); ++v) posizione_[size_t(ordine_v_[v])] = int(v);
}

void ModelloElenco::riposiziona(int riga) {
    const int da = posizione_[size_t(riga)];
    // The place it would take among the other rows, which stay in order.
    auto inizio = ordine_v_.begin();
    auto fine = ordine_v_.end();
    auto prima = std::upper_bound(inizio, inizio + da, riga, [this](int a, int b) { return precede(a, b); });
    auto dopo = std::lower_bound(inizio + da + 1, fine, riga, [this](int a, int b) { return precede(a, b); });
    int a = da;
    if (prima != inizio + da) a = int(prima - inizio);
    else if (dopo != inizio + da + 1) a = int(dopo - inizio) - 1;
    if (a == da) return;
    // Qt's destination is the row before which it goes in the old numbering.
    if (!beginMoveRows(QModelIndex(), da, da, QModelIndex(), a > da ? a + 1 : a)) return;
    ordine_v_.erase(ordine_v_.begin() + da);
    ordine_v_.insert(ordine_v_.begin() + a, riga);
    rinumeraPosizioni(std::min(a, da));
    endMoveRows();
}

void ModelloElenco::Ordinamento(bool attivo) {
    if (attivo == ordinamentoAttivo_) return;
    ordinamentoAttivo_ = attivo;
    if (attivo) sort(colonnaOrdine_, ordine_);
}

void ModelloElenco::ImpostaIntestazione(int colonna, const QString& testo) {
    if (colonna < 0 || colonna >= colonne_) return;
    while (intestazioni_.size() <= colonna) intestazioni_ << QString();
    intestazioni_[colonna] = testo;
    emit headerDataChanged(Qt::Horizontal, colonna, colonna);
}

int ModelloElenco::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NumeroRighe(); }

int ModelloElenco::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colonne_; }

QVariant ModelloElenco::data(const QModelIndex& i, int role) const {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    QString t = Testo(RigaTabella(i.row()), i.column());
    if (i.column() < 64 && (colonneSenzaBarre_ >> i.column()) & 1) t = t.remove(QLatin1Char('/')).trimmed();
    return t;
}

QVariant ModelloElenco::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::DecorationRole) return figureIntestazione_.value(section);
    if (role != Qt::DisplayRole) return {};
    return intestazioni_.value(section);
}

bool ModelloElenco::setHeaderData(int section, Qt::Orientation o, const QVariant& valore, int role) {
    if (o != Qt::Horizontal || section < 0 || section >= colonne_) return false;
    if (role == Qt::DecorationRole) {
        figureIntestazione_[section] = valore;
        emit headerDataChanged(Qt::Horizontal, section, section);
        return true;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        ImpostaIntestazione(section, valore.toString());
        return true;
    }
    return false;
}

void ModelloElenco::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= colonne_) return;
    colonnaOrdine_ = column;
    ordine_ = order;
    if (ordinamentoAttivo_ && !righe_.empty()) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Persistent indexes (the selection, the current row) follow their table row.
        const QModelIndexList vecchi = persistentIndexList();
        std::vector<int> tabella;
        tabella.reserve(size_t(vecchi.size()));
        for (const QModelIndex& i : vecchi) tabella.push_back(RigaTabella(i.row()));
        ordinaTutto();
        QModelIndexList nuovi;
        nuovi.reserve(vecchi.size());
        for (qsizetype k = 0; k < vecchi.size(); ++k)
            nuovi << index(RigaVista(tabella[size_t(k)]), vecchi[k].column());
        changePersistentIndexList(vecchi, nuovi);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    emit ordinato(column, order);
}

}  // namespace stirpo
