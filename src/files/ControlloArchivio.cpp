#include "files/ControlloArchivio.h"

#include "files/Avvertimenti.h"
#include "files/BlocchiRelazione.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "settings/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/OperazioniFile.h"
#include "store/Riscrittura.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <functional>
#include <utility>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

constexpr int kTitoloControllo = 463;
constexpr int kTitoloCompatta = 98;
constexpr int kLavoroInCorso = 389;
constexpr int kTitoloRiparazione = 12814;
constexpr int kNonRiparato = 20000;

// The letters of the record counts with the text that starts each line.
struct LetteraConteggio {
    QChar lettera;
    int testo;
};
constexpr LetteraConteggio kLettere[] = {{u'F', 246}, {u'R', 247}, {u'S', 248}, {u'N', 249}, {u'O', 250},
                                         {u'E', 251}, {u'H', 252}, {u'M', 253}, {u'C', 254}, {u'G', 255}};

// The name column of Tags in the interface language, when Tags has it.
QString colonnaNomeTag(jet::Database& db) {
    const QString colonna = QStringLiteral("TagNome") + CodiceLingua;
    if (!CodiciLingue().contains(CodiceLingua)) return {};
    return db.GetTableDef(QStringLiteral("Tags")).indexOf(colonna) >= 0 ? colonna : QString();
}

// The report as it grows: headings and plain text, shown in the report window when the
// report ends, however it ends.
class Rapporto {
public:
    void titolo(const QString& testo, int dimensione) { blocchi_.append({true, dimensione, testo + kCrLf + kCrLf}); }
    void testo(const QString& testo) { blocchi_.append({false, 10, testo}); }
    void mostra(const QString& archivio) const {
        RelazioneInFinestra(9, archivio, blocchi_);
    }

private:
    QVector<BloccoRelazione> blocchi_;
};

void conteggi(jet::Database& db, Rapporto& r) {
    QString t = VocStr(245) + QLatin1Char(' ') +
                QString::number(db.Scalar(QStringLiteral("SELECT COUNT(IndiId) FROM Individuo")).toLongLong()) + kCrLf;
    // One grouped pass gives every letter's count.
    QHash<QChar, qint64> perLettera;
    auto st = db.Prepare(QStringLiteral(
        "SELECT upper(substr(TagIndiId, 1, 1)), COUNT(DISTINCT TagIndiId) FROM Dati GROUP BY upper(substr(TagIndiId, 1, 1))"));
    while (st->step()) {
        const QString l = st->text(0);
        if (!l.isEmpty()) perLettera.insert(l[0], st->integer(1));
    }
    for (const auto& l : kLettere)
        t += VocStr(l.testo) + QLatin1Char(' ') + QString::number(perLettera.value(l.lettera)) + kCrLf;
    r.testo(t + kCrLf);
}

void usoTag(jet::Database& db, Rapporto& r) {
    const QString colonna = colonnaNomeTag(db);
    const QString nome = colonna.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("t.") + colonna;
    auto st = db.Prepare(QStringLiteral("SELECT d.TagTipo, COUNT(d.TagTipo), %1 FROM Dati d LEFT JOIN Tags t "
                                        "ON d.TagTipo = t.TagId GROUP BY d.TagTipo, %1")
                             .arg(nome));
    QString t;
    while (st->step()) {
        if (st->isNull(0)) continue;
        t += st->text(0) + QStringLiteral(" (") + (st->isNull(2) ? VocStr(639) : st->text(2)) + QStringLiteral(") ") +
             QString::number(st->integer(1)) + kCrLf;
    }
    r.testo(t);
}

void piuLunghi(jet::Database& db, Rapporto& r, const QString& sql, bool rigaVuota) {
    auto st = db.Prepare(sql);
    QString t;
    while (st->step())
        t += VocStr(637) + QLatin1Char(' ') + QString::number(st->integer(0)) + QStringLiteral(", ") + st->text(1) +
             QStringLiteral(", ") + st->text(2) + kCrLf;
    r.testo(rigaVuota ? t + kCrLf : t);
}

// The archive check's own folder for the open dialog: the data folder's "Rdb".
QString cartellaRdb() {
    const QString cartella = CartellaDati + QStringLiteral("/Rdb");
    QDir().mkpath(cartella);
    return cartella;
}

