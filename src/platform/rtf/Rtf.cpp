#include "platform/rtf/Rtf.h"

#include "platform/rtf/TestoCompatto.h"
#include "platform/shell/FileIntero.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace stirpo::rtf {

namespace {

int twip(double unita) { return int(std::lround(unita * TwipPerUnitaDocumento)); }

// Text as RTF: ASCII as it is (the three special characters escaped), everything else
// as a signed 16-bit \u escape with "?" for readers that know no Unicode.
void testo(QByteArray& out, QStringView t) {
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (u == '\r') {
            // A CR of a CR LF pair: the pair ends a paragraph already.
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // Other control characters have no place in the text.
        } else {
            out += "\\u";
            out += QByteArray::number(int(qint16(u)));
            out += '?';
        }
    }
}

// The writing of one file: the tables, then the paragraphs of a document and of a
// compact text after it, handed to the device a piece at a time.
class Scrittura {
public:
    Scrittura(const QFont& predefinito, qreal larghezzaRientro) : predefinito_(predefinito), rientro_(larghezzaRientro) {
        font(predefinito.family());
    }

    // Every font and colour a format names goes into the tables, in the formats' order.
    void Registra(const QTextCharFormat& cf) {
        const QStringList famiglie = cf.fontFamilies().toStringList();
        if (!famiglie.isEmpty()) font(famiglie.first());
        if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().color().isValid()) colore(cf.foreground().color());
    }
    void Registra(const QTextDocument& d) {
        for (const QTextFormat& f : d.allFormats())
            if (f.isCharFormat()) Registra(f.toCharFormat());
    }

    bool Testa(QIODevice& dev) {
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < font_.size(); ++i) {
            out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            testo(out_, font_[i]);
            out_ += ";}";
        }
        out_ += "}\n{\\colortbl;";
        for (const QColor& c : colori_)
            out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                    QByteArray::number(c.blue()) + ';';
        out_ += "}\n";
        return svuota(dev, false);
    }

    bool Paragrafi(QIODevice& dev, const QTextDocument& d) {
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            // A paragraph of a table's cell: the row is defined before its first cell.
            QTextTable* tabella = QTextCursor(b).currentTable();
            const QTextTableCell cella = tabella ? tabella->cellAt(b.position()) : QTextTableCell();
            if (cella.isValid() && cella.column() == 0 && b.position() == cella.firstPosition()) {
                separa();
                riga(*tabella, cella.row());
            }
            apri(b.blockFormat(), b.charFormat(), cella.isValid());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.isValid()) continue;
                frammento(fr.charFormat(), fr.text(), [&d](const QString& nome) {
                    return d.resource(QTextDocument::ImageResource, QUrl(nome));
                });
            }
            if (cella.isValid() && b.position() + b.length() - 1 == cella.lastPosition()) {
                out_ += "\\cell";
                if (cella.column() + cella.columnSpan() >= tabella->columns()) out_ += "\\row\n";
                dopoCella_ = true;
            }
            if (!svuota(dev, false)) return false;
        }
        return true;
    }

    bool Paragrafi(QIODevice& dev, const TestoCompatto& t, qsizetype da) {
        for (qsizetype i = da; i < t.Paragrafi(); ++i) {
            const TestoCompatto::Paragrafo& p = t.ParagrafoN(i);
            apri(t.FormatoBlocco(p), t.FormatoCarattere(p.formatoCarattere));
            const auto [primo, fine] = t.PezziDi(i);
            for (qsizetype z = primo; z < fine; ++z)
                frammento(t.FormatoCarattere(t.PezzoN(z).formato), t.TestoPezzo(z),
                          [&t](const QString& nome) { return t.Immagine(nome); });
            if (!svuota(dev, false)) return false;
        }
        return true;
    }

    bool Fine(QIODevice& dev) {
        out_ += "\\par\n}\r\n";
        return svuota(dev, true);
    }

