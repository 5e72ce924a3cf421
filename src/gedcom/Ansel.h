#pragma once
// ANSEL (ANSI Z39.47), the character set of many older GEDCOM files: spacing characters,
// the D9 extension of characters ANSEL lacks, and combining marks written before their
// letter, composed into one precomposed letter where our tables list the pair or the
// triple (nothing else is normalised).

#include <QByteArrayView>
#include <QString>

namespace stirpo {

// The text of ANSEL bytes. A numeric reference "&#" + five digits + ";" first becomes
// the byte it names; a reference above 255 stays as written and is counted into
// *riferimentiErrati when given. A byte with no meaning in ANSEL (nor in the GEDCOM and
// MARC-8 additions) becomes U+FFFD and is counted into *byteSenzaVoce when given.
QString AnselUni(QByteArrayView testo, int* riferimentiErrati = nullptr, int* byteSenzaVoce = nullptr);

}  // namespace stirpo
