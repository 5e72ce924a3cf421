// Open windows follow what changed: the tag trees (ancestor charts and information trees)
// and the chart previews are drawn again when a person is renamed or linked, when the
// display calendar changes and when the language changes; a report window, text made
// once, names in its status line the calendar it was made in.

#include "charts/AlberoLavoro.h"
#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "dates/Condivise.h"
#include "forms/Schermata.h"
#include "platform/jet/Jet.h"
#include "shell/Condivise.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/GraficoProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/reports/fmRelazione.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/shell/mdiDomo.h"
#include "ui/views/fmAlbero.h"
#include "views/AlberoIndividuoRiempi.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Lets the window system run until fatto holds (at most five seconds): the windows redraw
// at the turn after the change.
bool aspetta(const std::function<bool()>& fatto) {
    QElapsedTimer t;
    t.start();
    while (!fatto() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fatto();
}

// The texts of every node of a tree, depth first.
QStringList testi(fmAlbero* f) {
    QStringList t;
    std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* n) {
        t << n->text(0);
        for (int i = 0; i < n->childCount(); ++i) visita(n->child(i));
    };
    for (int i = 0; i < f->TreeView1->topLevelItemCount(); ++i) visita(f->TreeView1->topLevelItem(i));
    return t;
}

void rinomina(const QString& id, const QString& nome) {
    DbArchivio->Execute("UPDATE Individuo SET Nome = ? WHERE IndiId = ?", {nome, id});
    AvvisaRecord(9, id, CambioRecord::Nome);
}

// A birth on a day of the Gregorian calendar.
void nascita(const QString& id, int anno, int mese, int giorno) {
    Riga(id, "BIRT", 30000000);
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                        "VALUES (?, 'DATE', '30000000', 30100000, '!!/$$', ?)",
                        {id, jet::DaySerial(anno, mese, giorno)});
}

class Seguono : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        RegistraFinestraAlbero();
        CollegaRelazioni();
        CollegaGrafici();
        CollegaAnteprime();
        SoloFigliNaturali = 0;
        SoloGenitoriNaturali = 0;
        OrdineListe = "ASC";
        NumeroGenerazioni = 5;
        ConCodice = 0;
        Persona("I1", "Nonno /Rossi/", "M");
        Persona("I2", "Nonna /Bianchi/", "F");
        Persona("I3", "Padre /Rossi/", "M");
        Persona("I4", "Madre /Verdi/", "F");
        Persona("I5", "Figlio /Rossi/", "M");
        FamigliaProva("F1", "I1", "I2", {"I3"});
        FamigliaProva("F2", "I3", "I4", {"I5"});
        nascita("I3", 1950, 3, 12);
    }
    void TearDown() override {
        for (const auto& f : FormAlbero()) delete f.data();
        for (int r = 0; r < Anteprime.Righe(); ++r)
            if (auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Finestra(r))) delete f;
        for (int r = 0; r < FinestreRelazione.Righe(); ++r)
            if (FinestraRelazione* f = FinestreRelazione.Finestra(r)) delete dynamic_cast<QWidget*>(f);
        FinestraDomo = nullptr;
        CaselleAlbero.clear();
        StoreFixture::TearDown();
    }
    fmAlbero* albero(quint8 fonte, const QString& id) {
        ApriVistaAlbero(fonte, id, NomeIndividuo(id));
        if (fonte == 4) Servizi().AlberoIndividuoRiempi(IdCorrente);
        else Servizi().AlberoLavoro(IdCorrente, 0, fonte == 3);
        fmAlbero* f = FormAlbero()[size_t(IndiceAlbero)];
        f->resize(520, 400);
        f->show();
        return f;
    }
    static QString testo(fmAlbero* f, const QString& chiave) {
        QTreeWidgetItem* n = f->Nodo(chiave);
        return n ? n->text(0) : QStringLiteral("<none>");
    }
    // A paper chart of the root's ancestors in a preview, as the chart command makes it.
    fmAnteprima* anteprima(const QString& radice) {
        Stampante = RecordStampante{};
        Stampante.LarghezzaStampabile = 11340;
        Stampante.AltezzaStampabile = 17010;
        GraficoDiProva();
        ColoreSfondo = 0xFFFFFF;
        Seleziona(radice);
        CambiaSelezione({.riga = radice, .didascalia = NomeIndividuo(radice)});
        ComandoGrafico(GraficoCarta);
        return dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
    }
    static QString casella(fmAnteprima* p, const QString& id) {
        const RecordAnteprima* r = p->Record();
        if (!r) return {};
        for (const CasellaAlbero& b : r->Caselle)
            if (b.IdIndividuo == id) return b.TestoCasella;
        return {};
    }

    QString archivio;
    PrincipaleFinto principale;
};

}  // namespace

