// The family editor's relation actions (link, open, unlink a member box by box) and its
// button row (Salva, Chiudi, Catalogo).
#include "editors/person/Condivise.h"
#include "ui/editors/family/fmFam.h"
#include "windows/Apertura.h"

#include "editors/records/RigheRecord.h"
#include "editors/shared/CatalogoRecord.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Famiglie.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/shared/widgets/PaginaTag.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RelazioniScelte.h"
#include "windows/RigheSelettore.h"
#include "windows/SalvataggioEditor.h"
#include "windows/ScrittureContesto.h"

#include <algorithm>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace stirpo {

namespace {

bool diFamiglia(const QString& id) { return id.startsWith(QLatin1Char('F'), Qt::CaseInsensitive); }

}  // namespace

// ---- Relation actions -----------------------------------------------------------------

EsitoPasso fmFam::EseguiSceltaFam(quint8 scelta, const std::optional<QString>& nominato) {
    const int b = RiquadroFamiglia();
    const bool marito = RiquadroPieno(0), moglie = RiquadroPieno(1);
    if (marito != moglie && b >= 2 && b <= 13 && List2->count() == 0 && RiquadroPieno(RiquadroFiglio(b)))
        GenitoriInSospeso = true;
    EsitoPasso esito = EsitoPasso::Fatto;
    bool apertoAnnullato = false;
    if (scelta == 11 || scelta == 2) esito = CollegaMembro(scelta, b, nominato);
    else if (scelta == 4) esito = ScollegaMembro(b) ? EsitoPasso::Fatto : EsitoPasso::Fermato;
    else if (scelta == 3) {
        IdCollegato = b == 14 ? FiglioSelezionato() : VettoreMembri[size_t(b)].id;
        apertoAnnullato = ApriDaQui(TipoRecord::Indi, {.id = IdCollegato, .tag = QStringLiteral("INDI"), .chiamante = TipoRecord::Fam}).Annullato();
    }
    if (esito != EsitoPasso::Fatto || ChiusuraRichiesta()) {
        // A pending parents' link that never happened must not renumber a later action.
        GenitoriInSospeso = false;
        return esito;
    }
    return CodaComune(b, apertoAnnullato);
}

EsitoPasso fmFam::CollegaMembro(quint8 scelta, int b, const std::optional<QString>& nominato) {
    ImpostaSelezioneSegueLista(0);
    const std::optional<MembroScelto> scelto = ScegliMembroDaCollegare(scelta, nominato);
    if (!scelto) return EsitoPasso::Fermato;
    const QString persona = scelto->id;
    if (!GenitoriInSospeso) MembroNuovo = {persona, scelto->nome, scelto->sesso};
    if (b != 14) {
        const QString atteso = b % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F");
        if (scelto->sesso.compare(atteso, Qt::CaseInsensitive) != 0) {
            Chiedi({.testo = scelto->sesso.trimmed().isEmpty() ? 13 : 14, .icona = 2});
            return EsitoPasso::Fermato;
        }
    }
    EsitoPasso esito;
    if (b <= 1) esito = CollegaComeConiuge(b, *scelto);
    else if (b <= 13) esito = CollegaComeGenitore(b, *scelto) ? EsitoPasso::Fatto : EsitoPasso::Fermato;
    else esito = CollegaComeFiglio(persona, scelto->codice) ? EsitoPasso::Fatto : EsitoPasso::Fermato;
    if (esito != EsitoPasso::Fatto) return esito;
    MembriModificati = true;
    return EsitoPasso::Fatto;
}

