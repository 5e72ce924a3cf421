#include "charts/layout/Disposizione.h"

#include "platform/vb/Vb.h"

#include <QHash>
#include <algorithm>

namespace stirpo {

namespace {

qint32 N(double x) { return vb::CLng(x); }

int generazioneCodice(const QString& codice) { return int(codice.size()) / 3 - 1; }

QString codicePadre(const QString& codice) { return codice.size() > 3 ? codice.left(codice.size() - 3) : QString(); }

template <typename T>
void estendi(std::vector<T>& v, int g) {
    if (int(v.size()) <= g) v.resize(size_t(g) + 1, T{});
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

}  // namespace

qint32 DisponiGenerazioniInColonne(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli) {
    std::vector<qint32> colonne(1, 0);
    Livelli = 1;
    for (const CasellaAlbero& b : caselle) {
        const int g = std::max(0, int(b.Generazione));
        estendi(colonne, g);
        colonne[size_t(g)] = std::max(colonne[size_t(g)], b.LarghezzaCasella);
        Livelli = std::max(Livelli, qint32(g));
    }
    estendi(colonne, Livelli);
    std::vector<qint32> inizio(size_t(Livelli) + 1, 0);
    qint32 T = 0;
    for (qint32 g = 0;; ++g) {
        T += colonne[size_t(g)];
        if (g >= Livelli) break;
        T = N(S * 50.0 + T);
        inizio[size_t(g) + 1] = T;
    }
    for (CasellaAlbero& b : caselle)
        if (b.Generazione >= 1) b.CasellaX = inizio[size_t(b.Generazione)];
    return T;
}

qint32 DisponiGenerazioniInRighe(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli) {
    std::vector<qint32> righe(1, 0);
    Livelli = 1;
    for (const CasellaAlbero& b : caselle) {
        const int g = std::max(0, int(b.Generazione));
        estendi(righe, g);
        righe[size_t(g)] = std::max(righe[size_t(g)], b.AltezzaCasella);
        Livelli = std::max(Livelli, qint32(g));
    }
    estendi(righe, Livelli);
    std::vector<qint32> inizio(size_t(Livelli) + 1, 0);
    qint32 T = 0;
    for (qint32 g = 0;; ++g) {
        T += righe[size_t(g)];
        if (g >= Livelli) break;
        T = N(S * 50.0 + T);
        inizio[size_t(g) + 1] = T;
    }
    for (CasellaAlbero& b : caselle)
        if (b.Generazione >= 1) b.CasellaY = inizio[size_t(b.Generazione)];
    return T;
}

void ElencoAltezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Altezze,
                          qint32& ContaImmagini) {
    Altezze.assign(caselle.size(), 0);
    for (size_t i = 0; i < caselle.size(); ++i) {
        Altezze[i] = N(S * 25.0 + caselle[i].AltezzaCasella);
        if (!caselle[i].ImmagineFile.isEmpty()) caselle[i].NumeroImmagine = ContaImmagini++;
    }
}

void ElencoLarghezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Larghezze,
                            qint32& ContaImmagini) {
    Larghezze.assign(caselle.size(), 0);
    for (size_t i = 0; i < caselle.size(); ++i) {
        Larghezze[i] = N(S * 25.0 + caselle[i].LarghezzaCasella);
        if (!caselle[i].ImmagineFile.isEmpty()) caselle[i].NumeroImmagine = ContaImmagini++;
    }
}

