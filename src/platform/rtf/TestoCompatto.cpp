#include "platform/rtf/TestoCompatto.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace stirpo::rtf {

void TestoCompatto::ImpostaDocumento(const QTextDocument& documento) {
    font_ = documento.defaultFont();
    rientro_ = documento.indentWidth();
    letto_ = nullptr;
}

namespace {

// The place of `f` in `formati`, added when new. The document's own index of the format
// is a hint only: an index it gives again is checked against the format.
template <typename Formato>
quint32 postoFormato(QList<Formato>& formati, QHash<int, quint32>& daIndice, int indice, const Formato& f) {
    if (const auto it = daIndice.constFind(indice); it != daIndice.constEnd() && formati[*it] == f) return *it;
    qsizetype i = formati.indexOf(f);
    if (i < 0) {
        formati << f;
        i = formati.size() - 1;
    }
    daIndice.insert(indice, quint32(i));
    return quint32(i);
}

}  // namespace

// A document's format indexes mean nothing in another document.
void TestoCompatto::leggiDa(const QTextDocument* d) {
    if (d == letto_) return;
    letto_ = d;
    daCarattere_.clear();
    daBlocco_.clear();
}

quint32 TestoCompatto::formatoCarattere(const QTextDocument* d, int indice, const QTextCharFormat& f) {
    leggiDa(d);
    return postoFormato(caratteri_, daCarattere_, indice, f);
}

quint32 TestoCompatto::formatoBlocco(const QTextDocument* d, int indice, const QTextBlockFormat& f) {
    leggiDa(d);
    return postoFormato(blocchi_, daBlocco_, indice, f);
}

void TestoCompatto::Aggiungi(const QTextBlock& blocco) {
    const QTextDocument* d = blocco.document();
    Paragrafo p;
    p.primoPezzo = quint32(pezzi_.size());
    p.formatoBlocco = formatoBlocco(d, blocco.blockFormatIndex(), blocco.blockFormat());
    p.formatoCarattere = formatoCarattere(d, blocco.charFormatIndex(), blocco.charFormat());
    paragrafi_ << p;
    for (auto it = blocco.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid()) continue;
        const QTextCharFormat f = fr.charFormat();
        if (f.isImageFormat()) {
            const QString nome = f.toImageFormat().name();
            if (!immagini_.contains(nome)) {
                const QVariant risorsa = d->resource(QTextDocument::ImageResource, QUrl(nome));
                if (risorsa.isValid()) immagini_.insert(nome, risorsa);
            }
        }
        testo_ += fr.text().toUtf8();
        Pezzo z;
        z.fine = quint32(testo_.size());
        z.formato = formatoCarattere(d, fr.charFormatIndex(), f);
        pezzi_ << z;
    }
}

void TestoCompatto::Travasa(QTextDocument& documento) {
    if (documento.blockCount() < 2) return;
    const QTextBlock ultimo = documento.lastBlock();
    for (QTextBlock b = documento.begin(); b.isValid() && b != ultimo; b = b.next()) Aggiungi(b);
    const QTextBlockFormat formato = ultimo.blockFormat();
    const QTextCharFormat carattere = ultimo.charFormat();
    QTextCursor c(&documento);
    c.setPosition(ultimo.position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // The paragraph left is now the first one: it keeps its own formats.
    c.setBlockFormat(formato);
    c.setBlockCharFormat(carattere);
}

void TestoCompatto::TravasaTutto(QTextDocument& documento) {
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) Aggiungi(b);
    // Emptied by a removal rather than clear(), which would also forget its default font
    // and its pictures.
    QTextCursor c(&documento);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setBlockCharFormat(QTextCharFormat());
}

std::pair<qsizetype, qsizetype> TestoCompatto::PezziDi(qsizetype i) const {
    const qsizetype primo = paragrafi_[i].primoPezzo;
    const qsizetype fine = i + 1 < paragrafi_.size() ? qsizetype(paragrafi_[i + 1].primoPezzo) : pezzi_.size();
    return {primo, fine};
}

QString TestoCompatto::TestoPezzo(qsizetype i) const {
    const qsizetype inizio = i > 0 ? qsizetype(pezzi_[i - 1].fine) : 0;
    return QString::fromUtf8(testo_.constData() + inizio, qsizetype(pezzi_[i].fine) - inizio);
}

void TestoCompatto::Versa(QTextDocument& documento, qsizetype da, qsizetype a) const {
    QTextCursor c(&documento);
    c.movePosition(QTextCursor::End);
    a = std::min(a, paragrafi_.size());
    bool inPrimo = documento.isEmpty() && documento.blockCount() == 1;
    for (qsizetype i = da; i < a; ++i) {
        const Paragrafo& p = paragrafi_[i];
        if (inPrimo) {
            inPrimo = false;
            c.setBlockFormat(blocchi_[p.formatoBlocco]);
            c.setBlockCharFormat(caratteri_[p.formatoCarattere]);
        } else {
            c.insertBlock(blocchi_[p.formatoBlocco], caratteri_[p.formatoCarattere]);
        }
        const auto [primo, fine] = PezziDi(i);
        for (qsizetype z = primo; z < fine; ++z) {
            const QTextCharFormat& f = caratteri_[pezzi_[z].formato];
            if (f.isImageFormat()) {
                const QString nome = f.toImageFormat().name();
                const QUrl url(nome);
                if (!documento.resource(QTextDocument::ImageResource, url).isValid() && immagini_.contains(nome))
                    documento.addResource(QTextDocument::ImageResource, url, immagini_.value(nome));
            }
            c.insertText(TestoPezzo(z), f);
        }
    }
}

}  // namespace stirpo::rtf
