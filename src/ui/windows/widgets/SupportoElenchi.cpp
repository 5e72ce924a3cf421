#include "ui/windows/widgets/SupportoElenchi.h"
#include "store/PercorsiCostruzione.h"
#include "windows/Finestre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTreeWidget>

namespace stirpo {

namespace {

constexpr const char* kColonnaOrdinata = "stirpoColonnaOrdinata";
constexpr const char* kOrdine = "stirpoOrdine";
constexpr int kRuoloGiorno = Qt::UserRole + 7;

// A picture of data/icons: beside the program when installed, else in the sources.
QString filePicture(const QString& nome) {
    if (QCoreApplication::instance()) {
        const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("icons/") + nome);
        if (QFileInfo(accanto).isFile()) return accanto;
    }
    return (CartellaDatiProgetto() + QStringLiteral("/icons/")) + nome;
}

QIcon disegna(const QString& nome) {
    static QHash<QString, QIcon> fatte;
    const auto trovata = fatte.constFind(nome);
    if (trovata != fatte.constEnd()) return *trovata;
    QSvgRenderer disegno(filePicture(nome));
    QIcon icona;
    if (disegno.isValid()) {
        for (int lato : {16, 24, 32}) {
            QPixmap p(lato, lato);
            p.fill(Qt::transparent);
            QPainter pittore(&p);
            pittore.setRenderHint(QPainter::Antialiasing);
            disegno.render(&pittore);
            pittore.end();
            icona.addPixmap(p);
        }
    }
    fatte.insert(nome, icona);
    return icona;
}

// A row that sorts a date cell by its day and every other cell by its text, without
// regard to case. A cell without a day comes before every day.
class RigaElenco : public QTreeWidgetItem {
public:
    RigaElenco() : QTreeWidgetItem(UserType) {}
    bool operator<(const QTreeWidgetItem& altra) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(c, kRuoloGiorno);
        const QVariant b = altra.data(c, kRuoloGiorno);
        if (a.isValid() || b.isValid()) {
            if (!a.isValid()) return b.isValid();
            if (!b.isValid()) return false;
            return a.toDouble() < b.toDouble();
        }
        return text(c).compare(altra.text(c), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

QIcon ImmagineTag(int numero) {
    if (numero < 1 || numero > 33) return {};
    return disegna(QStringLiteral("tag/%1.svg").arg(numero, 2, 10, QLatin1Char('0')));
}

QIcon ImmagineBarra(int numero) {
    const QString nome = QStringLiteral("barra/%1.svg").arg(numero);
    if (numero <= 0 || !QFileInfo(filePicture(nome)).isFile()) return {};
    return disegna(nome);
}

QIcon IconaIntestazione(int numero) {
    if (numero != 1 && numero != 2) return {};
    return disegna(QStringLiteral("colonna/%1.svg").arg(numero));
}

StatoOrdinamento Ordinamento(const QTreeView* lista) {
    StatoOrdinamento s;
    const QVariant c = lista->property(kColonnaOrdinata);
    if (c.isValid()) s.colonna = c.toInt();
    if (lista->property(kOrdine).toInt() == 1) s.ordine = Qt::DescendingOrder;
    return s;
}

void OrdinaColonna(QTreeView* lista, int colonna) {
    QAbstractItemModel* modello = lista ? lista->model() : nullptr;
    if (!modello || colonna < 0 || colonna >= modello->columnCount()) return;
    StatoOrdinamento s = Ordinamento(lista);
    if (s.colonna == colonna) {
        s.ordine = s.ordine == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        s.colonna = colonna;
        s.ordine = Qt::AscendingOrder;
    }
    lista->setProperty(kColonnaOrdinata, s.colonna);
    lista->setProperty(kOrdine, s.ordine == Qt::DescendingOrder ? 1 : 0);
    const QIcon freccia = IconaIntestazione(s.ordine == Qt::DescendingOrder ? 1 : 2);
    for (int c = 0; c < modello->columnCount(); ++c)
        modello->setHeaderData(c, Qt::Horizontal, c == colonna ? freccia : QIcon(), Qt::DecorationRole);
    // A QTreeWidget's rows compare through the column its view names.
    if (auto* albero = qobject_cast<QTreeWidget*>(lista)) albero->sortItems(colonna, s.ordine);
    else modello->sort(colonna, s.ordine);
}

void OrdinaColonna(QTreeView* lista, int colonna, Qt::SortOrder ordine) {
    if (!lista) return;
    // The click reverses the order of the column it finds sorted: stand it on the other.
    lista->setProperty(kColonnaOrdinata, colonna);
    lista->setProperty(kOrdine, ordine == Qt::DescendingOrder ? 0 : 1);
    OrdinaColonna(lista, colonna);
}

void RiordinaElenco(QTreeView* lista) {
    if (!lista) return;
    const StatoOrdinamento s = Ordinamento(lista);
    OrdinaColonna(lista, s.colonna, s.ordine);
}

void SeguiClicRighe(const QObject* o, const QEvent* e, const QAbstractItemView* lista,
                    const std::function<void(Qt::MouseButton)>& giu, const std::function<void(Qt::MouseButton)>& su) {
    const bool premuto = e->type() == QEvent::MouseButtonPress;
    if ((!premuto && e->type() != QEvent::MouseButtonRelease) || o != lista->viewport()) return;
    const Qt::MouseButton b = static_cast<const QMouseEvent*>(e)->button();
    if (premuto) giu(b);
    else su(b);
}

void PreparaOrdinamento(QTreeView* lista) {
    lista->setSortingEnabled(false);
    lista->header()->setSectionsClickable(true);
    lista->header()->setSortIndicatorShown(false);
    // The next click on the first column is its second: start as if it had been clicked
    // twice (descending) and click it once.
    lista->setProperty(kColonnaOrdinata, 0);
    lista->setProperty(kOrdine, 1);
    OrdinaColonna(lista, 0);
    QObject::connect(lista->header(), &QHeaderView::sectionClicked, lista,
                     [lista](int colonna) { OrdinaColonna(lista, colonna); });
}

// ---- ElencoSuAlbero --------------------------------------------------------------------

ElencoSuAlbero::ElencoSuAlbero(QTreeWidget* lista, QString archivio) : lista_(lista), archivio_(std::move(archivio)) {}

bool ElencoSuAlbero::Visibile() const { return lista_->isVisible(); }

int ElencoSuAlbero::NumeroRighe() const { return lista_->topLevelItemCount(); }

int ElencoSuAlbero::RigaSelezionata() const {
    QTreeWidgetItem* r = lista_->currentItem();
    return r && r->isSelected() ? lista_->indexOfTopLevelItem(r) : -1;
}

int ElencoSuAlbero::RigaDaChiave(const QString& chiave) const {
    QTreeWidgetItem* r = chiavi_.value(chiave.toUpper());
    return r ? lista_->indexOfTopLevelItem(r) : -1;
}

QString ElencoSuAlbero::Testo(int riga, int colonna) const {
    const QTreeWidgetItem* r = lista_->topLevelItem(riga);
    return r ? r->text(colonna) : QString();
}

void ElencoSuAlbero::ImpostaTesto(int riga, int colonna, const QString& testo) {
    if (QTreeWidgetItem* r = lista_->topLevelItem(riga)) {
        r->setText(colonna, testo);
        r->setData(colonna, kRuoloGiorno, QVariant());
    }
}

int ElencoSuAlbero::AggiungiRiga(const QString& chiave) {
    auto* r = new RigaElenco;
    lista_->addTopLevelItem(r);
    chiavi_.insert(chiave.toUpper(), r);
    return lista_->topLevelItemCount() - 1;
}

void ElencoSuAlbero::RimuoviRiga(int riga) {
    QTreeWidgetItem* r = lista_->topLevelItem(riga);
    if (!r) return;
    for (auto it = chiavi_.begin(); it != chiavi_.end(); ++it)
        if (*it == r) {
            chiavi_.erase(it);
            break;
        }
    delete r;
}

void ElencoSuAlbero::SelezionaRiga(int riga) {
    QTreeWidgetItem* r = lista_->topLevelItem(riga);
    if (!r) return;
    lista_->setCurrentItem(r);
    r->setSelected(true);
    lista_->scrollToItem(r);
}

int ElencoSuAlbero::NumeroColonne() const { return lista_->columnCount(); }

QString ElencoSuAlbero::Intestazione(int colonna) const { return lista_->headerItem()->text(colonna); }

void ElencoSuAlbero::ImpostaIntestazione(int colonna, const QString& testo) {
    if (colonna >= lista_->columnCount()) lista_->setColumnCount(colonna + 1);
    lista_->headerItem()->setText(colonna, testo);
}

int ElencoSuAlbero::PosizioneColonna(int colonna) const { return lista_->header()->visualIndex(colonna); }

void ElencoSuAlbero::ImpostaData(int riga, int colonna, std::optional<double> giorno) {
    QTreeWidgetItem* r = lista_->topLevelItem(riga);
    if (!r) return;
    r->setText(colonna, TestoDataElenco(giorno));
    r->setData(colonna, kRuoloGiorno, giorno ? QVariant(*giorno) : QVariant());
}

void ElencoSuAlbero::Svuota() { lista_->clear(); }

// A short list sorts only when its header is clicked (OrdinaColonna): nothing to switch.
void ElencoSuAlbero::Ordinamento(bool) {}

}  // namespace stirpo