TEST_F(Seguono, AnOpenAncestorTreeFollowsARenameAndANewParent) {
    fmAlbero* a = albero(2, "I5");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(testo(a, ", 1, 2,"), "Padre /Rossi/");
    a->TreeView1->setCurrentItem(a->Nodo(", 1, 2,"));
    rinomina("I3", "Paolo /Rossi/");
    EXPECT_TRUE(aspetta([&] { return testo(a, ", 1, 2,") == "Paolo /Rossi/"; }));
    EXPECT_EQ(a->ChiaveSelezionata(), ", 1, 2,");   // the user's node stays selected
    EXPECT_EQ(a->NumeroNodi(), 5);

    // Somebody the chart does not show: nothing to draw again.
    Persona("I9", "Altro /X/", "M");
    rinomina("I9", "Altro /Y/");
    EXPECT_FALSE(a->RinnovoInAttesa());

    // A father for the grandfather: a new line of the chart.
    Persona("I6", "Bisnonno /Rossi/", "M");
    FamigliaProva("F3", "I6", "", {"I1"});
    AvvisaFamiglia(FamigliaCreataConFiglio, "F3");
    EXPECT_TRUE(aspetta([&] { return testo(a, ", 1, 2, 2, 1,") == "Bisnonno /Rossi/"; }));

    // The root renamed: the caption names it as the root node does.
    rinomina("I5", "Figlio Primo /Rossi/");
    EXPECT_TRUE(aspetta([&] { return a->windowTitle().startsWith("Figlio Primo /Rossi/ - " + VocStr(120)); }));
    EXPECT_EQ(testo(a, ", 1,"), "Figlio Primo /Rossi/");
}

TEST_F(Seguono, AnInformationTreeFollowsARenameAndKeepsTheProgramsSelection) {
    fmAlbero* t = albero(4, "I5");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(testi(t).filter("Padre /Rossi/").size() == 1) << testi(t).join(" | ").toStdString();
    // The window's own activation (its root becomes the selection) is over; then the user
    // chooses somebody else somewhere.
    QTest::qWait(50);
    CambiaSelezione({.riga = "I4", .didascalia = "Madre /Verdi/"});
    Seleziona("I4");
    rinomina("I3", "Paolo /Rossi/");
    EXPECT_TRUE(aspetta([&] { return testi(t).filter("Paolo /Rossi/").size() == 1; }));
    EXPECT_TRUE(testi(t).filter("Padre /Rossi/").isEmpty());
    // A tree drawn again records no visit and leaves the selection the user made elsewhere.
    EXPECT_EQ(SelezioneScelta[0], "I4");
    EXPECT_EQ(IdCorrente, "I4");
    // The person's own tree: its name node.
    fmAlbero* p = albero(4, "I3");
    rinomina("I3", "Pietro /Rossi/");
    EXPECT_TRUE(aspetta([&] { return testo(p, "I3!!10000000") == VocStr(267) + "Pietro /Rossi/"; }));
    EXPECT_TRUE(aspetta([&] { return testi(t).filter("Pietro /Rossi/").size() == 1; }));
}

TEST_F(Seguono, AnInformationTreeFollowsACalendarChange) {
    fmAlbero* t = albero(4, "I3");
    ASSERT_NE(t, nullptr);
    const QString data = testo(t, "I3!!30100000");
    EXPECT_TRUE(data.contains("1950")) << data.toStdString();
    CalendarioCorrente = 3;
    AvvisaFormaDate();
    EXPECT_TRUE(aspetta([&] { return testo(t, "I3!!30100000").contains("5710"); })) << testo(t, "I3!!30100000").toStdString();
    CalendarioCorrente = 0;
    AvvisaFormaDate();
    EXPECT_TRUE(aspetta([&] { return testo(t, "I3!!30100000") == data; }));
}

