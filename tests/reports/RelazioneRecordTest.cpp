#include "charts/ImpostazioniGrafica.h"
#include "gedcom/GedcomFinestre.h"
#include "reports/RelazioneRecord.h"
#include "reports/RelazioniGedcom.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/PercorsiCostruzione.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <deque>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Report windows of the test: each opening makes a fake window that takes its row.
class Relazioni : public StoreFixture {
protected:
    struct Aperta {
        std::unique_ptr<RelazioneFinta> finestra;
        std::unique_ptr<RigaRelazione> riga;
        QString titolo, file, guida;
    };
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Servizi().NuovaFinestraRelazione = [this](const QString& titolo, const QString& file, const CampiRelazione& c) {
            Aperta a;
            a.finestra = std::make_unique<RelazioneFinta>();
            a.riga = std::make_unique<RigaRelazione>(FinestreRelazione, a.finestra.get(), ArchivioCorrente, c);
            IndiceRelazione = a.riga->Riga();
            a.titolo = titolo;
            a.file = file;
            a.guida = c.guida;
            aperte.push_back(std::move(a));
        };
        ConCodice = 1;
    }
    void TearDown() override {
        aperte.clear();
        ElencoFileOggetti.clear();
        StoreFixture::TearDown();
    }
    RelazioneFinta& ultima() { return *aperte.back().finestra; }
    QString testo() { return ultima().documento.toPlainText(); }
    void riga(const QString& id, const QString& tipo, qint64 key, const QVariant& testo = {}, const QVariant& nota = {}) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, tipo, id, key, testo, nota});
    }
    void persona(const QString& id, const QString& nome, const QString& sesso) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"), {id, nome, sesso});
    }
    void coniuge(const QString& id, const QString& fam, int ordine = 1) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)"),
                            {id, fam, ordine});
    }
    void figlio(const QString& id, const QString& fam, const QVariant& tipo, int ordine) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId, OrdineFigli) VALUES (?, ?, ?, ?)"),
                            {id, fam, tipo, ordine});
    }
    static std::array<quint8, 11> soloTipo(int pos) {
        std::array<quint8, 11> t{};
        t[size_t(pos)] = 1;
        return t;
    }
    std::deque<Aperta> aperte;
};

TEST_F(Relazioni, KindsHaveTheirTitlesAndDistinctHelpPages) {
    EXPECT_EQ(TitoloRelazione(11), VocStr(122));
    EXPECT_EQ(TitoloRelazione(2), VocStr(318) + " " + VocStr(566));
    EXPECT_EQ(TitoloRelazione(8), "GEDCOM " + VocStr(105));
    EXPECT_EQ(TitoloRelazione(9), "RDB " + VocStr(105));
    // The notes of an import are named as the import, on the GEDCOM pages.
    EXPECT_EQ(TitoloRelazione(18), "GEDCOM " + VocStr(103));
    EXPECT_EQ(GuidaRelazione(18), GuidaRelazione(8));
    // A list as text is captioned as a list, not as the compact descendant chart.
    EXPECT_EQ(TitoloRelazione(15), VocStr(121) + " " + VocStr(116));
    EXPECT_FALSE(TitoloRelazione(16).isEmpty());
    EXPECT_NE(TitoloRelazione(16), TitoloRelazione(15));
    EXPECT_FALSE(TitoloRelazione(16).contains(':'));
    for (int tipo : {0, 19, -1}) {
        EXPECT_TRUE(TitoloRelazione(tipo).isEmpty()) << tipo;
        EXPECT_TRUE(GuidaRelazione(tipo).isEmpty()) << tipo;
    }
    // Shared pages within a group, each group's page different from every other page.
    EXPECT_EQ(GuidaRelazione(2), GuidaRelazione(4));
    EXPECT_EQ(GuidaRelazione(5), GuidaRelazione(7));
    QSet<QString> pagine;
    for (int tipo : {1, 2, 5, 8, 9, 10, 11, 12, 13, 14, 16}) pagine.insert(GuidaRelazione(tipo).toLower());
    EXPECT_EQ(pagine.size(), 11);
    EXPECT_TRUE(GuidaControlloGedcom(GuidaRelazione(8).toUpper()));
    EXPECT_FALSE(GuidaControlloGedcom(GuidaRelazione(9)));
    EXPECT_TRUE(GuidaControlloArchivio(GuidaRelazione(9)));
    for (int tipo = 1; tipo <= 18; ++tipo)
        EXPECT_TRUE(QFile::exists((CartellaDatiProgetto() + QStringLiteral("/help/")) + GuidaRelazione(tipo))) << tipo;
}

