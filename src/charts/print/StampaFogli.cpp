#include "charts/print/StampaFogli.h"

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/TestiCaselle.h"
#include "platform/NonCopiabile.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Errori.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <QStringList>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stirpo {

namespace {

// The error numbers the printer's faults and an impossible grid are reported with.
constexpr int kErroreStampante = 482;
constexpr int kDivisionePerZero = 11;

QStringList righeTesto(const QString& testo) { return testo.split(QStringLiteral("\r\n")); }

// A paged device takes two buffers of 10 MB and a compressor for each page it writes and
// frees them at once; glibc hands blocks that large back to the system at every free, so
// each page cost page faults and a heap shrunk and grown again (most of a long job's
// time). While a job prints, blocks up to 32 MB come from the heap and stay there;
// afterwards the fixed defaults return and the heap is trimmed.
class MemoriaPerPagine : NonCopiabile {
public:
    MemoriaPerPagine() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    }
    ~MemoriaPerPagine() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
#endif
    }
};

}  // namespace

GraficoStampa GraficoDaCaselle(const std::vector<CasellaAlbero>& caselle,
                               const std::vector<std::array<qint32, 4>>& linee, qint32 larghezza, qint32 altezza) {
    GraficoStampa g;
    g.LarghezzaGrafico = larghezza;
    g.AltezzaGrafico = altezza;
    g.Caselle.reserve(caselle.size());
    for (const CasellaAlbero& c : caselle) {
        CasellaStampa s;
        s.X = c.CasellaX;
        s.Y = c.CasellaY;
        s.Testo = c.TestoCasella;
        s.LarghezzaTesto = c.TestoLarghezza;
        s.AltezzaTesto = c.TestoAltezza;
        s.TestoX = c.TestoX;
        s.TestoY = c.TestoY;
        s.ImmagineFile = c.ImmagineFile;
        s.LarghezzaImmagine = c.ImmagineLarghezza;
        s.AltezzaImmagine = c.ImmagineAltezza;
        s.ImmagineX = c.ImmagineX;
        s.ImmagineY = c.ImmagineY;
        g.Caselle.push_back(std::move(s));
    }
    if (!linee.empty()) {
        g.Linee.reserve(linee.size() - 1);
        for (size_t i = 0; i + 1 < linee.size(); ++i) g.Linee.push_back({linee[i][0], linee[i][1], linee[i][2], linee[i][3]});
    }
    const QFont& f = CaratteriComuni()[2];
    g.NomeCarattere = f.family();
    g.DimensioneCarattere = float(f.pointSizeF() > 0 ? f.pointSizeF() : DimensioneCarattere);
    g.Grassetto = f.bold();
    g.Corsivo = f.italic();
    g.Foglio = Stampante;
    return g;
}

bool CalcolaGriglia(double larghezzaGrafico, double altezzaGrafico, double larghezzaStampabile,
                    double altezzaStampabile, double punti, GrigliaFogli& griglia) {
    const double altezza = altezzaStampabile - 30.0 * punti;
    // A printer without a printable area would divide by zero here.
    if (!(larghezzaStampabile > 0) || !(altezza > 0)) return false;
    griglia.Larghezza = larghezzaStampabile;
    griglia.Altezza = altezza;
    griglia.C = qint64(std::trunc(larghezzaGrafico / larghezzaStampabile));
    griglia.R = qint64(std::trunc(altezzaGrafico / altezza));
    if (griglia.C < 0) griglia.C = 0;
    if (griglia.R < 0) griglia.R = 0;
    return true;
}

LimitiFoglio Limiti(const GrigliaFogli& griglia, qint64 foglio) {
    const double c = double(griglia.Colonna(foglio));
    const double r = double(griglia.Riga(foglio));
    LimitiFoglio l;
    l.Sinistra = vb::CLng(griglia.Larghezza * c);
    l.Destra = vb::CLng(griglia.Larghezza * (c + 1));
    l.Alto = vb::CLng(r * griglia.Altezza);
    l.Basso = vb::CLng((r + 1) * griglia.Altezza);
    return l;
}

