#include "settings/Impostazioni.h"

#include "platform/registry/Registro.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace stirpo {

namespace {

struct RigaRegistrata {
    FaseLettura fase;
    Impostazione voce;
    const void* proprietario;   // the Opzione that declares the row
};

// The registry: made on first use, so it exists before the first owner registers.
QVector<RigaRegistrata>& registro() {
    static QVector<RigaRegistrata> righe;
    return righe;
}

// The rows alone, in the registry's order; rebuilt when an owner registered since.
QVector<Impostazione>& tabella() {
    static QVector<Impostazione> voci;
    return voci;
}
bool gTabellaValida = false;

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

}  // namespace

void RegistraVoce(FaseLettura fase, const Impostazione& voce, const void* proprietario) {
    auto& righe = registro();
    // After the rows of the same and of earlier stages: a stage keeps its owner's order.
    const auto dopo = std::upper_bound(righe.begin(), righe.end(), fase,
                                       [](FaseLettura f, const RigaRegistrata& r) { return f < r.fase; });
    righe.insert(dopo, RigaRegistrata{fase, voce, proprietario});
    gTabellaValida = false;
}

void TogliVoce(const void* proprietario) {
    auto& righe = registro();
    righe.removeIf([proprietario](const RigaRegistrata& r) { return r.proprietario == proprietario; });
    gTabellaValida = false;
}

const QVector<Impostazione>& TabellaImpostazioni() {
    if (!gTabellaValida) {
        QVector<Impostazione>& voci = tabella();
        voci.clear();
        for (const RigaRegistrata& r : registro()) voci.push_back(r.voce);
        gTabellaValida = true;
    }
    return tabella();
}

const Impostazione* CercaImpostazione(const QString& sezione, const QString& chiave) {
    for (const auto& r : TabellaImpostazioni())
        if (r.sezione.compare(sezione, Qt::CaseInsensitive) == 0 && r.chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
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

void SalvaSezione(const QString& sezione) {
    QVector<const Impostazione*> scritte;
    for (const Impostazione& r : TabellaImpostazioni())
        if (r.ordineScrittura > 0 && r.sezione.compare(sezione, Qt::CaseInsensitive) == 0) scritte.push_back(&r);
    std::stable_sort(scritte.begin(), scritte.end(),
                     [](const Impostazione* a, const Impostazione* b) { return a->ordineScrittura < b->ordineScrittura; });
    for (const Impostazione* r : scritte)
        if (!std::holds_alternative<std::nullptr_t>(r->variabile)) scrivi(r->sezione, r->chiave, TestoImpostazione(*r));
}

void LeggiVoce(const Impostazione& r) {
    if (r.regola == Regola::NonLetta) return;
    const QString valore = leggi(r.sezione, r.chiave);
    if (r.regola == Regola::Speciale) {
        r.speciale(valore);
        return;
    }
    const bool preso = applica(r, valore);
    if (!preso) assegnaPredefinito(r);
    const bool riscrivi = r.riscrittura == Riscrittura::SePredefinito     ? !preso
                          : r.riscrittura == Riscrittura::SeRisultatoPari ? TestoImpostazione(r) == r.predefinito
                                                                           : false;
    if (riscrivi) scrivi(r.sezione, r.chiave, r.predefinito);
}

void LeggiSezione(const QString& sezione) {
    // A copy: the walk stays valid whatever a row's own procedure does.
    const QVector<Impostazione> tabella = TabellaImpostazioni();
    for (const Impostazione& r : tabella)
        if (r.sezione.compare(sezione, Qt::CaseInsensitive) == 0) LeggiVoce(r);
}

void AzzeraSezione(const QString& sezione) {
    for (const Impostazione& r : TabellaImpostazioni()) {
        if (r.sezione.compare(sezione, Qt::CaseInsensitive) != 0) continue;
        std::visit(
            [](auto p) {
                if constexpr (!std::is_same_v<decltype(p), std::nullptr_t>) *p = {};
            },
            r.variabile);
    }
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

}  // namespace stirpo
