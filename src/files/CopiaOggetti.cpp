#include "files/CopiaOggetti.h"

#include "files/Condivise.h"
#include "platform/jet/Jet.h"
#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kTestoPercorsoTenuto = 12840;  // the file is missing: the record keeps its path

// A folder that could not be reached or made: the run goes on with the next file.
struct ErroreCopia : std::runtime_error {
    explicit ErroreCopia(const QString& cartella) : std::runtime_error(cartella.toStdString()) {}
};

QString ConSeparatore(QString cartella) {
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella;
}

// Makes the missing folders of a folder path, the outermost first.
void CreaCartelle(const QString& cartella) {
    QStringList elenco{cartella};
    while (!QFileInfo(elenco.last()).isDir()) {
        QString su = elenco.last();
        su.chop(1);
        su = su.left(su.lastIndexOf(QLatin1Char('/')) + 1);
        if (su.isEmpty()) throw ErroreCopia(cartella);
        elenco << su;
    }
    for (int i = elenco.size() - 1; i >= 0; --i) {
        if (QFileInfo(elenco[i]).isDir()) continue;
        if (!QDir().mkdir(elenco[i])) throw ErroreCopia(elenco[i]);
    }
}

}  // namespace

QString CopiaOggettiLavoro::CartellaUtilizzabile(const QString& percorso) {
    if (!percorso.startsWith(QLatin1Char('/')) || percorso.contains(QLatin1Char('\\'))) return {};
    const int ultima = percorso.lastIndexOf(QLatin1Char('/'));
    const QString cartella = percorso.left(ultima + 1);
    for (const QString& parte : cartella.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (parte.startsWith(QLatin1Char('.'))) return {};  // "..", "." and hidden folders
    return cartella;
}

bool CopiaOggettiLavoro::FilePiano(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    const QFileInfo fi(percorso);
    return fi.isFile() && !fi.fileName().startsWith(QLatin1Char('.'));
}

void CopiaOggettiLavoro::Riga(const QString& testo) { Relazione += testo; }

void CopiaOggettiLavoro::Fine() {
    if (Aggiorna) Aggiorna();
}

void CopiaOggettiLavoro::Procedi() {
    if (CodiceOperazione >= 100 && FinestraFiles) {
        for (int i = 0; FinestraFiles && i < FinestraFiles->NumeroRighe(); ++i) {
            if (!FinestraFiles->RigaSelezionata(i)) continue;
            const QString percorso = FinestraFiles->CartellaRiga(i) + FinestraFiles->NomeRiga(i);
            FinestraFiles->ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(104) + QStringLiteral(" - ") +
                                             percorso);
            // One archive that failed does not stop the others.
            CopiaOggetti(true, percorso);
        }
        return;
    }
    CopiaOggetti(false, QString());
}

QString CopiaOggettiLavoro::CopiaFileOggetto(const QString& Destinazione, const QString& Origine) {
    Riga(kCrLf + kCrLf + Origine);
    QString copia;
    if (!FilePiano(Origine)) {
        Riga(QStringLiteral(" ") + VocStr(416));
    } else {
        const QString nome = QFileInfo(Origine).fileName();
        const EsitoOperazioneFile esito = OperazioneFile(QStringLiteral("Copia"), Origine, Destinazione + nome,
                                                         Politica == Sovrascrivi, Politica == Rinomina);
        if (esito.Esito == 0) {
            copia = esito.NuovoNome.isEmpty() ? Destinazione + nome : esito.NuovoNome;
            Riga(QStringLiteral(" ") + VocStr(411 + Politica) + QStringLiteral(" ") + copia);
        } else if (esito.Esito == 2) {
            Riga(QStringLiteral(" ") + VocStr(415));
        } else {
            Riga(QStringLiteral(" ") + VocStr(414));
        }
    }
    Fine();
    return copia;
}

bool CopiaOggettiLavoro::RiportaInNuovaCartella(const QString& cartella, const QString& originale, const QString& nome,
                                                const std::function<void(const QString&)>& riscrivi) {
    const QString copia = CopiaFileOggetto(cartella, PercorsoCartella + nome);
    // A replacement the user refused leaves a file of that name there: the path follows.
    const QString nuovo = !copia.isEmpty() ? copia : FilePiano(cartella + nome) ? cartella + nome : QString();
    if (nuovo.isEmpty()) {
        // No file to point at: the record keeps the path it had, and the file is missing.
        Riga(kCrLf + originale + QStringLiteral(" ") + VocStr(kTestoPercorsoTenuto));
        Fine();
        return false;
    }
    riscrivi(nuovo);
    return true;
}

bool CopiaOggettiLavoro::Conferma(bool DaFinestraFile, const QString& Archivio, QString& nuovaCartella) {
    // Each question offers OK and cancel.
    int risposta = 0;
    auto chiedi = [&risposta](int testo, const QStringList& parametri) {
        risposta = stirpo::Chiedi({.testo = testo, .pulsanti = {1, 2}, .parametri = parametri});
    };
    const QString archivio = DaFinestraFile ? Archivio : PercorsoArchivio;
    if (ModoBackup) {
        chiedi(83, {DaFinestraFile ? VocStr(654) + QStringLiteral(" (") + Archivio + QStringLiteral(")")
                                   : PercorsoArchivio,
                    PercorsoCartella});
    } else if (Modo == CartelleArchivio) {
        chiedi(80, {PercorsoCartella, archivio});
    } else if (Modo == NuovaCartella) {
        FolderRequest f;
        f.prompt = VocStr(301) + kCrLf + archivio;
        f.title = VocStr(691);
        f.folder = TogliBarraFinale(archivio);
        f.newAllowed = true;
        if (!presenter().chooseFolder(f, &nuovaCartella) || nuovaCartella.isEmpty()) return false;
        nuovaCartella = ConSeparatore(nuovaCartella);
        chiedi(81, {archivio, PercorsoCartella, nuovaCartella});
    } else {
        chiedi(82, {archivio, PercorsoCartella});
    }
    return risposta == 1;
}

