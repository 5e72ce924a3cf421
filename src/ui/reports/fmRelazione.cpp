#include "ui/reports/fmRelazione.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/ImmaginiProgramma.h"

#include "dates/Condivise.h"
#include "platform/rtf/Rtf.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace stirpo {

namespace {

double twipPerPixel() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}
int inPixel(int twip) { return int(std::lround(twip / twipPerPixel())); }
int inTwip(int pixel) { return int(std::lround(pixel * twipPerPixel())); }

}  // namespace

fmRelazione::fmRelazione(const CampiRelazione& campi, QWidget* parent) : FinestraVista(3, parent) {
    setObjectName(NomeFinestra(Vista::Relazione));
    setWindowTitle(QStringLiteral("Form1"));
    // The program's own picture, as the other windows of the main window show it.
    setWindowIcon(ImmagineGedIL(25));
    interno_ = new QWidget(this);
    RichTextBox1 = Nuovo<QTextEdit>(interno_, QStringLiteral("RichTextBox1"));
    RichTextBox1->setAcceptRichText(true);
    RichTextBox1->setContextMenuPolicy(Qt::NoContextMenu);
    RichTextBox1->setFont(QFont(QStringLiteral("Arial Unicode MS"), 10));
    FiltraEventi(RichTextBox1, this);
    calendario_ = CalendarioCorrente;
    Label1 = Nuovo<QLabel>(interno_, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Ritraduci();
    setWidget(interno_);
    // The program fills the window without an undo stack: a stack of every insertion of a
    // long report costs more than the report. The user's own editing is undone as usual.
    RichTextBox1->document()->setUndoRedoEnabled(false);
    cursore_ = QTextCursor(RichTextBox1->document());
    // The next page of a long report goes in when the end of what is shown comes into view.
    connect(RichTextBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valore) {
        const QScrollBar* barra = RichTextBox1->verticalScrollBar();
        if (!coda_.isEmpty() && valore >= barra->maximum() - barra->pageStep()) MostraPagina();
    });
    Registra(FinestreRelazione, static_cast<FinestraRelazione*>(this), campi);
    resize(640, 480);
}

fmRelazione::~fmRelazione() = default;   // a document still being filled is the box's child

void fmRelazione::AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento) {
    Documento();   // a heading goes after the whole report
    ScriviIntestazione(cursore_, testo, dimensione, rientro, allineamento);
}

void fmRelazione::InserisciTesto(const QString& testo) {
    Documento();
    // The text takes the format the writer gave the caret (moving it forgets that).
    const QTextCharFormat formato = cursore_.charFormat();
    VaiAllaFine(cursore_);
    cursore_.setCharFormat(formato);
    cursore_.insertText(testo);
}

QString fmRelazione::TestoSelezionato() const {
    QString t = RichTextBox1->textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return t;
}

QTextDocument* fmRelazione::Documento() {
    if (riempimento_) return riempimento_;
    // Whoever reads or writes the document gets the whole report in it.
    mostraFino(coda_.Paragrafi());
    return RichTextBox1->document();
}

void fmRelazione::IniziaRiempimento() {
    if (riempimento_) return;
    // What is written next follows the whole of the report shown a page at a time.
    mostraFino(coda_.Paragrafi());
    // A copy of what the box holds, which no layout follows until it is shown: each line
    // written into the box itself would be laid out, and painted at each turn.
    QTextDocument* vista = RichTextBox1->document();
    const int posizione = cursore_.position();
    const QTextCharFormat formato = cursore_.charFormat();
    riempimento_ = vista->clone(RichTextBox1);
    riempimento_->setUndoRedoEnabled(false);
    riempimento_->setDefaultFont(vista->defaultFont());
    cursore_ = QTextCursor(riempimento_);
    cursore_.setPosition(std::min(posizione, riempimento_->characterCount() - 1));
    cursore_.setCharFormat(formato);
    RichTextBox1->setReadOnly(true);
}

void fmRelazione::Alleggerisci() {
    if (!riempimento_ || riempimento_->blockCount() <= ParagrafiPerPagina) return;
    if (coda_.isEmpty()) coda_.ImpostaDocumento(*riempimento_);
    coda_.Travasa(*riempimento_);
}

