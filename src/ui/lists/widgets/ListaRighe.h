#pragma once
// A report list of keyed rows over the shared row model, for the lists of records that
// are not list windows: the side panel's search hits and recent data. The view and its
// model in one; rows are read and removed by their place in the view's order.

#include "lists/ModelloElenco.h"

#include <QTreeView>
#include <vector>

namespace stirpo {

class ListaRighe : public QTreeView {
public:
    ListaRighe(int colonne, QWidget* parent = nullptr);

    ModelloElenco* Modello() const { return modello_; }
    int NumeroRighe() const { return modello_->NumeroRighe(); }
    // By the row's place in the view (0 the row shown first).
    QString Testo(int riga, int colonna) const;
    QString Chiave(int riga) const;
    void RimuoviRiga(int riga);
    // The current row, -1 without one; setting it selects the row and shows it.
    int RigaCorrente() const;
    void ImpostaRigaCorrente(int riga);
    // The row under a point of the viewport, -1 for none.
    int RigaInPunto(const QPoint& punto) const;
    void Svuota() { modello_->Svuota(); }
    // Rows at the end of the view (at their sorted place while the model sorts).
    void AggiungiRighe(std::vector<RigaElenco>&& righe) { modello_->AggiungiRighe(std::move(righe)); }
    void ImpostaIntestazione(int colonna, const QString& testo) { modello_->ImpostaIntestazione(colonna, testo); }
    QString Intestazione(int colonna) const { return modello_->Intestazione(colonna); }

private:
    ModelloElenco* modello_;
};

}  // namespace stirpo
