#include "files/CopiaArchivio.h"

#include "files/RecuperoArchivio.h"
#include "platform/jet/Jet.h"
#include "platform/jet/JetDanno.h"
#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "platform/shell/OperazioniShell.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace stirpo {

namespace {

constexpr int kStessaCartella = 20201;         // the copy would be the file itself: another folder
constexpr int kCopiaDanneggiata = 20241;       // the file to restore is damaged: copy it all the same?
constexpr int kRipristinoConservato = 20242;   // restored; the archive it replaced kept in Old
constexpr int kBackupDanneggiato = 20245;      // the archive to back up is damaged: nothing copied; recover?
constexpr int kBackupDannoTrovato = 22110;     // the same, saying what was found damaged
constexpr int kCopiaDannoTrovato = 22111;      // the file to restore is damaged, saying what was found: copy it?
constexpr int kBackupConservato = 20246;       // backed up; the backup it replaced kept in Old
constexpr int kSostituzioneInterrotta = 20250; // a copy stopped halfway: the file it replaced kept in Old

// The note of a copy that replaces a file: beside the copy of that file kept in the Old
// folder, it names the file replaced, from before the copy is made until the replacement
// is over. One left behind is the mark of a backup or restore that was stopped.
const QString kSuffissoNota = QStringLiteral(".sostituzione");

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
// only, it has the tag table. Anything else fails as an unrecognised database; a file the
// engine finds damaged fails as damaged.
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
        if (e.number() == jet::Err::Damaged) throw;
        // An archive still under the older password is an archive all the same.
        buono = e.number() == jet::Err::NotAValidPassword;
    }
    if (!buono) throw jet::JetError(jet::Err::NotADatabase, percorso);
}

// The failure rule of both procedures: the message by the error (a damaged file or one
// that is no archive named as such), then the archive that was current open again; the
// procedure then ends cancelled.
void Fallimento(const std::exception& e, const QString& percorso, bool backup) {
    if (!SegnalaArchivioGuasto(e, percorso)) {
        const auto* j = dynamic_cast<const jet::JetError*>(&e);
        if (j && j->number() == jet::Err::DiskFull) Chiedi({.testo = 203, .icona = 2, .parametri = {percorso}});
        else Chiedi({.testo = backup ? 30 : 62, .icona = 5, .parametri = {percorso}});
    }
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

// The backups' folder: the one chosen in this run, else the one a backup is offered.
QString cartellaBackup() {
    if (!CartellaCopie.isEmpty()) return CartellaCopie;
    return CartellaDati.isEmpty() ? CartellaArchivio : CartellaDati + QStringLiteral("/Copie");
}

// The archive file to copy, picked by the user where the mode keeps its files: compaction
// copies in Old, deleted archives in the bin, backups in the backups' folder, archives to
// back up in the archive folder. Empty when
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
        r.folder = Modo == 31 ? CartellaDati + QStringLiteral("/Cestino") : Modo == 30 ? cartellaBackup() : CartellaArchivio;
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

// The two files hold the same bytes.
bool stessiByte(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kBlocco = 1 << 20;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kBlocco);
        if (x.isEmpty() || x != fb.read(kBlocco)) return false;
    }
    return fb.atEnd();
}

// Writes the note of a replacement: the path of the file replaced, synced to disk.
void scriviNota(const QString& nota, const QString& sostituito) {
    QFile f(nota);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(sostituito.toUtf8()) < 0 || !f.flush())
        throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(nota));
    ::fsync(f.handle());
}

// The copy is there, whole: a success is said only of a copy that happened.
bool copiaFatta(const QString& origine, const QString& destinazione) {
    const QFileInfo d(destinazione);
    return d.isFile() && d.size() == QFileInfo(origine).size();
}

// True for a sound archive (its check done); false for a damaged one, what was found
// damaged in *danno (empty when only the engine's check found it); a file that is no
// archive is refused.
bool origineIntegra(const QString& origine, QString* danno) {
    switch (EsaminaArchivio(origine, true, danno)) {
    case StatoArchivio::Integro:
        ControllaArchivio(origine);
        return true;
    case StatoArchivio::NonArchivio:
        throw jet::JetError(jet::Err::NotADatabase, origine);
    case StatoArchivio::Danneggiato:
        break;
    }
    return false;
}

