#pragma once
// The printer of the program: one QPrinter, a printer of the system or a PDF file, which
// the printer record is read from and charts and test pages print on; and the choice of
// the printer dialog (NomeStampante), which ImpostaStampante makes the current printer.

#include <QPrinter>
#include <functional>
#include <memory>

class QWidget;

namespace stirpo {

struct RecordStampante;

// The current printer (the system's default printer at first use).
QPrinter& StampanteCorrente();
// The choice of the last printer dialog; null before the first.
std::unique_ptr<QPrinter>& NomeStampante();

// Reads a printer's sheet in twips; false when it is no printer that can print (a system
// printer that is not installed, a PDF output without a file).
bool LeggiRecordStampante(const QPrinter& stampante, RecordStampante& r);

// The printer dialog: shows it on the printer given, true when the user confirms. Tests
// put a double here.
using DialogoStampante = std::function<bool(QPrinter&, QWidget*)>;
DialogoStampante& DialogoStampanteCorrente();

// Makes a new choice preset from the current printer and shows the printer dialog over
// it; false when cancelled (no message).
bool LeggiStampante(QWidget* proprietario);
// Makes the choice the current printer with its page settings and reads the printer
// record again (DescriviStampante); its result.
bool ImpostaStampante();

// With no printer that can be read: the current printer becomes the PDF printer (a file
// in the user's documents unless one was chosen before) and the printer dialog shows it,
// so that the chart goes to a PDF file; true when a printer that can print was chosen.
bool OffriStampantePdf(QWidget* proprietario);

// Installs the printer reader and the print-job opener over the current printer. A job
// on the PDF printer whose file exists asks before replacing it.
void CollegaStampanteQt();
// After a run of print jobs: where the PDF file went, when the printer is a PDF file.
void DiPdfScritti();
// Forgets the current printer and the choice (tests).
void AzzeraStampanteQt();

}  // namespace stirpo
