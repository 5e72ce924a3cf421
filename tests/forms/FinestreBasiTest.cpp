#include "editors/shared/VociTag.h"
#include "forms/DoppiCollegamenti.h"
#include "shell/Guida.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Metriche.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/SalvataggioEditor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A record editor as the bases expect one: a box Text1_0 for the source's title, a
// second box Text1_1, and switches that make its load or its writing fail.
class fmProva : public EditorRecord {
public:
    explicit fmProva(int tipo = 1, const QString& nome = "fmSour") : EditorRecord(tipo, nome) {
        for (int i = 0; i < 2; ++i) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QStringLiteral("Text1_%1").arg(i));
            RegistraControllo(t);
            Text1 << t;
        }
        Text1[0]->setProperty("Tag", "");
        LabelCambio = new QLabel(this);
        Orologio = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)); };
    }
    QVector<QLineEdit*> Text1;
    QString id = "S1";
    bool caricaRompe = false;
    bool rifiuta = false;
    bool rompe = false;
    int caricamenti = 0;
    int dopo = 0;
    std::function<void()> mostrata;   // runs once the window shows

    void Elimina(qint64 chiave) { SegnaRigaEliminata(chiave); }
    using EditorRecord::CollegaSchede;
    using EditorRecord::ConcludiSalvataggio;
    using EditorRecord::SalvaInTransazione;
    using EditorRecord::MomentoCambio;
    using EditorRecord::SpuntaCambio;
    using EditorRecord::MostraTagLetti;
    using EditorRecord::PartiTagLette;

protected:
    void CaricaRecord() override {
        ++caricamenti;
        if (caricaRompe) throw std::runtime_error("lettura");
        LeggiDataCambio(id);
    }
    QString IdRecord() const override { return id; }
    QString ScriviRecord() override {
        Variante padre(id);
        FermaSeAnnullato(SalvaCampo(id, padre, true, Text1[0]->text(), "TITL", 0));
        if (rifiuta) {
            Avviso(77, 2);
            throw Annullamento{};
        }
        if (rompe) throw std::runtime_error("scrittura");
        return id;
    }
    void DopoSalvataggio() override { ++dopo; }
    void showEvent(QShowEvent* e) override {
        EditorRecord::showEvent(e);
        if (mostrata) QTimer::singleShot(0, this, [this] { mostrata(); });
    }
};

class Basi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Riga("S1", "TITL", 10000000, {}, "Registro");
        Riga("S1", "NOTE", 20000000, {}, "N1");
    }
    int righe(const QString& id, const QString& tag) {
        return DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = ?", {id, tag}).toInt();
    }
};

// ---- EditorRecord -----------------------------------------------------------------

TEST_F(Basi, AnEditorDestroyedWithoutItsUnloadLeavesNoEntry) {
    auto* f = new fmProva;
    EXPECT_EQ(FormEditor.size(), 1u);
    EXPECT_TRUE(EditorAperto[1]);
    ASSERT_TRUE(f->Carica());
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(PilaFinestre[0].genere, Editor(TipoRecord::Sour));
    delete f;
    EXPECT_TRUE(FormEditor.empty());
    EXPECT_FALSE(EditorAperto[1]);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_FALSE(EditorInCorso);
}

TEST_F(Basi, AnEditorInItsLoadIsNotVisibleYet) {
    fmProva f;
    EXPECT_FALSE(FormEditor.back()->Visibile());
    f.show();
    EXPECT_TRUE(FormEditor.back()->Visibile());
    f.hide();
}

