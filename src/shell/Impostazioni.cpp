#include "shell/Impostazioni.h"

#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Errori.h"
#include "store/OperazioniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <vector>

namespace stirpo {

namespace {

using namespace impostazione;

QString leggi(const QString& sezione, const QString& chiave) {
    return registry::GetSetting(AppImpostazioni, sezione, chiave);
}

void scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
    registry::SaveSetting(AppImpostazioni, sezione, chiave, valore);
}

// --- Rows with a procedure of their own -------------------------------------------

void leggiSfondo(const QString& valore) {
    FileSfondo->clear();
    if (!valore.isEmpty()) {
        if (BuonFile(valore, false, false, false)) FileSfondo = valore;   // a missing file: message 57
        return;
    }
    if (!QCoreApplication::instance()) return;
    const QString carta = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("carta.jpg"));
    if (QFileInfo(carta).isFile()) {
        scrivi(SezioneGenerale, QStringLiteral("sfn"), carta);
        FileSfondo = carta;
    }
}

void leggiUnita(const QString& valore) {
    double n = 0;
    if (LeggiNumero(valore, &n)) {
        // The main window ticks its unit entry after the settings are read.
        const float f = float(n);
        TwipPerUnita = f == 567.0f || f == 56.7f || f == 1440.0f || f == 14.4f ? f : 56.7f;
    } else {
        TwipPerUnita = 56.7f;
        scrivi(SezioneGenerale, QStringLiteral("uni"), TestoNumero(TwipPerUnita));
    }
    presenter().statusPanel(7, NomeUnita(TwipPerUnita));
}

// --- The main window's settings --------------------------------------------------

const QString& G = SezioneGenerale;

}  // namespace

// Lists, helper programs, background, unit, in their reading order.
Opzione<quint8> SoloFigliNaturali{FaseLettura::Programma, Uno(G, "fin")};
Opzione<quint8> SoloGenitoriNaturali{FaseLettura::Programma, Uno(G, "gen")};
Opzione<QString> ElaboratoreTestiScelto{FaseLettura::Programma, Testo(G, "edi")};
Opzione<QString> ElaboratoreTesti1{FaseLettura::Programma, Testo(G, "edi1")};
Opzione<QString> ElaboratoreTesti2{FaseLettura::Programma, Testo(G, "edi2")};
Opzione<QString> ElaboratoreGrafico{FaseLettura::Programma, Testo(G, "edg")};
Opzione<QString> ElaboratoreGrafico2{FaseLettura::Programma, Testo(G, "edg2")};
Opzione<QString> ElaboratoreMultimediale{FaseLettura::Programma, Testo(G, "edm")};
Opzione<QString> ElaboratoreMultimediale2{FaseLettura::Programma, Testo(G, "edm2")};
Opzione<QString> FileSfondo{FaseLettura::Programma, Speciale(G, "sfn", leggiSfondo)};
// 0x80000005 is the system window colour; a stored colour must be above 0.
Opzione<qint32> ColoreSfondo{FaseLettura::Programma, Numero(G, "sfc", "-2147483643", 1, kLong)};
Opzione<float> TwipPerUnita{FaseLettura::Programma, Speciale(G, "uni", leggiUnita)};

Opzione<quint8> NumeroVociCronologia{FaseLettura::Cronologia, Numero(G, "nuc", "50", 1, kByte)};
Opzione<quint8> BloccaCronologia{FaseLettura::Cronologia, Uno(G, "blc")};

Opzione<quint8> FinestraIniziale{FaseLettura::Avvio, Numero(G, "fia", "16", 0, 30)};
Opzione<bool> OggiAllaPartenza{FaseLettura::Avvio, Vero(G, "sia")};
Opzione<qint16> EventiCollegati{FaseLettura::Avvio, Uno(G, "evco")};

namespace {

// Read by their owners from the store when needed.
const Opzione<void> cartellaDati{FaseLettura::Altre, NonLetta(G, QStringLiteral("PathMod"))};
const Opzione<void> mostraPosizioni{FaseLettura::Altre, NonLetta(G, QStringLiteral("mostrapos"))};
// The maker's web site of the Help menu ("https://host").
const Opzione<void> sito{FaseLettura::Altre, NonLetta(G, QStringLiteral("sito"))};
// The version page of the start-up check; "" = no check.
const Opzione<void> paginaVersione{FaseLettura::Altre, NonLetta(G, QStringLiteral("versione"))};
// The archive folders of the archive tree, "dir0".."dir25".
const auto cartelleArchivio = [] {
    std::vector<std::unique_ptr<Opzione<void>>> t;
    for (int n = 0; n <= 25; ++n)
        t.push_back(std::make_unique<Opzione<void>>(FaseLettura::Altre, NonLetta(G, QStringLiteral("dir%1").arg(n))));
    return t;
}();

}  // namespace

void ImpostaRegistoIniziale() {
    const auto& tabella = TabellaImpostazioni();
    for (int i = 0; i < tabella.size(); ++i) {
        const Impostazione& r = tabella[i];
        if (r.regola == Regola::NonLetta) continue;
        try {
            LeggiVoce(r);
        } catch (const std::exception& e) {
            // Reading goes on with the next key.
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("ImpostaRegistoIniziale"), i + 1);
        }
    }
}

QVector<QPair<int, QString>> CartelleArchivioDisponibili() {
    QVector<QPair<int, QString>> out;
    for (int n = 0; n <= 25; ++n) {
        const QString cartella = leggi(SezioneGenerale, QStringLiteral("dir%1").arg(n));
        if (!cartella.trimmed().isEmpty() && QFileInfo(cartella).isDir()) out.push_back({n, cartella});
    }
    return out;
}

}  // namespace stirpo
