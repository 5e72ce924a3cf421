#pragma once
// A report window that a long report fills away from its text box: no layout and no
// painting after each line, the box read-only meanwhile; the window's Documento() is the
// document being filled until ConcludiRiempimento shows it in the box. Both may be
// called again. The report writers reach it from a FinestraRelazione by dynamic_cast.

namespace stirpo {

class RelazioneRiempibile {
public:
    virtual ~RelazioneRiempibile() = default;
    virtual void IniziaRiempimento() = 0;
    virtual void ConcludiRiempimento() = 0;
};

}  // namespace stirpo
