#pragma once
// The start-up check for a newer version. The address of the version page is the setting
// "versione" of section "Generale" (empty: no check). The page answers with the newest
// revision on its first line and the installer's SHA-256 (64 hexadecimal digits) on its
// second; the installer is "radiinst.exe" at the root of the same server. On the user's
// yes the installer is downloaded into the download folder and verified; it is never
// started by the program.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace stirpo {

// The program's own revision (the third part of its version number).
int RevisioneProgramma();

// What the version page says.
struct PaginaVersione {
    bool numero = false;      // the first line is a number
    bool inIntervallo = false;  // and it fits a 16-bit integer
    int revisione = 0;
    QByteArray sha256;        // raw bytes; empty when the second line is not a checksum
};
PaginaVersione LeggiPaginaVersione(const QByteArray& corpo);

// The installer's address on the version page's server.
QUrl IndirizzoInstallatore(const QUrl& pagina);
// Where the installer is saved: CartellaScaricamenti, else the user's download folder
// (the home folder when the system names none).
inline QString CartellaScaricamenti;
QString FileInstallatore();

// Time limits: the page at start-up (the whole wait), the download (the longest pause
// without data).
inline int LimitePaginaMs = 4000;
inline int LimiteScaricamentoMs = 30000;

// The check, called once by start-up; silent when the page cannot be reached.
void ControllaVersione();

}  // namespace stirpo
