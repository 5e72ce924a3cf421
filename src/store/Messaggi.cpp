#include "store/Messaggi.h"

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

quint8 MostraMessaggio(int n, quint8 icona, quint8 ultimo) {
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

void Avviso(int n, quint8 icona, const QString& parametro) {
    if (!parametro.isNull()) ParametroMessaggio[1] = parametro;
    CodicePulsante1 = 1;
    RispostaMessaggio = MostraMessaggio(n, icona, 0);
}

bool ChiediSiNo(int n, const QString& parametro) {
    if (!parametro.isNull()) ParametroMessaggio[1] = parametro;
    CodicePulsante1 = 6;
    CodicePulsante2 = 7;
    RispostaMessaggio = MostraMessaggio(n, 3, 1);
    return RispostaMessaggio == 6;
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
