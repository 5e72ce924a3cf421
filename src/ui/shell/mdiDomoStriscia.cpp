// The picture strip along the main window's right edge: its pictures, their press,
// release and activation, the splitter and the toggle, the pictures' popup "PopIns",
// and the record buttons' popup "PopBut" that the editors ask for.

#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/ImmaginiRecord.h"
#include "shell/InfoRapida.h"
#include "shell/PopBut.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "ui/shell/fmInfo.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/AnteprimaImmagine.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kLarghezzaIniziale = 1800;   // twips of the strip at design
constexpr int kMargine = 100;              // twips between pictures and above the first

}  // namespace

int mdiDomo::twipX(int pixel) const { return qRound(pixel * 1440.0 / logicalDpiX()); }
int mdiDomo::pixelX(int twip) const { return qRound(twip * logicalDpiX() / 1440.0); }

void mdiDomo::CreaStriscia() {
    auto* dock = Nuovo<QDockWidget>(this, QStringLiteral("Picture3Dock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    auto* fondo = new QWidget(dock);
    auto* riga = new QHBoxLayout(fondo);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);

    Picture4 = Nuovo<QWidget>(fondo, QStringLiteral("Picture4"));
    Picture4->setFixedWidth(pixelX(100));
    Picture4->setMouseTracking(true);
    Picture4->setFocusPolicy(Qt::ClickFocus);
    Picture4->setAutoFillBackground(true);
    Picture4->setBackgroundRole(QPalette::Mid);
    Picture4->installEventFilter(this);
    riga->addWidget(Picture4);

    auto* colonna = new QVBoxLayout;
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    Check3 = Nuovo<QCheckBox>(fondo, QStringLiteral("Check3"));
    Check3->setChecked(true);
    Check3->setText(QStringLiteral("Immagini"));
    Check3->setMouseTracking(true);
    Check3->installEventFilter(this);
    // The click is the toggle; the box's own tick only mirrors the strip.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    colonna->addWidget(Check3);

    Picture3 = Nuovo<QWidget>(fondo, QStringLiteral("Picture3"));
    Picture3->setFixedWidth(pixelX(kLarghezzaIniziale));
    Picture3->setAutoFillBackground(true);
    Picture3->setBackgroundRole(QPalette::Base);
    Picture3->installEventFilter(this);
    colonna->addWidget(Picture3, 1);
    riga->addLayout(colonna);
    dock->setWidget(fondo);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    // PanPre(0) exists from the start: the placeholder until a record's pictures come.
    auto* zero = Nuovo<AnteprimaImmagine>(Picture3, QStringLiteral("PanPre_0"));
    zero->move(pixelX(150), pixelX(kMargine));
    PanPre << zero;
    CollegaAnteprima(0);
    PosizionaAnteprime();
}

void mdiDomo::CollegaAnteprima(int i) {
    AnteprimaImmagine* a = PanPre[i];
    a->disconnect(this);
    connect(a, &AnteprimaImmagine::Premuta, this, [this, i](Qt::MouseButton b, QPoint p) { PanPre_Event24(i, b, p); });
    connect(a, &AnteprimaImmagine::Rilasciata, this, [this, i](Qt::MouseButton b, QPoint p) { PanPre_Event25(i, b, p); });
    connect(a, &AnteprimaImmagine::Attivata, this, [this, i] { PanPre_Event28(i); });
}

int mdiDomo::LarghezzaStriscia() const { return twipX(Picture3->width()); }

void mdiDomo::ImpostaLarghezzaStriscia(int twip) {
    Picture3->setFixedWidth(pixelX(twip));
    Picture3_Resize();
}

void mdiDomo::PosizionaAnteprime() {
    if (PanPre.isEmpty()) return;
    // Square pictures as wide as the strip less 300 twips, 100 twips apart, below the
    // first wherever the user dragged it.
    const int lato = qMax(pixelX(300), Picture3->width() - pixelX(300));
    int y = PanPre[0]->y();
    for (AnteprimaImmagine* a : PanPre) {
        a->setGeometry(pixelX(150), y, lato, lato);
        a->show();
        y += lato + pixelX(kMargine);
    }
}

void mdiDomo::MostraImmaginiIndividuo(const QString& id) {
    QVector<ImmagineRecord> immagini;
    try {
        if (!id.isEmpty() && !ArchivioCorrente.isEmpty()) {
            if (ApriData()) immagini = ImmaginiIndividuo(id);
        }
    } catch (const std::exception& e) {
        // The strip stays as far as it got; the reading failure is only reported.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("MostraImmaginiIndividuo"), 2);
    }
    // Element 0 stays; the others of the previous person go.
    while (PanPre.size() > qMax<qsizetype>(1, immagini.size())) delete PanPre.takeLast();
    while (PanPre.size() < immagini.size()) {
        auto* a = Nuovo<AnteprimaImmagine>(Picture3, QStringLiteral("PanPre_%1").arg(PanPre.size()));
        PanPre << a;
    }
    if (immagini.isEmpty()) {
        // The placeholder: nothing to open, nothing to mark.
        PanPre[0]->Tag.clear();
        PanPre[0]->ImpostaFile(CartellaDati + QStringLiteral("/questione.jpg"), false);
    }
    for (int i = 0; i < immagini.size(); ++i) {
        AnteprimaImmagine* a = PanPre[i];
        // A file that is missing or cannot be read as a picture leaves its element empty.
        if (FileImmagine(immagini[i].file)) {
            a->Tag = ChiaveAnteprima(id, immagini[i].chiave);
            a->ImpostaFile(immagini[i].file, immagini[i].segnata);
        } else {
            a->Tag.clear();
            a->ImpostaFile(QString(), false);
        }
    }
    for (int i = 0; i < PanPre.size(); ++i) CollegaAnteprima(i);
    PanPre[0]->move(PanPre[0]->x(), pixelX(kMargine));
    PosizionaAnteprime();
}

QString mdiDomo::TagPrimaAnteprima() const { return PanPre.isEmpty() ? QString() : PanPre[0]->Tag; }

void mdiDomo::PrimaAnteprimaInCima() {
    if (!PanPre.isEmpty()) PanPre[0]->move(PanPre[0]->x(), pixelX(kMargine));
}

void mdiDomo::PanPre_Event24(int Index, Qt::MouseButton Button, QPoint schermo) {
    if (Index < 0 || Index >= PanPre.size()) return;
    InizioTrascinamento = qRound(schermo.y() * 1440.0 / logicalDpiY());
    FileAnteprima = PanPre[Index]->Tag;
    if (Button == Qt::RightButton) Menu(QStringLiteral("mnuPopIns"))->popup(schermo);
}

void mdiDomo::PanPre_Event25(int, Qt::MouseButton, QPoint schermo) {
    const qint32 ora = qRound(schermo.y() * 1440.0 / logicalDpiY());
    const int d = qBound(-32768, InizioTrascinamento - ora, 32767);
    const int dPixel = qRound(d * logicalDpiY() / 1440.0);
    for (AnteprimaImmagine* a : PanPre) a->move(a->x(), a->y() - dPixel);
}

void mdiDomo::PanPre_Event28(int Index) {
    if (Index < 0 || Index >= PanPre.size()) return;
    const AnteprimaImmagine* a = PanPre[Index];
    // A path kept in an archive is data: only a picture is handed to the desktop; the
    // placeholder opens nothing.
    if (a->Tag.isEmpty() || a->File().isEmpty() || !FileImmagine(a->File())) return;
    ApriConProgramma(a->File());
}

void mdiDomo::Picture4_MouseMove() { Picture4->setCursor(Qt::SizeHorCursor); }

void mdiDomo::Picture4_MouseDown() {
    if (Picture4->cursor().shape() == Qt::SizeHorCursor) trascinaStriscia_ = true;
}

void mdiDomo::Picture4_MouseUp(int x) {
    const int larghezza = LarghezzaStriscia();
    if (qAbs(x) <= 100 || larghezza - x <= 0 || !trascinaStriscia_) return;
    ImpostaLarghezzaStriscia(larghezza - x);
    trascinaStriscia_ = false;
    if (!SelezioneScelta[0].isEmpty()) MostraImmaginiIndividuo(SelezioneScelta[0]);
    else PosizionaAnteprime();
}

void mdiDomo::Check3_MouseMove() { Picture4->setCursor(Qt::ArrowCursor); }

void mdiDomo::Check3_Click() {
    if (Picture3->isVisible()) {
        Picture3->hide();
        Picture4->setFixedWidth(pixelX(150));
        Check3->setText(VocStr(451));
    } else {
        Picture3->show();
        Picture4->setFixedWidth(pixelX(100));
        Check3->setText(VocStr(452));
    }
    Check3->setChecked(Picture3->isVisible());
    if (ModoDisposizione != 4) ArrangiaFinestre();
    AggiornaFinestreAperte();
    FinestraInCostruzione = 0;
}

void mdiDomo::Picture3_Resize() {
    PosizionaAnteprime();
    // The strip's new size takes room from the side panel and the child windows: the
    // side panel's re-layout runs as for a resize of its own.
    Picture1_Resize();
}

bool mdiDomo::FiltroStriscia(QObject* o, QEvent* e) {
    if (o == Picture4) {
        switch (e->type()) {
        case QEvent::MouseMove: Picture4_MouseMove(); break;
        case QEvent::MouseButtonPress: Picture4_MouseDown(); break;
        case QEvent::MouseButtonRelease:
            Picture4_MouseUp(twipX(qRound(static_cast<QMouseEvent*>(e)->position().x())));
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) MostraGuida(QStringLiteral("mdiDomo.htm"));
            break;
        default: break;
        }
        return false;
    }
    if (o == Check3) {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) Check3_MouseMove();
        else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
            MostraGuida(QStringLiteral("Anteprime.htm"));
        return false;
    }
    if (o == Picture3 && e->type() == QEvent::Resize) Picture3_Resize();
    return false;
}