TEST_F(Basi, OpeningKindNineShowsTheEditorOnTheStackAndClosingGivesBackTheContext) {
    std::vector<VocePila> pilaMostrata;
    std::vector<FinestraEditor*> editoriMostrati;
    const Apritore prima = Apritori()[9];
    Apritori()[9] = [&] {
        fmProva f(9, "fmIndi");
        f.mostrata = [&] {
            pilaMostrata = PilaFinestre;
            editoriMostrati = FormEditor;
            f.close();
        };
        f.Mostra();
        return f.Esito();
    };
    // Opened from a list window of sources that sits over a source editor.
    fmProva sotto;
    FormAttiva = Vista::Principale;
    ImpostaTipoSelettore(1);
    ASSERT_TRUE(sotto.Carica());
    TipoRecordCorrente = 9;
    SelezionaTag("SOUR");   // the list window's context, pushed with it
    RegistraFinestra(Elenco(TipoRecord::Indi), true, true);
    SelezionaTag("ASSO");   // the context the list works in
    InContesto = true;
    ChiaveCollegamento = Variante(qlonglong(90000000));
    TagCollegamento = "ASSO";

    ApriPerTipo(9, Modo::Nuovo, {}, "ASSO");
    Apritori()[9] = prima;

    ASSERT_EQ(pilaMostrata.size(), 3u);
    ASSERT_EQ(editoriMostrati.size(), 2u);
    EXPECT_EQ(editoriMostrati[0], &sotto);
    const VocePila& e = pilaMostrata[2];
    EXPECT_EQ(e.genere, Editor(TipoRecord::Indi));
    EXPECT_FALSE(e.elenco);
    EXPECT_EQ(e.tipoRecord, std::optional<quint8>(9));
    EXPECT_EQ(e.chiamante, Elenco(TipoRecord::Indi));
    EXPECT_EQ(e.selezione.tag, "ASSO");
    EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));
    EXPECT_TRUE(pilaMostrata[1].inContesto);
    EXPECT_EQ(pilaMostrata[1].chiaveCollegamento.toLongLong(), 90000000);
    EXPECT_EQ(pilaMostrata[1].tagCollegamento, "ASSO");

    EXPECT_EQ(FormEditor, (std::vector<FinestraEditor*>{&sotto}));
    EXPECT_FALSE(EditorAperto[9]);
    ASSERT_EQ(PilaFinestre.size(), 2u);
    EXPECT_EQ(TipoSelettore, 9);                      // the list window's kind comes back
    EXPECT_EQ(TipoRecordCorrente, 9);
    EXPECT_EQ(FormAttiva, Editor(TipoRecord::Sour));
    EXPECT_EQ(TagCorrente, "SOUR");                   // as the list window was opened
    EXPECT_TRUE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toLongLong(), 90000000);
    EXPECT_EQ(TagCollegamento, "ASSO");

    RegistraFinestra(Elenco(TipoRecord::Indi), false);
    sotto.close();
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_EQ(FormAttiva, Vista::Principale);
}

TEST_F(Basi, ALoadThatFailsIsReportedAndTheWindowCloses) {
    fmProva f;
    f.caricaRompe = true;
    EXPECT_EQ(f.Mostra(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(FormEditor.empty());
    EXPECT_TRUE(PilaFinestre.empty());
}

TEST_F(Basi, SavingWritesInOneTransactionAndStampsTheChange) {
    fmProva f;
    ASSERT_TRUE(f.Carica());
    f.Text1[0]->setText("Nuovo titolo");
    f.TimbraCambio = true;
    f.Elimina(20000000);                              // loaded, deleted by the user
    f.Elimina(30000000);                              // already gone: passed over
    ASSERT_TRUE(f.Salva());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(righe("S1", "NOTE"), 0);
    EXPECT_EQ(righe("S1", "TITL"), 2);
    EXPECT_EQ(righe("S1", "CHAN"), 1);
    const double giorno = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5));
    EXPECT_EQ(f.DataCambio(), giorno);
    EXPECT_FALSE(f.LabelCambio->text().isEmpty());
    EXPECT_EQ(LeggiCambio("S1"), giorno);
    EXPECT_EQ(f.dopo, 1);

    // A second stamped save keeps the one CHAN row and moves its time.
    f.Orologio = [] { return QDateTime(QDate(2024, 3, 6), QTime(8, 0, 1)); };
    f.Text1[0]->clear();
    ASSERT_TRUE(f.Salva());
    EXPECT_EQ(righe("S1", "CHAN"), 1);
    EXPECT_EQ(righe("S1", "DATE"), 1);
    EXPECT_EQ(righe("S1", "TITL"), 2);                // a blank new box calls no writer
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'TIME'").toString(),
              "08:00:01");
    EXPECT_EQ(f.DataCambio(), giorno + 1);
}