// What the repair removed, in a report window of its own; nothing when it removed
// nothing the user needs to read of.
void MostraRiparazione(const QString& archivio, const QString& righe) {
    if (righe.isEmpty()) return;
    Rapporto r;
    r.titolo(VocStr(kTitoloRiparazione) + QLatin1Char(' ') + archivio, 22);
    r.testo(righe);
    r.mostra(archivio);
}

// Says that a repair could not mend the archive, when that is what failed (the archive
// is then as it was); false for any other failure.
bool SegnalaNonRiparato(const std::exception& e, const QString& archivio) {
    const auto* n = dynamic_cast<const ArchivioNonRiparato*>(&e);
    if (!n) return false;
    Chiedi({.testo = kNonRiparato, .icona = 5, .parametri = {archivio, n->esito()}});
    return true;
}

// The archive to check, made the current one: the given one, or one the user picks in
// the data folder's Rdb folder. False when none was picked.
bool scegliArchivioDaControllare(bool Dato, const QString& Percorso) {
    if (Dato) {
        ArchivioCorrente = Percorso;
        return true;
    }
    FileRequest richiesta;
    richiesta.title = VocStr(510);
    richiesta.fileName = ArchivioCorrente;
    richiesta.filter = QStringLiteral("Files Radicario|*.rdb");
    richiesta.defaultExtension = QStringLiteral("rdb");
    richiesta.folder = cartellaRdb();
    QString scelto;
    if (!presenter().chooseFile(richiesta, &scelto) || scelto.isEmpty() || !QFileInfo(scelto).isFile()) return false;
    ArchivioCorrente = scelto;
    return true;
}

// The check's sections, each under its title; between them a turn of the window system
// and the abort flag; the warnings last. False when the user stopped it.
bool sezioniControllo(jet::Database& db, Rapporto& r, LavoroLungo& lavoro, bool SenzaMonitor, bool& Trovato) {
    const std::pair<int, std::function<void()>> sezioni[] = {
        {kTitoloControllo, [&] { conteggi(db, r); }},
        {736, [&] { usoTag(db, r); }},
        {676,
         [&] {
             piuLunghi(db, r,
                       QStringLiteral("SELECT len(TagTesto), TagIndiId, TagTipo FROM Dati WHERE TagTesto IS NOT "
                                      "NULL ORDER BY len(TagTesto) DESC LIMIT 5"),
                       false);
         }},
        {677,
         [&] {
             piuLunghi(db, r,
                       QStringLiteral("SELECT len(Nome), Nome, IndiId FROM Individuo WHERE Nome IS NOT NULL "
                                      "ORDER BY len(Nome) DESC LIMIT 5"),
                       true);
         }},
        {462, [&] { r.testo(RiparaArchivio(db, true, Trovato)); }},
    };
    for (const auto& [titolo, sezione] : sezioni) {
        r.titolo(VocStr(titolo), 16);
        if (!SenzaMonitor) MonitorMostra(VocStr(105), VocStr(titolo), VocStr(kLavoroInCorso), QString());
        lavoro.turnoOra();
        sezione();
        lavoro.turnoOra();
        if (lavoro.interrotto()) return false;
    }
    r.titolo(VocStr(817), 16);
    const QString avvisi = Avvertimenti(db, !SenzaMonitor);
    r.testo(avvisi.isEmpty() ? QStringLiteral(" ") : avvisi);
    return true;
}

// Compacts and repairs the archive where it stands, its old copy kept in the data
// folder's Old, and says where that copy went; the current archive is opened again.
// sostituito once the compacted copy has replaced the archive.
void riscriviCompattato(const QString& Percorso, const QString& nome, bool corrente, bool& sostituito) {
    // The old copy's free name, chosen now and written before the swap; the archive
    // never leaves its path: the compacted and repaired copy replaces it in one step.
    QString vecchio = CartellaDati + QStringLiteral("/Old/") + nome.left(nome.size() - 4) + QStringLiteral(".old");
    vecchio = NomeLiberoOld(Percorso, vecchio);
    RiscritturaArchivio r;
    r.archivio = Percorso;
    r.password = PasswordArchivio();
    r.copiaVecchio = vecchio;
    r.lavoro = [](jet::Database& db) {
        bool trovato = false;
        RiparaArchivio(db, false, trovato);
    };
    RiscriviArchivio(r);
    sostituito = true;
    // The compacted archive becomes the open archive only when it is the current one.
    if (corrente) DbArchivio = WsArchivio.OpenDatabase(Percorso, true, false, PasswordArchivio());
    if (PuntoRiscrittura) PuntoRiscrittura(10);
    const QString finale = vecchio.left(vecchio.size() - 4) + QStringLiteral(".Old");
    // The free name was chosen without regard to case, so only the case changes here.
    const bool rinominato = QFile::rename(vecchio, finale);
    // When only that rename fails, the copy is named as it is: the archive itself is
    // compacted.
    Chiedi({.testo = 25, .icona = 4, .parametri = {Percorso, rinominato ? finale : vecchio}});
}

}  // namespace

