#include "charts/ImpostazioniGrafica.h"

#include "shell/Impostazioni.h"

namespace stirpo {

const QStringList& ChiaviGrafica() {
    // The set-up dialog's order, not the start-up reading order of the settings table.
    static const QStringList chiavi{
        QStringLiteral("str"),   QStringLiteral("cfm"),   QStringLiteral("cco"),    QStringLiteral("tip"),
        QStringLiteral("nug"),   QStringLiteral("imt"),   QStringLiteral("alt"),    QStringLiteral("poi"),
        QStringLiteral("tit"),   QStringLiteral("pro"),   QStringLiteral("nco"),    QStringLiteral("lna"),
        QStringLiteral("dna"),   QStringLiteral("lma"),   QStringLiteral("dma"),    QStringLiteral("lmo"),
        QStringLiteral("dmo"),   QStringLiteral("cdm"),   QStringLiteral("cen"),    QStringLiteral("cat"),
        QStringLiteral("cas"),   QStringLiteral("cab"),   QStringLiteral("cai"),    QStringLiteral("cve"),
        QStringLiteral("cor"),   QStringLiteral("adp"),   QStringLiteral("adap"),   QStringLiteral("gep"),
        QStringLiteral("scpp"),  QStringLiteral("lppp"),  QStringLiteral("appp"),   QStringLiteral("dspp"),
        QStringLiteral("dapp"),  QStringLiteral("ccpp"),  QStringLiteral("fccpp"),  QStringLiteral("cfpp"),
        QStringLiteral("icfpp"), QStringLiteral("ssvg"),  QStringLiteral("lpsvg"),  QStringLiteral("apsvg"),
        QStringLiteral("dssvg"), QStringLiteral("dasvg"), QStringLiteral("ccsvg"),  QStringLiteral("fccsvg"),
        QStringLiteral("cfsvg"), QStringLiteral("icfsvg"),
    };
    return chiavi;
}

void SalvaImpostazioniGrafica() {
    for (const QString& chiave : ChiaviGrafica()) SalvaImpostazione(SezioneGrafica, chiave);
}

}  // namespace stirpo
