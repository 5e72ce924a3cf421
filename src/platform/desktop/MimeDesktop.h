#pragma once
// The freedesktop MIME database and desktop entries: the type of a file, the
// application the desktop opens it with, the command that starts it, and the
// association of an extension with a program in the user's data folder.

#include <QString>
#include <QStringList>

namespace stirpo::desktop {

// The XDG base folders, from the environment with the standard fall-backs.
QString DataHome();
QStringList DataDirs();      // without DataHome
QString ConfigHome();
QStringList ConfigDirs();    // without ConfigHome

// The MIME type of a file name by its extension; our own registrations in the user's
// data folder first, then the system database. "" when unknown.
QString MimeTypeForName(const QString& fileName);
// The MIME type of an existing file (name, then content).
QString MimeTypeForFile(const QString& path);

struct DesktopApp {
    QString id;              // "org.gnome.Evolution.desktop"; empty when none
    QString file;            // the .desktop file
    QString name;
    QString exec;            // the Exec line as written
    bool isValid() const { return !id.isEmpty(); }
};

// The application the desktop opens a MIME type with: the defaults of mimeapps.list,
// then added associations, then any application that declares the type; a type with no
// application tries its parent types.
DesktopApp DefaultApplication(const QString& mimeType);
// The application for a file ("" MIME type: none).
DesktopApp ApplicationForFile(const QString& path);
// Reads one desktop entry by its id (invalid when missing or hidden).
DesktopApp FindDesktopApp(const QString& id);

// The program and arguments that open a file with an application: the Exec line split
// by its quoting rules, field codes replaced by the file ("%f", "%u", "%F", "%U"), the
// file appended when the line names none. Empty when the line is unusable.
QStringList ExecArguments(const DesktopApp& app, const QString& file);
// The program path of an application's Exec line ("" when none).
QString ExecProgram(const DesktopApp& app);

// Associates an extension (".ged") with a program: a MIME type named after the class
// with the extension as glob, a desktop entry that opens files with the program, and the
// entry as default for the type in the user's mimeapps.list. False when a file could not
// be written.
bool RegisterExtension(const QString& extension, const QString& className, const QString& program,
                       const QString& description);
// The MIME type RegisterExtension gives a class ("application/x-radicario-ged").
QString MimeTypeForClass(const QString& className);

}  // namespace stirpo::desktop
