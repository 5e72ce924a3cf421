#include "charts/output/EsportaSvg.h"

#include "charts/ImpostazioniGrafica.h"
#include "charts/TestiCaselle.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "shell/Unita.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Servizi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace stirpo {

namespace {

constexpr int kDomandaCartella = 771;
constexpr int kPaginaPiccola = 770;
constexpr int kFileEsistente = 84;
constexpr int kImmagineIllegibile = 198;
const QString kCrLf = QStringLiteral("\r\n");

struct Stato {
    qint32 larghezzaDisponibile = 0;
    qint32 altezzaDisponibile = 0;
    bool cartellaScelta = false;
    QString cartella;   // ends in "/"
    QString prefisso;
    QString ultimoFile;
    bool daDire = false;   // files written that the end of the command reports
    bool aperto = false;   // every one of them opened in a program
};

Stato& stato() {
    static Stato s;
    return s;
}

qint32 px(double twip) { return vb::CLng(twip / double(TwipPerPixel)); }

QString num(qint32 v) { return QString::number(v); }

// The XML specials of a text; the double quote too inside attributes.
QString escapeXml(const QString& testo, bool attributo) {
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"':
            if (attributo) r += QLatin1String("&quot;");
            else r += c;
            break;
        default: r += c;
        }
    }
    return r;
}

void mostraFinestre(bool mostra) {
    if (const auto& finestre = Servizi().MostraFinestreGrafico) finestre(mostra);
}

QString cartellaSvgDati() { return QDir::fromNativeSeparators(CartellaDati) + QStringLiteral("/SVG/"); }

bool stessoContenuto(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    return QCryptographicHash::hash(fa.readAll(), QCryptographicHash::Sha1) ==
           QCryptographicHash::hash(fb.readAll(), QCryptographicHash::Sha1);
}

// The name a box's picture has in the folder: in place when it lies there already, else
// a copy under its own name or, when another file holds that name, the first free
// "name(n).ext". "" when the picture cannot be read or copied.
QString copiaImmagine(const QString& origine, const QString& cartella, QHash<QString, QString>& fatte) {
    if (auto it = fatte.constFind(origine); it != fatte.constEnd()) return *it;
    QString nome;
    const QFileInfo info(origine);
    if (info.isFile() && !QImageReader::imageFormat(origine).isEmpty()) {
        if (QDir(info.absolutePath()) == QDir(cartella)) {
            nome = info.fileName();
        } else {
            const QString base = info.completeBaseName();
            const QString estensione = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
            QString candidato = info.fileName();
            for (int n = 1;; ++n) {
                const QString destinazione = cartella + candidato;
                if (!QFileInfo::exists(destinazione)) {
                    if (QFile::copy(origine, destinazione)) nome = candidato;
                    break;
                }
                if (stessoContenuto(origine, destinazione)) {
                    nome = candidato;
                    break;
                }
                candidato = QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(estensione);
            }
        }
    }
    fatte.insert(origine, nome);
    return nome;
}

void prepara(qint32 UltimaCasella, qint32& AltezzaGrafico, qint32& LarghezzaGrafico) {
    ImpostaScalaAlbero(false);
    ScostamentoSinistroSvg = MargineSinistroSvg + IngombroCornice;
    ScostamentoAltoSvg = MargineAltoSvg + IngombroCornice;
    stato().larghezzaDisponibile = LarghezzaPaginaSvg - 2 * ScostamentoSinistroSvg;
    stato().altezzaDisponibile = AltezzaPaginaSvg - 2 * ScostamentoAltoSvg;
    const size_t ultima = size_t(std::min<qint64>(UltimaCasella, qint64(CaselleAlbero.size()) - 1) + 1);
    if (AdattaPagina != 0) {
        for (size_t i = 0; i < ultima; ++i) {
            CasellaAlbero& b = CaselleAlbero[i];
            b.CasellaY += ScostamentoAltoSvg;
            b.CasellaX += ScostamentoSinistroSvg;
            AltezzaGrafico = std::max(AltezzaGrafico, b.CasellaY + b.TestoAltezza);
        }
        return;
    }
    // Centred on the page, which with equal margins on both sides is centred between
    // them; otherwise the chart starts at the margins and the frame's room.
    const qint32 dy = CentraOrizzontale ? vb::CLng((double(AltezzaPaginaSvg) - AltezzaGrafico) / 2) : ScostamentoAltoSvg;
    for (size_t i = 0; i < ultima; ++i) {
        CasellaAlbero& b = CaselleAlbero[i];
        b.CasellaY += dy;
        AltezzaGrafico = std::max(AltezzaGrafico, b.CasellaY + b.TestoAltezza);
    }
    const qint32 dx = CentraVerticale ? vb::CLng((double(LarghezzaPaginaSvg) - LarghezzaGrafico) / 2) : ScostamentoSinistroSvg;
    for (size_t i = 0; i < ultima; ++i) CaselleAlbero[i].CasellaX += dx;
}

}  // namespace

