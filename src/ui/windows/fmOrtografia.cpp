#include "ui/windows/fmOrtografia.h"

#include "platform/desktop/Ortografia.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>

namespace stirpo {

fmOrtografia::fmOrtografia(desktop::Ortografia& dizionario, const QString& testo, QWidget* parent)
    : QDialog(parent), dizionario_(dizionario), testo_(testo) {
    setObjectName(QStringLiteral("fmOrtografia"));
    setWindowTitle(VocStr(1205));
    auto* g = new QGridLayout(this);
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    Text1 = Nuovo<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setProperty("Tag", QStringLiteral("NoLimit"));
    List1 = Nuovo<QListWidget>(this, QStringLiteral("List1"));
    connect(List1, &QListWidget::currentTextChanged, Text1, &QLineEdit::setText);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(0); });
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 1, 0);
    g->addWidget(List1, 2, 0, 5, 1);
    const int testi[4] = {1206, 1207, 1208, 1209};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(VocStr(testi[i]), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setAutoDefault(i == 0);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        g->addWidget(b, i + 1, 1);
        Command1 << b;
    }
    ImpostaCaratteriForm(this);
    Prossima(0);
}

void fmOrtografia::Prossima(qsizetype da) {
    inizio_ = -1;
    QTextBoundaryFinder parole(QTextBoundaryFinder::Word, testo_);
    parole.setPosition(da);
    if (!parole.isAtBoundary()) parole.toNextBoundary();
    qsizetype inizio = parole.position();
    while (inizio >= 0 && inizio < testo_.size()) {
        const qsizetype fine = parole.toNextBoundary();
        if (fine < 0) break;
        const QString parola = testo_.mid(inizio, fine - inizio);
        const bool haLettere = std::any_of(parola.begin(), parola.end(), [](QChar c) { return c.isLetter(); });
        if (haLettere && !dizionario_.Corretta(parola)) {
            inizio_ = inizio;
            lunghezza_ = fine - inizio;
            Label1->setText(VocStr(1210) + QLatin1Char(' ') + parola);
            List1->clear();
            List1->addItems(dizionario_.Suggerimenti(parola));
            if (List1->count() > 0) List1->setCurrentRow(0);
            else Text1->setText(parola);
            return;
        }
        inizio = fine;
    }
    Label1->clear();
    List1->clear();
    Text1->clear();
}

void fmOrtografia::Command1_Click(int Index) {
    if (Index == 3 || inizio_ < 0) {
        accept();
        return;
    }
    qsizetype dopo = inizio_ + lunghezza_;
    if (Index == 0) {
        const QString nuova = Text1->text();
        testo_.replace(inizio_, lunghezza_, nuova);
        sostituzioni_.push_back({inizio_, lunghezza_, nuova});
        dopo = inizio_ + nuova.size();
    } else if (Index == 2) {
        dizionario_.Accetta(testo_.mid(inizio_, lunghezza_));
    }
    Prossima(dopo);
    if (inizio_ < 0) accept();
}

void fmOrtografia::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmOrtografia.htm"));
    QDialog::keyReleaseEvent(e);
}

namespace {

QString testoDi(QWidget* c) {
    if (auto* t = qobject_cast<QLineEdit*>(c)) return t->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(c)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(c)) return t->toPlainText();
    return {};
}

void scriviTesto(QWidget* c, const fmOrtografia& d) {
    if (auto* t = qobject_cast<QLineEdit*>(c)) {
        t->setText(d.Testo());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(c)) {
        t->setPlainText(d.Testo());
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        // Word by word in the document, so a rich text keeps its formatting.
        QTextCursor cursore(t->document());
        cursore.beginEditBlock();
        for (const auto& s : d.Sostituzioni()) {
            cursore.setPosition(int(s.posizione));
            cursore.setPosition(int(s.posizione + s.lunghezza), QTextCursor::KeepAnchor);
            cursore.insertText(s.testo);
        }
        cursore.endEditBlock();
    }
}

}  // namespace

void SpellChecker(QWidget* casella) {
    const QString percorso = DizionarioOrtografico();
    desktop::Ortografia dizionario;
    if (percorso.isEmpty() || !dizionario.Apri(percorso)) {
        Chiedi({.testo = 708, .icona = 5,
                .parametri = {QStringLiteral("hunspell (%1)").arg(NomiDizionari(CodiceLingua).first())}});
        return;
    }
    fmOrtografia dialogo(dizionario, testoDi(casella), casella ? casella->window() : nullptr);
    if (dialogo.ParolaInEsame()) dialogo.exec();
    // The corrections made up to a close are kept, as the check went word by word.
    if (!dialogo.Sostituzioni().isEmpty()) scriviTesto(casella, dialogo);
}

}  // namespace stirpo