int SpessoreConnettori(double punti) {
    const double quarto = punti / 4;
    return quarto > 1 && quarto < 100 ? vb::CLng(punti / 2) : 1;
}

// ---- The printer over a paged device ----------------------------------------------------

StampanteDispositivo::StampanteDispositivo(QPagedPaintDevice* dispositivo, const QString& nome)
    : dispositivo_(dispositivo), nome_(nome) {
    scalaNaturale();
}

StampanteDispositivo::~StampanteDispositivo() {
    modoTesto(false);
    if (pittore_ && pittore_->isActive()) pittore_->end();
}

void StampanteDispositivo::scalaNaturale() {
    if (!dispositivo_) return;
    sinistra_ = 0;
    alto_ = 0;
    larghezza_ = dispositivo_->width() * 1440.0 / qMax(1, dispositivo_->logicalDpiX());
    altezza_ = dispositivo_->height() * 1440.0 / qMax(1, dispositivo_->logicalDpiY());
}

void StampanteDispositivo::ImpostaScala(double sinistra, double alto, double larghezza, double altezza) {
    modoTesto(false);
    sinistra_ = sinistra;
    alto_ = alto;
    if (larghezza > 0) larghezza_ = larghezza;
    if (altezza > 0) altezza_ = altezza;
}

void StampanteDispositivo::ImpostaFoglio(const RecordStampante& foglio) {
    if (!dispositivo_ || pittore_) return;
    QPageSize formato;
    if (foglio.FormatoCarta == 256 && foglio.LarghezzaFoglio > 0 && foglio.AltezzaFoglio > 0) {
        formato = QPageSize(QSizeF(foglio.LarghezzaFoglio / 20.0, foglio.AltezzaFoglio / 20.0), QPageSize::Point);
    } else {
        formato = QPageSize(QPageSize::id(foglio.FormatoCarta));
    }
    if (!formato.isValid()) formato = QPageSize(QPageSize::A4);
    const auto orientamento = foglio.OrientamentoStampa == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A device that refuses the sheet keeps its own; nothing is drawn half-set.
    dispositivo_->setPageSize(formato);
    dispositivo_->setPageOrientation(orientamento);
    scalaNaturale();
}

bool StampanteDispositivo::pronto() {
    if (guasto_ || finito_) return false;
    if (pittore_) return true;
    pittore_ = std::make_unique<QPainter>();
    if (!dispositivo_ || !pittore_->begin(dispositivo_)) {
        guasto_ = true;
        return false;
    }
    pittore_->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

QPointF StampanteDispositivo::punto(double x, double y) const {
    const double kx = dispositivo_->width() / (larghezza_ > 0 ? larghezza_ : 1.0);
    const double ky = dispositivo_->height() / (altezza_ > 0 ? altezza_ : 1.0);
    return {(x - sinistra_) * kx, (y - alto_) * ky};
}

void StampanteDispositivo::Linea(double x1, double y1, double x2, double y2) {
    if (!pronto()) return;
    // A connector of no length strokes to an empty outline, which a PDF would still close
    // ("h" with no current point): nothing is drawn for it.
    const QPointF a = punto(x1, y1), b = punto(x2, y2);
    if (a == b) return;
    modoTesto(false);
    QPen penna(Qt::black);
    penna.setWidth(spessore_);
    penna.setCapStyle(Qt::SquareCap);
    pittore_->setPen(penna);
    pittore_->drawLine(a, b);
}

void StampanteDispositivo::ImpostaCarattere(const QFont& f) {
    modoTesto(false);
    carattere_ = f;
    metriche_.reset();
    composte_.clear();
}

// A chart's lines repeat (places, dates, the same given names and surnames), and shaping
// a line costs more than drawing it: each distinct line is shaped once, as the painter
// would shape it for drawText (one line, no wrapping, the painter's direction), and its
// glyph runs are drawn from then on. Lines with tabs or other controls are left to drawText.
const StampanteDispositivo::RigaComposta& StampanteDispositivo::composta(const QString& riga) {
    constexpr qsizetype kMassimoRighe = 20000;
    const auto trovata = composte_.constFind(riga);
    if (trovata != composte_.cend()) return *trovata;
    if (composte_.size() >= kMassimoRighe) composte_.clear();
    RigaComposta r;
    QTextLayout disposizione(riga, disegno_, dispositivo_);
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::NoWrap);
    opzioni.setTextDirection(pittore_->layoutDirection());
    disposizione.setTextOption(opzioni);
    disposizione.setCacheEnabled(true);
    disposizione.beginLayout();
    QTextLine linea = disposizione.createLine();
    disposizione.endLayout();
    if (linea.isValid()) {
        r.corse = linea.glyphRuns();
        r.ascesa = linea.ascent();
    }
    return *composte_.insert(riga, std::move(r));
}

