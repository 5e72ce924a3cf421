#include "editors/person/NomiPersona.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

PartiDelNome parti(const char* npfx, const char* givn, const char* spfx, const char* surn, const char* nsfx,
                   const char* nick = "") {
    return {QString::fromUtf8(npfx), QString::fromUtf8(givn), QString::fromUtf8(spfx),
            QString::fromUtf8(surn), QString::fromUtf8(nsfx), QString::fromUtf8(nick)};
}

QString maiuscole(QString s) { return MaiuscoleIniziali(s); }

TEST(NomiPersona, TheLineIsComposedFromTheParts) {
    struct Caso {
        const char* nome;
        PartiDelNome parti;
        const char* riga;
        const char* maiuscola;
    } casi[] = {
        {"every part", parti("Dott.", "Mario", "de", "Rossi", "jr."), "Dott. Mario /de Rossi/ jr.",
         "Dott. Mario /De Rossi/ Jr."},
        {"a suffix alone follows the slashes", parti("", "", "", "", "jr."), "// jr.", "// Jr."},
        {"all empty", parti("", "", "", "", ""), "//", "//"},
        {"surname alone", parti("", "", "", "rossi", ""), "/rossi/", "/Rossi/"},
        {"given names of blanks", parti("", "  ", "", "Rossi", ""), "/Rossi/", "/Rossi/"},
        {"a nickname between quotes", parti("", "Mario", "", "Rossi", "", " Mimmo "), "Mario \"Mimmo\" /Rossi/",
         "Mario \"Mimmo\" /Rossi/"},
        {"a nickname of blanks is left out", parti("", "Mario", "", "Rossi", "", "   "), "Mario /Rossi/",
         "Mario /Rossi/"},
        {"a surname typed with a slash", parti("", "", "", qPrintable(SenzaBarre("a/b")), ""), "/a b/", "/A B/"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString riga = PartiNome(c.parti);
        EXPECT_EQ(riga, QString::fromUtf8(c.riga));
        EXPECT_EQ(maiuscole(riga), QString::fromUtf8(c.maiuscola));
    }
    EXPECT_EQ(SenzaBarre("a/b/c"), "a b c");
}

TEST(NomiPersona, CapitalInitialsStartOnlyAfterBlanksAndSlashes) {
    struct Caso {
        const char* prima;
        const char* dopo;
    } casi[] = {
        {"anna maria /de rossi/", "Anna Maria /De Rossi/"},
        {"o'brien", "O'brien"},
        {"jean-paul", "Jean-paul"},
        {"MARIO /rOSSI/", "MARIO /ROSSI/"},
        {"  //x", "  //X"},
    };
    for (const Caso& c : casi) {
        QString testo = QString::fromUtf8(c.prima);
        EXPECT_EQ(MaiuscoleIniziali(testo), QString::fromUtf8(c.dopo)) << c.prima;
        EXPECT_EQ(testo, QString::fromUtf8(c.dopo)) << "the argument is rewritten too";
    }
}

TEST(NomiPersona, AStoredLineSplitsIntoTheBoxes) {
    struct Caso {
        const char* nome;
        PartiDelNome parti;
        const char* riga;   // what the boxes compose again
    } casi[] = {
        {"Mario /Rossi/", parti("", "Mario", "", "Rossi", ""), "Mario /Rossi/"},
        {"Mario Rossi", parti("", "Mario Rossi", "", "", ""), "Mario Rossi //"},
        {"Mario /Rossi", parti("", "Mario", "", "Rossi", ""), "Mario /Rossi/"},
        {"Mario \"Mimmo\" Carlo /Rossi/ Jr", parti("", "Mario ", "", "Rossi", "Jr", "Mimmo"),
         "Mario \"Mimmo\" /Rossi/ Jr"},
        {"A /B/ C/D", parti("", "A", "", "B", "C D"), "A /B/ C D"},
        {"Dott. Mario /de Rossi/", parti("", "Dott. Mario", "", "de Rossi", ""), "Dott. Mario /de Rossi/"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const NomeDiviso d = DividiNomePersona(QString::fromUtf8(c.nome));
        EXPECT_TRUE(d.chiuso);
        EXPECT_EQ(d.parti, c.parti);
        EXPECT_EQ(PartiNome(d.parti), QString::fromUtf8(c.riga));
    }
}

TEST(NomiPersona, AnUnclosedQuoteStopsAfterTheGivenNames) {
    const NomeDiviso d = DividiNomePersona("Mario \"Mimmo /Rossi/");
    EXPECT_FALSE(d.chiuso);
    EXPECT_EQ(d.parti[kGivn], "Mario ");
    EXPECT_TRUE(d.parti[kSurn].isEmpty());
    EXPECT_TRUE(d.parti[kNick].isEmpty());
}

// ---- Presets --------------------------------------------------------------------------

ContestoNome famigliaInCima(int riquadro) {
    ContestoNome c;
    c.editorFamiglia = true;
    c.editorIndividuo = true;
    c.cima = Editor(TipoRecord::Fam);
    c.riquadro = riquadro;
    c.membroFamiglia = [](int i) { return QStringList{"Bruno /Bianchi/", "Carla /Verdi/", "Dino /Neri/"}.value(i); };
    return c;
}

// A person editor on top, its relatives button pressed on a list: Paolo Gialli, of the sex given.
ContestoNome parenteDi(int lista, const char* sesso) {
    ContestoNome c;
    c.editorIndividuo = true;
    c.cima = Editor(TipoRecord::Indi);
    c.motivo = MotivoNome::NuovoParente;
    c.parente = {.lista = lista, .sesso = sesso, .nome = "Paolo /Gialli/"};
    return c;
}

// A person editor on top, its name button pressed.
ContestoNome nomeDellaPersona() {
    ContestoNome c;
    c.editorIndividuo = true;
    c.cima = Editor(TipoRecord::Indi);
    c.motivo = MotivoNome::NomePersona;
    return c;
}

TEST(NomiPersona, TheSurnameOfTheFatherIsPreset) {
    struct Caso {
        const char* nome;
        ContestoNome contesto;
        const char* cognome;
    } casi[] = {
        {"box 2: the husband's", famigliaInCima(2), "Bianchi"},
        {"box 4: the wife's", famigliaInCima(4), "Verdi"},
        {"box 0: none", famigliaInCima(0), ""},
        {"box 1: none", famigliaInCima(1), ""},
        {"children list: none", famigliaInCima(14), ""},
        {"a child of a man", parenteDi(2, "M"), "Gialli"},
        {"a child of a woman", parenteDi(2, "F"), ""},
        {"a spouse", parenteDi(1, "M"), ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(CognomePreimpostato(c.contesto), QString::fromUtf8(c.cognome)) << c.nome;
}

TEST(NomiPersona, TheSexFollowsTheCallingContext) {
    const SessoImposto libero{0, false, false}, bloccato{0, true, false}, maschio{1, true, false},
        femmina{2, true, false};
    ContestoNome nuovoConiugeDiUomo;
    nuovoConiugeDiUomo.editorIndividuo = true;
    nuovoConiugeDiUomo.cima = Editor(TipoRecord::Indi);
    nuovoConiugeDiUomo.motivo = MotivoNome::NuovaPersona;
    nuovoConiugeDiUomo.sotto = {.editore = Editor(TipoRecord::Indi), .lista = 1, .sesso = "M"};
    ContestoNome rigaNomeDaAlbero;
    rigaNomeDaAlbero.chiaveCorrente = "10100000";
    ContestoNome nomeDelRecord = rigaNomeDaAlbero;
    nomeDelRecord.chiaveCorrente = "10000000";
    nomeDelRecord.tagScelto = "MNU";
    ContestoNome genitoreSenzaPadre = parenteDi(0, "F");
    genitoreSenzaPadre.parente.genitoreMancante = "M";
    ContestoNome genitoreSenzaMadre = genitoreSenzaPadre;
    genitoreSenzaMadre.parente.genitoreMancante = "F";
    ContestoNome nomeConConiugi = nomeDellaPersona();
    nomeConConiugi.righeConiugi = 1;
    ContestoNome coniugeDaAlbero = nomeDellaPersona();
    coniugeDaAlbero.daElencoIndividui = true;
    coniugeDaAlbero.coniugeInAttesa = true;
    coniugeDaAlbero.primoNodoSelezionato = true;
    coniugeDaAlbero.sessoPrimoNodo = "X";

    struct Caso {
        const char* nome;
        ContestoNome contesto;
        const char* tag;
        SessoImposto atteso;
    } casi[] = {
        {"family editor, box 4", famigliaInCima(4), "FAM", maschio},
        {"family editor, box 5", famigliaInCima(5), "FAM", femmina},
        {"family editor, children list", famigliaInCima(14), "FAM", libero},
        {"a new spouse above a man's editor", nuovoConiugeDiUomo, "", femmina},
        {"a further NAME row from a tag tree", rigaNomeDaAlbero, "NAME", bloccato},
        {"the record's own name from the editor's path", nomeDelRecord, "NAME", libero},
        {"a new spouse of a woman", parenteDi(1, "F"), "", maschio},
        {"a new spouse of a person without sex", parenteDi(1, ""), "", bloccato},
        {"a new parent where the father is missing", genitoreSenzaPadre, "", maschio},
        {"a new parent where the mother is missing", genitoreSenzaMadre, "", femmina},
        {"a new child", parenteDi(2, "M"), "", libero},
        {"the name of a person with spouses", nomeConConiugi, "", bloccato},
        {"a spouse for a tree's record without sex", coniugeDaAlbero, "", SessoImposto{0, true, true}},
    };
    for (const Caso& c : casi) EXPECT_EQ(RegolaSesso(c.contesto, c.tag, ModoFinestra::Nuovo), c.atteso) << c.nome;
}

// One context holding the values of every reason: the reason the caller gives alone
// decides which of them preset the sex and the surname.
TEST(NomiPersona, TheReasonGivenDecidesWhichValuesPreset) {
    const SessoImposto libero{0, false, false}, bloccato{0, true, false}, maschio{1, true, false},
        femmina{2, true, false};
    ContestoNome tutto;
    tutto.editorIndividuo = true;
    tutto.cima = Editor(TipoRecord::Indi);
    tutto.riquadro = 5;
    tutto.righeConiugi = 1;                                  // the name button locks the sex
    tutto.parente = {.lista = 2, .sesso = "M", .nome = "Paolo /Gialli/"};   // a child of a man
    tutto.sotto = {.editore = Editor(TipoRecord::Fam)};       // box 5 of a family: a woman
    struct Caso {
        MotivoNome motivo;
        SessoImposto sesso;
        const char* cognome;
    } casi[] = {
        {MotivoNome::Selezione, libero, ""},
        {MotivoNome::NomePersona, bloccato, ""},
        {MotivoNome::NuovoParente, libero, "Gialli"},
        {MotivoNome::NuovaPersona, femmina, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.motivo));
        ContestoNome contesto = tutto;
        contesto.motivo = c.motivo;
        EXPECT_EQ(RegolaSesso(contesto, "INDI", ModoFinestra::Nuovo), c.sesso);
        EXPECT_EQ(CognomePreimpostato(contesto), QString::fromUtf8(c.cognome));
    }
    // The relatives button on the spouses: the opposite of the person's sex.
    ContestoNome coniuge = tutto;
    coniuge.motivo = MotivoNome::NuovoParente;
    coniuge.parente.lista = 1;
    EXPECT_EQ(RegolaSesso(coniuge, "INDI", ModoFinestra::Nuovo), femmina);
    // A new person above a man's editor working on his spouses: a woman; on his parents: free.
    ContestoNome nuova = tutto;
    nuova.motivo = MotivoNome::NuovaPersona;
    nuova.sotto = {.editore = Editor(TipoRecord::Indi), .lista = 1, .sesso = "F"};
    EXPECT_EQ(RegolaSesso(nuova, "INDI", ModoFinestra::Nuovo), maschio);
    nuova.sotto.lista = 0;
    EXPECT_EQ(RegolaSesso(nuova, "INDI", ModoFinestra::Nuovo), libero);
}

}  // namespace
