#include "charts/setup/CampioneCasella.h"

#include "platform/vb/Vb.h"

#include <QLocale>
#include <cmath>

namespace stirpo {

Campione DisponiCampione(qint32 testoL, qint32 testoA, qint32 immagineL, qint32 immagineA, bool soloTesto,
                         int posizione, const Campione& prima) {
    Campione c = prima;
    c.Testo.L = testoL;
    c.Testo.A = testoA;
    if (soloTesto) {
        c.Immagine = {};
        c.Testo.X = c.Testo.Y = 0;
        c.Larghezza = testoL;
        c.Altezza = testoA;
        return c;
    }
    c.Immagine.L = immagineL;
    c.Immagine.A = immagineA;
    // The wider (taller) one at 0, the other centred on it; the picture wins only when
    // strictly wider (taller).
    const auto centra = [](qint32 a, qint32 b, qint32& pa, qint32& pb) {
        if (a > b) {
            pa = 0;
            pb = (a - b) / 2;
        } else {
            pb = 0;
            pa = (b - a) / 2;
        }
    };
    if (posizione == 0 || posizione == 1) {
        // The picture above (0) or below (1) the text.
        RettangoloTwip& sopra = posizione == 0 ? c.Immagine : c.Testo;
        RettangoloTwip& sotto = posizione == 0 ? c.Testo : c.Immagine;
        sopra.Y = 0;
        sotto.Y = sopra.A;
        centra(immagineL, testoL, c.Immagine.X, c.Testo.X);
        c.Larghezza = qMax(immagineL, testoL) + 20;
        c.Altezza = immagineA + testoA + 20;
    } else if (posizione == 2 || posizione == 3) {
        // The picture left (2) or right (3) of the text.
        RettangoloTwip& sinistra = posizione == 2 ? c.Immagine : c.Testo;
        RettangoloTwip& destra = posizione == 2 ? c.Testo : c.Immagine;
        sinistra.X = 0;
        destra.X = sinistra.L;
        centra(immagineA, testoA, c.Immagine.Y, c.Testo.Y);
        c.Larghezza = testoL + immagineL + 20;
        c.Altezza = qMax(immagineA, testoA) + 20;
    }
    return c;
}

qint32 MassimoScorrimento(double estensione, qint32 vista) {
    if (estensione <= vista) return -1;
    return vb::CLng(estensione - vista);
}

}  // namespace stirpo

namespace stirpo {

qint32 ScalaSchizzoPagina(qint32 larghezzaFoglio, qint32 altezzaFoglio) {
    qint32 s = vb::CLng(altezzaFoglio / 2800.0);
    if (s > 0 && larghezzaFoglio / double(s) > 2000) s = vb::CLng(larghezzaFoglio / 1900.0);
    return s;
}

QString LunghezzaUnita(double twip, double twipPerUnita) {
    const double v = twipPerUnita > 0 ? twip / twipPerUnita : 0;
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint());
}

QString DimensioneCaratteri(double punti) {
    QString s = QString::number(std::round(punti * 10000) / 10000, 'f', 4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s.replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint());
}

}  // namespace stirpo
