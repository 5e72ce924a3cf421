#pragma once
// The one wiring call: puts every window of this library where core reaches it.

namespace stirpo {

class mdiDomo;

// Fills the whole opener table (RegistraApritori), the list windows' table, the chooser
// of previous relations and every member of the services (store/Servizi.h), the main
// window's among them, and makes the presenter show its questions over the main window.
// The program calls it once at start with its main window.
void InstallaFinestre(mdiDomo& principale);
// The same without a main window: the presenter and the main window's services stay as
// they are (the form tests, which make main windows and scripted presenters of their
// own, call this once at start).
void InstallaFinestre();

}  // namespace stirpo
