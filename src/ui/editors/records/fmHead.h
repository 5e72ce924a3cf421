#pragma once
// The header editor: one HEAD record in the tree a GEDCOM file's HEAD carries (the
// approved system with its version, name, corporation and data block, destination,
// transmission date, submitter and submission, file, copyright, GEDCOM version and form,
// character set, language, place hierarchy and notes). H0 is the archive's own header,
// which the GEDCOM export writes; its fixed rows cannot be emptied. No change date.

#include "ui/editors/records/widgets/EditorCornice.h"

#include <array>

class QComboBox;

namespace stirpo {

class fmHead : public EditorCornice {
    Q_OBJECT
public:
    explicit fmHead(QWidget* parent = nullptr);

    // Parts of the change table CambiHead.
    enum Parte {
        kSour = 0, kVers = 1, kName = 2, kCorp = 3, kAddr = 4, kPhon = 5, kData = 6, kCoprDati = 7, kDest = 8,
        kFile = 9, kCopr = 10, kGedcVers = 11, kGedcForm = 12, kChar = 13, kCharVers = 14, kLang = 15,
        kPlacForm = 16, kDataDati = 17, kDataInvio = 18, kSubm = 19, kSubn = 20, kNote = 21
    };

    QComboBox* Combo1 = nullptr;                   // DEST
    std::array<QPushButton*, 2> Command3{};        // the dates: 0 under DATA, 1 the transmission
    std::array<EtichettaSegnalata*, 2> Label4{};   // their display texts

    QString ChiaveGedc;                            // the GEDC row's key met at load, "" none
    QString ChiavePlac;
    std::array<Variante, 6> DateHead;              // slot s: text s, first day s + 2, second s + 4
    std::array<Variante, 2> ScritteHead;           // the written form of slot s

    void AzzeraCambiHead() { AzzeraCambi(); }
    // Copies the shared date buffer into slot Indice (Salva) or the slot into the buffer.
    void MemoriaDateHead(int Indice, bool Salva);

    // Handlers.
    void Text1_GotFocus(int Index) override;
    void Combo1_Click();
    void Combo1_GotFocus();
    void Command3_Click(int Index);
    void Command2_Click(int Index) override;

    // FinestraEditor
    void MemoriaDate(int indice, bool salva) override { MemoriaDateHead(indice, salva); }
    void ImpostaTestoData(int indice, const QString& testo) override;
    bool ImpostaTestoControllo(const QString& nome, const QString& testo) override;

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    bool Controlli() override;
    bool NomeVuoto() const override;
    void AvvisaNomeVuoto() override;
    int ParteNome() const override { return kSour; }
    void ScriviNome(Variante& genitore) override;
    void ScriviAltreParti(Variante& genitore) override;
    bool SalvaEditor() override;
    void DopoSalvataggio() override;
    void AltroFuoco(QWidget* ora) override;

private:
    QLineEdit* Campo(int parte, const char* tag);
    // The page: the fields, the two dates, DEST with the notes, the SUBM and SUBN links.
    void DisponiCampi(QLabel* subm, QLabel* subn);
    void MostraParte(int parte, const RigaRecord& r, bool daNota);
    void MostraData(int slot, const RigaRecord& r);
    // A part's row under padre; an emptied fixed row of H0 is refused with message 11
    // and the save goes on with the rest.
    void ScriviParte(int parte, qint64 padre, const QString& testo);
    void ScriviData(int slot, qint64 padre);
    qint64 Contenitore(const QString& chiave, const char* tag, bool pieno);

    bool protettoRifiutato_ = false;
    QString gedcScrittura_, placScrittura_;
};

// The opener of kind 5: a header editor shown modally.
EsitoFinestra ApriFinestraIntestazione(const Apertura& apertura = {});

}  // namespace stirpo
