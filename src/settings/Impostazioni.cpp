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

void registra(FaseLettura fase, const Impostazione& voce) {
    auto& righe = registro();
    // After the rows of the same and of earlier stages: a stage keeps its owner's order.
    const auto dopo = std::upper_bound(righe.begin(), righe.end(), fase,
                                       [](FaseLettura f, const RigaRegistrata& r) { return f < r.fase; });
    righe.insert(dopo, RigaRegistrata{fase, voce});
    gTabellaValida = false;
}

}  // namespace

RegistraImpostazioni::RegistraImpostazioni(FaseLettura fase, std::initializer_list<Impostazione> righe) {
    for (const Impostazione& r : righe) registra(fase, r);
}

RegistraImpostazioni::RegistraImpostazioni(FaseLettura fase, const QVector<Impostazione>& righe) {
    for (const Impostazione& r : righe) registra(fase, r);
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
    registry::SaveSetting(AppImpostazioni, r->sezione, r->chiave, TestoImpostazione(*r));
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
