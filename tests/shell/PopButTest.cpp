#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/PopBut.h"
#include "store/Finestre.h"
#include "support/AmbienteProva.h"
#include "windows/Condivise.h"

#include "support/FinestreFinte.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// An editor as the popup rules read it: the focused control, its lists and boxes.
class EditorPopBut : public FinestraEditor {
public:
    GenereFinestra genere;
    QString controllo, tag;
    int indice = -1;
    QMap<int, StatoLista> list1;
    StatoLista listView1, list2;
    QMap<int, QString> text1, label3;
    QMap<int, ListaVoci*> listView2;
    int riquadro = 0;

    GenereFinestra Genere() const override { return genere; }
    QString ControlloAttivo() const override { return controllo; }
    int IndiceControlloAttivo() const override { return indice; }
    QString TagControlloAttivo() const override { return tag; }
    StatoLista StatoList1(int i) const override { return list1.value(i); }
    StatoLista StatoListView1() const override { return listView1; }
    StatoLista StatoList2() const override { return list2; }
    int RiquadroFamiglia() const override { return riquadro; }
    QString Label3(int i) const override { return label3.value(i); }
    ListaVoci* ListView2(int i) override { return listView2.value(i); }
    bool TestoControllo(const QString& nome, QString* testo) const override {
        if (!nome.startsWith("Text1_")) return false;
        const int i = nome.mid(6).toInt();
        if (!text1.contains(i)) return false;
        *testo = text1.value(i);
        return true;
    }
};

// The family editor with its fourteen boxes empty.
EditorPopBut famiglia(int riquadro) {
    EditorPopBut e;
    e.genere = Editor(TipoRecord::Fam);
    e.controllo = "Command4";
    e.riquadro = riquadro;
    for (int i = 0; i <= 13; ++i) e.text1[i] = "";
    return e;
}

// On, off: enabled states of Nuovo, Da archivio, Apri/modifica, Elimina, Annulla elimina.
QString stati(const VociPopBut& v) {
    QString s;
    for (bool b : {v.nuovo, v.daArchivio, v.apri, v.elimina, v.annulla}) s += b ? '1' : '0';
    return s;
}

class PopButTest : public ::testing::Test {
protected:
    test::AmbienteProva ambiente;
};

}  // namespace

TEST_F(PopButTest, EntriesByEditorControlAndList) {
    struct Caso {
        const char* nome;
        EditorPopBut editor;
        const char* atteso;   // Nuovo, Da archivio, Apri, Elimina, Annulla
    };
    EditorPopBut senzaTag;
    senzaTag.genere = Editor(TipoRecord::Note);
    senzaTag.controllo = "Text2";
    senzaTag.indice = 0;
    senzaTag.list1[0] = {3, 1, true};

    EditorPopBut sorgenti;
    sorgenti.genere = Editor(TipoRecord::Indi);
    sorgenti.controllo = "Command1";
    sorgenti.indice = 8;
    sorgenti.tag = "1";
    sorgenti.list1[8] = {2, 1, true};
    sorgenti.list1[9] = {1, 0, false};

    EditorPopBut sorgentiNonSpuntate = sorgenti;
    sorgentiNonSpuntate.list1[8] = {2, 0, false};

    EditorPopBut noteVuote;
    noteVuote.genere = Editor(TipoRecord::Obje);
    noteVuote.controllo = "Command1";
    noteVuote.indice = 1;
    noteVuote.tag = "2";

    EditorPopBut nonnoVuoto = famiglia(6);       // above the empty parent box 2
    EditorPopBut genitoreVuotoConFiglio = famiglia(3);
    genitoreVuotoConFiglio.text1[0] = "I1";
    EditorPopBut riempito = famiglia(2);
    riempito.text1[2] = "I7 Rossi";
    EditorPopBut coniugeVuoto = famiglia(1);
    EditorPopBut figliSenzaConiugi = famiglia(14);
    figliSenzaConiugi.list2 = {2, -1, false};
    EditorPopBut figliVuoti = famiglia(14);
    figliVuoti.text1[1] = "I2";
    EditorPopBut figli = famiglia(14);
    figli.text1[0] = "I1";
    figli.list2 = {2, 1, false};
    figli.controllo = "List2";            // a right click in the list: the same rules

    EditorPopBut citazioni;
    citazioni.genere = Editor(TipoRecord::Sour);
    citazioni.controllo = "Command5";
    citazioni.tag = "4";
    citazioni.listView1 = {3, 2, true};

    EditorPopBut intestazione;
    intestazione.genere = Editor(TipoRecord::Head);
    intestazione.controllo = "Command4";
    intestazione.indice = 1;
    intestazione.label3[1] = "M0";
    EditorPopBut intestazioneLista;
    intestazioneLista.genere = Editor(TipoRecord::Head);
    intestazioneLista.controllo = "Command1";
    intestazioneLista.tag = "2";
    intestazioneLista.list1[0] = {1, 0, true};

    const Caso casi[] = {
        {"no matching tag", senzaTag, "11000"},
        {"sources list, current row ticked", sorgenti, "11101"},
        {"sources list, current row not ticked", sorgentiNonSpuntate, "11110"},
        {"empty notes list", noteVuote, "11000"},
        {"empty grandparent above an empty parent", nonnoVuoto, "00000"},
        {"empty parent of a filled spouse", genitoreVuotoConFiglio, "11000"},
        {"filled box", riempito, "00110"},
        {"empty spouse box", coniugeVuoto, "11000"},
        {"children list without spouses", figliSenzaConiugi, "00000"},
        {"children list without children", figliVuoti, "11000"},
        {"children list with spouse and children", figli, "11110"},
        {"citations, selected row ticked", citazioni, "00001"},
        {"header link label filled", intestazione, "11110"},
        {"header list, current row ticked", intestazioneLista, "11101"},
    };
    for (Caso c : casi) {
        SCOPED_TRACE(c.nome);
        VociPopBut v;
        v.apri = v.elimina = v.annulla = true;   // what the last call left
        v.stampaVisibile = v.validaVisibile = true;
        RegolePopBut(c.editor, v);
        EXPECT_EQ(stati(v), QString::fromLatin1(c.atteso));
        EXPECT_FALSE(v.stampaVisibile);
        EXPECT_FALSE(v.validaVisibile);
        EXPECT_TRUE(v.eliminaVisibile);
        EXPECT_TRUE(v.annullaVisibile);
        EXPECT_EQ(SoloSottomenu, 1);
    }
}

