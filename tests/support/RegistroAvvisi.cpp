#include "support/RegistroAvvisi.h"

namespace stirpo::test {

namespace {

QString nomeCambio(CambioRecord c) {
    switch (c) {
    case CambioRecord::Creato: return QStringLiteral("Creato");
    case CambioRecord::Nome: return QStringLiteral("Nome");
    case CambioRecord::Sesso: return QStringLiteral("Sesso");
    case CambioRecord::Coniugi: return QStringLiteral("Coniugi");
    case CambioRecord::Eliminato: return QStringLiteral("Eliminato");
    case CambioRecord::Parenti: return QStringLiteral("Parenti");
    }
    return {};
}

}  // namespace

QStringList RegistroAvvisi::di(const QString& prefisso) const {
    QStringList out;
    for (const QString& a : avvisi)
        if (a.startsWith(prefisso)) out << a;
    return out;
}

void RegistroAvvisi::FamigliaCambiata(int modo, const QString& famiglia) {
    avvisi << QStringLiteral("famiglia %1 %2").arg(modo).arg(famiglia);
}

void RegistroAvvisi::RecordCambiato(int tipo, const QString& id, CambioRecord cambio) {
    avvisi << QStringLiteral("record %1 %2 %3").arg(tipo).arg(id, nomeCambio(cambio));
}

void RegistroAvvisi::LegameInCorso(FaseLegame fase) {
    avvisi << (fase == FaseLegame::Scelta ? QStringLiteral("legame Scelta") : QStringLiteral("legame Coppia"));
}

void RegistroAvvisi::ArchivioRicaricato(const QString& archivio, bool cambiato) {
    avvisi << QStringLiteral("archivio %1 %2").arg(archivio).arg(cambiato ? 1 : 0);
}

}  // namespace stirpo::test
