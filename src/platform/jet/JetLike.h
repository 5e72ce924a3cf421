#pragma once
// The engine's Like: "*" any run of characters, "?" any one character, "#" any one
// digit, "[...]" one character of a list or range ("[!...]" one not in it, "[*]" a
// literal star); every other character, "%" and "_" too, stands for itself. Letters
// match without regard to case, whatever their alphabet. A "[" that is never closed
// stands for itself, so no typed text makes a pattern the engine refuses.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace stirpo::jet {

class ModelloLike {
public:
    explicit ModelloLike(QStringView modello);
    bool corrisponde(QStringView testo) const;
    // The same on UTF-8 text; fast for a plain "*text*" of ASCII characters.
    bool corrispondeUtf8(const char* testo, qsizetype byte) const;

private:
    struct Elemento {
        enum class Tipo { Carattere, Qualsiasi, Cifra, Stella, Insieme } tipo;
        QChar carattere;                    // Carattere: folded
        int insieme = -1;                   // Insieme: index in insiemi_
    };
    struct Insieme {
        bool negato = false;
        std::vector<std::pair<QChar, QChar>> intervalli;  // single characters as a..a
    };
    bool uno(const Elemento& e, QChar c) const;
    bool nellInsieme(const Insieme& s, QChar c) const;

    std::vector<Elemento> elementi_;
    std::vector<Insieme> insiemi_;
    // "*text*" and "text" without other wildcards: a plain search, the common case.
    enum class Forma { Generale, Contiene, Uguale } forma_ = Forma::Generale;
    QString letterale_;
    QByteArray asciiMinuscolo_;            // Contiene with an ASCII text: it in lower case
};

// Like with a pattern used once.
bool JetLike(QStringView testo, QStringView modello);
// The engine's "=" on text: equal without regard to the case of any letter.
bool JetUguale(QStringView a, QStringView b);
// The text with its letters' accents and other marks dropped ("Orléans" gives "Orleans");
// SQL's jet_senza_accenti.
QString SenzaAccenti(const QString& testo);

}  // namespace stirpo::jet
