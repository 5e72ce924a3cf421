// Measures the source editor's citations pane on an archive (made by gedcom_gen and
// gedcom_import): the one query that reads every citation of the source, and the first
// visit of the citations tab (the query again, the list's rows built, sorted and shown,
// the first citation loaded). With --cita, every individual of the copy first cites the
// source once, directly under its record, with a PAGE below the pointer. Runs offscreen,
// with its own settings, on a copy of the archive. With --foto PREFIX it also saves the
// window at 1024x768 on each of its three tabs (PREFIX_1.png ..), with --lingua N in the
// language of that column.
//
//   citazioni_bench ARCHIVE.rdb SOURCE [--cita] [--foto PREFIX] [--lingua N]

#include "editors/records/RigheRecord.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/CondivisePrincipale.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "ui/editors/records/fmSour.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace stirpo;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: citazioni_bench ARCHIVE.rdb SOURCE [--cita]\n");
        return 2;
    }
    const QString fonte = QString::fromLocal8Bit(argv[2]);
    bool cita = false;
    QString foto;
    for (int i = 3; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--cita")) cita = true;
        else if (a == QLatin1String("--foto") && i + 1 < argc) foto = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--lingua") && i + 1 < argc) CodiceLingua = QString::fromLocal8Bit(argv[++i]);
    }
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile(archivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The language table is read from the module file of the data folder.
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    ArchivioCorrente = archivio;

    if (cita) {
        QElapsedTimer t;
        t.start();
        DbArchivio->BeginTrans();
        if (DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?"), {fonte}).toLongLong() == 0)
            DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) "
                                               "VALUES (?, 'TITL', ?, 10000000, 'Fonte della misura')"),
                                {fonte, fonte});
        // The pointer takes the top-level index after the record's last one.
        DbArchivio->Execute(QStringLiteral(
                                "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) "
                                "SELECT Individuo.IndiId, 'SOUR', Individuo.IndiId, "
                                "(COALESCE((SELECT MAX(Dati.TagKey) FROM Dati WHERE Dati.TagIndiId = Individuo.IndiId), 0) "
                                "/ 10000000 + 1) * 10000000, ? FROM Individuo"),
                            {fonte});
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) "
                                           "SELECT TagIndiId, 'PAGE', CAST(TagKey AS TEXT), TagKey + 100000, 'p. 1' "
                                           "FROM Dati WHERE TagTipo = 'SOUR' AND TagTesto = ? AND TagProp = TagIndiId"),
                            {fonte});
        DbArchivio->CommitTrans();
        std::printf("every individual cites %s: %.0f ms\n", qPrintable(fonte), t.nsecsElapsed() / 1e6);
    }

    // The query alone, a few times.
    double migliore = 1e18, somma = 0;
    size_t citazioni = 0;
    const int giri = 5;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        citazioni = LeggiCitazioni(fonte).size();
        const double ms = t.nsecsElapsed() / 1e6;
        migliore = std::min(migliore, ms);
        somma += ms;
    }
    std::printf("citations of %s: %zu; the query: best %.1f ms, mean %.1f ms (%d runs)\n", qPrintable(fonte), citazioni,
                migliore, somma / giri, giri);

    // The editor and the first visit of its citations tab.
    CambiaSelezione({.id = fonte});
    QElapsedTimer t;
    t.start();
    auto f = std::make_unique<fmSour>();
    f->ImpostaApertura({.modo = ModoFinestra::Record, .id = fonte});
    f->Carica();
    const double carica = t.nsecsElapsed() / 1e6;
    f->resize(1024, 700);
    f->show();
    QApplication::processEvents();
    t.restart();
    f->TabStrip1->setCurrentIndex(2);
    const double scheda = t.nsecsElapsed() / 1e6;
    t.restart();
    f->ListView1->viewport()->repaint();
    const double disegno = t.nsecsElapsed() / 1e6;
    const int righe = f->ListView1->topLevelItemCount();
    std::printf("source editor loaded in %.1f ms; citations tab first shown in %.1f ms (%d rows built, first citation "
                "loaded), first screen of the list drawn in %.1f ms\n",
                carica, scheda, righe, disegno);
    if (!foto.isEmpty()) {
        f->resize(1024, 768);
        for (int scheda = 0; scheda < 3; ++scheda) {
            f->TabStrip1->setCurrentIndex(scheda);
            QApplication::processEvents();
            f->grab().save(QStringLiteral("%1_%2.png").arg(foto).arg(scheda + 1));
        }
    }
    f->hide();
    f.reset();
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return righe == int(citazioni) ? 0 : 1;
}