std::optional<fmFam::MembroScelto> fmFam::ScegliMembroDaCollegare(quint8 scelta, const std::optional<QString>& nominato) {
    // A member joins as the natural parent or child of the family's own link.
    // The list hands the person back: this editor writes the link itself.
    const LegameInAttesa legame{.codice = kCodiceMembro, .selettore = quint8(TipoRecord::Indi), .alChiamante = true};
    // The caller named the person already: the person the new family is made for, with
    // the name and sex of that person.
    if (nominato && AperturaData().intero)
        return MembroScelto{*nominato, personaIntera_.nome, personaIntera_.sesso, legame.codice};
    // Only a choice or a saved new person may link.
    if (scelta == 2) {
        // Only the person the list handed back: a list left without a choice links nobody.
        const EsitoFinestra esito = ChiediConServizio(Servizi().SceltaMembro, EsitoFinestra{.annullato = 1}, legame);
        if (esito.Annullato() || esito.scelto.isEmpty()) return std::nullopt;
        // The link the list was opened for comes back with its choice: a pick made
        // meanwhile in a window opened from the list leaves it as it was.
        return MembroScelto{esito.scelto, esito.nome, esito.sesso, esito.scelta ? esito.scelta->codice : legame.codice};
    }
    const EsitoFinestra esito = ApriDaQui(TipoRecord::Indi, {.modo = ModoFinestra::Nuovo, .id = Label5(), .tag = QStringLiteral("INDI"), .chiamante = TipoRecord::Fam});
    QCoreApplication::processEvents();
    if (esito.Annullato()) return std::nullopt;
    // The new person's editor names the person it made. A person confirmed in the
    // name dialog is in the archive already: it joins whichever way its editor was
    // closed, with the name and sex it was stored with.
    const QString persona = esito.id;
    if (persona.isEmpty() || !RecordEsistente(persona)) return std::nullopt;
    return MembroScelto{persona, NomeIndividuo(persona), SessoIndividuo(persona), legame.codice};
}

std::optional<stirpo::MembroFamiglia> fmFam::PartnerPresente(int b) {
    const int p = RiquadroPartner(b);
    if (!RiquadroPieno(p)) return std::nullopt;
    return VettoreMembri[size_t(p)];
}

EsitoPasso fmFam::CollegaComeConiuge(int b, const MembroScelto& membro) {
    const QString& persona = membro.id;
    if (const std::optional<stirpo::MembroFamiglia> partner = PartnerPresente(b)) {
        // A refused or cancelled couple link leaves the family as it was.
        const FamigliaScritta legame =
            AggiungiFiglio(partner->id, MembroNuovo.id, Label5(), membro.codice, ChiamanteRelazioni::Famiglia);
        if (Rifiutata(legame)) return EsitoPasso::Fermato;
        const QString risultato = legame.famiglia.isEmpty() ? Label5() : legame.famiglia;
        if (!risultato.isEmpty()) CambiaFamiglia(risultato, NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + risultato);
        return EsitoPasso::Fatto;
    }
    const RelazioneScelta scelta = ScegliRelazione(
        persona, {.famiglieConiuge = true, .codiceRelazione = membro.codice, .chiamante = ChiamanteRelazioni::Famiglia});
    if (List2->count() == 0) MembroInSospeso = true;
    // A load that started this link closes the editor on the cancel.
    if (scelta.annullata) return EsitoPasso::Annullato;
    if (diFamiglia(scelta.id)) {
        // One of the person's families was chosen: the editor shows that one.
        CambiaFamiglia(scelta.id, NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + scelta.id);
        VettoreMembri = {};
        VettoreFigli.clear();
        List2->clear();
    } else if (scelta.tipoNucleo == 0 && List2->count() > 0) {
        // A stored family of children only takes the person as its spouse now.
        QString fam = Label5(), sesso = membro.sesso, partner;
        if (Rifiutata(CreaFamigliaConiugi(false, fam, persona, sesso, partner, persona))) return EsitoPasso::Fermato;
        MembroInSospeso = false;
    }
    return EsitoPasso::Fatto;
}