void fmRelazione::ConcludiRiempimento() {
    if (!riempimento_) return;
    QTextDocument* pieno = riempimento_;
    riempimento_ = nullptr;
    if (!coda_.isEmpty()) {
        // The report moved out as it was written: the document gets its first page; the
        // writers' caret, at the document's end, stays there as the page goes in.
        coda_.TravasaTutto(*pieno);
        const qsizetype pagina = std::min(ParagrafiPerPagina, coda_.Paragrafi());
        coda_.Versa(*pieno, 0, pagina);
        segnaMostrati(pagina);
    }
    // The box lays the text out from the top as it shows it, the rest step by step; the
    // document it held goes with it. The writers' caret is already in this document (a
    // caret moved now would have the whole text laid out at once).
    RichTextBox1->setDocument(pieno);
    pieno->setUndoRedoEnabled(false);
    RichTextBox1->setReadOnly(false);
}

void fmRelazione::mostraFino(qsizetype fine) {
    fine = std::min(fine, coda_.Paragrafi());
    if (fine <= mostrati_) return;
    QTextDocument* d = RichTextBox1->document();
    // The program's own text is no step the user can undo.
    const bool annulla = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    coda_.Versa(*d, mostrati_, fine);
    d->setUndoRedoEnabled(annulla);
    segnaMostrati(fine);
}

void fmRelazione::segnaMostrati(qsizetype mostrati) {
    mostrati_ = mostrati;
    if (mostrati_ < coda_.Paragrafi()) return;
    coda_ = {};
    mostrati_ = 0;
}

void fmRelazione::MostraPagina() {
    if (riempimento_ || coda_.isEmpty()) return;
    mostraFino(mostrati_ + ParagrafiPerPagina);
}

bool fmRelazione::SalvaRtf(rtf::ScrittoreRtf& scrittore, const QString& percorso) {
    if (riempimento_ || coda_.isEmpty()) return scrittore.Scrivi(*Documento(), percorso);
    return scrittore.Scrivi(*RichTextBox1->document(), coda_, mostrati_, percorso);
}

void fmRelazione::Ritraduci() {
    constexpr int kTestoCalendario = 20707, kPrimoCalendario = 174;
    const QString nome = VocStr(kPrimoCalendario + calendario_).remove(QLatin1Char('&'));
    Label1->setText(VocStr(kTestoCalendario).replace(QStringLiteral("^1^"), nome));
    Label1->setToolTip(Label1->text());
}

void fmRelazione::ImpostaCalendario(quint8 calendario) {
    calendario_ = calendario;
    Ritraduci();
}

void fmRelazione::ImpostaMargineDestro(int twip) {
    margineDestro_ = twip;
    if (twip <= 0) return;
    RichTextBox1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    RichTextBox1->setLineWrapColumnOrWidth(inPixel(twip));
}

void fmRelazione::ImpostaSfondo(qint32 colore) {
    QPalette p = RichTextBox1->palette();
    p.setColor(QPalette::Base, ColoreDaLong(colore));
    RichTextBox1->setPalette(p);
}

