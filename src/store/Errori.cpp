#include "store/Errori.h"

#include "platform/jet/JetDanno.h"
#include "platform/jet/JetErrors.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/DescrizioneSistema.h"
#include "store/Domanda.h"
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
    // The engine finding the open archive's pages damaged ("malformed") in the middle of
    // the work is said as damage, with the recovery offered, not as an unexpected error.
    if (ErroreAttivo.numero == jet::Err::Damaged && DbArchivio && DbArchivio->isOpen() &&
        SegnalaGuasto(jet::JetError(jet::Err::Damaged, ErroreAttivo.descrizione), DbArchivio->Name()))
        return;
    Chiedi({.testo = 59, .icona = 2, .pulsanti = {1, 10},
            .parametri = {QString::number(ErroreAttivo.numero), ErroreAttivo.descrizione,
                          passo == 0 ? QStringLiteral("? ") : QString::number(passo) + QLatin1Char(' '), procedura,
                          VersioneProgramma(), VersioneWindows()}});
}

}  // namespace stirpo
