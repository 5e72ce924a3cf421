// The archive report "Dati selezionati" with every record kind ticked, over an archive,
// written into a report document and then saved as RTF:
//   report_bench ARCHIVE.rdb [OUT.rtf]
// prints the peak memory with the archive open, then the paragraphs written, the seconds
// and the peak memory of each of the two.
#include "platform/registry/Registro.h"
#include "platform/rtf/Rtf.h"
#include "reports/FinestreRelazione.h"
#include "reports/RelazioneRecord.h"
#include "store/Condivise.h"
#include "windows/Finestre.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <exception>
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

double piccoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: report_bench ARCHIVE.rdb [OUT.rtf]\n");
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
    RelazioneSenzaFinestra relazione;
    RigaRegistrata<FinestraRelazione, CampiRelazione> riga(FinestreRelazione, &relazione, archivio, CampiRelazione{});
    IndiceRelazione = riga.Riga();

    std::printf("archive open: peak memory %.1f MB\n", piccoMb());
    std::array<quint8, 11> tutti;
    tutti.fill(1);
    QElapsedTimer orologio;
    orologio.start();
    RelazioneRecord(tutti, 0, false, QString());
    const double secondiRelazione = double(orologio.nsecsElapsed()) / 1e9;
    const double piccoRelazione = piccoMb();
    std::printf("report: %d paragraphs, %lld characters, %.2f s, peak memory %.1f MB\n", relazione.documento.blockCount(),
                (long long)relazione.documento.characterCount(), secondiRelazione, piccoRelazione);

    orologio.restart();
    rtf::ScrittoreRtf scrittore;
    if (!scrittore.Scrivi(relazione.documento, uscita)) {
        std::fprintf(stderr, "report_bench: %s: %s\n", qPrintable(uscita), qPrintable(scrittore.errorString()));
        return 1;
    }
    const double secondiRtf = double(orologio.nsecsElapsed()) / 1e9;
    std::printf("rtf: %lld bytes, %.2f s, peak memory %.1f MB\n", (long long)QFileInfo(uscita).size(), secondiRtf, piccoMb());
    return 0;
}
