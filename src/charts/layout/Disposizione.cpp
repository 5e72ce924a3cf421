#include "charts/layout/Disposizione.h"

#include "platform/vb/Vb.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace stirpo {

namespace {

qint32 N(double x) { return vb::CLng(x); }

int generazioneCodice(const QString& codice) { return int(codice.size()) / 3 - 1; }

QString codicePadre(const QString& codice) { return codice.size() > 3 ? codice.left(codice.size() - 3) : QString(); }

template <typename T>
void estendi(std::vector<T>& v, int g) {
    if (int(v.size()) <= g) v.resize(size_t(g) + 1, T{});
}

// The generation of a box by its code, each table per generation grown to hold it.
template <typename... Tabelle>
int generazione(const CasellaAlbero& b, Tabelle&... tabelle) {
    const int g = std::max(0, generazioneCodice(b.CodiceCasella));
    (estendi(tabelle, g), ...);
    return g;
}

// The largest value of v from g to its end (0 when none is larger).
qint32 massimoDa(const std::vector<qint32>& v, int g) {
    qint32 m = 0;
    for (size_t j = size_t(g); j < v.size(); ++j) m = std::max(m, v[j]);
    return m;
}

// The boxes of each parent code placed so far, in table order.
class FigliPosti {
public:
    void aggiungi(const std::vector<CasellaAlbero>& caselle, int i) {
        figli_[codicePadre(caselle[size_t(i)].CodiceCasella)].push_back(i);
    }
    const std::vector<int>& di(const QString& codice) const {
        static const std::vector<int> nessuno;
        auto it = figli_.constFind(codice);
        return it == figli_.constEnd() ? nessuno : *it;
    }

private:
    QHash<QString, std::vector<int>> figli_;
};

// The centre of an ancestor over its children placed so far: the least coordinate taken
// from the open child c and the children that are not c's person, the greatest over all
// of them; with a greatest of 0, the open child's coordinate.
template <typename Coordinata>
qint32 centroFigli(const std::vector<CasellaAlbero>& caselle, const std::vector<int>& figli, int c, Coordinata coord) {
    const CasellaAlbero& aperta = caselle[size_t(c)];
    qint32 basso = coord(aperta);
    qint32 alto = 0;
    for (int k : figli) {
        const CasellaAlbero& f = caselle[size_t(k)];
        if (f.IdIndividuo.compare(aperta.IdIndividuo, Qt::CaseInsensitive) != 0) basso = std::min(basso, coord(f));
        alto = std::max(alto, coord(f));
    }
    return alto != 0 ? N((double(basso) + alto) / 2) : coord(aperta);
}

using Misura = qint32 CasellaAlbero::*;

// Generation by generation along one axis: each generation takes the room of its largest
// box (misura) and a generation gap, and its boxes' coordinate (posizione) starts there.
qint32 disponiGenerazioni(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli, Misura misura,
                          Misura posizione) {
    std::vector<qint32> spazio(1, 0);
    Livelli = 1;
    for (const CasellaAlbero& b : caselle) {
        const int g = std::max(0, int(b.Generazione));
        estendi(spazio, g);
        spazio[size_t(g)] = std::max(spazio[size_t(g)], b.*misura);
        Livelli = std::max(Livelli, qint32(g));
    }
    estendi(spazio, Livelli);
    std::vector<qint32> inizio(size_t(Livelli) + 1, 0);
    qint32 T = 0;
    for (qint32 g = 0;; ++g) {
        T += spazio[size_t(g)];
        if (g >= Livelli) break;
        T = N(S * 50.0 + T);
        inizio[size_t(g) + 1] = T;
    }
    for (CasellaAlbero& b : caselle)
        if (b.Generazione >= 1) b.*posizione = inizio[size_t(b.Generazione)];
    return T;
}

// Each box's size along one axis plus the box gap; the pictures numbered in box order.
void elencoMisure(std::vector<CasellaAlbero>& caselle, float S, Misura misura, std::vector<qint32>& misure,
                  qint32& ContaImmagini) {
    misure.assign(caselle.size(), 0);
    for (size_t i = 0; i < caselle.size(); ++i) {
        misure[i] = N(S * 25.0 + caselle[i].*misura);
        if (!caselle[i].ImmagineFile.isEmpty()) caselle[i].NumeroImmagine = ContaImmagini++;
    }
}

// Places the boxes one after another along one axis (posizione), each parent centred on
// its children: the symmetric columns along Y, the rows along X. misure holds each box's
// size along that axis plus the box gap. Returns the extent along the axis.
qint32 posaCentrate(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& misure,
                    Misura posizione) {
    // Per generation: where its box placed or moved last starts, where its first free
    // place is, the box placed last and the reference for centring that box's parent.
    std::vector<qint32> inizio(1, 0), libero(1, 0), riferimento(1, 0);
    std::vector<int> aperta(1, 0);
    FigliPosti figli;
    const auto coordinata = [posizione](const CasellaAlbero& c) { return c.*posizione; };
    qint32 F = 0;
    int p = 0;
    for (size_t i = 0; i < caselle.size(); ++i) {
        CasellaAlbero& b = caselle[i];
        const int g = generazione(b, inizio, libero, riferimento, aperta);
        const size_t G = size_t(g);
        if (i == 0) {
            b.*posizione = 0;
            inizio[0] = 0;
            aperta[0] = 0;
            riferimento[0] = 0;
        } else if (g > p) {
            b.*posizione = inizio[G - 1];
            inizio[G] = b.*posizione;
            aperta[G] = int(i);
            riferimento[G] = b.*posizione;
        } else {
            b.*posizione = massimoDa(libero, g);
            inizio[G] = b.*posizione;
            aperta[G] = int(i);
            const int pi = aperta[G - 1];
            CasellaAlbero& padre = caselle[size_t(pi)];
            if (codicePadre(b.CodiceCasella) == padre.CodiceCasella) {
                padre.*posizione = N((double(riferimento[G]) + b.*posizione) / 2);
                riferimento[G - 1] = inizio[G - 1] = padre.*posizione;
                libero[G - 1] = padre.*posizione + misure[size_t(pi)];
                for (int L = g; L >= 2; --L) {
                    const int a = aperta[size_t(L) - 2];
                    CasellaAlbero& antenato = caselle[size_t(a)];
                    if (!b.CodiceCasella.startsWith(antenato.CodiceCasella)) continue;
                    const int c = aperta[size_t(L) - 1];
                    antenato.*posizione =
                        centroFigli(caselle, figli.di(codicePadre(caselle[size_t(c)].CodiceCasella)), c, coordinata);
                    riferimento[size_t(L) - 2] = inizio[size_t(L) - 2] = antenato.*posizione;
                    libero[size_t(L) - 2] = antenato.*posizione + misure[size_t(a)];
                }
            }
        }
        libero[G] = inizio[G] + misure[i];
        F = std::max(F, libero[G]);
        figli.aggiungi(caselle, int(i));
        p = g;
    }
    return N(F - S * 25.0);
}

}  // namespace

