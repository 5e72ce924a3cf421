#include "forms/DoppiCollegamenti.h"
#include "store/Chiavi.h"
#include "store/Servizi.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "support/AperturaProva.h"
#include "support/SceltaProva.h"
#include "windows/Apertura.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

// ---- The context a linked row opens in -------------------------------------------

TEST_F(Collegamenti, ARowOpensTheRecordItNamesOrItsInlineRowInContext) {
    struct Caso {
        const char* testo;
        const char* tag;
        int tipo;
    };
    // A record's row: the kind its ID's letter names, the ID as the selection.
    for (const Caso& c : {Caso{"N5", "NOTE", TipoRecord::Note}, Caso{"S2", "SOUR", TipoRecord::Sour},
                          Caso{"i7", "ASSO", TipoRecord::Indi}, Caso{"E3", "EVEN", TipoRecord::Even}}) {
        InContesto = false;
        CambiaSelezione({.chiave = Variante(qlonglong(7))});
        const RigaDaAprire r = ContestoRigaCollegata(c.testo, 20000123, c.tag, "F3");
        EXPECT_EQ(r.tipo, c.tipo) << c.testo;
        EXPECT_EQ(r.modo, ModoFinestra::Record) << c.testo;
        EXPECT_EQ(r.id, c.testo);   // the record the row names
        EXPECT_EQ(SelezioneScelta[0], c.testo);
        EXPECT_FALSE(InContesto) << c.testo;
        EXPECT_EQ(ChiaveCorrente.toLongLong(), 7) << c.testo;   // no inline row's key
        EXPECT_TRUE(r.chiave.isEmpty()) << c.testo;
    }
    // An inline row (its text in brackets): in context, as the row at its key of the record
    // under its tag; an inline object opens the object editor, any other the long text.
    for (const Caso& c : {Caso{"(Nota scritta qui)", "NOTE", TipoRecord::TxtL},
                          Caso{"(N1 nel testo)", "SOUR", TipoRecord::TxtL}, Caso{"(foto.jpg)", "obje", TipoRecord::Obje}}) {
        InContesto = false;
        CambiaSelezione({.riga = "prima"});
        const RigaDaAprire r = ContestoRigaCollegata(c.testo, 20000123, c.tag, "F3");
        EXPECT_EQ(r.tipo, c.tipo) << c.testo;
        EXPECT_EQ(r.modo, ModoFinestra::Campo) << c.testo;
        EXPECT_EQ(r.id, "F3");   // the record holding the row
        EXPECT_TRUE(InContesto) << c.testo;
        EXPECT_EQ(ChiaveCorrente.toLongLong(), 20000123) << c.testo;
        EXPECT_EQ(r.chiave.toLongLong(), 20000123) << c.testo;   // the row the window opens on
        EXPECT_EQ(ChiaveCollegamento.toString(), "F3") << c.testo;
        EXPECT_EQ(TagCollegamento, c.tag);
        EXPECT_EQ(SelezioneScelta[0], "prima") << c.testo;
    }
    InContesto = false;
}

// ---- The hand-back into the repository editor ------------------------------------

TEST(AzioneDaPulsante, EachLinkToolbarKeyGivesItsActionInAnyCaseAndOtherKeysNone) {
    const std::pair<const char*, std::optional<quint8>> casi[] = {
        {"EMBED", 10}, {"LINK", 11},   {"ARCHIVE", 2}, {"OPEN", 3},          {"DELETE", 4},
        {"UNDELETE", 5}, {"PICTURE", 6}, {"embed", 10},  {"Undelete", 5},      {"", std::nullopt},
        {"OPEN ", std::nullopt},        {"SAVE", std::nullopt}};
    for (const auto& [chiave, codice] : casi) EXPECT_EQ(AzioneDaPulsante(QString::fromLatin1(chiave)), codice) << chiave;
}

