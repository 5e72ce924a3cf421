#pragma once
// A fixture for GEDCOM import and check tests: a fresh archive from the module file,
// the GEDCOM variables and window hooks reset, small files written in the temporary
// folder, and the import run without dialogs.

#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable failure messages for texts (gtest would print them as containers of
// characters) and values.
namespace testing::internal {
template <>
class UniversalPrinter<QString> {
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
}  // namespace testing::internal
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("<null>") : v.toString().toStdString());
}

namespace stirpo::test {

class GedcomFixture : public StoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the given lines (CR LF line ends) in the temporary folder.
    QString scriviGed(const QString& nome, const QStringList& righe);
    // Imports a file into the open archive without dialogs (Tipo 12), answering the
    // final question with risposta.
    void importa(const QString& file, int risposta = 6, const QString& fase = QString());
    // The archive's bytes, read with the archive closed (an open archive is locked).
    QByteArray byteArchivio();

    QString archivio;
};

// Records of a GEDCOM file counted by a plain line scan: level-0 lines "0 @x@ TAG".
int ContaRecordGedcom(const QString& file, const QString& tag);
// The lines of a file split at CR, LF or both, byte-order mark dropped, empty lines kept.
QList<QByteArray> RigheFile(const QString& file);
// The values of a file's DATE lines, in file order (a line "n DATE" alone gives ""),
// those of the header left out: the export writes a header of its own. Blanks in front
// are kept, those at the end dropped (no GEDCOM line of the export ends with a blank).
QStringList ValoriDataGedcom(const QString& file, bool utf8);

}  // namespace stirpo::test
