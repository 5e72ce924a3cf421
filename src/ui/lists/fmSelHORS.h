#pragma once
// The list of one of the nine other kinds of record (repositories, sources, notes,
// objects, events, headers, submitters, submissions, groups): each record's title, for
// the events also its date, the ID and a status column. One window per kind, opened
// through ApriElencoSelezione for browsing or for choosing a record of the kind.

#include "lists/ElenchiAltri.h"
#include "ui/lists/widgets/ElencoSenzaScheda.h"

namespace stirpo {

class fmSelHORS : public ElencoSenzaScheda {
public:
    // tipo: 0 to 8.
    explicit fmSelHORS(int tipo, QWidget* parent = nullptr);

    // Fills the list from the current archive; false when a database error ended it.
    bool fmSelHORSRiempi();
    // Enables the record buttons of a mode (0 browse, 1 choose, 2 nothing to act on);
    // 0 on an empty list becomes 2, for the caller too. NUOVO and OPZIONI stay as they are.
    void fmSelHORSPulsanti(int& modo);

    bool Riempi() override { return fmSelHORSRiempi(); }
    void ImpostaModo(int& modo) override { fmSelHORSPulsanti(modo); }
    bool Toolbar1_ButtonClick(const QString& chiave) override;
    void ListView1_ItemClick() override;
    void ListView1_MouseUp(Qt::MouseButton pulsante) override;

protected:
    int TipoEditor() const override { return Tipo(); }
    QString Didascalia() const override;
    QString PaginaGuida() const override { return QStringLiteral("fmSelHORS.htm"); }

private:
    ReazioniElencoAltri reazioni_;
    IscrizioneAvvisi righe_{reazioni_};
};

// Puts the kind's picture on the NUOVO button of its loaded list window and its name in
// the caption (after a change of language, until the window's next showing).
void ImpostaPulsantiTipo(int tipo);

}  // namespace stirpo