TEST_F(Collegamenti, ANoteChosenForTheRepositoryWaitsInItsListUntilTheSave) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.controllo = "Command1";
    repo.indice = 1;
    ElencoDoppio note(2);
    note.riga("N4", {"Quarta", "N4"});
    note.riga("N5", {"Quinta", "N5"});
    auto scelta = SceltaInElenco(note, 1);
    // The list window is opened for the item "Da archivio", for a pick the editor completes.
    Servizi().ApriElencoSelezione = [&scelta](TipoRecord::Tipo tipo, const Apertura& a) {
        EXPECT_EQ(tipo, 2);
        EXPECT_EQ(SelezioneSegueLista, 0);
        EXPECT_EQ(a.azione, 2);
        EXPECT_TRUE(a.scelta && a.scelta->alChiamante);
        return scelta(tipo, a);
    };
    const qint64 prima = righeDati();
    ImpostaSelezioneSegueLista(1);
    const EsitoFinestra esito = NuovoCollegatoDaEditor(repo, 2, 2, 0, 1);

    // The list hands the note back and writes into no editor; the editor adds it itself.
    QListWidget* l = repo.List1(1);
    EXPECT_EQ(esito.scelto, "N5");
    EXPECT_EQ(l->count(), 0);
    EXPECT_EQ(AggiungiScelto(l, esito.scelto), 0);
    EXPECT_EQ(testi(l), QStringList{"N5"});
    EXPECT_EQ(VoceSelezionata(l), 0);
    EXPECT_EQ(ItemData(l, 0), 0);
    EXPECT_TRUE(SceltaInAttesa(l));
    EXPECT_FALSE(note.visibile);
    EXPECT_EQ(StatoElenchi[2], 2);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(PilaFinestre[0].genere, Editor(TipoRecord::Repo));
    EXPECT_EQ(righeDati(), prima);

    // A repository keeps its first two top-level places for itself (the name at the first):
    // the first note beside the name takes the third.
    Variante genitore("R1");
    EXPECT_EQ(SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore).scritto, 1);
    EXPECT_EQ(Chiavi("R1"), (QList<qint64>{10000000, 30000000}));
    EXPECT_EQ(Campo("R1", 30000000, "TagTipo").toString(), "NOTE");
    EXPECT_EQ(Campo("R1", 30000000, "TagTesto").toString(), "N5");
    EXPECT_EQ(ItemData(l, 0), 30000000);
}

TEST_F(Collegamenti, ClosingTheListWithChiudiAddsNothing) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.controllo = "Command1";
    repo.indice = 1;
    ElencoDoppio note(2);
    note.riga("N5", {"Quinta", "N5"});
    std::optional<quint8> chiudi;
    Servizi().ApriElencoSelezione = SceltaProva([&](int) {
        note.Mostra(0);
        chiudi = mnuSelezionaFn(3);
        return chiudi;
    });
    const EsitoFinestra esito = NuovoCollegatoDaEditor(repo, 2, 2, 0, 1);
    EXPECT_TRUE(esito.Annullato());
    EXPECT_TRUE(esito.scelto.isEmpty());
    EXPECT_EQ(repo.List1(1)->count(), 0);
    EXPECT_EQ(chiudi, std::optional<quint8>(1));
    EXPECT_FALSE(note.visibile);
}

TEST_F(Collegamenti, WithoutAListWindowThePickSaysItIsNotAvailable) {
    Servizi().ApriElencoSelezione = nullptr;   // no list window installed
    EditorDoppio repo(0);
    repo.Carica();
    const EsitoFinestra esito = NuovoCollegatoDaEditor(repo, 2, 2, 0, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9601});
    EXPECT_TRUE(esito.Annullato());
}

// A pick from the archive hands its outcome back to the editor: chosen and handed back,
// left by Chiudi, or no list window to open. Whichever way, the editor's list is the
// editor's to fill: the pick writes nothing into it.
TEST_F(Collegamenti, APickFromTheArchiveHandsBackItsOutcome) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.controllo = "Command1";
    repo.indice = 1;
    ElencoDoppio note(2);
    note.riga("N5", {"Quinta", "N5"});
    struct Caso {
        const char* nome;
        int voce;   // the list's command: 1 Seleziona, 3 Chiudi, 0 no list window
        bool annullato;
        const char* scelto;   // the record the outcome hands back
    };
    const Caso casi[] = {{"Seleziona", 1, false, "N5"}, {"Chiudi", 3, true, ""}, {"senza elenco", 0, true, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.voce == 0) Servizi().ApriElencoSelezione = nullptr;
        else Servizi().ApriElencoSelezione = SceltaInElenco(note, 0, c.voce);
        const EsitoFinestra esito = NuovoCollegatoDaEditor(repo, 2, 2, 0, 1);
        EXPECT_EQ(esito.Annullato(), c.annullato);
        EXPECT_EQ(esito.scelto, c.scelto);
        EXPECT_EQ(repo.List1(1)->count(), 0);
        EXPECT_FALSE(note.visibile);
    }
}

