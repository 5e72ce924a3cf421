#include "platform/ppt/ScrittoreXml.h"

namespace stirpo {

ScrittoreXml::ScrittoreXml() {
    b_.reserve(1 << 13);
    b_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
}

void ScrittoreXml::chiudiApertura() {
    if (inVuoto_) {
        b_ += "/>";
        inVuoto_ = false;
    } else if (inApertura_) {
        b_ += '>';
    }
    inApertura_ = false;
}

void ScrittoreXml::writeStartElement(std::string_view nome) {
    chiudiApertura();
    b_ += '<';
    b_.append(nome);
    aperti_.push_back(nome);
    inApertura_ = true;
}

void ScrittoreXml::writeEmptyElement(std::string_view nome) {
    chiudiApertura();
    b_ += '<';
    b_.append(nome);
    inVuoto_ = true;
}

void ScrittoreXml::writeAttribute(std::string_view nome, QStringView valore) {
    b_ += ' ';
    b_.append(nome);
    b_ += "=\"";
    scriviEscape(valore, true);
    b_ += '"';
}

void ScrittoreXml::writeAttribute(std::string_view nome, std::string_view valore) {
    b_ += ' ';
    b_.append(nome);
    b_ += "=\"";
    scriviEscape(QString::fromUtf8(valore.data(), qsizetype(valore.size())), true);
    b_ += '"';
}

void ScrittoreXml::writeNamespace(std::string_view uri, std::string_view prefisso) {
    b_ += " xmlns:";
    b_.append(prefisso);
    b_ += "=\"";
    b_.append(uri);
    b_ += '"';
}

void ScrittoreXml::writeDefaultNamespace(std::string_view uri) {
    b_ += " xmlns=\"";
    b_.append(uri);
    b_ += '"';
}

void ScrittoreXml::writeCharacters(QStringView testo) {
    chiudiApertura();
    scriviEscape(testo, false);
}

void ScrittoreXml::writeTextElement(std::string_view nome, QStringView testo) {
    writeStartElement(nome);
    writeCharacters(testo);
    writeEndElement();
}

void ScrittoreXml::writeEndElement() {
    if (aperti_.empty()) return;
    if (inVuoto_) {
        b_ += "/>";
        inVuoto_ = false;
    }
    if (inApertura_) {
        b_ += "/>";
        inApertura_ = false;
    } else {
        b_ += "</";
        b_.append(aperti_.back());
        b_ += '>';
    }
    aperti_.pop_back();
}

QByteArray ScrittoreXml::writeEndDocument() {
    while (!aperti_.empty()) writeEndElement();
    chiudiApertura();
    b_ += '\n';
    return QByteArray(b_.data(), qsizetype(b_.size()));
}

void ScrittoreXml::scriviEscape(QStringView testo, bool attributo) {
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = testo[i].unicode();
        if (c >= 0x80) {
            // A run of other characters goes through the encoder whole.
            qsizetype j = i + 1;
            while (j < n && testo[j].unicode() >= 0x80) ++j;
            const QByteArray utf8 = testo.sliced(i, j - i).toUtf8();
            b_.append(utf8.constData(), size_t(utf8.size()));
            i = j - 1;
            continue;
        }
        switch (c) {
        case u'<': b_ += "&lt;"; continue;
        case u'>': b_ += "&gt;"; continue;
        case u'&': b_ += "&amp;"; continue;
        case u'"': b_ += "&quot;"; continue;
        case u'\n':
            if (attributo) {
                b_ += "&#10;";
                continue;
            }
            break;
        case u'\r':
            if (attributo) {
                b_ += "&#13;";
                continue;
            }
            break;
        case u'\t':
            if (attributo) {
                b_ += "&#9;";
                continue;
            }
            break;
        default: break;
        }
        b_ += char(c);
    }
}

}  // namespace stirpo