bool fmFam::CollegaComeGenitore(int b, const MembroScelto& membro) {
    const QString& persona = membro.id;
    if (const std::optional<stirpo::MembroFamiglia> partner = PartnerPresente(b)) {
        QString famPartner = partner->famiglia;
        const RelazioneScelta scelta = ScegliRelazione(persona, {.famiglieConiuge = true, .genitoreSingolo = true,
                                                                 .codiceRelazione = membro.codice, .chiamante = ChiamanteRelazioni::Famiglia});
        if (scelta.annullata) return false;
        // The chooser may answer with a family of the person.
        QString sesso = membro.sesso, altro = partner->id;
        if (Rifiutata(CreaFamigliaConiugi(false, famPartner, persona, sesso, altro, persona))) return false;
        if (scelta.tipoNucleo == 2 && diFamiglia(scelta.id)) return !Rifiutata(IncrociaFamiglie(famPartner, scelta.id));
        return true;
    }
    const QString figlio = VettoreMembri[size_t(RiquadroFiglio(b))].id;
    const RelazioneScelta scelta = ScegliRelazione(
        persona, {.famiglieConiuge = true, .codiceRelazione = membro.codice, .chiamante = ChiamanteRelazioni::Famiglia});
    if (scelta.annullata) return false;
    if (diFamiglia(scelta.id)) return !Rifiutata(CollegaFiglio(figlio, scelta.id, membro.codice));
    return !Rifiutata(CollegaParenti(true, figlio, persona, membro.codice));
}

bool fmFam::CollegaComeFiglio(const QString& figlio, quint8 codiceScelto) {
    quint8 codice = codiceScelto;
    QString risultato;
    EsitoScrittura esito = EsitoScrittura::Fatto;
    const bool coppia = RiquadroPieno(0) && RiquadroPieno(1);
    if (coppia || RiquadroPieno(0) || RiquadroPieno(1)) {
        const QString genitore = VettoreMembri[RiquadroPieno(0) ? 0 : 1].id;
        // A lone parent still without children whose family is not stored yet: the link
        // makes the family. A stored family takes the child itself.
        const bool soloGenitore = !coppia && List2->count() == 0 && !RecordEsistente(Label5());
        // The record the link is made from, for the couple writer: the single parent of a
        // family still without children, else this family.
        const QString daRecord = soloGenitore ? genitore : Label5();
        if (coppia) {
            esito = CollegaFiglio(figlio, Label5(), codice);
        } else {
            // A lone parent takes the child as the parent's own natural link.
            codice = 34;
            IdCollegato = figlio;
            if (soloGenitore) {
                if (ContaGenitoriNaturali(figlio) == 0) {
                    esito = CollegaParenti(true, figlio, genitore, codice);
                } else {
                    risultato = FamigliaNascita(figlio, QString());
                    QString fam = risultato, sesso, partner;
                    esito = CreaFamigliaConiugi(false, fam, genitore, sesso, partner, daRecord);
                }
            } else if (ContaGenitoriNaturali(figlio) == 0) {
                esito = CollegaFiglio(figlio, Label5(), codice);
            } else {
                QString fam = Label5(), sesso, partner;
                esito = CreaFamigliaConiugi(false, fam, PrimoGenitoreNaturale(figlio), sesso, partner, daRecord);
                if (!Rifiutata(esito)) esito = IncrociaFamiglie(Label5(), FamigliaNascita(figlio, QString()));
            }
        }
    }
    if (Rifiutata(esito)) return false;
    if (!risultato.isEmpty()) CambiaFamiglia(risultato, NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + risultato);
    return true;
}

EsitoScrittura fmFam::ScollegaDallaFamiglia(QString famiglia, QString persona, const QString& ruolo) {
    return ScollegaDaFamiglia(Label5(), famiglia, persona, ruolo, true, 0);
}

