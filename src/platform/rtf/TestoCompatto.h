#pragma once
// Rich text kept compact: paragraphs moved out of a QTextDocument with their formats
// (each kept once), their text (as UTF-8) and their pictures, to be written as RTF or put
// back into a document a part at a time. A document costs about ten times its text per
// paragraph; a long report waits here until it is shown or saved.

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <QVariant>

class QTextBlock;
class QTextDocument;

namespace stirpo::rtf {

class TestoCompatto {
public:
    // A paragraph's formats and the span of its pieces.
    struct Paragrafo {
        quint32 primoPezzo = 0;     // index of its first piece; its last is the next paragraph's first - 1
        quint32 formatoBlocco = 0;
        quint32 formatoCarattere = 0;
    };
    // A piece of text in one character format: its end in the UTF-8 text (it starts where
    // the one before it ends).
    struct Pezzo {
        quint32 fine = 0;
        quint32 formato = 0;
    };

    // The default font and the indent step of the documents it is read from.
    void ImpostaDocumento(const QTextDocument& documento);
    QFont FontPredefinito() const { return font_; }
    qreal LarghezzaRientro() const { return rientro_; }

    // Appends one paragraph of a document, as its fragments read it.
    void Aggiungi(const QTextBlock& blocco);
    // Moves every paragraph of the document but the last into this text and removes them
    // from the document; the last one stays as it was (formats and text), so a caret at its
    // end writes on as before. The document's undo must be off.
    void Travasa(QTextDocument& documento);
    // Moves every paragraph of the document into this text and empties the document (its
    // default font and pictures stay).
    void TravasaTutto(QTextDocument& documento);

    qsizetype Paragrafi() const { return paragrafi_.size(); }
    bool isEmpty() const { return paragrafi_.isEmpty(); }
    // Appends paragraphs [da, a) at the end of a document: into its first paragraph while
    // the document is empty, else each opening a paragraph of its own.
    void Versa(QTextDocument& documento, qsizetype da, qsizetype a) const;

    // What the RTF writer reads.
    const QList<QTextCharFormat>& FormatiCarattere() const { return caratteri_; }
    const QTextBlockFormat& FormatoBlocco(const Paragrafo& p) const { return blocchi_[p.formatoBlocco]; }
    const QTextCharFormat& FormatoCarattere(quint32 i) const { return caratteri_[i]; }
    const Paragrafo& ParagrafoN(qsizetype i) const { return paragrafi_[i]; }
    // The pieces of paragraph i: [primo, fine).
    std::pair<qsizetype, qsizetype> PezziDi(qsizetype i) const;
    const Pezzo& PezzoN(qsizetype i) const { return pezzi_[i]; }
    QString TestoPezzo(qsizetype i) const;
    // A picture by the name its format gives it; invalid when unknown.
    QVariant Immagine(const QString& nome) const { return immagini_.value(nome); }

private:
    quint32 formatoCarattere(const QTextDocument* d, int indice, const QTextCharFormat& f);
    quint32 formatoBlocco(const QTextDocument* d, int indice, const QTextBlockFormat& f);
    void leggiDa(const QTextDocument* d);

    QFont font_;
    qreal rientro_ = 40;
    QList<QTextCharFormat> caratteri_;
    QList<QTextBlockFormat> blocchi_;
    QList<Paragrafo> paragrafi_;
    QList<Pezzo> pezzi_;
    QByteArray testo_;
    QHash<QString, QVariant> immagini_;
    // The formats of the document being read, by its own indexes: looked up once each.
    const QTextDocument* letto_ = nullptr;
    QHash<int, quint32> daCarattere_, daBlocco_;
};

}  // namespace stirpo::rtf
