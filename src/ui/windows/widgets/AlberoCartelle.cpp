#include "ui/windows/widgets/AlberoCartelle.h"

#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStorageInfo>

namespace stirpo {

namespace {

constexpr int RuoloPercorso = Qt::UserRole;
constexpr int RuoloLetto = Qt::UserRole + 1;

QString Pulito(const QString& percorso) {
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(percorso));
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

QString PercorsoDocumenti() { return Pulito(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); }
QString PercorsoDesktop() { return Pulito(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)); }

// True when percorso is radice or lies below it.
bool Sotto(const QString& percorso, const QString& radice) {
    if (radice.isEmpty()) return false;
    if (percorso == radice) return true;
    return percorso.startsWith(radice.endsWith(QLatin1Char('/')) ? radice : radice + QLatin1Char('/'));
}

}  // namespace

QString AlberoCartelle::TestoComputer() { return VocStr(10410); }

AlberoCartelle::AlberoCartelle(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    QStringList cime;
    for (const QString& percorso : {PercorsoDesktop(), PercorsoDocumenti()}) {
        if (percorso.isEmpty() || cime.contains(percorso) || !QFileInfo(percorso).isDir()) continue;
        cime << percorso;
        NuovoNodo(nullptr, QFileInfo(percorso).fileName(), percorso);
    }
    computer_ = new QTreeWidgetItem(this, {TestoComputer()});
    computer_->setData(0, RuoloPercorso, QString());
    NuovoNodo(computer_, QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString radice = Pulito(volume.rootPath());
        // Files bound over files (a container's /etc/hosts) are volumes too, but no folders.
        if (!volume.isValid() || !volume.isReady() || radice == QLatin1String("/") || !QFileInfo(radice).isDir()) continue;
        NuovoNodo(computer_, radice, radice);
    }
    computer_->setData(0, RuoloLetto, true);
    computer_->setExpanded(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* nodo) { Riempi(nodo); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* nodo, QTreeWidgetItem*) { CambioCorrente(nodo); });
}

QTreeWidgetItem* AlberoCartelle::NuovoNodo(QTreeWidgetItem* genitore, const QString& testo, const QString& percorso,
                                           int posizione) {
    auto* nodo = new QTreeWidgetItem(QStringList{testo});
    if (!genitore) addTopLevelItem(nodo);
    else if (posizione < 0) genitore->addChild(nodo);
    else genitore->insertChild(posizione, nodo);
    nodo->setData(0, RuoloPercorso, percorso);
    nodo->setData(0, RuoloLetto, false);
    nodo->setToolTip(0, percorso);
    nodo->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return nodo;
}

// Lists a folder node's subfolders once (again with ancora), names in order.
void AlberoCartelle::Riempi(QTreeWidgetItem* nodo, bool ancora) {
    if (!nodo || nodo == computer_) return;
    if (nodo->data(0, RuoloLetto).toBool() && !ancora) return;
    const QString percorso = nodo->data(0, RuoloPercorso).toString();
    const QStringList nomi = QDir(percorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                      QDir::Name | QDir::IgnoreCase);
    // Nodes already there keep their own opened state.
    QStringList presenti;
    for (int i = nodo->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* figlio = nodo->child(i);
        if (!nomi.contains(figlio->text(0))) delete nodo->takeChild(i);
        else presenti << figlio->text(0);
    }
    const QString base = percorso.endsWith(QLatin1Char('/')) ? percorso : percorso + QLatin1Char('/');
    for (int i = 0; i < nomi.size(); ++i) {
        if (presenti.contains(nomi[i])) continue;
        NuovoNodo(nodo, nomi[i], base + nomi[i], i);
    }
    nodo->setData(0, RuoloLetto, true);
    nodo->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* AlberoCartelle::NodoDaPercorso(const QString& percorso) {
    // The deepest top node that holds the path: documents beat the computer's root.
    QTreeWidgetItem* migliore = nullptr;
    QString radice;
    auto prova = [&](QTreeWidgetItem* nodo) {
        const QString r = nodo->data(0, RuoloPercorso).toString();
        if (Sotto(percorso, r) && r.size() > radice.size()) {
            migliore = nodo;
            radice = r;
        }
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i) != computer_) prova(topLevelItem(i));
    for (int i = 0; i < computer_->childCount(); ++i) prova(computer_->child(i));
    if (!migliore) return nullptr;
    const QStringList parti = percorso.mid(radice.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QTreeWidgetItem* nodo = migliore;
    auto figlio = [](QTreeWidgetItem* n, const QString& nome) -> QTreeWidgetItem* {
        for (int i = 0; i < n->childCount(); ++i)
            if (n->child(i)->text(0) == nome) return n->child(i);
        return nullptr;
    };
    for (const QString& parte : parti) {
        Riempi(nodo);
        QTreeWidgetItem* trovato = figlio(nodo, parte);
        if (!trovato) {
            // A folder made since the node was read.
            Riempi(nodo, true);
            trovato = figlio(nodo, parte);
        }
        if (!trovato) return nullptr;
        nodo = trovato;
    }
    return nodo;
}

void AlberoCartelle::CambioCorrente(QTreeWidgetItem* nodo) {
    if (!nodo) return;
    selezionata_ = nodo == computer_ ? nodo->text(0) : nodo->data(0, RuoloPercorso).toString();
    if (!silenzio_) emit SceltaCartella();
}

QString AlberoCartelle::CartellaSelezionata() const { return selezionata_; }

void AlberoCartelle::SelezionaCartella(const QString& percorso) {
    QTreeWidgetItem* nodo = nullptr;
    QString testo;
    if (percorso == computer_->text(0)) {
        nodo = computer_;
        testo = percorso;
    } else {
        testo = Pulito(percorso);
        nodo = NodoDaPercorso(testo);
    }
    silenzio_ = true;
    if (nodo) {
        setCurrentItem(nodo);
        if (nodo->parent()) nodo->parent()->setExpanded(true);
        scrollToItem(nodo);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
    silenzio_ = false;
    selezionata_ = testo;
    emit SceltaCartella();
}

QString AlberoCartelle::PercorsoSpeciale(int csidl) const {
    switch (csidl) {
    case 5: return PercorsoDocumenti();
    case 16: return PercorsoDesktop();
    case 17: return computer_->text(0);
    default: return {};
    }
}

void AlberoCartelle::Aggiorna() {
    if (QTreeWidgetItem* nodo = currentItem()) Riempi(nodo, true);
}

}  // namespace stirpo