TEST_F(Seguono, AnOpenPreviewIsMadeAgainOnARenameAndOnACalendarChange) {
    fmAnteprima* p = anteprima("I5");
    ASSERT_NE(p, nullptr);
    p->resize(700, 520);
    p->show();
    const int riga = p->Riga();
    const QString didascalia = p->windowTitle();
    const QString padre = casella(p, "I3");
    ASSERT_TRUE(padre.contains("Padre /Rossi/")) << padre.toStdString();
    ASSERT_TRUE(padre.contains("1950")) << padre.toStdString();
    Schermata(p, "h95b-anteprima-gregoriano");
    // The printer set up meanwhile for another chart: this preview keeps its own paper.
    const qint32 orientamento = p->Record()->Orientamento;
    Stampante.OrientamentoStampa = orientamento == 1 ? 2 : 1;

    CalendarioCorrente = 3;
    AvvisaFormaDate();
    EXPECT_TRUE(aspetta([&] { return casella(p, "I3").contains("5710"); })) << casella(p, "I3").toStdString();
    EXPECT_FALSE(casella(p, "I3").contains("1950"));
    EXPECT_EQ(p->Record()->Orientamento, orientamento);
    Schermata(p, "h95b-anteprima-ebraico");
    // The same window, row and caption: no new preview.
    EXPECT_EQ(p->Riga(), riga);
    EXPECT_EQ(p->windowTitle(), didascalia);
    int aperte = 0;
    for (int r = 0; r < Anteprime.Righe(); ++r) aperte += Anteprime.InUso(r) ? 1 : 0;
    EXPECT_EQ(aperte, 1);

    rinomina("I3", "Paolo /Rossi/");
    EXPECT_TRUE(aspetta([&] { return casella(p, "I3").contains("Paolo /Rossi/"); })) << casella(p, "I3").toStdString();
    EXPECT_TRUE(casella(p, "I3").contains("5710"));
    // The boxes the window draws are the new ones.
    ASSERT_FALSE(p->Geometria().Label1.empty());
    EXPECT_EQ(p->Geometria().Label1.size(), p->Record()->Caselle.size());

    // The language: the boxes' labels in the new one.
    EXPECT_TRUE(casella(p, "I3").contains("Nascita")) << casella(p, "I3").toStdString();
    CodiceLingua = "2";
    DimenticaEtichetteSchede();
    p->Ritraduci();
    EXPECT_TRUE(aspetta([&] { return casella(p, "I3").contains("Birth"); })) << casella(p, "I3").toStdString();
    Schermata(p, "h95b-anteprima-ebraico-en");
    CodiceLingua = "1";
    CalendarioCorrente = 0;
}

TEST_F(Seguono, AReportWindowNamesTheCalendarItWasMadeIn) {
    CalendarioCorrente = 3;
    ApriFinestraRelazione(15, QString());
    auto* r = dynamic_cast<fmRelazione*>(RelazioneAttiva());
    ASSERT_NE(r, nullptr);
    r->resize(600, 400);
    r->show();
    r->Disponi();
    const QString ebraico = VocStr(20707).replace("^1^", VocStr(177));
    EXPECT_EQ(r->Label1->text(), ebraico);
    EXPECT_EQ(r->Calendario(), 3);
    // Its text does not change with the calendar: nor does the line.
    CalendarioCorrente = 0;
    AvvisaFormaDate();
    QCoreApplication::processEvents();
    EXPECT_EQ(r->Label1->text(), ebraico);
    // Under the text, the width of the text.
    EXPECT_TRUE(r->Label1->isVisibleTo(r));
    EXPECT_GE(r->Label1->geometry().top(), r->RichTextBox1->geometry().bottom());
    EXPECT_EQ(r->Label1->geometry().left(), r->RichTextBox1->geometry().left());
    Schermata(r, "h95b-relazione-calendario-it");
    // The line speaks the language chosen.
    CodiceLingua = "2";
    r->Ritraduci();
    EXPECT_EQ(r->Label1->text(), "Calendar of the dates: Hebrew (Anno Mundi), the one chosen when the report was made");
    Schermata(r, "h95b-relazione-calendario-en");
    CodiceLingua = "1";
    // A report made now names the calendar of now.
    ApriFinestraRelazione(15, QString());
    auto* s = dynamic_cast<fmRelazione*>(RelazioneAttiva());
    ASSERT_NE(s, r);
    EXPECT_EQ(s->Label1->text(), VocStr(20707).replace("^1^", VocStr(174)));
}