qint32 ContaRecordLettera(jet::Database& db, const QString& Lettera) {
    return qint32(db.Scalar(QStringLiteral("SELECT COUNT(DISTINCT TagIndiId) FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) = upper(?)"),
                            {Lettera.left(1)})
                      .toLongLong());
}

void RdbControlla(bool Dato, QString& Percorso, bool SenzaMonitor, bool& Trovato) {
    if (!scegliArchivioDaControllare(Dato, Percorso)) return;
    if (!ApriData(QString())) return;
    // A damaged archive is said so (with the recovery offered), not checked.
    if (!ArchivioUtilizzabile(ArchivioCorrente)) return;
    // A fresh job: an abort flag left by an earlier job does not stop this one.
    LavoroLungo lavoro(kTitoloControllo);
    if (!lavoro.avviato()) return;
    Rapporto r;
    const QString archivio = ArchivioCorrente;
    try {
        jet::Database& db = ArchivioAperto();
        r.titolo(VocStr(kTitoloControllo) + QLatin1Char(' ') + archivio, 22);
        const bool fermo = !sezioniControllo(db, r, lavoro, SenzaMonitor, Trovato);
        if (!SenzaMonitor && !fermo) MonitorChiudi();
        r.mostra(archivio);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        r.mostra(archivio);
        if (!SegnalaArchivioGuasto(e, archivio)) SegnalaErrore(QStringLiteral("RDBControlla"), 0);
        if (!SenzaMonitor) MonitorChiudi();
        Interruzione = 0;
    }
}

bool Verifiche(const QString& Percorso) {
    bool controllato = false;
    try {
        // The progress window only over the main window: a modal dialog above it would
        // hide it.
        const bool senzaMonitor = GenereFinestraAttiva() != Vista::Domo &&
                                  !GenereFinestraAttiva().Nessuna();
        QString percorso = Percorso;
        const Domanda siNo{.icona = 3, .pulsanti = {6, 7}, .parametri = {Percorso}};
        auto chiedi = [&siNo](int testo) {
            Domanda d = siNo;
            d.testo = testo;
            return Chiedi(d) == 6;
        };
        bool trovato = false;
        if (chiedi(761)) {
            RdbControlla(true, percorso, senzaMonitor, trovato);
            controllato = true;
        }
        if (!trovato) return controllato;
        if (chiedi(762)) {
            LavoroLungo lavoro(kTitoloControllo);
            if (lavoro.avviato()) {
                MostraRiparazione(ArchivioCorrente, RiparaArchivioSicuro(ArchivioCorrente));
                AvvisaArchivio(ArchivioCorrente, true);
            }
        }
        if (chiedi(763)) {
            bool scarto = false;
            RdbControlla(true, percorso, senzaMonitor, scarto);
            controllato = true;
        }
    } catch (const std::exception& e) {
        if (SegnalaNonRiparato(e, ArchivioCorrente)) return controllato;
        // Damage the engine met during the repair: said as damage, the recovery offered.
        if (SegnalaArchivioGuasto(e, ArchivioCorrente)) return controllato;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Verifiche"), 0);
    }
    return controllato;
}

