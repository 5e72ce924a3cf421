#pragma once
// A report window that a long report fills away from its text box: no layout and no
// painting after each line, the box read-only meanwhile; the window's Documento() is the
// document being filled until ConcludiRiempimento shows it in the box. Both may be
// called again. The report writers reach it from a FinestraRelazione by dynamic_cast.
//
// A report of a whole archive would take a document far larger than its text: the
// writer calls Alleggerisci as it goes, and the window moves the paragraphs written so
// far out of the document into a compact text once it holds more than a page of them;
// it then shows the report a page at a time and saves it whole.

#include <QtGlobal>

class QString;

namespace stirpo {

namespace rtf {
class ScrittoreRtf;
}

// Paragraphs a report window's document holds while it is filled before the finished
// ones move out, and paragraphs it shows per page afterwards.
inline qsizetype ParagrafiPerPagina = 20000;

class RelazioneRiempibile {
public:
    virtual ~RelazioneRiempibile() = default;
    virtual void IniziaRiempimento() = 0;
    virtual void ConcludiRiempimento() = 0;
    // While filling: moves the finished paragraphs out of the document when it holds
    // more than ParagrafiPerPagina of them.
    virtual void Alleggerisci() {}
    // Whether part of the report is not in the window's document yet; then SalvaRtf
    // writes the whole report as RTF (Documento() would first take in all of it).
    virtual bool ConCoda() const { return false; }
    virtual bool SalvaRtf(rtf::ScrittoreRtf& /*scrittore*/, const QString& /*percorso*/) { return false; }
};

}  // namespace stirpo
