// Times the archive check on a copy of an archive and says how long each part took:
//   archive_check ARCHIVE.rdb [--out REPAIRED.rdb]
// prints the seconds of the check report (written into a null sink), of the repair and
// of a compaction, and the peak memory of the process. The archive itself is untouched.
// A damaged copy (the engine's full check finds damage, an index that disagrees with its
// table included) is first recovered into a new archive, as the check offers; that
// counts as a finding, and the families its repair rebuilt (with the spouses' roles it
// had to guess, no sex being known, and the spouses left without a place), the person rows
// it wrote from the persons' own rows and the links it deleted are counted. With --out the checked, repaired and compacted copy is written to
// REPAIRED.rdb once the engine's full check passes it (exit status 1 otherwise).
#include "ArchivioBench.h"
#include "SecondiCpu.h"
#include "files/ControlloArchivio.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Riscrittura.h"
#include "store/Servizi.h"
#include "store/Testi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <sys/resource.h>

using namespace stirpo;

namespace {

// Answers every question with its first command, and keeps the numbers asked.
class PresenterMisura : public PresenterSenzaUtente {
public:
    PresenterMisura() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        numeri << r.number;
        if (r.number == 26 || r.number == 59 || r.number == 20000)
            std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text.left(600)));
        return PresenterSenzaUtente::message(r);
    }
    QList<int> numeri;
};