namespace {

// EliminaArchivio's work: false when the user says no or the move fails.
bool eliminaArchivio(const QString& Percorso) {
    if (Chiedi({.testo = 52, .icona = 3, .pulsanti = {6, 7}, .parametri = {NomeFileDaPercorso(Percorso)}}) != 6)
        return false;
    ChiudiDatabase(Percorso);
    // The trash folder is made when the first archive goes into it.
    SpostaInCestino();
    const EsitoOperazioneFile esito = OperazioneFile(QStringLiteral("Muovi"), Percorso,
                                                     CartellaDati + QStringLiteral("/Cestino/") + NomeFileDaPercorso(Percorso),
                                                     false, true);
    if (esito.Esito != 0) return false;
    // The list windows forget their rows of the archive; the archive tree is rebuilt.
    AvvisaArchivio(Percorso, true);
    for (const auto& [nome, valore] : registry::GetAllSettings(AppImpostazioni, SezioneCrono))
        if (valore.contains(Percorso, Qt::CaseInsensitive)) registry::DeleteSetting(AppImpostazioni, SezioneCrono, nome);
    return true;
}

// CompattaArchivio's work on the archive at Percorso: true when the compacted archive
// took its place.
bool compattaArchivio(const QString& Percorso, bool Silenzioso) {
    LavoroLungo lavoro(kTitoloCompatta);
    if (!lavoro.avviato()) return false;
    const QString nome = NomeFileDaPercorso(Percorso);
    bool sostituito = false;
    bool corrente = false;
    auto fine = [&] {
        EsistenzaArchivi();
        if (!Silenzioso) MonitorChiudi();
    };
    try {
        // A damaged archive is said so and left as it is (unless the user takes the
        // recovery): it is neither moved nor compacted. Its indexes need only be
        // readable: the repair of the compacted copy builds them anew from the tables.
        if (!ArchivioUtilizzabile(Percorso, false)) {
            fine();
            return false;
        }
        SpostaInOld();
        if (!Silenzioso) {
            MonitorMostra(VocStr(kTitoloCompatta), VocStr(kTitoloCompatta), nome, VocStr(kLavoroInCorso));
            MonitorInterrompibile(false);
        }
        lavoro.turnoOra();
        corrente = StessoFile(Percorso, ArchivioCorrente);
        ChiudiDatabase(Percorso);
        if (!QFileInfo(Percorso).isFile())
            throw jet::JetError(jet::Err::FileNotFound, QStringLiteral("File not found: %1").arg(Percorso));
        riscriviCompattato(Percorso, nome, corrente, sostituito);
        AvvisaArchivio(Percorso, true);
        fine();
        return sostituito;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        // Before the swap the archive was never touched; the current one is opened again.
        if (corrente && !sostituito && QFileInfo(Percorso).isFile()) {
            try {
                DbArchivio = WsArchivio.OpenDatabase(Percorso, true, false, PasswordArchivio());
            } catch (const std::exception&) {
            }
        }
        // Damage the engine met on the way is said as damage, with the recovery offered
        // (the archive is as it was); so is damage that building the indexes anew could
        // not mend (a second row under a unique key), which the check would have found.
        if (!sostituito && dynamic_cast<const ArchivioNonRiparato*>(&e)) {
            fine();
            OffriRecupero(Percorso);
            return false;
        }
        if (!sostituito && SegnalaArchivioGuasto(e, Percorso)) {
            fine();
            return false;
        }
        if (!SegnalaNonRiparato(e, Percorso)) SegnalaErrore(QStringLiteral("CompattaArchivio"), 0);
        Chiedi({.testo = 26, .icona = 5, .parametri = {Percorso}});
        fine();
        return false;
    }
}

}  // namespace

bool EliminaArchivio(QString& Percorso) {
    if (Percorso.isEmpty()) Percorso = ArchivioCorrente;
    return eliminaArchivio(Percorso);
}

bool CompattaArchivio(QString& Percorso, bool Silenzioso) {
    if (Percorso.isEmpty()) Percorso = ArchivioCorrente;
    return compattaArchivio(Percorso, Silenzioso);
}

QString RiparaArchivioSicuro(const QString& Percorso) {
    const bool corrente = StessoFile(Percorso, ArchivioCorrente);
    ChiudiDatabase(Percorso);
    RiscritturaArchivio r;
    r.archivio = Percorso;
    r.password = PasswordArchivio();
    QString righe;
    r.lavoro = [&righe](jet::Database& db) {
        bool scarto = false;
        righe = RiparaArchivio(db, false, scarto);
    };
    try {
        RiscriviArchivio(r);
    } catch (...) {
        if (corrente) DbArchivio = WsArchivio.OpenDatabase(Percorso, true, false, PasswordArchivio());
        throw;
    }
    if (corrente) DbArchivio = WsArchivio.OpenDatabase(Percorso, true, false, PasswordArchivio());
    return righe;
}

}  // namespace stirpo