// A restore is checked before it copies anything: the engine's full check of the file to
// restore. A damaged one is said so, with what was found, and copied only when the user
// wants it all the same (a recovery of the copy can then read its rows); a file that is no
// archive is refused. True when the copy may go on.
bool origineRipristinabile(const QString& origine, const QString& destinazione) {
    QString danno;
    if (origineIntegra(origine, &danno)) return true;
    const Domanda d = danno.isEmpty()
                          ? Domanda{.testo = kCopiaDanneggiata, .icona = 2, .pulsanti = {6, 7}, .parametri = {origine, destinazione},
                                    .predefinito = 1}
                          : Domanda{.testo = kCopiaDannoTrovato, .icona = 2, .pulsanti = {6, 7},
                                    .parametri = {origine, destinazione, danno}, .predefinito = 1};
    return Chiedi(d) == 6;
}

// A backup is checked before it copies anything, as a restore is: a copy of a damaged
// archive would replace a sound older backup with one that cannot be opened. A damaged
// one is said so, with what was found, nothing is copied, and the recovery is offered
// (recuperato: taken and done); a file that is no archive is refused. True when the copy
// may go on.
bool origineCopiabile(const QString& origine, const QString& destinazione, bool* recuperato) {
    QString danno;
    if (origineIntegra(origine, &danno)) return true;
    *recuperato = danno.isEmpty() ? OffriRecupero(origine, kBackupDanneggiato, {origine, destinazione})
                                  : OffriRecupero(origine, kBackupDannoTrovato, {origine, destinazione, danno});
    return false;
}

// What a copy did: the outcome of the copy and where the file it replaced is kept.
struct Ripristino {
    qint16 esito = 0;     // as EsitoOperazioneFile: 0 copied, 1 failed, 2 the replacement refused
    QString conservato;   // the archive that stood at the destination, now in the Old folder
};

// The copy of a backup or a restore. An archive already at the destination (an older
// backup, an archive) is replaced only after the copy's own question; a copy of it is kept
// in the Old folder first, and goes again when nothing replaced it.
Ripristino sostituisci(const QString& origine, const QString& destinazione) {
    Ripristino r;
    QString nota;
    if (QFileInfo::exists(destinazione)) {
        const QString nome = NomeFileDaPercorso(destinazione);
        r.conservato = NomeLiberoOld(destinazione, CartellaDati + QStringLiteral("/Old/") +
                                                       nome.left(qMax<qsizetype>(0, nome.size() - 4)) + QStringLiteral(".old"));
        // The note goes first, so that a stop at any moment leaves it beside whatever the
        // copy left.
        nota = r.conservato + kSuffissoNota;
        scriviNota(nota, destinazione);
        QString errore;
        if (!shell::CopyFileSafely(destinazione, r.conservato, &errore)) {
            QFile::remove(nota);
            throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(r.conservato, errore));
        }
        if (PuntoSostituzione) PuntoSostituzione(1);
    }
    r.esito = OperazioneFile(QStringLiteral("Copia"), origine, destinazione, false, false).Esito;
    if (r.esito == 0 && !copiaFatta(origine, destinazione)) r.esito = 1;
    if (!nota.isEmpty() && PuntoSostituzione) PuntoSostituzione(2);
    if (r.esito != 0 && !r.conservato.isEmpty()) {
        QFile::remove(r.conservato);
        r.conservato.clear();
    }
    if (!nota.isEmpty()) QFile::remove(nota);
    return r;
}

