#include "ui/charts/print/widgets/StampanteQt.h"

#include "charts/output/Stampante.h"
#include "charts/print/StampaFogli.h"
#include "platform/vb/Vb.h"
#include "shell/ServiziSistema.h"
#include "store/Domanda.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QDir>

namespace stirpo {

namespace {

// A job on the PDF printer under a name of its own; the printer keeps the chosen name.
class LavoroPdf : public StampanteDispositivo {
public:
    LavoroPdf(QPrinter* p, const QString& nome, const QString& scelto)
        : StampanteDispositivo(p, nome), stampante_(p), scelto_(scelto) {}
    ~LavoroPdf() override {
        FineDocumento();
        stampante_->setOutputFileName(scelto_);
    }

private:
    QPrinter* stampante_;
    QString scelto_;
};

std::unique_ptr<QPrinter>& corrente() {
    static std::unique_ptr<QPrinter> p;
    return p;
}

// Qt's print dialog asks, as it closes, whether a PDF file that exists is to be replaced.
// Choosing the printer writes nothing: the program asks that itself when a job is about to
// write the file, once. The dialog's question is answered yes while it lives.
class SostituzioneSenzaDomanda : public QObject {
public:
    explicit SostituzioneSenzaDomanda(QDialog* dialogo) : dialogo_(dialogo) { qApp->installEventFilter(this); }
    ~SostituzioneSenzaDomanda() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* domanda = qobject_cast<QMessageBox*>(o);
        if (!domanda || !dalDialogo(domanda)) return false;
        if (QAbstractButton* si = domanda->button(QMessageBox::Yes); si && domanda->button(QMessageBox::No))
            QTimer::singleShot(0, si, [si] { si->click(); });
        return false;
    }

private:
    // The box belongs to the dialog (its page asks it).
    bool dalDialogo(const QWidget* w) const {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == dialogo_) return true;
        return false;
    }

    QDialog* dialogo_;
};

bool mostraDialogo(QPrinter& stampante, QWidget* proprietario) {
    QPrintDialog d(&stampante, proprietario);
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, false);
    d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    const SostituzioneSenzaDomanda senzaDomanda(&d);
    return d.exec() == QDialog::Accepted;
}

// Copies the printer, its output and its page settings from one printer to another.
void copia(const QPrinter& da, QPrinter& a) {
    a.setOutputFormat(da.outputFormat());
    if (da.outputFormat() == QPrinter::NativeFormat &&
        da.printerName().toUpper() != a.printerName().toUpper())
        a.setPrinterName(da.printerName());
    a.setOutputFileName(da.outputFileName());
    a.setPageLayout(da.pageLayout());
    a.setPaperSource(da.paperSource());
    a.setDuplex(da.duplex());
    a.setColorMode(da.colorMode());
    a.setCopyCount(da.copyCount());
}

}  // namespace