void fmRelazione::Disponi() {
    if (!RelazioneDaDisporre(Riga())) return;
    if (isMinimized()) return;
    const int c = inTwip(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const MisureRelazione m = RelazioneDisponi(inTwip(width()), inTwip(height()), c);
    // A window too small for the text box keeps what it had.
    if (m.larghezza <= 0 || m.altezza <= 0) return;
    // The status line takes its own height off the bottom of the text box: one line, or
    // two in a narrow window.
    const int riga = Label1->heightForWidth(inPixel(m.larghezza));
    const int alto = std::max(0, inPixel(m.altezza) - riga);
    RichTextBox1->setGeometry(inPixel(m.sinistra), inPixel(m.alto), inPixel(m.larghezza), alto);
    Label1->setGeometry(inPixel(m.sinistra), inPixel(m.alto) + alto, inPixel(m.larghezza), riga);
    ImpostaMargineDestro(m.margineDestro);
}

bool fmRelazione::DaiFuoco() {
    if (!RichTextBox1->isEnabled() || !isVisible()) return false;
    RichTextBox1->setFocus();
    return true;
}

void fmRelazione::Form_Activate() {
    // A closed window makes no row current: its row may already be another window's.
    if (inAttivazione_ || !Aperta()) return;
    if (FinestraDomo && !FinestraDomo->Abilitata()) {
        RinviaAttivazione();
        return;
    }
    inAttivazione_ = true;
    struct Fine {
        bool& b;
        ~Fine() { b = false; }
    } fine{inAttivazione_};
    TipoFinestraAttiva = 3;
    ImpostaSelezioneSegueLista(0);
    FormAttiva = Vista::Relazione;
    if (Riga() >= 0) IndiceRelazione = Riga();
    DisabilitaPulsantiRecord();
    if (FinestraDomo) {
        using M = FinestraPrincipale::Menu;
        FinestraDomo->AbilitaPulsante(19, true);
        FinestraDomo->AbilitaMenu(M::Finestra, true);
        FinestraDomo->AbilitaMenu(M::Fuoco, true);
        if (!ElaboratoreTestiScelto->isEmpty()) FinestraDomo->AbilitaMenu(M::StampaItem1, true);
    }
    const auto* riga = FinestreRelazione.Voce(IndiceRelazione);
    if (!riga) return;
    if (!GuidaControlloArchivio(riga->campi.guida)) {
        if (BuonFile(riga->archivio, false, true, false)) {
            ArchivioCorrente = riga->archivio;
            if (FinestraDomo) FinestraDomo->SelezionaNodoArchivio(riga->archivio, true);
        } else if (!GuidaControlloGedcom(riga->campi.guida)) {
            DaChiudere = true;
            return;
        }
    }
    if (MenuPrincipale) MenuPrincipale->AggiornaBarraStato();
}

bool fmRelazione::VerificaCodice() {
    const EsitoCodice c = stirpo::VerificaCodice(TestoSelezionato());
    if (c == EsitoCodice::Nessuno) return false;
    if (MenuPrincipale) {
        const QString cerca = QStringLiteral("mnuCerca");
        for (int i = 1; i <= 3; ++i) MenuPrincipale->AbilitaVoce(cerca, i, c == EsitoCodice::Individuo);
        MenuPrincipale->AbilitaVoce(cerca, 4, true);
        MenuPrincipale->AbilitaVoce(cerca, 7, false);
    }
    return true;
}

void fmRelazione::Guida() {
    if (const auto* riga = FinestreRelazione.Voce(IndiceRelazione); riga && !riga->campi.guida.isEmpty())
        MostraGuida(riga->campi.guida);
}

void fmRelazione::RichTextBox1_MouseUp(Qt::MouseButton bottone) {
    if (bottone != Qt::RightButton) return;
    const bool codice = VerificaCodice();
    if (MenuPrincipale)
        MenuPrincipale->MostraPopup(codice ? QStringLiteral("Cerca") : QStringLiteral("mnuStampa"), objectName());
}

bool fmRelazione::event(QEvent* e) {
    const bool r = FinestraVista::event(e);
    if (AttivazionePropria(e)) Form_Activate();
    return r;
}

bool fmRelazione::eventFilter(QObject* o, QEvent* e) {
    if (o == RichTextBox1 || o == RichTextBox1->viewport()) {
        if (TastoGuida(e)) return true;
        switch (e->type()) {
        case QEvent::FocusIn:
            Form_Activate();
            // Closing from inside the focus change waits for it to end.
            if (DaChiudere) QTimer::singleShot(0, this, [this] { close(); });
            break;
        case QEvent::MouseButtonPress:
            Form_Activate();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
                RichTextBox1_MouseUp(Qt::RightButton);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (!RichTextBox1->document()->isUndoRedoEnabled()) RichTextBox1->document()->setUndoRedoEnabled(true);
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F8 && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
                RichTextBox1_MouseUp(Qt::RightButton);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return FinestraVista::eventFilter(o, e);
}

void fmRelazione::resizeEvent(QResizeEvent* e) {
    FinestraVista::resizeEvent(e);
    if (DisposizioneInCorso == 0) Disponi();
}

void fmRelazione::closeEvent(QCloseEvent* e) {
    FinestraVista::closeEvent(e);
    DaChiudere = false;
}

void NuovaFinestraRelazione(const QString& titolo, const QString& file, const CampiRelazione& campi) {
    auto* f = new fmRelazione(campi);
    f->setWindowTitle(DidascaliaRelazione(f->Riga(), titolo, file));
    f->Apri(FinestraDomo ? FinestraDomo->AreaFinestre() : nullptr);
    f->ImpostaSfondo(ColoreSfondo);
}

}  // namespace stirpo