// ---- Elimina and Annulla elimina --------------------------------------------------

TEST_F(Collegamenti, EliminaDropsANewEntryAndSelectsTheFirst) {
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    AggiungiVoce(l, "N2");
    AggiungiVoce(l, "N3");
    SelezionaVoce(l, 2);
    NuovoCollegatoDaEditor(repo, 2, 4, 0, 1);
    EXPECT_EQ(testi(l), (QStringList{"N1", "N2"}));
    EXPECT_EQ(VoceSelezionata(l), 0);
    EXPECT_FALSE(RiempimentoListe);

    QListWidget* sola = repo.List1(2);
    AggiungiVoce(sola, "N7");
    SelezionaVoce(sola, 0);
    NuovoCollegatoDaEditor(repo, 2, 4, 0, 2);
    EXPECT_EQ(sola->count(), 0);
    EXPECT_EQ(VoceSelezionata(sola), -1);
}

TEST_F(Collegamenti, EliminaTicksASavedEntryAndTheSaveDeletesItsSubtree) {
    Riga("R1", "NOTE", 20000000, {}, "N1");
    Sotto("R1", "_VALI", 20000000, 20100000, "Y");
    Riga("R1", "NOTE", 30000000, {}, "N2");
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    AggiungiVoce(l, "N2", 30000000);
    SelezionaVoce(l, 0);
    NuovoCollegatoDaEditor(repo, 2, 4, 0, 1);
    EXPECT_TRUE(Spuntata(l, 0));
    EXPECT_EQ(l->count(), 2);

    SelezionaVoce(l, 1);
    NuovoCollegatoDaEditor(repo, 2, 4, 0, 1);
    NuovoCollegatoDaEditor(repo, 2, 5, 0, 1);
    EXPECT_FALSE(Spuntata(l, 1));

    Variante genitore("R1");
    EXPECT_EQ(SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore).scritto, 1);
    EXPECT_EQ(Chiavi("R1"), (QList<qint64>{10000000, 30000000}));
    EXPECT_EQ(testi(l), QStringList{"N2"});
}

TEST_F(Collegamenti, OnlyTheProgramTicksAnEntry) {
    ListaCollegamenti l;
    AggiungiVoce(&l, "N1", 20000000);
    l.item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Spuntata(&l, 0));
    Spunta(&l, 0, true);
    EXPECT_TRUE(Spuntata(&l, 0));
    l.item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(Spuntata(&l, 0));
    EXPECT_FALSE(RiempimentoListe);
}

TEST_F(Collegamenti, ActionsWithoutASelectedEntryDoNothing) {
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    AggiungiVoce(l, "N2");
    SelezionaVoce(l, -1);
    for (quint8 azione : {4, 5}) {
        NuovoCollegatoDaEditor(repo, 2, azione, 0, 1);
        EXPECT_EQ(testi(l), (QStringList{"N1", "N2"})) << azione;
        EXPECT_FALSE(Spuntata(l, 0)) << azione;
    }
}

TEST_F(Collegamenti, TheSubmissionEditorLosesItsLinkAtOnce) {
    EditorDoppio subn(7);
    subn.Carica();
    subn.controllo = "Command1";
    subn.indice = 2;
    subn.label3[2] = "M1";
    NuovoCollegatoDaEditor(subn, 6, 4, 1, 2);
    EXPECT_EQ(subn.Label3(2), "");
    subn.label3[2] = "M2";
    NuovoCollegatoDaEditor(subn, 6, 5, 1, 2);
    EXPECT_EQ(subn.Label3(2), "M2");
}

