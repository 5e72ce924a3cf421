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
    c.pila = {Editor(TipoRecord::Fam)};
    c.editore = Editor(TipoRecord::Fam);
    c.tagCorrente = "FAM";
    c.riquadro = riquadro;
    c.membroFamiglia = [](int i) { return QStringList{"Bruno /Bianchi/", "Carla /Verdi/", "Dino /Neri/"}.value(i); };
    return c;
}

ContestoNome individuoInCima(const char* controllo, int indice, const char* sesso) {
    ContestoNome c;
    c.editorIndividuo = true;
    c.pila = {Editor(TipoRecord::Indi)};
    c.editore = Editor(TipoRecord::Indi);
    c.controllo = controllo;
    c.indiceControllo = indice;
    c.sesso = sesso;
    c.nome = "Paolo /Gialli/";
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
        {"a child of a man", individuoInCima("Command4", 2, "M"), "Gialli"},
        {"a child of a woman", individuoInCima("Command4", 2, "F"), ""},
        {"a spouse", individuoInCima("Command4", 1, "M"), ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(CognomePreimpostato(c.contesto), QString::fromUtf8(c.cognome)) << c.nome;
}

TEST(NomiPersona, TheSexFollowsTheCallingContext) {
    const SessoImposto libero{0, false, false}, bloccato{0, true, false}, maschio{1, true, false},
        femmina{2, true, false};
    ContestoNome nuovoConiugeDiUomo = individuoInCima("TabStrip1", 0, "");
    nuovoConiugeDiUomo.pila = {Editor(TipoRecord::Indi), Editor(TipoRecord::Indi)};
    nuovoConiugeDiUomo.editoreSotto = Editor(TipoRecord::Indi);
    nuovoConiugeDiUomo.indiceParenteSotto = 1;
    nuovoConiugeDiUomo.sessoSotto = "M";
    ContestoNome rigaNomeDaAlbero;
    rigaNomeDaAlbero.tagCorrente = "NAME";
    rigaNomeDaAlbero.chiaveCorrente = "10100000";
    ContestoNome nomeDelRecord = rigaNomeDaAlbero;
    nomeDelRecord.chiaveCorrente = "10000000";
    nomeDelRecord.tagScelto = "MNU";
    ContestoNome genitoreSenzaPadre = individuoInCima("Command4", 0, "F");
    genitoreSenzaPadre.righeGenitori = 1;
    genitoreSenzaPadre.genitoreScelto = true;
    genitoreSenzaPadre.madreScelta = "Carla";
    ContestoNome genitoreSenzaMadre = genitoreSenzaPadre;
    genitoreSenzaMadre.padreScelto = "Bruno";
    genitoreSenzaMadre.madreScelta = "";
    ContestoNome nomeConConiugi = individuoInCima("Command5", -1, "M");
    nomeConConiugi.righeConiugi = 1;
    ContestoNome coniugeDaAlbero = individuoInCima("Command5", -1, "");
    coniugeDaAlbero.formAttiva = Elenco(TipoRecord::Indi);
    coniugeDaAlbero.codiceRelazione = 14;
    coniugeDaAlbero.primoNodoSelezionato = true;
    coniugeDaAlbero.sessoPrimoNodo = "X";

    struct Caso {
        const char* nome;
        ContestoNome contesto;
        SessoImposto atteso;
    } casi[] = {
        {"family editor, box 4", famigliaInCima(4), maschio},
        {"family editor, box 5", famigliaInCima(5), femmina},
        {"family editor, children list", famigliaInCima(14), libero},
        {"a new spouse above a man's editor", nuovoConiugeDiUomo, femmina},
        {"a further NAME row from a tag tree", rigaNomeDaAlbero, bloccato},
        {"the record's own name from the editor's path", nomeDelRecord, libero},
        {"a new spouse of a woman", individuoInCima("Command4", 1, "F"), maschio},
        {"a new spouse of a person without sex", individuoInCima("Command4", 1, ""), bloccato},
        {"a new parent where the father is missing", genitoreSenzaPadre, maschio},
        {"a new parent where the mother is missing", genitoreSenzaMadre, femmina},
        {"a new child", individuoInCima("Command4", 2, "M"), libero},
        {"the name of a person with spouses", nomeConConiugi, bloccato},
        {"a spouse for a tree's record without sex", coniugeDaAlbero, SessoImposto{0, true, true}},
    };
    for (const Caso& c : casi) EXPECT_EQ(RegolaSesso(c.contesto), c.atteso) << c.nome;
}

}  // namespace