TEST_F(Relazioni, SlotsReuseTheLowestFreeRowAndGrowWhenNoneIsFree) {
    ApriFinestraRelazione(11, QString());
    EXPECT_EQ(IndiceRelazione, 0);
    EXPECT_EQ(DidascaliaRelazione(0, aperte.back().titolo, aperte.back().file),
              "1 - " + VocStr(122) + " - " + ArchivioCorrente);
    EXPECT_EQ(FinestreRelazione.Voce(0)->archivio, ArchivioCorrente);
    EXPECT_EQ(FinestreRelazione.Voce(0)->campi.guida, GuidaRelazione(11));
    ApriFinestraRelazione(8, QStringLiteral("/a/b.ged"));
    EXPECT_EQ(IndiceRelazione, 1);
    EXPECT_EQ(DidascaliaRelazione(1, aperte.back().titolo, aperte.back().file), "2 - GEDCOM " + VocStr(105) + " - /a/b.ged");
    aperte.front().riga.reset();   // row 0 closes
    ApriFinestraRelazione(99, QString());
    EXPECT_EQ(IndiceRelazione, 0);
    EXPECT_EQ(DidascaliaRelazione(0, aperte.back().titolo, QString()), "1 -  - " + ArchivioCorrente);
    EXPECT_TRUE(FinestreRelazione.Voce(0)->campi.guida.isEmpty());
    ApriFinestraRelazione(1, QString());
    EXPECT_EQ(IndiceRelazione, 2);
    EXPECT_EQ(FinestreRelazione.Righe(), 3);
}

