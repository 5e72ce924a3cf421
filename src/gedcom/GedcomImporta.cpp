#include "gedcom/GedcomImporta.h"

#include "files/DimensioneTesto.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomMisure.h"
#include "platform/jet/PragmaProvvisorio.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <initializer_list>
#include <optional>

namespace stirpo {

namespace {

constexpr int kTestoNonGedcom = 1901;
constexpr int kTestoTitoloRelazione = 1902;
constexpr int kTestoSenzaTrlr = 683;
constexpr int kTestoTitolo = 103;
constexpr int kTestoAllargato = 1945;
// The report window of the import's notes, titled "GEDCOM " and text 103.
constexpr int kTipoRelazioneImportazione = 18;
// What a confirmed import wrote and where its notes are.
constexpr int kMessaggioImportato = 20600;
constexpr int kTestoRelazioneIn = 20601;
constexpr int kTestoSenzaRelazione = 20602;

EsitoImportazioneGedcom gUltima;

bool unoDi(quint8 tipo, std::initializer_list<int> tipi) {
    for (int t : tipi)
        if (tipo == t) return true;
    return false;
}

bool faseConDialoghi(const QString& fase) {
    return fase.isEmpty() || fase.compare(QLatin1String("Primo"), Qt::CaseInsensitive) == 0;
}

QString cartellaProgramma() { return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(); }

QString scegliFile(const QString& titolo, const QString& filtro, const QString& estensione,
                   const QString& cartella = cartellaProgramma()) {
    FileRequest r;
    r.title = titolo;
    r.filter = filtro;
    r.defaultExtension = estensione;
    r.folder = cartella;
    QString scelto;
    return presenter().chooseFile(r, &scelto) ? scelto : QString();
}

void monitor(qint64 righe, qint64 record, int stato, const LettoreGedcom& lettore) {
    MostraMonitor(VocStr(103), VocStr(390) + QString::number(righe), VocStr(388) + QString::number(record), VocStr(stato),
                  lettore.posizione(), lettore.dimensione());
}

// A clear message for a file that cannot be read at all.
void segnalaLettura(const LettoreGedcom& lettore) {
    if (!lettore.codifica().isEmpty() && !GedCodificaLeggibile(lettore.codifica())) {
        GedCodificaRifiutata(lettore.codifica());
        return;
    }
    ImpostaErrore(jet::Err::PathFileAccess, lettore.errorString());
    SegnalaErrore(QStringLiteral("GedImporta"), 0);
}

bool iniziaConHead(const RigaGedcom& riga) {
    return riga.livello == 0 && riga.tag.compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0;
}

// The first two parameters of the confirmation by the kind of import; a null one keeps
// the value it had.
QStringList parametriConferma(quint8 tipo, const QString& archivio, const QString& file) {
    if (unoDi(tipo, {1, 3, 5, 10})) return {archivio, file};
    if (unoDi(tipo, {2, 4, 6, 8, 12})) return {file, archivio};
    if (unoDi(tipo, {7, 11})) return {QString(), archivio};
    return {QString(), QString()};
}

// The lines not imported as they stand, shown before the user confirms.
QString relazione(const ImportatoreGedcom& imp, const QString& file) {
    if (imp.segnalazioni().isEmpty()) return {};
    QVector<BloccoRelazione> blocchi;
    blocchi.append({true, 16, VocStr(kTestoTitoloRelazione) + QLatin1Char(' ') + file + QStringLiteral("\r\n\r\n")});
    blocchi.append({false, 10, TestoSegnalazioni(imp.segnalazioni())});
    RelazioneInFinestra(kTipoRelazioneImportazione, file, blocchi);
    return TestoRelazione(blocchi);
}

// How the choice of the archive ended: go on, stop before any archive was named (the
// cancelled flag stays as it was), or stop cancelled.
enum class Preparazione { Pronto, SenzaArchivio, Annullata };

// The archive chosen, opened and counted.
Preparazione preparaArchivio(quint8 Tipo, QString& Archivio, bool Silenzioso, const QString& Fase) {
    if (faseConDialoghi(Fase) && unoDi(Tipo, {1, 3, 5, 6, 7, 8}))
        Archivio = scegliFile(VocStr(666), QStringLiteral("Files Radicario|*.rdb; rdb"), QStringLiteral("rdb"));
    if (Archivio.isEmpty()) return Preparazione::SenzaArchivio;
    if (!BuonFile(Archivio, false, true, true)) {
        if (!NuovoArchivio(Archivio, false, 0)) return Preparazione::Annullata;
        AvvisaArchivio(Archivio);
    }
    if (!Silenzioso && NessunArchivio()) return Preparazione::Annullata;
    if (!ApriData(Archivio)) return Preparazione::Annullata;
    jet::Database& db = *DbArchivio;
    LunghezzaTesto = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    presenter().statusPanel(4, QString::number(LunghezzaTesto));
    GedLeggiContatori(db);
    if (Fase.compare(QLatin1String("Primo"), Qt::CaseInsensitive) == 0 && !GedArchivioVuoto()) {
        if (!ChiediSiNo(3, Archivio)) return Preparazione::Annullata;
    }
    return Preparazione::Pronto;
}

// The longest value the file brings for the archive's text columns, read ahead before
// the transaction; 0 when the columns are at the largest size already.
int lunghezzaVoluta(jet::Database& db, const QString& file) {
    if (qMin(db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto")),
             db.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome"))) >= LunghezzaTestoMassima)
        return 0;
    const auto [testo, nome] = GedLunghezzeMassime(file);
    return int(qMin<qsizetype>(qMax(testo, nome), LunghezzaTestoMassima));
}

// The archive's text columns widened to that length, both to the same size, as the
// transfer does, so that no value is cut. The first step of the import's transaction: a
// refusal or an abort leaves the archive as it was. The entries of the report that say so.
QVector<SegnalazioneGedcom> allargaTesto(jet::Database& db, int voluta) {
    QVector<SegnalazioneGedcom> fatti;
    for (const auto& [tabella, colonna] : {std::pair{QStringLiteral("Dati"), QStringLiteral("TagTesto")},
                                           std::pair{QStringLiteral("Individuo"), QStringLiteral("Nome")}}) {
        const Allargamento a = AllargaTesto(db, tabella, colonna, voluta);
        if (a.fatto())
            fatti.append({0, kTestoAllargato,
                          tabella + QLatin1Char('.') + colonna + QStringLiteral(": ") + QString::number(a.prima) +
                              QStringLiteral(" → ") + QString::number(a.dopo)});
    }
    return fatti;
}

// LunghezzaTesto and the status bar after the columns changed, or came back.
void mostraLunghezza(jet::Database& db) {
    LunghezzaTesto = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    presenter().statusPanel(4, QString::number(LunghezzaTesto));
}

using jet::PragmaProvvisorio;

// The engine keeps what it needs to undo a single statement in memory until it
// outgrows a threshold, and from then on in a temporary file for the rest of the
// transaction: after one large statement every later row of a long import would pay
// two file writes. Held in memory, each statement's undo data is dropped when it ends.
// The setting is changed before the transaction and put back once the rows are written:
// the rebuild of the indexes at the end then sorts in temporary files, not in memory.
struct TemporaneiInMemoria : PragmaProvvisorio {
    explicit TemporaneiInMemoria(jet::Database& db)
        : PragmaProvvisorio(db, QStringLiteral("temp_store"), QStringLiteral("MEMORY")) {}
};

// The rebuild of the indexes once the rows are written sorts each index in runs as large
// as the page cache, held in memory, and merges them from temporary files; the index
// pages are then written in order and need few pages of cache. A smaller cache from the
// last row to the commit takes a fraction of the memory and no more time. The cache the
// archive had comes back afterwards.
struct CacheRicostruzione : PragmaProvvisorio {
    static constexpr int kPagineKb = -16384;   // 16 MB
    explicit CacheRicostruzione(jet::Database& db)
        : PragmaProvvisorio(db, QStringLiteral("cache_size"), QString::number(kPagineKb)) {}
};

// After the last line: the import's report, then the user's answer commits or rolls
// back. True when committed.
bool conferma(quint8 Tipo, const QString& FileGed, const QString& Archivio, ImportatoreGedcom& imp,
              const LettoreGedcom& lettore) {
    imp.concludi();
    imp.nominaRigheTolte(FileGed);
    for (const ProblemaRiga& p : lettore.problemi())
        if (p.tipo == ProblemaGedcom::PaginaLetta) {
            // The code page the names were read in comes first: it tells how to read the rest.
            imp.segnalaInCima(p.rigaFile, int(p.tipo), p.testo);
        } else if (p.tipo == ProblemaGedcom::Utf8NonValido || p.tipo == ProblemaGedcom::RiferimentoAnsel ||
                   p.tipo == ProblemaGedcom::Controllo || p.tipo == ProblemaGedcom::Utf8SenzaChar ||
                   p.tipo == ProblemaGedcom::AnselSenzaVoce || p.tipo == ProblemaGedcom::CharIgnoto ||
                   p.tipo == ProblemaGedcom::PaginaLingua) {
            imp.segnala(p.rigaFile, int(p.tipo), p.testo);
        }
    if (!lettore.trovatoTrlr()) imp.segnala(0, kTestoSenzaTrlr, QString());
    gUltima.recordScritti = imp.recordScritti();
    gUltima.righeScritte = imp.righeScritte();
    gUltima.recordPerTipo = imp.recordPerTipo();
    gUltima.segnalazioni = imp.segnalazioni();
    gUltima.relazione = relazione(imp, FileGed);

    // How many records of each kind came in, by their GEDCOM tag, before the user confirms.
    return Chiedi({.testo = 2, .icona = 3, .pulsanti = {6, 7},
                   .parametri = parametriConferma(Tipo, Archivio, FileGed) << RecordPerTipo(gUltima)}) == 6;
}

// The first line: a file that cannot be read, or that does not begin with HEAD, is
// refused with its message before anything is written.
bool primaRiga(LettoreGedcom& lettore, RigaGedcom& riga, const QString& FileGed) {
    if (!lettore.apri(FileGed)) {
        segnalaLettura(lettore);
        return false;
    }
    if (lettore.leggi(riga) && iniziaConHead(riga)) return true;
    if (lettore.errore()) {
        segnalaLettura(lettore);
    } else {
        Chiedi({.testo = kTestoNonGedcom, .icona = 2, .parametri = {FileGed}});
    }
    return false;
}

// Every line of the file, from the first one read, handed to the importer, a step of the
// job each, until the end or an abort; a read error rises. The widenings of the text
// column are reported first.
void leggiTutto(LettoreGedcom& lettore, RigaGedcom& riga, ImportatoreGedcom& imp,
                const QVector<SegnalazioneGedcom>& allargamenti, LavoroLungo& lavoro, bool Silenzioso) {
    const auto avanzamento = [&] {
        if (!Silenzioso) monitor(lettore.righeLette(), imp.recordScritti(), 389, lettore);
    };
    imp.inizia(lettore.dimensione());
    for (const SegnalazioneGedcom& a : allargamenti) imp.segnala(a.riga, a.testo, a.dettaglio);
    do {
        imp.tratta(riga);
    } while (lavoro.passo(avanzamento) && lettore.leggi(riga));
    if (lettore.errore()) throw jet::JetError(jet::Err::PathFileAccess, lettore.errorString());
    gUltima.righeLette = lettore.righeLette();
}

// The counters' last state shown with the closing text, then the progress window closed.
void chiudiAvanzamento(const LettoreGedcom& lettore, const ImportatoreGedcom& imp, LavoroLungo& lavoro) {
    lavoro.mostraOra([&] { monitor(lettore.righeLette(), imp.recordScritti(), 559, lettore); });
    lavoro.turnoOra();
    ChiudiMonitor();
}

// After a failure: the transaction undone (with the text column's length it had), the
// progress window closed, the ID tables emptied, the import not confirmed.
void disfaImportazione(jet::Database& db, bool inTransazione, bool Silenzioso) {
    if (inTransazione) {
        try {
            db.Rollback();
            mostraLunghezza(db);
        } catch (const std::exception&) {
        }
    }
    if (!Silenzioso) ChiudiMonitor();
    GedAzzeraTabelleId();
    gUltima.confermata = false;
}

// The reading and the transaction, from the first line to the user's answer. True when
// committed.
bool importa(quint8 Tipo, const QString& FileGed, const QString& Archivio, bool Silenzioso, LavoroLungo& lavoro) {
    LettoreGedcom lettore;
    RigaGedcom riga;
    if (!primaRiga(lettore, riga, FileGed)) return false;
    jet::Database& db = *DbArchivio;
    std::optional<TemporaneiInMemoria> temporanei;
    std::optional<CacheRicostruzione> cache;
    ImportatoreGedcom imp(db);
    bool inTransazione = false;
    try {
        const int voluta = lunghezzaVoluta(db, FileGed);
        temporanei.emplace(db);
        lavoro.mostraOra([&] {
            if (!Silenzioso) monitor(0, 0, 389, lettore);
        });
        db.BeginTrans();
        inTransazione = true;
        const QVector<SegnalazioneGedcom> allargamenti = allargaTesto(db, voluta);
        if (!allargamenti.isEmpty()) mostraLunghezza(db);
        leggiTutto(lettore, riga, imp, allargamenti, lavoro, Silenzioso);
        // The counters and the bar end where the reading ended, before the question.
        if (!Silenzioso) lavoro.mostraOra([&] { monitor(lettore.righeLette(), imp.recordScritti(), 389, lettore); });
        temporanei.reset();
        cache.emplace(db);

        // An abort asks nothing; anything but yes leaves the archive as it was.
        const bool interrotta = lavoro.interrotto() || lettore.interrotta();
        const bool si = !interrotta && conferma(Tipo, FileGed, Archivio, imp, lettore);
        if (si) db.CommitTrans();
        else db.Rollback();
        if (!si && !allargamenti.isEmpty()) mostraLunghezza(db);
        inTransazione = false;
        gUltima.confermata = si;
        if (si) EsistenzaArchivi();
        if (interrotta) Interruzione = 0;
        ArchivioModificato = si ? 1 : 0;

        if (!Silenzioso) chiudiAvanzamento(lettore, imp, lavoro);
        GedAzzeraTabelleId();
        return si;
    } catch (const std::exception& e) {
        // Nothing of the file stays: an error never looks like a finished import.
        ImpostaErrore(e);
        disfaImportazione(db, inTransazione, Silenzioso);
        SegnalaErrore(QStringLiteral("GedImporta"), 0);
        ArchivioModificato = 0;
    }
    return false;
}

}  // namespace

const EsitoImportazioneGedcom& UltimaImportazioneGedcom() { return gUltima; }

QString ScegliFileGedcom(const QString& Archivio) {
    // In the data folder's GEDCOM folder, as the export and the check look.
    return scegliFile(VocStr(281) + Archivio, QStringLiteral("Files GEDCOM (*.ged)|*.ged"), QStringLiteral("ged"),
                      CartellaDati + QStringLiteral("/GEDCOM/"));
}

QString RecordPerTipo(const EsitoImportazioneGedcom& esito) {
    QStringList conteggi;
    for (const auto& [tag, numero] : esito.recordPerTipo) conteggi << tag + QStringLiteral(": ") + QString::number(numero);
    return conteggi.join(QStringLiteral(", "));
}

void AvvisaImportazioneConclusa(const QString& Archivio) {
    const EsitoImportazioneGedcom& e = gUltima;
    if (!e.confermata) return;
    const QString relazione =
        e.relazione.isEmpty()
            ? VocStr(kTestoSenzaRelazione)
            : VocStr(kTestoRelazioneIn).replace(QStringLiteral("^1^"), QStringLiteral("GEDCOM ") + VocStr(kTestoTitolo));
    Chiedi({.testo = kMessaggioImportato, .icona = 4, .parametri = {Archivio, RecordPerTipo(e), relazione}});
}

namespace {

// GedImporta's work once the long job has started: true when the file was imported,
// false when the import failed or was cancelled, nothing when it ended before an archive
// was named.
std::optional<bool> importaGedcom(quint8 Tipo, QString& FileGed, QString& Archivio, bool Silenzioso, const QString& Fase,
                                  LavoroLungo& lavoro, SospensioneAvvisi& avvisi) {
    try {
        const Preparazione preparazione = preparaArchivio(Tipo, Archivio, Silenzioso, Fase);
        if (preparazione == Preparazione::SenzaArchivio) return std::nullopt;
        if (preparazione == Preparazione::Annullata) return false;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("GedImporta"), 0);
        return false;
    }
    // A file chosen before (the import command asks its questions once it knows the
    // file) is not asked for again.
    if (faseConDialoghi(Fase) && unoDi(Tipo, {2, 4, 6}) && FileGed.isEmpty()) FileGed = ScegliFileGedcom(Archivio);
    presenter().yield();
    if (FileGed.isEmpty()) return false;   // the file dialog was cancelled
    if (const QFileInfo file(FileGed); !file.isFile()) {
        // A folder, or a path that names nothing: the user learns which.
        Avviso(file.isDir() ? 12030 : 57, 2, FileGed);
        return false;
    }
    const bool importato = importa(Tipo, FileGed, Archivio, Silenzioso, lavoro);
    avvisi.concludi(Archivio, importato);
    return importato;
}

}  // namespace

void GedImporta(quint8 Tipo, QString& FileGed, QString& Archivio, bool Silenzioso, const QString& Fase) {
    LavoroLungo lavoro(kTestoTitolo);
    std::optional<bool> importato = false;   // a job that cannot start refuses the import
    // The windows hear of the import once, at its end, whatever its outcome.
    std::optional<SospensioneAvvisi> avvisi;
    if (lavoro.avviato()) {
        avvisi.emplace();
        gUltima = EsitoImportazioneGedcom{};
        importato = importaGedcom(Tipo, FileGed, Archivio, Silenzioso, Fase, lavoro, *avvisi);
    }
    if (importato) EsitoAnnullato = *importato ? 0 : 1;
}

}  // namespace stirpo
