#include "ui/windows/widgets/ListaCollegamenti.h"

#include "windows/CondiviseCollegamenti.h"

namespace stirpo {

namespace {

QListWidgetItem* voceDi(const QListWidget* lista, int voce) {
    return lista && voce >= 0 && voce < lista->count() ? lista->item(voce) : nullptr;
}

}  // namespace

RiempimentoLista::RiempimentoLista() : prima_(RiempimentoListe) { RiempimentoListe = true; }
RiempimentoLista::~RiempimentoLista() { RiempimentoListe = prima_; }

ListaCollegamenti::ListaCollegamenti(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemChanged, this, &ListaCollegamenti::ControllaSpunta);
}

void ListaCollegamenti::ControllaSpunta(QListWidgetItem* voce) {
    const Qt::CheckState voluta = voce->data(RuoloSpunta).toBool() ? Qt::Checked : Qt::Unchecked;
    if (voce->checkState() == voluta) return;
    if (RiempimentoListe) {
        voce->setData(RuoloSpunta, voce->checkState() == Qt::Checked);
        return;
    }
    // A deletion mark is the program's to give: the user's click is taken back.
    voce->setCheckState(voluta);
}

int AggiungiVoce(QListWidget* lista, const QString& testo, qint64 chiave) {
    auto* voce = new QListWidgetItem(testo);
    voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    voce->setData(RuoloSpunta, false);
    voce->setCheckState(Qt::Unchecked);
    voce->setData(RuoloChiave, chiave);
    lista->addItem(voce);
    return lista->count() - 1;
}

qint64 ItemData(const QListWidget* lista, int voce) {
    const QListWidgetItem* v = voceDi(lista, voce);
    return v ? v->data(RuoloChiave).toLongLong() : 0;
}

void ImpostaItemData(QListWidget* lista, int voce, qint64 chiave) {
    if (QListWidgetItem* v = voceDi(lista, voce)) v->setData(RuoloChiave, chiave);
}

bool Spuntata(const QListWidget* lista, int voce) {
    const QListWidgetItem* v = voceDi(lista, voce);
    return v && v->checkState() == Qt::Checked;
}

void Spunta(QListWidget* lista, int voce, bool spuntata) {
    QListWidgetItem* v = voceDi(lista, voce);
    if (!v) return;
    RiempimentoLista r;
    v->setData(RuoloSpunta, spuntata);
    v->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
}

int VoceSelezionata(const QListWidget* lista) { return lista ? lista->currentRow() : -1; }

void SelezionaVoce(QListWidget* lista, int voce) {
    if (!lista) return;
    lista->setCurrentRow(voce >= 0 && voce < lista->count() ? voce : -1);
}

QString IdInAttesa(const QListWidget* lista, int voce) {
    const QListWidgetItem* v = voceDi(lista, voce);
    return v ? v->data(RuoloIdInAttesa).toString() : QString();
}

void ImpostaIdInAttesa(QListWidget* lista, int voce, const QString& id) {
    if (QListWidgetItem* v = voceDi(lista, voce)) v->setData(RuoloIdInAttesa, id);
}

QString TagLista(const QListWidget* lista) { return lista ? lista->property("Tag").toString() : QString(); }

void ImpostaTagLista(QListWidget* lista, const QString& tag) {
    if (lista) lista->setProperty("Tag", tag);
}

}  // namespace stirpo