void mdiDomo::mnuPopInsItem_Click(int Index) {
    QString chiave = FileAnteprima;
    mnuPopInsFn(chiave, Index);
}

void mdiDomo::mnuPopInsFn(QString& chiave, int item) {
    if (item == 1) {
        const qsizetype p = chiave.indexOf(QStringLiteral("???"), 0, Qt::CaseInsensitive);
        if (p < 0) return;
        bool numero = false;
        const qint64 k = chiave.mid(p + 3).trimmed().toLongLong(&numero);
        if (!numero) return;
        const QString id = chiave.left(p);
        bool cambiata = false;
        try {
            if (ApriData()) cambiata = CambiaImmagineAlbero(id, k);
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("mnuPopInsFn"), 0);
        }
        // The strip's frame follows the mark.
        if (cambiata) MostraImmaginiIndividuo(id);
    } else if (item == 2) {
        // The picture last pressed: its file and its size.
        for (const AnteprimaImmagine* a : PanPre) {
            if (a->Tag != chiave || a->File().isEmpty()) continue;
            const QSize s = QImageReader(a->File()).size();
            Chiedi({.testo = 9780,
                    .parametri = {a->File(), QString::number(qMax(0, s.width())),
                                  QString::number(qMax(0, s.height()))}});
            return;
        }
    }
}