TEST_F(PopButTest, InserisciAndCollegaKeepTheirStateUntilARuleSetsThem) {
    EditorPopBut e;
    e.genere = Editor(TipoRecord::Note);
    e.controllo = "Text2";
    for (bool prima : {false, true}) {
        VociPopBut v;
        v.inserisci = v.collega = prima;
        RegolePopBut(e, v);
        EXPECT_EQ(v.inserisci, prima);
        EXPECT_EQ(v.collega, prima);
    }
    // A list of other records: Inserisci off; Collega only where linked events are allowed.
    e.tag = "9";
    for (qint16 collegati : {0, 1}) {
        EventiCollegati = collegati;
        VociPopBut v;
        v.inserisci = true;
        v.collega = false;
        RegolePopBut(e, v);
        EXPECT_FALSE(v.inserisci);
        EXPECT_EQ(v.collega, collegati == 1);
    }
}

TEST_F(PopButTest, AChildrenListWithNoChildHighlightedOffersNoChild) {
    // A click on the list's empty space took the highlight away: no child is chosen for
    // the user, and the commands on a child have none to act on.
    EditorPopBut figli = famiglia(14);
    figli.text1[0] = "I1";
    figli.list2 = {3, -1, false};
    VociPopBut v;
    RegolePopBut(figli, v);
    EXPECT_FALSE(v.apri);
    EXPECT_FALSE(v.elimina);
    EXPECT_FALSE(v.inserisci);
    EXPECT_TRUE(v.collega);
    EXPECT_TRUE(v.daArchivio);
}

TEST_F(PopButTest, TheIndividualEditorsTagListsOpenAndDeleteWhenTheyHaveRows) {
    test::ListaVociFinta eventi;
    EditorPopBut e;
    e.genere = Editor(TipoRecord::Indi);
    e.controllo = "ListView2";
    e.indice = 1;
    e.listView2[1] = &eventi;
    VociPopBut v;
    RegolePopBut(e, v);
    EXPECT_EQ(stati(v), "11000");
    eventi.voci.push_back({"BIRT", "30000000"});
    RegolePopBut(e, v);
    EXPECT_EQ(stati(v), "11110");
}

// The relatives buttons offer a new linked person under "Nuovo", never an inline one,
// even after a menu that left "Inserisci" on and "Collega" off.
TEST_F(PopButTest, TheIndividualEditorsRelativesButtonsOfferANewLinkedPerson) {
    test::ListaVociFinta parenti;
    for (const char* controllo : {"Command4", "ListView2"}) {
        for (int indice = 0; indice < 3; ++indice) {
            EditorPopBut e;
            e.genere = Editor(TipoRecord::Indi);
            e.controllo = controllo;
            e.indice = indice;
            e.listView2[indice] = &parenti;
            VociPopBut v;
            v.inserisci = true;
            v.collega = false;
            RegolePopBut(e, v);
            EXPECT_FALSE(v.inserisci) << controllo << indice;
            EXPECT_TRUE(v.collega) << controllo << indice;
            EXPECT_TRUE(v.nuovo) << controllo << indice;
        }
    }
}

TEST_F(PopButTest, AFamilyEditorWithoutItsBoxesFailsKeepingWhatWasSet) {
    EditorPopBut e;
    e.genere = Editor(TipoRecord::Fam);
    e.controllo = "Text1";
    e.riquadro = 5;
    VociPopBut v;
    v.apri = true;
    EXPECT_THROW(RegolePopBut(e, v), std::exception);
    EXPECT_EQ(stati(v), "11000");   // the reset stood
    EXPECT_FALSE(v.inserisci);
}