TEST_F(Collegamenti, PersonAndFamilyListsInvertTheirCheckedMark) {
    EditorDoppio fam(10);
    fam.Carica();
    fam.controllo = "Command4";
    ListaVociFinta& p = fam.lv2[1];
    p.voci.push_back({"I4", "0"});
    p.selezionata = 0;
    NuovoCollegatoDaEditor(fam, 9, 4, 0, 1);
    EXPECT_TRUE(p.RigaSpuntata(0));
    NuovoCollegatoDaEditor(fam, 9, 5, 0, 1);
    EXPECT_FALSE(p.RigaSpuntata(0));
}

// ---- Nuovo > Inserisci and Nuovo > Collega -------------------------------------------

TEST_F(Collegamenti, AnInlineNoteIsNamedAfterTheSelectedEntry) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.label5 = "R1";
    QListWidget* l = repo.List1(1);
    for (const char* n : {"N1", "N2", "N3"}) AggiungiVoce(l, n, 0);
    qint64 scritta = 0;
    bool scrive = true;
    bool chiusuraSenzaScrivere = false;
    Apritori()[12] = [&](const Apertura& a) {
        EXPECT_EQ(quint8(a.modo), 2);
        if (chiusuraSenzaScrivere) {
            // Closed by its close box above the editor: no flag set, a key not written.
            return EsitoFinestra{.chiave = Variante(qlonglong(90000000))};
        }
        if (!scrive) {
            EsitoAnnullato = 1;
            return EsitoFinestra{};
        }
        Variante g("R1");
        const EsitoScrittura esito = SalvaTag("R1", g, true, "testo", "NOTE", 0);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        scritta = esito.chiave;
        // as the long-text window hands its new row back
        return EsitoFinestra{.chiave = Variante(esito.chiave)};
    };
    InContesto = true;
    TagCollegamento = "NOTE";
    SelezionaVoce(l, 2);
    const EsitoFinestra scritto = NuovoCollegatoDaEditor(repo, 12, 10, 0, 1);
    ASSERT_EQ(l->count(), 4);
    EXPECT_EQ(l->item(3)->text(), "(N3)");
    EXPECT_EQ(VoceSelezionata(l), 3);
    EXPECT_EQ(ItemData(l, 3), scritta);
    EXPECT_EQ(Campo("R1", scritta, "TagTipo").toString(), "NOTE");
    EXPECT_TRUE(scritto.Salvato());

    SelezionaVoce(l, -1);
    NuovoCollegatoDaEditor(repo, 12, 10, 0, 1);
    EXPECT_EQ(l->item(4)->text(), "(N0)");

    // The inline editor closed without writing: nothing to show.
    scrive = false;
    const EsitoFinestra senzaScrivere = NuovoCollegatoDaEditor(repo, 12, 10, 0, 1);
    EXPECT_EQ(l->count(), 5);
    EXPECT_TRUE(senzaScrivere.Salvato());

    // EsitoAnnullato 0 alone proves nothing: the key must name a row of the record.
    chiusuraSenzaScrivere = true;
    NuovoCollegatoDaEditor(repo, 12, 10, 0, 1);
    EXPECT_EQ(l->count(), 5);
}

TEST_F(Collegamenti, ALinkedNewRecordIsAddedOnlyWhenItsEditorSaved) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.indice = 1;
    bool salva = false;
    bool scriveRecord = false;
    Apritori()[2] = [&](const Apertura& a) {
        EXPECT_EQ(quint8(a.modo), 0);
        if (!salva) {
            EsitoAnnullato = 1;
            return EsitoFinestra{};
        }
        if (scriveRecord) Riga("N9", "NOTE", 10000000, {}, "nota");
        return EsitoFinestra{.aggiorna = true, .id = scriveRecord ? "N9" : "N8"};
    };
    const EsitoFinestra nonSalvato = NuovoCollegatoDaEditor(repo, 2, 11, 0, 1);
    EXPECT_EQ(repo.List1(1)->count(), 0);
    EXPECT_TRUE(nonSalvato.Salvato());
    EXPECT_EQ(ArchivioModificato, 1);

    // A saved flag for a record that is not in the archive adds nothing.
    salva = true;
    NuovoCollegatoDaEditor(repo, 2, 11, 0, 1);
    EXPECT_EQ(repo.List1(1)->count(), 0);

    scriveRecord = true;
    NuovoCollegatoDaEditor(repo, 2, 11, 0, 1);
    EXPECT_EQ(testi(repo.List1(1)), QStringList{"N9"});
    EXPECT_EQ(ItemData(repo.List1(1), 0), 0);

    // The header's single links take the new record in their label.
    EditorDoppio head(5);
    head.Carica();
    NuovoCollegatoDaEditor(head, 2, 11, 1, 4);
    EXPECT_EQ(head.Label3(4), "N9");
}

