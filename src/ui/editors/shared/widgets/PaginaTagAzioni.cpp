// The tag page's actions (EMBED, LINK, ARCHIVE, OPEN, DELETE, UNDELETE, PICTURE) and the
// writing of its rows at the editor's save.

#include "ui/editors/shared/widgets/PaginaTag.h"
#include "windows/Apertura.h"

#include "files/ImmaginiOggetti.h"
#include "shell/CondivisePrincipale.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/IconeTag.h"
#include "windows/SalvataggioEditor.h"

#include <set>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool evento(int icona) { return icona == 22 || icona == 23; }

// A row code without its picture letter ("Y"k, "N"k give k).
QString senzaLettera(const QString& codice) {
    return !codice.isEmpty() && codice.at(0).isLetter() ? codice.mid(1) : codice;
}


}  // namespace

// ---- The action procedure ---------------------------------------------------------------

void PaginaTag::EseguiAzioneTag(quint8 azione) {
    InContesto = false;
    TagCollegamento.clear();
    try {
        switch (azione) {
        case 11: AzioneCollega(); break;
        case 10: AzioneInserisci(); break;
        case 2: AzioneDaArchivio(); break;
        case 3: AzioneApri(azione); break;
        case 4: AzioneElimina(true); break;
        case 5: AzioneElimina(false); break;
        case 6:
            if (persona_) AzioneImmagine();
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        InContesto = false;
        ImpostaErrore(e);
        SegnalaErrore(persona_ ? QStringLiteral("EseguiAzioneTagIndi") : QStringLiteral("EseguiAzioneTagFam"), 0);
    }
    if (persona_) InContesto = false;
}

int PaginaTag::TipoDaCatalogo(int icona, const QString& tag) const {
    if (evento(icona)) return 4;
    return TipoDaIcona(icona, tag);
}

int PaginaTag::AggiungiVoce(const QString& testo, int icona, const QString& tag, const QString& codice) {
    const int v = Lista0->AggiungiRiga(testo, icona, codice);
    CompletaRigaTag(*Lista0, v, tag);
    return v;
}

void PaginaTag::AzioneCollega() {
    const int c = Catalogo->VoceSelezionata();
    if (c < 0) return;
    const int icona = Catalogo->Icona(c);
    const QString t = Catalogo->Colonna(c, 1);
    const QString id = Id();
    int iconaRiga = icona;
    QString tagRiga = t;
    if (evento(icona)) {
        ModoEvento = 5;
        if (!uguale(t, "EVEN")) TagCollegamento = t;
        iconaRiga = 12;
        tagRiga = QStringLiteral("_HIST");
    }
    const EsitoFinestra esito = EditorRecord::ApriDa(this, TipoRecord::Tipo(TipoDaCatalogo(icona, t)),
                                                   {.modo = ModoFinestra::Nuovo, .id = id, .tag = TagRecord(), .azione = 11, .chiamante = Chiamante()});
    // Only a record its editor wrote becomes a row: a window closed by its close box may
    // hand back "done" with nothing written.
    const QString nuovo = esito.id;
    if (!esito.Salvato() || nuovo.isEmpty() || nuovo.compare(id, Qt::CaseInsensitive) == 0 || !RecordEsistente(nuovo))
        return;
    const int v = AggiungiVoce(nuovo, iconaRiga, tagRiga, QStringLiteral("0"));
    ValiditaFonte(nuovo, 0, *Lista0, v);
    if (persona_) AbilitaPulsanti(0);
}

void PaginaTag::AzioneInserisci() {
    const int c = Catalogo->VoceSelezionata();
    if (c < 0) return;
    const int icona = Catalogo->Icona(c);
    const QString t = Catalogo->Colonna(c, 1);
    const QString testoCatalogo = Catalogo->Testo(c);
    const QString id = Id();
    InContesto = true;
    if (SalvaParziale) {
        const bool salvato = SalvaParziale();
        // The action goes by the save's value: a refusal of the save is no cancel left
        // behind in the editor for its close.
        if (auto* editore = qobject_cast<EditorRecord*>(window())) editore->PassoConcluso(0);
        if (!salvato) return;
    }
    if (!evento(icona)) {
        TagCollegamento = t;
        ChiaveCollegamento = Variante(id);
        InContesto = true;
        // The context is the record itself, whatever window opened the editor: the key
        // calculator keeps the record's own top positions (a person's name and sex) free.
        const EsitoFinestra esito = EditorRecord::ApriDa(this, icona == 11 ? TipoRecord::Obje : TipoRecord::TxtL,
                                                       {.modo = ModoFinestra::NuovaRiga,
                                                        .id = id,
                                                        .tag = TagRecord(),
                                                        .azione = 10,
                                                        .chiamante = Chiamante()});
        // Only what the editor opened now wrote counts.
        if (esito.Annullato()) return;
        qint64 chiave = 0;
        if (!ChiaveDaVariante(esito.chiave, &chiave) || chiave <= 0 || !ChiaveEsistente(id, chiave)) return;
        const EtichettaInLinea e =
            ProssimaInLinea(TagCollegamento, ProgressivoSorgenti, ProgressivoNote, ProgressivoOggetti);
        if (e.testo.isEmpty()) return;
        const int v = AggiungiVoce(e.testo, e.icona, TagCollegamento.toUpper(), QString::number(chiave));
        ValiditaFonte(id, qint32(chiave), *Lista0, v);
    } else {
        // The new event is a sub-record of this record (the value says no whole record):
        // what opened this editor does not make it a historical event.
        ImponiEvento(false, true, 10);
        ChiaveRitorno = Variante();
        const EsitoFinestra esito = EditorRecord::ApriDa(this, TipoRecord::Even,
                                                       {.modo = ModoFinestra::Nuovo, .id = id, .tag = TagRecord(), .azione = 10, .chiamante = Chiamante()});
        if (esito.Annullato() || !esito.Aggiorna()) return;
        qint64 chiave = 0;
        if (!ChiaveDaVariante(ChiaveRitorno, &chiave) || chiave <= 0) return;
        const int v = AggiungiVoce(testoCatalogo, IconaTag(t), t, QString::number(chiave));
        ValiditaFonte(id, qint32(chiave), *Lista0, v);
        if (RigheScritte) RigheScritte();
    }
    AbilitaPulsanti(0);
}

void PaginaTag::AzioneDaArchivio() {
    const int c = Catalogo->VoceSelezionata();
    if (c >= 0) {
        const int icona = Catalogo->Icona(c);
        if (evento(icona)) ModoEvento = 5;
        const int tipo = TipoDaCatalogo(icona, Catalogo->Colonna(c, 1));
        // The list window is modal: the record picked has come back in its outcome by now,
        // or none will; it becomes a new row of the page, not written yet.
        if (auto* editore = qobject_cast<EditorRecord*>(window())) {
            const EsitoFinestra esito = editore->Riceve(NuovoCollegatoDaEditor(*editore, quint8(tipo), 2, 0, 2));
            AggiungiRigaScelta(*Lista0, Catalogo, esito.scelto, tipo == TipoRecord::Even);
        }
    }
    AbilitaPulsanti(0);
}

void PaginaTag::AzioneApri(quint8 azione) {
    const int v = Lista0->VoceSelezionata();
    if (v < 0) return;
    const QString id = Id();
    const int icona = Lista0->Icona(v);
    const QString testo = Lista0->Testo(v);
    const QString codice = Lista0->Tag(v);
    QTreeWidgetItem* riga = Lista0->topLevelItem(v);
    RigaDaAprire apri;
    if (icona == 12) {
        ModoEvento = 5;
        CambiaSelezione({.riga = testo});
        apri = {.tipo = TipoRecord::Even, .modo = ModoFinestra::Record, .id = testo};
    } else if (evento(icona)) {
        ImponiEvento(false, true, azione);
        apri = {.tipo = TipoRecord::Even, .modo = ModoFinestra::Campo, .id = id, .chiave = Variante(senzaLettera(codice).toLongLong())};
    } else if (icona == 4) {
        CambiaSelezione({.riga = testo});
        apri = {.tipo = TipoRecord::Subm, .modo = ModoFinestra::Record, .id = testo};
    } else {
        apri = ContestoRigaCollegata(testo, senzaLettera(codice).toLongLong(), Lista0->Colonna(v, 1), id);
    }
    EditorRecord::ApriDa(this, apri.tipo,
                       {.modo = apri.modo, .id = apri.id, .tag = TagRecord(), .chiave = apri.chiave, .azione = azione, .chiamante = Chiamante()});
    // The citations under the row are counted again, in this record.
    const int dopo = riga ? Lista0->indexOfTopLevelItem(riga) : -1;
    if (dopo >= 0) ValiditaFonte(id, qint32(senzaLettera(codice).toLongLong()), *Lista0, dopo);
}

void PaginaTag::AzioneElimina(bool elimina) {
    const int v = Lista0->VoceSelezionata();
    if (v >= 0) {
        if (!elimina) {
            Lista0->SpuntaRiga(v, false);
        } else if (Lista0->Tag(v) == QLatin1String("0")) {
            delete Lista0->takeTopLevelItem(v);
            if (Lista0->NumeroVoci() > 0) Lista0->SelezionaRiga(Lista0->NumeroVoci() - 1);
        } else {
            Lista0->SpuntaRiga(v, true);
        }
    }
    AbilitaPulsanti(0);
}

void PaginaTag::AzioneImmagine() {
    const int v = Lista0->VoceSelezionata();
    if (v < 0) return;
    QString oggetto = Lista0->Testo(v);
    if (!ImmagineVisualizzabile(oggetto, Lista0->Tag(v), Id())) {
        Chiedi({.testo = 623});
        InContesto = false;
        return;
    }
    const QString codice = Lista0->Tag(v);
    if (Lista0->Icona(v) == 33) {
        Lista0->ImpostaIcona(v, 11);
        if (codice.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)) Lista0->ImpostaTag(v, codice.mid(1));
        else if (!codice.isEmpty() && codice.at(0).isDigit()) Lista0->ImpostaTag(v, QLatin1Char('N') + codice);
        return;
    }
    for (int i = 0; i < Lista0->NumeroVoci(); ++i) {
        if (!uguale(Lista0->Colonna(i, 1), "OBJE")) continue;
        const QString k = Lista0->Tag(i);
        if (k.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)) Lista0->ImpostaTag(i, k.mid(1));
        else if (Lista0->Icona(i) == 33 && !k.isEmpty() && k.at(0).isDigit()) Lista0->ImpostaTag(i, QLatin1Char('N') + k);
        Lista0->ImpostaIcona(i, 11);
    }
    Lista0->ImpostaIcona(v, 33);
    const QString ora = Lista0->Tag(v);
    if (ora.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) Lista0->ImpostaTag(v, ora.mid(1));
    else Lista0->ImpostaTag(v, QLatin1Char('Y') + ora);
}

