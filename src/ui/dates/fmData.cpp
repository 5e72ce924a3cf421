#include "ui/dates/fmData.h"
#include "store/PercorsiCostruzione.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/FormaScritta.h"
#include "dates/NomiDate.h"
#include "editors/records/RigheRecord.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace stirpo {

namespace {

const QString kPaginaGuida = QStringLiteral("fmData.htm");
constexpr int kCellaLuna = 72;     // side of one moon picture, in pixels of the picture file

// ---- Where the dialog meets the rest of the program -------------------------------

bool nomeUguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The captions of the display calendars as the main window's calendar menu shows them.
QString didascaliaCalendario(int calendario) {
    return VocStr(174 + calendario).remove(QLatin1Char('&'));
}

// A frame's caption from the tag dictionary of the open archive; without an archive (the
// dialog still opens, on a new date) the tag itself.
QString nomeTag(const char* tag) {
    const QString t = QString::fromLatin1(tag);
    if (!DbArchivio || !DbArchivio->isOpen()) return t;
    try {
        return NomeTag(t);
    } catch (const std::exception&) {
        return t;
    }
}

// The date's record goes into the visit history (the side panel's recent data), under
// the tag DATE.
void registraVisita(const QString& id) { RegistraCronologia(id, QStringLiteral("DATE")); }

// ---- The moon pictures ------------------------------------------------------------

QString fileLuna() {
    if (QCoreApplication::instance()) {
        const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("icons/luna.svg"));
        if (QFileInfo(accanto).isFile()) return accanto;
    }
    return (CartellaDatiProgetto() + QStringLiteral("/icons/luna.svg"));
}

// Cell k of the picture: 4 columns and 6 rows, numbered row by row.
QPixmap immagineLuna(int cella, int lato) {
    QSvgRenderer disegno(fileLuna());
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    if (!disegno.isValid()) return {};
    QPainter pittore(&p);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QSize tutto = disegno.defaultSize();
    const double scala = double(lato) / kCellaLuna;
    pittore.translate(-(cella % 4) * lato, -(cella / 4) * lato);
    disegno.render(&pittore, QRectF(0, 0, tutto.width() * scala, tutto.height() * scala));
    return p;
}

// Message 70 for date 1 or 2.
void dataNonValida(int data) {
    Chiedi({.testo = 70, .icona = 2, .parametri = {QString::number(data)}});
}

}  // namespace

struct fmData::Istantanea {
    ParteData parti[2];
    quint8 calendari[2] = {0, 0};
    int voce = 0;
    int opzione = 0;
    bool qualificatoreAttivo = true;
    QString calendario;
    quint8 codice = 0;
};

fmData::fmData(const Apertura& apertura, QWidget* parent) : QDialog(parent), apertura_(apertura) {
    costruisci();
    Form_Load();
}

