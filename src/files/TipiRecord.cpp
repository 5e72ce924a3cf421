#include "files/TipiRecord.h"

namespace stirpo {

quint8 TipoDaTag(const QString& Tag) {
    static const char* const kTag[] = {"REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD",
                                       "SUBM", "SUBN", "_GROUP", "INDI", "FAM", "TAG"};
    for (quint8 i = 0; i < std::size(kTag); ++i)
        if (Tag.compare(QLatin1String(kTag[i]), Qt::CaseInsensitive) == 0) return i;
    return 0;
}

}  // namespace stirpo
