#pragma once
// Rich text saved to a file: a QTextDocument written as RTF (text as Unicode escapes,
// the font table, sizes, bold, italic, colour, alignment, left indent, paragraphs and
// pictures as PNG). The file is written whole or not at all: an older file of the same
// name stays as it was when the writing fails.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace stirpo::rtf {

// Twips in one unit of a document's lengths (margins and indents): documents are laid
// out at 96 dots per inch.
inline constexpr double TwipPerUnitaDocumento = 15.0;

// The document as RTF text (7-bit ASCII).
QByteArray InRtf(const QTextDocument& documento);

class ScrittoreRtf {
public:
    // Writes the document into the file; false with errorString() when it cannot.
    bool Scrivi(const QTextDocument& documento, const QString& percorso);
    QString errorString() const { return errore_; }

private:
    QString errore_;
};

}  // namespace stirpo::rtf
