#include "store/Archivio.h"


#include "platform/jet/JetDanno.h"
#include "platform/jet/LetturaPagine.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "platform/shell/OperazioniShell.h"
#include "store/AggiornaArchivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/ImpostazioniArchivio.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RecuperiInCorso.h"
#include "store/Riscrittura.h"
#include "store/Servizi.h"
#include "store/Testi.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>

namespace stirpo {

namespace {

constexpr int kTestoProprietario = 9401;
constexpr int kRiscritturaSostituita = 20200;  // replaced before the work ended: the copy from before is in ^2^

jet::DatabasePtr ApriEsclusivo(const QString& percorso) {
    return WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
}

// An archive still protected by the older password gets the current one.
void ConvertiPassword(const QString& percorso) {
    auto db = WsArchivio.OpenDatabase(percorso, true, false, PasswordVecchia());
    db->NewPassword(PasswordVecchia(), PasswordArchivio());
    db->Close();
}

SegnalazioneGuasto& segnalazioneGuasto() {
    static SegnalazioneGuasto s;
    return s;
}

// A file held by another program (another import running on it), or one the program
// may not write, gets its own message; anything else is an unexpected error.
void SegnalaApertura(const std::exception& e, const QString& percorso) {
    const auto* j = dynamic_cast<const jet::JetError*>(&e);
    const bool inUso = j && j->number() == jet::Err::FileInUse;
    const bool negato = j && j->number() == jet::Err::PermissionDenied && !QFileInfo(percorso).isWritable();
    if (inUso || negato) {
        Avviso(367, 2, percorso);
        return;
    }
    // A damaged file or one that is no archive has its own message, not the error report.
    if (const SegnalazioneGuasto& guasto = segnalazioneGuasto(); guasto && guasto(e, percorso)) return;
    ImpostaErrore(e);
    SegnalaErrore(QStringLiteral("ApriData"), 0);
}

// A journal beside the archive that no transaction can use (its header zeroed, as a stop
// at the end of a commit leaves it) goes: the engine never reads it, and nothing else
// would take it away. A journal with its header is left to the engine, which rolls it back.
void togliGiornaleMorto(const QString& archivio) {
    QFile giornale(archivio + QStringLiteral("-journal"));
    if (!giornale.open(QIODevice::ReadOnly)) return;
    const QByteArray testata = giornale.read(28);
    giornale.close();
    if (testata.count('\0') == testata.size()) giornale.remove();
}

// The header's fields that the engine follows without a word, as they stand: reserved
// bytes at the end of each page, a text encoding other than UTF-8, a page count that the
// file's size does not bear out. Only such a header is measured against the pages, which
// reads many of them.
bool testataDaMisurare(const QString& archivio) {
    QFile f(archivio);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100) return true;
    const auto be = [&h](int da, int n) {
        quint32 v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | quint8(h[da + i]);
        return v;
    };
    const quint32 misura = be(16, 2) == 1 ? 65536 : be(16, 2);
    return quint8(h[20]) != 0 || be(56, 4) != 1 || f.size() != qint64(be(28, 4)) * misura;
}

// After a failed opening the archive open before comes back, and is current again.
bool RiapriPrecedente(const QString& precedente) {
    if (DbArchivio) DbArchivio->Close();
    if (precedente.isEmpty() || !QFileInfo(precedente).isFile()) return false;
    ArchivioCorrente = precedente;
    DbArchivio = ApriEsclusivo(precedente);
    return true;
}

// A name typed for a new archive names a file of the chosen folder and nothing else.
bool NomeArchivioValido(const QString& nome) {
    if (!NomeFileValido(nome) || nome.contains(QLatin1String(".."))) return false;
    for (QChar c : nome)
        if (c.unicode() < 32) return false;
    return true;
}

void CopiaModulo(const QString& destinazione) {
    QString errore;
    if (!shell::CopyFileSafely(PercorsoModulo(), destinazione, &errore))
        throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(destinazione, errore));
    QFile(destinazione).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Asks the name of a new archive until it is usable; false when the user gives up.
bool ChiediNuovoArchivio() {
    for (;;) {
        InputRequest r;
        r.prompt = VocStr(324);
        r.title = QStringLiteral("Radicario");
        QString nome;
        if (!presenter().input(r, &nome) || nome.isEmpty()) return false;
        if (!NomeArchivioValido(nome)) {
            Chiedi({.testo = 88, .icona = 2});
            continue;
        }
        const QString file = CartellaArchivio + QLatin1Char('/') + nome + QStringLiteral(".rdb");
        if (QFileInfo::exists(file)) {
            if (Chiedi({.testo = 84, .icona = 3, .pulsanti = {6, 7}, .parametri = {file}}) != 6) return false;
        }
        ChiudiDatabase(PercorsoModulo());
        ChiudiDatabase(file);
        try {
            CopiaModulo(file);
        } catch (const jet::JetError&) {
        }
        if (QFileInfo(file).isFile()) {
            ArchivioCorrente = file;
            return true;
        }
        Chiedi({.testo = 88, .icona = 2});
    }
}

// The owner, the version and the fixed rows of the header, submitter and submission.
void ScriviRigheFisse(jet::Database& db) {
    const QString versione = VersioneProgramma();
    const QString proprietario = VocStr(kTestoProprietario);
    const QString oggi = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QVariant nessuno;
    struct Riga { const char* id; const char* tipo; const char* prop; int chiave; QVariant testo; };
    const Riga righe[] = {
        {"H0", "VERS", "10000000", 10100000, versione},
        {"H0", "DEST", "H0", 20000000, QStringLiteral("Borsa di Radicario Caffè")},
        {"H0", "GEDC", "H0", 30000000, nessuno},
        {"H0", "VERS", "30000000", 30100000, QStringLiteral("5.5")},
        {"H0", "FORM", "30000000", 30200000, QStringLiteral("Event-Group-Lineage-Linked")},
        {"H0", "CHAR", "H0", 40000000, QStringLiteral("ANSI")},
        {"H0", "VERS", "40000000", 40100000, QStringLiteral("Windows ANSI")},
        {"H0", "SUBM", "H0", 50000000, QStringLiteral("M0")},
        {"H0", "SUBN", "H0", 60000000, QStringLiteral("C0")},
        {"M0", "NAME", "M0", 10000000, proprietario},
        {"C0", "SUBM", "C0", 10000000, QStringLiteral("M0")},
        {"C0", "FAMF", "C0", 20000000, proprietario},
    };
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("UPDATE Principale SET Proprietario = ?, Versione = ?, Data = ?"), {proprietario, versione, oggi});
        // The header's SOUR keeps its value as a long text.
        db.Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) VALUES ('H0', 'SOUR', 'H0', 10000000, ?)"),
                   {QStringLiteral("Radicario")});
        auto inserisci = db.Prepare(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"));
        for (const Riga& r : righe)
            inserisci->exec({QString::fromLatin1(r.id), QString::fromLatin1(r.tipo), QString::fromLatin1(r.prop), r.chiave, r.testo});
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

void ImpostaDimensioni(jet::Database& db, int n) {
    if (db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto")) != n)
        db.Execute(QStringLiteral("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(%1);").arg(n));
    if (db.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome")) != n)
        db.Execute(QStringLiteral("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(%1);").arg(n));
}

void Chiama(const std::function<void()>& f) {
    if (f) f();
}

// Without a main window (tools, core tests) there is no tree, status bar, tab strip or
// opening window to follow; the main window installs its own into the services.
void abilitaSchedeArchivi(bool si) {
    if (const auto& f = Servizi().AbilitaSchedeArchivi) f(si);
}

// Without the tree, the first archive of CartellaArchivio.
QString primoArchivioAlbero() {
    if (const auto& f = Servizi().PrimoArchivioAlbero) return f();
    const QStringList archivi = shell::ExpandSource(CartellaArchivio + QStringLiteral("/*.rdb"));
    return archivi.isEmpty() ? QString() : archivi.first();
}

void impostaArchivioPredefinito(const QString& percorso) {
    if (const auto& f = Servizi().ImpostaArchivioPredefinito) return f(percorso);
    registry::SaveSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("arc"), percorso);
    ArchivioPredefinito = percorso;
}

}  // namespace

void RegistraSegnalazioneGuasto(SegnalazioneGuasto segnala) { segnalazioneGuasto() = std::move(segnala); }

bool SegnalaGuasto(const std::exception& e, const QString& percorso) {
    const SegnalazioneGuasto& guasto = segnalazioneGuasto();
    return guasto && guasto(e, percorso);
}

void ScriviPannelloDimensione() {
    if (!DbArchivio || !DbArchivio->isOpen()) return;
    LunghezzaTesto = DbArchivio->FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    presenter().statusPanel(4, QString::number(LunghezzaTesto));
}

bool StessoFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()) return true;
    std::error_code ec;
    const bool uguali = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                                    std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return uguali && !ec;
}

