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

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Puts a value (number, flag or text) into the variable of a row.
void assegna(const VariabileImpostazione& v, double numero, const QString& testo) {
    std::visit(
        [&](auto p) {
            using P = decltype(p);
            if constexpr (!std::is_same_v<P, std::nullptr_t>) {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_same_v<T, QString>) *p = testo;
                else if constexpr (std::is_same_v<T, bool>) *p = numero != 0;
                else if constexpr (std::is_same_v<T, float>) *p = float(numero);
                else *p = T(std::nearbyint(numero));
            }
        },
        v);
}

bool variabileIntera(const VariabileImpostazione& v) {
    return std::holds_alternative<quint8*>(v) || std::holds_alternative<qint16*>(v) || std::holds_alternative<qint32*>(v);
}

// The default of a row into its variable.
void assegnaPredefinito(const Impostazione& r) {
    double n = 0;
    if (!LeggiNumero(r.predefinito, &n)) n = uguale(r.predefinito, "True") ? 1 : 0;
    assegna(r.variabile, n, r.predefinito);
}

// Judges a stored value by the row's rule; true when the value was taken, false when
// the default was put in its place.
bool applica(const Impostazione& r, const QString& valore) {
    double n = 0;
    switch (r.regola) {
    case Regola::Testo:
        if (valore.isEmpty()) return false;
        assegna(r.variabile, 0, valore);
        return true;
    case Regola::Uno:
        assegna(r.variabile, valore == QLatin1String("1") ? 1 : 0, {});
        return true;
    case Regola::Vero:
        assegna(r.variabile, uguale(valore, "True") ? 1 : 0, {});
        return uguale(valore, "True");
    case Regola::NonZero:
        assegna(r.variabile, !valore.isEmpty() && valore != QLatin1String("0") ? 1 : 0, {});
        return true;
    case Regola::Dettaglio:
        if (LeggiNumero(valore, &n) && valore.trimmed() != QLatin1String("1")) {
            assegna(r.variabile, 0, {});
            return true;
        }
        return false;
    case Regola::Numero: {
        if (!LeggiNumero(valore, &n)) return false;
        if (variabileIntera(r.variabile)) n = std::nearbyint(n);
        if (n < r.minimo || n > r.massimo) return false;  // out of range: the default, never 0
        assegna(r.variabile, n, {});
        return true;
    }
    case Regola::Speciale:
    case Regola::NonLetta:
        break;
    }
    return true;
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
            const QString valore = leggi(r.sezione, r.chiave);
            if (r.regola == Regola::Speciale) {
                r.speciale(valore);
                continue;
            }
            const bool preso = applica(r, valore);
            if (!preso) assegnaPredefinito(r);
            const bool riscrivi = r.riscrittura == Riscrittura::SePredefinito ? !preso
                                  : r.riscrittura == Riscrittura::SeRisultatoPari ? TestoImpostazione(r) == r.predefinito
                                                                                   : false;
            if (riscrivi) scrivi(r.sezione, r.chiave, r.predefinito);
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
