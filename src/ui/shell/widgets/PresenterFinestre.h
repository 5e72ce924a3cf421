#pragma once
// The presenter of the running program: questions, file choices and progress through
// real windows.

namespace stirpo {

class mdiDomo;

// Installs the window presenter; status panels go to the given main window.
void InstallaPresenterFinestre(mdiDomo* main);

}  // namespace stirpo
