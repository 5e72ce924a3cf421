#pragma once
// A flat tree list reachable as the window core's list interface: each row's text and
// sub-items, with its Tag, small icon and Key kept in the row's data. The editors' lists
// (event, tag page, relatives, group) add their ticks and filling on top of it.

#include "store/Finestre.h"

#include <QTreeWidget>

namespace stirpo {

class ListaAlbero : public QTreeWidget, public ListaVoci {
    Q_OBJECT
public:
    // Where a row keeps its Tag, icon number and Key; roles from UserRole + 3 are free for
    // the lists built on it.
    static constexpr int RuoloTag = Qt::UserRole;
    static constexpr int RuoloIcona = Qt::UserRole + 1;
    static constexpr int RuoloChiave = Qt::UserRole + 2;

    // Flat rows of one height, one selected at a time; with spunte the rows carry a tick.
    explicit ListaAlbero(QWidget* parent = nullptr, bool spunte = false);

    int NumeroVoci() const override { return topLevelItemCount(); }
    int VoceSelezionata() const override;
    QString Testo(int voce) const override { return Colonna(voce, 0); }
    QString Tag(int voce) const override { return Dato(voce, RuoloTag).toString(); }
    int Icona(int voce) const override { return Dato(voce, RuoloIcona).toInt(); }
    QString Colonna(int voce, int colonna) const override;
    void ImpostaColonna(int voce, int colonna, const QString& testo) override;
    void Ordinamento(bool attivo) override { setSortingEnabled(attivo); }
    void SelezionaRiga(int voce) override;
    bool RigaSpuntata(int voce) const override;

    // The row's Key ("" when none), its Tag, and its icon number with the tag picture.
    QString Chiave(int voce) const { return Dato(voce, RuoloChiave).toString(); }
    void ImpostaChiave(int voce, const QString& chiave) { ImpostaDato(voce, RuoloChiave, chiave); }
    void ImpostaTag(int voce, const QString& tag) { ImpostaDato(voce, RuoloTag, tag); }
    void ImpostaIcona(int voce, int icona);

protected:
    bool ConSpunte() const { return spunte_; }
    // A datum of the row's first column; an invalid one past the rows.
    QVariant Dato(int voce, int ruolo) const;
    void ImpostaDato(int voce, int ruolo, const QVariant& valore);

private:
    bool spunte_;
};

}  // namespace stirpo
