// Measures the tag-tree window on a synthetic archive (alberi_bench [INDIVIDUALS]
// [SOURCE_ROWS] [GROUP_MEMBERS]): a source with many rows and a group with many members,
// each opened in its window and filled, offscreen. Prints the seconds of each filling,
// the turns the window system got and the longest stretch without one (how long the
// window could not answer).

#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/views/fmAlbero.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace stirpo;

namespace {

// Counts the turns of the window system and the longest time between two of them.
class PresenterMisura : public PresenterSenzaUtente {
public:
    PresenterMisura() : PresenterSenzaUtente(true) { orologio.start(); }
    QElapsedTimer orologio;
    qint64 ultimo = 0, massimo = 0;
    int turni = 0;
    QList<qint64> intervalli;   // ms before each turn
    void riparti() {
        turni = 0;
        massimo = 0;
        intervalli.clear();
        ultimo = orologio.elapsed();
    }
    void yield() override {
        const qint64 adesso = orologio.elapsed();
        massimo = std::max(massimo, adesso - ultimo);
        intervalli << adesso - ultimo;
        ultimo = adesso;
        ++turni;
        QApplication::processEvents();
    }
};

void scrivi(const QString& sql, const QVariantList& valori) { DbArchivio->Execute(sql, valori); }

const QString InserisciDato = QStringLiteral(
    "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)");

// A source of righe rows: top rows NOTE, TITL, DATA with a DATE and a PAGE under each.
void scriviFonte(int righe) {
    int scritte = 0;
    for (int top = 1; top <= 213 && scritte < righe; ++top) {
        const qint64 chiave = qint64(top) * 10000000;
        const char* tipi[] = {"NOTE", "TITL", "DATA"};
        const QString tipo = QString::fromLatin1(tipi[top % 3]);
        scrivi(InserisciDato, {"S1", tipo, "S1", chiave, QStringLiteral("valore %1").arg(top),
                               top % 3 == 0 ? QVariant(QString(120, QLatin1Char('n'))) : QVariant()});
        ++scritte;
        for (int sec = 1; sec <= 99 && scritte < righe; ++sec) {
            const qint64 figlio = chiave + qint64(sec) * 100000;
            scrivi(InserisciDato, {"S1", sec % 2 ? "DATE" : "PAGE", QString::number(chiave), figlio,
                                   sec % 2 ? QVariant("!!INT/$$circa 1850") : QVariant(QStringLiteral("p. %1").arg(sec)), QVariant()});
            ++scritte;
        }
    }
}

// A group whose membership rows name membri persons.
void scriviGruppo(int membri) {
    scrivi(InserisciDato, {"G1", "NAME", "G1", qint64(10000000), "Gruppo di misura", QVariant()});
    for (int i = 1; i <= membri; ++i) {
        const int top = 2 + (i - 1) / 99;
        const int sec = 1 + (i - 1) % 99;
        const qint64 chiave = qint64(top) * 10000000 + (sec > 1 ? qint64(sec) * 100000 : 0);
        // Members past the first of a top slot hang under it, so every key stays unique.
        const QString padre = sec > 1 ? QString::number(qint64(top) * 10000000) : QStringLiteral("G1");
        scrivi(InserisciDato, {"G1", "_GPART", padre, chiave, QStringLiteral("I%1").arg(i), QVariant()});
    }
}

void misura(const char* nome, const QString& id, PresenterMisura& p) {
    QElapsedTimer t;
    CambiaSelezione({.id = id, .fonte = 4});
    ApriFinestraAlbero(id, NomeCorrente);
    fmAlbero* f = FormAlbero()[size_t(IndiceAlbero)];
    p.riparti();
    t.start();
    Servizi().AlberoSRNRiempi(id);
    const double secondi = t.nsecsElapsed() / 1e9;
    std::printf("%s %s: %d nodes in %.2f s, %d turns, longest without a turn %lld ms\n", nome,
                qPrintable(id), f->NumeroNodi(), secondi, p.turni, static_cast<long long>(p.massimo));
    QStringList testi;
    for (qint64 i : p.intervalli) testi << QString::number(i);
    std::printf("  ms before each turn: %s\n", qPrintable(testi.join(QLatin1Char(' '))));
    f->close();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int individui = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int righeFonte = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;
    const int membri = argc > 3 ? std::max(1, atoi(argv[3])) : 10000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    CartellaArchivio = tmp.path();
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(ModuloDistribuito(), percorso);
    // The language table and the tag names come from the module file in the data folder.
    QFile::copy(ModuloDistribuito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;
    auto* p = new PresenterMisura;
    auto prima = installPresenter(std::unique_ptr<Presenter>(p));
    InstallaFinestre();

    QElapsedTimer t;
    t.start();
    DbArchivio->BeginTrans();
    for (int i = 1; i <= individui; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        scrivi(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"),
               {id, QStringLiteral("Nome%1 /Cognome%2/").arg(i % 97).arg(i % 89), i % 2 ? "M" : "F"});
        scrivi(InserisciDato, {id, "BIRT", id, qint64(30000000), QVariant(), QVariant()});
    }
    scriviFonte(righeFonte);
    scriviGruppo(membri);
    DbArchivio->CommitTrans();
    std::printf("archive of %d individuals written in %.2f s; %d rows in the source, %d in the group\n", individui,
                t.nsecsElapsed() / 1e9,
                DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?"), {"S1"}).toInt(),
                DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?"), {"G1"}).toInt());

    misura("source", QStringLiteral("S1"), *p);
    misura("group", QStringLiteral("G1"), *p);

    for (const auto& f : FormAlbero()) delete f.data();
    installPresenter(std::move(prima));
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return 0;
}
