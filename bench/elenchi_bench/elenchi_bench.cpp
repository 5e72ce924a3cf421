// Measures the individual list on an archive (made by gedcom_gen and gedcom_import):
// the first opening until the first screen is drawn and until every row is in, the
// whole filling and sorting,
// sorting by each column, a reopening on the same archive (which must read nothing),
// one row added and one removed by the change notices, and the memory the rows take.
// Then the families list, and the sources list after 100,000 sources (a title and two
// more rows each) were added to the copy: the first opening, the filling, each sort.
// Runs offscreen, with its own settings, on a copy of the archive. With
// STIRPO_MISURA_MEMORIA set it also prints where the memory lies before and after each
// filling.
//
//   elenchi_bench ARCHIVE.rdb [apertura]

#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/CondivisePrincipale.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/PercorsiCostruzione.h"
#include "store/Testi.h"
#include "ui/lists/fmSelFam.h"
#include "ui/lists/fmSelHORS.h"
#include "ui/lists/fmSelIndi.h"
#include "ui/lists/widgets/ApriElenchi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <functional>
#include <type_traits>
#include <vector>

using namespace stirpo;

namespace {

// The processor time of this thread, in milliseconds: on a shared machine the steadier
// figure.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void stampaMemoria(const char* quando);
bool gTappe = false;   // the memory before and after each filling (STIRPO_MISURA_MEMORIA set)

// A list window counting its fillings and the milliseconds of the last one.
template <typename Finestra>
class Misurata : public Finestra {
public:
    using Finestra::Finestra;
    bool Riempi() override {
        ++riempimenti;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        if (gTappe) stampaMemoria("before the filling");
        const bool fatto = Finestra::Riempi();
        if (gTappe) stampaMemoria("after the filling");
        msRiempimento = t.nsecsElapsed() / 1e6;
        cpuRiempimento = cpuMs() - cpu;
        return fatto;
    }
    bool RiempiInizio(int massimo, bool& completo) override {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        if (gTappe) stampaMemoria("before the first screen");
        const bool fatto = Finestra::RiempiInizio(massimo, completo);
        if (gTappe) stampaMemoria("after the first screen");
        msInizio = t.nsecsElapsed() / 1e6;
        cpuInizio = cpuMs() - cpu;
        return fatto;
    }
    int riempimenti = 0;
    double msRiempimento = 0, cpuRiempimento = 0;
    double msInizio = 0, cpuInizio = 0;
};
using ElencoMisurato = Misurata<fmSelIndi>;

ElencoMisurato* gElenco = nullptr;

// Opens the list of a kind (made by its creator), prints the first opening, the filling
// and each sort; the rows, -1 when it did not open.
template <typename Finestra>
int misuraElenco(int tipo, const char* nome) {
    Misurata<Finestra>* f = nullptr;
    CreatoriElenchi()[size_t(tipo)] = [&f, tipo] {
        if constexpr (std::is_constructible_v<Misurata<Finestra>, int>)
            return f = new Misurata<Finestra>(tipo);
        else
            return f = new Misurata<Finestra>();
    };
    TipoRecordCorrente = quint8(tipo);
    QElapsedTimer t;
    t.start();
    double primo = 0;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        if (!f) return;
        f->ListView1->viewport()->repaint();
        primo = t.nsecsElapsed() / 1e6;
        f->close();
    });
    ApriElencoSelezione(TipoRecord::Tipo(tipo), {});
    if (!f) return -1;
    // The rest of the rows, as the first drawing of the screen would read them.
    if (f->RestoInAttesa()) f->CompletaRiempimento();
    std::printf("%s %d\n", nome, f->NumeroRighe());
    std::printf("  first opening: first screen drawn after %.1f ms (its reading %.1f ms, %.1f ms cpu; reading, filling "
                "and sorting every row %.1f ms, %.1f ms cpu)\n",
                primo, f->msInizio, f->cpuInizio, f->msRiempimento, f->cpuRiempimento);
    double peggiore = 0;
    for (int c = 0; c < f->Modello()->columnCount(); ++c) {
        t.restart();
        f->ListView1->sortByColumn(c, Qt::AscendingOrder);
        const double ms = t.nsecsElapsed() / 1e6;
        peggiore = std::max(peggiore, ms);
        std::printf("  sort by column %d: %.1f ms\n", c, ms);
    }
    std::printf("  worst sort %.1f ms; memory of the rows %.1f MB\n", peggiore, f->Modello()->MemoriaRighe() / 1048576.0);
    CreatoriElenchi()[size_t(tipo)] = nullptr;
    return f->NumeroRighe();
}

// Every message goes to the standard error and gets its first command.
class PresenterStampa : public PresenterSenzaUtente {
public:
    PresenterStampa() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text));
        return PresenterSenzaUtente::message(r);
    }
};

// The first drawing of the list's rows after an opening, in milliseconds from the call.
QElapsedTimer gDaApertura;
double gPrimoDisegno = -1;
double gCompleto = -1;   // when every row was in

