#include "files/CopiaArchivio.h"

#include "files/CartelleDati.h"
#include "files/OperazioniFile.h"
#include "platform/jet/Jet.h"
#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "windows/Avvisi.h"
#include "windows/Servizi.h"

#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

constexpr int kStessaCartella = 20201;  // the copy would be the file itself: another folder

bool Backup(quint8 modo) { return modo < 3; }

int TitoloModo(quint8 modo) {
    switch (modo) {
    case 0: return 287;
    case 31: return 290;
    case 32: return 291;
    default: return 289;
    }
}

QString ConSeparatore(QString cartella) {
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella;
}

// A file the copy would put where an archive belongs must be an archive: opened read
// only, it has the tag table. Anything else fails as an unrecognised database.
void ControllaArchivio(const QString& percorso) {
    bool buono = false;
    try {
        auto db = WsArchivio.OpenDatabase(percorso, false, true, PasswordArchivio());
        try {
            db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE 0 = 1"));
            buono = true;
        } catch (const jet::JetError&) {
        }
        db->Close();
    } catch (const jet::JetError& e) {
        // An archive still under the older password is an archive all the same.
        buono = e.number() == jet::Err::NotAValidPassword;
    }
    if (!buono) throw jet::JetError(jet::Err::NotADatabase, percorso);
}

// The failure rule of both procedures: the message by the error, then the archive that
// was current open again; the procedure then ends cancelled.
void Fallimento(const std::exception& e, const QString& percorso, bool backup) {
    const auto* j = dynamic_cast<const jet::JetError*>(&e);
    const int numero = j ? j->number() : 0;
    Domanda d{.icona = 5, .parametri = {percorso}};
    if (numero == jet::Err::DiskFull) d.testo = 203, d.icona = 2;
    else if (numero == jet::Err::NotADatabase) d.testo = 202, d.icona = 2;
    else d.testo = backup ? 30 : 62;
    Chiedi(d);
    RiapriArchivioCorrente();
}

}  // namespace

bool RiapriArchivioCorrente(const QString& percorso) {
    const QString archivio = percorso.isEmpty() ? ArchivioCorrente : percorso;
    if (archivio.isEmpty() || !QFileInfo(archivio).isFile()) return true;
    bool aperto = false;
    try {
        aperto = ApriArchivio(archivio);
    } catch (const std::exception&) {
    }
    // Nothing is left open when the archive cannot be opened and none was open.
    if (!aperto) return false;
    ArchivioCorrente = archivio;
    return true;
}

