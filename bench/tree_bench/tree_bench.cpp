// Measures the work tree on synthetic archives: a root with about 10,000 descendants over
// 9 generations (three children each), and, in an archive of 100,000 individuals, an
// ancestor tree of 12 generations whose ancestors repeat (pedigree collapse). For each it
// prints the seconds and the peak memory of the tree window (a double of the window),
// of the box table (summaries measured in the chart font) and of the Henry report.
// Runs offscreen, with its own settings, on a temporary archive.
//
//   tree_bench [INDIVIDUALS] [descendants|ancestors]   (both when the second is missing;
//   each run makes one archive, so run the two apart for clean peaks)

#include "../ArchivioBench.h"

#include "charts/AlberoLavoro.h"
#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

using namespace stirpo;

namespace {

// The tree window as the work tree fills it: nodes counted, keys kept.
class AlberoContato : public AlberoTag {
public:
    bool InUso() const override { return true; }
    int Vista() const override { return 3; }
    QString ChiaveSelezionata() const override { return {}; }
    QString TestoRadice() const override { return {}; }
    int NumeroNodi() const override { return nodi; }
    void AggiungiNodo(const QString&, const QString& chiave, const QString&, const QString&, int) override {
        ++nodi;
        lunghezza += chiave.size();
    }
    void MostraUltimoNodo() override {}
    bool EsisteNodo(const QString&) const override { return false; }
    int nodi = 0;
    qint64 lunghezza = 0;
};

// A report window: its document only.
class RelazioneDocumento : public FinestraRelazione {
public:
    void AggiungiRiga(const QString& t, int dimensione, int rientro, int allineamento) override {
        QTextCursor c(&documento);
        ScriviIntestazione(c, t, dimensione, rientro, allineamento);
    }
    void InserisciTesto(const QString& t) override { QTextCursor(&documento).insertText(t); }
    QTextDocument* Documento() override { return &documento; }
    QTextCursor Selezione() const override { return cursore; }
    void ImpostaSelezione(const QTextCursor& c) override { cursore = c; }
    QTextDocument documento;
    QTextCursor cursore{&documento};
};

// Peak resident memory of the process so far, in MB.
void inserisciPersone(jet::Database& db, qint64 da, qint64 a) {
    auto st = db.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"));
    for (qint64 i = da; i <= a; ++i) {
        st->bindText(0, QStringLiteral("I%1").arg(i));
        st->bindText(1, QStringLiteral("Nome%1 /Cognome%2/").arg(i).arg(i % 97));
        st->bindText(2, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        st->run();
    }
}

struct Relazioni {
    jet::Database& db;
    std::unique_ptr<jet::Statement> coniuge, figlio;
    qint64 famiglie = 0;
    explicit Relazioni(jet::Database& d)
        : db(d),
          coniuge(d.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"))),
          figlio(d.Prepare(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES (?, ?)"))) {}
    // A family of two parents (either may be 0: none) and its children.
    void famiglia(qint64 padre, qint64 madre, const QVector<qint64>& figli) {
        const QString f = QStringLiteral("F%1").arg(++famiglie);
        for (qint64 p : {padre, madre}) {
            if (p == 0) continue;
            coniuge->bindText(0, QStringLiteral("I%1").arg(p));
            coniuge->bindText(1, f);
            coniuge->run();
        }
        for (qint64 c : figli) {
            figlio->bindText(0, QStringLiteral("I%1").arg(c));
            figlio->bindText(1, f);
            figlio->run();
        }
    }
};

void misura(const char* cosa, const std::function<qint64()>& f) {
    QElapsedTimer t;
    t.start();
    const qint64 quanti = f();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%-46s %8.2f s  %7lld boxes  %8.1f us/box  peak %7.1f MB\n", cosa, s, static_cast<long long>(quanti),
                quanti ? s * 1e6 / double(quanti) : 0.0, bench::PiccoMB());
    std::fflush(stdout);
}

void treModi(const char* albero, bool discendenti, qint16 generazioni) {
    NumeroGenerazioni = generazioni;
    LineaAlbero = discendenti ? 1 : 0;
    char nome[96];

    std::snprintf(nome, sizeof nome, "%s, mode 0 (tree window)", albero);
    misura(nome, [&] {
        AlberoContato finestra;
        RigaRegistrata<AlberoTag, CampiAlbero> riga(FinestreAlbero, &finestra, ArchivioCorrente, CampiAlbero{3, "I1"});
        IndiceLavoro = riga.Riga();
        CambiaSelezione({.id = QStringLiteral("I1")});
        // The tree window knows no depth: the generations end where the archive does.
        AlberoLavoro(AlberoInFinestra, discendenti, 0, false);
        return qint64(finestra.nodi);
    });

    std::snprintf(nome, sizeof nome, "%s, mode 1 (boxes, summaries)", albero);
    misura(nome, [&] {
        CambiaSelezione({.id = QStringLiteral("I1")});
        AlberoLavoro(AlberoCaselle, discendenti, 0, false);
        const qint64 n = qint64(CaselleAlbero.size());
        CaselleAlbero.clear();
        return n;
    });

    std::snprintf(nome, sizeof nome, "%s, mode 3 (Henry report)", albero);
    misura(nome, [&] {
        RelazioneDocumento finestra;
        RigaRegistrata<FinestraRelazione, CampiRelazione> riga(FinestreRelazione, &finestra, ArchivioCorrente, {});
        IndiceRelazione = riga.Riga();
        CambiaSelezione({.id = QStringLiteral("I1")});
        AlberoLavoro(AlberoHenry, discendenti, 0, false);
        return qint64(finestra.documento.blockCount());
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const qint64 individui = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    const QString quale = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(STIRPO_BENCH_FONT));
    NomeCarattere = QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Sans"));
    DimensioneCarattere = 10;
    ContenutoCasella = 2;
    MostraDataNascita = *(MostraLuogoNascita = *(MostraDataMorte = *(MostraConiuge = 1)));
    UscitaCarta = true;
    OrdineListe = QStringLiteral("ASC");

    // 1 + 3 + 9 + ... + 3^8 = 9,841 persons: the root and its descendants over 9 generations.
    if (quale.isEmpty() || quale == QLatin1String("descendants")) {
        bench::ArchivioBench archivio([](jet::Database& db) {
            jet::TransactionGuard<jet::Database> t(db);
            qint64 ultimo = 1;
            QVector<qint64> generazione{1};
            for (int g = 1; g < 9; ++g) {
                QVector<qint64> prossima;
                for (qint64 p : generazione) {
                    QVector<qint64> figli{ultimo + 1, ultimo + 2, ultimo + 3};
                    ultimo += 3;
                    prossima << figli;
                }
                generazione = prossima;
            }
            inserisciPersone(db, 1, ultimo);
            Relazioni r(db);
            qint64 prossimo = 2;
            for (qint64 p = 1; prossimo <= ultimo; ++p) {
                r.famiglia(p, 0, {prossimo, prossimo + 1, prossimo + 2});
                prossimo += 3;
            }
            t.Commit();
        });
        std::printf("descendants: root I1, 9 generations of three children each\n");
        treModi("descendants 9 gen", true, 9);
    }

    // Ancestors: generation g of the root's tree has 2^g places but only min(2^g, 48)
    // distinct persons, so ancestors repeat from generation 6 on; the rest of the
    // archive is unrelated individuals.
    if (quale.isEmpty() || quale == QLatin1String("ancestors")) {
        bench::ArchivioBench archivio([individui](jet::Database& db) {
            jet::TransactionGuard<jet::Database> t(db);
            inserisciPersone(db, 1, individui);
            Relazioni r(db);
            constexpr int kPool = 48;
            QVector<qint64> generazione{1};
            qint64 ultimo = 1;
            for (int g = 1; g < 13; ++g) {
                const int posti = int(std::min<qint64>(qint64(1) << g, kPool));
                QVector<qint64> prossima;
                for (int i = 0; i < posti; ++i) prossima << ++ultimo;
                // Each person of the generation has a father and a mother among the next
                // generation's persons, taken round the pool.
                for (int i = 0; i < generazione.size(); ++i) {
                    const qint64 padre = prossima[(2 * i) % posti], madre = prossima[(2 * i + 1) % posti];
                    r.famiglia(padre, madre, {generazione[i]});
                }
                generazione = prossima;
            }
            t.Commit();
        });
        std::printf("ancestors: root I1 in %lld individuals, 12 generations with pedigree collapse\n",
                    static_cast<long long>(individui));
        treModi("ancestors 12 gen", false, 12);
    }
    return 0;
}
