#include "platform/ppt/Presentazione.h"

#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <list>

namespace stirpo {

namespace {

const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kP = QStringLiteral("http://schemas.openxmlformats.org/presentationml/2006/main");
const QString kPkgRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kRelBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString kCtPml = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.");

QString emu(double punti) { return QString::number(PuntiInEmu(punti)); }
QString hex(quint32 c) { return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

// XML 1.0 holds no control characters but tab.
QString testoXml(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t')) r += c;
    return r;
}

struct Xml {
    QByteArray dati;
    QXmlStreamWriter w{&dati};
    Xml() { w.writeStartDocument(QStringLiteral("1.0"), true); }
    QByteArray fine() {
        w.writeEndDocument();
        return dati;
    }
};

struct Relazione {
    QString id, tipo, destinazione;
};

QByteArray relazioni(const std::vector<Relazione>& rr) {
    Xml x;
    x.w.writeStartElement(QStringLiteral("Relationships"));
    x.w.writeDefaultNamespace(kPkgRel);
    for (const Relazione& r : rr) {
        x.w.writeStartElement(QStringLiteral("Relationship"));
        x.w.writeAttribute(QStringLiteral("Id"), r.id);
        x.w.writeAttribute(QStringLiteral("Type"), kRelBase + r.tipo);
        x.w.writeAttribute(QStringLiteral("Target"), r.destinazione);
        x.w.writeEndElement();
    }
    x.w.writeEndElement();
    return x.fine();
}

QByteArray tipiContenuto(size_t diapositive) {
    QByteArray t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>";
    auto over = [&](const QString& parte, const QString& tipo) {
        t += "<Override PartName=\"" + parte.toUtf8() + "\" ContentType=\"" + tipo.toUtf8() + "\"/>";
    };
    over(QStringLiteral("/ppt/presentation.xml"), kCtPml + QStringLiteral("presentation.main+xml"));
    over(QStringLiteral("/ppt/slideMasters/slideMaster1.xml"), kCtPml + QStringLiteral("slideMaster+xml"));
    over(QStringLiteral("/ppt/slideLayouts/slideLayout1.xml"), kCtPml + QStringLiteral("slideLayout+xml"));
    over(QStringLiteral("/ppt/theme/theme1.xml"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml"));
    for (size_t i = 1; i <= diapositive; ++i)
        over(QStringLiteral("/ppt/slides/slide%1.xml").arg(i), kCtPml + QStringLiteral("slide+xml"));
    t += "</Types>";
    return t;
}

QByteArray presentazione(const PresentazionePpt& p) {
    Xml x;
    QXmlStreamWriter& w = x.w;
    w.writeStartElement(QStringLiteral("p:presentation"));
    w.writeNamespace(kA, QStringLiteral("a"));
    w.writeNamespace(kR, QStringLiteral("r"));
    w.writeNamespace(kP, QStringLiteral("p"));
    w.writeStartElement(QStringLiteral("p:sldMasterIdLst"));
    w.writeEmptyElement(QStringLiteral("p:sldMasterId"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("2147483648"));
    w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId1"));
    w.writeEndElement();
    if (!p.diapositive.empty()) {
        w.writeStartElement(QStringLiteral("p:sldIdLst"));
        for (size_t i = 0; i < p.diapositive.size(); ++i) {
            w.writeEmptyElement(QStringLiteral("p:sldId"));
            w.writeAttribute(QStringLiteral("id"), QString::number(256 + i));
            w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId%1").arg(i + 3));
        }
        w.writeEndElement();
    }
    const double lw = std::clamp(p.larghezza, LatoMinimoPpt, LatoMassimoPpt);
    const double lh = std::clamp(p.altezza, LatoMinimoPpt, LatoMassimoPpt);
    w.writeEmptyElement(QStringLiteral("p:sldSz"));
    w.writeAttribute(QStringLiteral("cx"), emu(lw));
    w.writeAttribute(QStringLiteral("cy"), emu(lh));
    w.writeEmptyElement(QStringLiteral("p:notesSz"));
    w.writeAttribute(QStringLiteral("cx"), emu(lh));
    w.writeAttribute(QStringLiteral("cy"), emu(lw));
    w.writeEndElement();
    return x.fine();
}

void albero(QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("p:nvGrpSpPr"));
    w.writeEmptyElement(QStringLiteral("p:cNvPr"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), QString());
    w.writeEmptyElement(QStringLiteral("p:cNvGrpSpPr"));
    w.writeEmptyElement(QStringLiteral("p:nvPr"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:grpSpPr"));
    w.writeStartElement(QStringLiteral("a:xfrm"));
    for (const char* e : {"a:off", "a:ext", "a:chOff", "a:chExt"}) {
        w.writeEmptyElement(QString::fromLatin1(e));
        const bool ext = e[3] == 'x' || e[4] == 'E';
        w.writeAttribute(ext ? QStringLiteral("cx") : QStringLiteral("x"), QStringLiteral("0"));
        w.writeAttribute(ext ? QStringLiteral("cy") : QStringLiteral("y"), QStringLiteral("0"));
    }
    w.writeEndElement();
    w.writeEndElement();
}

void apriRadice(QXmlStreamWriter& w, const QString& nome) {
    w.writeStartElement(nome);
    w.writeNamespace(kA, QStringLiteral("a"));
    w.writeNamespace(kR, QStringLiteral("r"));
    w.writeNamespace(kP, QStringLiteral("p"));
}

QByteArray schema() {
    Xml x;
    QXmlStreamWriter& w = x.w;
    apriRadice(w, QStringLiteral("p:sldMaster"));
    w.writeStartElement(QStringLiteral("p:cSld"));
    w.writeStartElement(QStringLiteral("p:bg"));
    w.writeStartElement(QStringLiteral("p:bgRef"));
    w.writeAttribute(QStringLiteral("idx"), QStringLiteral("1001"));
    w.writeEmptyElement(QStringLiteral("a:schemeClr"));
    w.writeAttribute(QStringLiteral("val"), QStringLiteral("bg1"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:spTree"));
    albero(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("p:clrMap"));
    const std::pair<const char*, const char*> mappa[] = {
        {"bg1", "lt1"},         {"tx1", "dk1"},         {"bg2", "lt2"},         {"tx2", "dk2"},
        {"accent1", "accent1"}, {"accent2", "accent2"}, {"accent3", "accent3"}, {"accent4", "accent4"},
        {"accent5", "accent5"}, {"accent6", "accent6"}, {"hlink", "hlink"},     {"folHlink", "folHlink"}};
    for (const auto& [k, v] : mappa) w.writeAttribute(QString::fromLatin1(k), QString::fromLatin1(v));
    w.writeStartElement(QStringLiteral("p:sldLayoutIdLst"));
    w.writeEmptyElement(QStringLiteral("p:sldLayoutId"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("2147483649"));
    w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId1"));
    w.writeEndElement();
    w.writeEndElement();
    return x.fine();
}

QByteArray layoutVuoto() {
    Xml x;
    QXmlStreamWriter& w = x.w;
    apriRadice(w, QStringLiteral("p:sldLayout"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("blank"));
    w.writeAttribute(QStringLiteral("preserve"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("p:cSld"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Blank"));
    w.writeStartElement(QStringLiteral("p:spTree"));
    albero(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:clrMapOvr"));
    w.writeEmptyElement(QStringLiteral("a:masterClrMapping"));
    w.writeEndElement();
    w.writeEndElement();
    return x.fine();
}

QByteArray tema() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Stirpo\"><a:themeElements>"
        "<a:clrScheme name=\"Stirpo\">"
        "<a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
        "<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
        "<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1><a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2>"
        "<a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3><a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4>"
        "<a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5><a:accent6><a:srgbClr val=\"F79646\"/></a:accent6>"
        "<a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink><a:srgbClr val=\"800080\"/></a:folHlink>"
        "</a:clrScheme>"
        "<a:fontScheme name=\"Stirpo\">"
        "<a:majorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
        "</a:fontScheme>"
        "<a:fmtScheme name=\"Stirpo\"><a:fillStyleLst>"
        "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
        "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:fillStyleLst><a:lnStyleLst>"
        "<a:ln w=\"9525\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
        "<a:ln w=\"25400\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
        "<a:ln w=\"38100\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln></a:lnStyleLst>"
        "<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>"
        "<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst><a:bgFillStyleLst>"
        "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
        "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:bgFillStyleLst></a:fmtScheme>"
        "</a:themeElements></a:theme>");
}

void colore(QXmlStreamWriter& w, quint32 c) {
    w.writeStartElement(QStringLiteral("a:solidFill"));
    w.writeEmptyElement(QStringLiteral("a:srgbClr"));
    w.writeAttribute(QStringLiteral("val"), hex(c));
    w.writeEndElement();
}

void posizione(QXmlStreamWriter& w, double x, double y, double cx, double cy, bool flipH = false, bool flipV = false) {
    w.writeStartElement(QStringLiteral("a:xfrm"));
    if (flipH) w.writeAttribute(QStringLiteral("flipH"), QStringLiteral("1"));
    if (flipV) w.writeAttribute(QStringLiteral("flipV"), QStringLiteral("1"));
    w.writeEmptyElement(QStringLiteral("a:off"));
    w.writeAttribute(QStringLiteral("x"), emu(x));
    w.writeAttribute(QStringLiteral("y"), emu(y));
    w.writeEmptyElement(QStringLiteral("a:ext"));
    w.writeAttribute(QStringLiteral("cx"), emu(std::max(0.0, cx)));
    w.writeAttribute(QStringLiteral("cy"), emu(std::max(0.0, cy)));
    w.writeEndElement();
}

void geometria(QXmlStreamWriter& w, const char* preset) {
    w.writeStartElement(QStringLiteral("a:prstGeom"));
    w.writeAttribute(QStringLiteral("prst"), QString::fromLatin1(preset));
    w.writeEmptyElement(QStringLiteral("a:avLst"));
    w.writeEndElement();
}

void contorno(QXmlStreamWriter& w, const FormaPpt& f) {
    w.writeStartElement(QStringLiteral("a:ln"));
    if (!f.lineaVisibile) {
        w.writeEmptyElement(QStringLiteral("a:noFill"));
        w.writeEndElement();
        return;
    }
    w.writeAttribute(QStringLiteral("w"), emu(f.spessoreLinea));
    if (f.motivoLinea.isEmpty()) {
        colore(w, f.coloreLinea);
    } else {
        w.writeStartElement(QStringLiteral("a:pattFill"));
        w.writeAttribute(QStringLiteral("prst"), f.motivoLinea);
        w.writeStartElement(QStringLiteral("a:fgClr"));
        w.writeEmptyElement(QStringLiteral("a:srgbClr"));
        w.writeAttribute(QStringLiteral("val"), hex(f.coloreLinea));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("a:bgClr"));
        w.writeEmptyElement(QStringLiteral("a:srgbClr"));
        w.writeAttribute(QStringLiteral("val"), hex(f.coloreSfondoLinea));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEmptyElement(QStringLiteral("a:prstDash"));
    w.writeAttribute(QStringLiteral("val"), QStringLiteral("solid"));
    w.writeEndElement();
}

void nome(QXmlStreamWriter& w, const char* elemento, int id, const QString& n) {
    w.writeEmptyElement(QString::fromLatin1(elemento));
    w.writeAttribute(QStringLiteral("id"), QString::number(id));
    w.writeAttribute(QStringLiteral("name"), n.arg(id - 1));
}

void rettangolo(QXmlStreamWriter& w, const FormaPpt& f, int id) {
    w.writeStartElement(QStringLiteral("p:sp"));
    w.writeStartElement(QStringLiteral("p:nvSpPr"));
    nome(w, "p:cNvPr", id, QStringLiteral("Rectangle %1"));
    w.writeEmptyElement(QStringLiteral("p:cNvSpPr"));
    w.writeEmptyElement(QStringLiteral("p:nvPr"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:spPr"));
    posizione(w, f.sinistra, f.alto, f.larghezza, f.altezza);
    geometria(w, "rect");
    if (f.riempimentoVisibile) colore(w, f.coloreRiempimento);
    else w.writeEmptyElement(QStringLiteral("a:noFill"));
    contorno(w, f);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:txBody"));
    w.writeStartElement(QStringLiteral("a:bodyPr"));
    // The box was measured for its lines: they are kept as they are, not wrapped again.
    w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("none"));
    // The text's room inside the outline, in EMU (12700 a point).
    const QString margine = QString::number(qRound64(f.margineTesto * 12700));
    for (const char* m : {"lIns", "tIns", "rIns", "bIns"}) w.writeAttribute(QString::fromLatin1(m), margine);
    w.writeAttribute(QStringLiteral("anchor"), QStringLiteral("t"));
    if (f.adattaAlTesto) w.writeEmptyElement(QStringLiteral("a:spAutoFit"));
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("a:lstStyle"));
    const QStringList paragrafi = f.paragrafi.isEmpty() ? QStringList{QString()} : f.paragrafi;
    for (const QString& testo : paragrafi) {
        w.writeStartElement(QStringLiteral("a:p"));
        w.writeEmptyElement(QStringLiteral("a:pPr"));
        w.writeAttribute(QStringLiteral("algn"), QStringLiteral("l"));
        auto proprieta = [&](const QString& elemento) {
            w.writeStartElement(elemento);
            w.writeAttribute(QStringLiteral("sz"), QString::number(std::clamp(qRound(f.dimensione * 100), 100, 400000)));
            w.writeAttribute(QStringLiteral("b"), f.grassetto ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("i"), f.corsivo ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("u"), QStringLiteral("none"));
            w.writeAttribute(QStringLiteral("baseline"), QStringLiteral("0"));
            colore(w, f.coloreTesto);
            for (const char* t : {"a:latin", "a:ea", "a:cs"}) {
                w.writeEmptyElement(QString::fromLatin1(t));
                w.writeAttribute(QStringLiteral("typeface"), f.carattere);
            }
            w.writeEndElement();
        };
        if (!testo.isEmpty()) {
            w.writeStartElement(QStringLiteral("a:r"));
            proprieta(QStringLiteral("a:rPr"));
            w.writeTextElement(QStringLiteral("a:t"), testoXml(testo));
            w.writeEndElement();
        }
        proprieta(QStringLiteral("a:endParaRPr"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

void immagine(QXmlStreamWriter& w, const FormaPpt& f, int id, const QString& rel) {
    w.writeStartElement(QStringLiteral("p:pic"));
    w.writeStartElement(QStringLiteral("p:nvPicPr"));
    nome(w, "p:cNvPr", id, QStringLiteral("Picture %1"));
    w.writeStartElement(QStringLiteral("p:cNvPicPr"));
    w.writeEmptyElement(QStringLiteral("a:picLocks"));
    w.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("p:nvPr"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:blipFill"));
    w.writeEmptyElement(QStringLiteral("a:blip"));
    w.writeAttribute(QStringLiteral("r:embed"), rel);
    w.writeStartElement(QStringLiteral("a:stretch"));
    w.writeEmptyElement(QStringLiteral("a:fillRect"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:spPr"));
    posizione(w, f.sinistra, f.alto, f.larghezza, f.altezza);
    geometria(w, "rect");
    contorno(w, f);
    w.writeEndElement();
    w.writeEndElement();
}

void linea(QXmlStreamWriter& w, const FormaPpt& f, int id) {
    const double x1 = f.sinistra, y1 = f.alto, x2 = f.larghezza, y2 = f.altezza;
    w.writeStartElement(QStringLiteral("p:cxnSp"));
    w.writeStartElement(QStringLiteral("p:nvCxnSpPr"));
    nome(w, "p:cNvPr", id, QStringLiteral("Line %1"));
    w.writeEmptyElement(QStringLiteral("p:cNvCxnSpPr"));
    w.writeEmptyElement(QStringLiteral("p:nvPr"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("p:spPr"));
    posizione(w, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1), x2 < x1, y2 < y1);
    geometria(w, "line");
    contorno(w, f);
    w.writeEndElement();
    w.writeEndElement();
}

}  // namespace

qint64 PuntiInEmu(double punti) { return qint64(std::llround(punti * 12700.0)); }

QByteArray ScrittorePptx::pacchetto(const PresentazionePpt& p) {
    errore_.clear();
    std::list<QByteArray> parti;   // the bytes live until the archive is closed
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!memoria) {
        errore_ = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return {};
    }
    zip_source_keep(memoria);
    zip_t* za = zip_open_from_source(memoria, ZIP_TRUNCATE, &ze);
    if (!za) {
        errore_ = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        zip_source_free(memoria);
        return {};
    }
    bool ok = true;
    auto aggiungi = [&](const QString& nome, QByteArray dati) {
        if (!ok) return;
        parti.push_back(std::move(dati));
        const QByteArray& b = parti.back();
        zip_source_t* s = zip_source_buffer(za, b.constData(), zip_uint64_t(b.size()), 0);
        if (!s || zip_file_add(za, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (s) zip_source_free(s);
            errore_ = QString::fromUtf8(zip_strerror(za));
            ok = false;
        }
    };
    const size_t n = p.diapositive.size();
    aggiungi(QStringLiteral("[Content_Types].xml"), tipiContenuto(n));
    aggiungi(QStringLiteral("_rels/.rels"),
             relazioni({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("ppt/presentation.xml")}}));
    aggiungi(QStringLiteral("ppt/presentation.xml"), presentazione(p));
    std::vector<Relazione> rp{{QStringLiteral("rId1"), QStringLiteral("slideMaster"),
                               QStringLiteral("slideMasters/slideMaster1.xml")},
                              {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("theme/theme1.xml")}};
    for (size_t i = 0; i < n; ++i)
        rp.push_back({QStringLiteral("rId%1").arg(i + 3), QStringLiteral("slide"), QStringLiteral("slides/slide%1.xml").arg(i + 1)});
    aggiungi(QStringLiteral("ppt/_rels/presentation.xml.rels"), relazioni(rp));
    aggiungi(QStringLiteral("ppt/slideMasters/slideMaster1.xml"), schema());
    aggiungi(QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
             relazioni({{QStringLiteral("rId1"), QStringLiteral("slideLayout"), QStringLiteral("../slideLayouts/slideLayout1.xml")},
                        {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("../theme/theme1.xml")}}));
    aggiungi(QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), layoutVuoto());
    aggiungi(QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
             relazioni({{QStringLiteral("rId1"), QStringLiteral("slideMaster"), QStringLiteral("../slideMasters/slideMaster1.xml")}}));
    aggiungi(QStringLiteral("ppt/theme/theme1.xml"), tema());
    int media = 0;
    // One picture file serves every shape that shows the same bytes.
    QHash<QByteArray, QString> giaScritte;
    for (size_t i = 0; i < n && ok; ++i) {
        std::vector<Relazione> rr{{QStringLiteral("rId1"), QStringLiteral("slideLayout"),
                                   QStringLiteral("../slideLayouts/slideLayout1.xml")}};
        QHash<QString, QString> relDi;   // media file -> relationship of this slide
        Xml x;
        QXmlStreamWriter& w = x.w;
        apriRadice(w, QStringLiteral("p:sld"));
        w.writeStartElement(QStringLiteral("p:cSld"));
        w.writeStartElement(QStringLiteral("p:spTree"));
        albero(w);
        int id = 2;
        std::vector<const FormaPpt*> forme;
        forme.reserve(p.diapositive[i].forme.size());
        for (const FormaPpt& f : p.diapositive[i].forme) forme.push_back(&f);
        std::stable_sort(forme.begin(), forme.end(), [](const FormaPpt* a, const FormaPpt* b) { return a->ordine < b->ordine; });
        for (const FormaPpt* pf : forme) {
            const FormaPpt& f = *pf;
            switch (f.tipo) {
            case FormaPpt::Tipo::Rettangolo: rettangolo(w, f, id); break;
            case FormaPpt::Tipo::Linea: linea(w, f, id); break;
            case FormaPpt::Tipo::Immagine: {
                QString& file = giaScritte[f.immagine];
                if (file.isEmpty()) {
                    file = QStringLiteral("image%1.%2").arg(++media).arg(f.formatoImmagine);
                    aggiungi(QStringLiteral("ppt/media/") + file, f.immagine);
                }
                QString& rel = relDi[file];
                if (rel.isEmpty()) {
                    rel = QStringLiteral("rId%1").arg(rr.size() + 1);
                    rr.push_back({rel, QStringLiteral("image"), QStringLiteral("../media/") + file});
                }
                immagine(w, f, id, rel);
                break;
            }
            }
            ++id;
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("p:clrMapOvr"));
        w.writeEmptyElement(QStringLiteral("a:masterClrMapping"));
        w.writeEndElement();
        w.writeEndElement();
        aggiungi(QStringLiteral("ppt/slides/slide%1.xml").arg(i + 1), x.fine());
        aggiungi(QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(i + 1), relazioni(rr));
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(memoria);
        return {};
    }
    if (zip_close(za) < 0) {
        errore_ = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(memoria);
        return {};
    }
    QByteArray risultato;
    if (zip_source_open(memoria) == 0) {
        zip_source_seek(memoria, 0, SEEK_END);
        const zip_int64_t dim = zip_source_tell(memoria);
        zip_source_seek(memoria, 0, SEEK_SET);
        risultato.resize(qsizetype(dim));
        if (zip_source_read(memoria, risultato.data(), zip_uint64_t(dim)) != dim) risultato.clear();
        zip_source_close(memoria);
    }
    zip_source_free(memoria);
    if (risultato.isEmpty()) errore_ = QStringLiteral("zip");
    return risultato;
}

bool ScrittorePptx::scrivi(const PresentazionePpt& p, const QString& percorso) {
    const QByteArray dati = pacchetto(p);
    if (dati.isEmpty()) return false;
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) {
        errore_ = f.errorString();
        return false;
    }
    return true;
}

}  // namespace stirpo
