#pragma once
// The program's shared state for one test: every group of shared variables and hooks
// back to its start values when the test begins and again when it ends (AzzeraTutto),
// followed by the wiring the test program sets up once at its start (the form tests'
// openers), so that each test starts as the program does and leaves nothing behind.
// A fixture holds one as a member; a test without a fixture declares one first.

#include <functional>

namespace stirpo::test {

class AmbienteProva {
public:
    AmbienteProva();
    ~AmbienteProva();
    AmbienteProva(const AmbienteProva&) = delete;
    AmbienteProva& operator=(const AmbienteProva&) = delete;
};

// What a test program puts back after every reset: the form tests' main sets the
// forms library's own groups and openers here; the core tests leave it empty.
std::function<void()>& AllestimentoProve();

// What a test program checks when a test ends, before the reset: the form tests' main
// fails a test that leaves a window open, and closes it, so that no window outlives its
// test and takes the next one's context. The core tests leave it empty.
std::function<void()>& ControlloFineProva();

}  // namespace stirpo::test