// The compacted copy, once the engine's full check passes it, written to the --out path
// (through a file of its own, renamed when whole). False, said on stderr, otherwise.
bool scriviRisultato(const QString& archivio, const QString& uscita) {
    QString danno;
    try {
        jet::DatabasePtr db = WsArchivio.OpenDatabase(archivio, true, true, PasswordArchivio());
        danno = DannoArchivio(*db);
        db->Close();
    } catch (const std::exception& e) {
        danno = QString::fromUtf8(e.what());
    }
    if (!danno.isEmpty()) {
        std::fprintf(stderr, "archive_check: the repaired archive is not whole: %s\n", qPrintable(danno));
        return false;
    }
    const QString parziale = uscita + QStringLiteral(".nuovo");
    try {
        QFile::remove(parziale);
        CopiaSincronizzata(archivio, parziale);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_check: %s\n", e.what());
        return false;
    }
    if (::rename(QFile::encodeName(parziale).constData(), QFile::encodeName(uscita).constData()) != 0) {
        QFile::remove(parziale);
        std::fprintf(stderr, "archive_check: cannot write %s\n", qPrintable(uscita));
        return false;
    }
    std::printf("integrity: ok\nwritten: %s\n", qPrintable(uscita));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString uscita;
    const qsizetype o = args.indexOf(QStringLiteral("--out"));
    if (o >= 0 && o + 1 < args.size()) {
        uscita = QFileInfo(args[o + 1]).absoluteFilePath();
        args.remove(o, 2);
    }
    if (args.size() != 1 || (o >= 0 && uscita.isEmpty())) {
        std::fprintf(stderr, "usage: archive_check ARCHIVE.rdb [--out REPAIRED.rdb]\n");
        return 2;
    }
    if (!uscita.isEmpty() && StessoFile(QFileInfo(args[0]).absoluteFilePath(), uscita)) {
        std::fprintf(stderr, "archive_check: the repaired archive must go to another file than %s\n", qPrintable(args[0]));
        return 2;
    }
    QTemporaryDir cartella;
    // The texts of the report come from the module file of the data folder.
    if (!bench::CopiaArchivioMisura(cartella, args[0], "archive_check")) return 1;
    const QString archivio = ArchivioCorrente;
    auto* domande = new PresenterMisura;
    installPresenter(std::unique_ptr<Presenter>(domande));
    qint64 pezzi = 0;
    Servizi().MostraRelazioneGedcom = [&pezzi](int, const QString&, const QVector<BloccoRelazione>& b) {
        pezzi += b.size();
    };
    bool trovato = false;
    QString danno;
    const StatoArchivio stato = EsaminaArchivio(archivio, true, &danno);
    if (!danno.isEmpty()) std::printf("damage found: %s\n", qPrintable(danno));
    switch (stato) {
    case StatoArchivio::NonArchivio:
        std::fprintf(stderr, "archive_check: %s is not an archive\n", qPrintable(args[0]));
        return 1;
    case StatoArchivio::Danneggiato: {
        // As the check offers: every row the tables still hold, into a new archive.
        trovato = true;
        try {
            QElapsedTimer recupero;
            recupero.start();
            const double cpu = bench::secondiCpu();
            const EsitoRecupero r = RecuperaArchivio(archivio);
            std::printf("recovery %.2f s (%.2f s cpu), peak memory %.1f MB\n", double(recupero.nsecsElapsed()) / 1e9,
                        bench::secondiCpu() - cpu, bench::PiccoMB());
            const auto perTabella = [](const QVector<QPair<QString, qint64>>& n) {
                QStringList t;
                for (const auto& [tabella, quante] : n) t << tabella + QStringLiteral(" ") + QString::number(quante);
                return t.join(QStringLiteral(", "));
            };
            std::printf("recovery report: %lld pages unreadable, rows not given to a table: %s, file ends at page %u of %u, "
                        "rows known lost: %s; rows with a broken chain: %s; rows taken whole from an index: %s; persons written "
                        "from their name's parts: %lld\n",
                        (long long)r.illeggibili.size(), qPrintable(perTabella(r.righeNonAssegnate)), r.pagineFile, r.pagineTestata,
                        qPrintable(perTabella(r.perse)), qPrintable(perTabella(r.spezzate)), qPrintable(perTabella(r.dagliIndici)),
                        (long long)r.daiNomi.size());
            if (r.misuraTestata || r.codificaDanneggiata || r.pagineContate || !r.radiciErrate.isEmpty())
                std::printf("recovery header and catalogue: page size given %u, read at %u; encoding damaged %s (%u); page count given %u "
                            "of a whole file of %u; catalogue roots not their tables': %s\n",
                            r.misuraTestata, r.misuraPagine, r.codificaDanneggiata ? "yes" : "no", r.codificaTestata, r.pagineContate,
                            r.pagineContate ? r.pagineFile : 0u, qPrintable(r.radiciErrate.join(QStringLiteral(", "))));
            // Every row the report says lost or left out: named by an index and not read, a
            // broken chain, no table to give it to, out of the program's form, a second row.
            qint64 dette = 0;
            for (const auto* v : {&r.perse, &r.spezzate, &r.righeNonAssegnate, &r.informi, &r.doppie})
                for (const auto& [tabella, quante] : *v) dette += quante;
            std::printf("recovery said lost: %lld (out of form: %s; second rows from an index: %s)\n", (long long)dette,
                        qPrintable(perTabella(r.informi)), qPrintable(perTabella(r.doppie)));
            if (!r.fatto) {
                std::fprintf(stderr, "archive_check: %s is damaged and no row can be read\n", qPrintable(args[0]));
                return 1;
            }
            QStringList righe;
            for (const auto& [tabella, n] : r.righe) righe << tabella + QStringLiteral(" ") + QString::number(n);
            std::printf("damaged: recovered %s\n", qPrintable(righe.join(QStringLiteral(", "))));
            // What the repair of the recovered rows did to the families and their links, and
            // to the persons whose person row was lost.
            qint64 ricostruite = 0, eliminati = 0, supposti = 0, senzaPosto = 0, persone = 0;
            for (const QString& l : r.riparazione.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
                supposti += l.count(VocStr(12874));
                senzaPosto += l.count(VocStr(12875));
                if (l.contains(VocStr(12861).section(QStringLiteral("^1^"), 0, 0))) ++ricostruite;
                else if (l.contains(VocStr(12873))) ++persone;
                else if (l.contains(VocStr(12813)) || l.contains(VocStr(12816)) || l.endsWith(VocStr(12822))) ++eliminati;
            }
            std::printf("recovery repair: %lld families rebuilt, %lld roles guessed, %lld spouses without a place, "
                        "%lld person rows written from their own rows, %lld links deleted\n",
                        (long long)ricostruite, (long long)supposti, (long long)senzaPosto, (long long)persone,
                        (long long)eliminati);
            // Every record the report names (what it brought back, rebuilt, wrote or guessed),
            // for a measure to tell a row the report accounts for from one made up.
            QSet<QString> nominati;
            const QRegularExpression id(QStringLiteral("\\b([A-Za-z][0-9]+)\\b"));
            for (auto m = id.globalMatch(r.riparazione + r.daiNomi.join(QLatin1Char(' '))); m.hasNext();)
                nominati.insert(m.next().captured(1).toUpper());
            QStringList elenco(nominati.cbegin(), nominati.cend());
            elenco.sort();
            std::printf("report names: %s\n", qPrintable(elenco.join(QLatin1Char(' '))));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "archive_check: %s: %s\n", qPrintable(args[0]), e.what());
            return 1;
        }
        break;
    }
    case StatoArchivio::Integro: break;
    }
    try {
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_check: %s: %s\n", qPrintable(archivio), e.what());
        return 1;
    }
    ArchivioCorrente = archivio;
    QElapsedTimer t;
    t.start();
    QString percorso = archivio;
    RdbControlla(true, percorso, true, trovato);
    const double rapporto = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    bool scarto = false;
    try {
        RiparaArchivio(*DbArchivio, false, scarto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_check: the repair failed: %s\n", e.what());
        return 1;
    }
    const double riparazione = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    domande->numeri.clear();
    CompattaArchivio(percorso, true);
    const double compattazione = double(t.nsecsElapsed()) / 1e9;
    const bool compattato = domande->numeri.contains(25);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("report %.2f s (%lld pieces, findings: %s), repair %.2f s, compaction %.2f s, peak memory %.1f MB\n",
                rapporto, (long long)pezzi, trovato ? "yes" : "no", riparazione, compattazione,
                double(uso.ru_maxrss) / 1024.0);
    if (uscita.isEmpty()) return 0;
    if (!compattato) {
        std::fprintf(stderr, "archive_check: the compaction failed; nothing written\n");
        return 1;
    }
    if (DbArchivio) DbArchivio->Close();
    DbArchivio.reset();
    return scriviRisultato(archivio, uscita) ? 0 : 1;
}