// ---- Saving the rows --------------------------------------------------------------------

void PaginaTag::ScriviVociTag(const QString& id, bool completa, VociTagScritte& fatte) {
    QStringList tags{"SOUR", "NOTE", "OBJE", "SUBM", "_HIST", "_GROUP"};
    if (persona_) tags << QStringLiteral("ANCI") << QStringLiteral("DESI") << QStringLiteral("ALIA");
    std::set<qint64> andate;
    std::set<int> righeAndate;
    // Deletes a ticked row's subtree once; a row no longer stored is passed over.
    auto elimina = [&](int i, const QString& codice) {
        const qint64 k = senzaLettera(codice).toLongLong();
        if (k > 0 && !andate.count(k)) {
            andate.insert(k);
            if (ChiaveEsistente(id, k)) EliminaSottoalbero(id, k);
        }
        righeAndate.insert(i);
        fatte.eliminate.push_back(i);
    };
    for (int i = 0; i < Lista0->NumeroVoci(); ++i) {
        if (Lista0->Eliminata(i)) continue;
        const QString codice = Lista0->Tag(i);
        const bool spuntata = Lista0->RigaSpuntata(i);
        const bool lettera = persona_ && (codice.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) ||
                                          codice.startsWith(QLatin1Char('N'), Qt::CaseInsensitive));
        if (!(codice == QLatin1String("0") || lettera || spuntata)) continue;
        const QString tag = Lista0->Colonna(i, 1);
        if (!tags.contains(tag, Qt::CaseInsensitive)) continue;
        QString c = codice;
        if (spuntata) {
            elimina(i, c);
            fatte.scritto = true;
            continue;
        }
        if (c == QLatin1String("0") || c.compare(QLatin1String("Y0"), Qt::CaseInsensitive) == 0) {
            c = ScriviVoceNuova(id, i, tag, c);
            fatte.scritto = true;
        }
        if (persona_ && ScriviSegnoImmagine(id, c)) fatte.scritto = true;
        if (c != codice) fatte.codici.emplace_back(i, c);
    }
    if (!completa) return;
    for (int i = 0; i < Lista0->NumeroVoci(); ++i) {
        if (Lista0->Eliminata(i) || !Lista0->RigaSpuntata(i)) continue;
        fatte.eliminato = true;
        if (righeAndate.count(i)) continue;
        elimina(i, Lista0->Tag(i));
    }
}

