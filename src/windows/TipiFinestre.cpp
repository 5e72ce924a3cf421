#include "windows/TipiFinestre.h"

#include <array>

namespace stirpo {

namespace {

constexpr std::array<const char*, kTipiFinestra> kFinestre = {
    "fmRepo", "fmSour", "fmNota", "fmObje", "fmEvento", "fmHead", "fmSubm", "fmSubn",
    "fmGroup", "fmIndi", "fmFam", "fmTags", "fmTxtL", "fmNome", "fmData", "fmTesto"};

constexpr std::array<const char*, 11> kElenchi = {
    "fmSelRepo", "fmSelSour", "fmSelNote", "fmSelObje", "fmSelHist", "fmSelHead",
    "fmSelSubm", "fmSelSubn", "fmSelGroup", "fmSelIndi", "fmSelFam"};

}  // namespace

QString NomeFinestraTipo(int tipo) {
    return tipo >= 0 && tipo < kTipiFinestra ? QString::fromLatin1(kFinestre[size_t(tipo)]) : QString();
}

QString NomeElencoTipo(int tipo) {
    return tipo >= 0 && tipo < int(kElenchi.size()) ? QString::fromLatin1(kElenchi[size_t(tipo)]) : QString();
}

quint8 TipoDaSelettore(const QString& nome) {
    for (size_t t = 0; t < kElenchi.size(); ++t) {
        if (nome.compare(QLatin1String(kElenchi[t]), Qt::CaseInsensitive) == 0) return quint8(t);
        if (t == 4 && nome.compare(QLatin1String("fmSelEven"), Qt::CaseInsensitive) == 0) return 4;
    }
    return 0;
}

QString VeroFalso(bool valore) { return valore ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace stirpo