TEST_F(Basi, TheChangeTickShowsAndKeepsTheClocksMomentAndClearingDropsIt) {
    fmProva f;
    auto* data = new EtichettaSegnalata(&f);
    auto* ora = new EtichettaSegnalata(&f);
    int scritteData = 0, scritteOra = 0;
    QObject::connect(data, &EtichettaSegnalata::testoImpostato, [&] { ++scritteData; });
    QObject::connect(ora, &EtichettaSegnalata::testoImpostato, [&] { ++scritteOra; });
    const QDateTime adesso(QDate(2024, 3, 5), QTime(10, 11, 12));
    const double giorno = QDate(1899, 12, 30).daysTo(adesso.date());

    // Labels of the editor's own: the editor's change date stays as it was.
    f.SpuntaCambio(true, data, ora);
    EXPECT_EQ(data->text(), QLocale().toString(adesso.date(), QLocale::ShortFormat));
    EXPECT_EQ(ora->text(), "10:11:12");
    ASSERT_TRUE(f.MomentoCambio().has_value());
    EXPECT_EQ(*f.MomentoCambio(), adesso);
    EXPECT_EQ(f.DataCambio(), 0.0);
    EXPECT_GE(scritteData, 1);   // the change flags hang on these signals
    EXPECT_GE(scritteOra, 1);

    f.SpuntaCambio(false, data, ora);
    EXPECT_TRUE(data->text().isEmpty());
    EXPECT_TRUE(ora->text().isEmpty());
    EXPECT_FALSE(f.MomentoCambio().has_value());

    // Even an untick of empty labels announces the texts.
    scritteData = scritteOra = 0;
    f.SpuntaCambio(false, data, ora);
    EXPECT_EQ(scritteData, 1);
    EXPECT_EQ(scritteOra, 1);

    // The editor's change-date label: the change date follows the tick.
    f.LabelCambio = data;
    f.SpuntaCambio(true, data, ora);
    EXPECT_EQ(f.DataCambio(), giorno);
    EXPECT_EQ(data->text(), QLocale().toString(adesso.date(), QLocale::ShortFormat));
}

TEST_F(Basi, TheTagBoxesShowWhatTheLoaderReadAndKeepTheKeysOfTheirRows) {
    fmProva f;
    auto* data = new EtichettaSegnalata(&f);
    auto* ora = new EtichettaSegnalata(&f);
    f.LabelCambio = data;
    std::array<QLineEdit*, 3> caselle{};
    for (auto*& c : caselle) c = new QLineEdit("prima", &f);
    std::array<qint32, 9> chiavi{};
    chiavi.fill(-1);
    const fmProva::PartiTagLette parti{.refn = 2, .data = 6, .ora = 8};

    TagRecordLetti l;
    l.caselle[0] = {.testo = "R-12", .chiave = 10000001, .letta = true};
    l.caselle[2] = {.testo = "77", .chiave = 10000003, .letta = true, .bloccata = true};
    l.caselle[3] = {.testo = "oltre le caselle", .chiave = 10000004, .letta = true};
    f.MostraTagLetti(l, caselle, data, ora, chiavi, parti);
    EXPECT_EQ(caselle[0]->text(), "R-12");
    EXPECT_TRUE(caselle[0]->isEnabled());
    EXPECT_EQ(caselle[1]->text(), "prima");           // nothing read: the box stays as it was
    EXPECT_EQ(caselle[2]->text(), "77");
    EXPECT_FALSE(caselle[2]->isEnabled());            // a second row of the tag locks the box
    EXPECT_EQ(chiavi, (std::array<qint32, 9>{-1, -1, 10000001, -1, 10000003, -1, -1, -1, -1}));
    EXPECT_TRUE(data->text().isEmpty());              // no change row: date and time untouched
    EXPECT_TRUE(ora->text().isEmpty());

    // A change row with a day: the editor's change date; one with a date text only shows it.
    l.chiaveData = 10000020;
    l.giorno = QDate(1899, 12, 30).daysTo(QDate(2020, 2, 29));
    l.chiaveOra = 10000021;
    l.ora = "12:34:56";
    f.MostraTagLetti(l, caselle, data, ora, chiavi, parti);
    EXPECT_EQ(f.DataCambio(), l.giorno);
    EXPECT_EQ(data->text(), QLocale().toString(QDate(2020, 2, 29), QLocale::ShortFormat));
    EXPECT_EQ(ora->text(), "12:34:56");
    EXPECT_EQ(chiavi[6], 10000020);
    EXPECT_EQ(chiavi[8], 10000021);
    l.giorno = 0;
    l.testoData = "ABT 1850";
    f.MostraTagLetti(l, caselle, data, ora, chiavi, parti);
    EXPECT_EQ(data->text(), "ABT 1850");
}

