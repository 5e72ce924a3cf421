#include "ui/charts/preview/fmAnteprima.h"
#include "charts/ImpostazioniGrafica.h"
#include "store/Finestre.h"

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/RialzaImpostaStampa.h"
#include "charts/TestiCaselle.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "shell/ServiziSistema.h"
#include "shell/Unita.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/ImmaginiSelezione.h"
#include "windows/RadiceVista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QStyleOptionSlider>
#include <QTreeWidget>
#include <cmath>

namespace stirpo {

namespace {

constexpr int kImmagine = 1000000000;
constexpr int kMarginePagina = 120;   // twips round the page in the viewport

int px(double twip, double scala) { return int(std::lround(twip * scala)); }

QRect rettangolo(const ElementoPagina& e) { return QRect(e.x, e.y, std::max(e.w, 1), std::max(e.h, 1)); }

const QString kVoce = QStringLiteral("mnuAlberoItem");
const QString kQuater = QStringLiteral("mnuAlberoItemQuater");

// The main window's menus and items a preview offers whenever it becomes active.
void abilitaMenuAnteprima() {
    if (FinestraDomo) {
        using M = FinestraPrincipale::Menu;
        FinestraDomo->AbilitaMenu(M::Albero, true);
        FinestraDomo->AbilitaMenu(M::Finestra, true);
        FinestraDomo->AbilitaMenu(M::Fuoco, true);
    }
    if (MenuPrincipale) {
        MenuPrincipale->AbilitaVoce(kVoce, 57, true);
        for (int i : {6, 7, 8, 50}) MenuPrincipale->AbilitaVoce(kVoce, i, false);
        MenuPrincipale->AbilitaVoce(kQuater, 60, true);
        MenuPrincipale->AbilitaVoce(kQuater, 62, true);
    }
}

// At one of the three fixed zooms, the item of that zoom is off and the other two on.
void abilitaZoom(float z) {
    if (!MenuPrincipale) return;
    if (z == 1.0f || z == 0.5f || z == 0.25f) {
        MenuPrincipale->AbilitaVoce(kQuater, 65, z != 1.0f);
        MenuPrincipale->AbilitaVoce(kQuater, 66, z != 0.5f);
        MenuPrincipale->AbilitaVoce(kQuater, 67, z != 0.25f);
    }
}

}  // namespace

// ---- CursoreSegmento ---------------------------------------------------------------------

void CursoreSegmento::paintEvent(QPaintEvent* e) {
    QSlider::paintEvent(e);
    if (!selezione || maximum() <= minimum()) return;
    QStyleOptionSlider o;
    initStyleOption(&o);
    const QRect solco = style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, this);
    const double intervallo = maximum() - minimum();
    const bool orizzontale = orientation() == Qt::Horizontal;
    const int lunghezza = orizzontale ? solco.width() : solco.height();
    const int da = int(std::clamp(inizioSelezione - minimum(), 0, maximum()) / intervallo * lunghezza);
    const int a = int(std::clamp(inizioSelezione + lunghezzaSelezione - minimum(), 0, maximum()) / intervallo * lunghezza);
    QPainter p(this);
    const QColor c = palette().color(QPalette::Highlight);
    if (orizzontale)
        p.fillRect(QRect(solco.left() + da, solco.bottom() + 1, std::max(a - da, 2), 3), c);
    else
        p.fillRect(QRect(solco.right() + 1, solco.top() + da, 3, std::max(a - da, 2)), c);
}

// ---- PaginaAnteprima ---------------------------------------------------------------------

