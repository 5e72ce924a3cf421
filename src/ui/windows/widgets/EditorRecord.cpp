#include "ui/windows/widgets/EditorRecord.h"

#include <QListWidget>

#include "dates/Condivise.h"
#include "dialogs/Catalogo.h"
#include "editors/shared/VociTag.h"
#include "platform/jet/ScrittureConfermate.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/DomandaChiusura.h"
#include "ui/windows/widgets/LimiteTesto.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/Selezione.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <utility>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace stirpo {

namespace {

// Closing: what is already written from the window and stays.
constexpr int kChiudiResta = 20605;

// "Text1_3" is box 3 of the control array Text1; a name without a numeric suffix is
// outside an array.
std::pair<QString, int> nomeEIndice(const QString& nome) {
    const qsizetype u = nome.lastIndexOf(QLatin1Char('_'));
    bool ok = false;
    const int i = u > 0 ? nome.mid(u + 1).toInt(&ok) : -1;
    return ok ? std::pair{nome.left(u), i} : std::pair{nome, -1};
}

}  // namespace

EditorRecord::EditorRecord(int tipo, const QString& nome, QWidget* parent)
    : QDialog(parent), tipo_(tipo), registrazione_(tipo, this) {
    setObjectName(nome);
    setModal(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) { SeguiFuoco(ora); });
}

EditorRecord::~EditorRecord() { Scarica(); }

bool EditorRecord::Carica() {
    archivioCaricato_ = DbArchivio;
    scrittureCaricate_ = DbArchivio ? jet::ScrittureConfermate(*DbArchivio) : 0;
    ImpostaCaratteriForm(this);
    pila_.Entra(Editor(tipo_), false);
    try {
        CaricaRecord();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(objectName() + QStringLiteral(" Form_Load"), 0);
        Scarica();
        return false;
    }
    caricata_ = true;
    return true;
}

int EditorRecord::Mostra() {
    if (!Carica()) return QDialog::Rejected;
    return exec();
}

bool EditorRecord::Salva() {
    Salvataggio s;
    double giorno = 0;
    bool salvato = false;
    // A box holding more than its field takes is not saved until it fits.
    if (QLineEdit* lungo = TestoOltreLimite(this)) {
        SegnalaTestoOltreLimite(lungo);
    } else {
        s.idRecord = IdRecord();
        s.righeEliminate = righeEliminate_;
        s.scrivi = [this] { return ScriviRecord(); };
        s.timbro = TimbroSalvataggio();
        s.nuovoCambio = CambioAggiunto;
        s.procedura = objectName() + QStringLiteral(" Salva");
        salvato = SalvaRecord(s, nullptr, &giorno) == EsitoSalvataggio::Salvato;
    }
    // The command that asked for the save goes by the value returned; a close box that
    // decides nothing else hands the step's outcome back (a window closed above another).
    PassoConcluso(salvato ? 0 : 1);
    if (!salvato) return false;
    righeEliminate_.clear();
    if (s.timbro) MostraCambio(giorno);
    DopoSalvataggio();
    // The windows that show the record (an information tree beside the window the editor
    // was opened from) show the saved rows at once.
    if (!s.idRecord.isEmpty())
        AvvisaRecord(TipoDaTag(TagDaPrefisso(s.idRecord).toString()), s.idRecord, CambioRecord::Righe);
    return true;
}

EditorRecord::EsitoComandoSalva EditorRecord::SalvaDaComando(bool parziale, const std::function<void()>& riordina) {
    ChiusuraDaComando = 1;
    salvaInParte_ = parziale;
    const bool fatto = Salva();
    riordina();
    salvaInParte_ = false;
    if (!fatto) {
        ChiusuraDaComando = 0;
        return EsitoComandoSalva::NonScritto;
    }
    return parziale ? EsitoComandoSalva::Parziale : EsitoComandoSalva::Intero;
}

bool EditorRecord::SalvaDopoConferma(const std::function<bool()>& salva) {
    const bool prima = std::exchange(salvaConfermato_, true);
    const bool fatto = salva();
    salvaConfermato_ = prima;
    return fatto;
}

int EditorRecord::ChiediConfermaLegame(const QString& id) {
    return Chiedi({.testo = 217, .icona = 3, .pulsanti = {6, 7}, .parametri = {id}});
}

bool EditorRecord::ConfermaAzioneLegame(const QString& id) {
    if (ChiediConfermaLegame(id) != 7) return true;
    InContesto = false;
    return false;
}

void EditorRecord::ApriVoceLista(EditorRecord* editore, int indice, const ListaVoci& lista,
                                 const std::function<void(quint8)>& esegui) {
    if (indice != 0 || lista.NumeroVoci() == 0) return;
    if (editore) editore->PassoConcluso(0);
    esegui(3);
    InContesto = false;
}

