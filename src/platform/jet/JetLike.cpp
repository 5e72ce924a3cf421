#include "platform/jet/JetLike.h"

#include <algorithm>

namespace stirpo::jet {

namespace {

QChar piega(QChar c) { return c.toCaseFolded(); }

bool speciale(QChar c) {
    return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[');
}

}  // namespace

ModelloLike::ModelloLike(QStringView modello) {
    const qsizetype n = modello.size();
    // The plain forms first: they need no element walk at all.
    const bool stelleAiLati = n >= 2 && modello.front() == QLatin1Char('*') && modello.back() == QLatin1Char('*');
    const QStringView interno = stelleAiLati ? modello.mid(1, n - 2) : modello;
    if (std::none_of(interno.begin(), interno.end(), speciale)) {
        forma_ = stelleAiLati ? Forma::Contiene : Forma::Uguale;
        letterale_ = interno.toString();
        const bool ascii = std::all_of(letterale_.begin(), letterale_.end(), [](QChar c) { return c.unicode() < 128; });
        if (forma_ == Forma::Contiene && ascii) asciiMinuscolo_ = letterale_.toLatin1().toLower();
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = modello[i];
        if (c == QLatin1Char('*')) {
            // Two stars in a row match what one does.
            if (elementi_.empty() || elementi_.back().tipo != Elemento::Tipo::Stella)
                elementi_.push_back({Elemento::Tipo::Stella, {}, -1});
        } else if (c == QLatin1Char('?')) {
            elementi_.push_back({Elemento::Tipo::Qualsiasi, {}, -1});
        } else if (c == QLatin1Char('#')) {
            elementi_.push_back({Elemento::Tipo::Cifra, {}, -1});
        } else if (c == QLatin1Char('[') && modello.indexOf(QLatin1Char(']'), i + 1) > i) {
            const qsizetype chiusa = modello.indexOf(QLatin1Char(']'), i + 1);
            QStringView dentro = modello.mid(i + 1, chiusa - i - 1);
            i = chiusa;
            if (dentro.isEmpty()) continue;  // "[]" is the empty text: it takes no character
            Insieme s;
            if (dentro.front() == QLatin1Char('!')) {
                s.negato = true;
                dentro = dentro.mid(1);
            }
            if (dentro.isEmpty()) {
                // "[!]": nothing excluded, so any one character.
                elementi_.push_back({Elemento::Tipo::Qualsiasi, {}, -1});
                continue;
            }
            for (qsizetype k = 0; k < dentro.size(); ++k) {
                const QChar a = dentro[k];
                if (k + 2 < dentro.size() && dentro[k + 1] == QLatin1Char('-')) {
                    s.intervalli.emplace_back(a, dentro[k + 2]);
                    k += 2;
                } else {
                    s.intervalli.emplace_back(a, a);
                }
            }
            insiemi_.push_back(std::move(s));
            elementi_.push_back({Elemento::Tipo::Insieme, {}, int(insiemi_.size() - 1)});
        } else {
            elementi_.push_back({Elemento::Tipo::Carattere, piega(c), -1});
        }
    }
}

bool ModelloLike::nellInsieme(const Insieme& s, QChar c) const {
    const QChar f = piega(c);
    bool dentro = false;
    for (const auto& intervallo : s.intervalli) {
        const QChar da = intervallo.first;
        const QChar a = intervallo.second;
        if (da == a) {
            dentro = piega(da) == f;
        } else {
            // A range holds a letter when it holds either of its cases.
            const auto tra = [&](QChar x) { return x >= da && x <= a; };
            dentro = tra(c) || tra(c.toLower()) || tra(c.toUpper());
        }
        if (dentro) break;
    }
    return dentro != s.negato;
}

bool ModelloLike::uno(const Elemento& e, QChar c) const {
    switch (e.tipo) {
    case Elemento::Tipo::Carattere: return piega(c) == e.carattere;
    case Elemento::Tipo::Qualsiasi: return true;
    case Elemento::Tipo::Cifra: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Elemento::Tipo::Insieme: return nellInsieme(insiemi_[size_t(e.insieme)], c);
    case Elemento::Tipo::Stella: break;
    }
    return false;
}

bool ModelloLike::corrisponde(QStringView testo) const {
    switch (forma_) {
    case Forma::Contiene: return testo.contains(letterale_, Qt::CaseInsensitive);
    case Forma::Uguale: return testo.compare(letterale_, Qt::CaseInsensitive) == 0;
    case Forma::Generale: break;
    }
    // Every element but the star takes exactly one character, so going back to the last
    // star and letting it take one more is enough.
    const size_t m = elementi_.size();
    const qsizetype n = testo.size();
    size_t p = 0;
    qsizetype t = 0;
    size_t stella = m;
    qsizetype dopoStella = 0;
    while (t < n) {
        if (p < m && elementi_[p].tipo == Elemento::Tipo::Stella) {
            stella = p++;
            dopoStella = t;
        } else if (p < m && uno(elementi_[p], testo[t])) {
            ++p;
            ++t;
        } else if (stella < m) {
            p = stella + 1;
            t = ++dopoStella;
        } else {
            return false;
        }
    }
    while (p < m && elementi_[p].tipo == Elemento::Tipo::Stella) ++p;
    return p == m;
}

bool ModelloLike::corrispondeUtf8(const char* testo, qsizetype byte) const {
    if (forma_ == Forma::Contiene && (!asciiMinuscolo_.isEmpty() || letterale_.isEmpty())) {
        // A text of plain ASCII letters can only meet ASCII letters of the value (the few
        // other letters that fold onto them go through the general path below).
        bool soloAscii = true;
        for (qsizetype i = 0; i < byte && soloAscii; ++i) soloAscii = static_cast<unsigned char>(testo[i]) < 128;
        if (soloAscii) {
            const qsizetype m = asciiMinuscolo_.size();
            const char* ago = asciiMinuscolo_.constData();
            const auto minuscola = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
            for (qsizetype i = 0; i + m <= byte; ++i) {
                qsizetype k = 0;
                while (k < m && minuscola(testo[i + k]) == ago[k]) ++k;
                if (k == m) return true;
            }
            return false;
        }
    }
    return corrisponde(QString::fromUtf8(testo, byte));
}

bool JetLike(QStringView testo, QStringView modello) { return ModelloLike(modello).corrisponde(testo); }

bool JetUguale(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString SenzaAccenti(const QString& testo) {
    const QString scomposto = testo.normalized(QString::NormalizationForm_D);
    QString fuori;
    fuori.reserve(scomposto.size());
    for (const QChar c : scomposto) {
        const QChar::Category k = c.category();
        if (k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing) continue;
        fuori += c;
    }
    // Letters with no decomposition that the composed form would bring back are kept.
    return fuori.normalized(QString::NormalizationForm_C);
}

}  // namespace stirpo::jet
