#pragma once
// An archive for the measuring programs: a copy of the built module file in a temporary
// folder, open as DbArchivio and current, filled by the caller, with the settings in the
// same folder and a presenter that asks nobody.

#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace stirpo::bench {

struct ArchivioBench {
    QTemporaryDir cartella;
    std::unique_ptr<Presenter> precedente;

    explicit ArchivioBench(const std::function<void(jet::Database&)>& riempi) {
        QDir().mkpath(cartella.filePath(QStringLiteral("settings")));
        registry::SetSettingsFolder(cartella.filePath(QStringLiteral("settings")));
        AzzeraCondiviseArchivio();
        CartellaDati = cartella.path();
        CartellaArchivio = cartella.path();
        QFile::copy(ModuloCostruito(), cartella.filePath(QStringLiteral("Stirpo.mod")));
        const QString percorso = cartella.filePath(QStringLiteral("Bench.rdb"));
        QFile::copy(ModuloCostruito(), percorso);
        QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
        ArchivioCorrente = percorso;
        riempi(*DbArchivio);
        precedente = installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    }
    ~ArchivioBench() {
        installPresenter(std::move(precedente));
        AzzeraCondiviseArchivio();
        registry::SetSettingsFolder(QString());
    }
};

// Copies the archive into the folder, which becomes the settings' and the data folder
// (the module file is prepared there), and makes the copy the current archive. False,
// said on stderr under the program's name, when it cannot be copied.
inline bool CopiaArchivioMisura(const QTemporaryDir& cartella, const QString& origine, const char* programma) {
    registry::SetSettingsFolder(cartella.path());
    registry::SaveSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("PathMod"), cartella.path());
    PreparaCartellaDati();
    const QString archivio = cartella.filePath(QStringLiteral("Misura.rdb"));
    if (!QFile::copy(QFileInfo(origine).absoluteFilePath(), archivio)) {
        std::fprintf(stderr, "%s: cannot copy %s\n", programma, qPrintable(origine));
        return false;
    }
    QFile(archivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ArchivioCorrente = archivio;
    return true;
}

// The peak memory of this process so far, in MB (0 where the system does not say).
inline double PiccoMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Runs a step and prints its seconds and the peak memory so far.
inline void Misura(const char* cosa, const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    std::printf("%-52s %8.3f s  peak %7.1f MB\n", cosa, t.nsecsElapsed() / 1e9, PiccoMB());
    std::fflush(stdout);
}

// The descendant tree of the chart benches: a root with its descendants over the given
// generations (9: 9,840 descendants), three children each, every family with one spouse.
// Gives the number of persons.
inline qint64 InserisciDiscendenti(jet::Database& db, int livelli = 9) {
    jet::TransactionGuard<jet::Database> t(db);
    qint64 ultimo = 1;
    for (int g = 1, n = 1; g < livelli; ++g) {
        n *= 3;
        ultimo += n;
    }
    auto persona = db.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"));
    for (qint64 i = 1; i <= ultimo; ++i) {
        persona->bindText(0, QStringLiteral("I%1").arg(i));
        persona->bindText(1, QStringLiteral("Nome%1 /Cognome%2/").arg(i).arg(i % 97));
        persona->bindText(2, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        persona->run();
    }
    auto coniuge = db.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"));
    auto figlio = db.Prepare(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES (?, ?)"));
    qint64 prossimo = 2;
    for (qint64 p = 1; prossimo <= ultimo; ++p) {
        const QString f = QStringLiteral("F%1").arg(p);
        coniuge->bindText(0, QStringLiteral("I%1").arg(p));
        coniuge->bindText(1, f);
        coniuge->run();
        for (int k = 0; k < 3; ++k) {
            figlio->bindText(0, QStringLiteral("I%1").arg(prossimo++));
            figlio->bindText(1, f);
            figlio->run();
        }
    }
    t.Commit();
    return ultimo;
}

}  // namespace stirpo::bench
