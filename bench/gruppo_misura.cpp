// Measures the group editor on a large group (gruppo_misura [MEMBERS] [ROUNDS]): the load
// of a group with that many members (one query, the rows added at once) and a save that
// adds one member and changes the type. Prints the mean milliseconds of each; with a
// picture path, also saves the window at 1024x768 on its members tab (and with a language
// column after it, in that language). Runs offscreen in
// a temporary folder.

#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/editors/group/fmGroup.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>

using namespace stirpo;

namespace {

std::unique_ptr<fmGroup> apri(const QString& id) {
    CambiaSelezione({.id = id});
    auto f = std::make_unique<fmGroup>();
    f->ImpostaApertura({.modo = ModoFinestra::Record, .id = id});
    f->Carica();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int membri = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int giri = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    // A fifth argument names the language column of the pictures ("2" English).
    if (argc > 4) CodiceLingua = QString::fromLocal8Bit(argv[4]);
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(ModuloDistribuito(), percorso);
    // The language table of the pictures is read from the module file of the data folder.
    CartellaDati = tmp.path();
    QFile::copy(ModuloDistribuito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;

    // One group per round, each with the members I1 .. IN under keys below the top level
    // (an imported group may hold them so), so that every save finds a free position.
    DbArchivio->BeginTrans();
    for (int g = 1; g <= giri; ++g) {
        const QString id = QStringLiteral("G%1").arg(g);
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagKey, TagTipo, TagProp, TagTesto) "
                                           "VALUES (?, 10000000, 'NAME', ?, 'Gruppo grande')"),
                            {id, id});
        for (int i = 1; i <= membri; ++i)
            DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagKey, TagTipo, TagProp, TagTesto) "
                                               "VALUES (?, ?, '_GPART', ?, ?)"),
                                {id, 10000000 + i * 10, id, QStringLiteral("I%1").arg(i)});
    }
    DbArchivio->CommitTrans();

    QElapsedTimer t;
    qint64 carica = 0, salva = 0;
    int righe = 0;
    for (int g = 1; g <= giri; ++g) {
        t.start();
        auto f = apri(QStringLiteral("G%1").arg(g));
        carica += t.nsecsElapsed();
        righe = f->ListView1(0)->NumeroVoci();
        f->ListView1(0)->AggiungiRiga(QStringLiteral("I%1").arg(membri + 1), 6, QStringLiteral("0"));
        f->Text1[1]->setText(QStringLiteral("misura"));
        t.restart();
        f->Command2_Click(0);
        salva += t.nsecsElapsed();
    }
    if (argc > 3) {
        auto f = apri(QStringLiteral("G1"));
        f->resize(1024, 768);
        f->TabStrip1->setCurrentIndex(1);
        f->show();
        QApplication::processEvents();
        f->grab().save(QString::fromLocal8Bit(argv[3]));
        f->ListView1(0)->SelezionaRiga(0);
        f->TabStrip2->setCurrentIndex(1);
        QApplication::processEvents();
        f->grab().save(QString::fromLocal8Bit(argv[3]).replace(QStringLiteral(".png"), QStringLiteral("_dettagli.png")));
        f->TabStrip1->setCurrentIndex(2);
        QApplication::processEvents();
        f->grab().save(QString::fromLocal8Bit(argv[3]).replace(QStringLiteral(".png"), QStringLiteral("_eventi.png")));
        f->hide();
    }
    std::printf("group of %d members: load mean %.1f ms, save mean %.1f ms (%d rounds, %d rows listed)\n", membri,
                carica / 1e6 / giri, salva / 1e6 / giri, giri, righe);
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return righe == membri ? 0 : 1;
}