// After International > English, an information tree open before the switch and one
// opened after it speak English: every caption from the English language table.
TEST_F(Seguono, AfterTheSwitchToEnglishTheInformationTreeSpeaksEnglish) {
    // A birth about a year: its qualifier is a text of the language table too.
    Riga("I2", "BIRT", 30000000);
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                        "VALUES ('I2', 'DATE', '30000000', 30100000, '!!ABT/$$', ?)",
                        {jet::DaySerial(1925, 1, 1)});
    FinestraDomo = nullptr;
    mdiDomo w;
    FinestraDomo = &w;
    w.resize(1024, 768);
    w.Voce("mnuLinguaItem", 1)->trigger();
    fmAlbero* prima = albero(4, "I2");
    ASSERT_NE(prima, nullptr);
    EXPECT_EQ(testo(prima, "I2!!10000000"), "Nome: Nonna /Bianchi/");
    EXPECT_EQ(testo(prima, "I2!!20000000"), "Sesso: femminile");
    EXPECT_EQ(testo(prima, "F1"), "Famiglia come coniuge");
    EXPECT_TRUE(testo(prima, "I2!!30100000").contains("circa")) << testo(prima, "I2!!30100000").toStdString();
    EXPECT_TRUE(prima->windowTitle().contains(" - Informazioni - "));

    w.Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_EQ(CodiceLingua, "2");
    EXPECT_TRUE(aspetta([&] { return testo(prima, "I2!!10000000") == "Name: Nonna /Bianchi/"; }))
        << testi(prima).join(" | ").toStdString();
    EXPECT_EQ(testo(prima, "I2!!20000000"), "Sex: female");
    EXPECT_EQ(testo(prima, "F1"), "Family as spouse");
    EXPECT_TRUE(testo(prima, "I2!!30100000").contains("about")) << testo(prima, "I2!!30100000").toStdString();
    EXPECT_TRUE(prima->windowTitle().contains(" - Information - ")) << prima->windowTitle().toStdString();
    Schermata(prima, "h95b-albero-info-dopo-cambio-lingua");

    fmAlbero* dopo = albero(4, "I3");
    EXPECT_EQ(testo(dopo, "I3!!10000000"), "Name: Padre /Rossi/");
    EXPECT_EQ(testo(dopo, "I3!!20000000"), "Sex: male");
    EXPECT_EQ(testo(dopo, "F2"), "Family as spouse");
    EXPECT_EQ(testo(dopo, "F1"), "Family of natural parents");
    // The tag names come from the dictionary's English column: no Italian left.
    for (const QString& t : testi(dopo)) {
        EXPECT_FALSE(t.startsWith("Nome") || t.startsWith("Sesso") || t.startsWith("Famiglia") ||
                     t.startsWith("Nascita") || t.startsWith("Marito") || t.startsWith("Moglie"))
            << t.toStdString();
    }
    for (fmAlbero* f : {prima, dopo}) f->close();
    w.Voce("mnuLinguaItem", 1)->trigger();
    FinestraDomo = &principale;
}

// International > English: a preview open before the switch is titled in English, as
// one opened after it.
TEST_F(Seguono, AfterTheSwitchToEnglishAPreviewIsTitledInEnglish) {
    FinestraDomo = nullptr;
    mdiDomo w;
    FinestraDomo = &w;
    w.resize(1024, 768);
    w.Voce("mnuLinguaItem", 1)->trigger();
    fmAnteprima* p = anteprima("I5");
    ASSERT_NE(p, nullptr);
    p->resize(700, 520);
    p->show();
    const QString italiano = p->windowTitle();
    EXPECT_EQ(italiano, QString::number(p->Riga() + 1) + " - Anteprima - " + archivio);
    w.Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_EQ(p->windowTitle(), QString::number(p->Riga() + 1) + " - Preview - " + archivio);
    EXPECT_TRUE(aspetta([&] { return casella(p, "I3").contains("Birth"); })) << casella(p, "I3").toStdString();
    Schermata(p, "h104varie-anteprima-en");
    w.Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(p->windowTitle(), italiano);
    Schermata(p, "h104varie-anteprima-it");
    FinestraDomo = &principale;
}
