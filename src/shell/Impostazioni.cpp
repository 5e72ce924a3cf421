#include "shell/Impostazioni.h"

// The owners' declarations of their settings: included here so that every registry row
// is linked with the reader. The charts, above this folder, declare theirs in
// charts/ImpostazioniGrafica.h, linked with every file that reads them.
#include "dates/ImpostazioniDate.h"
#include "files/ImpostazioniOggetti.h"
#include "gedcom/ImpostazioniGedcom.h"
#include "store/ImpostazioniArchivio.h"

#include "files/OperazioniFile.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Errori.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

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
    FileSfondo.clear();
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

// Lists, helper programs, background, unit.
const RegistraImpostazioni programma{FaseLettura::Programma,
                                     {
                                         Uno(G, "fin", &SoloFigliNaturali),
                                         Uno(G, "gen", &SoloGenitoriNaturali),
                                         Testo(G, "edi", &ElaboratoreTestiScelto),
                                         Testo(G, "edi1", &ElaboratoreTesti1),
                                         Testo(G, "edi2", &ElaboratoreTesti2),
                                         Testo(G, "edg", &ElaboratoreGrafico),
                                         Testo(G, "edg2", &ElaboratoreGrafico2),
                                         Testo(G, "edm", &ElaboratoreMultimediale),
                                         Testo(G, "edm2", &ElaboratoreMultimediale2),
                                         Speciale(G, "sfn", &FileSfondo, leggiSfondo),
                                         // 0x80000005 is the system window colour; a stored colour must be above 0.
                                         Numero(G, "sfc", &ColoreSfondo, "-2147483643", 1, kLong),
                                         Speciale(G, "uni", &TwipPerUnita, leggiUnita),
                                     }};

const RegistraImpostazioni cronologia{FaseLettura::Cronologia,
                                      {Numero(G, "nuc", &NumeroVociCronologia, "50", 1, kByte),
                                       Uno(G, "blc", &BloccaCronologia)}};

const RegistraImpostazioni avvio{FaseLettura::Avvio,
                                 {Numero(G, "fia", &FinestraIniziale, "16", 0, 30), Vero(G, "sia", &OggiAllaPartenza),
                                  Uno(G, "evco", &EventiCollegati)}};

// Read by their owners when needed.
QVector<Impostazione> altre() {
    QVector<Impostazione> t{
        NonLetta(G, QStringLiteral("PathMod")),
        NonLetta(G, QStringLiteral("mostrapos")),
        NonLetta(G, QStringLiteral("sito")),      // the maker's web site of the Help menu ("https://host")
        NonLetta(G, QStringLiteral("versione")),  // the version page of the start-up check; "" = no check
    };
    for (int n = 0; n <= 25; ++n) t << NonLetta(G, QStringLiteral("dir%1").arg(n));
    return t;
}
const RegistraImpostazioni chiaviAltre{FaseLettura::Altre, altre()};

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
