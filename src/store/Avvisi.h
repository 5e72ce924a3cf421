#pragma once
// The change notices: core code says what changed in an archive and the windows that
// show it bring themselves up to date; the record store never calls a window to refresh
// it. Observers subscribe for their lifetime; the window core's own reactions are
// subscribed from the start, tests subscribe a recorder beside them. A bulk job holds
// the notices back and sends one "archive reloaded" at its end.
// Declared and kept here, below everything that sends them (src/store/Avvisi.cpp); the
// window core's own reactions (src/windows/ReazioniAvvisi.cpp) are an observer it
// registers at start-up (RegistraReazioniFinestre).

#include "platform/NonCopiabile.h"

#include <QString>

namespace stirpo {

// What happened to a family, as the families list's row follows it.
enum ModoFamiglia : int {
    FamigliaCreata = 1,           // a couple's new family: its row is added and filled
    FamigliaConiugeAggiunto = 2,  // a spouse joined: spouse columns rewritten, row marked changed
    FamigliaEliminata = 3,        // the family is gone: its row leaves
    FamigliaConiugeTolto = 4,     // a spouse left: spouse columns emptied and rewritten, marked
    FamigliaRiscritta = 5,        // spouse columns rewritten, marked
    FamigliaFigli = 6,            // a child joined or left: the row is marked only
    FamigliaCreataConFiglio = 7,  // a parent's new family for a child: its row is added and filled
};

// What happened to a record.
enum class CambioRecord {
    Creato,     // a new record
    Nome,       // an individual's name
    Sesso,      // an individual's sex
    Coniugi,    // a family's spouses were renamed or changed sex: its spouse columns
    Eliminato,  // the record is gone
    Parenti,    // the relatives shown of an individual (the active nucleus window's person
                // when the ID is empty)
    Righe,      // its editor saved the record's rows (dates, places, notes...)
};

// Where a link between persons stands, for the windows that step aside while it is made.
enum class FaseLegame {
    Scelta,     // the chooser of families is about to open
    Coppia,     // a couple has just been joined in a family
};

class OsservatoreAvvisi {
public:
    virtual ~OsservatoreAvvisi() = default;
    // A family changed; modo is a ModoFamiglia.
    virtual void FamigliaCambiata(int /*modo*/, const QString& /*famiglia*/) {}
    // A record of a kind (TipoRecord::Repo .. TipoRecord::Fam) changed.
    virtual void RecordCambiato(int /*tipo*/, const QString& /*id*/, CambioRecord /*cambio*/) {}
    // A link between persons is being made.
    virtual void LegameInCorso(FaseLegame /*fase*/) {}
    // The archive at a path is to be read again as a whole (created, copied, imported
    // into); cambiato false: a bulk job on it ended without changing it.
    virtual void ArchivioRicaricato(const QString& /*archivio*/, bool /*cambiato*/) {}
    // The display calendar or the language of the dates changed: every date text shown
    // is to be composed again (the days stored are the same).
    virtual void FormaDateCambiata() {}
};

// Sending. While notices are held back, record, family and link notices are dropped and
// archive notices are gathered into the one sent at the end.
void AvvisaFamiglia(int modo, const QString& famiglia);
void AvvisaRecord(int tipo, const QString& id, CambioRecord cambio);
void AvvisaLegame(FaseLegame fase);
void AvvisaArchivio(const QString& archivio, bool cambiato = true);
// Not held back: it changes no archive, only how every date reads.
void AvvisaFormaDate();

// Subscribes an observer for the life of the object; observers hear the notices in the
// order they subscribed.
class IscrizioneAvvisi : NonCopiabile {
public:
    explicit IscrizioneAvvisi(OsservatoreAvvisi& osservatore);
    ~IscrizioneAvvisi();

private:
    OsservatoreAvvisi* osservatore_;
};

// Holds the notices back for a bulk job; its end sends exactly one ArchivioRicaricato
// for the archive the job worked on, changed when the job says so (concludi) or when a
// notice gathered meanwhile said so. Inside another one it holds nothing of its own:
// the outer one sends.
class SospensioneAvvisi : NonCopiabile {
public:
    SospensioneAvvisi();
    ~SospensioneAvvisi();

    // The job's outcome: the archive it worked on and whether it changed it.
    void concludi(const QString& archivio, bool cambiato);

private:
    bool esterna_ = false;
    QString archivio_;
    bool cambiato_ = false;
};

// True while notices are held back.
bool AvvisiSospesi();

// The window core's own observer, which hears every notice before the subscribed ones
// (so that a window subscribed later finds the shared lists in step); registered once at
// start-up, it stays through the resets. nullptr takes it out.
void RegistraReazioniFinestre(OsservatoreAvvisi* osservatore);

}  // namespace stirpo
