#include "shell/Impostazioni.h"

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "files/OperazioniFile.h"
#include "gedcom/Condivise.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cfloat>
#include <cmath>

namespace stirpo {

namespace {

constexpr double kByte = 255;
constexpr double kInteger = 32767;
constexpr double kLong = 2147483647;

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

void mostraAvviso(int numero, const QString& parametro) { Avviso(numero, 2, parametro); }

// --- Rows with a procedure of their own -------------------------------------------

void leggiLingua(const QString& valore) {
    // Only a column the language table really has can become the language: any other
    // number (a "3" with no third column) falls back to Italian.
    QStringList colonne = CodiciLingue();
    if (colonne.isEmpty()) colonne = {QStringLiteral("1"), QStringLiteral("2")};
    const QString v = valore.trimmed();
    CodiceLingua = !v.isEmpty() && colonne.contains(v, Qt::CaseInsensitive) ? v : QStringLiteral("1");
    // The main window ticks its language entry and translates its menus after the
    // settings are read.
}

void leggiLocale(const QString& valore) {
    if (!valore.isEmpty()) {
        CodiceLocale = valore;
        presenter().statusPanel(8, SegnaLocaleCorrente());
        return;
    }
    // The language table's text 1 is the language's own name, so the code comes from
    // the interface language directly.
    if (CodiceLingua == QLatin1String("2")) {
        CodiceLocale = QStringLiteral("0809");
        presenter().statusPanel(8, QStringLiteral("English UK"));
    } else {
        CodiceLocale = QStringLiteral("0410");
        if (CodiceLingua == QLatin1String("1")) presenter().statusPanel(8, QStringLiteral("Italiano"));
    }
}

void leggiArchivio(const QString& valore) {
    ArchivioPredefinito.clear();
    if (valore.isEmpty()) return;
    if (BuonFile(valore, false, true, false)) {
        ArchivioPredefinito = valore;
        return;
    }
    // A start archive on a disk that is not there now is kept for the next run: it is
    // only not opened this time.
    mostraAvviso(684, valore);
}

void leggiOrdine(const QString& valore) {
    OrdineListe = valore.isEmpty() || uguale(valore, "DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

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

void leggiCarattere(const QString& valore) {
    NomeCarattere = !valore.isEmpty() ? valore : UsaUnicode ? QStringLiteral("Arial Unicode MS") : QStringLiteral("Arial");
}

void leggiSvg(const QString& valore) {
    UscitaSvg = uguale(valore, "True");
    if (UscitaSvg) UscitaPowerPoint = false;
    // The chart font, the last of the chart settings to be read. The printer is read
    // when a chart first needs it (DescriviStampante), so a machine without printers
    // starts without a message.
    QFont f(NomeCarattere);
    if (DimensioneCarattere > 0) f.setPointSizeF(DimensioneCarattere);
    f.setBold(CarattereGrassetto);
    f.setItalic(CarattereCorsivo);
    CaratteriComuni()[2] = f;
}

void leggiCartellaOggetti(const QString& valore) {
    CartellaOggetti = !valore.isEmpty() && QFileInfo(valore).isDir() ? valore : QString();
}

void leggiOpzioneOggetti(const QString& valore) {
    double n = 0;
    OpzioneCopiaOggetti = 0;
    if (CartellaOggetti.isEmpty() || !LeggiNumero(valore, &n)) return;
    n = std::nearbyint(n);
    if (n >= -32768 && n <= kInteger) OpzioneCopiaOggetti = qint16(n);
}

// --- The table ---------------------------------------------------------------------

Impostazione testo(const QString& s, const char* k, QString* v) {
    return {s, QLatin1String(k), Regola::Testo, v, QString()};
}
Impostazione uno(const QString& s, const char* k, VariabileImpostazione v) {
    return {s, QLatin1String(k), Regola::Uno, v, QStringLiteral("0")};
}
Impostazione vero(const QString& s, const QByteArray& k, bool* v, Riscrittura r = Riscrittura::Mai) {
    return {s, QString::fromLatin1(k), Regola::Vero, v, QStringLiteral("False"), r};
}
Impostazione numero(const QString& s, const QByteArray& k, VariabileImpostazione v, const char* predefinito, double min,
                    double max, Riscrittura r = Riscrittura::Mai) {
    return {s, QString::fromLatin1(k), Regola::Numero, v, QLatin1String(predefinito), r, min, max};
}
Impostazione dettaglio(const char* k, quint8* v) {
    return {SezioneGrafica, QLatin1String(k), Regola::Dettaglio, v, QStringLiteral("1"), Riscrittura::SeRisultatoPari};
}
Impostazione speciale(const QString& s, const char* k, VariabileImpostazione v, std::function<void(const QString&)> f) {
    Impostazione r{s, QLatin1String(k), Regola::Speciale, v, QString()};
    r.speciale = std::move(f);
    return r;
}
Impostazione nonLetta(const QString& s, const QString& k) { return {s, k, Regola::NonLetta, nullptr, QString()}; }

// The page of the PowerPoint ("pp") or SVG ("svg") output: size, margins, frames and
// background, keys named by the output's suffix.
QVector<Impostazione> paginaUscita(const char* s, qint32* larghezza, qint32* altezza, qint32* sinistro, qint32* alto,
                                   bool* cornice, bool* caselle, bool* usaFondo, qint32* fondo) {
    const QString& R = SezioneGrafica;
    auto k = [s](const char* prefisso) { return QByteArray(prefisso) + s; };
    return {
        numero(R, k("lp"), larghezza, "80514", -kLong - 1, kLong),  // 1420 x 56.7 twips
        numero(R, k("ap"), altezza, "80514", -kLong - 1, kLong),
        numero(R, k("ds"), sinistro, "0", -kLong - 1, kLong),
        numero(R, k("da"), alto, "0", -kLong - 1, kLong),
        vero(R, k("cc"), cornice),
        vero(R, k("fcc"), caselle),
        vero(R, k("icf"), usaFondo),
        numero(R, k("cf"), fondo, "8388863", -kLong - 1, kLong),   // 0x8000FF
    };
}

// The program's own settings: language, calendar, archive, lists, helper programs,
// background, units.
QVector<Impostazione> tabellaProgramma() {
    const QString& G = SezioneGenerale;
    return {
        speciale(G, "lin", &CodiceLingua, leggiLingua),
        speciale(G, "linca", &CodiceLocale, leggiLocale),
        // The display calendar the Calendario menu chose last (0 Gregorian to 5 Roman).
        numero(G, "cal", &CalendarioCorrente, "0", 0, 5),
        speciale(G, "arc", &ArchivioPredefinito, leggiArchivio),
        speciale(G, "pum", &OrdineListe, leggiOrdine),
        uno(G, "fin", &SoloFigliNaturali),
        uno(G, "gen", &SoloGenitoriNaturali),
        testo(G, "edi", &ElaboratoreTestiScelto),
        testo(G, "edi1", &ElaboratoreTesti1),
        testo(G, "edi2", &ElaboratoreTesti2),
        testo(G, "edg", &ElaboratoreGrafico),
        testo(G, "edg2", &ElaboratoreGrafico2),
        testo(G, "edm", &ElaboratoreMultimediale),
        testo(G, "edm2", &ElaboratoreMultimediale2),
        speciale(G, "sfn", &FileSfondo, leggiSfondo),
        // 0x80000005 is the system window colour; a stored colour must be above 0.
        numero(G, "sfc", &ColoreSfondo, "-2147483643", 1, kLong),
        speciale(G, "uni", &TwipPerUnita, leggiUnita),
    };
}

// The charts' settings: kind, generations, box contents, font, placing and output (the
// Unicode option is read among them).
QVector<Impostazione> tabellaGrafico() {
    const QString& G = SezioneGenerale;
    const QString& R = SezioneGrafica;
    const auto SP = Riscrittura::SePredefinito;
    return {
        numero(R, "str", &TipoGrafico, "0", 0, kByte, SP),
        numero(R, "tip", &LineaAlbero, "0", 0, kByte, SP),
        numero(R, "nug", &NumeroGenerazioni, "5", -32768, kInteger, SP),
        numero(R, "imt", &ContenutoCasella, "2", 0, kByte, Riscrittura::SeRisultatoPari),
        numero(R, "alt", &AltezzaImmagine, "2000", -32768, kInteger, SP),
        numero(R, "poi", &PosizioneImmagine, "0", 0, kByte, SP),
        dettaglio("tit", &MostraTitolo),
        dettaglio("pro", &MostraProfessione),
        dettaglio("nco", &MostraConiuge),
        dettaglio("lna", &MostraLuogoNascita),
        dettaglio("dna", &MostraDataNascita),
        dettaglio("lma", &MostraLuogoMatrimonio),
        dettaglio("dma", &MostraDataMatrimonio),
        dettaglio("lmo", &MostraLuogoMorte),
        dettaglio("dmo", &MostraDataMorte),
        dettaglio("cdm", &MostraCausaMorte),
        numero(R, "cen", &PosizioneGenerazioni, "0", 0, kByte, SP),
        uno(G, "usun", &UsaUnicode),
        speciale(R, "cat", &NomeCarattere, leggiCarattere),
        numero(R, "cas", &DimensioneCarattere, "10", -FLT_MAX, FLT_MAX),
        vero(R, "cab", &CarattereGrassetto),
        vero(R, "cai", &CarattereCorsivo),
        vero(R, "cor", &CentraOrizzontale, Riscrittura::SeRisultatoPari),
        vero(R, "cve", &CentraVerticale, Riscrittura::SeRisultatoPari),
        {R, QStringLiteral("cfm"), Regola::NonZero, &ConFamiglie, QStringLiteral("0")},
        uno(R, "cco", &ConCodice),
        uno(R, "adp", &AdattaAllaPagina),
        uno(R, "adap", &AdattaPagina),
        numero(R, "gep", &GenerazioniPerPagina, "3", 0, kByte),
        vero(R, "scpp", &UscitaPowerPoint),
        speciale(R, "ssvg", &UscitaSvg, leggiSvg),
    };
}

// History, text length, start-up, objects, export; then the keys only their owners read.
QVector<Impostazione> tabellaLavoro() {
    const QString& G = SezioneGenerale;
    QVector<Impostazione> t{
        numero(G, "nuc", &NumeroVociCronologia, "50", 1, kByte),
        uno(G, "blc", &BloccaCronologia),
        numero(G, "mlct", &LunghezzaMassimaTesto, "80", 30, kByte),
        numero(G, "fia", &FinestraIniziale, "16", 0, 30),
        vero(G, "sia", &OggiAllaPartenza),
        uno(G, "evco", &EventiCollegati),
        speciale(G, "opat", &CartellaOggetti, leggiCartellaOggetti),
        speciale(G, "opin", &OpzioneCopiaOggetti, leggiOpzioneOggetti),
        uno(G, "elor", &EliminaOriginali),
        uno(G, "gutf", &EsportaUtf8),
        // Read by their owners when needed.
        nonLetta(G, QStringLiteral("PathMod")),
        nonLetta(G, QStringLiteral("mostrapos")),
        nonLetta(G, QStringLiteral("sito")),  // the maker's web site of the Help menu ("https://host")
        nonLetta(G, QStringLiteral("versione")),  // the version page of the start-up check; "" = no check
        nonLetta(G, QStringLiteral("pwa")),   // archive password: never written by the program
        nonLetta(G, QStringLiteral("pwv")),
    };
    for (int n = 0; n <= 25; ++n) t << nonLetta(G, QStringLiteral("dir%1").arg(n));
    return t;
}

QVector<Impostazione> costruisciTabella() {
    QVector<Impostazione> t = tabellaProgramma();
    t << tabellaGrafico();
    t << paginaUscita("pp", &LarghezzaPaginaPpt, &AltezzaPaginaPpt, &MargineSinistroPpt, &MargineAltoPpt, &CornicePaginaPpt,
                      &CorniceCasellePpt, &UsaColoreFondoPpt, &ColoreFondoPpt)
      << paginaUscita("svg", &LarghezzaPaginaSvg, &AltezzaPaginaSvg, &MargineSinistroSvg, &MargineAltoSvg,
                      &CornicePaginaSvg, &CorniceCaselleSvg, &UsaColoreFondoSvg, &ColoreFondoSvg);
    t << tabellaLavoro();
    return t;
}

}  // namespace

const QVector<Impostazione>& TabellaImpostazioni() {
    static const QVector<Impostazione> tabella = costruisciTabella();
    return tabella;
}

const Impostazione* CercaImpostazione(const QString& sezione, const QString& chiave) {
    for (const auto& r : TabellaImpostazioni())
        if (r.sezione.compare(sezione, Qt::CaseInsensitive) == 0 && r.chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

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

QString TestoImpostazione(const Impostazione& voce) {
    return std::visit(
        [&](auto p) -> QString {
            using P = decltype(p);
            if constexpr (std::is_same_v<P, std::nullptr_t>) {
                return QString();
            } else {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_same_v<T, QString>) return *p;
                else if constexpr (std::is_same_v<T, bool>) {
                    // Booleans of the "1" rule are stored as flags, the others as "True"/"False".
                    if (voce.regola == Regola::Uno) return *p ? QStringLiteral("1") : QStringLiteral("0");
                    return *p ? QStringLiteral("True") : QStringLiteral("False");
                } else if constexpr (std::is_same_v<T, float>) return TestoNumero(*p);
                else return QString::number(*p);
            }
        },
        voce.variabile);
}

void SalvaImpostazione(const QString& sezione, const QString& chiave) {
    const Impostazione* r = CercaImpostazione(sezione, chiave);
    if (!r || std::holds_alternative<std::nullptr_t>(r->variabile)) return;
    scrivi(r->sezione, r->chiave, TestoImpostazione(*r));
}

bool LeggiNumero(const QString& testo, double* valore) {
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    const QString t = testo.trimmed();
    if (!forma.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    if (valore) *valore = v;
    return true;
}

QString TestoNumero(double valore) {
    // Seven significant digits: a Single's 56.7 is written "56.7", not "56.70000076".
    return QString::number(valore, 'g', 7);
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
