#include "store/Archivio.h"

#include "store/Condivise.h"
#include "store/Errori.h"

#include <QFileInfo>

namespace stirpo {

// pending: upgrade check, old-password conversion, file check with message 57, reopening
// of the previous archive and the status panel are not built yet.
void ApriData(const QString& percorso) {
    EsitoAnnullato = 0;
    ArchivioModificato = 1;
    const QString bersaglio = percorso.isEmpty() ? ArchivioCorrente : percorso;
    try {
        if (DbArchivio && DbArchivio->isOpen() &&
            DbArchivio->Name().compare(QFileInfo(bersaglio).absoluteFilePath(), Qt::CaseInsensitive) == 0)
            return;
        if (DbArchivio) DbArchivio->Close();
        DbArchivio = WsArchivio.OpenDatabase(bersaglio, true, false, PasswordArchivio());
        LunghezzaTesto = DbArchivio->FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ApriData"), 0);
        EsitoAnnullato = 1;
    }
}

QString NomeFileDaPercorso(const QString& percorso) {
    QString nome = percorso.mid(percorso.lastIndexOf(QLatin1Char('\\')) + 1);
    return nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TogliBarraFinale(const QString& percorso) {
    const qsizetype ultima = qMax(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return ultima < 0 ? QString() : percorso.left(ultima + 1);
}

}  // namespace stirpo
