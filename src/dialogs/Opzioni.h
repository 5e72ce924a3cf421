#pragma once
// What the options dialog decides without a widget: the page a caller asks for, the
// start-window choices, the folders it offers for shared files, the wallpaper names it
// takes, and whether the installed fonts can draw names in any script.

#include <QFontDatabase>
#include <QString>
#include <QVector>
#include <functional>

namespace stirpo {

// The page a caller asks of the options dialog: 0 none, 2 the programs page, 5 the
// shared-files page. The dialog clears it once it has shown the page.
inline qint16 PaginaOpzioni = 0;

// One start-window choice: the value kept in FinestraIniziale and its caption's texts
// (a list's caption is text 680, a blank and the second text).
struct SceltaFinestraIniziale {
    int valore;
    int testo;
    int testo2;   // 0: the caption is the first text alone
};
// The choices in the order the dialog lays them out.
const QVector<SceltaFinestraIniziale>& ScelteFinestraIniziale();
// The caption of a choice in the current language.
QString DidascaliaFinestraIniziale(const SceltaFinestraIniziale& scelta);
// True when a start-window value has a choice of its own.
bool FinestraInizialeConScelta(int valore);

// The sub-folder of the home folder a cloud button looks for (1 Dropbox, 2 Google Drive,
// 3 OneDrive, 4 SkyDrive); "" for any other index.
QString NomeCartellaNuvola(int indice);

// The folders offered for shared files: the user's own data folder, the folder shared
// with the other users, and the home folder (where the cloud services keep theirs).
QString CartellaPersonale();
QString CartellaPubblica();
QString CartellaUtente();

// True when a wallpaper name ends in "bmp", "jpg" or "gif", in any letter case.
bool SfondoAccettabile(const QString& nome);

// A font the system offers, with the scripts it covers.
struct CarattereInstallato {
    QString famiglia;
    QList<QFontDatabase::WritingSystem> scritture;
};
using ElencoCaratteri = std::function<QVector<CarattereInstallato>()>;
// Replaces the list of installed fonts (tests); an empty function restores the system's.
void ImpostaElencoCaratteri(ElencoCaratteri elenco);
// The scripts the Unicode option asks the fonts to draw.
const QList<QFontDatabase::WritingSystem>& ScrittureUnicode();
// True when every script of ScrittureUnicode is drawn by some installed font: Qt's
// fallback takes each script from whichever font has it.
bool CaratteriUnicodeDisponibili();

// The options dialog, modal. OpzioniMostrate is true while it is shown, when a second
// modal showing cannot be.
void MostraOpzioni();
bool OpzioniMostrate();

}  // namespace stirpo