TEST_F(Collegamenti, TheWindowOfAnInlineRowShowsTheHolderItIsGiven) {
    EditorDoppio repo(0);
    repo.Carica();
    repo.label5 = "R1";
    QListWidget* l = repo.List1(1);
    QString mostrato;
    quint8 azione = 0;
    Apritori()[12] = [&](const Apertura& a) {
        mostrato = a.id;
        azione = a.azione;
        EXPECT_EQ(IdCorrente, "I1");   // the opening writes nothing into the selection
        // A new inline row is written under the record the window shows.
        if (a.modo == ModoFinestra::NuovaRiga) {
            Variante g(a.id);
            const EsitoScrittura esito = SalvaTag(a.id, g, true, "testo", "NOTE", 0);
            EXPECT_EQ(esito, EsitoScrittura::Fatto);
            return EsitoFinestra{.chiave = Variante(esito.chiave)};  // as the long-text window hands its new row back
        }
        return EsitoFinestra{};
    };
    struct Caso {
        quint8 azione;
        const char* titolare;
        const char* mostrato;
    };
    // A use's source holds the row (S2); without a holder the editor's own record does,
    // whatever the selection names (a pick or another window may have moved it).
    for (const Caso& c : {Caso{3, "S2", "S2"}, Caso{3, "", "R1"}, Caso{10, "S2", "S2"}, Caso{10, "", "R1"}}) {
        Seleziona("I1");
        InContesto = c.azione == 10;
        TagCollegamento = "NOTE";
        mostrato.clear();
        azione = 0;
        const int prima = l->count();
        NuovoCollegatoDaEditor(repo, 12, c.azione, 0, 1, c.titolare);
        EXPECT_EQ(mostrato, c.mostrato) << c.azione << c.titolare;
        EXPECT_EQ(azione, c.azione);   // the window knows the item it was opened for
        if (c.azione != 10) continue;
        // The row written under the holder gets its entry.
        ASSERT_EQ(l->count(), prima + 1) << c.titolare;
        EXPECT_TRUE(ChiaveEsistente(c.mostrato, ItemData(l, prima))) << c.titolare;
    }
    InContesto = false;
}

// ---- The person editor -----------------------------------------------------------

class Persone : public Collegamenti {
protected:
    void SetUp() override {
        Collegamenti::SetUp();
        Persona("I1", "Carlo /Bianchi/", "M");
        Persona("I2", "Anna /Rossi/", "F");
        Persona("I3", "Bice /Verdi/", "F");
        // Registered after the fixture has emptied the window tables.
        indi = std::make_unique<EditorDoppio>(9);
        persone = std::make_unique<ElencoDoppio>(9);
        persone->riga("I2", {"Anna ", "Rossi/", "I2", "F"});
        persone->riga("I3", {"Bice ", "Verdi/", "I3", "F"});
        indi->Carica();
        indi->label5 = "I1";
    }
    void TearDown() override {
        persone.reset();
        indi.reset();
        Collegamenti::TearDown();
    }
    std::unique_ptr<EditorDoppio> indi;
    std::unique_ptr<ElencoDoppio> persone;
};

TEST_F(Persone, EachNewAssociationIsSavedWithItsOwnPerson) {
    indi->controllo = "Command1";
    indi->indice = 9;
    // Each person the list hands back becomes an association as the person editor makes
    // it: her name shown, her ID kept with the entry.
    for (int scelta = 0; scelta < 2; ++scelta) {
        Servizi().ApriElencoSelezione = SceltaInElenco(*persone, scelta);
        const EsitoFinestra esito = NuovoCollegatoDaEditor(*indi, 9, 2, 0, 9);
        EXPECT_EQ(indi->List1(9)->count(), scelta);   // nothing written into the editor
        AggiungiAssociazione(*indi, esito.scelto, esito.nome);
    }
    QListWidget* l = indi->List1(9);
    EXPECT_EQ(testi(l), (QStringList{"Anna /Rossi/", "Bice /Verdi/"}));
    EXPECT_EQ(indi->diario, (QStringList{"asso 9", "asso 9"}));
    EXPECT_FALSE(persone->visibile);

    Variante genitore("I1");
    EXPECT_EQ(SalvaElencoCollegamenti(*indi, "I1", 9, "ASSO", genitore).scritto, 1);
    QStringList scritte;
    for (int i = 0; i < l->count(); ++i) scritte << Campo("I1", ItemData(l, i), "TagTesto").toString();
    EXPECT_EQ(scritte, (QStringList{"I2", "I3"}));
}