bool fmFam::ScollegaMembro(int b) {
    if (b == 14) {
        const QString figlio = FiglioSelezionato();
        if (figlio.isEmpty()) return false;
        if (Rifiutata(ScollegaDallaFamiglia(Label5(), figlio, QStringLiteral("CHIL")))) return false;
    } else {
        const bool soloMarito = b == 0 && !RiquadroPieno(1) && List2->count() == 0;
        const bool soloMoglie = b == 1 && !RiquadroPieno(0) && List2->count() == 0;
        if (soloMarito || soloMoglie) {
            Chiudi();
            return false;
        }
        const stirpo::MembroFamiglia m = VettoreMembri[size_t(b)];
        if (m.id.isEmpty()) return false;
        const RelazioneScelta scelta = ScegliRelazione(
            m.id, {.chiamante = ChiamanteRelazioni::Famiglia, .famiglia = m.famiglia});
        if (scelta.annullata) return false;
        // The member leaves in its box's role, or the child the chooser answered with
        // leaves as a child.
        const EsitoScrittura esito =
            scelta.opzione == 0
                ? ScollegaDallaFamiglia(m.famiglia, m.id, b % 2 == 0 ? QStringLiteral("HUSB") : QStringLiteral("WIFE"))
                : ScollegaDallaFamiglia(m.famiglia, scelta.id, QStringLiteral("CHIL"));
        if (Rifiutata(esito)) return false;
    }
    if (b == 14 && (!RiquadroPieno(0) || !RiquadroPieno(1))) {
        bool antenati = false;
        for (int i = 2; i < 14; ++i) antenati = antenati || RiquadroPieno(i);
        if (!antenati) {
            MembriModificati = true;
            Chiudi();
            return false;
        }
    }
    for (QLineEdit* t : Text1) t->clear();
    VettoreMembri = {};
    VettoreFigli.clear();
    MembriModificati = true;
    return true;
}

EsitoPasso fmFam::CodaComune(int b, bool apertoAnnullato) {
    // The parents' family took the provisional number: this family takes the next.
    const QString id = GenitoriInSospeso ? QStringLiteral("F%1").arg(LeggiContatore(10)) : Label5();
    if (GenitoriInSospeso) CambiaFamiglia(id, VocStr(362) + QStringLiteral(": ") + id);
    Form_Activate();
    if (apertoAnnullato) return EsitoPasso::Fermato;
    List2->clear();
    VettoreFigli.clear();
    const bool pieni = RiempiMembriFam();
    // A family left without husband and wife closes, unless the relation menu ran the
    // choice: the editor then stays as it is.
    if (!pieni && AzioneInCorso() == 0) {
        Chiudi();
        return EsitoPasso::Fermato;
    }
    Command4->setText(VocStr(331 + b));
    return pieni ? EsitoPasso::Fatto : EsitoPasso::Annullato;
}

void fmFam::CambiaFamiglia(const QString& id, const QString& didascalia) {
    ControlloLabel5->setText(id);
    setWindowTitle(didascalia);
}

// ---- Saving ---------------------------------------------------------------------------

QString fmFam::IdRecord() const { return Label5(); }

std::optional<QString> fmFam::ConiugeInSospeso() const {
    if (MembroNuovo.id.isEmpty() || List2->count() > 0) return std::nullopt;
    if (VettoreMembri[0].id != MembroNuovo.id && VettoreMembri[1].id != MembroNuovo.id) return std::nullopt;
    if (RecordEsistente(Label5())) return std::nullopt;
    return MembroNuovo.id;
}

bool fmFam::ScriviConiugeInSospeso() {
    const std::optional<QString> coniuge = ConiugeInSospeso();
    if (!coniuge) return true;
    // The save starts afresh, as any save does.
    PassoConcluso(0);
    const FamigliaScritta nuova = CreaFamigliaConiuge(*coniuge);
    if (Rifiutata(nuova)) return false;
    const QString& famiglia = nuova.famiglia;
    if (famiglia != Label5()) CambiaFamiglia(famiglia, NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + famiglia);
    for (int b : {0, 1})
        if (VettoreMembri[size_t(b)].id == *coniuge) VettoreMembri[size_t(b)].famiglia = famiglia;
    MembriModificati = true;
    return true;
}

bool fmFam::ModificheDaSalvare() const {
    // A spouse chosen for a family not stored yet is written by Salva alone.
    if (ConiugeInSospeso()) return true;
    if (std::any_of(CambiFam[0].begin(), CambiFam[0].end(), [](qint32 f) { return f != 0; })) return true;
    // A tag row not written yet, or ticked for deletion.
    const ListaTag* voci = PaginaTagFam ? PaginaTagFam->Lista0 : nullptr;
    for (int i = 0; voci && i < voci->NumeroVoci(); ++i)
        if (!voci->Eliminata(i) && (voci->Tag(i) == QLatin1String("0") || voci->RigaSpuntata(i))) return true;
    return false;
}

