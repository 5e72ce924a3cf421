#include "store/OperazioniFile.h"

#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QFileInfo>

namespace stirpo {

namespace {

constexpr int kMessaggioSostituire = 9310;  // "replace the existing file?"
constexpr int kMessaggioFallita = 9311;     // the file operation failed

// The questions that stand in for the desktop's own dialogs leave the caller's message
// protocol as they found it: the caller sets its parameters after the operation.
bool ChiediSostituzione(const QString& origine, const QString& bersaglio) {
    return Chiedi({.testo = kMessaggioSostituire, .icona = 3, .pulsanti = {6, 7}, .parametri = {bersaglio, origine},
                   .riservata = true}) == 6;
}

// The failures the file operations name themselves, in the program's language; a
// failure the system describes keeps the system's words.
QString motivoFallimento(const QString& errore) {
    static const struct {
        const char* inglese;
        int testo;
    } kMotivi[] = {{"No file matches.", 18212},
                   {"The file could not be moved to the trash.", 18213},
                   {"The target folder could not be created.", 18214},
                   {"Source and target are the same file.", 18215},
                   {"A folder of that name exists.", 18216}};
    for (const auto& m : kMotivi)
        if (errore == QLatin1String(m.inglese)) return VocStr(m.testo);
    return errore;
}

void MostraFallimento(const shell::OperationResult& r) {
    Chiedi({.testo = kMessaggioFallita, .icona = 2, .parametri = {r.failedPath, motivoFallimento(r.error)},
            .riservata = true});
}

bool Inizia(const QString& testo, const char* prefisso) {
    const QString p = QString::fromLatin1(prefisso);
    return testo.left(p.size()).compare(p, Qt::CaseInsensitive) == 0;
}

}  // namespace

EsitoOperazioneFile OperazioneFile(const QString& Operazione, const QString& Da, const QString& A, bool SenzaConferma,
                                   bool RinominaSeEsiste) {
    EsitoOperazioneFile esito;
    shell::Operation op;
    if (Operazione.compare(QLatin1String("Muovi"), Qt::CaseInsensitive) == 0) op = shell::Operation::Move;
    else if (Operazione.compare(QLatin1String("Copia"), Qt::CaseInsensitive) == 0) op = shell::Operation::Copy;
    else if (Operazione.compare(QLatin1String("Cancella"), Qt::CaseInsensitive) == 0) op = shell::Operation::Trash;
    else if (Operazione.compare(QLatin1String("Rinomina"), Qt::CaseInsensitive) == 0) op = shell::Operation::Rename;
    else {
        esito.Esito = 1;
        return esito;
    }
    const shell::Collision collisione = RinominaSeEsiste ? shell::Collision::Rename
                                        : SenzaConferma  ? shell::Collision::Replace
                                                         : shell::Collision::Ask;
    const shell::OperationResult r = shell::Perform(op, Da, A, collisione, ChiediSostituzione);
    esito.Esito = qint16(r.code);
    esito.NuovoNome = NomeDopoOperazione(r.mappings);
    if (r.code == 1) MostraFallimento(r);
    presenter().yield();
    return esito;
}

QString NomeDopoOperazione(const QVector<shell::NameMapping>& Mappatura) {
    return Mappatura.isEmpty() ? QString() : Mappatura.last().to;
}

bool BuonFile(const QString& Percorso, bool Cartella, bool Silenzioso, bool SoloFile) {
    if (Inizia(Percorso, "mailto:") || Inizia(Percorso, "HTTP://") || Inizia(Percorso, "FTP://")) return !SoloFile;
    const QString provato = Cartella ? CartellaArchivio : Percorso;
    bool trovato = false;
    try {
        if (provato.contains(QChar(0))) throw jet::JetError(jet::Err::BadFileName, QStringLiteral("Bad file name or number"));
        if (!provato.isEmpty()) {
            if (Cartella) trovato = QFileInfo::exists(provato);
            else if (shell::IsPattern(provato)) trovato = !shell::ExpandSource(provato).isEmpty();
            else trovato = QFileInfo(provato).isFile();
        }
        if (!trovato && !Silenzioso) {
            Chiedi({.testo = 57, .icona = 2, .parametri = {provato}});
        }
    } catch (const jet::JetError& e) {
        trovato = false;
        if (!Silenzioso) {
            if (e.number() == jet::Err::BadFileName) {
                Chiedi({.testo = 86, .icona = 2, .parametri = {provato}});
            } else {
                ImpostaErrore(e);
                SegnalaErrore(QStringLiteral("BuonFile"), 0);
            }
        }
    }
    presenter().yield();
    return trovato;
}

void ChiudiDatabase(const QString& Nome) {
    const bool tutti = Nome == QLatin1String("*");
    const QString cercato = tutti ? QString() : QFileInfo(Nome).absoluteFilePath();
    int i = 0;
    while (i < WsArchivio.Databases().size()) {
        const jet::DatabasePtr db = WsArchivio.Databases()[i];
        if (tutti || db->Name().compare(cercato, Qt::CaseInsensitive) == 0) WsArchivio.CloseDatabase(i);
        else ++i;
    }
}

bool NomeFileValido(const QString& Nome) {
    static const QString vietati = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : Nome)
        if (vietati.contains(c)) return false;
    return true;
}

QString EstensioneDopoPunto(const QString& Nome) {
    const qsizetype punto = Nome.lastIndexOf(QLatin1Char('.'));
    return punto >= 1 ? Nome.mid(punto + 1) : QString();
}

QString NomeSenzaEstensione(const QString& Nome) {
    const qsizetype punto = Nome.lastIndexOf(QLatin1Char('.'));
    return punto >= 0 ? Nome.left(punto) : Nome;
}

QString NomeLiberoOld(const QString& Origine, const QString& Destinazione) {
    if (!shell::ExistsIgnoringCase(Destinazione)) return Destinazione;
    const QString cartella = TogliBarraFinale(Destinazione);
    const QString nome = NomeFileDaPercorso(Origine).chopped(qMin<qsizetype>(4, NomeFileDaPercorso(Origine).size()));
    for (int n = 1;; ++n) {
        const QString libero = cartella + nome + QStringLiteral("(%1).old").arg(n);
        if (!shell::ExistsIgnoringCase(libero)) return libero;
    }
}

QString RinominaInOld(const QString& Origine, QString& Destinazione) {
    Destinazione = NomeLiberoOld(Origine, Destinazione);
    if (!QFileInfo::exists(Origine))
        throw jet::JetError(jet::Err::FileNotFound, QStringLiteral("File not found: %1").arg(Origine));
    QString errore;
    if (!shell::MoveFile(Origine, Destinazione, &errore))
        throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(Origine, errore));
    return Destinazione;
}

QString SoloAscii(QString& Testo) {
    QString fuori;
    fuori.reserve(Testo.size());
    for (qsizetype i = 0; i < Testo.size(); ++i) {
        const QChar c = Testo[i];
        if (c.unicode() < 128 || c == QChar(0x20AC)) {
            fuori += c;
            continue;
        }
        fuori += QLatin1Char('?');
        // A character outside the basic plane is one character of a name.
        if (c.isHighSurrogate() && i + 1 < Testo.size() && Testo[i + 1].isLowSurrogate()) ++i;
    }
    Testo = fuori;
    return Testo;
}

}  // namespace stirpo
