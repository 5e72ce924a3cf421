#include "dialogs/Dizionario.h"

#include "store/Testi.h"
#include "windows/IconeTag.h"

#include <algorithm>

namespace stirpo {

namespace {

constexpr int kTestoDizionario = 315;
constexpr int kTestoScelta = 316;
constexpr int kTestoEventi = 357;
constexpr int kAltezzaMinima = 3000;

}  // namespace

QVector<VoceTag> RigheDizionario(jet::Database& db, const ContestoTag& contesto, bool tagsDaMenu,
                                 quint8 codiceAzione, const QString& lingua) {
    QVector<VoceTag> righe = TagDelContesto(db, contesto, tagsDaMenu, codiceAzione, lingua);
    if (codiceAzione != 2) return righe;
    QVector<VoceTag> eventi;
    for (const VoceTag& v : righe) {
        const quint8 icona = IconaTag(v.TagId);
        if (icona == 22 || icona == 23 || icona == 24) eventi.push_back(v);
    }
    return eventi;
}

QString DidascaliaDizionario(bool tagsDaMenu, quint8 codiceAzione, const QString& nomeCorrente) {
    if (codiceAzione == 2) return VocStr(kTestoEventi);
    return tagsDaMenu ? VocStr(kTestoDizionario) : VocStr(kTestoScelta) + nomeCorrente;
}

bool SelezioneDizionarioAbilitata(bool tagsDaMenu, quint8 tipoFinestraAttiva, quint8 codiceAzione) {
    return !tagsDaMenu || tipoFinestraAttiva == 4 || codiceAzione == 2;
}

bool ChiusuraDizionarioAnnullata(int modo, quint8 chiusuraDaComando, quint8 statoEventi, const QString& idCorrente) {
    if (modo == 0 || chiusuraDaComando == 0) return true;
    return statoEventi == 2 && !idCorrente.startsWith(QLatin1Char('E'));
}

MisureDizionario CalcolaMisureDizionario(int larghezza, int altezza, int altezzaBarra, int didascaliaPiccola) {
    MisureDizionario m;
    m.altezzaFinestra = std::max(altezza, kAltezzaMinima);
    m.cambiaAltezzaLista = altezza > kAltezzaMinima;
    if (m.cambiaAltezzaLista) m.listaAltezza = altezza - didascaliaPiccola - 2020;
    m.listaSinistra = 60;
    m.listaAlto = altezzaBarra;
    m.listaLarghezza = larghezza - 250;
    m.notaSinistra = 60;
    m.notaAlto = m.altezzaFinestra - 1700;
    m.notaLarghezza = larghezza - 250;
    m.notaAltezza = 1260;
    return m;
}

}  // namespace stirpo