PaginaAnteprima::PaginaAnteprima(fmAnteprima* finestra, QWidget* parent) : QWidget(parent), f_(finestra) {
    setObjectName(QStringLiteral("Picture2"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

int PaginaAnteprima::Label1A(QPoint p) const {
    const QPoint t(int(p.x() / f_->Scala()), int(p.y() / f_->Scala()));
    const auto& l = f_->Geometria().Label1;
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (l[size_t(i)].visibile && rettangolo(l[size_t(i)]).contains(t)) return i;
    return -1;
}

int PaginaAnteprima::Image1A(QPoint p) const {
    const QPoint t(int(p.x() / f_->Scala()), int(p.y() / f_->Scala()));
    const auto& im = f_->Geometria().Image1;
    for (int k = int(im.size()) - 1; k >= 0; --k)
        if (im[size_t(k)].visibile && f_->Geometria().casellaImmagine[size_t(k)] >= 0 &&
            rettangolo(im[size_t(k)]).contains(t))
            return k;
    return -1;
}

void PaginaAnteprima::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const double s = f_->Scala();
    p.setClipRect(e->rect());
    p.scale(s, s);
    const QRect vista(int(e->rect().left() / s) - 30, int(e->rect().top() / s) - 30, int(e->rect().width() / s) + 60,
                      int(e->rect().height() / s) + 60);
    const GeometriaZoom& g = f_->Geometria();
    QPen bordi(QColor(128, 128, 128), 0, Qt::DashLine);
    p.setPen(bordi);
    for (const LineaPagina& l : g.Line2)
        if (l.visibile) p.drawLine(l.x1, l.y1, l.x2, l.y2);
    p.setPen(QPen(Qt::black, 0));
    for (const LineaPagina& l : g.Line1)
        if (l.visibile && QRect(QPoint(std::min(l.x1, l.x2), std::min(l.y1, l.y2)),
                                QPoint(std::max(l.x1, l.x2), std::max(l.y1, l.y2)))
                              .intersects(vista))
            p.drawLine(l.x1, l.y1, l.x2, l.y2);
    const RecordAnteprima* r = f_->Record();
    if (!r) return;
    for (size_t k = 0; k < g.Image1.size(); ++k) {
        const ElementoPagina& e2 = g.Image1[k];
        if (!e2.visibile || g.casellaImmagine[k] < 0 || !rettangolo(e2).intersects(vista)) continue;
        const QImage& im = f_->ImmagineImage1(int(k));
        if (!im.isNull()) p.drawImage(rettangolo(e2), im);
    }
    // Each line of a box as it was measured and as the printer prints it: the same twip
    // font, scaled by the zoom; nothing wraps and no line end is cut.
    const QFont testi = CarattereTesti();
    const double k = ScalaTesti();
    for (size_t i = 0; i < g.Label1.size() && i < r->Caselle.size(); ++i) {
        const ElementoPagina& e2 = g.Label1[i];
        if (!e2.visibile || !rettangolo(e2).intersects(vista)) continue;
        QString t = r->Caselle[i].TestoCasella;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.save();
        p.translate(e2.x, e2.y);
        p.scale(k, k);
        p.setFont(testi);
        p.drawText(QRectF(0, 0, std::max(e2.w, 1) / k, std::max(e2.h, 1) / k),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
        p.restore();
    }
}

QFont PaginaAnteprima::CarattereTesti() const {
    const RecordAnteprima* r = f_->Record();
    if (!r) return CarattereDisegno(QStringLiteral("Arial"), 10, false, false);
    return CarattereDisegno(r->NomeCarattere.isEmpty() ? QStringLiteral("Arial") : r->NomeCarattere,
                            r->DimensioneCarattere, r->Grassetto, r->Corsivo);
}

double PaginaAnteprima::ScalaTesti() const {
    const RecordAnteprima* r = f_->Record();
    const double zoom = r && r->DimensioneCarattere > 0 ? f_->Geometria().dimensioneCarattere / r->DimensioneCarattere : 1.0;
    return zoom > 0 ? zoom : 1.0;
}

void PaginaAnteprima::mousePressEvent(QMouseEvent* e) {
    premuto_ = -1;
    const int k = Image1A(e->pos());
    const int i = k < 0 ? Label1A(e->pos()) : -1;
    if (k >= 0) {
        premuto_ = kImmagine + k;
        f_->Image1_MouseDown(k, e->button());
    } else if (i >= 0) {
        premuto_ = i;
        f_->Label1_MouseDown(i, e->button());
    }
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

void PaginaAnteprima::mouseReleaseEvent(QMouseEvent* e) {
    const int premuto = premuto_;
    premuto_ = -1;
    e->accept();
    if (premuto >= kImmagine)
        f_->Image1_MouseUp(premuto - kImmagine, e->button());
    else if (premuto >= 0)
        f_->Label1_MouseUp(premuto, e->button());
    else
        f_->Picture2_MouseUp(e->button());
}

// ---- fmAnteprima -------------------------------------------------------------------------

fmAnteprima::fmAnteprima(const CampiAnteprima& campi, QWidget* parent) : FinestraVista(5, parent) {
    setObjectName(NomeFinestra(Vista::Anteprima));
    interno_ = new QWidget(this);
    Picture1 = Nuovo<QWidget>(interno_, QStringLiteral("Picture1"));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setAutoFillBackground(true);
    // The page is seen through the part of the viewport left of and above the sliders.
    cornice_ = new QWidget(Picture1);
    cornice_->setObjectName(QStringLiteral("CornicePagina"));
    Picture2 = new PaginaAnteprima(this, cornice_);
    Slider1 = new CursoreSegmento(Qt::Horizontal, Picture1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider2 = new CursoreSegmento(Qt::Vertical, Picture1);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    // The top of the chart at the top of the slider.
    Slider2->setInvertedAppearance(true);
    Slider1->setFocusPolicy(Qt::StrongFocus);
    Slider2->setFocusPolicy(Qt::StrongFocus);
    cornice_->lower();
    for (QWidget* w : {Picture1, cornice_, static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Slider1),
                       static_cast<QWidget*>(Slider2)})
        w->installEventFilter(this);
    setTabOrder(Picture2, Slider1);
    setTabOrder(Slider1, Slider2);
    setTabOrder(Slider2, Picture1);
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    connect(Slider2, &QSlider::valueChanged, this, [this] { Slider2_Change(); });
    setWidget(interno_);
    stato_ = StatoAnteprima{};
    Registra(Anteprime, static_cast<AnteprimaConCursori*>(this), campi);
    resize(640, 480);
}

fmAnteprima::~fmAnteprima() = default;

RecordAnteprima* fmAnteprima::Record() { return RecordDelRiga(Riga()); }

QString fmAnteprima::TagLabel1(int i) const {
    const RecordAnteprima* r = RecordDelRiga(Riga());
    if (!r || i < 0 || i >= int(r->Caselle.size())) return {};
    return r->Caselle[size_t(i)].IdIndividuo;
}

QString fmAnteprima::CaptionLabel1(int i) const {
    const RecordAnteprima* r = RecordDelRiga(Riga());
    if (!r || i < 0 || i >= int(r->Caselle.size())) return {};
    return r->Caselle[size_t(i)].TestoCasella;
}

QString fmAnteprima::TagImage1(int k) const {
    if (k < 0 || k >= int(geom_.casellaImmagine.size())) return {};
    return TagLabel1(geom_.casellaImmagine[size_t(k)]);
}

const QImage& fmAnteprima::ImmagineImage1(int k) {
    auto it = immagini_.find(k);
    if (it != immagini_.end()) return *it;
    QImage im;
    const RecordAnteprima* r = Record();
    if (r && k >= 0 && k < int(geom_.casellaImmagine.size()) && geom_.casellaImmagine[size_t(k)] >= 0) {
        const CasellaAlbero& b = r->Caselle[size_t(geom_.casellaImmagine[size_t(k)])];
        // A picture that cannot be read leaves its box without it.
        if (im.load(b.ImmagineFile)) {
            const QSize s(std::max(1, px(b.ImmagineLarghezza, Scala())), std::max(1, px(b.ImmagineAltezza, Scala())));
            im = im.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    return *immagini_.insert(k, im);
}

bool fmAnteprima::Image1Caricata(int k) { return !ImmagineImage1(k).isNull(); }

double fmAnteprima::Scala() const { return 1.0 / TwipPerPixelSchermo(); }

double fmAnteprima::LarghezzaViewport() const { return Picture1->width() / Scala(); }
double fmAnteprima::AltezzaViewport() const { return Picture1->height() / Scala(); }

void fmAnteprima::ImpostaSfondo(qint32 colore) {
    QPalette p = Picture2->palette();
    p.setColor(QPalette::Window, ColoreDaLong(colore));
    Picture2->setPalette(p);
}

CursoreAnteprima fmAnteprima::LeggiCursore(int numero) const {
    const CursoreSegmento* s = numero == 1 ? Slider1 : Slider2;
    CursoreAnteprima c;
    c.grande = s->pageStep();
    c.piccolo = s->singleStep();
    c.massimo = s->maximum();
    c.valore = s->value();
    c.inizioSelezione = s->inizioSelezione;
    c.lunghezzaSelezione = s->lunghezzaSelezione;
    return c;
}

void fmAnteprima::ScriviCursore(int numero, const CursoreAnteprima& c) {
    CursoreSegmento* s = numero == 1 ? Slider1 : Slider2;
    s->setPageStep(c.grande);
    s->setSingleStep(c.piccolo);
    s->setMaximum(std::max(c.massimo, 0));
    s->inizioSelezione = c.inizioSelezione;
    s->lunghezzaSelezione = c.lunghezzaSelezione;
    s->setValue(c.valore);
    s->update();
}

int fmAnteprima::Direzione() const {
    const RecordAnteprima* r = RecordDelRiga(Riga());
    return r ? r->Linea : 0;
}

bool fmAnteprima::DaiFuoco() {
    if (!isVisible() || !isEnabled()) return false;
    Picture2->setFocus();
    return true;
}

void fmAnteprima::ApplicaZoom(const GeometriaZoom& g) {
    geom_ = g;
    immagini_.clear();
    const double s = Scala();
    Picture2->resize(std::max(1, px(g.Wa * 567.0, s)), std::max(1, px(g.Ha * 567.0, s)));
    for (int n = 1; n <= 2; ++n) {
        const CursoreSegmenti& c = n == 1 ? g.Slider1 : g.Slider2;
        CursoreSegmento* sl = n == 1 ? Slider1 : Slider2;
        const bool ignora = stato_.IgnoraEventi;
        stato_.IgnoraEventi = true;
        sl->selezione = c.selezione;
        ScriviCursore(n, c);
        stato_.IgnoraEventi = ignora;
    }
    // A chart on one page keeps its scroll position at the new factor.
    const RecordAnteprima* r = Record();
    const float z = r && r->Zoom > 0 ? r->Zoom : 1;
    if (g.Wp - g.Wa < 2) bordoX_ = -stato_.PosizioneX * double(z);
    if (g.Hp - g.Ha < 2) bordoY_ = -stato_.PosizioneY * double(z);
    posizionaPagina();
    Picture2->update();
}

void fmAnteprima::posizionaPagina() {
    const double s = Scala();
    // A margin round the page, so that its first box's edge is never on the viewport's.
    const int margine = px(kMarginePagina, s);
    Picture2->move(margine + px(bordoX_ * 567, s), margine + px(bordoY_ * 567, s));
}

void fmAnteprima::AnteprimaRidisegna() {
    if (FinestraInCostruzione != 0 && !(FinestraInCostruzione == 5 && Riga() == IndiceAnteprima)) return;
    if (isMinimized()) return;
    if (FinestraDomo && FinestraDomo->Ridotta()) return;
    const double s = Scala();
    const double didascalia = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) / s;
    const DisposizioneAnteprima d =
        CalcolaRidisegna(width() / s, height() / s, didascalia, geom_.Wa, geom_.Ha, TwipPerUnita);
    if (d.viewportW <= 600 || d.viewportH <= 600) return;
    const int margine = px(60, s);
    interno_->resize(std::max(width(), px(d.viewportW, s) + 2 * margine), std::max(height(), px(d.viewportH, s)));
    Picture1->setGeometry(px(d.viewportX, s) - margine, px(d.viewportY, s) - px(80, s), px(d.viewportW, s),
                          px(d.viewportH, s));
    const int spessore = px(300, s);
    Slider1->setGeometry(0, px(d.slider1Top * 567, s), px(d.slider1Width * 567, s), spessore);
    Slider2->setGeometry(px(d.slider2Left * 567, s), 0, spessore, px(d.slider2Height * 567, s));
    cornice_->setGeometry(0, 0, Slider2->x(), Slider1->y());
    Slider1->setPageStep(d.grande1);
    Slider1->setSingleStep(d.piccolo1);
    Slider2->setPageStep(d.grande2);
    Slider2->setSingleStep(d.piccolo2);
    posizionaPagina();
}

void fmAnteprima::Identifica(bool Identificato, const QString& IdIndividuo) {
    try {
        if (stato_.IgnoraEventi) {
            stato_.IgnoraEventi = false;
            return;
        }
        ImpostaSelezioneSegueLista(0);
        FormAttiva = Vista::Anteprima;
        TipoFinestraAttiva = 5;
        if (Riga() >= 0) IndiceAnteprima = Riga();
        DisabilitaPulsantiRecord();
        abilitaMenuAnteprima();
        const RecordAnteprima* r = Record();
        const QString scelto = Identificato ? IdIndividuo : r ? r->IdRadice : QString();
        CambiaSelezione({.riga = scelto, .didascalia = nomeInCasella(scelto)});
        if (MenuPrincipale) {
            for (int i : {1, 2, 3, 4, 7, 54}) MenuPrincipale->AbilitaVoce(kVoce, i, Identificato);
            MenuPrincipale->AbilitaVoce(kVoce, 55, false);
        }
        RendiCorrente({SelezioneScelta[0], SelezioneScelta[1]});
        if (!r || !BuonFile(r->Archivio, false, true, false)) return;
        ArchivioCorrente = r->Archivio;
        if (BuonFile(ArchivioCorrente, false, false, false)) {
            // An archive the tree does not show (its folder gone from the list) is
            // passed over: the panels and zoom items are still set.
            if (FinestraDomo) FinestraDomo->SelezionaNodoArchivio(ArchivioCorrente.toLower(), false);
        }
        if (MenuPrincipale) MenuPrincipale->AggiornaBarraStato();
        if (FinestraDomo) FinestraDomo->ScriviPannello(3, SelezioneScelta[0]);
        abilitaZoom(r->Zoom);
        erroreSegnalato_ = false;
    } catch (const std::exception& e) {
        // Each return of the focus runs this again: a failure is reported once, not after
        // every OK of its own report.
        if (std::exchange(erroreSegnalato_, true)) return;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Identifica"), 0);
    }
}

QString fmAnteprima::nomeInCasella(const QString& id) {
    // The name as the archive has it when the chart's archive is the open one; while it
    // is not (closed for a salvage or a compaction, another archive open) the chart asks
    // nothing of an archive and names the person as its box does.
    const RecordAnteprima* r = Record();
    if (id.isEmpty()) return {};
    if (r && DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), r->Archivio)) return NomeIndividuo(id);
    if (r)
        for (const CasellaAlbero& c : r->Caselle)
            if (c.IdIndividuo.compare(id, Qt::CaseInsensitive) == 0)
                return c.TestoCasella.section(QStringLiteral("\r\n"), 0, 0);
    return {};
}

void fmAnteprima::Form_Activate() {
    if (FinestraDomo && !FinestraDomo->Abilitata()) {
        RinviaAttivazione();
        return;
    }
    Identifica(false, QString());
    // Its archive is the current one now: a change that came meanwhile shows.
    if (rifareInAttesa_) chiediRifare();
}

// ---- Made again after a change ----------------------------------------------------------

bool fmAnteprima::archivioCorrente() {
    const RecordAnteprima* r = Record();
    return r && r->InUso && !ArchivioCorrente.isEmpty() && StessoFile(r->Archivio, ArchivioCorrente);
}

void fmAnteprima::Cambiamenti::RecordCambiato(int tipo, const QString& id, CambioRecord cambio) {
    const RecordAnteprima* r = f_->Record();
    if (!r || !r->InUso || cambio == CambioRecord::Creato || !f_->archivioCorrente()) return;
    bool tocca = false;
    if (tipo == TipoRecord::Fam) {
        tocca = cambio == CambioRecord::Eliminato;
    } else if (tipo == TipoRecord::Indi) {
        // A person of the chart renamed, changed, gone or linked anew (no ID: some person).
        tocca = id.isEmpty();
        for (size_t i = 0; i < r->Caselle.size() && !tocca; ++i)
            tocca = r->Caselle[i].IdIndividuo.compare(id, Qt::CaseInsensitive) == 0;
    }
    if (tocca) f_->chiediRifare();
}

void fmAnteprima::Cambiamenti::FamigliaCambiata(int, const QString&) {
    // The lines of a chart follow the families' spouses and children.
    if (f_->archivioCorrente()) f_->chiediRifare();
}

void fmAnteprima::Cambiamenti::ArchivioRicaricato(const QString& archivio, bool cambiato) {
    const RecordAnteprima* r = f_->Record();
    if (cambiato && r && r->InUso && StessoFile(r->Archivio, archivio)) f_->chiediRifare();
}

void fmAnteprima::Ritraduci() {
    if (const RecordAnteprima* r = Record(); r && r->InUso)
        ImpostaDidascalia(DidascaliaAnteprima(Riga(), r->NumeroGrafico, r->Archivio));
    chiediRifare();
}

void fmAnteprima::chiediRifare() {
    const RecordAnteprima* r = Record();
    if (!r || !r->InUso || rifareInCoda_) return;
    rifareInCoda_ = true;
    QTimer::singleShot(0, this, [this] {
        rifareInCoda_ = false;
        Rifai();
    });
}

void fmAnteprima::Rifai() {
    const RecordAnteprima* r = Record();
    if (!r || !r->InUso) return;
    // A job on the archive, or a question of one (a salvage tells its end while the
    // archive is still being put back), is let finish first.
    const bool occupato = LavoroInCorso.inCorso || QApplication::activeModalWidget();
    if (!archivioCorrente() || occupato) {
        rifareInAttesa_ = true;
        if (occupato) QTimer::singleShot(250, this, [this] { chiediRifare(); });
        return;
    }
    rifareInAttesa_ = false;
    RifaiAnteprima(Riga());
}

void fmAnteprima::cambioCursore(int numero) {
    if (stato_.ScorrimentoSospeso) return;
    CursoreSegmento* s = numero == 1 ? Slider1 : Slider2;
    qint32& posizione = numero == 1 ? stato_.PosizioneX : stato_.PosizioneY;
    const float u = TwipPerUnita > 0 ? TwipPerUnita : 567;
    if (!stato_.IgnoraEventi) {
        posizione = NuovaPosizione(posizione, s->value(), s->maximum(), u);
        if (numero == 1)
            AnteprimaScorriX();
        else
            AnteprimaScorriY();
    }
    stato_.IgnoraEventi = true;
    s->setValue(ValoreCursore(posizione, s->maximum(), u));
    stato_.IgnoraEventi = false;
}

void fmAnteprima::Slider1_Change() { cambioCursore(1); }
void fmAnteprima::Slider2_Change() { cambioCursore(2); }

void fmAnteprima::AnteprimaScorriX() { scorri(true); }
void fmAnteprima::AnteprimaScorriY() { scorri(false); }

void fmAnteprima::scorri(bool orizzontale) {
    const RecordAnteprima* r = Record();
    const float z = r && r->Zoom > 0 ? r->Zoom : 1;
    const float u = TwipPerUnita > 0 ? TwipPerUnita : 567;
    auto* cursore = orizzontale ? Slider1 : Slider2;
    const qint32& posizione = orizzontale ? stato_.PosizioneX : stato_.PosizioneY;
    qint32& sezione = orizzontale ? stato_.SezioneX : stato_.SezioneY;
    double& bordo = orizzontale ? bordoX_ : bordoY_;
    // The page's size and the viewport's along the axis, read again after a redraw.
    const auto pagina = [&] { return orizzontale ? LarghezzaPagina() : AltezzaPagina(); };
    const auto vista = [&] { return orizzontale ? LarghezzaViewport() : AltezzaViewport(); };
    const PassoScorrimento p = ScorriAsse(orizzontale, posizione, sezione, z, cursore->maximum(), pagina(), vista(), u);
    if (p.pagina) {
        bordo = p.bordo;
        cursore->selezione = false;
        cursore->setPageStep(p.grande);
        cursore->setSingleStep(p.piccolo);
    } else if (p.nuovaSezione) {
        sezione = p.sezione;
        AnteprimaZoom(z, true, stato_.SezioneX, stato_.SezioneY);
        bordo = BordoDopoSezione(posizione, sezione, z, pagina(), vista());
    } else {
        bordo = p.bordo;
    }
    posizionaPagina();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void fmAnteprima::Form_KeyDown(int codice) {
    int valore = 0;
    const int n = TastoAnteprima(codice, LeggiCursore(1), LeggiCursore(2), valore);
    if (n == 1) Slider1->setValue(valore);
    if (n == 2) Slider2->setValue(valore);
}

void fmAnteprima::Picture1_KeyDown(int codice, int shift) {
    if (codice != 119 || shift != 0) return;
    CambiaSelezione({.fonte = 5});
    Picture2_MouseUp(Qt::RightButton);
}

void fmAnteprima::Picture2_KeyDown(int codice, int shift) {
    if (codice != 119 || shift != 0) return;
    Picture2_MouseUp(Qt::RightButton);
}

void fmAnteprima::Label1_MouseDown(int, Qt::MouseButton b) {
    if (b == Qt::LeftButton && FinestraDomo) FinestraDomo->AvviaAttesaInfo();
    CambiaSelezione({.fonte = 5});
}

void fmAnteprima::Image1_MouseDown(int k, Qt::MouseButton b) { Label1_MouseDown(k, b); }

void fmAnteprima::Label1_MouseUp(int i, Qt::MouseButton b) { rilasciaCasella(TagLabel1(i), true, b); }

void fmAnteprima::Image1_MouseUp(int k, Qt::MouseButton b) { rilasciaCasella(TagImage1(k), false, b); }

void fmAnteprima::rilasciaCasella(const QString& tag, bool testo, Qt::MouseButton b) {
    Identifica(true, tag);
    if (b == Qt::RightButton) {
        const RecordAnteprima* r = Record();
        if (!r || !QFileInfo::exists(r->Archivio)) {
            Chiedi({.testo = 10, .icona = 2});
            return;
        }
        FuoriMenuContesto = 0;
        ContestoMenu = 6;
        // A person's box arranges the Albero menu first: no popup when its selection cannot be worked on.
        const bool pronto = !testo || ArrangiaMenuAlbero();
        ImpostaAttesa(true);
        if (pronto) {
            quint8 soloAzione = 0;
            MostraMenuContesto(soloAzione);
        }
        ImpostaAttesa(false);
        FuoriMenuContesto = 1;
    } else if (InfoRapidaPronta) {
        MostraImmaginiSelezione();
        InfoRapidaPronta = false;
    }
    rialzaImpostaStampa();
}

void fmAnteprima::Picture2_MouseUp(Qt::MouseButton b) {
    if (b == Qt::RightButton) {
        Identifica(false, QString());
        if (MenuPrincipale) MenuPrincipale->MostraPopup(QStringLiteral("mnuAlbero"), objectName());
    }
    rialzaImpostaStampa();
}

void fmAnteprima::Picture1_MouseUp(Qt::MouseButton b) {
    if (b == Qt::RightButton) {
        FuoriMenuContesto = 0;
        Picture2_MouseUp(Qt::RightButton);
        FuoriMenuContesto = 1;
    }
    rialzaImpostaStampa();
}

void fmAnteprima::rialzaImpostaStampa() {
    if (ComandoInAttesa != 60 || !ImpostaStampaCaricato) return;
    if (FinestraImpostaStampa) FinestraImpostaStampa->Rialza();
    ComandoInAttesa = 0;
}

int fmAnteprima::codiceTasto(const QKeyEvent* k) const {
    switch (k->key()) {
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_F8: return 119;
    case Qt::Key_F1: return 112;
    default: return 0;
    }
}

void fmAnteprima::Guida() { MostraGuida(QStringLiteral("fmAnteprima.htm")); }

bool fmAnteprima::eventFilter(QObject* o, QEvent* e) {
    if (TastoGuida(e)) return true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int codice = codiceTasto(k);
        if (codice == 0 || codice == 112) break;
        const int shift = (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ? 1 : 0;
        Form_KeyDown(codice);
        if (o == Slider1 || o == Slider2) {
            // The slider's own handler passes the key on once more and keeps it from the slider.
            Form_KeyDown(codice);
        } else if (o == Picture1) {
            Picture1_KeyDown(codice, shift);
        } else if (o == Picture2) {
            Picture2_KeyDown(codice, shift);
        }
        return true;
    }
    case QEvent::FocusIn:
        if (o == Picture1 || o == Picture2) Identifica(false, QString());
        break;
    case QEvent::MouseButtonRelease:
        if (o == Picture1 || o == cornice_) {
            Picture1_MouseUp(static_cast<QMouseEvent*>(e)->button());
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (o == Picture1 || o == cornice_) Picture1->setFocus(Qt::MouseFocusReason);
        break;
    default:
        break;
    }
    return FinestraVista::eventFilter(o, e);
}

bool fmAnteprima::event(QEvent* e) {
    const bool r = FinestraVista::event(e);
    if (AttivazionePropria(e)) Form_Activate();
    if (e->type() == QEvent::KeyPress) {
        const int codice = codiceTasto(static_cast<QKeyEvent*>(e));
        if (codice != 0 && codice != 112) {
            Form_KeyDown(codice);
            return true;
        }
    }
    return r;
}

void fmAnteprima::resizeEvent(QResizeEvent* e) {
    FinestraVista::resizeEvent(e);
    if (DisposizioneInCorso == 0) AnteprimaRidisegna();
}

void fmAnteprima::closeEvent(QCloseEvent* e) {
    if (Riga() >= 0) IndiceAnteprima = Riga();
    if (RecordAnteprima* r = Record()) {
        r->InUso = 0;
        r->Caselle.clear();
        r->Caselle.shrink_to_fit();
        r->Linee.clear();
    }
    geom_ = GeometriaZoom{};
    immagini_.clear();
    FinestraVista::closeEvent(e);
}

void CollegaAnteprime() {
    Servizi().NuovaAnteprima = [](const CampiAnteprima& campi) -> VistaAnteprima* {
        auto* f = new fmAnteprima(campi);
        f->Apri(FinestraDomo ? FinestraDomo->AreaFinestre() : nullptr);
        return f;
    };
}

}  // namespace stirpo