private:
    bool svuota(QIODevice& dev, bool sempre) {
        if (!sempre && out_.size() <= (1 << 20)) return true;
        const bool ok = dev.write(out_) == out_.size();
        out_.clear();
        return ok;
    }

    int font(const QString& famiglia) {
        const QString f = famiglia.isEmpty() ? QStringLiteral("Arial") : famiglia;
        const qsizetype i = font_.indexOf(f);
        if (i >= 0) return int(i);
        font_ << f;
        return int(font_.size() - 1);
    }
    int colore(const QColor& c) {
        const qsizetype i = colori_.indexOf(c);
        if (i >= 0) return int(i + 1);
        colori_ << c;
        return int(colori_.size());
    }

    // The break after the paragraph before; none at the start, nor after a table's cell
    // (the cell's end closes it).
    void separa() {
        if (!primo_ && !dopoCella_) out_ += "\\par\n";
        primo_ = false;
        dopoCella_ = false;
    }

    // A table row's definition: its cells' right edges in twips (fixed widths as given,
    // any other share of the page's text equally) with thin borders; a header row is
    // repeated on each page.
    void riga(const QTextTable& t, int r) {
        const QTextTableFormat f = t.format();
        const QList<QTextLength> misure = f.columnWidthConstraints();
        out_ += "\\trowd\\trgaph40";
        if (r < f.headerRowCount()) out_ += "\\trhdr";
        constexpr int kPagina = 9638;
        int bordo = 0;
        for (int c = 0; c < t.columns(); ++c) {
            const QTextLength m = misure.value(c);
            bordo += m.type() == QTextLength::FixedLength ? twip(m.rawValue()) : kPagina / std::max(1, t.columns());
            out_ += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                    "\\cellx" + QByteArray::number(bordo);
        }
        out_ += '\n';
        // The row's first paragraph follows its definition without a break.
        dopoCella_ = true;
    }

    // A paragraph's opening: the break after the one before, its alignment, indents, tab
    // stops and its own character format; a cell's paragraph says it stands in a table.
    void apri(const QTextBlockFormat& f, const QTextCharFormat& cf, bool inTabella = false) {
        separa();
        out_ += "\\pard";
        if (inTabella) out_ += "\\intbl";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) out_ += "\\qc";
        else if (a & Qt::AlignRight) out_ += "\\qr";
        else if (a & Qt::AlignJustify) out_ += "\\qj";
        else out_ += "\\ql";
        const int sinistra = twip(f.leftMargin() + f.indent() * rientro_);
        if (sinistra != 0) out_ += "\\li" + QByteArray::number(sinistra);
        if (f.textIndent() != 0) out_ += "\\fi" + QByteArray::number(twip(f.textIndent()));
        // Tab stops: a list written as text lines its columns up with them.
        for (const QTextOption::Tab& t : f.tabPositions()) {
            if (t.type == QTextOption::RightTab) out_ += "\\tqr";
            else if (t.type == QTextOption::CenterTab) out_ += "\\tqc";
            out_ += "\\tx" + QByteArray::number(twip(t.position));
        }
        // The paragraph's own size, so that an empty paragraph keeps its height.
        out_ += carattere(cf);
        out_ += ' ';
    }

    template <typename Risorsa>
    void frammento(const QTextCharFormat& cf, const QString& t, Risorsa&& risorsa) {
        if (cf.isImageFormat()) {
            immagini(cf.toImageFormat(), int(t.size()), risorsa(cf.toImageFormat().name()));
            return;
        }
        out_ += '{';
        out_ += carattere(cf);
        out_ += ' ';
        testo(out_, t);
        out_ += '}';
    }

    QByteArray carattere(const QTextCharFormat& cf) {
        QByteArray out = "\\plain";
        const QFont f = cf.font();
        const QStringList famiglie = cf.fontFamilies().toStringList();
        out += "\\f" + QByteArray::number(font(famiglie.isEmpty() ? predefinito_.family() : famiglie.first()));
        double punti = cf.fontPointSize();
        if (punti <= 0) punti = predefinito_.pointSizeF();
        if (punti <= 0) punti = 10;
        out += "\\fs" + QByteArray::number(int(std::lround(punti * 2)));
        if (f.bold() || cf.fontWeight() >= QFont::DemiBold) out += "\\b";
        if (cf.fontItalic()) out += "\\i";
        if (cf.fontUnderline()) out += "\\ul";
        if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor c = cf.foreground().color();
            if (c.isValid()) out += "\\cf" + QByteArray::number(colore(c));
        }
        return out;
    }

    // Each picture of a fragment (one character per picture) as a PNG.
    void immagini(const QTextImageFormat& f, int quante, const QVariant& risorsa) {
        QImage img = risorsa.value<QImage>();
        if (img.isNull()) img.loadFromData(risorsa.toByteArray());
        if (img.isNull()) return;
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "PNG")) return;
        const double larghezza = f.width() > 0 ? f.width() : img.width();
        const double altezza = f.height() > 0 ? f.height() : img.height();
        // The picture's text is made once for all its characters.
        const QByteArray hex = png.toHex();
        for (int n = 0; n < quante; ++n) {
            out_ += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                    QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(twip(larghezza)) +
                    "\\pichgoal" + QByteArray::number(twip(altezza)) + '\n';
            for (qsizetype i = 0; i < hex.size(); i += 128) {
                out_.append(QByteArrayView(hex).sliced(i, std::min<qsizetype>(128, hex.size() - i)));
                out_ += '\n';
            }
            out_ += '}';
        }
    }

    QFont predefinito_;
    qreal rientro_;
    QStringList font_;
    QList<QColor> colori_;
    QByteArray out_;
    bool primo_ = true;
    bool dopoCella_ = false;
};

// The document, then paragraphs [da, end) of the compact text when there is one.
bool scrivi(QIODevice& dev, const QTextDocument* d, const TestoCompatto* t, qsizetype da) {
    Scrittura s(d ? d->defaultFont() : t->FontPredefinito(), d ? d->indentWidth() : t->LarghezzaRientro());
    if (d) s.Registra(*d);
    if (t)
        for (const QTextCharFormat& f : t->FormatiCarattere()) s.Registra(f);
    if (!s.Testa(dev)) return false;
    if (d && !s.Paragrafi(dev, *d)) return false;
    if (t && !s.Paragrafi(dev, *t, da)) return false;
    return s.Fine(dev);
}

}  // namespace

QByteArray InRtf(const QTextDocument& documento) {
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    scrivi(buf, &documento, nullptr, 0);
    return dati;
}

QByteArray InRtf(const TestoCompatto& testo) {
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    scrivi(buf, nullptr, &testo, 0);
    return dati;
}

bool ScrittoreRtf::Scrivi(const QTextDocument& documento, const QString& percorso) {
    return scrivi(&documento, nullptr, 0, percorso);
}

bool ScrittoreRtf::Scrivi(const TestoCompatto& testo, const QString& percorso) {
    return scrivi(nullptr, &testo, 0, percorso);
}

bool ScrittoreRtf::Scrivi(const QTextDocument& documento, const TestoCompatto& coda, qsizetype da, const QString& percorso) {
    return scrivi(&documento, &coda, da, percorso);
}

bool ScrittoreRtf::scrivi(const QTextDocument* documento, const TestoCompatto* coda, qsizetype da, const QString& percorso) {
    errore_.clear();
    return shell::WriteWhole(percorso, [&](QIODevice& file) {
        if (rtf::scrivi(file, documento, coda, da)) return true;
        errore_ = file.errorString();
        return false;
    }, errore_);
}

}  // namespace stirpo::rtf
