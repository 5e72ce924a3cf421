#include "platform/rtf/Rtf.h"

#include "platform/shell/FileIntero.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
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

class Scrittura {
public:
    explicit Scrittura(const QTextDocument& d) : doc_(d) {
        font(d.defaultFont().family());
    }

    // The tables first (every font and colour the document's formats name), then the
    // paragraphs, handed to the device a piece at a time.
    bool Esegui(QIODevice& dev) {
        for (const QTextFormat& f : doc_.allFormats()) {
            if (!f.isCharFormat()) continue;
            const QTextCharFormat cf = f.toCharFormat();
            const QStringList famiglie = cf.fontFamilies().toStringList();
            if (!famiglie.isEmpty()) font(famiglie.first());
            if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().color().isValid())
                colore(cf.foreground().color());
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < font_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            testo(out, font_[i]);
            out += ";}";
        }
        out += "}\n{\\colortbl;";
        for (const QColor& c : colori_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        out += "}\n";
        bool primo = true;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (!primo) out += "\\par\n";
            primo = false;
            paragrafo(out, b);
            if (out.size() > (1 << 20)) {
                if (dev.write(out) != out.size()) return false;
                out.clear();
            }
        }
        out += "\\par\n}\r\n";
        return dev.write(out) == out.size();
    }

private:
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

    void paragrafo(QByteArray& out, const QTextBlock& b) {
        const QTextBlockFormat f = b.blockFormat();
        out += "\\pard";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) out += "\\qc";
        else if (a & Qt::AlignRight) out += "\\qr";
        else if (a & Qt::AlignJustify) out += "\\qj";
        else out += "\\ql";
        const int sinistra = twip(f.leftMargin() + f.indent() * doc_.indentWidth());
        if (sinistra != 0) out += "\\li" + QByteArray::number(sinistra);
        if (f.textIndent() != 0) out += "\\fi" + QByteArray::number(twip(f.textIndent()));
        // Tab stops: a list written as text lines its columns up with them.
        for (const QTextOption::Tab& t : f.tabPositions()) {
            if (t.type == QTextOption::RightTab) out += "\\tqr";
            else if (t.type == QTextOption::CenterTab) out += "\\tqc";
            out += "\\tx" + QByteArray::number(twip(t.position));
        }
        // The paragraph's own size, so that an empty paragraph keeps its height.
        out += carattere(b.charFormat());
        out += ' ';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            if (cf.isImageFormat()) {
                immagini(out, fr);
                continue;
            }
            out += '{';
            out += carattere(cf);
            out += ' ';
            testo(out, fr.text());
            out += '}';
        }
    }

    QByteArray carattere(const QTextCharFormat& cf) {
        QByteArray out = "\\plain";
        const QFont f = cf.font();
        const QStringList famiglie = cf.fontFamilies().toStringList();
        out += "\\f" + QByteArray::number(font(famiglie.isEmpty() ? doc_.defaultFont().family() : famiglie.first()));
        double punti = cf.fontPointSize();
        if (punti <= 0) punti = doc_.defaultFont().pointSizeF();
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

    // Each picture of the fragment (one character per picture) as a PNG.
    void immagini(QByteArray& out, const QTextFragment& fr) {
        const QTextImageFormat f = fr.charFormat().toImageFormat();
        const QVariant risorsa = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage img = risorsa.value<QImage>();
        if (img.isNull()) img.loadFromData(risorsa.toByteArray());
        if (img.isNull()) return;
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "PNG")) return;
        const double larghezza = f.width() > 0 ? f.width() : img.width();
        const double altezza = f.height() > 0 ? f.height() : img.height();
        for (int n = 0; n < fr.length(); ++n) {
            out += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                   QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(twip(larghezza)) +
                   "\\pichgoal" + QByteArray::number(twip(altezza)) + '\n';
            const QByteArray hex = png.toHex();
            for (qsizetype i = 0; i < hex.size(); i += 128) {
                out += hex.mid(i, 128);
                out += '\n';
            }
            out += '}';
        }
    }

    const QTextDocument& doc_;
    QStringList font_;
    QList<QColor> colori_;
};

}  // namespace

QByteArray InRtf(const QTextDocument& documento) {
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    Scrittura(documento).Esegui(buf);
    return dati;
}

bool ScrittoreRtf::Scrivi(const QTextDocument& documento, const QString& percorso) {
    errore_.clear();
    return shell::WriteWhole(percorso, [&](QIODevice& file) {
        if (Scrittura(documento).Esegui(file)) return true;
        errore_ = file.errorString();
        return false;
    }, errore_);
}

}  // namespace stirpo::rtf