QString TestoRgb(qint32 Colore) {
    const qint64 v = Colore;
    const qint64 blu = (v / 65536) & 0xFF;
    const qint64 verde = ((v - (v / 65536) * 65536) / 256) & 0xFF;
    const qint64 rosso = v & 0xFF;
    return QStringLiteral("(%1,%2,%3)").arg(rosso).arg(verde).arg(blu);
}

QString StringaCasuale(int Lunghezza) {
    static const QString alfabeto =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QRandomGenerator g{quint32(QDateTime::currentMSecsSinceEpoch())};
    QString s;
    for (int i = 0; i < Lunghezza; ++i) s += alfabeto.at(int(g.bounded(alfabeto.size())));
    return s;
}

QString FamigliaMisurataSvg(const QString& nome, bool grassetto, bool corsivo) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QString();
    // Where two foundries give the family, Qt names it "Family [foundry]", which no
    // viewer knows: the family alone.
    static const QRegularExpression fonderia(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QFontInfo(CarattereDisegno(nome, DimensioneCarattere, grassetto, corsivo)).family().remove(fonderia);
}

QString FamiglieCarattereSvg(const QString& nome, const QString& misurata) {
    // The chart's font first; where the viewer lacks it, the font its lines were measured
    // in (the chart font's stand-in on this machine, so that a viewer here draws them as
    // wide as they were laid out), then a font with a wide repertoire, then whatever
    // sans-serif font the viewer has.
    const auto pulito = [](const QString& f) {
        return QString(f).remove(QLatin1Char('\'')).remove(QLatin1Char(';')).trimmed();
    };
    QStringList famiglie;
    for (const QString& f : {pulito(nome), pulito(misurata), QStringLiteral("Arial Unicode MS")}) {
        if (f.isEmpty() || famiglie.contains(f, Qt::CaseInsensitive)) continue;
        famiglie << f;
    }
    QString lista;
    for (const QString& f : famiglie) lista += QLatin1Char('\'') + escapeXml(f, false) + QStringLiteral("', ");
    return lista + QStringLiteral("sans-serif");
}

QString NumeroSvg(double valore) { return QString::number(float(valore), 'g', 7); }

