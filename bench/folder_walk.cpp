// The file window's listing with "Sotto cartelle" on a folder, through the walk alone:
// prints the rows found and the seconds taken.
//
//   folder_walk FOLDER                      lists FOLDER and every folder below it
//   folder_walk FOLDER --crea FILES CARTELLE  first makes a tree of that many files
//                                           spread over that many folders (10 a level)

#include "files/window/VisitaCartelle.h"
#include "platform/presenter/Presenter.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace stirpo;

namespace {

// Folder i of the tree: its place among ten children a level, "d3/d7/d1".
QString CartellaNumero(int i) {
    QStringList parti;
    for (int n = i + 1; n > 0; n = (n - 1) / 10) parti.prepend(QStringLiteral("d%1").arg((n - 1) % 10));
    return parti.join(QLatin1Char('/'));
}

void CreaAlbero(const QString& radice, int file, int cartelle) {
    for (int c = 0; c < cartelle; ++c) QDir().mkpath(radice + QLatin1Char('/') + CartellaNumero(c));
    for (int f = 0; f < file; ++f) {
        QFile out(QStringLiteral("%1/%2/f%3.txt").arg(radice, CartellaNumero(f % cartelle)).arg(f));
        if (out.open(QIODevice::WriteOnly)) out.write("x");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: folder_walk FOLDER [--crea FILES FOLDERS]\n");
        return 2;
    }
    const QString radice = QString::fromLocal8Bit(argv[1]);
    if (argc >= 5 && QByteArray(argv[2]) == "--crea") {
        QElapsedTimer t;
        t.start();
        CreaAlbero(radice, QByteArray(argv[3]).toInt(), qMax(1, QByteArray(argv[4]).toInt()));
        std::printf("tree made in %.2f s\n", t.elapsed() / 1000.0);
    }
    // The walk moves the program folder's texts and trash into the data folder at every
    // folder: both point into a scratch folder here.
    QTemporaryDir dati;
    CartellaDati = dati.path();
    ImpostaCartellaEseguibile(dati.path());
    installPresenter(std::make_unique<PresenterSenzaUtente>(false));

    qint64 righe = 0;
    int lotti = 0;
    QElapsedTimer t;
    t.start();
    DirWalk(QStringLiteral("*.*"), radice, false, QString(), false, [&](QVector<RigaFile>& r) {
        righe += r.size();
        ++lotti;
    });
    const double secondi = t.elapsed() / 1000.0;
    std::printf("rows %lld in %d folders, %.2f s, %.0f rows/s\n", righe, lotti, secondi,
                secondi > 0 ? righe / secondi : 0.0);
    return 0;
}
