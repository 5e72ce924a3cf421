// The package's XML writer against Qt's stream writer: the same calls give the same bytes,
// for nesting, empty elements, namespaces and every character the two escape.

#include "platform/ppt/ScrittoreXml.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>
#include <vector>

using namespace stirpo;

namespace {

// One call: the name of an element or attribute (a namespace's prefix) and a value (a
// namespace's URI, a text).
struct Chiamata {
    enum Tipo { Apri, Vuoto, Attributo, Testo, ElementoTesto, Chiudi, Spazio, SpazioPredefinito } tipo;
    const char* nome = "";
    QString valore;
};

QByteArray conQt(const std::vector<Chiamata>& cc) {
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    for (const Chiamata& c : cc) {
        const QString nome = QString::fromUtf8(c.nome);
        switch (c.tipo) {
        case Chiamata::Apri: w.writeStartElement(nome); break;
        case Chiamata::Vuoto: w.writeEmptyElement(nome); break;
        case Chiamata::Attributo: w.writeAttribute(nome, c.valore); break;
        case Chiamata::Testo: w.writeCharacters(c.valore); break;
        case Chiamata::ElementoTesto: w.writeTextElement(nome, c.valore); break;
        case Chiamata::Chiudi: w.writeEndElement(); break;
        case Chiamata::Spazio: w.writeNamespace(c.valore, nome); break;
        case Chiamata::SpazioPredefinito: w.writeDefaultNamespace(c.valore); break;
        }
    }
    w.writeEndDocument();
    return b;
}

QByteArray conScrittore(const std::vector<Chiamata>& cc) {
    ScrittoreXml w;
    for (const Chiamata& c : cc) {
        const QByteArray valore = c.valore.toUtf8();
        switch (c.tipo) {
        case Chiamata::Apri: w.writeStartElement(c.nome); break;
        case Chiamata::Vuoto: w.writeEmptyElement(c.nome); break;
        case Chiamata::Attributo: w.writeAttribute(c.nome, c.valore); break;
        case Chiamata::Testo: w.writeCharacters(c.valore); break;
        case Chiamata::ElementoTesto: w.writeTextElement(c.nome, c.valore); break;
        case Chiamata::Chiudi: w.writeEndElement(); break;
        case Chiamata::Spazio: w.writeNamespace(std::string_view(valore.constData(), size_t(valore.size())), c.nome); break;
        case Chiamata::SpazioPredefinito:
            w.writeDefaultNamespace(std::string_view(valore.constData(), size_t(valore.size())));
            break;
        }
    }
    return w.writeEndDocument();
}

const QString kSpeciali = QString::fromUtf8("a\"b<c>d&e'f\tg\nh\ri j");
const QString kScritture = QString::fromUtf8("Ада Лавлейс, שרה כהן, 李白, \u00e9t\u00e9 \U0001F333");

TEST(ScrittoreXml, WritesWhatQtsStreamWriterWrites) {
    using C = Chiamata;
    const std::vector<std::pair<const char*, std::vector<Chiamata>>> casi = {
        {"an element without content closes as empty", {{C::Apri, "a"}, {C::Apri, "b"}, {C::Chiudi}, {C::Chiudi}}},
        {"empty elements among others",
         {{C::Apri, "p:sp"}, {C::Vuoto, "a:off"}, {C::Attributo, "x", "0"}, {C::Vuoto, "a:avLst"}, {C::Apri, "a:ln"},
          {C::Vuoto, "a:noFill"}, {C::Chiudi}, {C::Vuoto, "a:last"}, {C::Chiudi}}},
        {"namespaces on the root",
         {{C::Apri, "p:sld"}, {C::Spazio, "a", "http://a.example/main"}, {C::Spazio, "r", "http://r.example"},
          {C::Attributo, "type", "blank"}, {C::Vuoto, "p:cSld"}, {C::Chiudi}}},
        {"a default namespace", {{C::Apri, "Relationships"}, {C::SpazioPredefinito, "", "http://x.example/rels"},
                                 {C::Vuoto, "Relationship"}, {C::Attributo, "Id", "rId1"}}},
        {"attributes escape quotes, brackets, ampersands, tabs and line ends",
         {{C::Vuoto, "a:latin"}, {C::Attributo, "typeface", kSpeciali}}},
        {"text escapes what it must and keeps tabs and line ends", {{C::ElementoTesto, "a:t", kSpeciali}}},
        {"other scripts and characters beyond 16 bits",
         {{C::Apri, "a:r"}, {C::Attributo, "name", kScritture}, {C::ElementoTesto, "a:t", kScritture}, {C::Chiudi}}},
        {"an empty text still opens and closes its element", {{C::ElementoTesto, "a:t", ""}}},
        {"text after a child and elements left open at the end",
         {{C::Apri, "a"}, {C::Vuoto, "b"}, {C::Testo, "", "x<y"}, {C::Apri, "c"}, {C::Apri, "d"}}},
    };
    for (const auto& [caso, chiamate] : casi) {
        const QByteArray atteso = conQt(chiamate);
        EXPECT_EQ(conScrittore(chiamate), atteso) << caso << "\n" << atteso.toStdString();
    }
}

}  // namespace
