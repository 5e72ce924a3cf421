// Measures the information trees of a person and of a family on an imported archive
// (made by gedcom_gen and gedcom_import): the person with the most spouse and parent
// families, a person that 1,000 associations of other persons point to (added to the
// copy), and the family with the most rows. Each tree is opened in its window and filled
// as the Albero menu does, offscreen, on a copy of the archive, five times; the best and
// the worst run are printed.
//
//   alberi_persona_bench ARCHIVE.rdb

#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/PercorsiCostruzione.h"
#include "store/Servizi.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/views/fmAlbero.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace stirpo;

namespace {

QString primo(const QString& sql) {
    jet::Recordset r = DbArchivio->OpenRecordset(sql);
    return r.Eof() ? QString() : r.Fields(0).toString();
}

void misura(const char* nome, const QString& id, const std::function<void()>& riempi) {
    double migliore = 1e9, peggiore = 0;
    int nodi = 0;
    for (int k = 0; k < 5; ++k) {
        CambiaSelezione({.id = id, .fonte = 4});
        QElapsedTimer t;
        t.start();
        ApriFinestraAlbero(id, NomeCorrente);
        riempi();
        const double s = t.nsecsElapsed() / 1e9;
        fmAlbero* f = FormAlbero()[size_t(IndiceAlbero)];
        nodi = f->NumeroNodi();
        f->close();
        QApplication::processEvents();
        migliore = std::min(migliore, s);
        peggiore = std::max(peggiore, s);
    }
    std::printf("%s %s: %d nodes, opened and filled in %.3f s (worst of five %.3f s)\n", nome, qPrintable(id), nodi,
                migliore, peggiore);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: alberi_persona_bench ARCHIVE.rdb\n");
        return 2;
    }
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    CartellaArchivio = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile(archivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    ArchivioCorrente = archivio;
    ApriData(archivio);
    if (EsitoAnnullato == 1) {
        std::fprintf(stderr, "the archive %s cannot be opened\n", argv[1]);
        return 1;
    }
    InstallaFinestre();

    const QString famiglie = primo(QStringLiteral(
        "SELECT IndiId FROM (SELECT IndiId FROM RelConiugi UNION ALL SELECT IndiId FROM RelFigli) "
        "GROUP BY IndiId ORDER BY COUNT(*) DESC LIMIT 1"));
    const QString famiglia = primo(QStringLiteral(
        "SELECT TagIndiId FROM Dati WHERE TagIndiId LIKE 'F%' GROUP BY TagIndiId ORDER BY COUNT(*) DESC LIMIT 1"));
    // 1,000 other persons each get an association pointing to the first person.
    const QString indicata = primo(QStringLiteral("SELECT IndiId FROM Individuo ORDER BY IndiId LIMIT 1"));
    DbArchivio->BeginTrans();
    {
        jet::Recordset altri = DbArchivio->OpenRecordset(
            QStringLiteral("SELECT IndiId FROM Individuo WHERE IndiId <> ? LIMIT 1000"), {indicata});
        QStringList ids;
        for (; !altri.Eof(); altri.MoveNext()) ids << altri.Fields(0).toString();
        for (const QString& id : ids)
            DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) "
                                               "VALUES (?, 'ASSO', ?, 99000000, ?)"),
                                {id, id, indicata});
    }
    DbArchivio->CommitTrans();

    misura("person with the most families", famiglie, [&] { Servizi().AlberoIndividuoRiempi(famiglie); });
    misura("person pointed to by 1,000 associations", indicata, [&] { Servizi().AlberoIndividuoRiempi(indicata); });
    misura("family with the most rows", famiglia, [&] { Servizi().AlberoFamigliaRiempi(famiglia); });

    for (const auto& f : FormAlbero()) delete f.data();
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return 0;
}