TEST_F(Basi, ARefusalOrAnErrorRollsTheWholeSaveBack) {
    fmProva f;
    ASSERT_TRUE(f.Carica());
    f.Text1[0]->setText("Titolo");
    f.Elimina(20000000);
    f.TimbraCambio = true;
    f.rifiuta = true;
    EXPECT_FALSE(f.Salva());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});   // the refusal's own message only
    EXPECT_EQ(righe("S1", "NOTE"), 1);
    EXPECT_EQ(righe("S1", "TITL"), 1);
    EXPECT_EQ(righe("S1", "CHAN"), 0);
    EXPECT_EQ(f.dopo, 0);

    f.rifiuta = false;
    f.rompe = true;
    EXPECT_FALSE(f.Salva());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{77, 59}));
    EXPECT_EQ(righe("S1", "NOTE"), 1);
    EXPECT_EQ(righe("S1", "TITL"), 1);
    EXPECT_EQ(f.Text1[0]->text(), "Titolo");          // the edits stay
    EXPECT_EQ(FormEditor.size(), 1u);
}

TEST_F(Basi, APartialSaveStandsIsRolledBackOrIsReported) {
    fmProva f;
    using E = EsitoPasso;
    struct Caso {
        bool rifiuta, rompe;
        E esito;
        int note;                // NOTE rows of S1 afterwards (one was there)
        QVector<int> messaggi;
    };
    const Caso casi[] = {
        {false, false, E::Fatto, 2, {}},
        {true, false, E::Rifiutato, 1, {}},
        {false, true, E::Errore, 1, {59}},
    };
    qint64 chiave = 30000000;
    for (const Caso& c : casi) {
        ui->messages.clear();
        const qint64 k = chiave++;
        const E esito = f.SalvaInTransazione(
            [&] {
                Riga("S1", "NOTE", k, {}, "N2");
                if (c.rifiuta) throw Annullamento{};
                if (c.rompe) throw std::runtime_error("scrittura");
            },
            "fmProva SalvaUso", 3);
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(righe("S1", "NOTE"), c.note);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        EXPECT_EQ(esito != E::Fatto, c.rifiuta || c.rompe);  // not written when it refused or broke
        if (c.rompe) EXPECT_TRUE(ui->messages[0].text.contains("Passo 3 in fmProva SalvaUso"));
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'S1' AND TagKey = ?", {k});
    }
}

