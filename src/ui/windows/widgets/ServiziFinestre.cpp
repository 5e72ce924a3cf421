#include "ui/windows/widgets/ServiziFinestre.h"

#include "ui/windows/fmSelezionaCartella.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "ui/windows/widgets/LimiteTesto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace stirpo {

void ImpostaCaratteriForm(QWidget* finestra) {
    if (!finestra) return;
    if (LunghezzaTesto == 0) LunghezzaTesto = LunghezzaMassimaTesto;
    const auto& caratteri = CaratteriComuni();
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<QLineEdit*>(w)) {
            t->setFont(caratteri[0]);
            const bool senzaLimite = t->property("Tag").toString().compare(QLatin1String("NoLimit"), Qt::CaseInsensitive) == 0;
            LimiteTesto::Applica(t, senzaLimite || LunghezzaTesto <= 0 ? 0 : LunghezzaTesto);
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w)) {
            w->setFont(caratteri[0]);
        } else if (qobject_cast<QTextEdit*>(w)) {
            w->setFont(caratteri[1]);
        }
    }
}

bool ListaConSelezione(const QListWidget* lista) {
    if (!lista) return false;
    for (int i = 0; i < lista->count(); ++i) {
        const QListWidgetItem* r = lista->item(i);
        if (r->checkState() == Qt::Checked || r->data(Qt::UserRole).toInt() == 0) return true;
    }
    return false;
}

namespace {

QWidget* finestraDiNome(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

void coloraSfondo(QWidget* w, const QColor& colore) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

void ApplicaColoreScelto(const QString& nomeFinestra, const QColor& colore) {
    if (!colore.isValid()) return;
    QWidget* finestra = finestraDiNome(nomeFinestra);
    if (nomeFinestra.compare(QLatin1String("fmOpzioni"), Qt::CaseInsensitive) == 0) {
        if (finestra) coloraSfondo(finestra->findChild<QWidget*>(QStringLiteral("Label1")), colore);
    } else if (nomeFinestra.compare(QLatin1String("mdiDomo"), Qt::CaseInsensitive) == 0) {
        ColoreSfondo = LongDaColore(colore);
        if (finestra)
            if (auto* area = finestra->findChild<QMdiArea*>()) area->setBackground(colore);
    } else if (nomeFinestra.compare(QLatin1String("fmSetPrint"), Qt::CaseInsensitive) == 0) {
        // The swatch of the boxes' background, for the output chosen now.
        (UscitaPowerPoint ? ColoreFondoPpt : ColoreFondoSvg) = LongDaColore(colore);
        if (finestra) coloraSfondo(finestra->findChild<QWidget*>(QStringLiteral("Label1_3")), colore);
    }
}

void ScegliColore(const QString& nomeFinestra) {
    // Every call starts from black, with no custom colours kept from the last one.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::black);
    const QColor colore = QColorDialog::getColor(Qt::black, QApplication::activeWindow());
    ApplicaColoreScelto(nomeFinestra, colore);
}

QString ScegliCartella(const QString& richiesta, const QString& titolo, bool nuovaConsentita,
                       const QString& cartellaIniziale) {
    return MostraSelezionaCartella(richiesta, titolo, nuovaConsentita, cartellaIniziale);
}

}  // namespace stirpo