namespace {

// The XML declaration, the <svg> element of the page, the group and the style its texts
// and boxes are drawn with.
QString intestazioneSvg(qint32 larghezzaPagina, qint32 altezzaPagina, const QString& dp) {
    const QString famiglie = FamiglieCarattereSvg(
        NomeCarattere, FamigliaMisurataSvg(NomeCarattere, CarattereGrassetto, CarattereCorsivo));
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>") + kCrLf;
    t += QStringLiteral("<svg width=\"") + num(px(larghezzaPagina)) + QStringLiteral("\" height=\"") +
         num(px(altezzaPagina)) +
         QStringLiteral("\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                        "xmlns:xlink=\"http://www.w3.org/1999/xlink\">") +
         kCrLf;
    t += QStringLiteral("<g>") + kCrLf;
    t += QStringLiteral("<style> <![CDATA[ text{") + (CarattereGrassetto ? QStringLiteral("font-weight:bold") : QString()) +
         QStringLiteral("; ") + (CarattereCorsivo ? QStringLiteral("font-style:italic") : QString()) +
         QStringLiteral("; font-size:") + dp +
         QStringLiteral("px; font-family:") + famiglie + QStringLiteral("; fill:Black} tspan{font-size:") + dp +
         QStringLiteral("px; font-family:") + famiglie + QStringLiteral("; fill:Black} rect{") +
         (UsaColoreFondoSvg ? QStringLiteral("fill:rgb") + TestoRgb(ColoreFondoSvg) + QStringLiteral("; fill-opacity:0.2")
                            : QStringLiteral("fill:none;")) +
         QStringLiteral("; stroke:black; stroke-width:1px}]]></style>") + kCrLf;
    return t;
}

// The rounded frame inside the page's margin.
QString corniceSvg(qint32 larghezzaPagina, qint32 altezzaPagina) {
    const QString m = num(px(MargineCorniceSvg));
    const QString raggio = NumeroSvg(DimensioneCarattere * 2.0f);
    return QStringLiteral("<rect x= \"") + m + QStringLiteral("px\" y= \"") + m + QStringLiteral("px\" width=\"") +
           num(px(double(larghezzaPagina) - 2.0 * MargineCorniceSvg)) + QStringLiteral("\" height=\"") +
           num(px(double(altezzaPagina) - 2.0 * MargineCorniceSvg)) +
           QStringLiteral("\" style=\"stroke:black; fill:none; stroke-width:") + num(px(SpessoreCornice)) +
           QStringLiteral("px;\" rx=\"") + raggio + QStringLiteral("\" ry=\"") + raggio + QStringLiteral("\"/>") + kCrLf;
}

// What every box of a chart is written with, made once for the chart.
struct StileCaselle {
    float dimensionePixel;
    QString raggio;   // the corners of a box's frame
    QString dy;       // the step from one line of a box's text to the next
};

StileCaselle stileCaselle(float dimensionePixel) {
    return {dimensionePixel, NumeroSvg(DimensioneCarattere / 2.0f), num(vb::CLng(double(dimensionePixel) * 1.15))};
}

// One box: its frame, its picture and its text, a <tspan> per line after the first.
QString casellaSvg(const CasellaAlbero& b, const StileCaselle& stile,
                   const std::function<QString(const CasellaAlbero&)>& href) {
    QString t;
    const qint32 x = b.CasellaX, y = b.CasellaY;
    if (CorniceCaselleSvg) {
        t += QStringLiteral("<rect x= \"") + num(px(x)) + QStringLiteral("\" y= \"") + num(px(y)) +
             QStringLiteral("\" width=\"") + num(px(b.LarghezzaCasella)) + QStringLiteral("\" height=\"") +
             num(px(b.AltezzaCasella)) + QStringLiteral("\" rx=\"") + stile.raggio + QStringLiteral("\"  ry=\"") +
             stile.raggio + QStringLiteral("\"/>") + kCrLf;
    }
    if (!b.ImmagineFile.isEmpty()) {
        const QString nome = href ? href(b) : NomeFileDaPercorso(b.ImmagineFile);
        if (!nome.isEmpty()) {
            t += QStringLiteral("<image xlink:href=\"") + escapeXml(nome, true) + QStringLiteral("\" x=\"") +
                 num(px(double(x) + b.ImmagineX)) + QStringLiteral("\" y=\"") + num(px(double(y) + b.ImmagineY)) +
                 QStringLiteral("\" height=\"") + num(px(b.ImmagineAltezza)) + QStringLiteral("\" width=\"") +
                 num(px(b.ImmagineLarghezza)) + QStringLiteral("\"/>") + kCrLf;
        }
    }
    const qint32 tx = px(double(x) + b.TestoX);
    const qint32 ty = px(double(y) + b.TestoY);
    const QString base = num(vb::CLng(ty + double(stile.dimensionePixel)));
    const QStringList righe = b.TestoCasella.split(kCrLf);
    t += QStringLiteral("<text x=\"") + num(tx) + QStringLiteral("\" y= \"") + base + QStringLiteral("\">") +
         escapeXml(righe.first(), false);
    if (righe.size() == 1) return t + QStringLiteral("</text>") + kCrLf;
    t += kCrLf;
    const QString x0 = num(tx);
    for (int r = 1; r < righe.size(); ++r)
        t += QStringLiteral("<tspan x=\"") + x0 + QStringLiteral("\" dy= \"") + stile.dy + QStringLiteral("\">") +
             escapeXml(righe[r], false) + QStringLiteral("</tspan>") + kCrLf;
    return t + QStringLiteral("</text>") + kCrLf;
}

}  // namespace

