#pragma once
// The individual list: every person of the current archive with the name split into a
// given-name and a surname column, the ID, the sex and a status column. Opened through
// ApriElencoSelezione for browsing or for a choice; closing hides it with its rows.

#include "lists/ReazioniIndividui.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "windows/Condivise.h"

namespace stirpo {

class fmSelIndi : public FinestraElenco {
public:
    explicit fmSelIndi(QWidget* parent = nullptr);

    // Fills the list from the current archive and shows the hint in the quick-information
    // box; false when a database error ended the reading.
    bool fmSelIndiRiempi();
    // Enables the record buttons of a mode; 0 on an empty loaded list becomes 2.
    void fmSelIndiPulsanti(int& modo);

    bool Riempi() override { return fmSelIndiRiempi(); }
    bool RiempiInizio(int massimo, bool& completo) override;
    void ImpostaModo(int& modo) override { fmSelIndiPulsanti(modo); }
    bool Toolbar1_ButtonClick(const QString& chiave) override;

protected:
    void MostraInfoRapida() override;

private:
    // The selected row's person becomes the current selection (its name NomeCorrente),
    // with what else scelta gives; without a selected row the current record stays.
    void prendiRiga(Scelta scelta = {});
    IscrizioneAvvisi righe_{ReazioniElencoIndividui()};
};

}  // namespace stirpo
