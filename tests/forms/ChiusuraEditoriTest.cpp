// Every record editor opened as the program opens it (its kind's opener, through the core)
// and left as the user leaves it: untouched, its Chiudi button, Esc and its close box each
// close it, writing nothing, off the window stack, cancelled as the editor's closing rule
// says, its outcome naming the record shown.

#include "forms/ChiusuraProva.h"
#include "forms/EditoriProva.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "support/AperturaProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/records/widgets/EditorCornice.h"
#include "ui/shell/widgets/Apritori.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QCheckBox>
#include <optional>
#include <QPushButton>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

// The Salva and Chiudi buttons and the change tick of a record editor.
struct Comandi {
    QPushButton* salva = nullptr;
    QPushButton* chiudi = nullptr;
    QCheckBox* cambio = nullptr;
};

Comandi comandiDi(QWidget* w) {
    if (auto* f = dynamic_cast<EditorCornice*>(w)) return {f->Command2[0], f->Command2[1], f->Check1};
    if (auto* f = dynamic_cast<fmIndi*>(w)) return {f->Command2[0], f->Command2[1], f->Check1};
    if (auto* f = dynamic_cast<fmFam*>(w)) return {f->Command2[0], f->Command2[1], f->Check1};
    if (auto* f = dynamic_cast<fmEvento*>(w)) return {f->Command2[0], f->Command2[1], f->Check1};
    return {};
}

// A record of each kind with its editor, and whether the editor, alone on the stack and
// left with nothing written, hands back "cancelled" when closed by Chiudi and when closed
// by Esc or its close box: the source editor cancels by Esc or its close box only once it
// has written something, the group editor's closing leaves the cancelled flag alone.
struct Editore {
    int tipo;
    const char* id;
    bool annullaChiudi = true;
    bool annullaSenzaComando = true;
};
const Editore kEditori[] = {
    {TipoRecord::Repo, "R1"},  {TipoRecord::Sour, "S1", true, false},   {TipoRecord::Note, "N1"},
    {TipoRecord::Obje, "O1"},  {TipoRecord::Even, "E1"},                {TipoRecord::Subm, "M1"},
    {TipoRecord::Group, "G1", false, false}, {TipoRecord::Indi, "I1"}, {TipoRecord::Fam, "F1"},
};

class ChiusuraEditori : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        apritori_.emplace();
        Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
        Riga("S1", "TITL", 10000000, {}, "Registro");
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Una nota");
        Riga("O1", "FILE", 10000000, {}, QVariant(), "/foto/a.jpg");
        Riga("E1", "TYPE", 10000000, {}, "Battaglia");
        Riga("M1", "NAME", 10000000, {}, "Autore");
        Riga("G1", "NAME", 10000000, {}, "Emigrati");
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Lucia /Bianchi/", "F");
        FamigliaProva("F1", "I1", "I2");
    }
    void TearDown() override {
        apritori_.reset();
        StoreFixture::TearDown();
    }
    static qint64 righe() { return Conta("SELECT COUNT(*) FROM Dati"); }

    // Opens the editor of e through the core's opener and runs lascia on it once it shows;
    // an editor still shown afterwards is a failure, and is closed so that the test ends.
    EsitoFinestra apriELascia(const Editore& e, const std::function<void(QWidget*, const Comandi&)>& lascia,
                              bool* rimasta) {
        *rimasta = false;
        bool vista = false;
        auto guardia = QuandoAppare(NomeFinestra(Editor(e.tipo)), [&](QWidget* w) {
            vista = true;
            if (auto* r = dynamic_cast<EditorRecord*>(w)) r->Orologio = [] { return kOra; };
            const Comandi c = comandiDi(w);
            EXPECT_TRUE(c.salva && c.chiudi && c.cambio);
            if (!c.salva || !c.chiudi || !c.cambio) {
                w->close();
                return;
            }
            lascia(w, c);
            QCoreApplication::processEvents();
            if (w->isVisible()) {
                *rimasta = true;
                static_cast<QDialog*>(w)->done(QDialog::Rejected);
            }
        });
        const EsitoFinestra esito = ApriPerTipo(e.tipo, Modo::Record, QString::fromLatin1(e.id));
        EXPECT_TRUE(vista);
        return esito;
    }

private:
    std::optional<ApritoriDelProgramma> apritori_;
};

TEST_F(ChiusuraEditori, LeftUntouchedEveryWayItClosesWritingNothing) {
    for (const Editore& e : kEditori) {
        SCOPED_TRACE(NomeFinestra(Editor(e.tipo)).toStdString());
        for (Via via : {Via::Chiudi, Via::Esc, Via::Chiusura}) {
            SCOPED_TRACE(NomeVia(via));
            const qint64 prima = righe();
            ui->messages.clear();
            bool rimasta = false;
            EsitoAnnullato = 0;
            const EsitoFinestra esito =
                apriELascia(e, [via](QWidget* w, const Comandi& c) { Lascia(w, c.chiudi, via); }, &rimasta);
            EXPECT_FALSE(rimasta);
            EXPECT_EQ(esito.Annullato(), via == Via::Chiudi ? e.annullaChiudi : e.annullaSenzaComando);
            EXPECT_EQ(esito.id, QString::fromLatin1(e.id));
            EXPECT_EQ(righe(), prima);
            EXPECT_TRUE(PilaFinestre.empty());
        }
    }
}

}  // namespace