QString FormatoSvg(std::span<const CasellaAlbero> caselle, const TabellaLinee& Linee, qint32 numeroLinee,
                   qint32 larghezzaPagina, qint32 altezzaPagina,
                   const std::function<QString(const CasellaAlbero&)>& href) {
    const float dimensionePixel = DimensioneCarattere * 20.0f / TwipPerPixel;
    QString t;
    t.reserve(int(caselle.size()) * 200 + 1024);
    t += intestazioneSvg(larghezzaPagina, altezzaPagina, NumeroSvg(dimensionePixel));
    if (CornicePaginaSvg) t += corniceSvg(larghezzaPagina, altezzaPagina);
    const StileCaselle stile = stileCaselle(dimensionePixel);
    for (const CasellaAlbero& b : caselle) t += casellaSvg(b, stile, href);
    for (qint32 i = 0; i < numeroLinee && size_t(i) < Linee.size(); ++i) {
        const SegmentoLinea& l = Linee[size_t(i)];
        t += QStringLiteral("<line x1=\"") + num(px(l[0])) + QStringLiteral("\" y1=\"") + num(px(l[1])) +
             QStringLiteral("\" x2=\"") + num(px(l[2])) + QStringLiteral("\" y2=\"") + num(px(l[3])) +
             QStringLiteral("\" style=\"stroke:black\"/>") + kCrLf;
    }
    t += QStringLiteral("</g>") + kCrLf + QStringLiteral("</svg>");
    return t;
}

QByteArray CodificaSvg(const QString& testo) {
    QByteArray r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c.unicode() < 256) {
            r += char(c.unicode());
            continue;
        }
        char32_t codice = c.unicode();
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            codice = QChar::surrogateToUcs4(c, testo.at(i + 1));
            ++i;
        }
        r += "&#" + QByteArray::number(quint32(codice)) + ';';
    }
    return r;
}

namespace {

// The first chart of a command asks where its charts go: a folder of the user's choice, or
// the data folder's SVG folder; the files of one command share a random prefix.
void scegliCartella(Stato& s) {
    s.cartellaScelta = false;
    s.cartella = cartellaSvgDati();
    if (Chiedi({.testo = kDomandaCartella, .icona = 3, .pulsanti = {6, 7}}) == 6) {
        FolderRequest r;
        r.prompt = QString::fromUtf8("Crea o seleziona la cartella dove salvare l'albero e le immagini");
        r.newAllowed = true;
        QString scelta;
        // Closed without a choice: the data folder's SVG folder, as for "no".
        if (presenter().chooseFolder(r, &scelta) && !scelta.isEmpty()) {
            s.cartellaScelta = true;
            s.cartella = QDir::fromNativeSeparators(scelta);
            if (!s.cartella.endsWith(QLatin1Char('/'))) s.cartella += QLatin1Char('/');
        }
    }
    s.prefisso = StringaCasuale(10);
}

// The page the chart is laid on: the chart with its margins when the page follows the
// chart, otherwise the set page, said to be too small when the chart will not fit it.
void paginaSvg(const Stato& s, qint32 altezzaGrafico, qint32 larghezzaGrafico, qint32& larghezza, qint32& altezza) {
    larghezza = LarghezzaPaginaSvg;
    altezza = AltezzaPaginaSvg;
    if (AdattaPagina == 1) {
        larghezza = larghezzaGrafico + 2 * ScostamentoSinistroSvg;
        altezza = altezzaGrafico + 2 * ScostamentoAltoSvg;
    } else if (s.altezzaDisponibile < altezzaGrafico || s.larghezzaDisponibile < larghezzaGrafico) {
        // Said before the windows step aside: the box stands over the window that asked
        // for the chart, and the main window stays in view behind it.
        Chiedi({.testo = kPaginaPiccola, .icona = 2});
    }
}

// The SVG text of the boxes up to the last one, each picture copied into the chart's
// folder; the first picture that could not be copied is kept in illegibile.
QString testoSvg(const Stato& s, qint32 UltimaCasella, const TabellaLinee& Linee, qint32 numeroLinee,
                 qint32 larghezzaPagina, qint32 altezzaPagina, std::optional<QString>& illegibile) {
    QHash<QString, QString> copiate;
    const size_t ultima = size_t(std::min<qint64>(UltimaCasella, qint64(CaselleAlbero.size()) - 1) + 1);
    // The boxes are read where they are, not copied.
    const std::span<const CasellaAlbero> caselle(CaselleAlbero.data(), ultima);
    return FormatoSvg(caselle, Linee, numeroLinee, larghezzaPagina, altezzaPagina, [&](const CasellaAlbero& b) {
        const QString nome = copiaImmagine(b.ImmagineFile, s.cartella, copiate);
        if (nome.isEmpty() && !illegibile) illegibile = b.ImmagineFile;
        return nome;
    });
}

void scriviFileSvg(const QString& percorso, const QString& testo) {
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(CodificaSvg(testo + kCrLf)) < 0 || !f.commit())
        throw std::runtime_error((percorso + QStringLiteral(": ") + f.errorString()).toStdString());
}

}  // namespace

