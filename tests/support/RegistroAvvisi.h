#pragma once
// A recorder of the change notices: subscribed for its life beside the window core's
// reactions, it writes each notice as one line of text.

#include "store/Avvisi.h"

#include <QStringList>

namespace stirpo::test {

class RegistroAvvisi : public OsservatoreAvvisi {
public:
    RegistroAvvisi() : iscrizione_(*this) {}

    // "famiglia MODE ID", "record KIND ID CHANGE", "legame PHASE", "archivio PATH 0|1".
    QStringList avvisi;
    // The notices whose line starts with prefisso.
    QStringList di(const QString& prefisso) const;

    void FamigliaCambiata(int modo, const QString& famiglia) override;
    void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override;
    void LegameInCorso(FaseLegame fase) override;
    void ArchivioRicaricato(const QString& archivio, bool cambiato) override;

private:
    IscrizioneAvvisi iscrizione_;
};

}  // namespace stirpo::test
