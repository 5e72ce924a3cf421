#include "dialogs/Opzioni.h"

#include "store/Servizi.h"
#include "store/Testi.h"

#include <QDir>
#include <QStandardPaths>

namespace stirpo {

namespace {

bool gOpzioni = false;  // the options dialog is shown

}  // namespace

const QVector<SceltaFinestraIniziale>& ScelteFinestraIniziale() {
    static const QVector<SceltaFinestraIniziale> scelte{
        {0, 142, 0},   {1, 141, 0},   {2, 139, 0},   {3, 140, 0},   {4, 618, 0},   {8, 738, 0},
        {9, 138, 0},   {10, 362, 0},  {15, 305, 0},  {20, 680, 247}, {21, 680, 248}, {22, 680, 249},
        {23, 680, 250}, {24, 680, 251}, {28, 680, 255}, {29, 680, 245}, {30, 680, 246}, {16, 718, 0},
    };
    return scelte;
}

QString DidascaliaFinestraIniziale(const SceltaFinestraIniziale& scelta) {
    if (scelta.testo2 == 0) return VocStr(scelta.testo);
    return VocStr(scelta.testo) + QLatin1Char(' ') + VocStr(scelta.testo2);
}

bool FinestraInizialeConScelta(int valore) {
    for (const auto& s : ScelteFinestraIniziale())
        if (s.valore == valore) return true;
    return false;
}

QString NomeCartellaNuvola(int indice) {
    switch (indice) {
    case 1: return QStringLiteral("Dropbox");
    case 2: return QStringLiteral("Google Drive");
    case 3: return QStringLiteral("OneDrive");
    case 4: return QStringLiteral("SkyDrive");
    default: return {};
    }
}

namespace {

QString senzaSeparatore(QString percorso) {
    while (percorso.size() > 1 && percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
    return percorso;
}

}  // namespace

QString CartellaPersonale() {
    return senzaSeparatore(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString CartellaPubblica() {
    return senzaSeparatore(QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation));
}

QString CartellaUtente() { return senzaSeparatore(QDir::homePath()); }

bool SfondoAccettabile(const QString& nome) {
    const QString fine = nome.right(3);
    return fine.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0 ||
           fine.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           fine.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}

namespace {

QVector<CarattereInstallato> caratteriDiSistema() {
    QVector<CarattereInstallato> out;
    for (const QString& famiglia : QFontDatabase::families()) out.push_back({famiglia, QFontDatabase::writingSystems(famiglia)});
    return out;
}

ElencoCaratteri& elenco() {
    static ElencoCaratteri e;
    return e;
}

}  // namespace

void ImpostaElencoCaratteri(ElencoCaratteri e) { elenco() = std::move(e); }

const QList<QFontDatabase::WritingSystem>& ScrittureUnicode() {
    // The scripts of the names a family history meets most beside the Latin ones.
    static const QList<QFontDatabase::WritingSystem> scritture{QFontDatabase::Latin, QFontDatabase::Greek,
                                                               QFontDatabase::Cyrillic, QFontDatabase::Hebrew,
                                                               QFontDatabase::Arabic};
    return scritture;
}

bool CaratteriUnicodeDisponibili() {
    const QVector<CarattereInstallato> caratteri = elenco() ? elenco()() : caratteriDiSistema();
    for (QFontDatabase::WritingSystem s : ScrittureUnicode()) {
        bool coperta = false;
        for (const auto& c : caratteri)
            if (c.scritture.contains(s)) {
                coperta = true;
                break;
            }
        if (!coperta) return false;
    }
    return true;
}

// The options dialog, as CollegaOpzioni (dialogs) put it into the services; a list
// reads OpzioniMostrate while it is shown. Without the dialog nothing shows.
void MostraOpzioni() {
    gOpzioni = true;
    if (const auto& dialogo = Servizi().MostraOpzioni) dialogo();
    gOpzioni = false;
}

bool OpzioniMostrate() { return gOpzioni; }

}  // namespace stirpo