TEST_F(Relazioni, HeadingsAppendAtTheEndWithTheirAlignmentIndentAndSize) {
    QTextDocument d;
    QTextCursor c(&d);
    ScriviIntestazione(c, CRLF, 22, 0, 0);
    EXPECT_TRUE(d.isEmpty());
    ScriviIntestazione(c, CRLF + "X", 22, 0, 0);
    EXPECT_EQ(d.toPlainText(), "\nX");
    // The paragraph the caret stood in takes the alignment; the one the text opens keeps it.
    EXPECT_EQ(d.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(d.lastBlock().begin().fragment().charFormat().fontPointSize(), 22);
    ScriviIntestazione(c, CRLF + "Sinistra" + CRLF, 16, 300, -2);
    ScriviIntestazione(c, "Destra" + CRLF, 12, 0, -1);
    // "X" had no line end: the next heading's alignment went to its paragraph.
    const QTextBlock x = d.findBlock(int(d.toPlainText().indexOf("X")));
    EXPECT_EQ(x.text(), "X");
    EXPECT_EQ(x.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextBlock s = d.findBlock(int(d.toPlainText().indexOf("Sinistra")));
    EXPECT_EQ(s.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(s.blockFormat().leftMargin() * 15, 300);
    double dimensioneSinistra = 0;
    for (auto it = s.begin(); !it.atEnd(); ++it)
        if (it.fragment().text().contains("Sinistra")) dimensioneSinistra = it.fragment().charFormat().fontPointSize();
    EXPECT_EQ(dimensioneSinistra, 16);
    const QTextBlock r = d.findBlock(int(d.toPlainText().indexOf("Destra")));
    EXPECT_EQ(r.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(c.position(), d.characterCount() - 1);

    // The free procedure writes into the current window and skips a lone CR LF.
    ApriFinestraRelazione(11, QString());
    AggiungiRiga(CRLF, 22, 0, 0);
    EXPECT_TRUE(ultima().intestazioni.isEmpty());
    AggiungiRiga(CRLF + "X", 22, 0, 0);
    ASSERT_EQ(ultima().intestazioni.size(), 1);
    EXPECT_EQ(ultima().intestazioni[0].testo, CRLF + "X");
}

TEST_F(Relazioni, FittingFollowsTheWindowAndOnlyTheOneBeingOpened) {
    struct Caso {
        int w, h, c;
    };
    for (const Caso& k : {Caso{9000, 6000, 300}, Caso{4000, 3000, 450}, Caso{250, 570, 300}}) {
        const MisureRelazione m = RelazioneDisponi(k.w, k.h, k.c);
        EXPECT_EQ(m.sinistra, 60);
        EXPECT_EQ(m.alto, 80);
        EXPECT_EQ(m.larghezza, k.w - 250);
        EXPECT_EQ(m.altezza, k.h - k.c - 270);
        EXPECT_EQ(m.margineDestro, k.w - 400);
    }
    FinestraInCostruzione = 0;
    EXPECT_TRUE(RelazioneDaDisporre(4));
    FinestraInCostruzione = 3;
    IndiceRelazione = 2;
    EXPECT_TRUE(RelazioneDaDisporre(2));
    EXPECT_FALSE(RelazioneDaDisporre(4));
    FinestraInCostruzione = 1;
    EXPECT_FALSE(RelazioneDaDisporre(2));
    FinestraInCostruzione = 0;
}

TEST_F(Relazioni, RecordCodesAreALetterAndDigitsOnly) {
    struct Caso {
        const char* parola;
        EsitoCodice esito;
    };
    for (const Caso& k : {Caso{" i12 ", EsitoCodice::Individuo}, Caso{"I40000", EsitoCodice::Individuo},
                          Caso{"I99999999999", EsitoCodice::Individuo}, Caso{"F3", EsitoCodice::Record},
                          Caso{"g7", EsitoCodice::Record}, Caso{"S1", EsitoCodice::Record},
                          Caso{"X12", EsitoCodice::Nessuno}, Caso{"I", EsitoCodice::Nessuno},
                          Caso{"Iab", EsitoCodice::Nessuno}, Caso{"I'1", EsitoCodice::Nessuno},
                          Caso{"I-1", EsitoCodice::Nessuno}, Caso{"I1.5", EsitoCodice::Nessuno},
                          Caso{"", EsitoCodice::Nessuno}, Caso{"H1", EsitoCodice::Nessuno}})
        EXPECT_EQ(VerificaCodice(QString::fromUtf8(k.parola)), k.esito) << k.parola;
}

TEST_F(Relazioni, TagLinesAreIndentedByTheLevelOfTheirKey) {
    struct Caso {
        QVariant key;
        int rientro;
    };
    for (const Caso& k : {Caso{20000000, 0}, Caso{20100000, 300}, Caso{20100001, 1800}, Caso{21000000, 0},
                          Caso{20110000, 600}, Caso{20000100, 1200}, Caso{QVariant(), 0}})
        EXPECT_EQ(RientroTag(k.key), k.rientro) << k.key.toString().toStdString();
    ApriFinestraRelazione(11, QString());
    RigaTag r;
    r.tipo = "NOTE";
    r.testo = "breve";
    r.nomeTag = "Nota";
    r.key = 20100001;
    ScriviTagRecord(r, 0, 3, false);
    const QTextBlock b = ultima().documento.findBlock(0);
    EXPECT_EQ(b.text(), "Nota: breve");
    EXPECT_DOUBLE_EQ(b.blockFormat().leftMargin() * 15, 1800);
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(Relazioni, TagValuesFollowTheirRules) {
    ApriFinestraRelazione(11, QString());
    persona("I7", "Anna /Neri/", "F");
    riga("O'1", "FILE", 10000000, {}, "/nessuna/foto.jpg");
    auto scrivi = [](const QString& tipo, const QVariant& testo, const QVariant& nota = {}, const QVariant& nome = {},
                     const QVariant& nomeTag = QStringLiteral("Etichetta"), int modo = 0) {
        RigaTag r;
        r.tipo = tipo;
        r.testo = testo;
        r.nota = nota;
        r.nome = nome;
        r.nomeTag = nomeTag;
        r.key = 10000000;
        ScriviTagRecord(r, modo, 3, true);
    };
    scrivi("_ZZZ", "valore", {}, {}, QVariant());                 // not in the dictionary
    scrivi("HUSB", "I404");                                      // a person the archive lacks
    scrivi("WIFE", "I7", {}, "Anna /Neri/");
    scrivi("ASSO", "I7");
    scrivi("ALIA", "I999");
    scrivi("NOTE", QVariant(), "testo lungo");
    scrivi("OBJE", "O'1", {}, {}, "Oggetto", 2);                 // bound, not spliced
    scrivi("CUSTOM", QVariant());
    scrivi("", "nessuna riga", {}, {}, QVariant());              // a row without a tag
    const QStringList righe = testo().split('\n');
    SCOPED_TRACE(testo().toStdString());
    EXPECT_EQ(VocStr(512), "(sconosciuto)");
    EXPECT_EQ(righe.value(0), "_ZZZ: valore " + VocStr(512));
    EXPECT_EQ(righe.value(1), "Etichetta: I404");
    EXPECT_EQ(righe.value(2), "Etichetta: Anna /Neri/");
    EXPECT_EQ(righe.value(3), "Etichetta: Anna /Neri/");
    EXPECT_EQ(righe.value(4), "Etichetta: I999");
    EXPECT_EQ(righe.value(5), "Etichetta: testo lungo");
    EXPECT_EQ(righe.value(6), "Oggetto: O'1");
    EXPECT_EQ(righe.value(7), "Etichetta: ");
    EXPECT_EQ(righe.size(), 9);
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    // Only the pointer rows of the pointer tags are collected.
    EXPECT_EQ(ElencoFileOggetti, QStringList({"O'1"}));
}

TEST_F(Relazioni, PicturesOfObjectsGoAboveTheirLineAndUnreadableOnesAreLeftOut) {
    ApriFinestraRelazione(11, QString());
    const QString png = env.dir() + "/foto.png";
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    const QString falso = env.dir() + "/falso.jpg";
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un'immagine");
    f.close();
    riga("O1", "FILE", 10000000, {}, png);
    riga("O1", "FILE", 20000000, {}, falso);
    RigaTag r;
    r.tipo = "FILE";
    r.nota = png;
    r.nomeTag = "File";
    r.key = 10000000;
    ScriviTagRecord(r, 1, kPosizioneOggetti, false);   // picture, then the line
    ScriviTagRecord(r, 1, 3, false);                   // not an object record: the line only
    r.nota = falso;
    ScriviTagRecord(r, 1, kPosizioneOggetti, false);
    RigaTag o;
    o.tipo = "OBJE";
    o.testo = "O1";
    o.nomeTag = "Oggetto";
    ScriviTagRecord(o, 2, 3, false);                   // the object's readable picture only
    const QString t = testo();
    EXPECT_EQ(t.count(QChar::ObjectReplacementCharacter), 2);
    EXPECT_TRUE(t.startsWith(QString(QChar::ObjectReplacementCharacter) + "\nFile: " + png + "\nFile: " + png + "\nFile: " + falso))
        << t.toStdString();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
}

TEST_F(Relazioni, AMalformedDateIsReportedOncePerReport) {
    persona("I1", "Ugo /Blu/", "M");
    riga("I1", "DATE", 10000000, "!!ABT senza barra");
    riga("I1", "DATE", 20000000, "!!rotto ancora");
    CambiaSelezione({.id = "I1"});
    ApriFinestraRelazione(11, QString());
    RelazioneRecord(soloTipo(kPosizioneIndividui), 0, true, QString());
    EXPECT_EQ(testo().count("Errore di conversione"), 2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
}

TEST_F(Relazioni, NoKindWritesOnlyTheArchiveHeading) {
    persona("I1", "Ugo /Blu/", "M");
    ApriFinestraRelazione(1, QString());
    EXPECT_TRUE(RelazioneRecord({}, 0, false, QString()));
    ASSERT_EQ(ultima().intestazioni.size(), 1);
    EXPECT_EQ(ultima().intestazioni[0].testo, ArchivioCorrente + CRLF + CRLF);
    EXPECT_EQ(ultima().intestazioni[0].dimensione, 22);
    EXPECT_EQ(ultima().intestazioni[0].allineamento, 0);
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(Relazioni, AKindWithoutRecordsWritesNoTitle) {
    persona("I1", "Ugo /Blu/", "");
    figlio("I1", "F2", QVariant(), 1);
    coniuge("I1", "F5");
    ApriFinestraRelazione(1, QString());
    std::array<quint8, 11> tipi{};
    tipi[kPosizioneIndividui] = 1;
    tipi[7] = 1;   // notes: none in the archive
    RelazioneRecord(tipi, 0, false, QString());
    QStringList titoli;
    for (const auto& i : ultima().intestazioni) titoli << i.testo;
    EXPECT_EQ(titoli, QStringList({ArchivioCorrente + CRLF + CRLF, CRLF + VocStr(245).toUpper() + CRLF + CRLF,
                                   CRLF + "UGO /BLU/ (I1)" + CRLF + CRLF}));
    // The person without tag rows: its sex line and family lines, no tag line.
    EXPECT_TRUE(testo().endsWith(VocStr(270) + "\n" + NomeTag("FAMS") + " F5\n" + NomeTag("FAMC") + " F2\n\n"))
        << testo().toStdString();
}

TEST_F(Relazioni, OneRecordWritesNoHeadingsAndEveryKindInOrder) {
    persona("I1", "Ugo /Blu/", "M");
    persona("I2", "Eva /Blu/", "F");
    riga("I1", "NAME", 10000000, "Ugo /Blu/");
    riga("I1", "BIRT", 20000000);
    riga("I1", "NOTE", 20100000, QVariant(), "nato in casa");
    riga("I2", "NAME", 10000000, "Eva /Blu/");
    riga("F1", "HUSB", 10000000, "I1");
    riga("F1", "WIFE", 20000000, "I2");
    CambiaSelezione({.id = "I1"});
    ApriFinestraRelazione(11, QString());
    RelazioneRecord(soloTipo(kPosizioneIndividui), 0, true, QString());
    EXPECT_TRUE(ultima().intestazioni.isEmpty());
    EXPECT_EQ(testo(), VocStr(268) + "\n" + NomeTag("NAME") + ": Ugo /Blu/\n" + NomeTag("BIRT") + ": \n" +
                           NomeTag("NOTE") + ": nato in casa\n");

    ApriFinestraRelazione(1, QString());
    std::array<quint8, 11> tipi{};
    tipi[kPosizioneIndividui] = 1;
    tipi[4] = 1;
    RelazioneRecord(tipi, 0, false, QString());
    QStringList titoli;
    for (const auto& i : ultima().intestazioni) titoli << i.testo.trimmed();
    EXPECT_EQ(titoli, QStringList({ArchivioCorrente, VocStr(245).toUpper(), "UGO /BLU/ (I1)", "EVA /BLU/ (I2)",
                                   VocStr(246).toUpper(), "F1"}));
    EXPECT_TRUE(testo().endsWith(NomeTag("HUSB") + ": Ugo /Blu/\n" + NomeTag("WIFE") + ": Eva /Blu/\n"));
}

TEST_F(Relazioni, AQueryErrorEndsTheReportOnceAndKeepsWhatWasWritten) {
    persona("I1", "Ugo /Blu/", "M");
    ApriFinestraRelazione(1, QString());
    EXPECT_FALSE(RelazioneRecord(soloTipo(kPosizioneIndividui), 0, false, QStringLiteral("ColonnaCheNonCe")));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
    ASSERT_EQ(ultima().intestazioni.size(), 1);
}

TEST_F(Relazioni, TheAbortFlagStopsTheKindsAfterTheRowBeingWritten) {
    for (int i = 1; i <= 30; ++i) persona(QStringLiteral("I%1").arg(i), QStringLiteral("P%1 /X/").arg(i), "M");
    riga("N1", "NOTE", 10000000, QVariant(), "nota");
    Servizi().AvanzamentoRelazione = [](const QString&) { Interruzione = 1; };
    ApriFinestraRelazione(1, QString());
    std::array<quint8, 11> tipi{};
    tipi[kPosizioneIndividui] = 1;
    tipi[7] = 1;
    RelazioneRecord(tipi, 0, false, QString());
    EXPECT_FALSE(testo().contains("nota"));
    EXPECT_LT(testo().count(VocStr(268)), 30);
    EXPECT_EQ(Interruzione, 0);
}

// A report of many records reads the archive with a small page cache and without mapping
// the file; the archive's own settings come back when it ends, also after an error.
TEST_F(Relazioni, AReportOfManyRecordsReadsWithASmallCacheAndPutsTheArchivesBack) {
    for (int i = 1; i <= 3; ++i) persona(QStringLiteral("I%1").arg(i), QStringLiteral("P%1 /X/").arg(i), "M");
    auto pragma = [](const char* nome) { return DbArchivio->Scalar(QStringLiteral("PRAGMA ") + nome).toLongLong(); };
    const qint64 cache = pragma("cache_size"), mappa = pragma("mmap_size");
    ASSERT_NE(cache, -8192);
    QList<qint64> durante;
    Servizi().AvanzamentoRelazione = [&](const QString&) { durante << pragma("cache_size") << pragma("mmap_size"); };
    for (const QString& ordine : {QString(), QStringLiteral("ColonnaCheNonCe")}) {
        SCOPED_TRACE(ordine.toStdString());
        durante.clear();
        ApriFinestraRelazione(1, QString());
        RelazioneRecord(soloTipo(kPosizioneIndividui), 0, false, ordine);
        if (ordine.isEmpty()) {
            ASSERT_GE(durante.size(), 2);
            EXPECT_EQ(durante[0], -8192);
            EXPECT_EQ(durante[1], 0);
        }
        EXPECT_EQ(pragma("cache_size"), cache);
        EXPECT_EQ(pragma("mmap_size"), mappa);
    }
    Servizi().AvanzamentoRelazione = {};
    // One record alone leaves them as they are.
    durante.clear();
    Servizi().AvanzamentoRelazione = [&](const QString&) { durante << pragma("cache_size"); };
    CambiaSelezione({.id = "I1"});
    RelazioneRecord(soloTipo(kPosizioneIndividui), 0, true, QString());
    for (qint64 c : durante) EXPECT_EQ(c, cache);
    Servizi().AvanzamentoRelazione = {};
}

// A document layout that lays out nothing and counts what it is asked.
class LayoutContato : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    int rettangoli = 0, cambiamenti = 0;
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override {
        ++const_cast<LayoutContato*>(this)->rettangoli;
        return {};
    }
    void documentChanged(int, int, int) override { ++cambiamenti; }
};

TEST_F(Relazioni, ARecordReportIsOneChangeThatLaysOutNoParagraphWhileWritten) {
    for (int i = 1; i <= 12; ++i) {
        persona(QStringLiteral("I%1").arg(i), QStringLiteral("P%1 /X/").arg(i), i % 2 ? "M" : "F");
        riga(QStringLiteral("I%1").arg(i), "BIRT", 10000000);
        riga(QStringLiteral("I%1").arg(i), "PLAC", 10100000, "Roma");
    }
    coniuge("I1", "F1");
    riga("F1", "HUSB", 10000000, "I1");
    ApriFinestraRelazione(1, QString());
    QTextDocument& d = ultima().documento;
    auto* layout = new LayoutContato(&d);
    d.setDocumentLayout(layout);
    const int blocchiPrima = d.blockCount(), cambiamentiPrima = layout->cambiamenti;
    RelazioneRecord(soloTipo(kPosizioneIndividui), 0, false, QString());
    EXPECT_GT(d.blockCount(), blocchiPrima + 12 * 3);
    EXPECT_EQ(layout->rettangoli, 0);
    EXPECT_EQ(layout->cambiamenti - cambiamentiPrima, 1);
    EXPECT_EQ(testo().count("Roma"), 12);
    EXPECT_EQ(ultima().cursore.position(), d.characterCount() - 1);
}

TEST_F(Relazioni, TheRelationsReportOfAPersonWritesItsFamiliesByLinkKind) {
    persona("I1", "Ugo /Blu/", "M");
    persona("I2", "Eva /Blu/", "F");
    persona("I3", "Amico /Rossi/", "M");
    persona("I4", "Altro /Nome/", "M");
    coniuge("I1", "F9");
    figlio("I1", "F1", "B", 1);
    figlio("I1", "F2", QVariant(), 2);
    figlio("I1", "F3", "A", 3);
    figlio("I1", "F4", "S", 4);
    figlio("I1", "F5", "F", 5);
    riga("F9", "WIFE", 20000000, "I2");
    riga("I3", "ASSO", 30000000, "I1");
    riga("I4", "ALIA", 30000000, "I1");
    CambiaSelezione({.id = "I1"});
    ApriFinestraRelazione(11, QString());
    RelazioneLegami(IdCorrente);
    EXPECT_EQ(IdCorrente, "I1");
    QStringList titoli;
    QList<int> dimensioni;
    for (const auto& i : ultima().intestazioni) {
        titoli << i.testo;
        dimensioni << i.dimensione;
    }
    const auto h = [](int n) { return CRLF + VocStr(n) + CRLF + CRLF; };
    EXPECT_EQ(titoli, QStringList({CRLF + "Ugo /Blu/ (I1)" + CRLF + CRLF, h(271), h(275), h(275), h(272), h(273), h(274),
                                   h(276), CRLF + h(150)}));
    EXPECT_EQ(dimensioni, QList<int>({22, 18, 18, 18, 18, 18, 18, 18, 18}));
    EXPECT_TRUE(testo().contains(NomeTag("WIFE") + ": Eva /Blu/\n"));
    EXPECT_TRUE(testo().contains("Amico /Rossi/\n"));
    EXPECT_TRUE(testo().endsWith("Altro /Nome/\n"));
}

// The report cancels nothing: ending the command is the menu item's work.
TEST_F(Relazioni, TheRelationsReportCancelsNothing) {
    persona("I1", "Ugo /Blu/", "M");
    EsitoAnnullato = 0;
    Interruzione = 0;
    ApriFinestraRelazione(11, QString());
    RelazioneLegami(QStringLiteral("I1"));
    EXPECT_TRUE(testo().contains("Ugo /Blu/ (I1)"));
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(Relazioni, TheRelationsReportOfOtherKindsHasOneHeading) {
    riga("N5", "CONC", 10000000, "testo");
    riga("F1", "MARR", 10000000);
    struct Caso {
        QString id, parola;
    };
    for (const Caso& k : {Caso{"N5", VocStr(139)}, Caso{"f1", NomeTag("FAM")}, Caso{"R2", VocStr(142)}}) {
        CambiaSelezione({.id = k.id});
        ApriFinestraRelazione(11, QString());
        RelazioneLegami(IdCorrente);
        ASSERT_GE(ultima().intestazioni.size(), 1);
        EXPECT_EQ(ultima().intestazioni[0].testo, CRLF + k.id + " " + k.parola + CRLF + CRLF);
        EXPECT_EQ(ultima().intestazioni[0].dimensione, 22);
        EXPECT_EQ(IdCorrente, k.id);
    }
    CambiaSelezione({.id = QString()});
    ApriFinestraRelazione(11, QString());
    RelazioneLegami(IdCorrente);
    EXPECT_TRUE(ultima().intestazioni.isEmpty());
    EXPECT_TRUE(testo().isEmpty());
}

TEST_F(Relazioni, AGedcomCheckWritesIntoAKindEightWindow) {
    QVector<BloccoRelazione> blocchi{{true, 16, "Titolo" + CRLF}, {false, 10, "riga uno" + CRLF}};
    MostraRelazioneGedcom(8, "/tmp/x.ged", blocchi);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte.back().file, "/tmp/x.ged");
    EXPECT_EQ(aperte.back().guida, GuidaRelazione(8));
    ASSERT_EQ(ultima().intestazioni.size(), 1);
    EXPECT_EQ(ultima().intestazioni[0].dimensione, 16);
    EXPECT_TRUE(testo().endsWith("riga uno\n"));
}

}  // namespace
