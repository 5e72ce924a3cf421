#include "ui/editors/shared/widgets/PagineEditore.h"
#include "ui/windows/widgets/Controlli.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>

namespace stirpo {

void DisponiPagineEditore(QDialog* editor, QLabel* didascalia, QLabel* codice, QTabBar* schede,
                          const std::array<QWidget*, 4>& pagine, std::array<QPushButton*, 3>& comandi,
                          const std::function<void(int)>& click) {
    for (int i = 0; i < 3; ++i) {
        comandi[size_t(i)] = Nuovo<QPushButton>(editor, QStringLiteral("Command2_%1").arg(i));
        comandi[size_t(i)]->setAutoDefault(false);
        QObject::connect(comandi[size_t(i)], &QPushButton::clicked, editor, [click, i] { click(i); });
    }
    comandi[2]->setEnabled(false);

    auto* testa = new QHBoxLayout;
    testa->addWidget(didascalia);
    testa->addWidget(codice);
    testa->addStretch();
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    for (QPushButton* b : comandi) bottoni->addWidget(b);
    auto* fogli = new QHBoxLayout;
    for (QWidget* f : pagine)
        if (f) fogli->addWidget(f);
    auto* tutto = new QVBoxLayout(editor);
    tutto->addLayout(testa);
    tutto->addWidget(schede);
    tutto->addLayout(fogli, 1);
    tutto->addLayout(bottoni);
}

void AllargaCaselle(std::span<QLineEdit* const> caselle, int caratteri) {
    for (QLineEdit* e : caselle) {
        if (!e) continue;
        const QFontMetrics fm = e->fontMetrics();
        // As the box measures its own size hint: the text, its margins, then the frame.
        const QMargins testo = e->textMargins();
        const QMargins bordo = e->contentsMargins();
        const int largo = fm.horizontalAdvance(QString(caratteri, QLatin1Char('0'))) + 2 * 2 + testo.left() +
                          testo.right() + bordo.left() + bordo.right();
        QStyleOptionFrame opzioni;
        opzioni.initFrom(e);
        opzioni.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, e) : 0;
        const QSize misura = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opzioni, QSize(largo, fm.height()), e);
        e->setMinimumWidth(misura.width());
    }
}

}  // namespace stirpo