class PrimoDisegno : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && gPrimoDisegno < 0) gPrimoDisegno = gDaApertura.nsecsElapsed() / 1e6;
        return QObject::eventFilter(o, e);
    }
};
PrimoDisegno gFiltro;

// A line of the process's status (VmRSS, RssAnon, RssFile), in MB; 0 where the system
// does not say.
double statoMB(const char* voce) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray inizio = QByteArray(voce) + ':';
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(inizio)) return riga.mid(inizio.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The memory the process holds now (resident set), in MB.
double residenteMB() { return statoMB("VmRSS"); }

// Where the resident memory lies: the heap's blocks in use and those it keeps free, the
// pages of files (the archive's memory map) and the rest.
void stampaMemoria(const char* quando) {
    const struct mallinfo2 m = mallinfo2();
    std::printf("memory %s: resident %.1f MB (anonymous %.1f MB, files %.1f MB); heap in use %.1f MB, kept free "
                "%.1f MB\n",
                quando, residenteMB(), statoMB("RssAnon"), statoMB("RssFile"), (m.uordblks + m.hblkhd) / 1048576.0,
                m.fordblks / 1048576.0);
}

// Opens the list, lets the window system draw it and read the rest of its rows, runs
// dentro, and closes it; the milliseconds from the call to the first drawn screen.
double apri(const std::function<void(ElencoMisurato*)>& dentro) {
    gDaApertura.start();
    gPrimoDisegno = -1;
    gCompleto = -1;
    QTimer::singleShot(0, [&] {
        QElapsedTimer attesa;
        attesa.start();
        while ((gPrimoDisegno < 0 || gElenco->RestoInAttesa()) && attesa.elapsed() < 30000) {
            QApplication::processEvents();
            // A platform that exposes nothing by itself gets the drawing asked for.
            if (gPrimoDisegno < 0 && attesa.elapsed() > 2000) gElenco->ListView1->viewport()->repaint();
        }
        gCompleto = gDaApertura.nsecsElapsed() / 1e6;
        dentro(gElenco);
        gElenco->close();
    });
    ApriElencoSelezione(TipoRecord::Indi, {});
    return gPrimoDisegno;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gTappe = qEnvironmentVariableIsSet("STIRPO_MISURA_MEMORIA");
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: elenchi_bench ARCHIVE.rdb\n");
        return 2;
    }
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterStampa>());
    ArchivioCorrente = archivio;
    ImpostaSelezioneSegueLista(1);
    CreatoriElenchi()[9] = [] {
        gElenco = new ElencoMisurato;
        gElenco->ListView1->viewport()->installEventFilter(&gFiltro);
        return gElenco;
    };

    const double primo = apri([](ElencoMisurato*) {});
    if (!gElenco || gElenco->NumeroRighe() == 0) {
        std::fprintf(stderr, "the list did not open on %s\n", argv[1]);
        return 1;
    }
    const int righe = gElenco->NumeroRighe();
    std::printf("persons %d\n", righe);
    std::printf("first opening: first screen drawn after %.1f ms (its reading %.1f ms, %.1f ms cpu); every row in and "
                "sorted after %.1f ms (reading, filling and sorting the whole list %.1f ms, %.1f ms cpu)\n",
                primo, gElenco->msInizio, gElenco->cpuInizio, gCompleto, gElenco->msRiempimento, gElenco->cpuRiempimento);
    std::printf("memory at rest with the list open: %.1f MB\n", residenteMB());
    stampaMemoria("at rest");
    // "apertura" after the archive: the first openings of the person and family lists only.
    if (argc > 2 && qstrcmp(argv[2], "apertura") == 0) {
        const bool famiglie = misuraElenco<fmSelFam>(10, "families") >= 0;
        ScaricaElenchi();
        registry::SetSettingsFolder(QString());
        return famiglie ? 0 : 1;
    }

    double peggiore = 0;
    for (int c = 0; c < kColonneIndividui; ++c) {
        for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QElapsedTimer t;
            t.start();
            gElenco->ListView1->sortByColumn(c, o);
            const double ms = t.nsecsElapsed() / 1e6;
            peggiore = std::max(peggiore, ms);
            std::printf("sort by column %d %s: %.1f ms\n", c, o == Qt::AscendingOrder ? "ascending" : "descending", ms);
        }
    }
    gElenco->ListView1->sortByColumn(0, Qt::AscendingOrder);

    const double riapertura = apri([](ElencoMisurato*) {});
    std::printf("reopening on the same archive: first screen after %.1f ms, fillings %d (must be 1)\n", riapertura,
                gElenco->riempimenti);

    // Three persons one after the other: the first addition also pays for what is done
    // once (the statements of the lookups are prepared then).
    std::vector<double> aggiunte, rimozioni;
    apri([&](ElencoMisurato*) {
        for (int k = 0; k < 3; ++k) {
            const QString id = QStringLiteral("I999999%1").arg(k);
            DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, 'Mario /Rossi/', 'M')"),
                                {id});
            QElapsedTimer t;
            t.start();
            AvvisaRecord(9, id, CambioRecord::Creato);
            aggiunte.push_back(t.nsecsElapsed() / 1e6);
            DbArchivio->Execute(QStringLiteral("DELETE FROM Individuo WHERE IndiId = ?"), {id});
            t.restart();
            AvvisaRecord(9, id, CambioRecord::Eliminato);
            rimozioni.push_back(t.nsecsElapsed() / 1e6);
        }
    });
    const double aggiunta = aggiunte.back(), rimozione = rimozioni.back();
    std::printf("rows added by the upkeep: %.2f, %.2f, %.2f ms; removed: %.2f, %.2f, %.2f ms\n", aggiunte[0], aggiunte[1],
                aggiunte[2], rimozioni[0], rimozioni[1], rimozioni[2]);
    std::printf("one row added by the upkeep: %.2f ms; removed: %.2f ms\n", aggiunta, rimozione);
    // Where an addition's time goes: the person's two lookups, the row, the selection.
    apri([&](ElencoMisurato* f) {
        QElapsedTimer t;
        t.start();
        const QString nome = NomeIndividuo(QStringLiteral("I1"));
        const QString sesso = SessoIndividuo(QStringLiteral("I1"));
        const double letture = t.nsecsElapsed() / 1e6;
        t.restart();
        const int riga = f->AggiungiRiga(QStringLiteral("I9999998"));
        const RigaElenco r = RigaIndividuo(QStringLiteral("I9999998"), nome, sesso);
        for (int c = 0; c < kColonneIndividui; ++c) f->ImpostaTesto(riga, c, r.colonne[c]);
        const double modello = t.nsecsElapsed() / 1e6;
        t.restart();
        f->SelezionaRiga(riga);
        const double selezione = t.nsecsElapsed() / 1e6;
        t.restart();
        const QString stato = VocStr(90);
        const double testo = t.nsecsElapsed() / 1e6;
        std::printf("  of which: lookups %.2f ms, row %.2f ms, selecting and scrolling to it %.2f ms, status text %.2f ms\n",
                    letture, modello, selezione, testo);
        f->RimuoviRiga(riga);
    });
    // Where the filling's time goes, once the archive's pages are in memory: the statement
    // alone, the rows read into the table's form, announced to the model, sorted.
    {
        QElapsedTimer t;
        t.start();
        auto st = DbArchivio->Prepare(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY Nome"));
        while (st->step()) (void)st->text(0);
        const double query = t.nsecsElapsed() / 1e6;
        st->reset();
        ModelloElenco m(kColonneIndividui);
        m.Ordinamento(false);
        t.restart();
        while (st->step()) {
            const QString id = st->text(0), nome = st->text(1), sesso = st->text(2);
            const qsizetype p = nome.indexOf(QLatin1Char('/'));
            m.AccodaRiga(id, {p < 0 ? QStringView(nome) : QStringView(nome).left(p),
                              p < 0 ? QStringView() : QStringView(nome).mid(p + 1), id, sesso, QStringView()});
        }
        const double lette = t.nsecsElapsed() / 1e6;
        t.restart();
        m.ChiudiLotto();
        const double annunciate = t.nsecsElapsed() / 1e6;
        t.restart();
        m.Ordinamento(true);
        const double ordinate = t.nsecsElapsed() / 1e6;
        std::printf("filling again, by step: statement alone %.1f ms, statement and rows queued %.1f ms, rows announced "
                    "%.1f ms, sorted %.1f ms\n", query, lette, annunciate, ordinate);
    }
    std::printf("memory of the rows: %.1f MB (%.0f bytes a row)\n", gElenco->Modello()->MemoriaRighe() / 1048576.0,
                righe ? double(gElenco->Modello()->MemoriaRighe()) / righe : 0.0);
    std::printf("worst sort %.1f ms\n", peggiore);
    bool ok = gElenco->riempimenti == 1 && gElenco->NumeroRighe() == righe;

    ok = misuraElenco<fmSelFam>(10, "families") >= 0 && ok;
    {
        QElapsedTimer t;
        t.start();
        DbArchivio->BeginTrans();
        auto scrivi = DbArchivio->Prepare(
            QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"));
        constexpr int kFonti = 100000;
        for (int i = 1; i <= kFonti; ++i) {
            const QString id = QStringLiteral("S%1").arg(i);
            scrivi->exec({id, QStringLiteral("TITL"), id, 10000000, QStringLiteral("Registro %1").arg((i * 7919) % kFonti)});
            scrivi->exec({id, QStringLiteral("AUTH"), id, 20000000, QStringLiteral("Parrocchia %1").arg(i % 500)});
            scrivi->exec({id, QStringLiteral("PUBL"), id, 30000000, QStringLiteral("Archivio diocesano")});
        }
        DbArchivio->Execute(QStringLiteral("UPDATE Principale SET NumSorgenti = ?"), {kFonti});
        DbArchivio->CommitTrans();
        std::printf("100000 sources written (3 rows each): %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    ok = misuraElenco<fmSelHORS>(1, "sources") == 100000 && ok;
    ScaricaElenchi();
    registry::SetSettingsFolder(QString());
    return ok ? 0 : 1;
}