qint32 DisponiGenerazioniInColonne(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli) {
    return disponiGenerazioni(caselle, S, Livelli, &CasellaAlbero::LarghezzaCasella, &CasellaAlbero::CasellaX);
}

qint32 DisponiGenerazioniInRighe(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli) {
    return disponiGenerazioni(caselle, S, Livelli, &CasellaAlbero::AltezzaCasella, &CasellaAlbero::CasellaY);
}

void ElencoAltezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Altezze,
                          qint32& ContaImmagini) {
    elencoMisure(caselle, S, &CasellaAlbero::AltezzaCasella, Altezze, ContaImmagini);
}

void ElencoLarghezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Larghezze,
                            qint32& ContaImmagini) {
    elencoMisure(caselle, S, &CasellaAlbero::LarghezzaCasella, Larghezze, ContaImmagini);
}

qint32 ImpilaColonneAllineate(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Altezze) {
    std::vector<qint32> cima(1, 0), fondo(1, 0);
    qint32 F = 0;
    int p = 0;
    for (size_t i = 0; i < caselle.size(); ++i) {
        CasellaAlbero& b = caselle[i];
        const int g = generazione(b, cima, fondo);
        if (i == 0) {
            b.CasellaY = cima[0];
            cima[0] = fondo[0];
        } else if (g > p) {
            b.CasellaY = cima[size_t(g) - 1];
            cima[size_t(g)] = cima[size_t(g) - 1];
        } else {
            const qint32 m = massimoDa(fondo, g);
            b.CasellaY = m;
            cima[size_t(g)] = m;
        }
        fondo[size_t(g)] = cima[size_t(g)] + Altezze[i];
        F = std::max(F, fondo[size_t(g)]);
        p = g;
    }
    return N(F - S * 25.0);
}