// Lines of text one after another share one painter state: the chart's twips scaled onto
// the device, the twip font, a black pen. A paged device writes every change of state into
// the page, so the state is set when the first of a run of lines comes and dropped when a
// connector, a picture or a new page comes.
void StampanteDispositivo::modoTesto(bool testo) {
    if (testo == inTesto_) return;
    inTesto_ = testo;
    if (!testo) {
        svuota();
        pittore_->restore();
        return;
    }
    pittore_->save();
    pittore_->scale(dispositivo_->width() / (larghezza_ > 0 ? larghezza_ : 1.0),
                    dispositivo_->height() / (altezza_ > 0 ? altezza_ : 1.0));
    pittore_->setFont(disegno_);
    pittore_->setPen(Qt::black);
}

// A paged device writes a text object, with its colour, state and font, for every run it
// is given: the lines' glyphs wait and go together, in the order they came, until the font
// changes or something else is drawn. Each glyph keeps the place drawing its line alone
// gives it.
void StampanteDispositivo::accoda(const QGlyphRun& corsa, const QPointF& origine) {
    const bool altroCarattere = corsa.rawFont() != attesa_.rawFont() || corsa.flags() != attesa_.flags();
    if (!glifiInAttesa_.isEmpty() && altroCarattere) svuota();
    if (glifiInAttesa_.isEmpty()) {
        attesa_ = QGlyphRun();
        attesa_.setRawFont(corsa.rawFont());
        attesa_.setFlags(corsa.flags());
    }
    glifiInAttesa_.append(corsa.glyphIndexes());
    for (const QPointF& p : corsa.positions()) postiInAttesa_.append(origine + p);
}

void StampanteDispositivo::svuota() {
    if (glifiInAttesa_.isEmpty()) return;
    attesa_.setGlyphIndexes(glifiInAttesa_);
    attesa_.setPositions(postiInAttesa_);
    pittore_->drawGlyphRun(QPointF(0, 0), attesa_);
    attesa_ = QGlyphRun();
    glifiInAttesa_.clear();
    postiInAttesa_.clear();
}

void StampanteDispositivo::StampaRiga(const QString& riga) {
    if (!pronto()) return;
    // The line is laid out in the twip font the boxes were measured in and scaled onto the
    // device with the chart: as wide on paper as in the layout and the preview, whatever
    // the device's resolution makes of the point size. The font and its measures are made
    // once per font.
    if (!metriche_) {
        modoTesto(false);
        disegno_ = CarattereDisegno(carattere_.family(), float(carattere_.pointSizeF()), carattere_.bold(),
                                    carattere_.italic());
        const QFontMetricsF m(disegno_);
        metriche_ = std::pair{m.ascent(), m.lineSpacing()};
    }
    if (!riga.isEmpty()) {
        modoTesto(true);
        const double x = CurrentX - sinistra_, y = CurrentY - alto_ + metriche_->first;
        const bool controlli = std::any_of(riga.cbegin(), riga.cend(), [](QChar c) { return c.unicode() < 0x20; });
        if (controlli) {
            svuota();
            pittore_->drawText(QPointF(x, y), riga);
        } else {
            const RigaComposta& r = composta(riga);
            for (const QGlyphRun& corsa : r.corse) accoda(corsa, QPointF(x, y - r.ascesa));
        }
    }
    CurrentY += metriche_->second;
}