// An editor is left what the windows it opened decided, merged where it opened them; a
// window someone else opens while the editor is open leaves the editor's outcome alone,
// and the window core keeps no outcome box of it.
TEST_F(Basi, AnEditorKeepsWhatTheWindowsItOpenedDecidedAndNothingElse) {
    fmProva f;
    const auto apri = [](EsitoFinestra esito) {
        return ApriFinestraRecord(TipoRecord::Note, {}, [esito] { return esito; });
    };
    apri({.annullato = 1, .modificato = 0, .aggiorna = true});
    EXPECT_FALSE(f.Lasciato().annullato.has_value());
    EXPECT_FALSE(f.Lasciato().modificato.has_value());
    EXPECT_FALSE(f.Lasciato().aggiorna.has_value());
    EXPECT_TRUE(f.ArchivioCambiato());

    f.Riceve(apri({.modificato = 0, .aggiorna = true}));
    EXPECT_EQ(f.Lasciato().annullato, std::optional<quint8>(0));
    EXPECT_EQ(f.Lasciato().modificato, std::optional<quint8>(0));
    EXPECT_EQ(f.Lasciato().aggiorna, std::optional<bool>(true));
    EXPECT_FALSE(f.ArchivioCambiato());

    // A step of the editor's own then decides its cancel; a later window its change again.
    f.PassoConcluso(1);
    f.Riceve(apri({.annullato = 1, .modificato = 1}));
    EXPECT_EQ(f.Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_TRUE(f.ArchivioCambiato());
}

TEST_F(Basi, TheHandBackAfterASaveTellsTheOpenerWhatChanged) {
    struct Caso {
        bool scritto;
        quint8 modificato;       // a window opened from the editor changed the archive
        bool selezione;          // SelezioneRecord
        bool flag;               // a change flag of the record on
        int pila;                // windows on the stack
        bool cambiato;           // returned
        quint8 modificatoDopo;
        bool aggiorna;           // the refresh the opener is told
        quint8 annullato;        // EsitoAnnullato afterwards (0 before)
    };
    const Caso casi[] = {
        {true, 0, false, false, 2, true, 1, true, 0},
        {false, 1, false, true, 2, true, 1, true, 0},
        {false, 0, true, true, 1, true, 1, true, 0},
        {false, 1, false, false, 2, false, 0, false, 0},
        {false, 0, false, true, 2, false, 0, false, 1},   // nothing was due: a flag alone is no change
        {false, 0, false, false, 1, false, 0, false, 0},
    };
    for (const Caso& c : casi) {
        // The windows under the editor on the stack, then the editor loaded above them.
        std::vector<std::unique_ptr<PresenzaPila>> sotto;
        for (int i = 1; i < c.pila; ++i) {
            sotto.push_back(std::make_unique<PresenzaPila>());
            sotto.back()->Entra(Editor(TipoRecord::Indi), false);
        }
        fmProva f;
        ASSERT_TRUE(f.Carica());
        ASSERT_EQ(PilaFinestre.size(), size_t(c.pila));
        // A window opened from the editor says whether it changed the archive.
        f.Riceve(ApriFinestraRecord(TipoRecord::Note, {}, [&c] { return EsitoFinestra{.modificato = c.modificato}; }));
        ASSERT_EQ(f.ArchivioCambiato(), c.modificato == 1);
        CambiaSelezione({.record = c.selezione});
        EsitoAnnullato = 0;
        std::array<qint32, 3> cambi{0, c.flag ? 1 : 0, 0};
        EXPECT_EQ(f.ConcludiSalvataggio(c.scritto, cambi), c.cambiato);
        // What the opener does when the window has closed.
        const EsitoFinestra detto = RiportaEsito(f.Esito());
        EXPECT_EQ(ArchivioModificato, c.modificatoDopo);
        EXPECT_EQ(detto.Aggiorna(), c.aggiorna);
        EXPECT_EQ(EsitoAnnullato, c.annullato);
    }
    PilaFinestre.clear();
}

TEST_F(Basi, ARefusedTabSwitchGoesBackWithoutASecondSwitch) {
    fmProva f;
    auto* strip = new QTabBar(&f);
    for (int i = 0; i < 3; ++i) strip->addTab(QString::number(i));
    int inVista = 0;
    QVector<int> chiesti, passati;
    f.CollegaSchede(strip, {.ignora = [&](int s) { return s == inVista; },
                            .chiedi = [&](int s) {
                                chiesti << s;
                                return s != 2;
                            },
                            .indietro = [&] { return inVista; },
                            .passa = [&](int s) {
                                inVista = s;
                                passati << s;
                            }});
    strip->setCurrentIndex(1);
    strip->setCurrentIndex(2);   // refused
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(chiesti, (QVector<int>{1, 2}));
    EXPECT_EQ(passati, QVector<int>{1});
    strip->setCurrentIndex(0);
    EXPECT_EQ(passati, (QVector<int>{1, 0}));
}

TEST_F(Basi, TheLinkQuestionNamesTheRecordAndOffersYesAndNo) {
    for (int risposta : {6, 7}) {
        ui->messages.clear();
        ui->messageAnswers.push_back(risposta);
        EXPECT_EQ(EditorRecord::ChiediConfermaLegame("I12"), risposta);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(ui->messages[0].buttons, (QVector<int>{6, 7, 0}));
        EXPECT_EQ(ui->messages[0].icon, 3);
        EXPECT_TRUE(ui->messages[0].text.contains("I12"));
    }
}

TEST_F(Basi, ARecordDeletedMeanwhileIsNotWritten) {
    fmProva f;
    ASSERT_TRUE(f.Carica());
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'S1'");
    f.Text1[0]->setText("Titolo");
    f.TimbraCambio = true;
    EXPECT_FALSE(f.Salva());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9602});
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'").toInt(), 0);
    EXPECT_EQ(f.Lasciato().annullato, std::optional<quint8>(1));
}

