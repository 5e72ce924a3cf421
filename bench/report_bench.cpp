// The archive report "Dati selezionati" with every record kind ticked, over an archive,
// written as the report window writes it and then saved as RTF:
//   report_bench [--documento] [--per-nome] ARCHIVE.rdb [OUT.rtf]
// prints the peak memory with the archive open, then the paragraphs written, the seconds
// and the peak memory of each of the two. The window keeps the paragraphs written in a
// compact text once they are more than a page; --documento keeps all of them in one
// document instead, as a window that cannot be filled away from its box does. Persons
// come by number, or by name (the report dialog's first choice) with --per-nome.
#include "platform/registry/Registro.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/TestoCompatto.h"
#include "reports/Cronologia.h"
#include "reports/RelazioneRecord.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/FinestreRelazione.h"
#include "windows/RelazioneRiempibile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <exception>
#include <memory>
#include <sys/resource.h>

using namespace stirpo;

namespace {

// A report window without a widget: the document and the writers' caret.
class RelazioneSenzaFinestra : public FinestraRelazione {
public:
    QTextDocument documento;
    QTextCursor cursore{&documento};
    RelazioneSenzaFinestra() {
        documento.setUndoRedoEnabled(false);
        documento.setDefaultFont(QFont(QStringLiteral("Arial Unicode MS"), 10));
    }
    // Headings are written as the report window writes them.
    void AggiungiRiga(const QString& t, int dimensione, int rientro, int allineamento) override {
        ScriviIntestazione(cursore, t, dimensione, rientro, allineamento);
    }
    void InserisciTesto(const QString& t) override { cursore.insertText(t); }
    QTextDocument* Documento() override { return &documento; }
    QTextCursor Selezione() const override { return cursore; }
    void ImpostaSelezione(const QTextCursor& c) override { cursore = c; }
};

// The same filled as the report window fills a long report: the finished paragraphs move
// out of the document into a compact text a page at a time.
class RelazioneCompatta : public RelazioneSenzaFinestra, public RelazioneRiempibile {
public:
    rtf::TestoCompatto coda;
    void IniziaRiempimento() override {}
    void Alleggerisci() override {
        if (documento.blockCount() <= ParagrafiPerPagina) return;
        if (coda.isEmpty()) coda.ImpostaDocumento(documento);
        coda.Travasa(documento);
    }
    void ConcludiRiempimento() override {
        if (!coda.isEmpty()) coda.TravasaTutto(documento);
    }
};

double piccoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool soloDocumento = args.removeAll(QStringLiteral("--documento")) > 0;
    const bool perNome = args.removeAll(QStringLiteral("--per-nome")) > 0;
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: report_bench [--documento] [--per-nome] ARCHIVE.rdb [OUT.rtf]\n");
        return 2;
    }
    const QString archivio = QFileInfo(args[0]).absoluteFilePath();
    QTemporaryDir cartella;
    registry::SetSettingsFolder(cartella.path());
    const QString uscita = args.size() == 2 ? QFileInfo(args[1]).absoluteFilePath() : cartella.filePath("relazione.rtf");
    try {
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_bench: %s: %s\n", qPrintable(archivio), e.what());
        return 1;
    }
    ArchivioCorrente = archivio;
    std::unique_ptr<RelazioneSenzaFinestra> finestra;
    RelazioneCompatta* compatta = nullptr;
    if (soloDocumento) finestra = std::make_unique<RelazioneSenzaFinestra>();
    else finestra.reset(compatta = new RelazioneCompatta);
    RelazioneSenzaFinestra& relazione = *finestra;
    RigaRegistrata<FinestraRelazione, CampiRelazione> riga(FinestreRelazione, &relazione, archivio, CampiRelazione{});
    IndiceRelazione = riga.Riga();

    std::printf("archive open: peak memory %.1f MB\n", piccoMb());
    std::array<quint8, 11> tutti;
    tutti.fill(1);
    QElapsedTimer orologio;
    orologio.start();
    RelazioneRecord(tutti, 0, false, perNome ? ClausolaOrdineSchede(OrdineSchede::Nome) : QString());
    const double secondiRelazione = double(orologio.nsecsElapsed()) / 1e9;
    const double piccoRelazione = piccoMb();
    const bool inCoda = compatta && !compatta->coda.isEmpty();
    std::printf("report: %lld paragraphs, %.2f s, peak memory %.1f MB\n",
                (long long)(inCoda ? compatta->coda.Paragrafi() : relazione.documento.blockCount()), secondiRelazione,
                piccoRelazione);

    orologio.restart();
    rtf::ScrittoreRtf scrittore;
    if (!(inCoda ? scrittore.Scrivi(compatta->coda, uscita) : scrittore.Scrivi(relazione.documento, uscita))) {
        std::fprintf(stderr, "report_bench: %s: %s\n", qPrintable(uscita), qPrintable(scrittore.errorString()));
        return 1;
    }
    const double secondiRtf = double(orologio.nsecsElapsed()) / 1e9;
    std::printf("rtf: %lld bytes, %.2f s, peak memory %.1f MB\n", (long long)QFileInfo(uscita).size(), secondiRtf, piccoMb());
    return 0;
}
