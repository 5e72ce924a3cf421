// Measures the picture strip of the main window on a person with many pictures
// (striscia_immagini [PICTURES] [SCREENSHOT.png]): photographs of 1600 x 1200 pixels, each linked
// through an object record; prints the time the strip takes to be filled and the time
// until it is drawn. Runs offscreen in a temporary folder.

#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/AnteprimaImmagine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace stirpo;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int quante = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Foto.rdb"));
    QFile::copy(ModuloDistribuito(), archivio);
    QFile::setPermissions(archivio, QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    DbArchivio->Execute(QStringLiteral("UPDATE Principale SET Versione = ?"), {VersioneProgramma()});
    ArchivioCorrente = archivio;

    // Ten different photographs, each file written once per picture.
    QVector<QByteArray> foto;
    for (int k = 0; k < 10; ++k) {
        QImage i(1600, 1200, QImage::Format_RGB32);
        i.fill(QColor::fromHsv(k * 36, 160, 220));
        QPainter p(&i);
        p.drawEllipse(200 + k * 50, 200, 800, 600);
        p.end();
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "JPG", 85);
        foto << b;
    }
    {
        jet::TransactionGuard t(*DbArchivio);
        auto riga = DbArchivio->Prepare(QStringLiteral(
            "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int n = 0; n < quante; ++n) {
            const QString file = tmp.filePath(QStringLiteral("foto%1.jpg").arg(n, 3, 10, QLatin1Char('0')));
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(foto[n % foto.size()]);
            f.close();
            const QString oggetto = QStringLiteral("O%1").arg(n);
            riga->exec({oggetto, QStringLiteral("FILE"), oggetto, 10000000, QVariant(), file});
            riga->exec({QStringLiteral("I1"), QStringLiteral("OBJE"), QStringLiteral("I1"), qint64(30000000) + n * 100000,
                        oggetto, QVariant()});
        }
        t.Commit();
    }
    mdiDomo w;
    w.resize(1280, 900);
    w.show();
    QApplication::processEvents();
    QVector<double> riempi, disegna;
    for (int giro = 0; giro < 5; ++giro) {
        w.MostraImmaginiIndividuo(giro % 2 ? QStringLiteral("I2") : QString());   // another record first
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        w.MostraImmaginiIndividuo(QStringLiteral("I1"));
        riempi << t.nsecsElapsed() / 1e6;
        w.repaint();
        QApplication::processEvents();
        disegna << t.nsecsElapsed() / 1e6;
    }
    std::sort(riempi.begin(), riempi.end());
    std::sort(disegna.begin(), disegna.end());
    int lette = 0;
    for (const AnteprimaImmagine* a : w.PanPre) lette += a->Caricata() ? 1 : 0;
    std::printf("pictures %d (%d read while drawn), fill ms: median %.1f max %.1f; fill and first drawing ms: median %.1f max %.1f\n",
                int(w.PanPre.size()), lette, riempi[riempi.size() / 2], riempi.last(), disegna[disegna.size() / 2],
                disegna.last());
    if (argc > 2) w.grab().save(QString::fromLocal8Bit(argv[2]));
    DbArchivio->Close();
    registry::SetSettingsFolder(QString());
    return int(w.PanPre.size()) == quante ? 0 : 1;
}