TEST_F(Basi, BoxesByControlNameAndTheirLimit) {
    fmProva f;
    ASSERT_TRUE(f.Carica());
    f.Text1[1]->setMaxLength(5);
    EXPECT_TRUE(f.ImpostaTestoControllo("TEXT1_1", "abcde"));
    QString t;
    EXPECT_TRUE(f.TestoControllo("text1_1", &t));
    EXPECT_EQ(t, "abcde");
    EXPECT_FALSE(f.ImpostaTestoControllo("Text1_1", "abcdef"));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{201});
    EXPECT_EQ(f.Text1[1]->text(), "abcde");           // not cut
    EXPECT_FALSE(f.ImpostaTestoControllo("Text9", "x"));
    EXPECT_FALSE(f.TestoControllo("Text9", &t));
}

TEST_F(Basi, ActiveControlHelpAndActivation) {
    fmProva f;
    ASSERT_TRUE(f.Carica());
    f.show();
    QApplication::setActiveWindow(&f);
    f.Text1[1]->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() == f.Text1[1]) {
        EXPECT_EQ(f.ControlloAttivo(), "Text1");
        EXPECT_EQ(f.IndiceControlloAttivo(), 1);
    }
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &attiva);
    MostraGuida("fmSour.htm");
    const QString pagina = fmGuida::Istanza()->PaginaCorrente();
    MostraGuida("fmIniVel.htm");
    ASSERT_NE(fmGuida::Istanza()->PaginaCorrente(), pagina);
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), pagina);
    fmGuida::Istanza()->close();
    f.close();
}

// ---- FinestraElenco ---------------------------------------------------------------

// The list-window base with no rows, shared with the hand-back tests.
using ElencoProva = ElencoBase;

TEST_F(Basi, AListWindowRegistersShowsPushesAndHides) {
    auto* elenco = new ElencoProva(1);
    EXPECT_EQ(elenco->objectName(), "fmSelSour");
    EXPECT_EQ(FormSelHORS[1], elenco);
    EXPECT_EQ(ElencoCaricato(1), nullptr);            // not shown yet
    elenco->show();
    EXPECT_EQ(StatoElenchi[1], 1);
    EXPECT_EQ(ElencoCaricato(1), elenco);
    EXPECT_TRUE(PilaFinestre.empty());                // pushed at its first activation
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(elenco, &attiva);
    QApplication::sendEvent(elenco, &attiva);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_TRUE(PilaFinestre[0].elenco);
    EXPECT_EQ(PilaFinestre[0].tipoRecord, std::optional<quint8>(1));
    EXPECT_EQ(TipoFinestraAttiva, 0);

    elenco->Disattiva();
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_EQ(StatoElenchi[1], 2);
    EXPECT_TRUE(PilaFinestre.empty());

    elenco->show();
    QApplication::sendEvent(elenco, &attiva);
    EXPECT_EQ(PilaFinestre.size(), 1u);
    delete elenco;                                    // gone without Disattiva
    EXPECT_EQ(FormSelHORS[1], nullptr);
    EXPECT_EQ(StatoElenchi[1], 0);
    EXPECT_TRUE(PilaFinestre.empty());
}

