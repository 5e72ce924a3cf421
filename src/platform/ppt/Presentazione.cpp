#include "platform/ppt/Presentazione.h"

#include "platform/ppt/ScrittoreXml.h"
#include "platform/shell/FileIntero.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stirpo {

namespace {

constexpr const char* kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kP = "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr const char* kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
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

struct Relazione {
    QString id, tipo, destinazione;
};

QByteArray relazioni(const std::vector<Relazione>& rr) {
    ScrittoreXml w;
    w.writeStartElement("Relationships");
    w.writeDefaultNamespace(kPkgRel);
    for (const Relazione& r : rr) {
        w.writeStartElement("Relationship");
        w.writeAttribute("Id", r.id);
        w.writeAttribute("Type", kRelBase + r.tipo);
        w.writeAttribute("Target", r.destinazione);
        w.writeEndElement();
    }
    w.writeEndElement();
    return w.writeEndDocument();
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

QByteArray presentazione(size_t diapositive, double larghezza, double altezza) {
    ScrittoreXml w;
    w.writeStartElement("p:presentation");
    w.writeNamespace(kA, "a");
    w.writeNamespace(kR, "r");
    w.writeNamespace(kP, "p");
    w.writeStartElement("p:sldMasterIdLst");
    w.writeEmptyElement("p:sldMasterId");
    w.writeAttribute("id", "2147483648");
    w.writeAttribute("r:id", "rId1");
    w.writeEndElement();
    if (diapositive > 0) {
        w.writeStartElement("p:sldIdLst");
        for (size_t i = 0; i < diapositive; ++i) {
            w.writeEmptyElement("p:sldId");
            w.writeAttribute("id", QString::number(256 + i));
            w.writeAttribute("r:id", QStringLiteral("rId%1").arg(i + 3));
        }
        w.writeEndElement();
    }
    const double lw = std::clamp(larghezza, LatoMinimoPpt, LatoMassimoPpt);
    const double lh = std::clamp(altezza, LatoMinimoPpt, LatoMassimoPpt);
    w.writeEmptyElement("p:sldSz");
    w.writeAttribute("cx", emu(lw));
    w.writeAttribute("cy", emu(lh));
    w.writeEmptyElement("p:notesSz");
    w.writeAttribute("cx", emu(lh));
    w.writeAttribute("cy", emu(lw));
    w.writeEndElement();
    return w.writeEndDocument();
}

void albero(ScrittoreXml& w) {
    w.writeStartElement("p:nvGrpSpPr");
    w.writeEmptyElement("p:cNvPr");
    w.writeAttribute("id", "1");
    w.writeAttribute("name", QString());
    w.writeEmptyElement("p:cNvGrpSpPr");
    w.writeEmptyElement("p:nvPr");
    w.writeEndElement();
    w.writeStartElement("p:grpSpPr");
    w.writeStartElement("a:xfrm");
    for (const char* e : {"a:off", "a:ext", "a:chOff", "a:chExt"}) {
        w.writeEmptyElement(e);
        const bool ext = e[3] == 'x' || e[4] == 'E';
        w.writeAttribute(ext ? "cx" : "x", "0");
        w.writeAttribute(ext ? "cy" : "y", "0");
    }
    w.writeEndElement();
    w.writeEndElement();
}

void apriRadice(ScrittoreXml& w, const char* nome) {
    w.writeStartElement(nome);
    w.writeNamespace(kA, "a");
    w.writeNamespace(kR, "r");
    w.writeNamespace(kP, "p");
}

// Closes a layout's or a slide's shape tree and page, and the part with the master's colours.
QByteArray chiudiFoglio(ScrittoreXml& w) {
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("p:clrMapOvr");
    w.writeEmptyElement("a:masterClrMapping");
    w.writeEndElement();
    w.writeEndElement();
    return w.writeEndDocument();
}

QByteArray schema() {
    ScrittoreXml w;
    apriRadice(w, "p:sldMaster");
    w.writeStartElement("p:cSld");
    w.writeStartElement("p:bg");
    w.writeStartElement("p:bgRef");
    w.writeAttribute("idx", "1001");
    w.writeEmptyElement("a:schemeClr");
    w.writeAttribute("val", "bg1");
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("p:spTree");
    albero(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEmptyElement("p:clrMap");
    const std::pair<const char*, const char*> mappa[] = {
        {"bg1", "lt1"},         {"tx1", "dk1"},         {"bg2", "lt2"},         {"tx2", "dk2"},
        {"accent1", "accent1"}, {"accent2", "accent2"}, {"accent3", "accent3"}, {"accent4", "accent4"},
        {"accent5", "accent5"}, {"accent6", "accent6"}, {"hlink", "hlink"},     {"folHlink", "folHlink"}};
    for (const auto& [k, v] : mappa) w.writeAttribute(k, v);
    w.writeStartElement("p:sldLayoutIdLst");
    w.writeEmptyElement("p:sldLayoutId");
    w.writeAttribute("id", "2147483649");
    w.writeAttribute("r:id", "rId1");
    w.writeEndElement();
    w.writeEndElement();
    return w.writeEndDocument();
}

QByteArray layoutVuoto() {
    ScrittoreXml w;
    apriRadice(w, "p:sldLayout");
    w.writeAttribute("type", "blank");
    w.writeAttribute("preserve", "1");
    w.writeStartElement("p:cSld");
    w.writeAttribute("name", "Blank");
    w.writeStartElement("p:spTree");
    albero(w);
    return chiudiFoglio(w);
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

void colore(ScrittoreXml& w, quint32 c) {
    w.writeStartElement("a:solidFill");
    w.writeEmptyElement("a:srgbClr");
    w.writeAttribute("val", hex(c));
    w.writeEndElement();
}

void posizione(ScrittoreXml& w, double x, double y, double cx, double cy, bool flipH = false, bool flipV = false) {
    w.writeStartElement("a:xfrm");
    if (flipH) w.writeAttribute("flipH", "1");
    if (flipV) w.writeAttribute("flipV", "1");
    w.writeEmptyElement("a:off");
    w.writeAttribute("x", emu(x));
    w.writeAttribute("y", emu(y));
    w.writeEmptyElement("a:ext");
    w.writeAttribute("cx", emu(std::max(0.0, cx)));
    w.writeAttribute("cy", emu(std::max(0.0, cy)));
    w.writeEndElement();
}

void geometria(ScrittoreXml& w, const char* preset) {
    w.writeStartElement("a:prstGeom");
    w.writeAttribute("prst", preset);
    w.writeEmptyElement("a:avLst");
    w.writeEndElement();
}

void contorno(ScrittoreXml& w, const FormaPpt& f) {
    w.writeStartElement("a:ln");
    if (!f.lineaVisibile) {
        w.writeEmptyElement("a:noFill");
        w.writeEndElement();
        return;
    }
    w.writeAttribute("w", emu(f.spessoreLinea));
    if (f.motivoLinea.isEmpty()) {
        colore(w, f.coloreLinea);
    } else {
        w.writeStartElement("a:pattFill");
        w.writeAttribute("prst", f.motivoLinea);
        w.writeStartElement("a:fgClr");
        w.writeEmptyElement("a:srgbClr");
        w.writeAttribute("val", hex(f.coloreLinea));
        w.writeEndElement();
        w.writeStartElement("a:bgClr");
        w.writeEmptyElement("a:srgbClr");
        w.writeAttribute("val", hex(f.coloreSfondoLinea));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEmptyElement("a:prstDash");
    w.writeAttribute("val", "solid");
    w.writeEndElement();
}

void nome(ScrittoreXml& w, const char* elemento, int id, const QString& n) {
    w.writeEmptyElement(elemento);
    w.writeAttribute("id", QString::number(id));
    w.writeAttribute("name", n.arg(id - 1));
}

void rettangolo(ScrittoreXml& w, const FormaPpt& f, int id) {
    w.writeStartElement("p:sp");
    w.writeStartElement("p:nvSpPr");
    nome(w, "p:cNvPr", id, QStringLiteral("Rectangle %1"));
    w.writeEmptyElement("p:cNvSpPr");
    w.writeEmptyElement("p:nvPr");
    w.writeEndElement();
    w.writeStartElement("p:spPr");
    posizione(w, f.sinistra, f.alto, f.larghezza, f.altezza);
    geometria(w, "rect");
    if (f.riempimentoVisibile) colore(w, f.coloreRiempimento);
    else w.writeEmptyElement("a:noFill");
    contorno(w, f);
    w.writeEndElement();
    w.writeStartElement("p:txBody");
    w.writeStartElement("a:bodyPr");
    // The box was measured for its lines: they are kept as they are, not wrapped again.
    w.writeAttribute("wrap", "none");
    // The text's room inside the outline, in EMU (12700 a point).
    const QString margine = QString::number(qRound64(f.margineTesto * 12700));
    for (const char* m : {"lIns", "tIns", "rIns", "bIns"}) w.writeAttribute(m, margine);
    w.writeAttribute("anchor", "t");
    if (f.adattaAlTesto) w.writeEmptyElement("a:spAutoFit");
    w.writeEndElement();
    w.writeEmptyElement("a:lstStyle");
    const QStringList paragrafi = f.paragrafi.isEmpty() ? QStringList{QString()} : f.paragrafi;
    for (const QString& testo : paragrafi) {
        w.writeStartElement("a:p");
        w.writeEmptyElement("a:pPr");
        w.writeAttribute("algn", "l");
        auto proprieta = [&](const char* elemento) {
            w.writeStartElement(elemento);
            w.writeAttribute("sz", QString::number(std::clamp(qRound(f.dimensione * 100), 100, 400000)));
            w.writeAttribute("b", f.grassetto ? "1" : "0");
            w.writeAttribute("i", f.corsivo ? "1" : "0");
            w.writeAttribute("u", "none");
            w.writeAttribute("baseline", "0");
            colore(w, f.coloreTesto);
            for (const char* t : {"a:latin", "a:ea", "a:cs"}) {
                w.writeEmptyElement(t);
                w.writeAttribute("typeface", f.carattere);
            }
            w.writeEndElement();
        };
        if (!testo.isEmpty()) {
            w.writeStartElement("a:r");
            proprieta("a:rPr");
            w.writeTextElement("a:t", testoXml(testo));
            w.writeEndElement();
        }
        proprieta("a:endParaRPr");
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

void immagine(ScrittoreXml& w, const FormaPpt& f, int id, const QString& rel) {
    w.writeStartElement("p:pic");
    w.writeStartElement("p:nvPicPr");
    nome(w, "p:cNvPr", id, QStringLiteral("Picture %1"));
    w.writeStartElement("p:cNvPicPr");
    w.writeEmptyElement("a:picLocks");
    w.writeAttribute("noChangeAspect", "1");
    w.writeEndElement();
    w.writeEmptyElement("p:nvPr");
    w.writeEndElement();
    w.writeStartElement("p:blipFill");
    w.writeEmptyElement("a:blip");
    w.writeAttribute("r:embed", rel);
    w.writeStartElement("a:stretch");
    w.writeEmptyElement("a:fillRect");
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("p:spPr");
    posizione(w, f.sinistra, f.alto, f.larghezza, f.altezza);
    geometria(w, "rect");
    contorno(w, f);
    w.writeEndElement();
    w.writeEndElement();
}

void linea(ScrittoreXml& w, const FormaPpt& f, int id) {
    const double x1 = f.sinistra, y1 = f.alto, x2 = f.larghezza, y2 = f.altezza;
    w.writeStartElement("p:cxnSp");
    w.writeStartElement("p:nvCxnSpPr");
    nome(w, "p:cNvPr", id, QStringLiteral("Line %1"));
    w.writeEmptyElement("p:cNvCxnSpPr");
    w.writeEmptyElement("p:nvPr");
    w.writeEndElement();
    w.writeStartElement("p:spPr");
    posizione(w, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1), x2 < x1, y2 < y1);
    geometria(w, "line");
    contorno(w, f);
    w.writeEndElement();
    w.writeEndElement();
}

// The XML of a slide: its shapes from the back, each picture named by the relationship
// that relazione gives it.
template <typename Relazione>
QByteArray xmlDiapositiva(const DiapositivaPpt& d, Relazione&& relazione) {
    ScrittoreXml w;
    apriRadice(w, "p:sld");
    w.writeStartElement("p:cSld");
    w.writeStartElement("p:spTree");
    albero(w);
    std::vector<const FormaPpt*> forme;
    forme.reserve(d.forme.size());
    for (const FormaPpt& f : d.forme) forme.push_back(&f);
    std::stable_sort(forme.begin(), forme.end(), [](const FormaPpt* a, const FormaPpt* b) { return a->ordine < b->ordine; });
    int id = 2;
    for (const FormaPpt* f : forme) {
        switch (f->tipo) {
        case FormaPpt::Tipo::Rettangolo: rettangolo(w, *f, id); break;
        case FormaPpt::Tipo::Linea: linea(w, *f, id); break;
        case FormaPpt::Tipo::Immagine: immagine(w, *f, id, relazione(*f)); break;
        }
        ++id;
    }
    return chiudiFoglio(w);
}

// The parts before the slides, which name every slide: content types, the package's and
// the presentation's relationships, the presentation, its master, layout and theme.
std::vector<std::pair<QString, QByteArray>> partiIniziali(size_t n, double larghezza, double altezza) {
    const QString rId = QStringLiteral("rId%1");
    std::vector<Relazione> rp{{QStringLiteral("rId1"), QStringLiteral("slideMaster"),
                               QStringLiteral("slideMasters/slideMaster1.xml")},
                              {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("theme/theme1.xml")}};
    for (size_t i = 0; i < n; ++i)
        rp.push_back({rId.arg(i + 3), QStringLiteral("slide"), QStringLiteral("slides/slide%1.xml").arg(i + 1)});
    return {
        {QStringLiteral("[Content_Types].xml"), tipiContenuto(n)},
        {QStringLiteral("_rels/.rels"),
         relazioni({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("ppt/presentation.xml")}})},
        {QStringLiteral("ppt/presentation.xml"), presentazione(n, larghezza, altezza)},
        {QStringLiteral("ppt/_rels/presentation.xml.rels"), relazioni(rp)},
        {QStringLiteral("ppt/slideMasters/slideMaster1.xml"), schema()},
        {QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
         relazioni({{QStringLiteral("rId1"), QStringLiteral("slideLayout"), QStringLiteral("../slideLayouts/slideLayout1.xml")},
                    {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("../theme/theme1.xml")}})},
        {QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), layoutVuoto()},
        {QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
         relazioni({{QStringLiteral("rId1"), QStringLiteral("slideMaster"), QStringLiteral("../slideMasters/slideMaster1.xml")}})},
        {QStringLiteral("ppt/theme/theme1.xml"), tema()},
    };
}

// A part already compressed, handed to libzip as it is: the stat names its method, CRC
// and sizes, so the archive copies the bytes without compressing them again.
struct FonteParte {
    const PacchettoPptx::Parte* parte = nullptr;
    qsizetype letti = 0;
    zip_error_t errore;
};

zip_int64_t leggiParte(void* utente, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
    auto* f = static_cast<FonteParte*>(utente);
    const PacchettoPptx::Parte& p = *f->parte;
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        f->letti = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qsizetype n = std::min<qsizetype>(qsizetype(lunghezza), p.compressa.size() - f->letti);
        std::memcpy(dati, p.compressa.constData() + f->letti, size_t(n));
        f->letti += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, dati, lunghezza, &f->errore);
        if (!st) return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = zip_uint64_t(p.dimensione);
        st->comp_size = zip_uint64_t(p.compressa.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = p.crc;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&f->errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&f->errore);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&f->errore, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The bytes of a source from its start into a device, a piece at a time.
bool copia(zip_source_t* sorgente, QIODevice& uscita) {
    if (zip_source_open(sorgente) < 0) return false;
    QByteArray pezzo(1 << 20, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_source_read(sorgente, pezzo.data(), zip_uint64_t(pezzo.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (uscita.write(pezzo.constData(), n) != n) {
            ok = false;
            break;
        }
    }
    zip_source_close(sorgente);
    return ok;
}

}  // namespace

// One deflate stream, reset for each part.
class PacchettoPptx::Compressore {
public:
    Compressore() { pronto_ = deflateInit2(&z_, kLivello, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Compressore() {
        if (pronto_) deflateEnd(&z_);
    }
    bool comprimi(const QByteArray& dati, Parte& parte) {
        if (!pronto_ || deflateReset(&z_) != Z_OK) return false;
        parte.dimensione = dati.size();
        parte.crc = quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(dati.constData()), size_t(dati.size())));
        parte.compressa.resize(qsizetype(deflateBound(&z_, uLong(dati.size()))));
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dati.constData()));
        z_.avail_in = uInt(dati.size());
        z_.next_out = reinterpret_cast<Bytef*>(parte.compressa.data());
        z_.avail_out = uInt(parte.compressa.size());
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END) return false;
        parte.compressa.resize(qsizetype(z_.total_out));
        parte.compressa.squeeze();
        return true;
    }

private:
    // zlib's own default: the parts come out a few percent larger than at the highest
    // level, in half the time.
    static constexpr int kLivello = Z_DEFAULT_COMPRESSION;
    z_stream z_{};
    bool pronto_ = false;
};

PacchettoPptx::PacchettoPptx() : compressore_(std::make_unique<Compressore>()) {}
PacchettoPptx::~PacchettoPptx() = default;

void PacchettoPptx::aggiungi(const QString& nome, const QByteArray& dati) {
    Parte p;
    p.nome = nome.toUtf8();
    if (!compressore_->comprimi(dati, p)) {
        if (errore_.isEmpty()) errore_ = QStringLiteral("deflate: ") + nome;
        return;
    }
    parti_.push_back(std::move(p));
}

QString PacchettoPptx::media(const FormaPpt& f) {
    QString& file = media_[QCryptographicHash::hash(f.immagine, QCryptographicHash::Sha256)];
    if (file.isEmpty()) {
        file = QStringLiteral("image%1.%2").arg(media_.size()).arg(f.formatoImmagine);
        aggiungi(QStringLiteral("ppt/media/") + file, f.immagine);
    }
    return file;
}

void PacchettoPptx::AggiungiDiapositiva(const DiapositivaPpt& d) {
    const size_t numero = ++diapositive_;
    std::vector<Relazione> rr{{QStringLiteral("rId1"), QStringLiteral("slideLayout"),
                               QStringLiteral("../slideLayouts/slideLayout1.xml")}};
    QHash<QString, QString> relDi;   // media file -> relationship of this slide
    const QByteArray xml = xmlDiapositiva(d, [&](const FormaPpt& f) {
        const QString file = media(f);
        QString& rel = relDi[file];
        if (rel.isEmpty()) {
            rel = QStringLiteral("rId%1").arg(rr.size() + 1);
            rr.push_back({rel, QStringLiteral("image"), QStringLiteral("../media/") + file});
        }
        return rel;
    });
    aggiungi(QStringLiteral("ppt/slides/slide%1.xml").arg(numero), xml);
    aggiungi(QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(numero), relazioni(rr));
}

bool PacchettoPptx::zip(QIODevice& uscita, double larghezza, double altezza) {
    if (!errore_.isEmpty()) return false;
    PacchettoPptx iniziali;
    for (const auto& [nome, dati] : partiIniziali(diapositive_, larghezza, altezza)) iniziali.aggiungi(nome, dati);
    if (!iniziali.errore_.isEmpty()) {
        errore_ = iniziali.errore_;
        return false;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* za = memoria ? zip_open_from_source(memoria, ZIP_TRUNCATE, &ze) : nullptr;
    if (!za) {
        errore_ = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        if (memoria) zip_source_free(memoria);
        return false;
    }
    zip_error_fini(&ze);
    zip_source_keep(memoria);
    bool ok = true;
    for (const std::vector<Parte>* gruppo : {&iniziali.parti_, &parti_}) {
        for (const Parte& p : *gruppo) {
            auto* f = new FonteParte{&p, 0, {}};
            zip_error_init(&f->errore);
            zip_source_t* s = zip_source_function(za, leggiParte, f);
            if (!s) {
                zip_error_fini(&f->errore);
                delete f;
            }
            if (!s || zip_file_add(za, p.nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                if (s) zip_source_free(s);
                ok = false;
                break;
            }
        }
        if (!ok) break;
    }
    if (!ok || zip_close(za) < 0) {
        errore_ = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(memoria);
        return false;
    }
    ok = copia(memoria, uscita);
    zip_source_free(memoria);
    if (!ok) errore_ = uscita.errorString().isEmpty() ? QStringLiteral("zip") : uscita.errorString();
    return ok;
}

QByteArray PacchettoPptx::Pacchetto(double larghezza, double altezza) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    if (!zip(b, larghezza, altezza)) return {};
    return dati;
}

bool PacchettoPptx::Scrivi(const QString& percorso, double larghezza, double altezza) {
    return shell::WriteWhole(percorso, [&](QIODevice& f) { return zip(f, larghezza, altezza); }, errore_);
}

QByteArray ScrittorePptx::pacchetto(const PresentazionePpt& p) {
    PacchettoPptx k;
    for (const DiapositivaPpt& d : p.diapositive) k.AggiungiDiapositiva(d);
    const QByteArray dati = k.Pacchetto(p.larghezza, p.altezza);
    errore_ = k.errorString();
    return dati;
}

bool ScrittorePptx::scrivi(const PresentazionePpt& p, const QString& percorso) {
    PacchettoPptx k;
    for (const DiapositivaPpt& d : p.diapositive) k.AggiungiDiapositiva(d);
    const bool ok = k.Scrivi(percorso, p.larghezza, p.altezza);
    errore_ = k.errorString();
    return ok;
}

qint64 PuntiInEmu(double punti) { return qint64(std::llround(punti * 12700.0)); }

}  // namespace stirpo
