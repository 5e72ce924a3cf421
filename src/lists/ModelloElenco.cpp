#include "lists/ModelloElenco.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace stirpo {

namespace {

QString piegata(const QString& chiave) { return chiave.toCaseFolded(); }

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

QStringView ModelloElenco::segmento(const Riga& r, int s) const {
    const quint32 inizio = s == 0 ? 0 : r.fine[size_t(s - 1)];
    return QStringView(r.testi).mid(inizio, r.fine[size_t(s)] - inizio);
}

void ModelloElenco::scriviSegmento(Riga& r, int s, const QString& testo) {
    const quint32 inizio = s == 0 ? 0 : r.fine[size_t(s - 1)];
    const quint32 lunghezza = r.fine[size_t(s)] - inizio;
    r.testi.replace(qsizetype(inizio), qsizetype(lunghezza), testo);
    const qint64 delta = qint64(testo.size()) - qint64(lunghezza);
    for (size_t k = size_t(s); k < r.fine.size(); ++k) r.fine[k] = quint32(qint64(r.fine[k]) + delta);
}

ModelloElenco::Riga ModelloElenco::nuovaRiga(const QString& chiave, const QStringList& colonne) {
    Riga r;
    qsizetype totale = chiave.size();
    for (int c = 0; c < colonne_ && c < colonne.size(); ++c) totale += colonne[c].size();
    r.testi.reserve(totale);
    r.testi += chiave;
    r.fine[0] = quint32(r.testi.size());
    for (int c = 0; c < kMassimoColonne; ++c) {
        if (c < colonne_ && c < colonne.size()) r.testi += colonne[c];
        r.fine[size_t(c + 1)] = quint32(r.testi.size());
    }
    r.arrivo = prossimoArrivo_++;
    return r;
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
    Riga& r = righe_[size_t(riga)];
    if (segmento(r, colonna + 1) == testo) return;
    scriviSegmento(r, colonna + 1, testo);
    const int v = posizione_[size_t(riga)];
    emit dataChanged(index(v, colonna), index(v, colonna));
    if (ordinamentoAttivo_ && colonna == colonnaOrdine_) riposiziona(riga);
}

int ModelloElenco::AggiungiRiga(const QString& chiave) {
    const int riga = NumeroRighe();
    righe_.push_back(nuovaRiga(chiave, {}));
    aggiungiChiave(chiave, riga);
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
    for (RigaElenco& n : nuove) {
        righe.push_back(nuovaRiga(n.chiave, n.colonne));
        n = RigaElenco();
    }
    annuncia(std::move(righe));
}

void ModelloElenco::AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne) {
    Riga r;
    qsizetype totale = chiave.size();
    for (QStringView c : colonne) totale += c.size();
    r.testi.reserve(totale);
    r.testi += chiave;
    r.fine[0] = quint32(r.testi.size());
    int c = 0;
    for (QStringView testo : colonne) {
        if (c >= colonne_) break;
        r.testi += testo;
        r.fine[size_t(++c)] = quint32(r.testi.size());
    }
    for (; c < kMassimoColonne; ++c) r.fine[size_t(c + 1)] = quint32(r.testi.size());
    r.arrivo = prossimoArrivo_++;
    accoda(std::move(r));
}

void ModelloElenco::AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne,
                               std::optional<double> giorno) {
    const int limite = std::exchange(limiteLotto_, -1);
    AccodaRiga(chiave, colonne);
    limiteLotto_ = limite;
    Riga r = std::move(lotto_.back());
    lotto_.pop_back();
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
    return segmento(r, colonnaOrdine_ + 1).isEmpty();
}

