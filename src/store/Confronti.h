#pragma once
// Tags, record IDs and names are compared without regard to case.

#include <QLatin1String>
#include <QStringView>
#include <initializer_list>

namespace stirpo {

// True when testo is one of valori, case aside.
inline bool UnoDi(QStringView testo, std::initializer_list<const char*> valori) {
    for (const char* v : valori)
        if (testo.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace stirpo