TEST_F(Persone, AHistoricalEventGoesIntoTheEventListWithItsOwnTag) {
    ListaVociFinta& p0 = indi->lv1[0];
    indi->lv1[1].voci.push_back({"Nascita", "0", 22, {"", "BIRT", "", "", "", ""}});
    ElencoDoppio storici(4);
    storici.riga("E3", {"Battaglia", "1859", "E3"});
    Servizi().ApriElencoSelezione = SceltaInElenco(storici, 0);
    const EsitoFinestra esito = NuovoCollegatoDaEditor(*indi, 4, 2, 0, 0);
    EXPECT_EQ(esito.scelto, "E3");
    EXPECT_TRUE(p0.voci.isEmpty());   // nothing written into the editor
    EXPECT_EQ(AggiungiRigaScelta(p0, &indi->lv1[1], esito.scelto, true), 0);
    ASSERT_EQ(p0.voci.size(), 1);
    EXPECT_EQ(p0.voci[0].testo, "E3");
    EXPECT_EQ(p0.voci[0].icona, 12);
    EXPECT_EQ(p0.voci[0].tag, "0");
    EXPECT_EQ(p0.voci[0].colonne.mid(1, 3), (QStringList{"_HIST", "0", "0"}));
    EXPECT_EQ(p0.selezionata, 0);
    EXPECT_EQ(ElementoLista, 0);
    EXPECT_TRUE(SceltaInAttesa(&p0));
    EXPECT_FALSE(storici.visibile);
}

TEST_F(Persone, AnotherRecordInTheEventListTakesTheCompanionsTag) {
    ListaVociFinta& p0 = indi->lv1[0];
    indi->lv1[1].voci.push_back({"Fonte", "0", 9, {"", "SOUR", "", "", "", ""}});
    indi->lv1[1].selezionata = 0;
    ElencoDoppio fonti(1);
    fonti.riga("S4", {"Registro", "S4"});
    Servizi().ApriElencoSelezione = SceltaInElenco(fonti, 0);
    const EsitoFinestra esito = NuovoCollegatoDaEditor(*indi, 1, 2, 0, 0);
    AggiungiRigaScelta(p0, &indi->lv1[1], esito.scelto, false);
    ASSERT_EQ(p0.voci.size(), 1);
    EXPECT_EQ(p0.voci[0].testo, "S4");
    EXPECT_EQ(p0.voci[0].icona, 9);
    EXPECT_EQ(p0.voci[0].colonne.mid(1, 3), (QStringList{"SOUR", "0", "0"}));
}

