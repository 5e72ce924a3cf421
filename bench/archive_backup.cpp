// Times the backup of an archive and the copy of object files:
//   archive_backup ARCHIVE.rdb FOLDER [OBJECTS]
// copies the archive into FOLDER once plainly and once through ChiediPercorsoArchivio
// (no dialog), then makes an archive naming OBJECTS generated files (10,000 by default)
// and backs them up through CopiaOggetti into FOLDER/Oggetti. Prints MB, seconds, MB/s
// and files per second. FOLDER is left holding the copies.
#include "files/CopiaArchivio.h"
#include "files/CopiaOggetti.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

using namespace stirpo;

namespace {

// Yes to every question, the measuring folder to every folder question.
class PresenterMisura : public PresenterSenzaUtente {
public:
    explicit PresenterMisura(QString cartella) : PresenterSenzaUtente(true), cartella_(std::move(cartella)) {}
    bool chooseFolder(const FolderRequest&, QString* c) override {
        *c = cartella_;
        return true;
    }

private:
    QString cartella_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: archive_backup ARCHIVE.rdb FOLDER [OBJECTS]\n");
        return 2;
    }
    const QString archivio = QFileInfo(args[0]).absoluteFilePath();
    const QString cartella = QFileInfo(args[1]).absoluteFilePath();
    const int oggetti = args.size() > 2 ? args[2].toInt() : 10000;
    QDir().mkpath(cartella);
    QTemporaryDir dati;
    registry::SetSettingsFolder(dati.path());
    registry::SaveSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("PathMod"), dati.path());
    PreparaCartellaDati();
    installPresenter(std::make_unique<PresenterMisura>(cartella));
    const double mb = double(QFileInfo(archivio).size()) / 1e6;

    QElapsedTimer t;
    const QString semplice = cartella + QStringLiteral("/semplice.rdb");
    QFile::remove(semplice);
    t.start();
    if (!QFile::copy(archivio, semplice)) {
        std::fprintf(stderr, "archive_backup: cannot copy %s\n", qPrintable(archivio));
        return 1;
    }
    const double sCopia = double(t.nsecsElapsed()) / 1e9;
    QFile::remove(semplice);

    QFile::remove(cartella + QLatin1Char('/') + QFileInfo(archivio).fileName());
    QString percorso = archivio, destinazione;
    t.restart();
    ChiediPercorsoArchivio(0, ChiaveEsportazioneFiles, true, percorso, destinazione);
    const double sBackup = double(t.nsecsElapsed()) / 1e9;
    if (EsitoAnnullato != 0) {
        std::fprintf(stderr, "archive_backup: the backup failed\n");
        return 1;
    }
    std::printf("archive %.1f MB: plain copy %.3f s (%.0f MB/s), backup %.3f s (%.0f MB/s), ratio %.2f\n", mb, sCopia,
                mb / sCopia, sBackup, mb / sBackup, sCopia / sBackup);

    // An archive naming the generated object files.
    const QString sorgenti = dati.filePath(QStringLiteral("Sorgenti"));
    QDir().mkpath(sorgenti);
    const QString prova = dati.filePath(QStringLiteral("Oggetti.rdb"));
    QFile::copy(PercorsoModulo(), prova);
    QFile::setPermissions(prova, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray contenuto(20000, 'x');
    qint64 byte = 0;
    {
        auto db = WsArchivio.OpenDatabase(prova, true, false, PasswordArchivio());
        db->Execute(QStringLiteral("UPDATE Principale SET Versione = ?"), {VersioneProgramma()});
        jet::TransactionGuard<jet::Database> tr(*db);
        jet::Statement ins(*db, QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) "
                                               "VALUES (?, 'FILE', ?, 10000000, ?)"));
        for (int i = 1; i <= oggetti; ++i) {
            const QString f = sorgenti + QStringLiteral("/f%1.jpg").arg(i);
            QFile file(f);
            if (file.open(QIODevice::WriteOnly)) byte += file.write(contenuto);
            const QString id = QStringLiteral("O%1").arg(i);
            ins.exec({id, id, f});
        }
        tr.Commit();
        db->Close();
    }
    const QString copie = cartella + QStringLiteral("/Oggetti/");
    QDir(copie).removeRecursively();
    QDir().mkpath(copie);
    CopiaOggettiLavoro lavoro;
    lavoro.PercorsoArchivio = prova;
    lavoro.PercorsoCartella = copie;
    lavoro.Politica = CopiaOggettiLavoro::Sovrascrivi;
    t.restart();
    lavoro.CopiaOggetti(false, QString());
    const double sOggetti = double(t.nsecsElapsed()) / 1e9;
    const int copiati = int(QDir(copie).entryList(QDir::Files).size());
    std::printf("objects: %d of %d copied, %.1f MB, %.3f s, %.0f files/s\n", copiati, oggetti, double(byte) / 1e6, sOggetti,
                copiati / sOggetti);
    if (DbArchivio) DbArchivio->Close();
    return copiati == oggetti ? 0 : 1;
}
