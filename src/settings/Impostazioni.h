#pragma once
// The registry of the program's settings. Each setting is one Opzione<T> object, defined
// in the source file of the subsystem that owns it with its section, key, default, the
// rule that judges a stored value and, when the section is written as a whole, its place
// in the write order; the object holds the value. The start-up reader
// (ImpostaRegistoIniziale) walks the registry in the reading order of FaseLettura, and the
// options dialog and the print set-up write the values back through it. Nothing here
// knows genealogy.

#include <QString>
#include <QVector>
#include <functional>
#include <utility>
#include <variant>

namespace stirpo {

inline const QString AppImpostazioni = QStringLiteral("Tuvo");
inline const QString SezioneGenerale = QStringLiteral("Generale");
inline const QString SezioneGrafica = QStringLiteral("Grafica");
inline const QString SezioneCrono = QStringLiteral("Crono");   // visit history, in write order

// How a stored value is judged.
enum class Regola {
    Testo,       // a non-empty text, else the default
    Uno,         // "1" gives 1 (or True), anything else 0
    Vero,        // "True" gives True, anything else False
    NonZero,     // any non-empty text but "0" gives 1
    Dettaglio,   // a number other than 1 gives 0; empty, not a number or 1 give 1
    Numero,      // a number within [minimo, massimo], rounded for whole variables; else the default
    Speciale,    // judged by the row's own procedure
    NonLetta     // not read at start-up (its owner reads it when needed)
};

// When the default goes back to the store.
enum class Riscrittura {
    Mai,
    SePredefinito,     // when the stored value was missing or unusable
    SeRisultatoPari    // whenever the result equals the default (also for a stored default)
};

// The variable a setting fills (nullptr for a key whose owner reads the store itself).
using VariabileImpostazione = std::variant<std::nullptr_t, QString*, bool*, quint8*, qint16*, qint32*, float*>;

struct Impostazione {
    QString sezione;
    QString chiave;
    Regola regola;
    VariabileImpostazione variabile;
    QString predefinito;                 // the default as stored text
    Riscrittura riscrittura = Riscrittura::Mai;
    double minimo = 0;                   // Numero: accepted range, bounds included
    double massimo = 0;
    std::function<void(const QString& valore)> speciale;  // Speciale: reads the value itself
    int ordineScrittura = 0;             // place in its section's write order (1, 2...); 0: written alone

    // The same row at the given place of its section's write order.
    Impostazione Scritta(int posto) const {
        Impostazione r = *this;
        r.ordineScrittura = posto;
        return r;
    }
};

// The stages of the start-up reading, in their order. A later setting may rely on an
// earlier one (the date language on the interface language, the chart font on the
// Unicode option, the copy option on the object folder). Each stage has one owner, so
// the order of the rows inside it is the order its owner declares them.
enum class FaseLettura {
    Lingua,          // the record store: interface language
    Calendario,      // the dates: date language and display calendar
    Archivio,        // the record store: start archive and spouse order
    Programma,       // the main window: lists, helper programs, background, unit
    Grafica,         // the charts: their settings (with the Unicode option the chart font reads)
    Pagine,          // the charts: the PowerPoint and SVG pages
    Cronologia,      // the main window: visit history
    Testi,           // the record store: text length of new archives
    Avvio,           // the main window: start-up and linked events
    Oggetti,         // the data files: shared object folder and copying of objects
    Esportazione,    // GEDCOM: the export's character set
    Altre,           // the main window: keys their owners read when needed
    Password         // the record store: the archive passwords, never written by the program
};

// Adds one row at one stage of the reading, after the rows already there; the owner is
// the object that declares it.
void RegistraVoce(FaseLettura fase, const Impostazione& voce, const void* proprietario);
// Takes out the rows of an owner.
void TogliVoce(const void* proprietario);

// One setting and its value: section, key, default, rule and place in the write order
// are given once where the object is defined, in the source file of the setting's owner
// at namespace scope (so that it is in the registry before main runs; a stage's rows are
// in the order its owner defines them), and the object puts itself in the registry then.
// The value starts as the start value given (else empty or zero), reads as the variable
// it replaces ("*Opzione" or the conversion; "->" for members) and is set by assignment.
// A setting no other subsystem reads is private to its owner's file (in an unnamed
// namespace); the others are declared "extern" in the owner's header.
//     Opzione<qint16> NumeroGenerazioni{FaseLettura::Grafica,
//                                      Numero(SezioneGrafica, "nug", "5", -32768, kInteger).Scritta(5)};
template <typename T>
class Opzione {
public:
    Opzione(FaseLettura fase, Impostazione voce, T iniziale = T{}) : valore_(std::move(iniziale)) {
        voce.variabile = &valore_;
        RegistraVoce(fase, voce, this);
    }
    ~Opzione() { TogliVoce(this); }
    Opzione(const Opzione&) = delete;
    Opzione& operator=(const Opzione&) = delete;