// ChiediPercorsoArchivio's work; false when no copy was made (cancelled or failed).
bool chiediPercorso(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso, QString& Destinazione) {
    const bool backup = Backup(Modo);
    QString origine;
    try {
        SpostaInOld();
        PulisciSostituzioniInterrotte();
        origine = SenzaDialogo ? Percorso : scegliOrigine(Modo, Percorso);
        if (origine.isEmpty()) return false;
        const QString cartella = cartellaDestinazione(backup, Chiave, origine);
        if (cartella.isEmpty()) return false;
        Destinazione = destinazioneIn(cartella, origine);
        // No archive file is in use during the copy; only an archive is written where
        // archives are kept, or kept as a backup.
        ChiudiDatabase(QStringLiteral("*"));
        bool recuperato = false;
        if (backup ? !origineCopiabile(origine, Destinazione, &recuperato) : !origineRipristinabile(origine, Destinazione)) {
            // A damaged archive that was not recovered is not opened again: it would only
            // be said damaged a second time.
            if (!backup || recuperato || !StessoFile(origine, ArchivioCorrente)) RiapriArchivioCorrente();
            return false;
        }
        const Ripristino r = sostituisci(origine, Destinazione);
        // A replacement the user refused is no failure: nothing was copied, nothing is said.
        const bool rifiutato = r.esito == 2;
        const bool copiato = r.esito == 0 && copiaFatta(origine, Destinazione);
        if (copiato) {
            if (r.conservato.isEmpty())
                Chiedi({.testo = backup ? 29 : 61, .icona = 4, .parametri = {origine, Destinazione}});
            else
                Chiedi({.testo = backup ? kBackupConservato : kRipristinoConservato, .icona = 4,
                        .parametri = {origine, Destinazione, r.conservato}});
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

QStringList PulisciSostituzioniInterrotte() {
    QStringList tenute;
    if (CartellaDati.isEmpty()) return tenute;
    const QDir old(CartellaDati + QStringLiteral("/Old"));
    const QStringList note = old.entryList({QLatin1Char('*') + kSuffissoNota}, QDir::Files);
    if (note.isEmpty()) return tenute;
    QStringList copie = old.entryList(QDir::Files);
    copie.removeIf([](const QString& c) { return c.endsWith(kSuffissoNota); });
    for (const QString& n : note) {
        const QString nota = old.filePath(n);
        const QString conservato = nota.left(nota.size() - kSuffissoNota.size());
        QString sostituito;
        {
            QFile f(nota);
            if (f.open(QIODevice::ReadOnly)) sostituito = QString::fromUtf8(f.readAll());
        }
        if (QFileInfo(conservato).isFile()) {
            // One more copy of a file still kept: of the file it was made of, where the
            // replacement never came, or of another copy in the Old folder.
            bool doppia = !sostituito.isEmpty() && QFileInfo(sostituito).isFile() && stessiByte(conservato, sostituito);
            for (qsizetype i = 0; !doppia && i < copie.size(); ++i) {
                const QString altra = old.filePath(copie[i]);
                doppia = QFileInfo::exists(altra) && !StessoFile(altra, conservato) && stessiByte(conservato, altra);
            }
            if (doppia) {
                QFile::remove(conservato);
            } else {
                tenute << conservato;
                Chiedi({.testo = kSostituzioneInterrotta, .icona = 2, .parametri = {sostituito, conservato}});
            }
        }
        QFile::remove(nota);
    }
    return tenute;
}

bool ChiediPercorsoArchivio(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso,
                            QString& Destinazione) {
    return chiediPercorso(Modo, Chiave, SenzaDialogo, Percorso, Destinazione);
}

bool ChiediCopiaOggetti(quint8 Modo) { return Chiedi({.testo = Backup(Modo) ? 214 : 213, .icona = 3, .pulsanti = {6, 7}}) == 6; }

bool CopiaOggettiArchivio(quint8 Modo, bool DaFileWindow, QString& Percorso) {
    const bool backup = Backup(Modo);
    try {
        SpostaInOld();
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

bool CopiaApriArchivio(quint8 Modo, bool DaFileWindow, QString& Percorso) {
    try {
        SpostaInOld();
        if (!ChiediCopiaOggetti(Modo)) return true;
    } catch (const std::exception& e) {
        Fallimento(e, Percorso, Backup(Modo));
        return false;
    }
    return CopiaOggettiArchivio(Modo, DaFileWindow, Percorso);
}

bool BackUpArchivioCorrente() {
    // The object files are asked about before the archive is copied: the answer decides
    // the whole command, and the success message ends the archive's part of it.
    const bool oggetti = ChiediCopiaOggetti(1);
    QString percorso = ArchivioCorrente;
    QString destinazione;
    if (!ChiediPercorsoArchivio(0, QStringLiteral("Primo"), false, percorso, destinazione)) return false;
    percorso = ArchivioCorrente;
    if (oggetti) CopiaOggettiArchivio(1, false, percorso);
    return true;
}

}  // namespace stirpo
