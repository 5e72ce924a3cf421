// Measures the person's summary on an archive (made by gedcom_gen and gedcom_import):
// the time per summary over persons spread through the archive, as the quick
// information asks for it, as the person lists ask for it (children and parents), and
// as a chart box (measured in the chart font) inside one series of a chart command.
// Runs offscreen, with its own settings, on a copy of the archive.
//
//   scheda_bench ARCHIVE.rdb [PERSONS]

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

using namespace stirpo;

namespace {

// Every message goes to the standard error and gets its first command.
class PresenterStampa : public PresenterSenzaUtente {
public:
    PresenterStampa() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text));
        return PresenterSenzaUtente::message(r);
    }
};

struct Persona {
    QString id, nome;
};

// Microseconds per summary over the persons, with the total length of the texts (so
// the work cannot be skipped).
double misura(const char* cosa, const std::vector<Persona>& persone, const std::function<QString(const Persona&, int)>& f) {
    qint64 caratteri = 0;
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < persone.size(); ++i) caratteri += f(persone[i], int(i)).size();
    const double us = t.nsecsElapsed() / 1e3 / double(persone.size());
    std::printf("%-44s %8.1f us per summary (%zu persons, %lld characters)\n", cosa, us, persone.size(),
                static_cast<long long>(caratteri));
    return us;
}

void impostazioniGrafico() {
    ContenutoCasella = 2;
    AltezzaImmagine = 2000;
    for (quint8* m : {&*MostraTitolo, &*MostraProfessione, &*MostraConiuge, &*MostraLuogoNascita, &*MostraDataNascita,
                      &*MostraLuogoMatrimonio, &*MostraDataMatrimonio, &*MostraLuogoMorte, &*MostraDataMorte, &*MostraCausaMorte})
        *m = 1;
    NomeCarattere = QStringLiteral("DejaVu Sans");
    DimensioneCarattere = 10;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: scheda_bench ARCHIVE.rdb [PERSONS]\n");
        return 2;
    }
    const int quante = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile(archivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterStampa>());
    ApriData(archivio);
    if (EsitoAnnullato == 1 || !DbArchivio) {
        std::fprintf(stderr, "the archive %s cannot be opened\n", argv[1]);
        return 1;
    }
    // Persons spread evenly through the archive.
    const qint64 totale = DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo")).toLongLong();
    const qint64 passo = std::max<qint64>(1, totale / quante);
    std::vector<Persona> persone;
    auto st = DbArchivio->Prepare(QStringLiteral("SELECT IndiId, Nome FROM Individuo ORDER BY rowid"));
    for (qint64 i = 0; st->step() && int(persone.size()) < quante; ++i)
        if (i % passo == 0) persone.push_back({st->text(0), st->text(1)});
    st.reset();
    std::printf("archive: %lld persons; summaries of %zu of them\n", static_cast<long long>(totale), persone.size());
    impostazioniGrafico();

    // The first summary of the run builds the labels: once, outside the measures.
    SchedaIndividuo(persone[0].id, false, persone[0].nome, QString(), 0, 0, false, false);
    {
        SerieSchede serie;
        misura("quick information (one series)", persone, [](const Persona& p, int) {
            return SchedaIndividuo(p.id, false, p.nome, QString(), 0, 0, false, false);
        });
        misura("person lists: children and parents", persone, [](const Persona& p, int) {
            return SchedaIndividuo(p.id, false, p.nome, QString(), 0, 0, true, false);
        });
    }
    misura("quick information (a series per summary)", persone, [](const Persona& p, int) {
        return SchedaIndividuo(p.id, false, p.nome, QString(), 0, 0, false, false);
    });
    UscitaCarta = true;
    CaselleAlbero.assign(persone.size(), CasellaAlbero{});
    {
        SerieSchede grafico;
        misura("chart boxes: summary and measuring", persone, [](const Persona& p, int i) {
            SchedaIndividuo(p.id, true, p.nome, QString(), 1, i, false, false);
            return CaselleAlbero[size_t(i)].TestoCasella;
        });
    }
    return 0;
}
