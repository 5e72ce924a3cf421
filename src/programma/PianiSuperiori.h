#pragma once
// What the floors above the store lend it, registered at start-up: the store declares an
// interface and holds the one registered, so that no body of the store calls up. The
// window core's reactions hear the change notices first (store/Avvisi.h), and the files'
// check says what is wrong with an archive whose opening failed and offers its recovery
// (store/Archivio.h).

namespace stirpo {

// Registers them; each is one slot, so a second call changes nothing, and the resets
// leave them. The program's one wiring call (InstallaFinestre) and the tests' set-up
// (test::AmbienteProva) call it.
void RegistraPianiSuperiori();

}  // namespace stirpo
