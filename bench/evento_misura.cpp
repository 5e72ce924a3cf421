// Measures the event editor on a large archive (evento_misura [PERSONS] [ROWS] [ROUNDS]):
// every person has a birth with a place and a source; the person I1's birth holds ROWS
// link rows (sources and inline notes). Prints the mean milliseconds of the sub-tree read
// of I1's birth, of the editor's load of it (the links list filled, each entry with its
// citation count) and of a save that changes the place. Runs offscreen in a temporary
// folder.

#include "editors/event/RigheEvento.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/editors/event/fmEvento.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

using namespace stirpo;

namespace {

// An existing birth as a tag tree hands it over: the record, the tag and the row's key.
std::unique_ptr<fmEvento> apri() {
    ModoEvento = 0;
    CambiaSelezione({.id = QStringLiteral("I1"), .tag = QStringLiteral("BIRT")});
    auto f = std::make_unique<fmEvento>();
    f->ImpostaApertura({.modo = ModoFinestra::Campo, .id = QStringLiteral("I1"), .tag = QStringLiteral("BIRT"),
                        .chiave = Variante(qlonglong(40000000))});
    f->Carica();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int persone = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int righe = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const int giri = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(ModuloDistribuito(), percorso);
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;

    const QString riga = QStringLiteral("INSERT INTO Dati (TagIndiId, TagKey, TagTipo, TagProp, TagTesto) VALUES (?, ?, ?, ?, ?)");
    DbArchivio->BeginTrans();
    for (int p = 1; p <= persone; ++p) {
        const QString id = QStringLiteral("I%1").arg(p);
        DbArchivio->Execute(riga, {id, 40000000, QStringLiteral("BIRT"), id, QStringLiteral("Y")});
        DbArchivio->Execute(riga, {id, 40100000, QStringLiteral("PLAC"), QStringLiteral("40000000"), QStringLiteral("Siena")});
        DbArchivio->Execute(riga, {id, 40200000, QStringLiteral("SOUR"), QStringLiteral("40000000"), QStringLiteral("S1")});
        DbArchivio->Execute(riga, {id, 50000000, QStringLiteral("DEAT"), id, QStringLiteral("Y")});
    }
    for (int i = 1; i <= righe; ++i) {
        const bool fonte = i % 2 == 0;
        DbArchivio->Execute(riga, {QStringLiteral("I1"), 40300000 + i, fonte ? QStringLiteral("SOUR") : QStringLiteral("NOTE"),
                                   QStringLiteral("40000000"), fonte ? QVariant(QStringLiteral("S%1").arg(i)) : QVariant()});
    }
    DbArchivio->CommitTrans();

    QElapsedTimer t;
    qint64 lettura = 0, carica = 0, salva = 0;
    int voci = 0;
    for (int g = 1; g <= giri; ++g) {
        t.start();
        const auto sottoalbero = LeggiSottoalbero(QStringLiteral("I1"), 40000000);
        lettura += t.nsecsElapsed();
        if (int(sottoalbero.size()) != righe + 3) {
            std::printf("the sub-tree read %d rows, not %d\n", int(sottoalbero.size()), righe + 3);
            return 1;
        }
        t.restart();
        auto f = apri();
        carica += t.nsecsElapsed();
        voci = f->ListView1(0)->NumeroVoci();
        f->Text1[1]->setText(QStringLiteral("Siena %1").arg(g));
        t.restart();
        f->Command2_Click(0);
        salva += t.nsecsElapsed();
    }
    std::printf("event of %d link rows among %d persons: sub-tree read %.2f ms, load %.1f ms, save %.1f ms "
                "(%d rounds, %d entries listed)\n",
                righe, persone, lettura / 1e6 / giri, carica / 1e6 / giri, salva / 1e6 / giri, giri, voci);
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return voci == righe + 1 ? 0 : 1;
}
