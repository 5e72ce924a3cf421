// Measures the side panel's search on an archive (made by gedcom_gen and gedcom_import):
// every kind once through the search page's "&Cerca" button of a main window, with the
// hits listed in its hit list, then a narrowing of 1,000 hits. Prints the seconds and
// the hits of each. Runs offscreen, with its own settings, on a copy of the archive.
//
//   ricerca_bench ARCHIVE.rdb

#include "../SecondiCpu.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/CondivisePrincipale.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace stirpo;

namespace {

using stirpo::bench::secondiCpu;

// The texts of the kinds that read the text box, chosen to hit many rows of the
// replicated sample file.
QString testoDi(int tipo) {
    switch (tipo) {
    case 0: return QStringLiteral("London");
    case 1: return QStringLiteral("Charles");
    case 2: return QStringLiteral("PLAC");
    case 6: return QStringLiteral("England");
    case 20: return QStringLiteral("M");
    default: return QString();
    }
}

// Keeps the first 1,000 hits of the list in their order.
void primiMille(ListaRighe& lista) {
    std::vector<RigaElenco> righe;
    for (int i = 0; i < lista.NumeroRighe() && i < 1000; ++i)
        righe.push_back({lista.Chiave(i), {lista.Testo(i, 0), lista.Testo(i, 1)}});
    lista.Svuota();
    lista.AggiungiRighe(std::move(righe));
}

struct Tempi {
    double secondi = 0;
    double cpu = 0;
};

Tempi cerca(mdiDomo& w, int tipo, const QString& testo) {
    w.List1->setCurrentRow(tipo);
    w.List1_Click();
    w.Text1[0]->setText(testo);
    QElapsedTimer t;
    const double cpu = secondiCpu();
    t.start();
    w.Command2_Click(0);
    return {t.nsecsElapsed() / 1e9, secondiCpu() - cpu};
}

// The first 12 hex digits of a hash over every hit in the list's order.
QString impronta(const ListaRighe& lista) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int i = 0; i < lista.NumeroRighe(); ++i) {
        const QString riga = lista.Testo(i, 0) + QChar(1) + lista.Testo(i, 1) + QChar(1) + lista.Chiave(i) + QChar(2);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(riga.utf16()), riga.size() * 2));
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: ricerca_bench ARCHIVE.rdb [-r REPEATS] [KIND ...]\n");
        return 2;
    }
    int ripetizioni = 1;
    std::vector<int> scelti;
    for (int a = 2; a < argc; ++a) {
        if (QByteArray(argv[a]) == "-r" && a + 1 < argc)
            ripetizioni = std::max(1, std::atoi(argv[++a]));
        else
            scelti.push_back(std::atoi(argv[a]));
    }
    const bool tutti = scelti.empty();
    if (tutti)
        for (int tipo = 0; tipo < 24; ++tipo) scelti.push_back(tipo);
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    ArchivioCorrente = archivio;
    ApriData(QString());
    if (EsitoAnnullato == 1) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    std::printf("persons %lld, tag rows %lld\n", DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo")).toLongLong(),
                DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati")).toLongLong());

    mdiDomo w;
    w.SenzaApertura(true);
    w.InstallaAgganci();
    w.TraduciMenu();
    w.show();
    for (int tipo : scelti) {
        Tempi migliore{1e300, 1e300};
        for (int r = 0; r < ripetizioni; ++r) {
            ArchivioRicerca = archivio;
            w.Check2[0]->setChecked(false);
            const Tempi t = cerca(w, tipo, testoDi(tipo));
            migliore.secondi = std::min(migliore.secondi, t.secondi);
            migliore.cpu = std::min(migliore.cpu, t.cpu);
        }
        std::printf("kind %2d: %6.3f s, %7d hits (%s), cpu %6.3f s, digest %s\n", tipo, migliore.secondi,
                    w.ListView1->NumeroRighe(), qPrintable(w.Label1->text()), migliore.cpu,
                    qPrintable(impronta(*w.ListView1)));
        std::fflush(stdout);
    }
    if (!tutti) return 0;

    // Narrowing: 1,000 persons' hits, searched again for a text within each.
    cerca(w, 1, QStringLiteral("a"));
    primiMille(*w.ListView1);
    const int prima = w.ListView1->NumeroRighe();
    w.List1->setCurrentRow(1);
    w.List1_Click();
    w.Check2[0]->setChecked(true);
    const double s = cerca(w, 1, QStringLiteral("e")).secondi;
    std::printf("narrowing %d hits with kind 1: %6.3f s, %d hits left\n", prima, s, w.ListView1->NumeroRighe());
    cerca(w, 1, QStringLiteral("a"));
    primiMille(*w.ListView1);
    w.Check2[0]->setChecked(true);
    const double s0 = cerca(w, 0, QStringLiteral("e")).secondi;
    std::printf("narrowing 1000 person hits with kind 0: %6.3f s, %d hits\n", s0, w.ListView1->NumeroRighe());
    return 0;
}