qint32 ImpilaColonneSimmetriche(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Altezze) {
    return posaCentrate(caselle, S, Altezze, &CasellaAlbero::CasellaY);
}

qint32 AffiancaRighe(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Larghezze) {
    return posaCentrate(caselle, S, Larghezze, &CasellaAlbero::CasellaX);
}

void CalcolaLinee(const std::vector<CasellaAlbero>& caselle, bool Righe, float S, qint32 Livelli, qint32& NumeroLinee,
                  TabellaLinee& Linee) {
    if (Linee.empty()) Linee.push_back({0, 0, 0, 0});
    // The children of every code and the boxes of every generation, in table order: one
    // pass each instead of a scan of the table for every box.
    QHash<QString, std::vector<int>> figli;
    std::vector<std::vector<int>> perGenerazione(size_t(std::max<qint32>(Livelli, 0)) + 1);
    for (size_t i = 0; i < caselle.size(); ++i) {
        const CasellaAlbero& b = caselle[i];
        if (i > 0 || b.CodiceCasella.size() > 3) figli[codicePadre(b.CodiceCasella)].push_back(int(i));
        if (b.Generazione >= 0 && b.Generazione <= Livelli) perGenerazione[size_t(b.Generazione)].push_back(int(i));
    }
    // Where each generation's boxes end across the gap to the next generation.
    std::vector<qint32> fineGenerazione(perGenerazione.size(), 0);
    for (size_t g = 0; g < perGenerazione.size(); ++g)
        for (int i : perGenerazione[g]) {
            const CasellaAlbero& b = caselle[size_t(i)];
            fineGenerazione[g] = std::max(fineGenerazione[g], Righe ? b.CasellaY + b.AltezzaCasella
                                                                     : b.CasellaX + b.LarghezzaCasella);
        }
    const auto scrivi = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
        Linee[size_t(NumeroLinee)] = {x1, y1, x2, y2};
        ++NumeroLinee;
        if (size_t(NumeroLinee) >= Linee.size()) Linee.push_back({0, 0, 0, 0});
    };
    for (qint32 g = Livelli; g >= 0; --g) {
        for (int pi : perGenerazione[size_t(g)]) {
            const CasellaAlbero& P = caselle[size_t(pi)];
            auto it = figli.constFind(P.CodiceCasella);
            if (it == figli.constEnd() || it->empty()) continue;
            qint32 minimo = 0, massimo = 0, c = 0;
            bool primo = true;
            for (int ci : *it) {
                const CasellaAlbero& C = caselle[size_t(ci)];
                if (Righe) {
                    scrivi(C.CasellaX, N(C.CasellaY - S * 25.0), C.CasellaX, C.CasellaY);
                    c = C.CasellaY;
                } else {
                    scrivi(N(C.CasellaX - S * 25.0), C.CasellaY, C.CasellaX, C.CasellaY);
                    c = C.CasellaX;
                }
                const qint32 v = Righe ? C.CasellaX : C.CasellaY;
                minimo = primo ? v : std::min(minimo, v);
                massimo = primo ? v : std::max(massimo, v);
                primo = false;
            }
            const qint32 mezzo = N(c - S * 25.0);
            qint32 bordo = N(c - S * 50.0);
            // Charts cut into sheets may have moved the children's generation away from
            // the parent's (a band added between them): the stub then starts where the
            // parent's generation ends, and the bar reaches the parent where boxes of
            // one family moved apart.
            if (fineGenerazione[size_t(g)] < bordo - 1) bordo = fineGenerazione[size_t(g)];
            const qint32 lato = Righe ? P.CasellaX : P.CasellaY;
            minimo = std::min(minimo, lato);
            massimo = std::max(massimo, lato);
            if (Righe) {
                scrivi(P.CasellaX, bordo, P.CasellaX, mezzo);
                scrivi(minimo, mezzo, massimo, mezzo);
            } else {
                scrivi(mezzo, minimo, mezzo, massimo);
                scrivi(bordo, P.CasellaY, mezzo, P.CasellaY);
            }
        }
    }
}

