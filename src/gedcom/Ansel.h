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
// *riferimentiErrati when given.
QString AnselUni(QByteArrayView testo, int* riferimentiErrati = nullptr);

}  // namespace stirpo
