#pragma once
// XML written straight into its UTF-8 bytes, with the calls and the output of
// QXmlStreamWriter for what the package's parts use: a declaration "1.0", UTF-8,
// standalone; a start tag left open until its first content; an element ended without
// content closed as empty; "<", ">", "&" and '"' escaped, and tab, LF and CR too in
// attribute values; a line end after the document. It costs a fraction of the stream
// writer, which goes through a device and a text encoder for every piece.

#include <QByteArray>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace stirpo {

class ScrittoreXml {
public:
    ScrittoreXml();
    void writeStartElement(std::string_view nome);
    void writeEmptyElement(std::string_view nome);
    void writeAttribute(std::string_view nome, QStringView valore);
    void writeAttribute(std::string_view nome, std::string_view valore);
    void writeNamespace(std::string_view uri, std::string_view prefisso);
    void writeDefaultNamespace(std::string_view uri);
    void writeCharacters(QStringView testo);
    void writeTextElement(std::string_view nome, QStringView testo);
    void writeEndElement();
    // Ends every open element and gives the bytes.
    QByteArray writeEndDocument();

private:
    void chiudiApertura();
    void scriviEscape(QStringView testo, bool attributo);

    std::string b_;
    std::vector<std::string_view> aperti_;
    bool inApertura_ = false;   // the start tag of the last element is still open
    bool inVuoto_ = false;      // an empty element's tag is still open
};

}  // namespace stirpo