double ScalaPerStare(qint32 W, qint32 H, qint32 larghezza, qint32 altezza) {
    const double rW = W > 0 ? double(larghezza) / W : 1e9;
    const double rH = H > 0 ? double(altezza) / H : 1e9;
    const double r = std::min(rW, rH);
    return r < 1e9 ? r : 1.0;
}

bool AdattaAllaStampa(qint32 W, qint32 H, qint32 larghezzaStampabile, qint32 altezzaStampabile, float& scala,
                      quint8& passata) {
    // A chart within 2 % of the room in one direction fills it; after a few passes one
    // that fits is taken as it is (text sizes move in whole twips, not smoothly).
    constexpr double kPieno = 1.02;
    constexpr int kPassateFini = 6;
    const double r = ScalaPerStare(W, H, larghezzaStampabile, altezzaStampabile);
    if (r >= 1 && (r <= kPieno || passata >= kPassateFini)) {
        passata = 0;
        return true;
    }
    // The chart was measured at scala (0: the chart font itself); text grows and shrinks
    // with it, so the next scale is this one times the ratio, a little less after a pass
    // that did not fit and less again when passes go on without fitting.
    const double attuale = scala == 0 ? 1.0 : double(scala);
    double prossima = attuale * r;
    if (r < 1 && passata > 0) prossima *= passata >= kPassateFini ? 0.97 : 0.995;
    scala = float(prossima);
    ++passata;
    return false;
}

bool MeglioGirato(qint32 W, qint32 H, qint32 larghezzaStampabile, qint32 altezzaStampabile, qint32 riduzione) {
    const double diritto = ScalaPerStare(W, H, larghezzaStampabile - 1, altezzaStampabile - riduzione - 1);
    const double girato = ScalaPerStare(W, H, altezzaStampabile - 1, larghezzaStampabile - riduzione - 1);
    return girato > diritto * 1.001;
}

qint32 ImpaginaCaselle(std::vector<CasellaAlbero>& caselle, bool orizzontale, double origine, double passo,
                       double spazio) {
    if (!(passo > 0) || !(spazio > 0) || caselle.empty()) return 0;
    const Misura posizione = orizzontale ? &CasellaAlbero::CasellaX : &CasellaAlbero::CasellaY;
    const Misura lato = orizzontale ? &CasellaAlbero::LarghezzaCasella : &CasellaAlbero::AltezzaCasella;
    const auto inizioFoglio = [&](qint64 k) { return qint64(vb::CLng(origine + passo * double(k))); };
    const auto fineFoglio = [&](qint64 k) { return qint64(vb::CLng(origine + passo * double(k) + spazio)); };
    // The sheet a point lies on (or in the gap after).
    const auto foglio = [&](qint64 x) {
        qint64 k = qint64(std::floor((double(x) - origine) / passo));
        while (inizioFoglio(k) > x) --k;
        while (inizioFoglio(k + 1) <= x) ++k;
        return k;
    };
    std::vector<size_t> ordine(caselle.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](size_t a, size_t b) { return caselle[a].*posizione < caselle[b].*posizione; });
    // Taken in the order of their starts, each box moves by the bands added before it; a
    // group of boxes with one start moves as one.
    qint64 aggiunto = 0;
    for (size_t i = 0; i < ordine.size();) {
        const qint32 inizio = caselle[ordine[i]].*posizione;
        const qint64 x = qint64(inizio) + aggiunto;
        const qint64 k = foglio(x);
        size_t fine = i;
        qint64 lunghezza = 0;
        for (; fine < ordine.size() && caselle[ordine[fine]].*posizione == inizio; ++fine) {
            const qint64 l = caselle[ordine[fine]].*lato;
            if (l <= fineFoglio(k + 1) - inizioFoglio(k + 1)) lunghezza = std::max(lunghezza, l);
        }
        if (x + lunghezza > fineFoglio(k)) aggiunto += inizioFoglio(k + 1) - x;
        for (; i < fine; ++i) caselle[ordine[i]].*posizione = qint32(qint64(inizio) + aggiunto);
    }
    return qint32(aggiunto);
}

qint32 ScartoCentratura(qint32 lunghezza, qint32 stampabile, int divisore) {
    if (stampabile <= 0 || divisore == 0) return 0;
    const double fogli = vb::Fix(double(lunghezza) / stampabile) + 1;
    return N((fogli * stampabile - lunghezza) / divisore);
}

}  // namespace stirpo
