#include "ui/editors/shared/widgets/PagineEditore.h"
#include "ui/windows/widgets/Controlli.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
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

}  // namespace stirpo