void mdiDomo::ArrangiaPopBut(FinestraEditor* editor) {
    if (!editor) return;
    auto voce = [this](const char* m, int i) { return Voce(QString::fromLatin1(m), i); };
    VociPopBut v;
    v.inserisci = voce("mnuPopButItem2", 10)->isEnabled();
    v.collega = voce("mnuPopButItem2", 11)->isEnabled();
    try {
        RegolePopBut(*editor, v);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ArrangiaPopBut"), 0);
    }
    voce("mnuPopButItem", 1)->setEnabled(v.nuovo);
    voce("mnuPopButItem", 2)->setEnabled(v.daArchivio);
    voce("mnuPopButItem", 3)->setEnabled(v.apri);
    voce("mnuPopButItem", 4)->setEnabled(v.elimina);
    voce("mnuPopButItem", 5)->setEnabled(v.annulla);
    voce("mnuPopButItem", 4)->setVisible(v.eliminaVisibile);
    voce("mnuPopButItem", 5)->setVisible(v.annullaVisibile);
    voce("mnuPopButItem", 6)->setVisible(v.stampaVisibile);
    voce("mnuPopButItem", 7)->setVisible(v.validaVisibile);
    voce("mnuPopButItem2", 10)->setEnabled(v.inserisci);
    voce("mnuPopButItem2", 11)->setEnabled(v.collega);
}

}  // namespace stirpo

namespace stirpo {

void mdiDomo::AvviaAttesaInfo() { Timer1->start(); }

void mdiDomo::MostraInfo() {
    if (InfoCaricato && info_) info_->Scarica();
    info_ = new fmInfo(this);
    info_->Carica();
}

}  // namespace stirpo
