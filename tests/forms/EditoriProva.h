#pragma once
// For the record editors' form tests: what a window opened by kind found when it opened.

#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/shell/widgets/Apritori.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <initializer_list>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace stirpo::test {

// The program's own openers in the table, and a new person's name dialog (run at the
// editor's first activation) answered with a cancel (the reset puts the program's back);
// the table as it was once it goes. Made in a fixture's SetUp, after the reset that
// empties the table.
class ApritoriDelProgramma {
public:
    ApritoriDelProgramma() : apritori_(Apritori()) {
        RegistraApritori();
        Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
    }
    ~ApritoriDelProgramma() { Apritori() = apritori_; }
    ApritoriDelProgramma(const ApritoriDelProgramma&) = delete;
    ApritoriDelProgramma& operator=(const ApritoriDelProgramma&) = delete;

private:
    std::array<Apritore, 16> apritori_;
};

// The context a window opened by kind found when it opened: its kind, the opening's item
// and mode, whether its value says a whole record, InContesto and, in context, the row
// its value names.
struct AperturaVista {
    int tipo = -1;
    quint8 codice = 0, modo = 0;
    bool intero = false, inContesto = false;
    QString tag, collegamento;
    qint64 chiave = 0;
};

// Puts in place of the openers of tipi ones that keep in vista what they found, and hand
// back "cancelled" with the flag set too (so that a test sees whether the gesture clears it).
inline void VediAperture(std::initializer_list<int> tipi, AperturaVista& vista) {
    for (int k : tipi)
        Apritori()[size_t(k)] = [&vista, k](const Apertura& a) {
            vista = {k,          a.azione,        quint8(a.modo),
                     a.Intero(), InContesto, TagCollegamento,
                     ChiaveCollegamento.toString(), a.chiave.toLongLong()};
            EsitoAnnullato = 1;
            return EsitoFinestra{.annullato = 1};
        };
}

// Checks an opening against the one expected (the row in context only when it opened in
// context), then what the gesture leaves: the editor it was made in left no cancel, and
// no context.
inline void ControllaApertura(const AperturaVista& vista, const AperturaVista& attesa, const EditorRecord& editore) {
    EXPECT_EQ(vista.tipo, attesa.tipo);
    EXPECT_EQ(vista.codice, attesa.codice);
    EXPECT_EQ(vista.modo, attesa.modo);
    EXPECT_EQ(vista.intero, attesa.intero);
    EXPECT_EQ(vista.inContesto, attesa.inContesto);
    if (attesa.inContesto) {
        EXPECT_EQ(vista.tag, attesa.tag);
        EXPECT_EQ(vista.collegamento, attesa.collegamento);
        EXPECT_EQ(vista.chiave, attesa.chiave);
    }
    EXPECT_EQ(editore.Lasciato().annullato, std::optional<quint8>(0));
    EXPECT_FALSE(InContesto);
}

}  // namespace stirpo::test