std::optional<QDateTime> fmFam::TimbroSalvataggio() {
    return MomentoDaTimbrare(CambiFam[0][kData] != 0, Label1);
}

QString fmFam::ScriviRecord() {
    const QString id = Label5();
    chiaviScritte_ = CambiFam[1];
    // The tag list's new and ticked rows, then the ticked rows of any kind.
    vociScritte_ = std::make_unique<VociTagScritte>();
    PaginaTagFam->ScriviVociTag(id, true, *vociScritte_);
    ScriviRiferimenti(id, CambiFam[0], chiaviScritte_, {kRefn, kType, kRin},
                      {Text3[0]->text(), Text3[1]->text(), Text3[2]->text()});
    return id;
}

EsitoPasso fmFam::Command2_Click(int Index) {
    if (Index == 2) {
        // The value chosen goes into this family's box.
        Riceve(ApriCatalogoDellEditore(*this, {.id = Label5(), .tag = AperturaData().tag, .chiamante = TipoRecord::Fam, .campo = IndiceCatalogo()}));
        return EsitoPasso::Fatto;
    }
    if (Index == 1) {
        if (!ConfermaChiusura()) return EsitoPasso::Fermato;
        EsitoInCorso() = {.annullato = 1, .modificato = quint8(MembriModificati ? 1 : 0), .aggiorna = MembriModificati};
        reject();
        return EsitoPasso::Fatto;
    }
    if (!Text3[1]->text().trimmed().isEmpty() && Text3[0]->text().trimmed().isEmpty()) {
        Chiedi({.testo = 32, .icona = 2, .parametri = {Label2[3]->text(), Label2[2]->text()}});
        // A close box that decides nothing else hands the refusal back.
        PassoConcluso(1);
        return EsitoPasso::Rifiutato;
    }
    Command2[0]->setEnabled(false);
    // A family whose only member is a spouse is written now, then saved as any other.
    if (!ScriviConiugeInSospeso()) {
        Command2[0]->setEnabled(true);
        PassoConcluso(1);
        return EsitoPasso::Rifiutato;
    }
    if (InContesto && SalvataggioParziale) {
        // The tag page's inline action: only the tag list's rows, and the window stays.
        bool scritto = false;
        const bool fatto = PaginaTagFam->SalvaSoloVoci(Label5(), &scritto);
        Command2[0]->setEnabled(true);
        if (fatto && scritto) CambiFam[0][kTagLista] = 1;
        return fatto ? EsitoPasso::Fatto : EsitoPasso::Rifiutato;
    }
    bool daScrivere = TimbroSalvataggio().has_value();
    for (int c : {kRefn, kType, kRin}) daScrivere = daScrivere || CambiFam[0][c] != 0;
    for (int i = 0; i < PaginaTagFam->Lista0->NumeroVoci(); ++i)
        daScrivere = daScrivere || PaginaTagFam->Lista0->Tag(i) == QLatin1String("0") ||
                     PaginaTagFam->Lista0->RigaSpuntata(i);
    // A provisional family that never reached the archive has nothing to check or write.
    const bool provvisoria = nuova_ && !MembriModificati && !daScrivere && !RecordEsistente(Label5());
    if (!provvisoria) {
        if (!Salva()) {
            vociScritte_.reset();
            Command2[0]->setEnabled(true);
            return EsitoPasso::Rifiutato;
        }
        CambiFam[1] = chiaviScritte_;
    }
    AggiornaPulsantiSelettore(2);
    EsitoInCorso().aggiorna = false;
    if (vociScritte_) {
        PaginaTagFam->ApplicaVociTag(*vociScritte_);
        // Any row that wrote counts, not only the last one passed.
        if (vociScritte_->scritto) CambiFam[0][kTagLista] = 1;
        if (vociScritte_->eliminato) {
            MembriModificati = true;
            EsitoInCorso().annullato = 0;
        }
        vociScritte_.reset();
    }
    ConcludiSalvataggio(MembriModificati, CambiFam[0]);
    accept();
    return EsitoPasso::Fatto;
}

}  // namespace stirpo
