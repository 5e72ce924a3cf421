#include "store/TipiRecord.h"

namespace stirpo {

namespace {
const char* const kTag[] = {"REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD",
                            "SUBM", "SUBN", "_GROUP", "INDI", "FAM", "TAG"};
}  // namespace

quint8 TipoDaTag(const QString& Tag) {
    for (quint8 i = 0; i < std::size(kTag); ++i)
        if (Tag.compare(QLatin1String(kTag[i]), Qt::CaseInsensitive) == 0) return i;
    return 0;
}

quint8 TipoDaIcona(int icona, const QString& tag) {
    if (icona == 6) return TipoRecord::Indi;
    if (icona == 4) return TipoRecord::Subm;
    return TipoDaTag(tag);
}

QString TagDaTipoRecord(int tipo) {
    return tipo >= 0 && tipo <= 10 ? QString::fromLatin1(kTag[tipo]) : QString();
}

}  // namespace stirpo
