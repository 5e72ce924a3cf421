#pragma once
// An archive for the measuring programs: a copy of the built module file in a temporary
// folder, open as DbArchivio and current, filled by the caller, with the settings in the
// same folder and a presenter that asks nobody.

#include "platform/presenter/Presenter.h"
#include "files/PercorsiCostruzione.h"
#include "platform/registry/Registro.h"
#include "store/Condivise.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

}  // namespace stirpo::bench