void EditorRecord::ApriVoceElenco(const QListWidget* lista, const AperturaVoceElenco& apertura) {
    const int v = VoceSelezionata(lista);
    if (!lista || lista->count() == 0 || v < 0) return;
    int tipo = apertura.tipo;
    // The record the entry names, whole, or the record holding an inline row, on its row.
    Apertura daAprire{.modo = ModoFinestra::Record, .id = lista->item(v)->text(), .tag = TagDaTipoRecord(tipo), .chiamante = apertura.chiamante};
    if (!apertura.tagInLinea.isEmpty() && lista->item(v)->text().startsWith(QLatin1Char('('))) {
        daAprire.id = apertura.idInLinea;
        daAprire.tag = apertura.tagInLinea;
        daAprire.chiave = Variante(qlonglong(ItemData(lista, v)));
        InContesto = true;
        ChiaveCollegamento = Variante(apertura.idInLinea);
        TagCollegamento = apertura.tagInLinea;
        CambiaSelezione({.chiave = daAprire.chiave});
        tipo = apertura.tipoInLinea;
    } else {
        daAprire.azione = apertura.azione;
    }
    ApriDa(const_cast<QListWidget*>(lista), TipoRecord::Tipo(tipo), daAprire);
    // The entry was opened: whatever the window said, the editor's step is done.
    if (auto* editore = qobject_cast<EditorRecord*>(lista->window())) editore->PassoConcluso(0);
    InContesto = false;
}

EsitoPasso EditorRecord::SalvaInTransazione(const std::function<void()>& scrivi, const QString& procedura,
                                            quint8 passo) {
    try {
        return InTransazioneAnnullabile(scrivi) ? EsitoPasso::Fatto : EsitoPasso::Rifiutato;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(procedura, passo);
        return EsitoPasso::Errore;
    }
}

bool EditorRecord::ScrittoDopoCaricamento() const {
    const jet::DatabasePtr db = archivioCaricato_.lock();
    return db && db == DbArchivio && jet::ScrittureConfermate(*db) != scrittureCaricate_;
}

bool EditorRecord::ConfermaChiusura() {
    const bool scritto = ScrittoDopoCaricamento();
    if (ModificheDaSalvare()) {
        switch (ChiediChiusura(Label5(), scritto)) {
        case RispostaChiusura::Salva:
            SalvaPrimaDiChiudere();
            return false;
        case RispostaChiusura::Resta:
            return false;
        case RispostaChiusura::Scarta:
            break;
        }
    } else if (scritto) {
        Chiedi({.testo = kChiudiResta, .icona = 1, .parametri = {Label5()}});
    }
    chiusuraConfermata_ = true;
    return true;
}

void EditorRecord::reject() {
    // Chiudi asked already; a window that never loaded has nothing to ask about.
    const bool confermata = std::exchange(chiusuraConfermata_, false);
    if (!confermata && caricata_ && !ConfermaChiusura()) return;
    chiusuraConfermata_ = false;
    QDialog::reject();
}

void EditorRecord::ChiudiAnnullato() {
    if (!ConfermaChiusura()) return;
    ChiusuraDaComando = 1;
    EsitoInCorso().annullato = 1;
    EsitoInCorso().aggiorna = false;
    reject();
}

void EditorRecord::ComandoEditore(int indice, const std::function<void()>& salva) {
    switch (indice) {
    case 0:
        salva();
        break;
    case 1:
        ChiudiAnnullato();
        break;
    case 2:
        Riceve(ApriCatalogoDellEditore(*this, {.id = Label5(), .tag = AperturaData().tag, .chiamante = tipo_, .campo = IndiceCatalogo()}));
        break;
    default:
        break;
    }
}

EsitoFinestra EditorRecord::RiceveIn(QWidget* da, EsitoFinestra esito) {
    auto* editore = da ? qobject_cast<EditorRecord*>(da->window()) : nullptr;
    return editore ? editore->Riceve(std::move(esito)) : esito;
}

EsitoFinestra ApriCatalogoDellEditore(FinestraEditor& editor, Apertura apertura, bool nellaCasella) {
    const QString casella = CasellaCatalogo(editor.Genere(), editor.IndiceCatalogo());
    QString testo;
    if (!casella.isEmpty() && editor.TestoControllo(casella, &testo)) apertura.testo = testo;
    const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Catalogo, apertura);
    if (nellaCasella && esito.testo && !casella.isEmpty()) editor.ImpostaTestoControllo(casella, *esito.testo);
    return esito;
}