bool EsportaSvg(bool Prepara, qint32 UltimaCasella, qint32& AltezzaGrafico, qint32& LarghezzaGrafico,
                const TabellaLinee& Linee, qint32 numeroLinee, qint32& ContaGrafici) {
    if (Prepara) {
        prepara(UltimaCasella, AltezzaGrafico, LarghezzaGrafico);
        return true;
    }
    Stato& s = stato();
    int passo = 1;
    try {
        if (ContaGrafici == 0) scegliCartella(s);
        const QString suffisso = QStringLiteral("(%1)").arg(ContaGrafici);
        passo = 4;
        qint32 larghezzaPagina = 0;
        qint32 altezzaPagina = 0;
        paginaSvg(s, AltezzaGrafico, LarghezzaGrafico, larghezzaPagina, altezzaPagina);
        passo = 3;
        MonitorMostra(QString(), QString(), QStringLiteral("SVG"), QString());
        mostraFinestre(false);
        presenter().yield();
        passo = 7;
        // The folders first, so that the pictures have somewhere to go.
        if (!QDir().mkpath(cartellaSvgDati()) || !QDir().mkpath(s.cartella))
            throw std::runtime_error(QStringLiteral("%1").arg(s.cartella).toStdString());
        passo = 5;
        std::optional<QString> illegibile;
        const QString testo =
            testoSvg(s, UltimaCasella, Linee, numeroLinee, larghezzaPagina, altezzaPagina, illegibile);
        passo = 6;
        mostraFinestre(true);
        MonitorChiudi();
        if (illegibile) Chiedi({.testo = kImmagineIllegibile, .icona = 2, .parametri = {*illegibile}});
        passo = 8;
        const QString percorso = s.cartella + s.prefisso + suffisso + QStringLiteral(".svg");
        ++ContaGrafici;
        s.ultimoFile = percorso;
        const bool scrivi = !QFileInfo::exists(percorso) ||
                            Chiedi({.testo = kFileEsistente, .icona = 3, .pulsanti = {6, 7}, .parametri = {percorso}}) == 6;
        passo = 10;
        if (scrivi) scriviFileSvg(percorso, testo);
        passo = 11;
        // Opened at once; where it went is said once the command has written its charts.
        s.aperto = ApriSenzaDomande(percorso) && (s.daDire ? s.aperto : true);
        s.daDire = true;
        return true;
    } catch (const std::exception& e) {
        mostraFinestre(true);
        MonitorChiudi();
        ImpostaErrore(75, QString::fromStdString(e.what()));
        SegnalaErrore(QStringLiteral("EsportaSvg"), passo);
        return false;
    }
}

QString UltimoFileSvg() { return stato().ultimoFile; }

void ConcludiSvg() {
    Stato& s = stato();
    if (!s.daDire || s.ultimoFile.isEmpty()) return;
    s.daDire = false;
    DiFileScritto(s.ultimoFile, s.aperto);
}

void AzzeraEsportaSvg() {
    stato() = Stato{};
    ScostamentoSinistroSvg = 0;
    ScostamentoAltoSvg = 0;
    Servizi().MostraFinestreGrafico = {};
}

}  // namespace stirpo