namespace {

// Makes bersaglio (a copy: the steps may change ArchivioCorrente) the open archive; false
// when it cannot be used, after the user was told, with the archive open before (if any)
// open and current again.
bool apriArchivio(const QString bersaglio) {
    // An archive whose recovery is running (an event its turns let through asks for it)
    // is not opened until the recovery ends: the user is in that recovery's messages.
    if (RecuperoInCorso(bersaglio)) return false;
    if (!BuonFile(bersaglio, false, false, true)) {
        ScriviPannelloDimensione();
        return false;
    }
    const bool aperto = DbArchivio && DbArchivio->isOpen();
    if (aperto && StessoFile(DbArchivio->Name(), bersaglio)) {
        ScriviPannelloDimensione();
        return true;
    }
    const QString precedente = aperto ? DbArchivio->Name() : QString();
    bool usabile = true;
    try {
        // Closed first: opened exclusively, it would stay locked for every other use.
        if (DbArchivio) DbArchivio->Close();
        // A compaction, repair or recovery stopped before its end left its files beside
        // the archive: they go and the user is told what the archive is, and where the
        // copy from before is kept when the archive had already been replaced.
        const RestiRiscrittura interrotta = PulisciRiscritturaInterrotta(bersaglio);
        if (!interrotta.copiaVecchio.isEmpty())
            Chiedi({.testo = kRiscritturaSostituita, .parametri = {bersaglio, interrotta.copiaVecchio}});
        else if (interrotta.trovata)
            Avviso(12031, 1, bersaglio);
        try {
            DbArchivio = ApriEsclusivo(bersaglio);
        } catch (const jet::JetError& e) {
            if (e.number() != jet::Err::NotAValidPassword) throw;
            ConvertiPassword(bersaglio);
            DbArchivio = ApriEsclusivo(bersaglio);
        }
        // Held exclusively now: no other opening is writing a journal.
        togliGiornaleMorto(bersaglio);
        // What costs little is checked as the archive opens: the header agrees with the
        // pages, and each table's and index's root is a page of its kind. A damaged one is
        // said now, with the recovery offered, not as an error at its first use.
        const QStringList radici = jet::RadiciFuoriPosto(*DbArchivio, bersaglio);
        if (!radici.isEmpty() || (testataDaMisurare(bersaglio) && jet::EsaminaTestata(bersaglio).danneggiata()))
            throw jet::JetError(jet::Err::Damaged, QStringLiteral("The archive's header or catalogue is damaged: %1").arg(radici.join(QStringLiteral(", "))));
        usabile = AggiornaArchivio(bersaglio);
        // Its first read: a file another program holds can let the opening through and
        // refuse this.
        ScriviPannelloDimensione();
    } catch (const std::exception& e) {
        SegnalaApertura(e, bersaglio);
        usabile = false;
    }
    if (usabile) return true;
    try {
        if (RiapriPrecedente(precedente)) ScriviPannelloDimensione();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ApriData"), 0);
    }
    return false;
}

}  // namespace