int IndiceDataEditor(const Apertura& apertura) {
    const int k = apertura.chiamante;
    const bool dueDate = k == TipoRecord::Sour || k == TipoRecord::Head;
    const bool unaData = k == TipoRecord::Even || k == TipoRecord::Group;
    if (apertura.campo == 0 && (dueDate || unaData)) return 0;
    if (apertura.campo == 1 && dueDate) return 1;
    return -1;
}

EsitoFinestra EditorRecord::ApriDataDelRecord(qint64 chiave, int campo) {
    Apertura apertura{.modo = ModoFinestra::Nuovo,
                      .id = Label5(),
                      .tag = QStringLiteral("DATE"),
                      .chiave = Variante(qlonglong(chiave)),
                      .chiamante = Tipo(),
                      .campo = campo};
    // A date this editor holds goes to the dialog as the date it starts from (Campo); a
    // source without a data entry date holds none, and the dialog starts a new date.
    const int indice = IndiceDataEditor(apertura);
    if (indice >= 0) {
        QString inserimento;
        const bool vuota = indice == 0 && Tipo() == TipoRecord::Sour &&
                           (!TestoControllo(QStringLiteral("Text1_5"), &inserimento) || inserimento.isEmpty());
        if (!vuota) {
            apertura.modo = ModoFinestra::Campo;
            MemoriaDate(indice, false);
        }
    }
    const EsitoFinestra esito = Riceve(ApriFinestraRecord(TipoRecord::Data, apertura));
    // The date composed comes back as text: the editor shows it and keeps the date.
    if (indice >= 0 && esito.testo) {
        ImpostaTestoData(indice, *esito.testo);
        MemoriaDate(indice, true);
    }
    return esito;
}

bool EditorRecord::ConcludiSalvataggio(bool scritto, std::span<const qint32> cambi) {
    // A refresh already due (the archive opened for this window, or a window above it
    // changed the archive) or a record picked counts only when a field of this record
    // changed.
    const bool dovuto = ArchivioCambiato() || SelezioneRecord;
    const bool cambiato =
        scritto || (dovuto && std::any_of(cambi.begin(), cambi.end(), [](qint32 f) { return f != 0; }));
    EsitoFinestra& esito = EsitoInCorso();
    esito.modificato = cambiato ? 1 : 0;
    if (cambiato) esito.aggiorna = true;
    else if (!dovuto && SopraAltraFinestra()) esito.annullato = 1;
    return cambiato;
}

void EditorRecord::CollegaSchede(QTabBar* strip, SchedeRifiutabili schede) {
    connect(strip, &QTabBar::currentChanged, this, [strip, s = std::move(schede)](int nuova) {
        if (s.ignora(nuova)) return;
        if (!s.chiedi(nuova)) {
            const QSignalBlocker fermo(strip);
            strip->setCurrentIndex(s.indietro());
            return;
        }
        s.passa(nuova);
    });
}

void EditorRecord::MostraScheda(QTabBar* strip, int indice, bool& inCorso) {
    if (strip->currentIndex() == indice) return;
    inCorso = true;
    strip->setCurrentIndex(indice);
    inCorso = false;
}

std::optional<QDateTime> EditorRecord::TimbroSalvataggio() {
    if (!TimbraCambio) return std::nullopt;
    return Orologio();
}

void EditorRecord::RegistraControllo(QWidget* controllo) {
    if (controllo) controlli_.insert(controllo->objectName().toLower(), controllo);
}

void EditorRecord::NominaControllo(QWidget* controllo, const QString& nome) {
    controllo->setObjectName(nome);
    RegistraControllo(controllo);
}

bool EditorRecord::TestoControllo(const QString& nome, QString* testo) const {
    QWidget* w = controlli_.value(nome.toLower());
    if (!w) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) *testo = e->text();
    else if (auto* t = qobject_cast<QTextEdit*>(w)) *testo = t->toPlainText();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) *testo = p->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(w)) *testo = c->currentText();
    else if (auto* l = qobject_cast<QLabel*>(w)) *testo = l->text();
    else return false;
    return true;
}

bool EditorRecord::ImpostaTestoControllo(const QString& nome, const QString& testo) {
    QWidget* w = controlli_.value(nome.toLower());
    if (!w) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Cutting it silently would lose the end of a value the user never saw.
        if (testo.size() > e->maxLength()) {
            Avviso(201, 2);
            return false;
        }
        e->setText(testo);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(testo);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(testo);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(testo);
    } else if (auto* s = qobject_cast<EtichettaSegnalata*>(w)) {
        s->setText(testo);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(testo);
    } else {
        return false;
    }
    return true;
}

