#include "store/Messaggi.h"

#include "store/Domanda.h"

#include "platform/NonCopiabile.h"
#include "platform/presenter/Presenter.h"
#include "store/Testi.h"

namespace stirpo {

namespace {

constexpr int kCodici[9] = {1, 6, 7, 2, 10, 11, 12, 13, 14};
// The command that opens the folder of a file just written (kCodiceApriCartella).
constexpr int kApriCartella = 15;
constexpr int kTesti[9] = {5, 6, 7, 8, 36, 37, 233, 234, 235};
bool gAperto = false;

}  // namespace

QString ComponiMessaggio(int n) {
    QString testo = VocStr(n);
    if (!testo.contains(QLatin1String("^1^"))) return testo;
    // Each placeholder is replaced once, left to right, in index order; a value that
    // holds its own placeholder is not scanned again, so the composition always ends.
    for (int i = 1; i <= 10; ++i) {
        const QString segnaposto = QStringLiteral("^%1^").arg(i);
        qsizetype at = testo.indexOf(segnaposto);
        if (at < 0) break;
        while (at >= 0) {
            const QString& valore = ParametroMessaggio[i];
            testo = testo.left(at) + valore + testo.mid(at + segnaposto.size());
            at = testo.indexOf(segnaposto, at + valore.size());
        }
    }
    return testo;
}

QString DidascaliaComando(int codice) {
    if (codice == 0) return QStringLiteral("&") + VocStr(49);
    if (codice == kApriCartella) return VocStr(18210);
    if (TestiPulsanti[0].isEmpty())
        for (int i = 0; i < 9; ++i) TestiPulsanti[i] = VocStr(kTesti[i]);
    for (int i = 0; i < 9; ++i)
        if (kCodici[i] == codice) return TestiPulsanti[i];
    return {};
}

namespace {

quint8 MostraConPredefinito(int n, quint8 icona, quint8 ultimo, int predefinito) {
    if (gAperto) return 0;
    IconaMessaggio = icona;
    UltimoPulsante = ultimo;
    TestoMessaggio = ComponiMessaggio(n);
    MessageRequest r;
    r.number = n;
    r.text = TestoMessaggio;
    r.icon = icona;
    const int codici[3] = {CodicePulsante1, CodicePulsante2, CodicePulsante3};
    for (int i = 0; i <= qMin<int>(ultimo, 2); ++i) {
        r.buttons << codici[i];
        r.captions << DidascaliaComando(codici[i]);
    }
    r.buttons << 0;
    r.captions << DidascaliaComando(0);
    r.defaultIndex = predefinito;
    gAperto = true;
    int risposta = 0;
    try {
        risposta = presenter().message(r);
    } catch (...) {
        risposta = 0;
    }
    gAperto = false;
    RispostaMessaggio = risposta;
    return quint8(risposta & 0xff);
}

}  // namespace

quint8 MostraMessaggio(int n, quint8 icona, quint8 ultimo) { return MostraConPredefinito(n, icona, ultimo, 0); }

namespace {

// The protocol as a caller left it, put back when a reserved question ends.
class ProtocolloSalvato : NonCopiabile {
public:
    ProtocolloSalvato()
        : p1_(CodicePulsante1), p2_(CodicePulsante2), p3_(CodicePulsante3), parametri_(ParametroMessaggio),
          risposta_(RispostaMessaggio) {}
    ~ProtocolloSalvato() {
        CodicePulsante1 = p1_;
        CodicePulsante2 = p2_;
        CodicePulsante3 = p3_;
        ParametroMessaggio = parametri_;
        RispostaMessaggio = risposta_;
    }

private:
    int p1_, p2_, p3_;
    std::array<QString, 11> parametri_;
    int risposta_;
};

int ChiediNelProtocollo(const Domanda& d) {
    const size_t n = qBound<size_t>(1, d.pulsanti.size(), 3);
    int* codici[3] = {&CodicePulsante1, &CodicePulsante2, &CodicePulsante3};
    for (size_t i = 0; i < 3; ++i) *codici[i] = i < d.pulsanti.size() ? d.pulsanti[i] : 0;
    if (d.pulsanti.empty()) CodicePulsante1 = 1;
    for (qsizetype i = 0; i < d.parametri.size() && i < 10; ++i)
        if (!d.parametri[i].isNull()) ParametroMessaggio[size_t(i) + 1] = d.parametri[i];
    RispostaMessaggio = MostraConPredefinito(d.testo, d.icona, quint8(n - 1), d.predefinito);
    const int risposta = RispostaMessaggio;
    CodicePulsante1 = 1;
    CodicePulsante2 = 0;
    CodicePulsante3 = 0;
    return risposta;
}

}  // namespace

int Chiedi(const Domanda& d) {
    if (!d.riservata) return ChiediNelProtocollo(d);
    ProtocolloSalvato salvato;
    return ChiediNelProtocollo(d);
}

void Avviso(int n, quint8 icona, const QString& parametro) {
    Chiedi({.testo = n, .icona = icona, .parametri = {parametro}});
}

bool ChiediSiNo(int n, const QString& parametro) {
    return Chiedi({.testo = n, .icona = 3, .pulsanti = {6, 7}, .parametri = {parametro}}) == 6;
}

void AzzeraMessaggi() {
    CodicePulsante1 = 1;
    CodicePulsante2 = 0;
    CodicePulsante3 = 0;
    for (auto& p : ParametroMessaggio) p.clear();
    RispostaMessaggio = 0;
    TestoMessaggio.clear();
    IconaMessaggio = 1;
    UltimoPulsante = 0;
    for (auto& t : TestiPulsanti) t.clear();
}

}  // namespace stirpo
