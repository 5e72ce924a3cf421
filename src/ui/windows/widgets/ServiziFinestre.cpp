#include "ui/windows/widgets/ServiziFinestre.h"

#include "charts/ImpostazioniGrafica.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmSelezionaCartella.h"
#include "ui/windows/widgets/LimiteTesto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <algorithm>
#include <vector>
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

std::vector<RegistrazioneColore*>& registrazioniColore() {
    static std::vector<RegistrazioneColore*> r;
    return r;
}

}  // namespace

RegistrazioneColore::RegistrazioneColore(GenereFinestra finestra, std::function<void(const QColor&)> mostra)
    : finestra_(finestra), mostra_(std::move(mostra)) {
    registrazioniColore().push_back(this);
}

RegistrazioneColore::~RegistrazioneColore() {
    auto& r = registrazioniColore();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ColoraSfondo(QWidget* controllo, const QColor& colore) {
    if (!controllo) return;
    QPalette p = controllo->palette();
    p.setColor(QPalette::Window, colore);
    controllo->setPalette(p);
    controllo->setAutoFillBackground(true);
}

void ApplicaColoreScelto(GenereFinestra finestra, const QColor& colore) {
    if (!colore.isValid()) return;
    if (finestra == Vista::Domo) {
        ColoreSfondo = LongDaColore(colore);
    } else if (finestra == Vista::SetPrint) {
        // The swatch of the boxes' background, for the output chosen now.
        (UscitaPowerPoint ? ColoreFondoPpt : ColoreFondoSvg) = LongDaColore(colore);
    } else if (finestra != Vista::Opzioni) {
        return;
    }
    const auto& r = registrazioniColore();
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
        if ((*it)->finestra_ != finestra) continue;
        if ((*it)->mostra_) (*it)->mostra_(colore);
        break;
    }
}

void ScegliColore(GenereFinestra finestra) {
    // Every call starts from black, with no custom colours kept from the last one.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::black);
    const QColor colore = QColorDialog::getColor(Qt::black, QApplication::activeWindow());
    ApplicaColoreScelto(finestra, colore);
}

QString ScegliCartella(const QString& richiesta, const QString& titolo, bool nuovaConsentita,
                       const QString& cartellaIniziale) {
    return MostraSelezionaCartella(richiesta, titolo, nuovaConsentita, cartellaIniziale);
}

}  // namespace stirpo