namespace {

// The archive file to copy, picked by the user where the mode keeps its files: compaction
// copies in Old, deleted archives in the bin, archives in the archive folder. Empty when
// cancelled (no failure: nothing is said).
QString scegliOrigine(quint8 Modo, const QString& Percorso) {
    FileRequest r;
    r.save = false;
    r.title = VocStr(TitoloModo(Modo));
    r.fileName = Percorso.isEmpty() ? QString() : NomeFileDaPercorso(Percorso);
    if (Modo == 32) {
        r.defaultExtension = QStringLiteral("old");
        r.filter = QStringLiteral("Files Radicario|*.old");
        r.folder = CartellaDati + QStringLiteral("/Old");
    } else {
        r.defaultExtension = QStringLiteral("rdb");
        r.filter = QStringLiteral("Files Radicario|*.rdb");
        r.folder = Modo == 31 ? CartellaDati + QStringLiteral("/Cestino") : CartellaArchivio;
    }
    QString origine;
    if (!presenter().chooseFile(r, &origine)) origine.clear();
    return origine;
}

// The question for the folder the copies go to.
FolderRequest richiestaCartellaCopie(bool backup) {
    FolderRequest f;
    f.prompt = VocStr(backup ? 299 : 300);
    f.title = VocStr(backup ? 101 : 102);
    // A backup is offered a folder of its own: a copy beside its archive would be the
    // archive itself. A restore is offered the folder of the archives.
    QString proposta = CartellaArchivio.isEmpty() && !CartellaDati.isEmpty() ? CartellaRdb() : CartellaArchivio;
    if (backup && !CartellaDati.isEmpty()) {
        proposta = CartellaDati + QStringLiteral("/Copie");
        QDir().mkpath(proposta);
    }
    f.folder = ConSeparatore(proposta);
    f.newAllowed = true;
    return f;
}

// The copy of origine in cartella: under its own name, a compaction copy as an archive.
QString destinazioneIn(const QString& cartella, const QString& origine) {
    QString d = cartella + NomeFileDaPercorso(origine);
    if (d.right(3).compare(QLatin1String("old"), Qt::CaseInsensitive) == 0) d = d.left(d.size() - 3) + QStringLiteral("rdb");
    return d;
}

// The folder the copy goes to, with its final "/"; "" when the user cancels. A backup goes
// to the folder remembered in this run (asked the first time and from the file window).
// A restore is asked every time, starting in the archives' folder: the folder remembered
// is the backups' one, and a restored archive belongs where the archives are. A folder in
// which the copy would be the file itself is refused and asked again.
QString cartellaDestinazione(bool backup, const QString& Chiave, const QString& origine) {
    bool chiedi = !backup || Chiave == ChiaveEsportazioneFiles || CartellaCopie.isEmpty();
    QString cartella = CartellaCopie;
    for (;;) {
        if (chiedi) {
            QString scelta;
            if (!presenter().chooseFolder(richiestaCartellaCopie(backup), &scelta) || scelta.isEmpty()) return {};
            cartella = ConSeparatore(scelta);
        }
        if (!StessoFile(origine, destinazioneIn(cartella, origine))) break;
        Chiedi({.testo = kStessaCartella, .icona = 2, .parametri = {origine, cartella}});
        chiedi = true;
    }
    if (backup) CartellaCopie = cartella;
    return cartella;
}

// The copy is there, whole: a success is said only of a copy that happened.
bool copiaFatta(const QString& origine, const QString& destinazione) {
    const QFileInfo d(destinazione);
    return d.isFile() && d.size() == QFileInfo(origine).size();
}

// ChiediPercorsoArchivio's work; false when no copy was made (cancelled or failed).
bool chiediPercorso(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso, QString& Destinazione) {
    const bool backup = Backup(Modo);
    QString origine;
    try {
        SpostaInOld();
        origine = SenzaDialogo ? Percorso : scegliOrigine(Modo, Percorso);
        if (origine.isEmpty()) return false;
        const QString cartella = cartellaDestinazione(backup, Chiave, origine);
        if (cartella.isEmpty()) return false;
        Destinazione = destinazioneIn(cartella, origine);
        // No archive file is in use during the copy; only an archive is written where
        // archives are kept, or kept as a backup.
        ChiudiDatabase(QStringLiteral("*"));
        ControllaArchivio(origine);
        const EsitoOperazioneFile esito = OperazioneFile(QStringLiteral("Copia"), origine, Destinazione, false, false);
        // A replacement the user refused is no failure: nothing was copied, nothing is said.
        const bool rifiutato = esito.Esito == 2;
        const bool copiato = esito.Esito == 0 && copiaFatta(origine, Destinazione);
        if (copiato) {
            Chiedi({.testo = backup ? 29 : 61, .icona = 4, .parametri = {origine, Destinazione}});
            AvvisaArchivio(Destinazione);
        } else if (!rifiutato) {
            Chiedi({.testo = backup ? 30 : 62, .icona = 5, .parametri = {origine}});
        }
        // A copy made with the archive that was current lost on the way ends cancelled too.
        const bool riaperto = RiapriArchivioCorrente();
        return copiato && riaperto;
    } catch (const std::exception& e) {
        Fallimento(e, origine.isEmpty() ? Percorso : origine, backup);
        return false;
    }
}

}  // namespace

bool ChiediPercorsoArchivio(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso,
                            QString& Destinazione) {
    return chiediPercorso(Modo, Chiave, SenzaDialogo, Percorso, Destinazione);
}

bool CopiaApriArchivio(quint8 Modo, bool DaFileWindow, QString& Percorso) {
    const bool backup = Backup(Modo);
    try {
        SpostaInOld();
        if (Chiedi({.testo = backup ? 214 : 213, .icona = 2, .pulsanti = {6, 7}}) != 6) return true;
        FolderRequest f;
        f.prompt = VocStr(backup ? 297 : 298);
        f.title = VocStr(101);
        f.folder = ConSeparatore(CartellaArchivio);
        f.newAllowed = backup;
        QString cartella;
        if (presenter().chooseFolder(f, &cartella) && !cartella.isEmpty()) {
            RichiestaCopia r;
            r.backup = backup;
            r.daFinestraFile = DaFileWindow;
            r.archivio = DaFileWindow ? QString() : Percorso;
            r.cartella = ConSeparatore(cartella);
            if (const auto& mostra = Servizi().MostraCopiaOggetti) mostra(r);
        }
        return Percorso.isEmpty() || RiapriArchivioCorrente(Percorso);
    } catch (const std::exception& e) {
        Fallimento(e, Percorso, backup);
        return false;
    }
}

bool BackUpArchivioCorrente() {
    QString percorso = ArchivioCorrente;
    QString destinazione;
    if (!ChiediPercorsoArchivio(0, QStringLiteral("Primo"), false, percorso, destinazione)) return false;
    percorso = ArchivioCorrente;
    CopiaApriArchivio(1, false, percorso);
    return true;
}

}  // namespace stirpo
