#pragma once
// The submission editor: one SUBN record (family file name, temple, generations of
// ancestors and descendants, the ordinance flag, record number) and its one submitter,
// shown in a label with its link button. No change date, no link list.

#include "ui/editors/records/widgets/EditorCornice.h"

#include <array>

class QRadioButton;

namespace stirpo {

class fmSubn : public EditorCornice {
    Q_OBJECT
public:
    explicit fmSubn(QWidget* parent = nullptr);

    // Parts of the change table CambiSubn.
    enum Parte { kFamf = 0, kTemp = 1, kOrdi = 2, kAnce = 3, kRin = 4, kDesc = 5, kMittente = 6 };

    std::array<QRadioButton*, 2> Option1{};     // ORDI: 0 no, 1 yes
    // The submitter: Label3(0) shows its ID, Command4(0) "&Mittente" links it.

    void AzzeraCambiSubn() { AzzeraCambi(); }
    void Option1_Click(int Index);

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    void AvvisaNomeVuoto() override;
    int ParteNome() const override { return kFamf; }
    void ScriviAltreParti(Variante& genitore) override;
    void AltroFuoco(QWidget* ora) override;
};

// The opener of kind 7: a submission editor shown modally.
EsitoFinestra ApriFinestraContenuto(const Apertura& apertura = {});

}  // namespace stirpo
