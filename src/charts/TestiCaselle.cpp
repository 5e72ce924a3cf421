#include "charts/TestiCaselle.h"

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "platform/jet/JetErrors.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace stirpo {

namespace {

QString senzaBlanchiIniziali(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

// The lines of a caption, ended by CR LF, a lone CR or a lone LF; empty lines kept.
QStringList righeCaption(const QString& testo) {
    QStringList righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c != u'\r' && c != u'\n') continue;
        righe << testo.mid(inizio, i - inizio);
        if (c == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n') ++i;
        inizio = i + 1;
    }
    righe << testo.mid(inizio);
    return righe;
}

}  // namespace

namespace {

// Where a piece of a line breaks: after its last blank, but not after the blank that
// follows a label ("Label: "), so that a label keeps at least the first word of its value;
// after such a blank only when the piece has no other. -1 when the piece has no blank.
qsizetype bloccoACapo(const QString& pezzo) {
    qsizetype ultimo = -1;
    for (qsizetype i = pezzo.size() - 1; i >= 0; --i) {
        if (pezzo.at(i) != QLatin1Char(' ')) continue;
        if (ultimo < 0) ultimo = i;
        if (i > 0 && pezzo.at(i - 1) == QLatin1Char(':')) continue;
        return i;
    }
    return ultimo;
}

// One line broken into pieces of at most 50 characters.
QString spezzaRiga(const QString& Testo) {
    const QString crlf = QStringLiteral("\r\n");
    QString risultato;
    QString resto = Testo;
    while (!resto.isEmpty()) {
        qsizetype presi = resto.size();
        if (resto.size() > 50) {
            const QString pezzo = resto.left(51);
            const qsizetype blank = bloccoACapo(pezzo);
            const QString riga = blank < 0 ? QString() : vb::Trim(pezzo.left(blank + 1));
            if (!riga.isEmpty()) {
                risultato += riga + crlf;
                presi = blank + 1;
            } else {
                // No blank after the first word: the 51 characters go as they stand.
                risultato += pezzo;
                presi = 51;
            }
        } else {
            risultato += vb::Trim(resto);
        }
        resto = senzaBlanchiIniziali(resto.mid(presi));
    }
    return risultato;
}

}  // namespace

QString ACapo50(const QString& Testo) {
    if (!UscitaCarta && !UscitaPowerPoint && !UscitaSvg) return Testo;
    // The lines the text already has are broken each on its own: a block of several
    // lines (a spouse and the marriage) never breaks across its own line ends.
    const QString crlf = QStringLiteral("\r\n");
    const QStringList righe = Testo.split(crlf);
    QString risultato;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (i > 0) risultato += crlf;
        risultato += spezzaRiga(righe.at(i));
    }
    return risultato;
}

QFont& CarattereDumbLab() {
    // Made on first use: a font needs the application's font database.
    static QFont carattere;
    return carattere;
}

MisuraTesto DumbLab(const QString& Caption) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("No font database to measure box texts with."));
    // The drawing font of the measuring font, made again only when that changes: a chart
    // measures thousands of boxes in one font.
    static QFont misura, disegno;
    // The width of each line in that font, kept while the font stays: the names, dates and
    // places of a large chart come back box after box.
    static QHash<QString, double> larghezze;
    const QFont& corrente = CarattereDumbLab();
    if (!(corrente == misura) || disegno.family().isEmpty()) {
        misura = corrente;
        disegno = CarattereDisegno(corrente.family(), float(corrente.pointSizeF()), corrente.bold(), corrente.italic());
        larghezze.clear();
    }
    if (larghezze.size() > 200000) larghezze.clear();
    const QFontMetricsF fm(disegno);
    const QStringList righe = righeCaption(Caption);
    double larghezza = 0;
    for (const QString& r : righe) {
        auto nota = larghezze.constFind(r);
        if (nota == larghezze.constEnd()) nota = larghezze.insert(r, fm.horizontalAdvance(r));
        larghezza = std::max(larghezza, *nota);
    }
    return {larghezza, righe.size() * fm.lineSpacing()};
}

