#pragma once
// The check-box link list that record editors show: one entry per linked record (its ID,
// an inline marker "(N1)", or an associated person's name), the key of the entry's link
// row as its item data (0 while not saved), and a tick that marks the entry for deletion
// at the next save. Only the program ticks: a tick given while RiempimentoListe is False
// is undone. The helpers work on any QListWidget, so a list built without this class
// keeps the same data.

#include "platform/NonCopiabile.h"

#include <QListWidget>

namespace stirpo {

// Data roles of an entry.
inline constexpr int RuoloChiave = Qt::UserRole;         // ItemData: the link row's TagKey, 0 new
inline constexpr int RuoloIdInAttesa = Qt::UserRole + 1;  // the person an unsaved association links
inline constexpr int RuoloSpunta = Qt::UserRole + 2;      // the tick the program set last

class ListaCollegamenti : public QListWidget {
    Q_OBJECT
public:
    explicit ListaCollegamenti(QWidget* parent = nullptr);

private:
    void ControllaSpunta(QListWidgetItem* voce);
};

// Keeps RiempimentoListe on while the program changes a link list's entries.
class RiempimentoLista : NonCopiabile {
public:
    RiempimentoLista();
    ~RiempimentoLista();

private:
    bool prima_;
};

// Adds an entry, unticked, with its key; returns its index.
int AggiungiVoce(QListWidget* lista, const QString& testo, qint64 chiave = 0);
qint64 ItemData(const QListWidget* lista, int voce);
void ImpostaItemData(QListWidget* lista, int voce, qint64 chiave);
// The entry's tick (marked for deletion).
bool Spuntata(const QListWidget* lista, int voce);
// Ticks or unticks an entry as the program does, with RiempimentoListe True meanwhile.
void Spunta(QListWidget* lista, int voce, bool spuntata);
// ListIndex: the selected entry, -1 when none; -1 selects nothing.
int VoceSelezionata(const QListWidget* lista);
void SelezionaVoce(QListWidget* lista, int voce);
// The person an unsaved association entry links; "" when none was kept for it.
QString IdInAttesa(const QListWidget* lista, int voce);
void ImpostaIdInAttesa(QListWidget* lista, int voce, const QString& id);
// The list's Tag (the association list keeps there the person chosen last).
QString TagLista(const QListWidget* lista);
void ImpostaTagLista(QListWidget* lista, const QString& tag);

}  // namespace stirpo