// ---- FinestraVista -----------------------------------------------------------------

class NucleoProva : public FinestraVista, public FinestraNucleo {
public:
    NucleoProva() : FinestraVista(1) {
        Registra(FinestrePrincipali, static_cast<FinestraNucleo*>(this), CampiPrincipale{IdCorrente, 1});
    }
    void SvuotaLista(int) override {}
    void Disponi() override { ++disposizioni; }
    bool DaiFuoco() override {
        ++fuochi;
        return true;
    }
    int disposizioni = 0;
    int fuochi = 0;
};

class AlberoProva : public FinestraVista, public AlberoFinto {
public:
    AlberoProva() : FinestraVista(2) {
        Registra(FinestreAlbero, static_cast<AlberoTag*>(this), CampiAlbero{41, IdCorrente});
    }
};

class Viste : public Basi {
protected:
    void SetUp() override {
        Basi::SetUp();
        FinestraDomo = &domo;
        area.resize(800, 600);
    }
    PrincipaleFinto domo;
    QMdiArea area;
};

TEST_F(Viste, AViewHoldsItsRowWhileOpenAndTheNextOneIsActivated) {
    Seleziona("I1");
    auto* primo = new NucleoProva;
    EXPECT_EQ(FinestraInCostruzione, 1);
    EXPECT_EQ(TipoFinestraAttiva, 1);
    primo->Apri(&area);
    EXPECT_EQ(FinestraInCostruzione, 0);
    EXPECT_EQ(primo->Riga(), 0);
    EXPECT_EQ(primo->property("Tag").toInt(), 0);
    EXPECT_EQ(FinestrePrincipali.Voce(0)->campi.persona, "I1");
    EXPECT_EQ(FinestrePrincipali.Voce(0)->archivio, ArchivioCorrente);
    EXPECT_EQ(primo->disposizioni, 1);
    EXPECT_TRUE(domo.diario.contains("arrangia"));

    auto* secondo = new NucleoProva;
    secondo->Apri(&area);
    EXPECT_EQ(secondo->Riga(), 1);
    EXPECT_EQ(IndicePrincipale, 1);
    EXPECT_EQ(primo->disposizioni, 2);                // every view is laid out again

    domo.diario.clear();
    primo->close();                                   // deletes itself
    QApplication::processEvents();
    EXPECT_FALSE(FinestrePrincipali.InUso(0));
    EXPECT_EQ(IndicePrincipale, 1);
    EXPECT_EQ(TipoFinestraAttiva, 1);
    EXPECT_GE(secondo->fuochi, 1);
    EXPECT_TRUE(domo.diario.contains("pulsante 18 0"));   // DisabilitaPulsantiRecord

    auto* terzo = new NucleoProva;
    terzo->Apri(&area);
    EXPECT_EQ(terzo->Riga(), 0);                      // row 0 reused
    delete terzo;
    delete secondo;
    EXPECT_EQ(FinestrePrincipali.PrimaInUso(), -1);
}

// A view that sizes itself in its constructor larger than a small area (the chart preview's
// 640 x 480 in the area an 800 x 600 screen leaves) opens inside the area, not left of it.
TEST_F(Viste, AViewLargerThanASmallAreaOpensInsideIt) {
    ModoDisposizione = 4;   // free: the area places each window
    area.resize(434, 490);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    std::vector<NucleoProva*> viste;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* v = new NucleoProva;
        v->resize(640, 480);
        v->Apri(&area);
        QApplication::processEvents();
        const QRect dentro = area.viewport()->rect();
        EXPECT_GE(v->x(), 0);
        EXPECT_GE(v->y(), 0);
        EXPECT_TRUE(dentro.contains(v->geometry())) << v->x() << "," << v->y() << " " << v->width() << "x" << v->height();
        viste.push_back(v);
    }
    for (NucleoProva* v : viste) delete v;
}