QFont CarattereDisegno(const QString& nome, float punti, bool grassetto, bool corsivo) {
    QFont f(nome);
    // Twenty twips a point, as pixels of the twip page; no hinting, so that the advances
    // are the outline's own at every size and on every device.
    f.setPixelSize(std::max(1, int(std::lround(double(punti > 0 ? punti : 10) * 20.0))));
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qint32 LarghezzaTestoCasella(double misurata) {
    const qint32 larghezza = vb::CLng(misurata);
    return UscitaSvg ? vb::CLng(larghezza * 1.1) : larghezza;
}

bool ImpostaCarattereMisura(const QString& nome, float punti, bool grassetto, bool corsivo, float scala) {
    const float dimensione = scala == 0 ? punti : punti * scala;
    if (scala != 0 && dimensione <= 3) return false;
    // A font made now, in the application's font database, not one kept from before it.
    QFont f(nome);
    f.setPointSizeF(dimensione);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    CarattereDumbLab() = f;
    return true;
}

DimensioniImmagine DimensioneImmagine(double larghezza, double altezza, qint32 altezzaImmagine, float scala) {
    DimensioniImmagine d;
    if (larghezza <= 0 || altezza <= 0) return d;
    d.Larghezza = vb::CLng(larghezza * altezzaImmagine / altezza);
    d.Altezza = altezzaImmagine;
    if (scala != 0) {
        d.Larghezza = vb::CLng(d.Larghezza * double(scala));
        d.Altezza = vb::CLng(d.Altezza * double(scala));
    }
    return d;
}

void DisponiCasella(CasellaAlbero& c, int posizione) {
    // The smaller of two sizes is centred against the larger; equal sizes keep the text
    // at 0.
    auto centra = [](qint32 immagine, qint32 testo, qint32& offImmagine, qint32& offTesto, qint32& casella) {
        if (immagine > testo) {
            offImmagine = 0;
            offTesto = vb::CLng((immagine - testo) / 2.0);
            casella = immagine;
        } else {
            offTesto = 0;
            offImmagine = vb::CLng((testo - immagine) / 2.0);
            casella = testo;
        }
    };
    if (posizione == 2 || posizione == 3) {
        // Beside the text: the picture on the left (2) or on the right (3).
        const bool sinistra = posizione == 2;
        c.ImmagineX = sinistra ? 0 : c.TestoLarghezza;
        c.TestoX = sinistra ? c.ImmagineLarghezza : 0;
        c.LarghezzaCasella = c.ImmagineLarghezza + c.TestoLarghezza;
        centra(c.ImmagineAltezza, c.TestoAltezza, c.ImmagineY, c.TestoY, c.AltezzaCasella);
        return;
    }
    // Above (0) or below (1) the text; a position the set-up cannot give counts as above.
    const bool sotto = posizione == 1;
    c.ImmagineY = sotto ? c.TestoAltezza : 0;
    c.TestoY = sotto ? 0 : c.ImmagineAltezza;
    c.AltezzaCasella = c.ImmagineAltezza + c.TestoAltezza;
    centra(c.ImmagineLarghezza, c.TestoLarghezza, c.ImmagineX, c.TestoX, c.LarghezzaCasella);
}

void CasellaSenzaImmagine(CasellaAlbero& c) {
    c.TestoY = c.TestoX = 0;
    c.ImmagineFile.clear();
    c.ImmagineLarghezza = c.ImmagineAltezza = 0;
    c.ImmagineY = c.ImmagineX = 0;
    c.AltezzaCasella = c.TestoAltezza;
    c.LarghezzaCasella = c.TestoLarghezza;
}

qint32 ImbottituraCasella() {
    if (!UscitaSvg && !UscitaPowerPoint) return 0;
    // Whole points, so that PowerPoint's outline and SVG's pixels stay on the same grid.
    return std::max<qint32>(1, vb::CLng(double(DimensioneCarattere) / 4.0)) * 20;
}

void ImbottisciCasella(CasellaAlbero& c) {
    const qint32 p = ImbottituraCasella();
    if (p == 0) return;
    c.TestoX += p;
    c.TestoY += p;
    if (!c.ImmagineFile.isEmpty()) {
        c.ImmagineX += p;
        c.ImmagineY += p;
    }
    c.LarghezzaCasella += 2 * p;
    c.AltezzaCasella += 2 * p;
}

}  // namespace stirpo
