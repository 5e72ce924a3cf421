#include "ui/windows/widgets/MenuPopBut.h"
#include "store/Finestre.h"

#include "shell/CondivisePrincipale.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace stirpo {

void ApplicaVociPopBut(FinestraPrincipale& domo, const VociPopBut& v) {
    auto voce = [&domo](const char* m, int i) { return domo.Voce(QString::fromLatin1(m), i); };
    const std::pair<QAction*, bool> abilitate[] = {
        {voce("mnuPopButItem", 1), v.nuovo},   {voce("mnuPopButItem", 2), v.daArchivio},
        {voce("mnuPopButItem", 3), v.apri},    {voce("mnuPopButItem", 4), v.elimina},
        {voce("mnuPopButItem", 5), v.annulla}, {voce("mnuPopButItem2", 10), v.inserisci},
        {voce("mnuPopButItem2", 11), v.collega},
    };
    for (const auto& [a, attiva] : abilitate)
        if (a) a->setEnabled(attiva);
    const std::pair<QAction*, bool> visibili[] = {
        {voce("mnuPopButItem", 4), v.eliminaVisibile}, {voce("mnuPopButItem", 5), v.annullaVisibile},
        {voce("mnuPopButItem", 6), v.stampaVisibile},  {voce("mnuPopButItem", 7), v.validaVisibile},
    };
    for (const auto& [a, visibile] : visibili)
        if (a) a->setVisible(visibile);
}

RispostaMenuPopBut& MenuPopButSostituito() {
    static RispostaMenuPopBut risposta;
    return risposta;
}

quint8 MostraMenuPopBut(QPoint punto, const VociPopBut& voci) {
    return MostraMenuPopBut(punto, [&voci](FinestraPrincipale& domo) { ApplicaVociPopBut(domo, voci); });
}

namespace {

// The number of the popup's entry scelta, 0 when it is none of them.
quint8 voceScelta(const FinestraPrincipale& domo, const QAction* scelta) {
    if (!scelta) return 0;
    static const std::pair<const char*, std::pair<int, int>> matrici[] = {
        {"mnuPopButItem", {1, 7}}, {"mnuPopButItem2", {10, 11}}, {"mnuPopButItem3", {12, 14}}};
    for (const auto& [matrice, da] : matrici)
        for (int i = da.first; i <= da.second; ++i)
            if (domo.Voce(QString::fromLatin1(matrice), i) == scelta) return quint8(i);
    return 0;
}

}  // namespace

quint8 MostraMenuPopBut(QPoint punto, const std::function<void(FinestraPrincipale&)>& prepara) {
    FinestraPrincipale* domo = FinestraDomo;
    if (const RispostaMenuPopBut& risposta = MenuPopButSostituito()) {
        if (prepara && domo) prepara(*domo);
        return risposta(punto);
    }
    QMenu* menu = domo ? domo->MenuDiNome(QStringLiteral("mnuPopBut")) : nullptr;
    if (!menu) {
        SoloSottomenu = 1;
        return 0;
    }
    if (prepara) prepara(*domo);
    QMenuBar* barra = domo->BarraMenu();
    const bool barraSpenta = barra && !barra->isEnabled();
    const bool menuSpento = menu->testAttribute(Qt::WA_ForceDisabled);
    if (barraSpenta) barra->setEnabled(true);
    if (menuSpento) menu->setEnabled(true);
    const QAction* scelta = menu->exec(punto);
    if (!scelta) SoloSottomenu = 1;
    if (menuSpento) menu->setEnabled(false);
    if (barraSpenta) barra->setEnabled(false);
    return voceScelta(*domo, scelta);
}

quint8 MostraMenuPopBut(QPoint punto, FinestraEditor& editor) {
    return MostraMenuPopBut(punto, [&editor](FinestraPrincipale& domo) { domo.ArrangiaPopBut(&editor); });
}

}  // namespace stirpo
