#include "store/CartelleDati.h"
#include "store/PercorsiCostruzione.h"

#include "platform/jet/JetErrors.h"
#include "platform/registry/Registro.h"
#include "platform/shell/OperazioniShell.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/OperazioniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace stirpo {

namespace {

QString gCartellaEseguibile;

// Creates one folder level when missing; its parent must exist.
void AssicuraCartella(const QString& cartella) {
    if (QFileInfo(cartella).isDir()) return;
    if (!QDir().mkdir(cartella))
        throw jet::JetError(jet::Err::PathNotFound, QStringLiteral("Path not found: %1").arg(cartella));
}

bool StessaCartella(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Moves every file of a folder matching a pattern into the target folder, new names on
// collision. When the data folder is the program's folder the source can be the target
// itself: there is nothing to move then.
void SpostaSchema(const QString& cartella, const QString& schema, const QString& bersaglio) {
    if (StessaCartella(cartella, bersaglio)) return;
    const QString sorgente = cartella + QLatin1Char('/') + schema;
    if (!shell::ExpandSource(sorgente).isEmpty())
        OperazioneFile(QStringLiteral("Muovi"), sorgente, bersaglio + QLatin1Char('/'), false, true);
}

void SpostaInCartella(const QString& nome, std::initializer_list<const char*> sorgenti) {
    const QString bersaglio = CartellaDati + QLatin1Char('/') + nome;
    AssicuraCartella(bersaglio);
    for (const char* s : sorgenti) {
        const QString relativo = QString::fromLatin1(s);
        const qsizetype barra = relativo.lastIndexOf(QLatin1Char('/'));
        const QString cartella = barra < 0 ? CartellaEseguibile() : CartellaEseguibile() + QLatin1Char('/') + relativo.left(barra);
        SpostaSchema(cartella, relativo.mid(barra + 1), bersaglio);
    }
}

}  // namespace

QString CartellaEseguibile() {
    if (!gCartellaEseguibile.isEmpty()) return gCartellaEseguibile;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void ImpostaCartellaEseguibile(const QString& cartella) { gCartellaEseguibile = cartella; }

QString CartellaDatiPredefinita() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Radicario");
}

QString ModuloDistribuito() {
    const QString accanto = CartellaEseguibile() + QStringLiteral("/Stirpo.mod");
    return QFileInfo::exists(accanto) ? accanto : ModuloCostruito();
}

namespace {

// The placeholder picture "questione.jpg" the program ships: beside the program, else
// the one of the data folder the build found.
QString SegnapostoDistribuito() {
    const QString accanto = CartellaEseguibile() + QStringLiteral("/questione.jpg");
    return QFileInfo::exists(accanto) ? accanto : CartellaDatiProgetto() + QStringLiteral("/questione.jpg");
}

}  // namespace

void PreparaCartellaDati() {
    QString cartella = QDir::fromNativeSeparators(
        registry::GetSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("PathMod")));
    if (cartella.isEmpty()) cartella = CartellaDatiPredefinita();
    while (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
    CartellaDati = cartella;
    QDir().mkpath(cartella);
    // The picture the strip shows for a person without pictures ("questione.jpg"):
    // copied once, the user may put another in its place.
    const QString segnaposto = cartella + QStringLiteral("/questione.jpg");
    QString errore;
    if (!QFileInfo::exists(segnaposto) && QFileInfo::exists(SegnapostoDistribuito()))
        shell::CopyFileSafely(SegnapostoDistribuito(), segnaposto, &errore);
    // A newer program brings a newer module (its texts, tags and table layout): the copy
    // in the data folder is replaced by it, never by an older one.
    const QFileInfo copia(PercorsoModulo());
    if (copia.exists() && copia.lastModified() >= QFileInfo(ModuloDistribuito()).lastModified()) return;
    if (copia.exists()) QFile::remove(PercorsoModulo());
    if (shell::CopyFileSafely(ModuloDistribuito(), PercorsoModulo(), &errore))
        QFile(PercorsoModulo()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void SpostaInOld() {
    const QString old = CartellaDati + QStringLiteral("/Old");
    AssicuraCartella(old);
    for (const QString& cartella : {CartellaEseguibile(), CartellaEseguibile() + QStringLiteral("/Old")}) {
        if (StessaCartella(cartella, old)) continue;
        // One file at a time, searching again after each: the moved one is gone.
        for (QStringList trovati = shell::ExpandSource(cartella + QStringLiteral("/*.Old")); !trovati.isEmpty();
             trovati = shell::ExpandSource(cartella + QStringLiteral("/*.Old"))) {
            QString destinazione = old + QLatin1Char('/') + NomeFileDaPercorso(trovati.first());
            RinominaInOld(trovati.first(), destinazione);
        }
    }
}

void SpostaInSvg() { SpostaInCartella(QStringLiteral("SVG"), {"*.SVG", "SVG/*.SVG"}); }

void SpostaInGedcom() { SpostaInCartella(QStringLiteral("GEDCOM"), {"*.ged", "GEDCOM/*.ged"}); }

void SpostaInTesti() { SpostaInCartella(QStringLiteral("Testi"), {"Testi/*.*"}); }

void SpostaInCestino() { SpostaInCartella(QStringLiteral("Cestino"), {"Cestino/*.rdb"}); }

QString CartellaRdb() {
    const QString rdb = CartellaDati + QStringLiteral("/Rdb");
    QDir().mkpath(rdb);
    return rdb;
}

void CreaCartelleDati(const QString& cartellaOggetti) {
    const QString radice = cartellaOggetti + QStringLiteral("/Radicario");
    AssicuraCartella(radice);
    for (const char* nome : {"Old", "Cestino", "Testi", "GEDCOM", "Rdb", "SVG", "Oggetti"})
        AssicuraCartella(radice + QLatin1Char('/') + QLatin1String(nome));
}

}  // namespace stirpo