void StampanteDispositivo::Immagine(const QImage& immagine, double x, double y, double larghezza, double altezza) {
    if (!pronto() || immagine.isNull()) return;
    modoTesto(false);
    const QPointF a = punto(x, y);
    const QPointF b = punto(x + larghezza, y + altezza);
    pittore_->drawImage(QRectF(a, b), immagine);
}

void StampanteDispositivo::NuovaPagina() {
    if (!pronto()) return;
    modoTesto(false);
    if (!dispositivo_->newPage()) guasto_ = true;
    CurrentX = sinistra_;
    CurrentY = alto_;
}

void StampanteDispositivo::FineDocumento() {
    if (finito_) return;
    if (pittore_ && pittore_->isActive()) {
        modoTesto(false);
        if (!pittore_->end()) guasto_ = true;
    }
    finito_ = true;
}

// ---- The PDF printer ------------------------------------------------------------------

QPdfWriter* StampantePdf::crea(const QString& percorso, const RecordStampante& foglio) {
    auto* w = new QPdfWriter(percorso);
    w->setResolution(1200);
    w->setCreator(QStringLiteral("Stirpo"));
    w->setPageMargins(QMarginsF(0, 0, 0, 0));
    QPageSize formato = foglio.FormatoCarta == 256 || foglio.FormatoCarta <= 0
                            ? QPageSize(QSizeF(foglio.LarghezzaFoglio / 20.0, foglio.AltezzaFoglio / 20.0), QPageSize::Point)
                            : QPageSize(QPageSize::id(foglio.FormatoCarta));
    if (!formato.isValid()) formato = QPageSize(QPageSize::A4);
    w->setPageSize(formato);
    w->setPageOrientation(foglio.OrientamentoStampa == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return w;
}

StampantePdf::StampantePdf(const QString& percorso, const RecordStampante& foglio)
    : StampanteDispositivo(crea(percorso, foglio), percorso) {
    // The device was made in the base's initialiser; this object owns it.
    scrittore_.reset(static_cast<QPdfWriter*>(Dispositivo()));
}

StampantePdf::~StampantePdf() {
    FineDocumento();
}

ApriStampante& ApertoreStampante() {
    static ApriStampante a;
    return a;
}

// ---- Printing the sheets --------------------------------------------------------------

void ImpostaStampaAnteprima(bool Stampa, const GraficoStampa& grafico, InterfacciaStampante& stampante) {
    QFont f(grafico.NomeCarattere);
    if (grafico.DimensioneCarattere > 0) f.setPointSizeF(grafico.DimensioneCarattere);
    f.setBold(grafico.Grassetto);
    f.setItalic(grafico.Corsivo);
    f.setUnderline(false);
    f.setStrikeOut(false);
    stampante.ImpostaCarattere(f);
    if (!Stampa) return;
    const RecordStampante& r = grafico.Foglio;
    stampante.ImpostaFoglio(r);
    // The chart's own coordinates, stretched over this printer's printable area.
    if (r.LarghezzaStampabile > 0 && r.AltezzaStampabile > 0)
        stampante.ImpostaScala(r.MargineSinistroStampa, r.MargineAltoStampa, r.LarghezzaStampabile,
                               r.AltezzaStampabile);
}

namespace {

void stampaConnettore(const LineaStampa& t, const LimitiFoglio& l, InterfacciaStampante& p) {
    if (t.x2 >= l.Sinistra && t.x1 < l.Destra && t.y2 >= l.Alto && t.y1 < l.Basso)
        p.Linea(p.ScalaSinistra() + t.x1 - l.Sinistra, p.ScalaAlto() + t.y1 - l.Alto, p.ScalaSinistra() + t.x2 - l.Sinistra,
                p.ScalaAlto() + t.y2 - l.Alto);
}

// The edges of the grid's columns (or rows) as Limiti rounds them: column c runs from
// edge c to edge c + 1.
std::vector<qint64> bordi(double misura, qint64 ultimo) {
    std::vector<qint64> b(size_t(ultimo) + 2);
    for (qint64 c = 0; c <= ultimo + 1; ++c) b[size_t(c)] = vb::CLng(misura * double(c));
    return b;
}

// The columns (or rows) whose part of the chart a piece from inizio to fine touches:
// those that end past inizio and start before fine (at or before it, with fineCompresa).
// The edges never go back, so they are a block, found by two searches; empty when primo
// > ultimo.
struct Blocco {
    qint64 primo = 0, ultimo = -1;
};
Blocco blocco(const std::vector<qint64>& b, qint64 inizio, qint64 fine, bool fineCompresa) {
    const auto dopo = std::upper_bound(b.begin() + 1, b.end(), inizio);
    const auto oltre = fineCompresa ? std::upper_bound(b.begin(), b.end() - 1, fine)
                                    : std::lower_bound(b.begin(), b.end() - 1, fine);
    return {qint64(dopo - (b.begin() + 1)), qint64(oltre - b.begin()) - 1};
}

void stampaTesto(const CasellaStampa& c, const LimitiFoglio& l, InterfacciaStampante& p) {
    const qint64 tx = qint64(c.X) + c.TestoX;
    const qint64 ty = qint64(c.Y) + c.TestoY;
    if (!(tx + c.LarghezzaTesto > l.Sinistra && tx < l.Destra && ty + c.AltezzaTesto > l.Alto && ty < l.Basso)) return;
    const double x = p.ScalaSinistra() + double(tx - l.Sinistra);
    p.CurrentX = x;
    p.CurrentY = p.ScalaAlto() + double(ty - l.Alto);
    for (const QString& riga : righeTesto(c.Testo)) {
        p.CurrentX = x;
        // The lines that start below the sheet print on the sheet below.
        if (vb::CLng(p.CurrentY + l.Alto) > l.Basso) break;
        p.StampaRiga(riga);
    }
}

void stampaImmagine(const CasellaStampa& c, const LimitiFoglio& l, InterfacciaStampante& p) {
    if (c.ImmagineFile.isEmpty()) return;
    const qint64 px = qint64(c.X) + c.ImmagineX;
    const qint64 py = qint64(c.Y) + c.ImmagineY;
    if (!(px + c.LarghezzaImmagine > l.Sinistra && px < l.Destra && py + c.AltezzaImmagine > l.Alto && py < l.Basso))
        return;
    const QImage immagine(c.ImmagineFile);
    // A picture that cannot be loaded leaves its box without it; the job goes on.
    if (immagine.isNull()) return;
    p.Immagine(immagine, p.ScalaSinistra() + double(px - l.Sinistra), p.ScalaAlto() + double(py - l.Alto),
               c.LarghezzaImmagine, c.AltezzaImmagine);
}

bool guasto(InterfacciaStampante& p) {
    if (!p.Guasto()) return false;
    ImpostaErrore(kErroreStampante, p.NomeDispositivo());
    SegnalaErrore(QStringLiteral("StampaAlbero"), 0);
    return true;
}

}  // namespace

const RecordStampante& FoglioGrafico(const GraficoStampa& grafico) {
    const RecordStampante& r = grafico.Foglio;
    return r.LarghezzaStampabile > 0 && r.AltezzaStampabile > 0 ? r : Stampante;
}

bool GrigliaGrafico(const GraficoStampa& grafico, GrigliaFogli& griglia) {
    const RecordStampante& r = FoglioGrafico(grafico);
    // The size the printer is given for the box texts, and so the room it keeps free at
    // the foot of each sheet.
    const double punti = grafico.DimensioneCarattere > 0 ? double(grafico.DimensioneCarattere)
                                                         : CaratteriComuni()[2].pointSizeF();
    return CalcolaGriglia(grafico.LarghezzaGrafico, grafico.AltezzaGrafico, r.LarghezzaStampabile,
                          r.AltezzaStampabile, punti > 0 ? punti : 0, griglia);
}

bool AttraversaCella(const CellaFoglio& c, const LineaStampa& t) {
    const double x1 = std::min(t.x1, t.x2), x2 = std::max(t.x1, t.x2);
    const double y1 = std::min(t.y1, t.y2), y2 = std::max(t.y1, t.y2);
    // Connectors run across or down: from edge to edge of the cell they lie in.
    if (y1 == y2) return y1 >= c.Alto && y1 < c.Basso && x1 <= c.Sinistra && x2 >= c.Destra;
    if (x1 == x2) return x1 >= c.Sinistra && x1 < c.Destra && y1 <= c.Alto && y2 >= c.Basso;
    // Any other line: both ends outside the cell, and a part of it inside.
    const auto dentro = [&](double x, double y) { return x > c.Sinistra && x < c.Destra && y > c.Alto && y < c.Basso; };
    if (dentro(t.x1, t.y1) || dentro(t.x2, t.y2)) return false;
    double t0 = 0, t1 = 1;
    const double dx = double(t.x2) - t.x1, dy = double(t.y2) - t.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {t.x1 - c.Sinistra, c.Destra - t.x1, t.y1 - c.Alto, c.Basso - t.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    if (!(t1 > t0)) return false;
    const double m = (t0 + t1) / 2;
    return dentro(t.x1 + m * dx, t.y1 + m * dy);
}

bool CellaConFoglio(bool conCasella, const CellaFoglio& cella, const std::vector<LineaStampa>& linee) {
    if (conCasella) return true;
    return std::any_of(linee.begin(), linee.end(), [&](const LineaStampa& t) { return AttraversaCella(cella, t); });
}

std::vector<bool> FogliOccupati(const GraficoStampa& grafico, const GrigliaFogli& griglia) {
    std::vector<bool> pieni(size_t(std::max<qint64>(griglia.Fogli(), 0)), false);
    if (pieni.empty()) return pieni;
    const std::vector<qint64> colonne = bordi(griglia.Larghezza, griglia.C), righe = bordi(griglia.Altezza, griglia.R);
    const auto indice = [&](qint64 r, qint64 c) { return size_t(r * (griglia.C + 1) + c); };
    const auto segna = [&](qint64 x, qint64 larghezza, qint64 y, qint64 altezza) {
        const Blocco across = blocco(colonne, x, x + larghezza, false), down = blocco(righe, y, y + altezza, false);
        for (qint64 r = down.primo; r <= down.ultimo; ++r)
            for (qint64 c = across.primo; c <= across.ultimo; ++c) pieni[indice(r, c)] = true;
    };
    for (const CasellaStampa& c : grafico.Caselle) {
        segna(qint64(c.X) + c.TestoX, c.LarghezzaTesto, qint64(c.Y) + c.TestoY, c.AltezzaTesto);
        if (!c.ImmagineFile.isEmpty())
            segna(qint64(c.X) + c.ImmagineX, c.LarghezzaImmagine, qint64(c.Y) + c.ImmagineY, c.AltezzaImmagine);
    }
    // The connectors each sheet without a box draws, as the printing puts them on it.
    std::vector<std::vector<LineaStampa>> linee(pieni.size());
    for (const LineaStampa& t : grafico.Linee) {
        const Blocco across = blocco(colonne, t.x1, t.x2, true), down = blocco(righe, t.y1, t.y2, true);
        for (qint64 r = down.primo; r <= down.ultimo; ++r)
            for (qint64 c = across.primo; c <= across.ultimo; ++c)
                if (!pieni[indice(r, c)]) linee[indice(r, c)].push_back(t);
    }
    for (qint64 n = 1; n <= griglia.Fogli(); ++n) {
        const size_t i = size_t(n - 1);
        const LimitiFoglio l = Limiti(griglia, n);
        pieni[i] = CellaConFoglio(pieni[i], CellaFoglio{double(l.Sinistra), double(l.Alto), double(l.Destra), double(l.Basso)},
                                  linee[i]);
    }
    return pieni;
}

bool StampaAlbero(const GraficoStampa& grafico, const std::function<bool(qint64)>& spuntato,
                  InterfacciaStampante& stampante) {
    const MemoriaPerPagine memoria;
    const double punti = stampante.Carattere().pointSizeF() > 0 ? stampante.Carattere().pointSizeF() : 0;
    stampante.SpessoreLinea(SpessoreConnettori(punti));
    GrigliaFogli g;
    if (!CalcolaGriglia(grafico.LarghezzaGrafico, grafico.AltezzaGrafico, stampante.ScalaLarghezza(),
                        stampante.ScalaAltezza(), punti, g)) {
        ImpostaErrore(kDivisionePerZero, QStringLiteral("Division by zero"));
        SegnalaErrore(QStringLiteral("StampaAlbero"), 0);
        stampante.FineDocumento();
        return false;
    }
    qint64 ultimo = 0;
    for (qint64 n = 1; n <= g.Fogli(); ++n)
        if (spuntato(n)) ultimo = n;
    // Each connector and box is put once on the sheets it touches, up to the last one
    // printed: a block of columns by a block of rows of the grid. Each sheet then draws its
    // connectors, then its boxes, in the order of the chart's tables.
    const std::vector<qint64> colonne = bordi(g.Larghezza, g.C), righe = bordi(g.Altezza, g.R);
    std::vector<std::vector<qint32>> linee(static_cast<size_t>(ultimo)), caselle(static_cast<size_t>(ultimo));
    const auto distribuisci = [&](std::vector<std::vector<qint32>>& su, qint32 voce, const Blocco& x, const Blocco& y) {
        for (qint64 r = y.primo; r <= y.ultimo; ++r)
            for (qint64 c = x.primo; c <= x.ultimo; ++c) {
                const qint64 n = r * (g.C + 1) + c + 1;
                if (n > ultimo) return;
                std::vector<qint32>& v = su[size_t(n - 1)];
                if (v.empty() || v.back() != voce) v.push_back(voce);
            }
    };
    for (size_t i = 0; i < grafico.Linee.size(); ++i) {
        const LineaStampa& t = grafico.Linee[i];
        distribuisci(linee, qint32(i), blocco(colonne, t.x1, t.x2, true), blocco(righe, t.y1, t.y2, true));
    }
    for (size_t k = 0; k < grafico.Caselle.size(); ++k) {
        const CasellaStampa& c = grafico.Caselle[k];
        const qint64 tx = qint64(c.X) + c.TestoX, ty = qint64(c.Y) + c.TestoY;
        distribuisci(caselle, qint32(k), blocco(colonne, tx, tx + c.LarghezzaTesto, false),
                     blocco(righe, ty, ty + c.AltezzaTesto, false));
        if (c.ImmagineFile.isEmpty()) continue;
        const qint64 px = qint64(c.X) + c.ImmagineX, py = qint64(c.Y) + c.ImmagineY;
        distribuisci(caselle, qint32(k), blocco(colonne, px, px + c.LarghezzaImmagine, false),
                     blocco(righe, py, py + c.AltezzaImmagine, false));
    }
    for (qint64 n = 1; n <= ultimo; ++n) {
        if (!spuntato(n)) continue;
        const LimitiFoglio l = Limiti(g, n);
        for (const qint32 i : linee[size_t(n - 1)]) stampaConnettore(grafico.Linee[size_t(i)], l, stampante);
        for (const qint32 k : caselle[size_t(n - 1)]) {
            const CasellaStampa& c = grafico.Caselle[size_t(k)];
            stampaTesto(c, l, stampante);
            stampaImmagine(c, l, stampante);
        }
        if (guasto(stampante)) return false;
        if (n != ultimo) stampante.NuovaPagina();
    }
    stampante.FineDocumento();
    return !guasto(stampante);
}

void StampaPaginaProva(InterfacciaStampante& stampante, const QImage& immagine, const QRect& rettangoloImmagine,
                       const QString& testo, int testoX, int testoY) {
    if (!immagine.isNull() && rettangoloImmagine.width() > 0 && rettangoloImmagine.height() > 0)
        stampante.Immagine(immagine, stampante.ScalaSinistra() + rettangoloImmagine.x(),
                           stampante.ScalaAlto() + rettangoloImmagine.y(), rettangoloImmagine.width(),
                           rettangoloImmagine.height());
    stampante.CurrentY = stampante.ScalaAlto() + testoY;
    for (const QString& riga : righeTesto(testo)) {
        stampante.CurrentX = stampante.ScalaSinistra() + testoX;
        stampante.StampaRiga(riga);
    }
    stampante.FineDocumento();
}

}  // namespace stirpo
