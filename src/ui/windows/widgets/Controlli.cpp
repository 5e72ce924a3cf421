#include "ui/windows/widgets/Controlli.h"

#include "store/Testi.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace stirpo {

QPushButton* NuovoPulsante(QWidget* padre, const QString& nome, const QString& testo) {
    auto* b = Nuovo<QPushButton>(padre, nome, testo);
    b->setAutoDefault(false);
    return b;
}

void ImpostaDidascalie(std::initializer_list<TestoControllo> voci) {
    for (const TestoControllo& v : voci) {
        const QString testo = VocStr(v.testo);
        if (auto* l = qobject_cast<QLabel*>(v.controllo)) l->setText(testo);
        else if (auto* b = qobject_cast<QAbstractButton*>(v.controllo)) b->setText(testo);
        else if (auto* g = qobject_cast<QGroupBox*>(v.controllo)) g->setTitle(testo);
    }
}

void ImpostaSuggerimenti(std::initializer_list<TestoControllo> voci) {
    for (const TestoControllo& v : voci) v.controllo->setToolTip(VocStr(v.testo));
}

QTreeWidget* NuovaListaPiatta(QWidget* padre, const QString& nome, int colonne) {
    auto* l = Nuovo<QTreeWidget>(padre, nome);
    l->setColumnCount(colonne);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    return l;
}

void FiltraEventi(QAbstractScrollArea* vista, QObject* filtro) {
    vista->installEventFilter(filtro);
    vista->viewport()->installEventFilter(filtro);
}

QString TestoCella(const QTreeWidget* lista, int riga, int colonna) {
    const QTreeWidgetItem* r = lista->topLevelItem(riga);
    return r ? r->text(colonna) : QString();
}

QString DidascaliaNelTesto(const QString& didascalia) {
    QString testo;
    testo.reserve(didascalia.size());
    for (qsizetype i = 0; i < didascalia.size(); ++i) {
        if (didascalia[i] == QLatin1Char('&') && ++i >= didascalia.size()) break;
        testo += didascalia[i];
    }
    return testo;
}

}  // namespace stirpo