QPrinter& StampanteCorrente() {
    if (!corrente()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        corrente() = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                   : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return *corrente();
}

std::unique_ptr<QPrinter>& NomeStampante() {
    static std::unique_ptr<QPrinter> p;
    return p;
}

bool LeggiRecordStampante(const QPrinter& stampante, RecordStampante& r) {
    if (stampante.outputFormat() == QPrinter::PdfFormat) {
        if (stampante.outputFileName().isEmpty()) return false;
    } else if (stampante.printerName().isEmpty() || QPrinterInfo::printerInfo(stampante.printerName()).isNull()) {
        return false;
    }
    const QPageLayout pagina = stampante.pageLayout();
    // In millimetres: points are whole in Qt's page sizes (A4 would be 595 x 842).
    const QRectF foglio = pagina.fullRect(QPageLayout::Millimeter);
    const QRectF stampa = pagina.paintRect(QPageLayout::Millimeter);
    if (foglio.isEmpty() || stampa.isEmpty()) return false;
    // 1440 twips to the inch; the coordinates start at the printable area's corner.
    const double k = 1440.0 / 25.4;
    r.LarghezzaFoglio = vb::CLng(foglio.width() * k);
    r.AltezzaFoglio = vb::CLng(foglio.height() * k);
    r.LarghezzaStampabile = vb::CLng(stampa.width() * k);
    r.AltezzaStampabile = vb::CLng(stampa.height() * k);
    r.MargineSinistroStampa = 0;
    r.MargineAltoStampa = 0;
    r.AlimentazioneCarta = int(stampante.paperSource());
    r.OrientamentoStampa = pagina.orientation() == QPageLayout::Landscape ? 2 : 1;
    r.FormatoCarta = pagina.pageSize().id() == QPageSize::Custom ? 256 : int(pagina.pageSize().windowsId());
    return true;
}

DialogoStampante& DialogoStampanteCorrente() {
    static DialogoStampante d = mostraDialogo;
    return d;
}

bool LeggiStampante(QWidget* proprietario) {
    auto scelta = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copia(StampanteCorrente(), *scelta);
    if (StampanteCorrente().outputFormat() == QPrinter::NativeFormat)
        scelta->setPrinterName(StampanteCorrente().printerName());
    NomeStampante() = std::move(scelta);
    return DialogoStampanteCorrente() && DialogoStampanteCorrente()(*NomeStampante(), proprietario);
}

bool ImpostaStampante() {
    if (NomeStampante()) {
        // A sheet the user turned stays turned: fitted charts no longer choose it.
        if (NomeStampante()->pageLayout().orientation() != StampanteCorrente().pageLayout().orientation())
            OrientamentoFissato = true;
        copia(*NomeStampante(), StampanteCorrente());
    }
    return DescriviStampante();
}

bool OffriStampantePdf(QWidget* proprietario) {
    QPrinter& p = StampanteCorrente();
    const QPrinter::OutputFormat formato = p.outputFormat();
    const QString file = p.outputFileName();
    if (formato != QPrinter::PdfFormat || file.isEmpty()) {
        QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (cartella.isEmpty() || !QDir(cartella).exists()) cartella = QDir::homePath();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QDir(cartella).filePath(QStringLiteral("Stirpo.pdf")));
    }
    if (!LeggiStampante(proprietario)) {
        // Cancelled: the printer stays as it was.
        p.setOutputFormat(formato);
        p.setOutputFileName(file);
        return false;
    }
    return ImpostaStampante();
}

namespace {

constexpr int kSostituirePdf = 20220;  // the PDF file exists: replace it, or choose another?

// The PDF files the jobs of the last run went to, in order.
QStringList& pdfDellaCorsa() {
    static QStringList f;
    return f;
}

// Job lavoro of a run goes to the chosen file (lavoro 0) or beside it: name(1).pdf, ...
QString fileDelLavoro(const QString& scelto, int lavoro) {
    if (lavoro == 0) return scelto;
    const QFileInfo f(scelto);
    return f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral("(%1).").arg(lavoro) + f.suffix();
}

std::unique_ptr<InterfacciaStampante> apriLavoro(int lavoro) {
    if (lavoro == 0) pdfDellaCorsa().clear();
    QPrinter& p = StampanteCorrente();
    for (;;) {
        RecordStampante r;
        if (!LeggiRecordStampante(p, r)) return nullptr;
        if (p.outputFormat() != QPrinter::PdfFormat) return std::make_unique<StampanteDispositivo>(&p, p.printerName());
        const QString scelto = p.outputFileName();
        const QString nome = fileDelLavoro(scelto, lavoro);
        // A file there already is replaced only when the user says so; "no" (the default)
        // shows the printer dialog for another file, whose cancel prints nothing.
        if (QFileInfo::exists(nome) &&
            Chiedi({.testo = kSostituirePdf, .icona = 3, .pulsanti = {6, 7}, .parametri = {nome}, .predefinito = 1}) != 6) {
            if (!LeggiStampante(QApplication::activeWindow()) || !ImpostaStampante()) return nullptr;
            continue;
        }
        pdfDellaCorsa() << nome;
        p.setOutputFileName(nome);
        return std::make_unique<LavoroPdf>(&p, nome, scelto);
    }
}

}  // namespace

void CollegaStampanteQt() {
    LettoreStampanteCorrente() = [](RecordStampante& r) { return LeggiRecordStampante(StampanteCorrente(), r); };
    ApertoreStampante() = apriLavoro;
}

void DiPdfScritti() {
    const QStringList file = pdfDellaCorsa();
    pdfDellaCorsa().clear();
    // The first file of the run is named; the others of a multiple tree lie beside it.
    if (!file.isEmpty() && QFileInfo::exists(file.first())) DiFileScritto(file.first(), true);
}

void AzzeraStampanteQt() {
    pdfDellaCorsa().clear();
    corrente().reset();
    NomeStampante().reset();
    DialogoStampanteCorrente() = mostraDialogo;
}

}  // namespace stirpo