// A row not written yet: its link under the record; the row code with the new key.
QString PaginaTag::ScriviVoceNuova(const QString& id, int i, const QString& tag, const QString& codice) {
    QString testo = Lista0->Testo(i);
    if (testo.endsWith(QLatin1Char(')'))) testo = testo.mid(1, testo.size() - 2);
    else if (!RecordEsistente(testo)) {
        // The record was deleted since it was chosen: the row stays, to be deleted.
        // The save that called this ends refused.
        Chiedi({.testo = 10660, .icona = 2, .parametri = {testo}});
        throw Annullamento{};
    }
    Variante sopra(id);
    const QString k = QString::number(ChiaveScritta(SalvaTag(id, sopra, true, testo, tag.toUpper(), 0)));
    return codice == QLatin1String("0") ? k : QLatin1Char('Y') + k;
}

// A person's picture mark: "Y"k writes the _TPIC row under k, "N"k deletes it; the code
// becomes k. False for a code without the letter.
bool PaginaTag::ScriviSegnoImmagine(const QString& id, QString& codice) {
    if (codice.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)) {
        const QString k = codice.mid(1);
        Variante sopra(k);
        FermaSeAnnullato(SalvaTag(id, sopra, true, VocStr(622), QStringLiteral("_TPIC"), 0));
        codice = k;
        return true;
    }
    if (codice.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
        const QString k = codice.mid(1);
        EliminaSegnoImmagine(id, k);
        codice = k;
        return true;
    }
    return false;
}

void PaginaTag::ApplicaVociTag(const VociTagScritte& fatte) {
    for (const auto& [i, codice] : fatte.codici)
        if (i < Lista0->NumeroVoci()) Lista0->ImpostaTag(i, codice);
    for (int i : fatte.eliminate)
        if (i < Lista0->NumeroVoci()) Lista0->SegnaEliminata(i);
}

bool PaginaTag::SalvaSoloVoci(const QString& id, bool* scritto) {
    VociTagScritte fatte;
    bool fatto = false;
    try {
        fatto = InTransazioneAnnullabile([&] { ScriviVociTag(id, false, fatte); });
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(persona_ ? QStringLiteral("fmIndi Salva") : QStringLiteral("fmFam Salva"), 0);
    }
    if (!fatto) return false;
    ApplicaVociTag(fatte);
    if (scritto) *scritto = fatte.scritto;
    return true;
}

}  // namespace stirpo