bool ApriArchivio(const QString& percorso) {
    ArchivioModificato = 1;
    return apriArchivio(percorso.isEmpty() ? ArchivioCorrente : percorso);
}

bool ApriData(const QString& percorso) {
    const bool aperto = ApriArchivio(percorso);
    EsitoAnnullato = aperto ? 0 : 1;
    return aperto;
}

namespace {

// NuovoArchivio's work; false when no archive was made (the name was not given, or the
// file could not be written, after the user was told).
bool creaArchivio(const QString& percorso, bool azzera, quint8 dimensione) {
    try {
        if (!percorso.isEmpty()) {
            ChiudiDatabase(ArchivioTrasferimento());
            ChiudiDatabase(PercorsoModulo());
            ChiudiDatabase(percorso);
            if (QFileInfo::exists(ArchivioTrasferimento())) QFile::remove(ArchivioTrasferimento());
            CopiaModulo(percorso);
            ArchivioCorrente = percorso;
        } else if (!ChiediNuovoArchivio()) {
            return false;
        }
        if (DbArchivio) DbArchivio->Close();
        DbArchivio = ApriEsclusivo(ArchivioCorrente);
        if (azzera) DbArchivio->Execute(QStringLiteral("DELETE FROM Principale"));
        else ScriviRigheFisse(*DbArchivio);
        if (!StessoFile(ArchivioCorrente, ArchivioTrasferimento())) {
            AvvisaArchivio(ArchivioCorrente);
            EsistenzaArchivi();
        }
        ImpostaDimensioni(*DbArchivio, dimensione != 0 ? dimensione : LunghezzaMassimaTesto);
        return true;
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::PermissionDenied) return false;
        if (e.number() == jet::Err::PathFileAccess) {
            Avviso(86, 2, ArchivioCorrente);
            return false;
        }
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("NuovoArchivio"), 0);
        return false;
    }
}