bool CopiaOggettiLavoro::CopiaRiga(const RigaFile& r, const QString& nuovaCartella,
                                   const std::function<void(const QString&)>& riscrivi) {
    try {
        const QString nome = NomeFileDaPercorso(r.percorso);
        if (ModoBackup) {
            if (FilePiano(r.percorso)) CopiaFileOggetto(PercorsoCartella, r.percorso);
            else Riga(kCrLf + kCrLf + r.percorso + QStringLiteral(" ") + VocStr(416));
            Fine();
            return false;
        }
        if (Modo == CartelleArchivio) {
            const QString cartella = CartellaUtilizzabile(r.percorso);
            if (cartella.isEmpty() || nome.isEmpty()) {
                Riga(kCrLf + kCrLf + r.percorso + QStringLiteral(" ") + VocStr(420));
                Fine();
            } else {
                if (!QFileInfo(cartella).isDir()) CreaCartelle(cartella);
                CopiaFileOggetto(cartella, PercorsoCartella + nome);
            }
            return false;
        }
        if (Modo == NuovaCartella) return RiportaInNuovaCartella(nuovaCartella, r.percorso, nome, riscrivi);
        // The stored paths alone point at the backup folder, where the file is.
        Riga(kCrLf + kCrLf + r.percorso);
        bool cambiato = false;
        if (!FilePiano(PercorsoCartella + nome)) {
            Riga(QStringLiteral(" ") + VocStr(414));
        } else {
            riscrivi(PercorsoCartella + nome);
            cambiato = true;
            Riga(QStringLiteral(" ") + VocStr(421) + QStringLiteral(" ") + PercorsoCartella + nome);
        }
        Fine();
        return cambiato;
    } catch (const ErroreCopia&) {
        Riga(kCrLf + VocStr(418));
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::DiskFull) {
            Riga(kCrLf + VocStr(417));
            Fine();
            throw;
        }
        Riga(kCrLf + VocStr(414) + QStringLiteral(" ") + e.description());
    } catch (const std::exception& e) {
        Riga(kCrLf + VocStr(414) + QStringLiteral(" ") + QString::fromUtf8(e.what()));
    }
    Fine();
    return false;
}

bool CopiaOggettiLavoro::CopiaRighe(const QVector<RigaFile>& righe, const QString& nuovaCartella,
                                    LavoroLungo& lavoro) {
    // The restores that point the rows elsewhere rewrite them in one transaction.
    const bool riscrive = !ModoBackup && Modo != CartelleArchivio;
    std::unique_ptr<jet::TransactionGuard<jet::Database>> transazione;
    std::unique_ptr<jet::Statement> aggiorna;
    if (riscrive) {
        transazione = std::make_unique<jet::TransactionGuard<jet::Database>>(*DbArchivio);
        aggiorna = std::make_unique<jet::Statement>(
            *DbArchivio, QStringLiteral("UPDATE Dati SET TagNota = ? WHERE TagIndiId = ? AND TagKey = ? AND TagTipo = 'FILE'"));
    }

    bool cambiati = false;
    for (const RigaFile& r : righe) {
        try {
            if (CopiaRiga(r, nuovaCartella, [&](const QString& nuovo) { aggiorna->exec({nuovo, r.id, r.chiave}); }))
                cambiati = true;
        } catch (const jet::JetError&) {
            break;   // the disk is full: nothing more can be written
        }
        if (!lavoro.passo()) {
            Riga(kCrLf + VocStr(415));
            Fine();
            break;
        }
    }
    if (transazione) {
        try {
            aggiorna.reset();
            transazione->Commit();
        } catch (const std::exception& e) {
            cambiati = false;
            Riga(kCrLf + VocStr(414) + QStringLiteral(" ") + QString::fromUtf8(e.what()));
            Fine();
        }
    }
    return cambiati;
}

bool CopiaOggettiLavoro::CopiaOggetti(bool DaFinestraFile, const QString& Archivio) {
    QString nuovaCartella;
    if (!Conferma(DaFinestraFile, Archivio, nuovaCartella)) return true;
    if (DaFinestraFile) PercorsoArchivio = Archivio;

    LavoroLungo lavoro(ModoBackup ? 101 : 102);
    if (!lavoro.avviato()) return false;
    if (Abilita) Abilita(false);
    struct Riabilita {
        std::function<void(bool)>& f;
        ~Riabilita() {
            if (f) f(true);
        }
    } riabilita{Abilita};

    ArchivioCorrente = PercorsoArchivio;
    if (!ApriData(QString()) || !DbArchivio || !DbArchivio->isOpen()) return false;
    lavoro.turnoOra();

    QVector<RigaFile> righe;
    {
        jet::Statement q(*DbArchivio, QStringLiteral("SELECT TagNota, TagIndiId, TagKey FROM Dati WHERE TagTipo = 'FILE' "
                                                     "ORDER BY rowid"));
        while (q.step()) righe.push_back({q.text(0), q.text(1), q.integer(2)});
    }
    if (righe.isEmpty()) {
        Relazione = kCrLf + Relazione + kCrLf + VocStr(419);
        Fine();
        return true;
    }

    if (CopiaRighe(righe, nuovaCartella, lavoro)) AvvisaArchivio(PercorsoArchivio);
    return true;
}

}  // namespace stirpo