    Opzione& operator=(const T& valore) {
        valore_ = valore;
        return *this;
    }
    T& operator*() { return valore_; }
    const T& operator*() const { return valore_; }
    T* operator->() { return &valore_; }
    const T* operator->() const { return &valore_; }
    operator const T&() const { return valore_; }

private:
    T valore_;
};

// A setting the program keeps no value of (rule NonLetta): declared so that the registry
// knows its key, never read at start-up and never written by the program; its owner reads
// the store when it needs it (the archive passwords, the archive folders).
//     const Opzione<void> PasswordArchivioImpostata{FaseLettura::Password, NonLetta(SezioneGenerale, "pwa")};
template <>
class Opzione<void> {
public:
    Opzione(FaseLettura fase, const Impostazione& voce) { RegistraVoce(fase, voce, this); }
    ~Opzione() { TogliVoce(this); }
    Opzione(const Opzione&) = delete;
    Opzione& operator=(const Opzione&) = delete;
};

// Every registered setting, in the reading order.
const QVector<Impostazione>& TabellaImpostazioni();
// The row of a key (nullptr when the key is not declared).
const Impostazione* CercaImpostazione(const QString& sezione, const QString& chiave);

// Writes the current value of a setting's variable to the store.
void SalvaImpostazione(const QString& sezione, const QString& chiave);
// Writes the settings of a section that have a place in its write order, in that order.
void SalvaSezione(const QString& sezione);
// Reads the settings of a section, in the reading order, as the start-up does.
void LeggiSezione(const QString& sezione);
// Reads one setting into its variable: the stored value judged by the row's rule, the
// default in place of a missing or unusable value, and the default written back when
// the row says so.
void LeggiVoce(const Impostazione& voce);
// Puts the variables of a section's settings back to empty or zero (tests).
void AzzeraSezione(const QString& sezione);
// The stored form of a setting's variable ("56.7", "True", "1", a path...).
QString TestoImpostazione(const Impostazione& voce);

// Reads a number written with either "." or "," as decimal separator; false when the
// text is not a number.
bool LeggiNumero(const QString& testo, double* valore);
// A number as stored: "." as decimal separator, no grouping, whatever the locale.
QString TestoNumero(double valore);

// The makers of the rows, one per rule, with the defaults each rule has; the Opzione the
// row is given to fills in its own variable.
namespace impostazione {

constexpr double kByte = 255;
constexpr double kInteger = 32767;
constexpr double kLong = 2147483647;

inline Impostazione Testo(const QString& s, const char* k) {
    return {s, QLatin1String(k), Regola::Testo, nullptr, QString()};
}
inline Impostazione Uno(const QString& s, const char* k) {
    return {s, QLatin1String(k), Regola::Uno, nullptr, QStringLiteral("0")};
}
inline Impostazione NonZero(const QString& s, const char* k) {
    return {s, QLatin1String(k), Regola::NonZero, nullptr, QStringLiteral("0")};
}
inline Impostazione Vero(const QString& s, const QByteArray& k, Riscrittura r = Riscrittura::Mai) {
    return {s, QString::fromLatin1(k), Regola::Vero, nullptr, QStringLiteral("False"), r};
}
inline Impostazione Numero(const QString& s, const QByteArray& k, const char* predefinito, double min, double max,
                           Riscrittura r = Riscrittura::Mai) {
    return {s, QString::fromLatin1(k), Regola::Numero, nullptr, QLatin1String(predefinito), r, min, max};
}
inline Impostazione Dettaglio(const char* k) {
    return {SezioneGrafica, QLatin1String(k), Regola::Dettaglio, nullptr, QStringLiteral("1"), Riscrittura::SeRisultatoPari};
}
inline Impostazione Speciale(const QString& s, const char* k, std::function<void(const QString&)> f) {
    Impostazione r{s, QLatin1String(k), Regola::Speciale, nullptr, QString()};
    r.speciale = std::move(f);
    return r;
}
inline Impostazione NonLetta(const QString& s, const QString& k) { return {s, k, Regola::NonLetta, nullptr, QString()}; }

}  // namespace impostazione

}  // namespace stirpo
