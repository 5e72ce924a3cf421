#pragma once
// UTF-16 text to UTF-8 bytes, written straight into a buffer: the one encoder of the
// database layer's text parameters and of the GEDCOM writer.

#include <QStringView>

namespace stirpo::vb {

// Writes the UTF-8 of s into out, which must hold 3 bytes a UTF-16 unit (a surrogate
// pair's four bytes stand for two units), and returns the number of bytes written. A
// lone surrogate becomes U+FFFD.
int ScriviUtf8(QStringView s, char* out);

}  // namespace stirpo::vb