void ModelloElenco::accoda(Riga&& r) {
    if (limiteLotto_ < 0) {
        lotto_.push_back(std::move(r));
        return;
    }
    if (primaDiTutte(r)) ++primeLotto_;
    // A heap whose first row is the last one kept: a new row takes its place when it
    // comes before it.
    const auto ordine = [this](const Riga& a, const Riga& b) { return precedeRiga(a, b); };
    if (lotto_.size() < size_t(limiteLotto_)) {
        lotto_.push_back(std::move(r));
        std::push_heap(lotto_.begin(), lotto_.end(), ordine);
        return;
    }
    ++scartate_;
    if (lotto_.empty() || !precedeRiga(r, lotto_.front())) return;
    std::pop_heap(lotto_.begin(), lotto_.end(), ordine);
    lotto_.back() = std::move(r);
    std::push_heap(lotto_.begin(), lotto_.end(), ordine);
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

void ModelloElenco::ChiudiLotto() { annuncia(std::exchange(lotto_, {})); }

void ModelloElenco::annuncia(std::vector<Riga>&& nuove) {
    if (nuove.empty()) return;
    const bool ordina = ordinamentoAttivo_;
    if (ordina)
        beginResetModel();
    else
        beginInsertRows(QModelIndex(), NumeroRighe(), NumeroRighe() + int(nuove.size()) - 1);
    const size_t prima = righe_.size();
    const size_t totale = prima + nuove.size();
    // An empty table takes the batch as it is; rows are not moved one by one.
    if (prima == 0) {
        righe_ = std::move(nuove);
    } else {
        righe_.reserve(totale);
        std::move(nuove.begin(), nuove.end(), std::back_inserter(righe_));
    }
    ordine_v_.reserve(totale);
    posizione_.reserve(totale);
    chiavi_.reserve(qsizetype(totale));
    for (size_t riga = prima; riga < totale; ++riga) {
        // As aggiungiChiave, without a copy of the key before its folding.
        QString k = segmento(righe_[riga], 0).toString().toCaseFolded();
        if (!chiavi_.contains(k)) chiavi_.insert(std::move(k), int(riga));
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
    const QString chiave = piegata(Chiave(riga));
    if (auto it = chiavi_.find(chiave); it != chiavi_.end() && it.value() == riga) chiavi_.erase(it);
    const int ultima = NumeroRighe() - 1;
    if (riga != ultima) {
        // The last row takes the freed place, so no other row changes its index.
        righe_[size_t(riga)] = std::move(righe_[size_t(ultima)]);
        if (auto it = chiavi_.find(piegata(Chiave(riga))); it != chiavi_.end() && it.value() == ultima)
            it.value() = riga;
        int vUltima = posizione_[size_t(ultima)];
        if (vUltima > v) --vUltima;
        ordine_v_[size_t(vUltima)] = riga;
        posizione_[size_t(riga)] = vUltima;
    }
    righe_.pop_back();
    posizione_.pop_back();
    rinumeraPosizioni(v);
    endRemoveRows();
}

void ModelloElenco::aggiungiChiave(const QString& chiave, int riga) {
    // A key listed twice keeps its first row.
    QString k = piegata(chiave);
    if (!chiavi_.contains(k)) chiavi_.insert(std::move(k), riga);
}

int ModelloElenco::RigaDaChiave(const QString& chiave) const { return chiavi_.value(piegata(chiave), -1); }

void ModelloElenco::Svuota() {
    beginResetModel();
    righe_ = {};
    ordine_v_ = {};
    posizione_ = {};
    chiavi_ = {};
    prossimoArrivo_ = 0;
    endResetModel();
}

qint64 ModelloElenco::MemoriaRighe() const {
    // Each text block carries a header of about 16 bytes besides its characters.
    constexpr qint64 kTestata = 16;
    qint64 m = qint64(righe_.capacity() * sizeof(Riga)) + qint64(ordine_v_.capacity() + posizione_.capacity()) * 4;
    for (const Riga& r : righe_) m += kTestata + r.testi.capacity() * 2;
    for (auto it = chiavi_.cbegin(); it != chiavi_.cend(); ++it)
        m += qint64(sizeof(QString) + sizeof(int)) + kTestata + it.key().capacity() * 2;
    m += chiavi_.capacity() * qint64(sizeof(void*));
    return m;
}

int ModelloElenco::RigaVista(int riga) const {
    return riga >= 0 && riga < NumeroRighe() ? posizione_[size_t(riga)] : -1;
}

int ModelloElenco::RigaTabella(int rigaVista) const {
    return rigaVista >= 0 && rigaVista < int(ordine_v_.size()) ? ordine_v_[size_t(rigaVista)] : -1;
}

bool ModelloElenco::precede(int a, int b) const { return precedeRiga(righe_[size_t(a)], righe_[size_t(b)]); }

bool ModelloElenco::precedeRiga(const Riga& ra, const Riga& rb) const {
    const int c = colonnaOrdine_ == colonnaData_     ? confrontaGiorni(ra.giorno, rb.giorno)
                  : colonnaOrdine_ == colonnaCodice_ ? ConfrontaCodici(segmento(ra, colonnaOrdine_ + 1), segmento(rb, colonnaOrdine_ + 1))
                                                     : segmento(ra, colonnaOrdine_ + 1).compare(segmento(rb, colonnaOrdine_ + 1), Qt::CaseInsensitive);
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
        ordinaQuasiOrdinate(ordine_v_, [&](int a, int b) {
            const int c = ConfrontaCodici(segmento(righe_[size_t(a)], s), segmento(righe_[size_t(b)], s));
            if (c != 0) return crescente ? c < 0 : c > 0;
            return righe_[size_t(a)].arrivo < righe_[size_t(b)].arrivo;
        });
        rinumeraPosizioni(0);
        return;
    }
    // Each text is folded once, so the comparisons compare plain code units: the same
    // order as comparing the texts without regard to case, several times faster.
    std::vector<QString> piegati(righe_.size());
    for (size_t r = 0; r < righe_.size(); ++r) piegati[r] = segmento(righe_[r], colonnaOrdine_ + 1).toString().toCaseFolded();
    ordinaQuasiOrdinate(ordine_v_, [&](int a, int b) {
        const int c = QStringView(piegati[size_t(a)]).compare(QStringView(piegati[size_t(b)]));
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
    if (i.column() == colonnaSenzaBarre_) t = t.remove(QLatin1Char('/')).trimmed();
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