// ClonaArchivio's work, ended early when the user gives no archive or no name: true when
// the copy was made.
bool clona(const QString& percorso) {
    QString origine = percorso;
    try {
        if (origine.isEmpty()) {
            FileRequest r;
            r.title = VocStr(283);
            r.folder = TogliBarraFinale(ArchivioCorrente);
            r.fileName = NomeFileDaPercorso(ArchivioCorrente);
            r.filter = QStringLiteral("Files Radicario|*.rdb");
            r.defaultExtension = QStringLiteral("rdb");
            if (!presenter().chooseFile(r, &origine)) origine.clear();
        }
        presenter().yield();
        if (origine.isEmpty() || !QFileInfo(origine).isFile()) return false;
        ChiudiDatabase(QStringLiteral("*"));
        QString nome;
        for (;;) {
            InputRequest r;
            r.prompt = origine + QStringLiteral("\r\n") + VocStr(324);
            if (!presenter().input(r, &nome) || nome.isEmpty()) return false;
            if (NomeArchivioValido(nome)) break;
            Chiedi({.testo = 88, .icona = 2});
        }
        const EsitoOperazioneFile esito =
            OperazioneFile(QStringLiteral("Copia"), origine, TogliBarraFinale(origine) + nome + QStringLiteral(".rdb"), false, false);
        if (esito.Esito <= 0) {
            Chiedi({.testo = 27, .icona = 4, .parametri = {origine}});
            AvvisaArchivio(TogliBarraFinale(origine) + nome + QStringLiteral(".rdb"));
            return true;
        }
        Chiedi({.testo = 28, .icona = 5, .parametri = {origine}});
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ClonaArchivio"), 0);
    }
    return false;
}

}  // namespace

bool NuovoArchivio(const QString& percorso, bool azzera, quint8 dimensione) {
    return creaArchivio(percorso, azzera, dimensione);
}

bool ClonaArchivio(const QString& percorso) { return clona(percorso); }

void EsistenzaArchivi() {
    int passo = 1;
    try {
        if (shell::ExpandSource(CartellaArchivio + QStringLiteral("/*.rdb")).isEmpty()) {
            passo = 2;
            Chiama(Servizi().ChiudiApertura);
            passo = 3;
            abilitaSchedeArchivi(false);
        } else if (ArchivioCorrente.isEmpty() || !QFileInfo(ArchivioCorrente).isFile()) {
            passo = 7;
            const QString primo = primoArchivioAlbero();
            if (primo.isEmpty()) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("No archive is selected in the archive tree."));
            ArchivioCorrente = primo;
        } else {
            passo = 8;
            abilitaSchedeArchivi(true);
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("EsistenzaArchivi"), passo);
    }
}

bool NessunArchivio() {
    bool nessuno = false;
    try {
        if (!ArchivioCorrente.isEmpty() && QFileInfo(ArchivioCorrente).isFile()) {
            abilitaSchedeArchivi(true);
            return false;
        }
        const bool creato = Chiedi({.testo = 35, .icona = 3, .pulsanti = {6, 7}, .parametri = {CartellaArchivio}}) == 6 &&
                            NuovoArchivio(QString(), false, 0);
        if (!creato) {
            ArchivioCorrente.clear();
            nessuno = true;
            abilitaSchedeArchivi(false);
            return nessuno;
        }
        abilitaSchedeArchivi(true);
        AvvisaArchivio(ArchivioCorrente);
        if (BuonFile(QString(), true, false, false)) impostaArchivioPredefinito(ArchivioCorrente);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("NessunArchivio"), 0);
    }
    return nessuno;
}

QString NomeFileDaPercorso(const QString& percorso) {
    QString nome = percorso.mid(percorso.lastIndexOf(QLatin1Char('\\')) + 1);
    return nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TogliBarraFinale(const QString& percorso) {
    const qsizetype ultima = qMax(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return ultima < 0 ? QString() : percorso.left(ultima + 1);
}

QString RaddoppiaApici(const QString& testo) { return QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")); }

QString ArchivioTrasferimento() { return CartellaDati + QStringLiteral("/DbsTmp.~rdb"); }

}  // namespace stirpo