TEST_F(Viste, ClosingTheOnlyViewWithTheSearchTabSelected) {
    domo.scheda = 1;
    auto* albero = new AlberoProva;
    albero->Apri(&area);
    EXPECT_EQ(TipoFinestraAttiva, 2);
    domo.pulsanti[18] = domo.pulsanti[19] = true;
    domo.diario.clear();
    albero->close();
    QApplication::processEvents();
    EXPECT_EQ(TipoFinestraAttiva, 4);
    EXPECT_FALSE(domo.pulsanti[18]);
    EXPECT_FALSE(domo.pulsanti[19]);
    EXPECT_EQ(domo.diario.last(), "fuoco 4");
    EXPECT_EQ(FinestreAlbero.PrimaInUso(), -1);
}

TEST_F(Viste, AnOpeningThatFailsLeavesNoRowAndNoBuildingFlag) {
    {
        NucleoProva n;
        EXPECT_EQ(FinestraInCostruzione, 1);
    }
    EXPECT_EQ(FinestraInCostruzione, 0);
    EXPECT_EQ(FinestrePrincipali.PrimaInUso(), -1);
}

class NucleoRinviato : public NucleoProva {
public:
    void Rinvia() { RinviaAttivazione(); }
    void Riattiva() override { ++riattivazioni; }
    int riattivazioni = 0;
};

TEST_F(Viste, AnActivationSkippedWhileBusyIsTakenUpOnceWhenTheMainWindowComesBack) {
    Seleziona("I1");
    auto* altro = new NucleoRinviato;
    altro->Apri(&area);
    auto* aperto = new NucleoRinviato;
    aperto->Apri(&area);
    area.setActiveSubWindow(altro);
    aperto->Rinvia();                                 // opened from a list's popup
    FinestraVista::RiprendiAttivazione(&area);
    EXPECT_EQ(aperto->riattivazioni, 1);
    EXPECT_EQ(altro->riattivazioni, 0);
    EXPECT_EQ(area.activeSubWindow(), aperto);
    EXPECT_EQ(FinestraVista::AttivazioneRinviata(), nullptr);

    // Nothing skipped: the active view sets the menus again.
    FinestraVista::RiprendiAttivazione(&area);
    EXPECT_EQ(aperto->riattivazioni, 2);

    // A view closed before the main window came back is left alone.
    altro->Rinvia();
    delete altro;
    EXPECT_EQ(FinestraVista::AttivazioneRinviata(), nullptr);
    FinestraVista::RiprendiAttivazione(nullptr);
    EXPECT_EQ(aperto->riattivazioni, 2);
    delete aperto;
}

// A view opened while a list window keeps the main window busy never becomes active by
// itself; it is the one activated when the main window comes back.
TEST_F(Viste, AViewOpenedWhileTheMainWindowIsBusyWaitsForItsActivation) {
    Seleziona("I1");
    auto* prima = new NucleoRinviato;
    prima->Apri(&area);
    EXPECT_EQ(FinestraVista::AttivazioneRinviata(), nullptr);
    domo.abilitata = false;
    auto* aperta = new NucleoRinviato;
    aperta->Apri(&area);
    EXPECT_EQ(FinestraVista::AttivazioneRinviata(), aperta);
    domo.abilitata = true;
    FinestraVista::RiprendiAttivazione(&area);
    EXPECT_EQ(aperta->riattivazioni, 1);
    EXPECT_EQ(area.activeSubWindow(), aperta);
    delete aperta;
    delete prima;
}

TEST(MetricaSistema, CaptionHeightsInTwips) {
    EXPECT_GT(MetricaSistema(2), 0);
    EXPECT_GT(MetricaSistema(4), 0);
    EXPECT_EQ(MetricaSistema(3), 0);
    EXPECT_EQ(MetricaSistema(0), 0);
}

}  // namespace
