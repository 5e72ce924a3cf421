#include "store/Errori.h"

#include "platform/jet/JetErrors.h"
#include "store/DescrizioneSistema.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo {

void ImpostaErrore(int numero, const QString& descrizione) {
    ErroreAttivo.numero = numero;
    ErroreAttivo.descrizione = descrizione;
}

void ImpostaErrore(const std::exception& e) {
    if (auto* j = dynamic_cast<const jet::JetError*>(&e)) ImpostaErrore(j->number(), j->description());
    else ImpostaErrore(jet::Err::Generic, QString::fromUtf8(e.what()));
}

void SegnalaErrore(const QString& procedura, int passo) {
    ParametroMessaggio[1] = QString::number(ErroreAttivo.numero);
    ParametroMessaggio[2] = ErroreAttivo.descrizione;
    ParametroMessaggio[3] = passo == 0 ? QStringLiteral("? ") : QString::number(passo) + QLatin1Char(' ');
    ParametroMessaggio[4] = procedura;
    ParametroMessaggio[5] = VersioneProgramma();
    ParametroMessaggio[6] = VersioneWindows();
    CodicePulsante1 = 1;
    CodicePulsante2 = 10;
    RispostaMessaggio = MostraMessaggio(59, 2, 1);
}

}  // namespace stirpo
