#pragma once
// The association panel of the individual editor's third page: the person's ASSO rows
// one at a time, with the TYPE, the RELA, the notes and the sources of the one shown.
// Changes stay in the window until the editor's Salva, which writes them through
// Scrivi; inline notes and sources are written at once by the long-text editor.

#include "editors/person/LetturePersona.h"
#include "ui/windows/widgets/Collegamenti.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <vector>

class QPushButton;
class QListWidget;

namespace stirpo {

class fmIndi;

class PannelloAssociati : public QObject {
    Q_OBJECT
public:
    // Builds the three buttons beside the lists List1(7..9) of the editor's page 3.
    explicit PannelloAssociati(fmIndi& editor);

    std::array<QPushButton*, 3> Command1{};   // Command1(7) "&Nota", (8) "&Sorgente", (9) "&Associato"
    QPushButton* Pulsante(int Index) const { return Command1[size_t(Index - 7)]; }

    quint8 AssociatoScelto = 0;
    bool CaricamentoAssociati = false;

    void RiempiAssociati(qint64 chiave);
    void PulisciAssociato(int tutto);
    // Before another association shows: pending changes of the one shown are saved after
    // message 217; false when the user said no (the shown one is selected again) or the
    // save was refused.
    bool ConfermaCambiAssociato();
    // False when the switch to the clicked association was refused.
    bool List1_Click(int Index);
    void List1_DblClick(int Index);
    void List1_GotFocus(int Index);
    void Command1_Click(int Index);
    void ImpostaDidascalie();
    // "&Nota" and "&Sorgente" only while the person has an association to hang them on.
    void AbilitaPulsanti();

    // Inside the editor's save transaction: the association lists, then TYPE and RELA
    // of the association shown. Throws Annullamento on a refusal of the store.
    void Scrivi();
    // After the save stood: the lists take their new keys and lose their deleted
    // entries, the slots their keys; the flags are cleared.
    void DopoScrittura();
    // The save did not stand: what Scrivi prepared is dropped.
    void Scarta();
    // The partial save of "Inserisci" on a new association: Scrivi in a transaction of
    // its own, then DopoScrittura. False when it did not stand.
    bool ScriviSoltanto();

    // The main window's link menu under a button: arranges and shows mnuPopBut and returns
    // the item chosen (0 none). Tests put their own choice here.
    using MostraPopBut = std::function<quint8(fmIndi& editor, QPoint punto)>;
    static MostraPopBut& PopBut();

private:
    QListWidget* lista(int i) const;
    qint64 chiaveAssociazione() const;
    bool pendente() const;
    void chiedi217(int* risposta);
    // Steps of RiempiAssociati and of Command1_Click.
    std::vector<RigaAssociato> RigheAssociati(const QString& id, qint64 chiave);
    void MostraRigaAssociato(const RigaAssociato& riga);
    // Returns the record that holds the inline row the action works on (the person), or
    // none.
    QString ScegliDestinazione(int Index, bool testi, int& tipo, quint8 azione);
    bool ConfermaNuovoCollegamento();
    void CollegaEAggiorna(int Index, int tipo, const QString& titolare, quint8 azione);
    // The record the list handed back for the list Index (scelta's scelto): a new
    // association with the person's name (9), or a new note or source of the association.
    void CompletaScelta(int Index, const EsitoFinestra& scelta);

    fmIndi& f_;
    CambiElencoCollegamenti cambi_[3];
    qint64 padre_ = 0;
    qint32 chiaveType_ = 0, chiaveRela_ = 0;
    bool preparato_ = false;
    quint8 azioneInCorso_ = 0;   // the item Command1_Click runs, 0 between runs
};

}  // namespace stirpo
