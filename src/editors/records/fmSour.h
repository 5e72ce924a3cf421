#pragma once
// The source editor: one SOUR record on three tabs: its own fields (author, title,
// abbreviation, publication, text) with its repositories, objects and notes; its DATA
// block (the events the source records, each with a date and a place, the agency and
// the block's notes) with the catalogue fields and the change date; and the citations
// that point to it.

#include "editors/records/widgets/EditorCornice.h"
#include "platform/vb/Variante.h"

#include <array>

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace stirpo {

class fmSour : public EditorCornice {
    Q_OBJECT
public:
    explicit fmSour(QWidget* parent = nullptr);

    // Parts of the change table CambiSour.
    enum Parte {
        kAuth = 0, kTitl = 1, kAbbr = 2, kPubl = 3, kEvento = 4, kData = 5, kLuogo = 6, kAgenzia = 7,
        kRefn = 8, kType = 9, kRin = 10, kTesto = 11, kDataCambio = 12, kOraCambio = 13,
        kNote = 14, kNoteDati = 15, kDepositi = 16, kOggetti = 17
    };

    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;
    QVector<QWidget*> Frame1Schede;      // Frame1(0) to Frame1(3); Frame1(3) is the frame's Frame1
    QGroupBox* Frame3 = nullptr;         // date and place of the current entry
    QPushButton* Command3 = nullptr;     // the current entry's date
    QPlainTextEdit* RichTextBox1 = nullptr;   // the citation's text (citations pane)
    QPlainTextEdit* RichTextBox2 = nullptr;   // the source's TEXT

    // Form state.
    QString ChiaveDati;                  // the DATA row's key, "" while there is none
    int EventoCorrente = 0;              // position of the current entry in List1(3)
    bool InCaricamento = false;
    bool SalvaDaDomanda = false;
    bool ModificheScritte = false;
    std::array<Variante, 6> DateSorgente;

    // Called by name by other windows on the topmost source editor.
    void MemoriaDateSour(int Indice, bool Salva);
    void InformaCambioEventi() override;
    void InformaCambioUso(int Indice) override;
    void CambiaMemoriaLista(int Indice) override;
    void MemoriaDate(int indice, bool salva) override { MemoriaDateSour(indice, salva); }
    void ImpostaTestoData(int indice, const QString& testo) override;
    void AbilitaFrame3() override;
    int SchedaSelezionata() const override;

    // Handlers.
    void Text1_GotFocus(int Index) override;
    void Command1_Click(int Index) override;
    void Command2_Click(int Index) override;
    void List1_DblClick(int Index) override;
    void List1_3_Click();
    void Command3_Click();
    void RichTextBox2_Change();
    void RichTextBox2_GotFocus();
    // The tab strip: BeforeClick (false keeps the tab) and Click.
    bool TabStrip1_BeforeClick();
    void TabStrip1_Click(int scheda);

    // The data events.
    void AzioneEventiDati();
    void CaricaEventoDati();
    void ChiediSalvaSorgente();

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    bool Controlli() override;
    bool NomeVuoto() const override;
    int MessaggioNomeVuoto() const override { return 754; }
    int ParteNome() const override { return kTitl; }
    void ScriviNome(Variante& genitore) override;
    void ScriviAltreParti(Variante& genitore) override;
    int TipoInLinea(int lista) const override { return lista == 1 || lista == 5 ? 3 : 12; }
    Variante GenitoreElenco(int indice, const QString& id) override;
    QWidget* CasellaControllo() override;
    void AltroFuoco(QWidget* ora) override;
    void DopoSalvataggio() override;
    QString PaginaGuida() const override;
    void done(int r) override;

private:
    QLineEdit* CampoProprio(int indice, QWidget* genitore);
    // Salva from the button or from a partial save; false when refused or failed.
    bool SalvaSour();
    // A save that keeps the window open (link button, tab change, pending entry).
    bool SalvaParziale();
    void ScriviDati();
    void MostraEvento(const RigaRecord& r);
    void MostraLuogo(const RigaRecord& r);
    void RiselezionaCorrente();
    void SvuotaDataSlot0();
    bool TitoloVuoto() const;

    QString chiaveDatiScrittura_;
    int pulsanteInCorso_ = -1;
    bool salvaPiena_ = false;
    int schedaMostrata_ = 0;
    bool cambioScheda_ = false;
};

// The opener of kind 1: a source editor shown modally.
void ApriFinestraFonte();

}  // namespace stirpo
