#pragma once
// The search page as the search-engine tests drive it: the text box, the two options and
// the hit list in memory, with a log of what the engine did to the list.

#include "lists/Ricerca.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace stirpo::test {

class PaginaProva : public PaginaRicerca {
public:
    QString testo;
    bool e = false;
    bool non = false;
    std::vector<Colpo> colpi;
    QStringList stati;            // every status line, in order
    QStringList registro;         // "-I1" a removal, "+I4 I5" a batch, "clear"
    QString titolo1, titolo2;
    bool ordinamento = true;
    int barraStato = 0;
    std::function<void()> dopoLotto;   // runs after every batch (an abort, a change of "E")

    QString TestoRicerca() const override { return testo; }
    bool OpzioneE() const override { return e; }
    bool OpzioneNon() const override { return non; }
    int NumeroColpi() const override { return int(colpi.size()); }
    Colpo ColpoInPosizione(int i) const override { return colpi.at(size_t(i)); }
    void RimuoviPrimo() override {
        registro << "-" + colpi.front().testo;
        colpi.erase(colpi.begin());
    }
    void SvuotaColpi() override {
        registro << "clear";
        colpi.clear();
    }
    void AggiungiColpi(const std::vector<Colpo>& nuovi) override {
        QStringList t;
        for (const Colpo& c : nuovi) t << c.testo;
        registro << "+" + t.join(' ');
        colpi.insert(colpi.end(), nuovi.begin(), nuovi.end());
        if (dopoLotto) dopoLotto();
    }
    void OrdinamentoAutomatico(bool attivo) override {
        ordinamento = attivo;
        // As the list's sorting by its first column, ascending.
        if (attivo)
            std::stable_sort(colpi.begin(), colpi.end(), [](const Colpo& a, const Colpo& b) {
                return a.testo.compare(b.testo, Qt::CaseInsensitive) < 0;
            });
    }
    void TitoloColonna(int colonna, const QString& t) override { (colonna == 1 ? titolo1 : titolo2) = t; }
    void Stato(const QString& t) override { stati << t; }
    void AggiornaBarraStato() override { ++barraStato; }

    QString stato() const { return stati.isEmpty() ? QString() : stati.back(); }
    QStringList testi() const {
        QStringList out;
        for (const Colpo& c : colpi) out << c.testo;
        return out;
    }
    // "text|column 2|key" of every hit.
    QStringList righe() const {
        QStringList out;
        for (const Colpo& c : colpi) out << c.testo + "|" + c.colonna2 + "|" + c.chiave;
        return out;
    }
    // Runs a search of a kind on the open archive.
    void cerca(int tipo, const QString& t = QString()) {
        if (!t.isNull()) testo = t;
        ArchivioRicerca = ArchivioCorrente;
        CercaEsegui(*this, tipo, false);
    }
};

}  // namespace stirpo::test
