#pragma once
// The families list: every family of the current archive that has a spouse, with the
// husband's and the wife's name each in two columns, the ID and a status column. Opened
// through ApriElencoSelezione for browsing or for choosing a family; closing hides it
// with its rows. The record store's changes reach its rows through the change notices.

#include "lists/ElenchiFamiglie.h"
#include "ui/lists/widgets/ElencoSenzaScheda.h"

namespace stirpo {

class fmSelFam : public ElencoSenzaScheda {
public:
    explicit fmSelFam(QWidget* parent = nullptr);

    // Fills the list from the current archive; false when a database error ended it.
    bool fmSelFamRiempi();
    // Enables the record buttons of a mode (0 browse, 1 choose, 2 empty); 0 or 1 on an
    // empty list becomes 2, for the caller too.
    void fmSelFamPulsanti(int& modo);

    bool Riempi() override { return fmSelFamRiempi(); }
    bool RiempiInizio(int massimo, bool& completo) override {
        return RiempiFamiglieInizio(*Modello(), massimo, completo);
    }
    void ImpostaModo(int& modo) override { fmSelFamPulsanti(modo); }
    bool Toolbar1_ButtonClick(const QString& chiave) override;
    void ListView1_ItemClick() override;

protected:
    int TipoEditor() const override { return 10; }
    QString Didascalia() const override;
    QString PaginaGuida() const override { return QStringLiteral("fmSelFam.htm"); }
    void AnnullaAllaChiusura() override;

private:
    IscrizioneAvvisi righe_{ReazioniElencoFamiglie()};
};

}  // namespace stirpo
