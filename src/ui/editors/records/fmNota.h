#pragma once
// The note editor: one NOTE record, its text of any length, its catalogue fields REFN
// (with its TYPE) and RIN, the sources that support it and its change date.

#include "ui/editors/records/widgets/EditorCornice.h"

class QPlainTextEdit;

namespace stirpo {

class fmNota : public EditorCornice {
    Q_OBJECT
public:
    explicit fmNota(QWidget* parent = nullptr);

    // Parts of the change table CambiNota.
    enum Parte { kRefn = 0, kType = 1, kRin = 2, kFonti = 3, kData = 4, kOra = 5, kTesto = 6 };

    QPlainTextEdit* RichTextBox1 = nullptr;

    void RichTextBox1_Change();
    void RichTextBox1_GotFocus();

protected:
    void Traduci() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    bool Controlli() override;
    bool NomeVuoto() const override;
    int MessaggioNomeVuoto() const override { return 755; }
    int ParteNome() const override { return kTesto; }
    void ScriviNome(Variante& genitore) override;
    QWidget* CasellaControllo() override;
    void AltroFuoco(QWidget* ora) override;
};

// The opener of kind 2: a note editor shown modally.
EsitoFinestra ApriFinestraNota(const Apertura& apertura = {});

}  // namespace stirpo
