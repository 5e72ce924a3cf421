#pragma once
// The object editor: one multimedia object, either a whole OBJE record (O7) or an inline
// object (a value-less OBJE row with its rows inside another record), edited in context.
// Beside the fields: the file picker, a preview of a local file with its zoom, six
// buttons that open the file in the programs of the settings and one that hands it to
// the desktop.

#include "ui/editors/records/widgets/EditorCornice.h"

class QScrollBar;

namespace stirpo {

class AnteprimaOggetto;

class fmObje : public EditorCornice {
    Q_OBJECT
public:
    explicit fmObje(QWidget* parent = nullptr);

    // Parts of the change table CambiObje; part 6 belongs to nothing.
    enum Parte { kFile = 0, kForm = 1, kTitl = 2, kRefn = 3, kType = 4, kRin = 5, kNote = 7, kData = 8, kOra = 9 };

    quint8 ModoOggetto = 0;            // the opening's mode (ModoFinestra) as it was at load
    qint64 ChiaveOggetto = 0;          // the OBJE row this window created, 0 none
    bool SalvaPerNotaInterna = false;  // the Nota button saves before a new inline note

    QGroupBox* Frame2 = nullptr;       // cataloguing (whole records only) and the change date
    QPushButton* Command3 = nullptr;   // "&File": the picker
    QScrollBar* VScroll1 = nullptr;    // the zoom in percent
    AnteprimaOggetto* WebBrowser1 = nullptr;

    // True for an inline object (new, or loaded in context).
    bool InLinea() const { return ModoOggetto == 2 || caricatoInContesto_; }
    // The parent key the object's rows go under ("O7" for a record, an OBJE key inline).
    Variante GenitoreOggetto() const;

    void Command3_Click();
    void Command4_Click(int Index) override;
    void Command1_Click(int Index) override;
    void VScroll1_Change();
    void Text1_GotFocus(int Index) override;
    // The icons of the configured programs on their buttons.
    void IconePulsanti();
    void TrovaIconePulsanti(int Index, const QString& Percorso);

protected:
    void CaricaRecord() override;
    void Traduci() override;
    bool Controlli() override;
    void AvvisaNomeVuoto() override;
    int ParteNome() const override { return kFile; }
    void ScriviNome(Variante& genitore) override;
    void ScriviAltreParti(Variante& genitore) override;
    Variante GenitoreElenco(int, const QString&) override { return genitoreScrittura_; }
    Variante GenitoreInLinea(int, const QString&) const override { return GenitoreOggetto(); }
    bool SalvaPrimaDiInserire(int) const override { return true; }
    bool SalvaEditor() override;
    bool SalvataggioParzialeRichiesto() const override;
    void ChiudiDopoSalvataggio() override;
    void DopoSalvataggio() override;
    std::optional<QDateTime> TimbroSalvataggio() override;

private:
    QLabel* LabelZoom = nullptr;   // the zoom as a percentage, beside VScroll1
    // The controls: the file and its fields, the preview with its zoom and the program
    // buttons; their layout; their signals to the handlers.
    void CostruisciCampi();
    void CostruisciAnteprima();
    void Disponi();
    void CollegaOggetto();
    Variante GenitoreNuovo() const;
    bool CaricaEsistente();
    void LeggiRighe(const std::vector<RigaRecord>& righe, const QString& genitore);
    void MostraFile(const QString& percorso);

    bool caricatoInContesto_ = false;
    qint64 chiaveCaricata_ = 0;        // the OBJE row loaded in context
    Variante genitoreNuovo_;           // where a new inline object's OBJE row goes
    Variante genitoreScrittura_;       // the parent of the rows the save running writes
    qint64 nuovaChiaveOggetto_ = 0;    // the OBJE row the save running created
    bool inNota_ = false;
};

// The opener of kind 3: an object editor shown modally.
EsitoFinestra ApriFinestraOggetto(const Apertura& apertura = {});

}  // namespace stirpo