void fmData::costruisci() {
    setObjectName(NomeFinestra(Editor(TipoRecord::Data)));
    setModal(true);
    auto* griglia = new QGridLayout(this);
    costruisciQualificatori(griglia);
    costruisciDate(griglia);
    costruisciCalendari(griglia);
    costruisciPiede(griglia);
    griglia->setColumnStretch(1, 1);
    collega();
    QWidget* ordine[] = {Option1[0], Text1[0], Combo1[0], Text3[0], Text1[1], Combo1[1], Text3[1],
                         Text2,      List1,    Command3,  Command1, Command2};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    // F1 opens the help page whichever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void fmData::costruisciQualificatori(QGridLayout* griglia) {
    Frame4 = Nuovo<QGroupBox>(this, QStringLiteral("Frame4"));
    auto* opzioni = new QGridLayout(Frame4);
    for (int k = 0; k < kOpzioniQualificatore; ++k) {
        auto* o = Nuovo<QRadioButton>(Frame4, QStringLiteral("Option1_%1").arg(k));
        // Exact, the single dates, then the ranges and the phrase in a second column.
        static constexpr int kRiga[] = {0, 1, 2, 3, 0, 4, 5, 1, 6, 7, 2};
        static constexpr int kColonna[] = {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        opzioni->addWidget(o, kRiga[k], kColonna[k]);
        Option1 << o;
    }
    opzioni->setRowStretch(8, 1);
    griglia->addWidget(Frame4, 0, 0);
}

// Day, month and year of the first and the second date, then the phrase.
void fmData::costruisciDate(QGridLayout* griglia) {
    QGroupBox* frameData[2];
    for (int i = 0; i < 2; ++i) {
        auto* f = Nuovo<QGroupBox>(this, QStringLiteral("Frame%1").arg(i + 1));
        auto* riga = new QHBoxLayout(f);
        auto* giorno = Nuovo<QLineEdit>(f, QStringLiteral("Text1_%1").arg(i));
        giorno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), giorno));
        giorno->setAlignment(Qt::AlignRight);
        auto* mese = Nuovo<QComboBox>(f, QStringLiteral("Combo1_%1").arg(i));
        mese->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        mese->installEventFilter(this);
        auto* anno = Nuovo<QLineEdit>(f, QStringLiteral("Text3_%1").arg(i));
        anno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), anno));
        anno->setAlignment(Qt::AlignRight);
        const QFontMetrics m(giorno->font());
        giorno->setFixedWidth(m.horizontalAdvance(QStringLiteral("000")) + 16);
        anno->setFixedWidth(m.horizontalAdvance(QStringLiteral("000000")) + 16);
        riga->addWidget(giorno);
        riga->addWidget(mese, 1);
        riga->addWidget(anno);
        Text1 << giorno;
        Combo1 << mese;
        Text3 << anno;
        frameData[i] = f;
    }
    Frame1 = frameData[0];
    Frame2 = frameData[1];
    Frame2->setEnabled(false);
    auto* centro = new QVBoxLayout;
    centro->addWidget(Frame1);
    centro->addWidget(Frame2);

    Frame5 = Nuovo<QGroupBox>(this, QStringLiteral("Frame5"));
    Frame5->setEnabled(false);
    auto* frase = new QVBoxLayout(Frame5);
    Text2 = Nuovo<QLineEdit>(Frame5, QStringLiteral("Text2"));
    frase->addWidget(Text2);
    centro->addWidget(Frame5);
    centro->addStretch(1);
    griglia->addLayout(centro, 0, 1);
}

void fmData::costruisciCalendari(QGridLayout* griglia) {
    Frame3 = Nuovo<QGroupBox>(this, QStringLiteral("Frame3"));
    auto* calendari = new QVBoxLayout(Frame3);
    List1 = Nuovo<QListWidget>(Frame3, QStringLiteral("List1"));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    calendari->addWidget(List1);
    imgMoon = Nuovo<QLabel>(this, QStringLiteral("imgMoon"));
    imgMoon->setFixedSize(kCellaLuna, kCellaLuna);
    imgMoon->setAlignment(Qt::AlignCenter);
    calendari->addWidget(imgMoon, 0, Qt::AlignHCenter);
    calendari->addStretch(1);
    griglia->addWidget(Frame3, 0, 2);
}

