#include "ui/windows/widgets/LimiteTesto.h"

#include "store/Domanda.h"
#include "store/Messaggi.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace stirpo {

namespace {

constexpr int kTestoTroppoLungo = 201;
const char* const kNome = "LimiteTesto";

LimiteTesto* limiteDi(const QLineEdit* box) { return box ? box->findChild<LimiteTesto*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly) : nullptr; }

}  // namespace

LimiteTesto::LimiteTesto(QLineEdit* box, int limite) : QObject(box), box_(box), limite_(limite) {
    setObjectName(QLatin1String(kNome));
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { Cambiato(); });
}

void LimiteTesto::Applica(QLineEdit* box, int limite) {
    if (!box) return;
    // Qt's own limit would cut; the box keeps any length and this object watches it.
    box->setMaxLength(32767);
    LimiteTesto* l = limiteDi(box);
    if (limite <= 0) {
        delete l;
        return;
    }
    if (!l) l = new LimiteTesto(box, limite);
    l->limite_ = limite;
    l->oltre_ = box->text().size() > limite;
}

int LimiteTesto::Di(const QLineEdit* box) {
    const LimiteTesto* l = limiteDi(box);
    return l ? l->limite_ : 0;
}

bool LimiteTesto::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == box_ && evento->type() == QEvent::KeyPress && !box_->isReadOnly()) {
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        // A typed character (no control key, no shortcut such as Ctrl+V) that would pass
        // the limit is refused without a word.
        if (!testo.isEmpty() && testo.at(0).unicode() >= 0x20 && testo.at(0).unicode() != 0x7F) {
            const qsizetype dopo = box_->text().size() - box_->selectedText().size() + testo.size();
            if (dopo > limite_) return true;
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

void LimiteTesto::Cambiato() {
    const bool oltre = box_->text().size() > limite_;
    if (oltre && !oltre_) {
        oltre_ = true;
        SegnalaTestoOltreLimite(nullptr);
        return;
    }
    oltre_ = oltre;
}

QLineEdit* TestoOltreLimite(const QWidget* finestra) {
    if (!finestra) return nullptr;
    for (QLineEdit* box : finestra->findChildren<QLineEdit*>()) {
        const int limite = LimiteTesto::Di(box);
        if (limite > 0 && box->text().size() > limite) return box;
    }
    return nullptr;
}

void SegnalaTestoOltreLimite(QLineEdit* box) {
    Chiedi({.testo = kTestoTroppoLungo, .icona = 2});
    if (box) box->setFocus();
}

}  // namespace stirpo
