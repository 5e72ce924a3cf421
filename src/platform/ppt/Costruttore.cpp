#include "platform/ppt/Costruttore.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <stdexcept>

namespace stirpo {

quint32 RgbDaColore(qint32 colore) {
    const quint32 c = quint32(colore);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

QString MotivoPptx(int motivo) {
    // The patterns of the program's numbering that a chart uses, and their presets.
    switch (motivo) {
    case 43: return QStringLiteral("sphere");
    default: return QString();
    }
}

bool DestinazionePpt::Vuota() const {
    const PresentazionePpt* m = Modello();
    return !m || m->diapositive.empty();
}

bool DestinazionePpt::Salva(const QString& percorso, QString& errore) {
    const PresentazionePpt* m = Modello();
    if (!m) return false;
    ScrittorePptx scrittore;
    if (scrittore.scrivi(*m, percorso)) return true;
    errore = scrittore.errorString();
    return false;
}

CostruttorePpt::CostruttorePpt(Modo modo) : modo_(modo) {}

CostruttorePpt::~CostruttorePpt() = default;

void CostruttorePpt::NuovaPresentazione() {
    modello_ = PresentazionePpt{};
    predefinita_ = FormaPpt{};
    corrente_ = -1;
    pacchetto_.reset();
}

void CostruttorePpt::consegna() {
    if (modo_ != Modo::DiapositivaPerDiapositiva || modello_.diapositive.empty()) return;
    if (!pacchetto_) pacchetto_ = std::make_unique<PacchettoPptx>();
    for (const DiapositivaPpt& d : modello_.diapositive) pacchetto_->AggiungiDiapositiva(d);
    modello_.diapositive.clear();
    corrente_ = -1;
}

bool CostruttorePpt::Vuota() const {
    return modello_.diapositive.empty() && (!pacchetto_ || pacchetto_->Diapositive() == 0);
}

bool CostruttorePpt::Salva(const QString& percorso, QString& errore) {
    if (modo_ == Modo::Intero) return DestinazionePpt::Salva(percorso, errore);
    consegna();
    if (!pacchetto_) pacchetto_ = std::make_unique<PacchettoPptx>();
    if (pacchetto_->Scrivi(percorso, modello_.larghezza, modello_.altezza)) return true;
    errore = pacchetto_->errorString();
    return false;
}

void CostruttorePpt::ImpostaPagina(double larghezza, double altezza) { DimensioniDiapositive(larghezza, altezza); }

void CostruttorePpt::DimensioniDiapositive(double larghezza, double altezza) {
    modello_.larghezza = larghezza;
    modello_.altezza = altezza;
}

void CostruttorePpt::FormaPredefinita(const FormatoPredefinitoPpt& f) {
    predefinita_.riempimentoVisibile = f.riempimentoPieno;
    predefinita_.coloreRiempimento = RgbDaColore(f.coloreRiempimento);
    predefinita_.spessoreLinea = f.spessoreLinea;
    predefinita_.lineaVisibile = f.lineaVisibile;
    predefinita_.coloreLinea = 0x000000;   // the scheme's foreground
    predefinita_.coloreSfondoLinea = RgbDaColore(f.coloreSfondoLinea);
}

void CostruttorePpt::AggiungiDiapositiva(int indice) {
    consegna();
    const size_t posto = size_t(std::clamp<qint64>(indice - 1, 0, qint64(modello_.diapositive.size())));
    modello_.diapositive.insert(modello_.diapositive.begin() + qint64(posto), DiapositivaPpt{});
    corrente_ = int(posto);
    fondo_ = 0;
}

FormaPpt CostruttorePpt::nuova(FormaPpt::Tipo tipo) const {
    FormaPpt f = predefinita_;
    f.tipo = tipo;
    return f;
}

std::vector<FormaPpt>& CostruttorePpt::formeCorrenti() {
    if (corrente_ < 0) throw std::logic_error("no slide to draw on");
    return modello_.diapositive[size_t(corrente_)].forme;
}

int CostruttorePpt::aggiungi(FormaPpt f, double sinistra, double alto, double larghezza, double altezza) {
    std::vector<FormaPpt>& forme = formeCorrenti();
    f.sinistra = sinistra;
    f.alto = alto;
    f.larghezza = larghezza;
    f.altezza = altezza;
    f.ordine = qint64(forme.size());
    forme.push_back(std::move(f));
    return int(forme.size());
}

FormaPpt& CostruttorePpt::forma(int n) {
    std::vector<FormaPpt>& forme = formeCorrenti();
    if (n < 1 || size_t(n) > forme.size()) throw std::out_of_range("no such shape");
    return forme[size_t(n - 1)];
}

int CostruttorePpt::AggiungiRettangolo(double sinistra, double alto, double larghezza, double altezza) {
    return aggiungi(nuova(FormaPpt::Tipo::Rettangolo), sinistra, alto, larghezza, altezza);
}

int CostruttorePpt::AggiungiImmagine(const QString& file, double sinistra, double alto, double larghezza,
                                     double altezza) {
    // Read as a picture only; kept as it is when the file is already a PNG or JPEG, else
    // encoded as PNG.
    QImageReader lettore(file);
    const QByteArray formato = lettore.format();
    QImage immagine = lettore.read();
    if (immagine.isNull()) return 0;
    FormaPpt f = nuova(FormaPpt::Tipo::Immagine);
    if (formato == "png" || formato == "jpeg" || formato == "jpg") {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly)) f.immagine = in.readAll();
        f.formatoImmagine = formato == "png" ? QStringLiteral("png") : QStringLiteral("jpeg");
    }
    if (f.immagine.isEmpty()) {
        QBuffer b(&f.immagine);
        b.open(QIODevice::WriteOnly);
        if (!immagine.save(&b, "PNG")) return 0;
        f.formatoImmagine = QStringLiteral("png");
    }
    f.riempimentoVisibile = false;
    return aggiungi(std::move(f), sinistra, alto, larghezza, altezza);
}

int CostruttorePpt::AggiungiLinea(double x1, double y1, double x2, double y2) {
    FormaPpt f = nuova(FormaPpt::Tipo::Linea);
    f.riempimentoVisibile = false;
    return aggiungi(std::move(f), x1, y1, x2, y2);
}

void CostruttorePpt::RiempimentoVisibile(int n, bool visibile) { forma(n).riempimentoVisibile = visibile; }

void CostruttorePpt::LineaMotivo(int n, int motivo, double spessore, bool visibile) {
    FormaPpt& f = forma(n);
    f.motivoLinea = MotivoPptx(motivo);
    f.spessoreLinea = spessore;
    f.lineaVisibile = visibile;
}

void CostruttorePpt::LineaVisibile(int n, bool visibile) { forma(n).lineaVisibile = visibile; }

void CostruttorePpt::TestoForma(int n, const TestoFormaPpt& t) {
    FormaPpt& f = forma(n);
    f.paragrafi = t.testo.split(QStringLiteral("\r\n"));
    f.carattere = t.carattere;
    f.dimensione = t.dimensione;
    f.grassetto = t.grassetto;
    f.corsivo = t.corsivo;
    f.coloreTesto = 0x000000;   // the scheme's foreground
    f.adattaAlTesto = true;
    f.margineTesto = std::max(0.0, t.margine);
}

void CostruttorePpt::InFondo(int n) {
    forma(n).ordine = --fondo_;
}

}  // namespace stirpo