void fmData::costruisciPiede(QGridLayout* griglia) {
    auto* piede = new QHBoxLayout;
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    Label5 = Nuovo<QLabel>(this, QStringLiteral("Label5"));
    Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    piede->addWidget(Label1);
    piede->addWidget(Label5);
    piede->addStretch(1);
    Command3 = Nuovo<QPushButton>(this, QStringLiteral("Command3"));
    Command3->setEnabled(false);
    Command1 = Nuovo<QPushButton>(this, QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = Nuovo<QPushButton>(this, QStringLiteral("Command2"));
    for (QPushButton* b : {Command3, Command1, Command2}) piede->addWidget(b);
    griglia->addLayout(piede, 1, 0, 1, 3);
}

void fmData::collega() {
    for (int k = 0; k < Option1.size(); ++k) {
        connect(Option1[k], &QRadioButton::toggled, this, [this, k](bool acceso) {
            if (acceso) Option1_Click(k);
        });
    }
    connect(List1, &QListWidget::currentRowChanged, this, [this](int) { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void fmData::Form_Load() {
    caricamento_ = true;
    ImpostaCaratteriForm(this);
    // Day and year hold numbers only; the phrase keeps the length of the archive's texts.
    for (int i = 0; i < 2; ++i) {
        Text1[i]->setMaxLength(2);
        Text3[i]->setMaxLength(5);
    }
    // The month boxes keep one width whichever calendar they show.
    qsizetype nomeLungo = 8;
    for (int c = 0; c <= 5; ++c)
        for (int m = 1; m <= 13; ++m) nomeLungo = qMax(nomeLungo, NomeMese(c, m, false, false).size());
    for (QComboBox* mesi : Combo1) mesi->setMinimumContentsLength(int(nomeLungo));
    setWindowTitle(VocStr(309));
    DataCalendarioCodice = quint8(CalendarioCorrente + 1);
    ChiusuraDaComando = 0;
    DataAperta = 1;
    DataQualificatore.clear();
    ImpostaDidascalieData();
    ripristino_ = true;  // filling the list is no choice of the user
    for (int n = 0; n < 6; ++n) List1->addItem(didascaliaCalendario(n));
    List1->addItem(VocStr(304));
    List1->setCurrentRow(-1);
    ripristino_ = false;
    // The calendar list shows all its entries whole, in either language.
    const int bordo = 2 * List1->frameWidth();
    List1->setFixedSize(List1->sizeHintForColumn(0) + bordo + 8, List1->sizeHintForRow(0) * List1->count() + bordo);
    RiempiMesiData(0);
    RiempiMesiData(1);
    if (apertura_.DaFinestra(TipoRecord::Even)) apertura_.modo = apertura_.chiave.toInt() == 0 ? ModoFinestra::Nuovo : ModoFinestra::Record;
    CaricaData();
    MostraLuna();
    QualificatoreCaricato = DataQualificatore;
    if (List1->currentRow() < 0) {
        ripristino_ = true;
        List1->setCurrentRow(0);
        ripristino_ = false;
        voceMostrata_ = 0;
        DataCalendarioCodice = 1;
        RiempiMesiData(0);
        RiempiMesiData(1);
    }
    // Nothing loaded: a new exact date.
    if (std::none_of(Option1.begin(), Option1.end(), [](QRadioButton* o) { return o->isChecked(); }))
        Option1[0]->setChecked(true);
    registraVisita(apertura_.id);
    Label5->setText(apertura_.id);
    caricamento_ = false;
}

void fmData::ImpostaDidascalieData() {
    for (int k = 0; k < Option1.size(); ++k) Option1[k]->setText(VocStr(391 + k));
    Frame4->setTitle(nomeTag("TYPE"));
    Frame5->setTitle(nomeTag("TEXT"));
    Frame1->setTitle(nomeTag("DATE") + QStringLiteral(" 1"));
    Frame2->setTitle(nomeTag("DATE") + QStringLiteral(" 2"));
    Frame3->setTitle(VocStr(47));
    Command1->setText(VocStr(328));
    Command2->setText(VocStr(329));
    Command3->setText(QStringLiteral("&") + VocStr(652));
    Label1->setText(VocStr(327));
}

void fmData::RiempiMesiData(int Indice) {
    const int c = DataCalendarioCodice == 0 ? 0 : DataCalendarioCodice - 1;
    QComboBox* mesi = Combo1[Indice];
    const int posizione = mesi->currentIndex();
    if (DataAperta == 1 && mesi->count() > 0) mesi->clear();
    const int ultimo = DataCalendarioCodice == 4 || DataCalendarioCodice == 5 ? 13 : 12;
    for (int m = 1; m <= ultimo; ++m) mesi->addItem(NomeMese(c, m, false, false));
    // A month chosen before stays chosen when the new list has it.
    mesi->setCurrentIndex(posizione < mesi->count() ? posizione : -1);
}

void fmData::CaricaData() {
    // The written form comes with the date loaded, or there is none.
    DataScritta = Variante();
    if (ArchivioCorrente.isEmpty()) {
        EsitoInCorso().annullato = 1;
        return;
    }
    if (!LeggiData()) return;
    const QString testo = DataTesto.toString();
    LeggiQualificatore(testo);
    const QString codice = DataQualificatore;
    const int k = OpzioneQualificatore(codice);
    Option1[k]->setChecked(true);
    if (k == 0) DataQualificatore = codice;  // a code of no option stays as it was read
    if (k != 0 && !QualificatoreIntervallo(DataQualificatore)) DataData2 = Variante();
    if (k == 10) {
        const qsizetype dollari = testo.indexOf(QLatin1String("$$"));
        Text2->setText(dollari < 0 ? QString() : vb::Trim(testo.mid(dollari + 2)));
    }

    if (nomeUguale(DataCalendario, "@#DUNKNOWN@")) {
        List1->setCurrentRow(kVoceSconosciuto);
        return;
    }
    if (mostraScritta()) return;
    auto mostra = [this](int i, const Variante& giorno) {
        double s = 0;
        if (!GiornoDellaData(giorno, &s)) return;
        const DataCalendarioRec r = DataInCalendario(0, s);
        if (r.Valida) ImpostaParte(i, {QString::number(r.Giorno), r.Mese, QString::number(r.Anno)});
    };
    mostra(0, DataData1);
    if (QualificatoreIntervallo(DataQualificatore)) mostra(1, DataData2);
    CalendarioData1 = 0;
    CalendarioData2 = 0;
    List1->setCurrentRow(CalendarioCorrente);
}

// The date its editor holds, which the editor handed over as it opened the dialog, or the
// archive's row of the current key; false when there is none to show.
bool fmData::LeggiData() {
    try {
        if (IndiceDataEditor(apertura_) >= 0) {
            EsitoInCorso().annullato = 0;
            // An editor that holds no date (a source without a data entry date) opens a new one.
            if (apertura_.modo != ModoFinestra::Campo) return false;
        } else {
            if (!DbArchivio || !DbArchivio->isOpen()) return false;
            const std::optional<RigaRecord> riga = LeggiRigaRecord(apertura_.id, apertura_.chiave.toLongLong());
            if (!riga) return false;
            DataTesto = Variante::DaDb(riga->testo);
            DataData1 = Variante::DaDb(riga->data1);
            DataData2 = Variante::DaDb(riga->data2);
            // A new row goes under the row read here: its long text is no written form.
            if (apertura_.modo != ModoFinestra::NuovaRiga) DataScritta = Variante::DaDb(riga->nota);
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CaricaData"), 1);
        return false;
    }
    return true;
}

// The qualifier and the calendar of a stored date ("!!qualifier/calendar$$phrase"); a date
// held as plain text has no qualifier.
void fmData::LeggiQualificatore(const QString& testo) {
    if (!testo.contains(QLatin1String("!!"))) {
        // A date held as text opens as an exact date with its text in the phrase box;
        // choosing the interpreted qualifier makes it the phrase.
        if (DataTesto.haValore() && apertura_.modo != ModoFinestra::NuovaRiga) Text2->setText(testo);
        DataQualificatore.clear();
    } else if (DataTesto.isNull() || testo.compare(QLatin1String("!!/$$"), Qt::CaseInsensitive) == 0) {
        DataQualificatore.clear();
        DataCalendario.clear();
    } else {
        const qsizetype inizio = testo.indexOf(QLatin1String("!!"));
        const qsizetype barra = testo.indexOf(QLatin1Char('/'), inizio + 2);
        const qsizetype dollari = testo.indexOf(QLatin1String("$$"), barra < 0 ? 0 : barra);
        DataQualificatore = barra < 0 ? testo.mid(inizio + 2) : testo.mid(inizio + 2, barra - inizio - 2);
        DataCalendario = barra < 0 || dollari < 0 ? QString() : vb::Trim(testo.mid(barra + 1, dollari - barra - 1));
    }
}

// A date with a written form that still says it opens as it was written: its qualifier,
// its calendar, and only the parts it was given (a year, a month and year). False when
// there is none to show, or when the boxes cannot hold it (a year before our era or a
// dual year): the stored form shows then.
bool fmData::mostraScritta() {
    if (!DataScrittaValida(DataScritta.toString(), DataTesto, DataData1, DataData2, LunghezzaTesto)) return false;
    const FormaScritta f = LeggiFormaScritta(DataScritta.toString());
    if (!f.letta || f.date == 0 || !CalendarioConFormaScritta(f.calendario)) return false;
    for (int i = 0; i < f.date; ++i)
        if (f.data[i].avantiCristo || f.data[i].annoTesto.contains(u'/')) return false;
    const int k = OpzioneQualificatore(f.qualificatore);
    if (k == 0 && !f.qualificatore.isEmpty()) return false;
    Option1[k]->setChecked(true);
    DataQualificatore = f.qualificatore;
    if (k == 10) Text2->setText(vb::Trim(f.frase));
    DataCalendario = EscapeCalendario(f.calendario);
    DataCalendarioCodice = quint8(f.calendario + 1);
    CalendarioData1 = CalendarioData2 = quint8(f.calendario);
    for (int i = 0; i < 2; ++i) {
        RiempiMesiData(i);
        ImpostaParte(i, {});
        Combo1[i]->setCurrentIndex(-1);
    }
    for (int i = 0; i < f.date; ++i) {
        const ParteScritta& p = f.data[i];
        ImpostaParte(i, {p.giorno > 0 ? QString::number(p.giorno) : QString(), p.mese, QString::number(p.anno)});
    }
    List1->setCurrentRow(f.calendario);
    voceMostrata_ = f.calendario;
    return true;
}

int fmData::voceScelta() const { return qMax(0, List1->currentRow()); }

ParteData fmData::Parte(int i) const {
    return {Text1[i]->text(), Combo1[i]->currentIndex() + 1, Text3[i]->text()};
}

void fmData::ImpostaParte(int i, const ParteData& p) {
    Text1[i]->setText(p.giorno);
    Combo1[i]->setCurrentIndex(p.mese - 1 < Combo1[i]->count() ? p.mese - 1 : -1);
    Text3[i]->setText(p.anno);
}

fmData::Istantanea fmData::istantanea() const {
    Istantanea s;
    for (int i = 0; i < 2; ++i) {
        s.parti[i] = Parte(i);
    }
    s.calendari[0] = CalendarioData1;
    s.calendari[1] = CalendarioData2;
    s.voce = voceMostrata_;
    s.opzione = OpzioneQualificatore(DataQualificatore);
    s.qualificatoreAttivo = Frame4->isEnabled();
    s.calendario = DataCalendario;
    s.codice = DataCalendarioCodice;
    return s;
}

void fmData::ripristina(const Istantanea& s) {
    ripristino_ = true;
    DataCalendario = s.calendario;
    DataCalendarioCodice = s.codice;
    List1->setCurrentRow(s.voce);
    Frame4->setEnabled(s.qualificatoreAttivo);
    Option1[s.opzione]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        RiempiMesiData(i);
        ImpostaParte(i, s.parti[i]);
    }
    CalendarioData1 = s.calendari[0];
    CalendarioData2 = s.calendari[1];
    ripristino_ = false;
}

void fmData::List1_Click() {
    if (ripristino_) return;
    const int n = List1->currentRow();
    if (n < 0) return;
    if (n == CalendarioData1 && Frame4->isEnabled()) {
        voceMostrata_ = n;
        return;
    }
    const Istantanea prima = istantanea();
    if (n < kVoceSconosciuto) {
        Frame4->setEnabled(true);
        DataCalendario = EscapeCalendario(n);
        DataCalendarioCodice = quint8(n + 1);
    } else {
        Option1[10]->setChecked(true);
        Frame4->setEnabled(false);
        DataCalendario = EscapeCalendario(kVoceSconosciuto);
        DataCalendarioCodice = 0;
    }
    const int date = QualificatoreIntervallo(DataQualificatore) ? 2 : 1;
    for (int i = 0; i < date; ++i) {
        if (!Parte(i).completa()) {
            RiempiMesiData(i);
            continue;
        }
        const int s = i == 0 ? CalendarioData1 : CalendarioData2;
        bool ok = s == 0 || ControllaData(i, true);
        if (ok && n != 0 && n != kVoceSconosciuto) ok = ControllaData(i, false);
        if (!ok) {
            ripristina(prima);
            return;
        }
        if (n == 0 || n == kVoceSconosciuto) RiempiMesiData(i);
    }
    CalendarioData1 = quint8(n == kVoceSconosciuto ? 0 : n);
    if (date == 2) CalendarioData2 = CalendarioData1;
    voceMostrata_ = n;
}

bool fmData::ControllaData(int Indice, bool VersoGregoriano) {
    const int s = Indice == 0 ? CalendarioData1 : CalendarioData2;
    const int n = voceScelta();
    ParteData risultato;
    const bool ok = VersoGregoriano ? ConvertiParteData(s, 0, Parte(Indice), &risultato)
                                    : ConvertiParteData(0, n == kVoceSconosciuto ? 0 : n, Parte(Indice), &risultato);
    if (!ok) {
        dataNonValida(Indice + 1);
        return false;
    }
    RiempiMesiData(Indice);
    ImpostaParte(Indice, risultato);
    if (Indice == 0) CalendarioData1 = quint8(VersoGregoriano ? 0 : n);
    else CalendarioData2 = quint8(VersoGregoriano ? 0 : n);
    return true;
}

void fmData::Option1_Click(int Index) {
    Command3->setEnabled(false);
    Frame1->setEnabled(true);
    const bool intervallo = Index == 4 || Index == 7;
    Frame2->setEnabled(intervallo);
    Frame5->setEnabled(Index == 10);
    Command3->setEnabled(intervallo);
    DataQualificatore = CodiceQualificatore(Index);
    if (caricamento_ || ripristino_ || !intervallo) return;
    const int n = voceScelta() == kVoceSconosciuto ? 0 : voceScelta();
    if (!Parte(1).completa()) {
        RiempiMesiData(1);
    } else if (CalendarioData2 != n) {
        bool ok = CalendarioData2 == 0 || ControllaData(1, true);
        if (ok && n != 0) ok = ControllaData(1, false);
        if (!ok) {
            // What the dialog shows is what OK reads: a second date that cannot be shown
            // in the chosen calendar is emptied rather than left in another calendar.
            ImpostaParte(1, {});
            RiempiMesiData(1);
            Combo1[1]->setCurrentIndex(-1);
        } else if (n == 0) {
            RiempiMesiData(1);
        }
    }
    CalendarioData2 = CalendarioData1;
}

void fmData::Command3_Click() { CompletaSecondaData(); }

void fmData::CompletaSecondaData() {
    ParteData d1 = Parte(0), d2 = Parte(1);
    if (!CompletaAnno(voceScelta(), d1, d2)) return;
    ImpostaParte(0, d1);
    ImpostaParte(1, d2);
}

void fmData::MostraLuna() {
    if (DataData1.isNull()) return;
    // A date written without its day (a year, a month and year) has no moon: the first
    // day of its range is no day the date says.
    if (Text1[0]->text().trimmed().isEmpty()) return;
    const int cella = CellaLuna(DataData1);
    if (cella < 0 || !LunaPerData(DataQualificatore, DataCalendario)) return;
    mostraCellaLuna(cella);
}

void fmData::mostraCellaLuna(int cella) {
    const QPixmap p = immagineLuna(cella, kCellaLuna);
    if (p.isNull()) return;  // a picture that cannot be drawn leaves the old one
    imgMoon->setPixmap(p);
    cellaLuna_ = cella;
}

bool fmData::CostruisciData() {
    DataDigitata in;
    in.qualificatore = DataQualificatore;
    in.voce = voceScelta();
    in.data[0] = Parte(0);
    in.data[1] = Parte(1);
    in.frase = Text2->text();
    const DataComposta c =
        ComponiDataDigitata(in, QualificatoreCaricato, DataTesto, DataData1, DataData2, LunghezzaTesto, DataScritta);
    TestoModificato = c.modificata ? 1 : 0;
    DataData1 = c.data1;
    if (c.rifiutata != 0) {
        dataNonValida(c.rifiutata);
        DataValida = 0;
        return false;
    }
    DataData2 = c.data2;
    DataTesto = c.testo;
    DataScritta = c.scritta;
    DataValida = 1;
    if (c.troncata) {
        Chiedi({.testo = 201, .icona = 2});
    }
    return true;
}

void fmData::Command1_Click() {
    bool annullato = !CostruisciData();
    // A date refused keeps the dialog open, cancelled should it close now.
    if (DataValida == 0) {
        EsitoInCorso().annullato = 1;
        return;
    }
    // The archive counts as changed by what the date's writer returned.
    EsitoInCorso().modificato = 0;
    if (TestoModificato == 1 && !annullato) {
        ChiusuraDaComando = 1;
        TestoComposto.clear();
        if (IndiceDataEditor(apertura_) >= 0) {
            // The date goes back to the editor that holds it: the text composed in the
            // outcome, the date in the date's shared fields; the editor shows it itself.
            EsitoInCorso().annullato = 0;
            DataInLettere(voceScelta(), false);
            EsitoInCorso().testo = TestoComposto;
        } else {
            // The row written: the one the dialog was opened on, or the new one.
            Variante chiave = apertura_.modo == ModoFinestra::NuovaRiga ? Variante(0) : apertura_.chiave;
            // The row the new date goes under: a top-level one becomes the record's ID.
            Variante genitore = apertura_.chiave;
            bool modificato = false;
            try {
                // A row with a subtree goes as a whole or not at all.
                const bool fatto = InTransazioneAnnullabile([this, &modificato, &genitore, &chiave] {
                    const EsitoScrittura scritta = SalvaData(apertura_.id, genitore, 1, DataTesto, DataData1,
                                                             DataData2, chiave.toInt(), DataScritta);
                    const qint32 nuova = ChiaveScritta(scritta);
                    modificato = scritta.modificato;
                    if (nuova != 0) chiave = Variante(nuova);
                });
                annullato = !fatto;
            } catch (const std::exception& e) {
                ImpostaErrore(e);
                SegnalaErrore(QStringLiteral("Command1_Click"), 1);
                annullato = true;
            }
            // The dialog works on the selected row: a row that became the record's ID is the
            // selection's row now.
            if (!(genitore == apertura_.chiave)) CambiaSelezione({.chiave = genitore});
            EsitoInCorso().annullato = annullato ? 1 : 0;
            if (!annullato) {
                // The caller finds the row written in the outcome.
                EsitoInCorso().chiave = chiave;
                EsitoInCorso().modificato = modificato ? 1 : 0;
                AggiornaAlberoCorrente();
                ImpostaAzioneSuScelta(false);
            }
        }
    } else {
        EsitoInCorso().annullato = 0;
    }
    done(QDialog::Accepted);
}

void fmData::Command2_Click() {
    EsitoInCorso().annullato = 1;
    done(QDialog::Rejected);
}

void fmData::done(int r) {
    if (DataAperta == 1) {
        // Closed by its close box, a date the menus opened (no editor, no tag dictionary
        // under it) is cancelled.
        if (ChiusuraDaComando == 0 && apertura_.chiamante < 0 && !FinestraTags) EsitoInCorso().annullato = 1;
        DataAperta = 0;
        CalendarioData1 = 0;
        CalendarioData2 = 0;
    }
    Consegna();
    QDialog::done(r);
}

bool fmData::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        MostraGuida(kPaginaGuida);
        return true;
    }
    // Delete or Backspace takes the month away, so a date can be left without one.
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        auto* mesi = qobject_cast<QComboBox*>(oggetto);
        if (mesi && (tasto == Qt::Key_Delete || tasto == Qt::Key_Backspace)) {
            mesi->setCurrentIndex(-1);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

EsitoFinestra ApriFinestraData(const Apertura& apertura) {
    fmData dialogo(apertura, QApplication::activeWindow());
    dialogo.exec();
    return dialogo.Esito();
}

}  // namespace stirpo
