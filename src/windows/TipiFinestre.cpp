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

constexpr std::array<const char*, 12> kViste = {
    "fmAlbero", "fmPrincipale", "fmAnteprima", "fmRelazione", "fmCerca", "Cronologia",
    "mdiDomo", "fmOpzioni", "fmSetPrint", "fmSelHORS", "fmInfo", "fmSposta"};

bool stessoNome(const QString& nome, const char* altro) {
    return nome.compare(QLatin1String(altro), Qt::CaseInsensitive) == 0;
}

}  // namespace

int TipoFinestraNome(const QString& nome) {
    for (size_t t = 0; t < kFinestre.size(); ++t)
        if (stessoNome(nome, kFinestre[t])) return int(t);
    return -1;
}

bool FinestraDiTipo(const QString& nome, int tipo) {
    return tipo >= 0 && tipo < kTipiFinestra && stessoNome(nome, kFinestre[size_t(tipo)]);
}

bool ElencoDiTipo(const QString& nome, int tipo) {
    return tipo >= 0 && tipo < int(kElenchi.size()) && stessoNome(nome, kElenchi[size_t(tipo)]);
}

QString NomeVista(Vista vista) { return QString::fromLatin1(kViste[size_t(vista)]); }

bool EVista(const QString& nome, Vista vista) { return stessoNome(nome, kViste[size_t(vista)]); }

bool UnaVista(const QString& nome, std::initializer_list<Vista> viste) {
    for (Vista v : viste)
        if (EVista(nome, v)) return true;
    return false;
}

QString NomeFinestraTipo(int tipo) {
    return tipo >= 0 && tipo < kTipiFinestra ? QString::fromLatin1(kFinestre[size_t(tipo)]) : QString();
}

QString NomeElencoTipo(int tipo) {
    return tipo >= 0 && tipo < int(kElenchi.size()) ? QString::fromLatin1(kElenchi[size_t(tipo)]) : QString();
}

quint8 TipoDaSelettore(const QString& nome) {
    for (size_t t = 0; t < kElenchi.size(); ++t) {
        if (stessoNome(nome, kElenchi[t])) return quint8(t);
        if (t == 4 && stessoNome(nome, "fmSelEven")) return 4;
    }
    return 0;
}

QString VeroFalso(bool valore) { return valore ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace stirpo