void EditorRecord::MostraCambio(double giorno) {
    dataCambio_ = giorno;
    if (!LabelCambio) return;
    LabelCambio->setText(giorno == 0 ? QString()
                                     : QLocale().toString(QDate(1899, 12, 30).addDays(qint64(giorno)),
                                                          QLocale::ShortFormat));
}

void EditorRecord::LeggiDataCambio(const QString& idRecord) { MostraCambio(LeggiCambio(idRecord)); }

void EditorRecord::FuocoCatalogo(const QString& tag, int indice, QPushButton* catalogo) {
    TagCatalogo = tag;
    indiceCatalogo_ = indice;
    catalogo->setEnabled(true);
}

void EditorRecord::CreaControlliCambio(QWidget* riquadro, QCheckBox*& spunta, EtichettaSegnalata*& data,
                                       EtichettaSegnalata*& ora) {
    spunta = new QCheckBox(riquadro);
    spunta->setObjectName(QStringLiteral("Check1"));
    data = new EtichettaSegnalata(riquadro);
    NominaControllo(data, QStringLiteral("Label1"));
    ora = new EtichettaSegnalata(riquadro);
    NominaControllo(ora, QStringLiteral("Label6"));
    LabelCambio = data;
}

void EditorRecord::SpuntaCambio(bool spuntata, EtichettaSegnalata* data, EtichettaSegnalata* ora) {
    data->setText(QString());
    ora->setText(QString());
    oraCambio_.reset();
    if (!spuntata) return;
    oraCambio_ = Orologio();
    if (data == LabelCambio) dataCambio_ = double(QDate(1899, 12, 30).daysTo(oraCambio_->date()));
    data->setText(QLocale().toString(oraCambio_->date(), QLocale::ShortFormat));
    ora->setText(oraCambio_->time().toString(QStringLiteral("hh:mm:ss")));
}

std::optional<QDateTime> EditorRecord::MomentoDaTimbrare(bool dataCambiata, const QLabel* data) const {
    if (!dataCambiata || data->text().trimmed().isEmpty()) return std::nullopt;
    return oraCambio_;
}

void EditorRecord::MostraTagLetti(const TagRecordLetti& l, std::span<QLineEdit* const> caselle,
                                  EtichettaSegnalata* data, EtichettaSegnalata* ora, std::span<qint32> chiavi,
                                  PartiTagLette parti) {
    for (size_t i = 0; i < caselle.size(); ++i) {
        const CasellaTag& c = l.caselle[i];
        if (!c.letta) continue;
        caselle[i]->setText(c.testo);
        caselle[i]->setEnabled(!c.bloccata);
        chiavi[size_t(parti.refn) + i] = qint32(c.chiave);
    }
    if (l.chiaveData == 0) return;
    if (l.giorno != 0) MostraCambio(l.giorno);
    else data->setText(l.testoData);
    chiavi[size_t(parti.data)] = qint32(l.chiaveData);
    ora->setText(l.ora);
    chiavi[size_t(parti.ora)] = qint32(l.chiaveOra);
}

void EditorRecord::Scarica() {
    pila_.Esci();
    registrazione_.Rilascia();
    caricata_ = false;
}

void EditorRecord::CompletaEsito() {
    EsitoFinestra& esito = EsitoInCorso();
    if (!esito.annullato) esito.annullato = lasciato_.annullato;
    if (!esito.modificato) esito.modificato = lasciato_.modificato;
    if (!esito.aggiorna) esito.aggiorna = lasciato_.aggiorna;
    esito.id = IdRecord();
}

void EditorRecord::done(int r) {
    Scarica();
    CompletaEsito();
    Consegna();
    QDialog::done(r);
}

void EditorRecord::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (!e->isAccepted()) return;
    Scarica();
    // A window closed before it showed never reaches done(): its outcome goes out here.
    CompletaEsito();
    Consegna();
}

void EditorRecord::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        MostraGuida(PaginaGuida());
        return;
    }
    QDialog::keyPressEvent(e);
}

void EditorRecord::SeguiFuoco(QWidget* ora) {
    if (!ora || !isAncestorOf(ora)) return;
    const auto [nome, indice] = nomeEIndice(ora->objectName());
    if (nome.isEmpty()) return;
    controlloAttivo_ = nome;
    indiceAttivo_ = indice;
    tagAttivo_ = ora->property("Tag").toString();
}

FinestraEditor::StatoLista EditorRecord::StatoList1(int i) const {
    const QListWidget* l = const_cast<EditorRecord*>(this)->List1(i);
    if (!l) return {};
    const QListWidgetItem* r = l->currentItem();
    return {l->count(), l->currentRow(), r && (r->flags() & Qt::ItemIsUserCheckable) && r->checkState() == Qt::Checked};
}

}  // namespace stirpo
