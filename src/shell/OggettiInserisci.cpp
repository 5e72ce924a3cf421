#include "shell/OggettiInserisci.h"

#include "files/ImmaginiOggetti.h"
#include "shell/Condivise.h"
#include "shell/RaccogliOggetti.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"

#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

const QDate kGiornoZero(1899, 12, 30);

bool chiedi(int messaggio) {
    return Chiedi({.testo = messaggio, .icona = 3, .pulsanti = {6, 7}}) == 6;
}

// The archive's own object folder under the shared object folder, else the data
// folder's object folder; made when missing.
QString cartellaOggettiArchivio() {
    QString cartella = CartellaOggetti->isEmpty()
                           ? CartellaDati + QStringLiteral("/Oggetti")
                           : CartellaOggetti + QStringLiteral("/Radicario/") +
                                 NomeSenzaEstensione(NomeFileDaPercorso(ArchivioAperto().Name())) +
                                 QStringLiteral("/Oggetti");
    QDir().mkpath(cartella);
    return cartella + QLatin1Char('/');
}

// The record of one file: the counter and its six rows stand or fall together.
QString creaRecord(const QString& percorso, const QString& nome, const QDateTime& adesso) {
    jet::Database& db = ArchivioAperto();
    QString id;
    InTransazione([&] {
        db.Execute(QStringLiteral("UPDATE Principale SET NumOggetti = NumOggetti + 1"));
        id = QStringLiteral("O") + QString::number(db.Scalar(QStringLiteral("SELECT NumOggetti FROM Principale")).toLongLong());
        const QString riga = QStringLiteral(
            "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota, TagData1) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QVariant nulla;
        db.Execute(riga, {id, QStringLiteral("FILE"), id, 10000000, nulla, percorso, nulla});
        db.Execute(riga, {id, QStringLiteral("FORM"), id, 20000000, EstensioneFile(nome), nulla, nulla});
        db.Execute(riga, {id, QStringLiteral("TITL"), id, 30000000, nome, nulla, nulla});
        db.Execute(riga, {id, QStringLiteral("CHAN"), id, 40000000, nulla, nulla, nulla});
        db.Execute(riga, {id, QStringLiteral("DATE"), QStringLiteral("40000000"), 40100000, QStringLiteral("!!/$$"), nulla,
                          double(kGiornoZero.daysTo(adesso.date()))});
        db.Execute(riga, {id, QStringLiteral("TIME"), QStringLiteral("40100000"), 40110000,
                          adesso.time().toString(QStringLiteral("hh:mm:ss")), nulla, nulla});
    });
    return id;
}

}  // namespace

int OggettiInserisci(const FinestraFile& finestra, const QDateTime& adesso) {
    if (!chiedi(798)) return 0;
    const bool copia = chiedi(799);
    if (!ApriData()) return 0;
    int fatti = 0;
    const int righe = finestra.NumeroRighe();
    for (int i = 0; i < righe; ++i) {
        if (!finestra.RigaSelezionata(i)) continue;
        const QString nome = finestra.NomeRiga(i);
        const QString percorso = finestra.CartellaRiga(i) + nome;
        QString registrato = percorso;
        bool pronto = true;
        if (copia) {
            registrato = cartellaOggettiArchivio() + nome;
            if (!QFileInfo::exists(registrato) && !FileReferenziato(registrato))
                pronto = OperazioneFile(QStringLiteral("Copia"), percorso, registrato, false, false).Esito == 0;
        }
        if (!pronto || FileReferenziato(registrato)) continue;
        CambiaSelezione({.id = creaRecord(registrato, nome, adesso)});
        ++fatti;
        AggiungiRigaSelettore(3, nome, IdCorrente);
    }
    return fatti;
}

}  // namespace stirpo
