#pragma once
// What every tree, list and list window shares: the tag pictures, the column sort with
// its header arrows, and a list window's rows kept in a QTreeWidget. The procedures that
// need no widget (tag icons, marks, rows added after a save, the copy into a report)
// are declared in the core headers included here, so a list window includes this one.

#include "store/Finestre.h"
#include "windows/IconeTag.h"
#include "windows/Marcature.h"
#include "windows/RigheSelettore.h"
#include "windows/TestoRelazione.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidgetItem>
#include <functional>

class QAbstractItemView;
class QEvent;
class QTreeView;
class QTreeWidget;

namespace stirpo {

// The shared tag image list: picture 1 to 33 of IconaTag's numbering; a null icon for
// any other number.
QIcon ImmagineTag(int numero);
// A picture of the list windows' toolbar picture list (the tag dictionary's "EVENTO"
// button 38 to 40, the record buttons, each kind's "NUOVO"); a null icon for a number
// without one.
QIcon ImmagineBarra(int numero);
// The sorted column's header picture: 1 descending, 2 ascending.
QIcon IconaIntestazione(int numero);

// The sort of a report-mode list: its column (0 = the first) and order. A list that was
// never sorted stands on its first column, ascending.
struct StatoOrdinamento {
    int colonna = 0;
    Qt::SortOrder ordine = Qt::AscendingOrder;
};
StatoOrdinamento Ordinamento(const QTreeView* lista);

// The header click of a sortable list: the same column again reverses the order, another
// column sorts ascending. The sorted column shows picture 2 (ascending) or 1
// (descending) and the others none. Works on a QTreeWidget and on any view whose model
// sorts itself through sort() and takes header pictures through setHeaderData.
void OrdinaColonna(QTreeView* lista, int colonna);

// Sorts a list set up by PreparaOrdinamento by a column in a given order, arrow
// included, as if the user had clicked its header into that order.
void OrdinaColonna(QTreeView* lista, int colonna, Qt::SortOrder ordine);

// Sorts a list again by its current column and order (after new rows came in).
void RiordinaElenco(QTreeView* lista);

// Makes a list sortable by its headers: first column ascending with its picture, and
// every header click through OrdinaColonna.
void PreparaOrdinamento(QTreeView* lista);

// A mouse button pressed or released over the rows of lista (o its viewport, e the event):
// the press goes to giu and the release to su, with the button. The view selects the row
// on the press, so the release acts on the row selected.
void SeguiClicRighe(const QObject* o, const QEvent* e, const QAbstractItemView* lista,
                    const std::function<void(Qt::MouseButton)>& giu, const std::function<void(Qt::MouseButton)>& su);

// A list window's rows over a QTreeWidget (the short lists of records), keyed by record
// ID. A date cell keeps its day, so that its column sorts by the day.
class ElencoSuAlbero : public ElencoRecord {
public:
    ElencoSuAlbero(QTreeWidget* lista, QString archivio = {});
    QTreeWidget* Lista() const { return lista_; }
    void ImpostaArchivio(const QString& archivio) { archivio_ = archivio; }

    QString Archivio() const override { return archivio_; }
    bool Visibile() const override;
    int NumeroRighe() const override;
    int RigaSelezionata() const override;
    int RigaDaChiave(const QString& chiave) const override;
    QString Testo(int riga, int colonna) const override;
    void ImpostaTesto(int riga, int colonna, const QString& testo) override;
    int AggiungiRiga(const QString& chiave) override;
    void RimuoviRiga(int riga) override;
    void SelezionaRiga(int riga) override;
    bool PulsanteAbilitato(int) const override { return true; }
    void Pulsanti(int) override {}
    void Disattiva() override {}
    void Svuota() override;
    void Ordinamento(bool attivo) override;
    int NumeroColonne() const override;
    QString Intestazione(int colonna) const override;
    void ImpostaIntestazione(int colonna, const QString& testo) override;
    int PosizioneColonna(int colonna) const override;
    void ImpostaData(int riga, int colonna, std::optional<double> giorno) override;

private:
    QTreeWidget* lista_;
    QString archivio_;
    QHash<QString, QTreeWidgetItem*> chiavi_;   // upper-case ID to its row
};

}  // namespace stirpo
