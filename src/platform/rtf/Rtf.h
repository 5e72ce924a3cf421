#pragma once
// Rich text saved to a file: a QTextDocument written as RTF (text as Unicode escapes,
// the font table, sizes, bold, italic, colour, alignment, left indent, paragraphs and
// pictures as PNG), or the same from a compact text (TestoCompatto.h). The file is
// written whole or not at all: an older file of the same name stays as it was when the
// writing fails.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace stirpo::rtf {

// Twips in one unit of a document's lengths (margins and indents): documents are laid
// out at 96 dots per inch.
inline constexpr double TwipPerUnitaDocumento = 15.0;

class TestoCompatto;

// The document as RTF text (7-bit ASCII).
QByteArray InRtf(const QTextDocument& documento);
// A compact text as RTF: the same bytes as the document its paragraphs came from.
QByteArray InRtf(const TestoCompatto& testo);

class ScrittoreRtf {
public:
    // Writes the document into the file; false with errorString() when it cannot.
    bool Scrivi(const QTextDocument& documento, const QString& percorso);
    // The same for a compact text.
    bool Scrivi(const TestoCompatto& testo, const QString& percorso);
    // A document followed by the paragraphs of a compact text from paragraph da on, as one.
    bool Scrivi(const QTextDocument& documento, const TestoCompatto& coda, qsizetype da, const QString& percorso);
    QString errorString() const { return errore_; }

private:
    bool scrivi(const QTextDocument* documento, const TestoCompatto* coda, qsizetype da, const QString& percorso);
    QString errore_;
};

}  // namespace stirpo::rtf