qint32 ImpilaColonneAllineate(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Altezze) {
    std::vector<qint32> cima(1, 0), fondo(1, 0);
    qint32 F = 0;
    int p = 0;
    for (size_t i = 0; i < caselle.size(); ++i) {
        CasellaAlbero& b = caselle[i];
        const int g = std::max(0, generazioneCodice(b.CodiceCasella));
        estendi(cima, g);
        estendi(fondo, g);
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
    std::vector<qint32> cima(1, 0), fondo(1, 0), riferimento(1, 0);
    std::vector<int> aperta(1, 0);
    FigliPosti figli;
    const auto y = [](const CasellaAlbero& c) { return c.CasellaY; };
    qint32 F = 0;
    int p = 0;
    for (size_t i = 0; i < caselle.size(); ++i) {
        CasellaAlbero& b = caselle[i];
        const int g = std::max(0, generazioneCodice(b.CodiceCasella));
        estendi(cima, g);
        estendi(fondo, g);
        estendi(riferimento, g);
        estendi(aperta, g);
        const size_t G = size_t(g);
        if (i == 0) {
            b.CasellaY = cima[0];
            cima[0] = fondo[0];
            aperta[0] = 0;
            riferimento[0] = 0;
        } else if (g > p) {
            b.CasellaY = cima[G - 1];
            cima[G] = cima[G - 1];
            aperta[G] = int(i);
            riferimento[G] = b.CasellaY;
        } else {
            const qint32 m = massimoDa(fondo, g);
            b.CasellaY = m;
            cima[G] = m;
            aperta[G] = int(i);
            CasellaAlbero& q = caselle[size_t(aperta[G - 1])];
            if (q.CodiceCasella == codicePadre(b.CodiceCasella)) {
                q.CasellaY = N((double(riferimento[G]) + b.CasellaY) / 2);
                riferimento[G - 1] = q.CasellaY;
                cima[G - 1] = q.CasellaY;
                fondo[G - 1] = q.CasellaY + Altezze[size_t(aperta[G - 1])];
                for (int L = g; L >= 2; --L) {
                    const int a = aperta[size_t(L) - 2];
                    CasellaAlbero& antenato = caselle[size_t(a)];
                    if (!b.CodiceCasella.startsWith(antenato.CodiceCasella)) continue;
                    const int c = aperta[size_t(L) - 1];
                    antenato.CasellaY = centroFigli(caselle, figli.di(codicePadre(caselle[size_t(c)].CodiceCasella)), c, y);
                    riferimento[size_t(L) - 2] = antenato.CasellaY;
                    cima[size_t(L) - 2] = antenato.CasellaY;
                    fondo[size_t(L) - 2] = antenato.CasellaY + Altezze[size_t(a)];
                }
            }
        }
        fondo[G] = cima[G] + Altezze[i];
        F = std::max(F, fondo[G]);
        figli.aggiungi(caselle, int(i));
        p = g;
    }
    return N(F - S * 25.0);
}

qint32 AffiancaRighe(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Larghezze) {
    // Per row: the left edge of the box placed or moved last and the row's first free X;
    // the box placed last and the reference X for centring its parent.
    std::vector<qint32> sinistra(1, 0), libero(1, 0), riferimento(1, 0);
    std::vector<int> ramo(1, 0);
    FigliPosti figli;
    const auto x = [](const CasellaAlbero& c) { return c.CasellaX; };
    qint32 F = 0;
    int h = 0;
    for (size_t i = 0; i < caselle.size(); ++i) {
        CasellaAlbero& b = caselle[i];
        const int g = std::max(0, generazioneCodice(b.CodiceCasella));
        estendi(sinistra, g);
        estendi(libero, g);
        estendi(riferimento, g);
        estendi(ramo, g);
        const size_t G = size_t(g);
        if (i == 0) {
            b.CasellaX = 0;
            sinistra[0] = 0;
            ramo[0] = 0;
            riferimento[0] = 0;
        } else if (g > h) {
            b.CasellaX = sinistra[G - 1];
            sinistra[G] = b.CasellaX;
            ramo[G] = int(i);
            riferimento[G] = b.CasellaX;
        } else {
            b.CasellaX = massimoDa(libero, g);
            sinistra[G] = b.CasellaX;
            ramo[G] = int(i);
            const int pi = ramo[G - 1];
            CasellaAlbero& padre = caselle[size_t(pi)];
            if (codicePadre(b.CodiceCasella) == padre.CodiceCasella) {
                padre.CasellaX = N((double(riferimento[G]) + b.CasellaX) / 2);
                riferimento[G - 1] = sinistra[G - 1] = padre.CasellaX;
                libero[G - 1] = padre.CasellaX + Larghezze[size_t(pi)];
                for (int k = g; k >= 2; --k) {
                    const int qi = ramo[size_t(k) - 2];
                    const int c = ramo[size_t(k) - 1];
                    CasellaAlbero& q = caselle[size_t(qi)];
                    if (!b.CodiceCasella.startsWith(q.CodiceCasella)) continue;
                    q.CasellaX = centroFigli(caselle, figli.di(codicePadre(caselle[size_t(c)].CodiceCasella)), c, x);
                    riferimento[size_t(k) - 2] = sinistra[size_t(k) - 2] = q.CasellaX;
                    libero[size_t(k) - 2] = q.CasellaX + Larghezze[size_t(qi)];
                }
            }
        }
        h = g;
        libero[G] = sinistra[G] + Larghezze[i];
        F = std::max(F, libero[G]);
        figli.aggiungi(caselle, int(i));
    }
    return N(F - S * 25.0);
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
            const qint32 bordo = N(c - S * 50.0);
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

bool AdattaAllaStampa(qint32 W, qint32 H, qint32 larghezzaStampabile, qint32 altezzaStampabile, float& scala,
                      quint8& passata) {
    const double rH = H > 0 ? double(altezzaStampabile) / H : 1.0;
    const double rW = W > 0 ? double(larghezzaStampabile) / W : 1.0;
    if (rH >= 1 && rW >= 1) {
        passata = 0;
        return true;
    }
    scala = scala == 0 ? float(std::min(rH, rW)) : scala * 0.9f;
    ++passata;
    return false;
}

qint32 ScartoCentratura(qint32 lunghezza, qint32 stampabile, int divisore) {
    if (stampabile <= 0 || divisore == 0) return 0;
    const double fogli = vb::Fix(double(lunghezza) / stampabile) + 1;
    return N((fogli * stampabile - lunghezza) / divisore);
}

}  // namespace stirpo
