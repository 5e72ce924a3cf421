#include "store/TipiFinestre.h"

#include <array>

namespace stirpo {

namespace {

// The system's control names of the windows, by kind.
constexpr std::array<const char*, kTipiFinestra> kFinestre = {
    "fmRepo", "fmSour", "fmNota", "fmObje", "fmEvento", "fmHead", "fmSubm", "fmSubn",
    "fmGroup", "fmIndi", "fmFam", "fmTags", "fmTxtL", "fmNome", "fmData", "fmTesto"};

constexpr std::array<const char*, 11> kElenchi = {
    "fmSelRepo", "fmSelSour", "fmSelNote", "fmSelObje", "fmSelHist", "fmSelHead",
    "fmSelSubm", "fmSelSubn", "fmSelGroup", "fmSelIndi", "fmSelFam"};

constexpr std::array<const char*, 12> kViste = {
    "fmAlbero", "fmPrincipale", "fmAnteprima", "fmRelazione", "fmCerca", "Cronologia",
    "mdiDomo", "fmOpzioni", "fmSetPrint", "fmSelHORS", "fmInfo", "fmSposta"};

// The other name of the list window of kind 4.
constexpr const char* kElencoEventi = "fmSelEven";

template <size_t N>
QString nomeIn(const std::array<const char*, N>& tabella, int indice) {
    return indice >= 0 && indice < int(N) ? QString::fromLatin1(tabella[size_t(indice)]) : QString();
}

template <size_t N>
int indiceIn(const std::array<const char*, N>& tabella, const QString& nome) {
    for (size_t i = 0; i < N; ++i)
        if (nome.compare(QLatin1String(tabella[i]), Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

}  // namespace

QString NomeFinestra(GenereFinestra finestra) {
    using C = GenereFinestra::Classe;
    switch (finestra.Tipologia()) {
    case C::Editor: return nomeIn(kFinestre, finestra.TipoEditor());
    case C::Elenco: return nomeIn(kElenchi, finestra.TipoElenco());
    case C::Vista:
        for (size_t v = 0; v < kViste.size(); ++v)
            if (finestra == GenereFinestra(Vista(v))) return QString::fromLatin1(kViste[v]);
        return {};
    case C::Nessuna:
    case C::Altra: break;
    }
    return {};
}

GenereFinestra GenereDaNome(const QString& nome) {
    if (nome.isEmpty()) return {};
    if (const int t = indiceIn(kFinestre, nome); t >= 0) return Editor(t);
    if (const int t = indiceIn(kElenchi, nome); t >= 0) return Elenco(t);
    if (nome.compare(QLatin1String(kElencoEventi), Qt::CaseInsensitive) == 0) return Elenco(TipoRecord::Even);
    if (const int v = indiceIn(kViste, nome); v >= 0) return Vista(v);
    return kAltraFinestra;
}

QString VeroFalso(bool valore) { return valore ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace stirpo