TEST_F(Persone, ChildFromSingleParentWithThePersonEditorBelowOnlyHidesTheList) {
    persone->Mostra(1);
    ArchivioModificato = 0;
    const qint64 prima = righeDati() + Conta("SELECT COUNT(*) FROM RelFigli");
    mnuSelezionaFn(1, persone->Legame(34));
    EXPECT_FALSE(persone->visibile);
    EXPECT_EQ(IdCollegato, "I3");
    EXPECT_EQ(righeDati() + Conta("SELECT COUNT(*) FROM RelFigli"), prima);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// ---- SalvaElencoCollegamenti -------------------------------------------------------------

TEST_F(Collegamenti, NothingToSaveWritesNothing) {
    Riga("R1", "NOTE", 20000000, {}, "N1");
    EditorDoppio repo(0);
    repo.Carica();
    Variante genitore("R1");
    const qint64 prima = righeDati();
    for (int indice : {1, 2}) {
        if (indice == 2) AggiungiVoce(repo.List1(2), "N1", 20000000);
        const EsitoElencoCollegamenti esito = SalvaElencoCollegamenti(repo, "R1", indice, "NOTE", genitore);
        EXPECT_EQ(esito.scritto, 0) << indice;
        EXPECT_EQ(esito.esito, EsitoScrittura::Fatto) << indice;
    }
    EXPECT_EQ(righeDati(), prima);
}

TEST_F(Collegamenti, ARefusedSaveLeavesListAndArchiveAsTheyWere) {
    DbArchivio->BeginTrans();
    for (qint64 i = 2; i <= 213; ++i) Riga("R1", "NOTE", i * 10000000, {}, "N1");
    DbArchivio->CommitTrans();
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    Spunta(l, 0, true);
    AggiungiVoce(l, "N2");
    AggiungiVoce(l, "N3");
    Variante genitore("R1");
    // The deletion frees a position for N2; N3 finds the level full.
    const EsitoElencoCollegamenti esito = SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore);
    EXPECT_EQ(esito.scritto, 0);
    EXPECT_EQ(esito.esito, EsitoScrittura::Rifiutato);
    EXPECT_TRUE(Esiste("R1", 20000000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1'"), 213);
    EXPECT_EQ(testi(l), (QStringList{"N1", "N2", "N3"}));
    EXPECT_TRUE(Spuntata(l, 0));
    EXPECT_EQ(ItemData(l, 1), 0);
}

TEST_F(Collegamenti, InsideALargerSaveTheListChangesOnlyOnceThatSaveStood) {
    Riga("R1", "NOTE", 20000000, {}, "N1");
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    Spunta(l, 0, true);
    AggiungiVoce(l, "N2");
    Variante genitore("R1");
    CambiElencoCollegamenti cambi;
    // The editor's save fails after its lists were written: everything rolls back and
    // the list still matches the archive.
    EXPECT_FALSE(InTransazioneAnnullabile([&] {
        EXPECT_EQ(SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore, &cambi).scritto, 1);
        throw Annullamento{};
    }));
    EXPECT_TRUE(Esiste("R1", 20000000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTesto = 'N2'"), 0);
    EXPECT_EQ(testi(l), (QStringList{"N1", "N2"}));
    EXPECT_TRUE(Spuntata(l, 0));
    EXPECT_EQ(ItemData(l, 1), 0);

    // The same save standing: the changes reach the list once applied.
    InTransazione([&] { SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore, &cambi); });
    EXPECT_EQ(testi(l), (QStringList{"N1", "N2"}));
    ApplicaCambiElenco(l, cambi);
    ASSERT_EQ(testi(l), QStringList{"N2"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTesto = 'N1'"), 0);
    EXPECT_EQ(Campo("R1", ItemData(l, 0), "TagTesto").toString(), "N2");
}

TEST_F(Collegamenti, AFixedRowOfTheHeaderIsNotDeletedByAList) {
    EditorDoppio head(5);
    head.Carica();
    QListWidget* l = head.List1(0);
    AggiungiVoce(l, "M0", 50000000);
    Spunta(l, 0, true);
    Variante genitore("H0");
    const qint64 prima = righeDati();
    const EsitoElencoCollegamenti esito = SalvaElencoCollegamenti(head, "H0", 0, "SUBM", genitore);
    EXPECT_EQ(esito.scritto, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_EQ(esito.esito, EsitoScrittura::Rifiutato);
    EXPECT_EQ(righeDati(), prima);
    EXPECT_TRUE(Spuntata(l, 0));
}

TEST_F(Collegamenti, ARecordDeletedAfterItWasPickedIsRefusedAndNothingIsWritten) {
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N2");
    AggiungiVoce(l, "N4");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'N4'");
    Variante genitore("R1");
    const qint64 prima = righeDati();
    const EsitoElencoCollegamenti esito = SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore);
    EXPECT_EQ(esito.scritto, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10660});
    EXPECT_TRUE(ui->messages[0].text.contains("N4"));
    EXPECT_EQ(esito.esito, EsitoScrittura::Rifiutato);
    // Nothing written, N2 neither; both entries stay, N4 to be removed.
    EXPECT_EQ(righeDati(), prima);
    EXPECT_EQ(testi(l), (QStringList{"N2", "N4"}));
    EXPECT_EQ(ItemData(l, 0), 0);
    EXPECT_EQ(ItemData(l, 1), 0);
}

TEST_F(Collegamenti, ALinkAlreadyGoneIsPassedOver) {
    EditorDoppio repo(0);
    repo.Carica();
    QListWidget* l = repo.List1(1);
    AggiungiVoce(l, "N1", 20000000);
    Spunta(l, 0, true);
    Variante genitore("R1");
    EXPECT_EQ(SalvaElencoCollegamenti(repo, "R1", 1, "NOTE", genitore).scritto, 1);
    EXPECT_EQ(l->count(), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// ---- The link list as the other services read it, and the opening actions -----------------

TEST_F(Collegamenti, PendingWorkInALinkListIsSeenByTheWindowServices) {
    ListaCollegamenti l;
    AggiungiVoce(&l, "N1", 20000000);
    EXPECT_FALSE(ListaConSelezione(&l));
    Spunta(&l, 0, true);
    EXPECT_TRUE(ListaConSelezione(&l));
    Spunta(&l, 0, false);
    AggiungiVoce(&l, "N2");
    EXPECT_TRUE(ListaConSelezione(&l));
}

TEST_F(Collegamenti, OpeningALinkedRecordAndAnEventType) {
    EditorDoppio evento(4);
    QVector<int> aperti;
    Apritori()[2] = [&](const Apertura& a) {
        aperti << 2;
        EXPECT_EQ(quint8(a.modo), 3);
        EXPECT_TRUE(a.Intero());
        return EsitoFinestra{};
    };
    Apritori()[15] = [&](const Apertura& a) {
        aperti << 15;
        EXPECT_EQ(a.tag, "EVEN");
        return EsitoFinestra{};
    };
    // The event editor, opened as a record editor is, runs the two actions: the catalogue
    // of event types leaves the editor's selector as it found it.
    ApriFinestraRecord(TipoRecord::Even, {}, [&](const Apertura&) {
        evento.Carica();
        NuovoCollegatoDaEditor(evento, 11, 2, 0, 0);
        EXPECT_EQ(TipoSelettore, 4);
        NuovoCollegatoDaEditor(evento, 2, 3, 0, 0);
        return EsitoFinestra{};
    });
    EXPECT_EQ(aperti, (QVector<int>{15, 2}));
}

// Whatever kind of editor opened the list, and whatever control it had in focus, the
// list hands the record back in its outcome and writes into no editor's lists or labels.
TEST_F(Collegamenti, APickWritesIntoNoEditorWhateverItsKind) {
    ElencoDoppio fonti(1);
    fonti.riga("S4", {"Registro", "S4"});
    Servizi().ApriElencoSelezione = SceltaInElenco(fonti, 0);
    const qint64 prima = righeDati();
    struct Caso {
        int tipo;
        const char* controllo;
        int indice;
        int scheda;
    };
    const Caso casi[] = {{4, "Command1", -1, 0}, {2, "Command1", 3, 0}, {5, "Command2", 1, 0},
                         {8, "Command2", -1, 2}, {8, "Command2", -1, 3}, {8, "List1", 2, 0},
                         {9, "Command1", 9, 0},  {10, "ListView1", 0, 0}, {0, "Command1", 1, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        EditorDoppio e(c.tipo);
        e.Carica();
        e.controllo = c.controllo;
        e.indice = c.indice;
        e.scheda = c.scheda;
        const EsitoFinestra esito = NuovoCollegatoDaEditor(e, 1, 2, 0, c.indice);
        EXPECT_EQ(esito.scelto, "S4");
        for (int i = 0; i < 10; ++i) EXPECT_EQ(e.List1(i)->count(), 0) << i;
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(e.lv1[i].voci.isEmpty()) << i;
            EXPECT_TRUE(e.lv2[i].voci.isEmpty()) << i;
        }
        EXPECT_TRUE(e.label3.isEmpty());
        EXPECT_TRUE(e.diario.isEmpty());
        EXPECT_FALSE(fonti.visibile);
        ASSERT_EQ(PilaFinestre.size(), 1u);   // the editor alone: the list went
    }
    EXPECT_EQ(righeDati(), prima);   // nothing linked
}

}  // namespace
