#pragma once
// A printer for tests: records every operation as a line of text, with a fixed line
// height, and can be told to fail from a given operation on.

#include "charts/print/StampaFogli.h"

#include <QStringList>

namespace stirpo::test {

class StampanteRegistra : public InterfacciaStampante {
public:
    explicit StampanteRegistra(double larghezza = 10000, double altezza = 15000, double riga = 240)
        : larghezza_(larghezza), altezza_(altezza), riga_(riga) {}

    QStringList operazioni;
    QStringList* anche = nullptr;  // a list outside that receives the operations too
    int guastoDopo = -1;          // fails once this many operations are recorded
    QString nome = QStringLiteral("Prova");
    RecordStampante foglio;

    QString NomeDispositivo() const override { return nome; }
    void ImpostaScala(double sinistra, double alto, double larghezza, double altezza) override {
        sinistra_ = sinistra;
        alto_ = alto;
        if (larghezza > 0) larghezza_ = larghezza;
        if (altezza > 0) altezza_ = altezza;
    }
    double ScalaSinistra() const override { return sinistra_; }
    double ScalaAlto() const override { return alto_; }
    double ScalaLarghezza() const override { return larghezza_; }
    double ScalaAltezza() const override { return altezza_; }
    void ImpostaFoglio(const RecordStampante& f) override { foglio = f; }
    void ImpostaCarattere(const QFont& f) override { carattere_ = f; }
    QFont Carattere() const override { return carattere_; }
    void SpessoreLinea(int pixel) override { spessore = pixel; }
    void Linea(double x1, double y1, double x2, double y2) override {
        registra(QStringLiteral("linea %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    void StampaRiga(const QString& riga) override {
        registra(QStringLiteral("riga %1 %2 %3").arg(CurrentX).arg(CurrentY).arg(riga));
        CurrentY += riga_;
    }
    void Immagine(const QImage&, double x, double y, double l, double a) override {
        registra(QStringLiteral("immagine %1 %2 %3 %4").arg(x).arg(y).arg(l).arg(a));
    }
    void NuovaPagina() override { registra(QStringLiteral("pagina")); }
    void FineDocumento() override { registra(QStringLiteral("fine")); }
    bool Guasto() const override { return guasto_; }

    int spessore = 0;

private:
    void registra(const QString& s) {
        if (guasto_) return;
        if (guastoDopo >= 0 && operazioni.size() >= guastoDopo) {
            guasto_ = true;
            return;
        }
        operazioni << s;
        if (anche) *anche << s;
    }
    double larghezza_, altezza_, riga_;
    double sinistra_ = 0, alto_ = 0;
    QFont carattere_{QStringLiteral("Arial"), 10};
    bool guasto_ = false;
};

}  // namespace stirpo::test
