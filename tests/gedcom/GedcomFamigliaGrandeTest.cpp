// A family of more children than a record has top-level keys keeps them all through the
// import, the archive check and repair, and the export: a CHIL line for each child link,
// in the children's order, whichever side of the file gave the links.
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "store/Condivise.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class FamigliaGrande : public GedcomFixture {
protected:
    // The family's CHIL lines of an export in UTF-8, in the file's order.
    QStringList chilEsportati(const QString& nome) {
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path(nome);
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        QStringList out;
        bool famiglia = false;
        for (const QString& r : QString::fromUtf8(LeggiFile(o.File)).split("\r\n")) {
            if (r.startsWith("0 ")) famiglia = r.endsWith(" FAM");
            else if (famiglia && r.startsWith("1 CHIL ")) out << r.mid(7);
        }
        return out;
    }
};

}  // namespace

TEST_F(FamigliaGrande, EveryChildLinkIsExportedInOrder) {
    enum Lato { Entrambi, Famiglia, Persone };
    int n = 0;
    for (const Lato lato : {Entrambi, Famiglia, Persone}) {
        SCOPED_TRACE(int(lato));
        constexpr int kFigli = 300;
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("grande%1.rdb").arg(n));
        // The family first: the children get I0, I1 ... in the file's order.
        QStringList righe = {"0 HEAD", "1 CHAR ASCII", "0 @F@ FAM", "1 MARR"};
        for (int i = 0; i < kFigli; ++i)
            if (lato != Persone) righe << QStringLiteral("1 CHIL @C%1@").arg(i);
        for (int i = 0; i < kFigli; ++i) {
            righe << QStringLiteral("0 @C%1@ INDI").arg(i) << QStringLiteral("1 NAME Figlio%1 /Grande/").arg(i);
            if (lato != Famiglia) righe << "1 FAMC @F@";
        }
        righe << "0 TRLR";
        importa(scriviGed(QStringLiteral("grande%1.ged").arg(n++), righe));
        ASSERT_EQ(EsitoAnnullato, 0);
        ASSERT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F0'"), kFigli);
        // The rows hold fewer: the key scheme has no room for the others.
        ASSERT_LT(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F0' AND TagTipo = 'CHIL'"), kFigli);
        bool trovato = false;
        RiparaArchivio(true, trovato);
        bool scarto = false;
        RiparaArchivio(false, scarto);
        ASSERT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F0'"), kFigli);

        QStringList attesi;
        for (int i = 0; i < kFigli; ++i) attesi << QStringLiteral("@I%1@").arg(i);
        const QStringList esportati = chilEsportati(QStringLiteral("grande%1-esportato.ged").arg(n));
        EXPECT_EQ(esportati.size(), kFigli);
        EXPECT_EQ(esportati, attesi);

        // Read again, the file gives the same links in the same order.
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("riletto%1.rdb").arg(n));
        importa(env.path(QStringLiteral("grande%1-esportato.ged").arg(n)));
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F0' AND "
                        "IFNULL(OrdineFigli, 0) = CAST(substr(IndiId, 2) AS INTEGER)"),
                  kFigli);
    }
}
