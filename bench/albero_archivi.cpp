// Measures the fill of the main window's archive tree: folders holding 200 archives
// (albero_archivi [ARCHIVES] [FOLDERS]); prints the nodes and the fill time. Runs
// offscreen in a temporary folder, with its own settings.

#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Impostazioni.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/shell/mdiDomo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace stirpo;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int archivi = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int cartelle = argc > 2 ? std::clamp(atoi(argv[2]), 1, 26) : 4;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    QFile::copy(ModuloDistribuito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    for (int c = 0; c < cartelle; ++c) {
        const QString cartella = tmp.filePath(QStringLiteral("Archivi%1").arg(c));
        QDir().mkpath(cartella);
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(c), cartella);
    }
    // The tree lists the files; it does not open them.
    for (int i = 0; i < archivi; ++i) {
        QFile f(tmp.filePath(QStringLiteral("Archivi%1/Famiglia%2.rdb").arg(i % cartelle).arg(i, 4, 10, QLatin1Char('0'))));
        f.open(QIODevice::WriteOnly);
    }
    mdiDomo w;
    w.show();
    QVector<qint64> tempi;
    for (int giro = 0; giro < 7; ++giro) {
        ArchivioCorrente.clear();
        QElapsedTimer t;
        t.start();
        w.AlberoGeneraleRiempi();
        QApplication::processEvents();   // the tree is drawn too
        tempi << t.nsecsElapsed();
    }
    std::sort(tempi.begin(), tempi.end());
    int nodi = 0;
    for (QTreeWidgetItemIterator it(w.TreeView1); *it; ++it) ++nodi;
    std::printf("archives %d in %d folders, nodes %d, fill ms: min %.1f median %.1f max %.1f\n", archivi, cartelle, nodi,
                tempi.first() / 1e6, tempi[tempi.size() / 2] / 1e6, tempi.last() / 1e6);
    registry::SetSettingsFolder(QString());
    return nodi == int(NodiAlberoCorrenti().size()) ? 0 : 1;
}
