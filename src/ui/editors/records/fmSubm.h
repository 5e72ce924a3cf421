#pragma once
// The submitter editor: one SUBM record (name, address, telephone, language, record file
// number, record number), its multimedia objects and its change date. M0, the archive's
// own submitter, is edited here like any other.

#include "ui/editors/records/widgets/EditorCornice.h"

namespace stirpo {

class fmSubm : public EditorCornice {
    Q_OBJECT
public:
    explicit fmSubm(QWidget* parent = nullptr);

    // Parts of the change table CambiSubm; part 6 belongs to nothing.
    enum Parte { kName = 0, kAddr = 1, kPhon = 2, kLang = 3, kRfn = 4, kRin = 5, kOggetti = 7, kData = 8, kOra = 9 };

    void AzzeraCambiSubm() { AzzeraCambi(); }

protected:
    void Traduci() override;
    void AvvisaNomeVuoto() override;
    int ParteNome() const override { return kName; }
    int TipoInLinea(int) const override { return 3; }
    void CaricaRecord() override;
};

// The opener of kind 6: a submitter editor shown modally.
EsitoFinestra ApriFinestraMittente(const Apertura& apertura = {});

}  // namespace stirpo
