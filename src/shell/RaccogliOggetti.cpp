#include "shell/RaccogliOggetti.h"

#include "dialogs/Opzioni.h"
#include "files/Avvertimenti.h"
#include "platform/jet/Jet.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace stirpo {

namespace {

// A file the gathering may take: a regular file, not a link, whose name and folders do
// not begin with "." (an archive from elsewhere never reaches configuration files).
bool DaRaccogliere(const QString& percorso) {
    if (!percorso.startsWith(QLatin1Char('/'))) return false;
    for (const QString& parte : percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (parte.startsWith(QLatin1Char('.'))) return false;
    const QFileInfo fi(percorso);
    return fi.isFile() && !fi.isSymLink();
}

struct Spostamento {
    QString da;
    QString a;
};

// Puts the files of a failed run back: the moved ones where they were, the copies away.
void Annulla(const QVector<Spostamento>& fatti, bool mossi) {
    for (int i = fatti.size() - 1; i >= 0; --i) {
        if (mossi) QFile::rename(fatti[i].a, fatti[i].da);
        else QFile::remove(fatti[i].a);
    }
}

}  // namespace

bool FileReferenziato(const QString& Percorso) {
    if (!DbArchivio || !DbArchivio->isOpen()) return false;
    // The engine folds only ASCII letters: the candidates of the same length are compared here.
    jet::Statement q(*DbArchivio, QStringLiteral("SELECT TagNota FROM Dati WHERE TagTipo = 'FILE' AND length(TagNota) = length(?)"));
    q.bindText(0, Percorso);
    while (q.step())
        if (q.text(0).compare(Percorso, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void RaccogliOggetti() {
    PaginaOpzioni = 5;
    MostraConServizio(Servizi().MostraOpzioni);
    if (!DbArchivio || !DbArchivio->isOpen()) ApriData(QString());
    if (!DbArchivio || !DbArchivio->isOpen()) return;
    jet::Database& db = *DbArchivio;
    const QString bersaglio = CartellaOggettiArchivio(db.Name());
    if (Chiedi({.testo = 821, .icona = 3, .pulsanti = {6, 7},
                .parametri = {VocStr(EliminaOriginali ? 822 : 823), bersaglio}}) == 7) return;

    struct RigaFile {
        QString percorso;
        QString id;
    };
    QVector<RigaFile> righe;
    {
        jet::Statement q(db, QStringLiteral("SELECT TagNota, TagIndiId FROM Dati WHERE TagTipo = 'FILE' AND TagIndiId <> 'H1' "
                                            "ORDER BY rowid"));
        while (q.step()) righe.push_back({q.text(0), q.text(1)});
    }
    if (righe.isEmpty()) return;
    QDir().mkpath(bersaglio);

    LavoroLungo lavoro(250);
    if (!lavoro.avviato()) return;
    const bool muovi = EliminaOriginali;
    QVector<Spostamento> fatti;
    QHash<QString, QString> nuovi;  // a path moved in this run and where it went
    bool cambiati = false;
    try {
        jet::TransactionGuard<jet::Database> transazione(db);
        jet::Statement aggiorna(db, QStringLiteral("UPDATE Dati SET TagNota = ? WHERE TagTipo = 'FILE' AND TagIndiId = ? "
                                                   "AND TagNota = ?"));
        for (const RigaFile& r : righe) {
            QString nuovo = nuovi.value(r.percorso);
            if (nuovo.isEmpty()) {
                if (!DaRaccogliere(r.percorso)) continue;
                const QString destinazione = bersaglio + QFileInfo(r.percorso).fileName();
                if (r.percorso.compare(destinazione, Qt::CaseInsensitive) == 0) continue;
                const EsitoOperazioneFile esito =
                    OperazioneFile(muovi ? QStringLiteral("Muovi") : QStringLiteral("Copia"), r.percorso, destinazione, false, true);
                if (esito.Esito != 0) continue;
                nuovo = esito.NuovoNome.isEmpty() ? destinazione : esito.NuovoNome;
                fatti.push_back({r.percorso, nuovo});
                // Another record naming the same file follows it rather than keeping a path
                // that is gone.
                if (muovi) nuovi.insert(r.percorso, nuovo);
            }
            aggiorna.exec({nuovo, r.id, r.percorso});
            cambiati = true;
            if (!lavoro.passo()) break;
        }
        transazione.Commit();
    } catch (...) {
        Annulla(fatti, muovi);
        throw;
    }
    if (cambiati) AvvisaArchivio(db.Name());
}

}  // namespace stirpo
