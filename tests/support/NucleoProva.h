#pragma once
// A nucleus window as the fill and the Albero menu reach it: the rows added to each list
// (keyed by ID without regard to case, as the window's lists), the selected row of each
// list, its row, focus list and caption.

#include "support/FinestreFinte.h"

#include <QMap>
#include <QStringList>
#include <QVector>

namespace stirpo::test {

class NucleoRegistrato : public NucleoFinto {
public:
    struct Parente {
        QString id, nome;
        int icona = 0;
    };
    QMap<int, QVector<Parente>> parenti;
    QMap<int, int> selezionate;
    int riga = -1;
    int listaFuoco = 1;
    QString titolo;

    void SvuotaLista(int indice) override {
        NucleoFinto::SvuotaLista(indice);
        parenti.remove(indice);
        righe.remove(indice);
        selezionate.remove(indice);
    }
    int RigaNucleo() const override { return riga; }
    int ListaFuoco() const override { return listaFuoco; }
    QString IdSelezionato(int l) const override { return selezionata(l).id; }
    QString NomeSelezionato(int l) const override { return selezionata(l).nome; }
    QString Titolo() const override { return titolo; }
    bool AggiungiParente(int l, const QString& id, const QString& nome, int icona) override {
        for (const Parente& p : parenti.value(l))
            if (p.id.compare(id, Qt::CaseInsensitive) == 0) return false;
        parenti[l].push_back({id, nome, icona});
        righe[l] = int(parenti[l].size());
        return true;
    }
    void SelezionaParente(int l, int r) override { selezionate[l] = r; }

    QStringList ids(int l) const {
        QStringList out;
        for (const Parente& p : parenti.value(l)) out << p.id;
        return out;
    }
    QVector<int> icone(int l) const {
        QVector<int> out;
        for (const Parente& p : parenti.value(l)) out << p.icona;
        return out;
    }

private:
    Parente selezionata(int l) const {
        const int r = selezionate.value(l, -1);
        const QVector<Parente> p = parenti.value(l);
        return r >= 0 && r < p.size() ? p[r] : Parente{};
    }
};

}  // namespace stirpo::test
